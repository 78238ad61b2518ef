// The Sites window: sites typed in as people write coordinates and kept in the sites file,
// refusals that leave the site as it was, a sites file that cannot be read left alone, the
// pointing list beside the core's pointing table, the switching taken from and applied to
// the database as one step that undo takes back to the same bytes, and a site file handed
// to a colleague and back. With QM72TR_SHOTS set to a folder, the window is saved there
// as pictures (English, and German at 800 x 600).
#include "PdfText.h"
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "uApplySiteWindow.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangManager.h"
#include "uListView.h"
#include "uPointingCells.h"
#include "uSitesWindow.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The cells of the pointing list as it shows them, row by row.
QStringList ShownRows(const TListView& list) {
    QStringList rows;
    for (int r = 0; r < list.Proxy()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.Model()->columnCount(); ++c)
            cells << list.Proxy()->index(r, c).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace

class TestSitesWindow : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document;
    std::unique_ptr<Tf_main> Window;
    int WindowsShown = 0;

    QString File(const QString& name) const { return Folders.File(name); }
    Tf_main* Open() {
        if (!Folders.PlaceSmallDatabase())
            return nullptr;
        Window = std::make_unique<Tf_main>(*Document);
        Window->show();
        return Window.get();
    }
    const TDatabase& Db() const { return Document->Database(); }
    QString SitesFile() const { return DefaultSitesFile(); }
    // The Sites window over the main window, handed to `look` (the button, as a user does).
    void Sites(std::function<void(TSitesWindow&)> look) {
        TSitesWindow::Runner() = [this, look](TSitesWindow& w) {
            ++WindowsShown;
            look(w);
        };
        QTest::mouseClick(Window->Button("dxBLB_Sites"), Qt::LeftButton);
    }
    // Writes a sites file with one site in Munich.
    bool WriteMunich(const std::vector<TSwitching>& profile = {}) {
        TSite site;
        site.Name = "Miller";
        site.Customer = "Jane Miller, Main Street 5";
        site.Location = {48.1375, 11.5755, 520, 0};
        site.Profile = profile;
        QDir().mkpath(QFileInfo(SitesFile()).absolutePath());
        WriteSitesFile(LocalPath(SitesFile()), {site});
        return QFileInfo::exists(SitesFile());
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        // The magnetic model where the program finds it: magnetic/ in its folder.
        QVERIFY(QDir(Folders.ProgramPath()).mkpath(QStringLiteral("magnetic")));
        for (const char* name : {"wmm2025.wmm", "wmm2025.wmm.cof"})
            QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/magnetic/") +
                                    QLatin1String(name),
                                File(QStringLiteral("magnetic/")) + QLatin1String(name)));
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        WindowsShown = 0;
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        TSitesWindow::Runner() = {};
        TApplySiteWindow::Runner() = {};
        QCOMPARE(Folders.End(), 0);
    }

    // A new site typed in as people write coordinates: each field is kept in the sites
    // file at once, in decimal degrees; a pasted geo: link sets both coordinates and the
    // height; Duplicate and Delete (after its question) change the file too.
    void typedSiteIsKept() {
        QVERIFY(Open());
        Sites([this](TSitesWindow& w) {
            QVERIFY(!w.IsReadOnly());
            QCOMPARE(w.Sites().size(), size_t(0));
            QCOMPARE(w.PointingList()->Proxy()->rowCount(), 0);
            w.NewSite();
            QCOMPARE(w.Current(), 0);
            QCOMPARE(w.SiteList()->item(0)->text(), QStringLiteral("New site"));
            QVERIFY(w.SetField(TSitesWindow::SiteName, QStringLiteral("Miller")));
            QVERIFY(w.SetField(TSitesWindow::Customer, QString::fromUtf8("Jürgen Müller")));
            QVERIFY(w.SetField(TSitesWindow::Latitude, QString::fromUtf8("48°8'15\"N")));
            QVERIFY(w.SetField(TSitesWindow::Longitude, QString::fromUtf8("11° 34.53' E")));
            QVERIFY(w.SetField(TSitesWindow::Offset, QStringLiteral("26,5")));
            QVERIFY(w.SetField(TSitesWindow::Notes, QStringLiteral("Key at the neighbour's")));
            QCOMPARE(w.FieldText(TSitesWindow::Latitude), QStringLiteral("48.1375"));
            QCOMPARE(w.FieldText(TSitesWindow::Longitude), QStringLiteral("11.5755"));
            QCOMPARE(w.SiteList()->item(0)->text(), QStringLiteral("Miller"));
            std::vector<TSite> kept = ReadSitesFile(LocalPath(SitesFile()));
            QCOMPARE(kept.size(), size_t(1));
            QCOMPARE(kept[0], w.Sites()[0]);
            QCOMPARE(kept[0].Customer, std::string("J\xC3\xBCrgen M\xC3\xBCller"));
            QCOMPARE(kept[0].Location.Offset, 26.5);
            QCOMPARE(kept[0].Notes, std::string("Key at the neighbour's"));

            QVERIFY(w.SetField(TSitesWindow::Latitude, QStringLiteral("geo:-33.8688,151.2093,58")));
            kept = ReadSitesFile(LocalPath(SitesFile()));
            QCOMPARE(kept[0].Location.Latitude, -33.8688);
            QCOMPARE(kept[0].Location.Longitude, 151.2093);
            QCOMPARE(kept[0].Location.Altitude, 58.0);
            QCOMPARE(w.FieldText(TSitesWindow::Longitude), QStringLiteral("151.2093"));

            w.DuplicateSite();
            QCOMPARE(w.Current(), 1);
            QCOMPARE(ReadSitesFile(LocalPath(SitesFile())).at(1).Name,
                     std::string("Miller (copy)"));
            DialogSeam::PushButton(TMsgButton::Yes);
            QVERIFY(w.DeleteSite());
            kept = ReadSitesFile(LocalPath(SitesFile()));
            QCOMPARE(kept.size(), size_t(1));
            QCOMPARE(kept[0].Name, std::string("Miller"));
        });
        QCOMPARE(WindowsShown, 1);
    }

    // What is refused keeps the site and the file as they were and says why.
    void refusedFields_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("says");
        QTest::newRow("latitude beyond 90")
            << int(TSitesWindow::Latitude) << QStringLiteral("95") << QStringLiteral("Latitude: ");
        QTest::newRow("no coordinate")
            << int(TSitesWindow::Longitude) << QStringLiteral("east of here")
            << QStringLiteral("Longitude: ");
        QTest::newRow("latitude letter in a longitude")
            << int(TSitesWindow::Longitude) << QStringLiteral("11.5 N")
            << QStringLiteral("Longitude: ");
        QTest::newRow("altitude no number") << int(TSitesWindow::Altitude) << QStringLiteral("high")
                                            << QStringLiteral("\"high\" is no number");
        QTest::newRow("offset out of range") << int(TSitesWindow::Offset) << QStringLiteral("80")
                                             << QStringLiteral("lies outside 0 to 45");
        QTest::newRow("empty name") << int(TSitesWindow::SiteName) << QStringLiteral("  ")
                                    << QStringLiteral("needs a name");
        QTest::newRow("name taken") << int(TSitesWindow::SiteName) << QStringLiteral("Other")
                                    << QStringLiteral("named \"Other\" already");
    }
    void refusedFields() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, says);
        QVERIFY(Open());
        QVERIFY(WriteMunich());
        std::vector<TSite> sites = ReadSitesFile(LocalPath(SitesFile()));
        sites.push_back(sites[0]);
        sites[1].Name = "Other";
        WriteSitesFile(LocalPath(SitesFile()), sites);
        const std::vector<TSite> before = ReadSitesFile(LocalPath(SitesFile()));
        Sites([&](TSitesWindow& w) {
            QCOMPARE(w.Current(), 0);
            QVERIFY(!w.SetField(TSitesWindow::TField(field), typed));
            QVERIFY2(w.FieldError().contains(says), qPrintable(w.FieldError()));
            QCOMPARE(w.Sites(), before);
            QCOMPARE(ReadSitesFile(LocalPath(SitesFile())), before);
            // A good value afterwards clears the note.
            QVERIFY(w.SetField(TSitesWindow::Customer, QStringLiteral("someone")));
            QVERIFY(w.FieldError().isEmpty());
        });
        QCOMPARE(WindowsShown, 1);
    }

    // A site handed to a colleague: Export writes the chosen site alone; Import adds the
    // sites of a file, renaming those whose name is taken here, and says so.
    void exportAndImportSiteFile() {
        QVERIFY(Open());
        QVERIFY(WriteMunich());
        const QString handed = File(QStringLiteral("miller.ini"));
        Sites([&](TSitesWindow& w) {
            w.NewSite();
            QCOMPARE(w.Sites().size(), size_t(2));
            w.SelectSite(0);
            QVERIFY(w.ExportSite(handed));
            const std::vector<TSite> file = ReadSitesFile(LocalPath(handed));
            QCOMPARE(file.size(), size_t(1));
            QCOMPARE(file[0], w.Sites()[0]);
            QVERIFY(w.ImportSitesFile(handed));
            QCOMPARE(w.Sites().size(), size_t(3));
            QCOMPARE(w.Sites()[2].Name, std::string("Miller (2)"));
            QCOMPARE(w.Current(), 2);
            QCOMPARE(ReadSitesFile(LocalPath(SitesFile())).size(), size_t(3));
            // A file that is no sites file changes nothing.
            QFile bad(File(QStringLiteral("bad.ini")));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("[site]\nname = X\nswitch = here\n");
            bad.close();
            QVERIFY(!w.ImportSitesFile(bad.fileName()));
            QCOMPARE(w.Sites().size(), size_t(3));
        });
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(2));
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("1 sites imported")) &&
                     boxes[0].Text.contains(QStringLiteral("renamed: Miller (2)")),
                 qPrintable(boxes[0].Text));
        QVERIFY2(boxes[1].Text.contains(QStringLiteral("bad.ini")) &&
                     boxes[1].Text.contains(QStringLiteral("line 3")),
                 qPrintable(boxes[1].Text));
    }

    // The window opens from the main window's button and Ctrl+J; the transponders to
    // measure are the TP List's rows while it has a filter, in its order, else none.
    void opensWithTheTPListsFilter() {
        QVERIFY(Open());
        std::vector<int> seen;
        TSitesWindow::Runner() = [&](TSitesWindow& w) {
            ++WindowsShown;
            seen = w.Transponders();
        };
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        QTest::keyClick(Window.get(), Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(WindowsShown, 1);
        QVERIFY(seen.empty());
        TListView* tps = Window->List(TTable::TP);
        TColumnFilter filter;
        filter.Conditions.push_back({TFilterOperator::Like, {QStringLiteral("Hot Bird%")}});
        tps->Proxy()->SetColumnFilter(int(TTPColumn::Satellite), filter);
        tps->sortByColumn(int(TTPColumn::Frequency), Qt::DescendingOrder);
        std::vector<int> expected;
        for (int r = 0; r < tps->Proxy()->rowCount(); ++r)
            expected.push_back(tps->Proxy()->RecordOfRow(r));
        QVERIFY(expected.size() > 1);
        QVERIFY(expected.size() < size_t(Db().TPCount));
        QTest::mouseClick(Window->Button("dxBLB_Sites"), Qt::LeftButton);
        QCOMPARE(WindowsShown, 2);
        QVERIFY(seen == expected);
    }

    // The job card from the window: the site, its visible satellites with their switching
    // and the TP List's filtered transponders, as a PDF file and through the print preview.
    void jobCardFromTheWindow() {
        QVERIFY(Open());
        QVERIFY(WriteMunich(SwitchingOfDatabase(Db())));
        TListView* tps = Window->List(TTable::TP);
        TColumnFilter filter;
        filter.Conditions.push_back({TFilterOperator::Like, {QStringLiteral("Hot Bird%")}});
        tps->Proxy()->SetColumnFilter(int(TTPColumn::Satellite), filter);
        QStringList chosen; // the frequencies of the transponders the TP List shows
        for (int r = 0; r < tps->Proxy()->rowCount(); ++r)
            chosen << tps->Proxy()->index(r, int(TTPColumn::Frequency)).data().toString();
        QVERIFY(!chosen.isEmpty());
        const QString card = File(QStringLiteral("card.pdf"));
        Sites([&](TSitesWindow& w) {
            w.SetDate(QDate(2026, 3, 1));
            QCOMPARE(w.Transponders().size(), size_t(chosen.size()));
            DialogSeam::PushFileName(card);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cxButton_CardPdf")),
                              Qt::LeftButton);
            DialogSeam::SetPrintFile(File(QStringLiteral("printed.pdf")));
            DialogSeam::PushButton(TMsgButton::Ok);
            QVERIFY(w.PrintJobCard());
        });
        for (const QString& pdf : {card, File(QStringLiteral("printed.pdf"))}) {
            QString problem;
            const QStringList pages = pdftest::PdfPages(pdf, problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            const QString text = pages.join(u'\n');
            for (const QString& expected :
                 {QStringLiteral("Miller"), QStringLiteral("Jane Miller, Main Street 5"),
                  QStringLiteral("geo:48.1375,11.5755"), QStringLiteral("Astra 19.2E"),
                  QStringLiteral("Hot Bird"), QStringLiteral("169.80"), QStringLiteral("DISEQC")})
                QVERIFY2(text.contains(expected),
                         qPrintable(expected + QStringLiteral(" in ") + text));
            for (const QString& frequency : chosen)
                QVERIFY2(text.contains(frequency), qPrintable(frequency));
            // A transponder of another satellite (the first, on Astra) is not measured.
            const QString other = QString::number(Db().TPList[0].Frequency);
            QVERIFY(!chosen.contains(other));
            QVERIFY2(!text.contains(other), qPrintable(other));
        }
    }

    // A sites file that cannot be read is shown as such and never written over.
    void malformedFileLeftAlone() {
        QVERIFY(Open());
        QDir().mkpath(QFileInfo(SitesFile()).absolutePath());
        const QByteArray text = "[site]\nname = A\nlatitude = north\n";
        {
            QFile f(SitesFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        Sites([](TSitesWindow& w) {
            QVERIFY(w.IsReadOnly());
            QCOMPARE(w.Sites().size(), size_t(0));
            w.NewSite();
            QCOMPARE(w.Sites().size(), size_t(0));
            QVERIFY(!w.ImportSitesFile(QStringLiteral("/nonexistent")));
        });
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("line 3")), qPrintable(boxes[0].Text));
        QFile f(SitesFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text);
    }

    // The pointing list shows the core's table for the site and the date, sorts its angles
    // as numbers and filters them as typed; outside the magnetic model's years the magnetic
    // columns stay empty and the note says why.
    void pointingList() {
        QVERIFY(Open());
        QVERIFY(WriteMunich());
        Sites([this](TSitesWindow& w) {
            w.SetDate(QDate(2026, 3, 1));
            const TListView& list = *w.PointingList();
            QCOMPARE(list.Proxy()->rowCount(), int(Db().SATCount));
            QCOMPARE(ShownRows(list).at(0),
                     QString::fromUtf8("1 | Astra 19.2E | 19.2° E | 169.80° | 4.29° | 165.52° | "
                                       "34.26° | 34.26° | 6.78° | 8.48° | ok"));
            QVERIFY2(w.DeclinationText().contains(QString::fromUtf8("4.29° East")),
                     qPrintable(w.DeclinationText()));
            // Every row against the core, cell by cell.
            const TPointingTable& table = w.PointingTable();
            for (int r = 0; r < list.Model()->rowCount(); ++r) {
                const TPointing& p = table.Rows[size_t(r)].Pointing;
                QCOMPARE(list.Model()->Held(r, int(TPointingColumn::Elevation)).toInt(),
                         Hundredths(p.Elevation));
                QCOMPARE(list.Model()->Held(r, int(TPointingColumn::Skew)).toInt(),
                         Hundredths(p.Skew));
            }
            // Sorted by elevation, descending: as numbers (34.74 before 34.26 before 27.44).
            w.PointingList()->sortByColumn(int(TPointingColumn::Elevation), Qt::DescendingOrder);
            QStringList order;
            for (int r = 0; r < list.Proxy()->rowCount(); ++r)
                order << list.Proxy()->index(r, 1).data().toString();
            QCOMPARE(order, (QStringList{QStringLiteral("Hot Bird"), QStringLiteral("Astra 19.2E"),
                                         QString::fromUtf8("Türksat 42E")}));
            // A filter on the azimuth as typed: above 170 degrees.
            TColumnFilter filter;
            filter.Conditions.push_back(
                {TFilterOperator::Greater, {*ParseDecimalText(QStringLiteral("170.00"), 2)}});
            w.PointingList()->Proxy()->SetColumnFilter(int(TPointingColumn::Azimuth), filter);
            QCOMPARE(list.Proxy()->rowCount(), 1);
            QCOMPARE(list.Proxy()->index(0, 1).data().toString(), QStringLiteral("Hot Bird"));
            w.PointingList()->Proxy()->ClearAllFilters();

            // Exported as shown (sorted by elevation), the angles as the list shows them:
            // the Export to Excel dialog's third file type is CSV.
            const QString csv = File(QStringLiteral("pointing.csv"));
            DialogSeam::PushFileName(csv, 2);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cxButton_ExportPointing")),
                              Qt::LeftButton);
            QFile exported(csv);
            QVERIFY(exported.open(QIODevice::ReadOnly));
            const QStringList lines =
                QString::fromUtf8(exported.readAll()).split(QStringLiteral("\r\n"));
            QVERIFY2(lines.size() >= 4, qPrintable(lines.join(u'|')));
            QVERIFY2(lines[0].contains(QStringLiteral("Azimuth (true)")), qPrintable(lines[0]));
            QVERIFY2(lines[1].startsWith(QStringLiteral("2,Hot Bird,")) &&
                         lines[1].contains(QStringLiteral("178.09")),
                     qPrintable(lines[1]));
            QVERIFY2(lines[3].startsWith(QString::fromUtf8("3,Türksat 42E,")),
                     qPrintable(lines[3]));

            // Outside the model's years.
            w.SetDate(QDate(2031, 6, 1));
            QCOMPARE(list.Proxy()->index(0, int(TPointingColumn::Declination)).data().toString(),
                     QString());
            QCOMPARE(
                list.Proxy()->index(0, int(TPointingColumn::MagneticAzimuth)).data().toString(),
                QString());
            QVERIFY2(w.DeclinationText().startsWith(QStringLiteral("No magnetic values: ")),
                     qPrintable(w.DeclinationText()));
            QVERIFY(w.DeclinationText().contains(QStringLiteral("2030")));
            // A site on the other side of the Earth sees none of them.
            QVERIFY(w.SetField(TSitesWindow::Longitude, QStringLiteral("-120")));
            for (int r = 0; r < list.Proxy()->rowCount(); ++r)
                QVERIFY(list.Proxy()
                            ->index(r, int(TPointingColumn::State))
                            .data()
                            .toString()
                            .startsWith(QStringLiteral("below the horizon")));
            w.resize(1024, 700);
            w.SetDate(QDate(2026, 3, 1));
            QVERIFY(w.SetField(TSitesWindow::Longitude, QStringLiteral("11.5755")));
            SaveShot(w.grab().toImage(), "sites-window.png");
        });
        QCOMPARE(WindowsShown, 1);
    }

    // The database's switching taken into the site; the site's switching applied back in
    // the compare window: every satellite checked gives what ApplySwitching gives, as one
    // step that undo takes back to the very bytes; a position the database lacks is listed.
    void takeAndApplySwitching() {
        QVERIFY(Open());
        QVERIFY(WriteMunich());
        const std::vector<uint8_t> original = SaveDatabaseToBuffer(Db());
        const auto before = std::make_unique<TDatabase>(Db());
        std::vector<TSwitching> profile = SwitchingOfDatabase(Db());
        QCOMPARE(profile.size(), size_t(3));
        Sites([&](TSitesWindow& w) {
            QVERIFY(w.TakeSwitching());
            QCOMPARE(w.Sites()[0].Profile, profile);
            QCOMPARE(ReadSitesFile(LocalPath(SitesFile()))[0].Profile, profile);
            QCOMPARE(w.SwitchingTable()->rowCount(), 3);
            QCOMPARE(w.SwitchingTable()->item(0, TSitesWindow::SwSatellite)->text(),
                     QStringLiteral("Astra 19.2E"));
        });
        // The customer's switching: other ports for the first two, and a position this
        // database lacks.
        for (TSwitching& s : {std::ref(profile[0]), std::ref(profile[1])}) {
            s.DiseqcType = 1;
            s.DiseqcPort = uint8_t((s.DiseqcPort + 1) % 4);
        }
        TSwitching far{};
        far.Orbit = *ParseOrbitPosition("28.2E");
        profile.push_back(far);
        QVERIFY(WriteMunich(profile));
        auto expected = std::make_unique<TDatabase>(Db());
        const TSwitchingApplied applied = ApplySwitching(*expected, profile);
        QCOMPARE(applied.Changed.size(), size_t(2));
        const std::vector<uint8_t> expectedBytes = SaveDatabaseToBuffer(*expected);
        int applyShown = 0;
        TApplySiteWindow::Runner() = [&](TApplySiteWindow& a) {
            ++applyShown;
            QVERIFY(a.MissingText().contains(QStringLiteral("28.2E")));
            QVERIFY(a.findChild<QLabel*>(QStringLiteral("lbl_Missing")));
            QVERIFY(a.SummaryText().startsWith(QStringLiteral("2 satellites would change")));
            SaveShot(a.grab().toImage(), "apply-site.png");
            DialogSeam::PushButton(TMsgButton::Yes); // the question before Take
            QVERIFY(a.TakeChecked());
        };
        Sites([&](TSitesWindow& w) { QVERIFY(w.ApplyToDatabase()); });
        QCOMPARE(applyShown, 1);
        QVERIFY(SaveDatabaseToBuffer(Db()) == expectedBytes);
        QCOMPARE(Document->UndoText(), QStringLiteral("apply site Miller"));
        Document->Undo();
        QVERIFY(SaveDatabaseToBuffer(Db()) == original);
        Document->Redo();
        QVERIFY(SaveDatabaseToBuffer(Db()) == expectedBytes);
        Document->Undo();

        // One satellite of the two unchecked: only the other changes.
        TApplySiteWindow::Runner() = [&](TApplySiteWindow& a) {
            const TComparison& cmp = a.Comparison();
            int sats = 0;
            for (size_t i = 0; i < cmp.Differences.size(); ++i)
                if (cmp.Differences[i].Kind == TTable::SAT && cmp.Differences[i].B == 1) {
                    a.SetChecked(int(i), false);
                    ++sats;
                }
            QCOMPARE(sats, 1);
            DialogSeam::PushButton(TMsgButton::Yes);
            QVERIFY(a.TakeChecked());
        };
        Sites([&](TSitesWindow& w) { QVERIFY(w.ApplyToDatabase()); });
        QVERIFY(Db().SATList[0] == expected->SATList[0]);
        QVERIFY(!(Db().SATList[1] == expected->SATList[1]));
        QVERIFY(Db().SATList[1] == before->SATList[1]);
    }

    // The window in German at 800 x 600: its texts, the list's captions and states.
    void germanWindow() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"),
                            File(QStringLiteral("German.lng"))));
        QVERIFY(Open());
        QVERIFY(WriteMunich(SwitchingOfDatabase(Db())));
        Window->LanguageList()->setCurrentIndex(1);
        QCOMPARE(Window->Button("dxBLB_Sites")->text(), QStringLiteral("Standorte"));
        Sites([](TSitesWindow& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Standorte"));
            w.SetDate(QDate(2026, 3, 1));
            const TListView& list = *w.PointingList();
            QCOMPARE(list.Model()->Caption(int(TPointingColumn::Azimuth)),
                     QStringLiteral("Azimut (geogr.)"));
            QCOMPARE(list.Proxy()->index(0, int(TPointingColumn::State)).data().toString(),
                     QStringLiteral("ok"));
            // With the user's decimal separator, as the lists show numbers.
            QVERIFY2(w.DeclinationText().contains(QStringLiteral("4") + QLocale().decimalPoint() +
                                                  QString::fromUtf8("29° Ost")),
                     qPrintable(w.DeclinationText()));
            QCOMPARE(w.SwitchingTable()->item(0, TSitesWindow::SwSatellite)->text(),
                     QStringLiteral("Astra 19.2E"));
            w.resize(800, 600);
            SaveShot(w.grab().toImage(), "sites-window-de.png");
            // Why there are no magnetic values, in German too.
            w.SetDate(QDate(2031, 6, 1));
            QCOMPARE(w.DeclinationText(),
                     QString::fromUtf8("Keine magnetischen Werte: Das Magnetfeldmodell enthält "
                                       "nur die Jahre 2025.0 bis 2030.0"));
            SaveShot(w.grab().toImage(), "sites-window-de-2031.png");
        });
        QCOMPARE(WindowsShown, 1);
        Window->LanguageList()->setCurrentIndex(0);
    }
};

QTEST_MAIN(TestSitesWindow)
#include "TestSitesWindow.moc"
