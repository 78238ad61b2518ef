// The main window: start-up with and without QM72TR.ini and QM72TR.qmd, the lists'
// cells, sorting and filters, the gauges, Load, Save, Help, About, Exit and closing.
// Every dialog is answered through the dialog seam; the program folder is a temporary
// folder of each test.
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "uCustomFilterDialog.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uExportCommand.h"
#include "uFilterTexts.h"
#include "uIniFile.h"
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uRibbon.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <unistd.h>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

QString FixtureFile(const char* name) {
    return Fixtures + QLatin1Char('/') + QLatin1String(name);
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray DatabaseBytes(const TDatabase& db) {
    std::vector<uint8_t> bytes = SaveDatabaseToBuffer(db);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::vector<int> ShownRecords(TListView* view) {
    std::vector<int> records;
    for (int r = 0; r < view->Proxy()->rowCount(); ++r)
        records.push_back(view->Proxy()->RecordOfRow(r));
    return records;
}

std::vector<int> Counts(const TDatabase& db) {
    return {db.LNBCount, db.SATCount, db.TPCount, db.CHCount};
}

const std::vector<int> SmallCounts = {2, 3, 5, 6};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<QTemporaryDir> UserConfig; // $XDG_CONFIG_HOME of every test
    std::unique_ptr<TDocument> Document;       // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;

    QString File(const QString& name) const { return Folder->filePath(name); }
    void PutFixture(const char* fixture, const QString& name) {
        QFile::remove(File(name));
        QVERIFY(QFile::copy(FixtureFile(fixture), File(name)));
    }
    void WriteText(const QString& name, const QByteArray& text) {
        QFile f(File(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    Tf_main* Open() {
        Window = std::make_unique<Tf_main>(*Document);
        Window->show(); // FormShow: the default database
        return Window.get();
    }
    TListView* List(TTable kind) const { return Window->List(kind); }
    // The open database, its bytes as Save Database writes them, its counts.
    const TDatabase& Db() const { return Document->Database(); }
    QByteArray CurrentDatabaseBytes() const { return DatabaseBytes(Db()); }
    std::vector<int> Counts() const { return ::Counts(Db()); }
    // The tables changed as `change` does behind the lists' back: no list, gauge or
    // history hears of it, so the rows keep what they were last written with.
    void ChangeBehindTheLists(const std::function<void(TDatabase&)>& change) {
        const QSignalBlocker quiet(Document.get());
        auto db = std::make_unique<TDatabase>(Db());
        change(*db);
        Document->Replace(*db);
    }
    // The commands run as the ribbon runs them: an error ends in the general handler.
    void Click(const char* button) { QTest::mouseClick(Window->Button(button), Qt::LeftButton); }
    bool SettingsEnabled() const { return Window->Button("dxBLB_Settings")->isEnabled(); }

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        SetProgramFolder(Folder->path());
        UserConfig = std::make_unique<QTemporaryDir>();
        QVERIFY(UserConfig->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(UserConfig->path()));
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        SetProgramFolder(QString());
        SetProgramFolderWritableCheck({});
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(DialogSeam::UnansweredCount(), 0);
    }

    // --- start-up and shutdown ---------------------------------------------------------

    void firstStartWithoutIniAndDatabase() {
        Tf_main* w = Open();
        QCOMPARE(w->size(), QSize(800, 600));
        QCOMPARE(w->windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
        QCOMPARE(w->PageControl()->currentIndex(), 0);
        for (int k = 0; k < ListTableCount; ++k)
            QCOMPARE(List(ListAtTab(k))->Model()->rowCount(), 0);
        for (int g = 0; g < 3; ++g)
            QCOMPARE(w->Gauge(g)->Text(), QStringLiteral("0 (0%)"));
        QVERIFY(!w->IsModified());
        QVERIFY(!SettingsEnabled());
        QCOMPARE(w->LanguageList()->count(), 1);
        QCOMPARE(w->LanguageList()->currentIndex(), 0);
        QVERIFY(w->close());
        QVERIFY(DialogSeam::Shown().empty()); // nothing to ask without changes
        const TIniFile ini(LocalPath(File(QStringLiteral("QM72TR.ini"))));
        QCOMPARE(ini.ReadInteger("FORM", "WIDTH", -9), 800);
        QCOMPARE(ini.ReadInteger("FORM", "HEIGHT", -9), 600);
        QCOMPARE(ini.ReadInteger("FORM", "LANG", -9), 0);
        QVERIFY(ini.ReadString("FORM", "LEFT"));
        QVERIFY(ini.ReadString("FORM", "TOP"));
    }

    void iniRules_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("lang");
        QTest::newRow("raised to the minimum")
            << QByteArray("[FORM]\r\nWIDTH=500\r\nHEIGHT=300\r\n") << QSize(800, 400) << 0;
        // (The test screen has 800 x 600 pixels: the sizes stay within it.)
        QTest::newRow("hexadecimal")
            << QByteArray("[FORM]\nWIDTH=0x320\nHEIGHT=$1F4\nLANG=0\n") << QSize(800, 500) << 0;
        QTest::newRow("invalid as missing")
            << QByteArray("[FORM]\nWIDTH=12px\nHEIGHT=\nLANG=x\n") << QSize(800, 600) << 0;
        QTest::newRow("names in any case")
            << QByteArray("[form]\nwidth=800\nHeight=450\n") << QSize(800, 450) << 0;
        // Its translation file is gone: English is shown and LANG kept (iniLanguageKept).
        QTest::newRow("language that names no entry")
            << QByteArray("[FORM]\nLANG=5\n") << QSize(800, 600) << 0;
        QTest::newRow("negative language")
            << QByteArray("[FORM]\nLANG=-3\n") << QSize(800, 600) << -1;
    }
    void iniRules() {
        QFETCH(QByteArray, ini);
        QFETCH(QSize, size);
        QFETCH(int, lang);
        WriteText(QStringLiteral("QM72TR.ini"), "; kept\r\n[Other]\r\nKey=1\r\n" + ini);
        Tf_main* w = Open();
        QCOMPARE(w->size(), size);
        QCOMPARE(w->LanguageList()->currentIndex(), lang);
        w->move(12, 34);
        QVERIFY(w->close());
        const QByteArray written = ReadBytes(File(QStringLiteral("QM72TR.ini")));
        QVERIFY(written.startsWith("; kept\r\n[Other]\r\nKey=1\r\n"));
        const TIniFile back = TIniFile::FromText(written.toStdString());
        QCOMPARE(back.ReadInteger("FORM", "LANG", -9), ini.contains("LANG=5") ? 5 : lang);
        QCOMPARE(back.ReadInteger("FORM", "WIDTH", -9), size.width());
        QCOMPARE(back.ReadInteger("FORM", "LEFT", -9), 12);
        QCOMPARE(back.ReadInteger("FORM", "TOP", -9), 34);
    }

    // Any 32-bit value may stand in the file: the window opens within a screen's available
    // area, at its stored place as far as that allows, and writes sane values back.
    void iniGeometryComesWithinTheScreen_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QPoint>("place"); // (-1, -1): centred
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint centred(-1, -1);
        QTest::newRow("largest position")
            << QByteArray("[FORM]\nLEFT=2147483647\nTOP=2147483647\n") << centred;
        QTest::newRow("smallest position")
            << QByteArray("[FORM]\nLEFT=-2147483648\nTOP=-2147483648\n") << centred;
        QTest::newRow("huge size")
            << QByteArray("[FORM]\nLEFT=0\nTOP=0\nWIDTH=100000\nHEIGHT=100000\n") << area.topLeft();
        QTest::newRow("largest size at the largest position")
            << QByteArray("[FORM]\nLEFT=$7FFFFFFF\nTOP=$7FFFFFFF\nWIDTH=2147483647\n"
                          "HEIGHT=2147483647\n")
            << centred;
        QTest::newRow("partly beyond the right and bottom edges")
            << QByteArray("[FORM]\nLEFT=") + QByteArray::number(area.right() - 10) +
                   "\nTOP=" + QByteArray::number(area.bottom() - 10) + "\nWIDTH=800\nHEIGHT=400\n"
            << QPoint(area.right() + 1 - 800, area.bottom() + 1 - 400);
    }
    void iniGeometryComesWithinTheScreen() {
        QFETCH(QByteArray, ini);
        QFETCH(QPoint, place);
        WriteText(QStringLiteral("QM72TR.ini"), ini);
        Tf_main* w = Open();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        // The window starts within the screen's area and is no larger than it; only its
        // frame (of a few pixels on the test screen) may stand beyond the far edges.
        const QRect frame = w->frameGeometry();
        QVERIFY2(area.contains(frame.topLeft()) && w->width() <= area.width() &&
                     w->height() <= area.height(),
                 qPrintable(text(frame) + QStringLiteral(" in ") + text(area)));
        QVERIFY(w->width() >= 800 && w->height() >= 400);
        if (place == QPoint(-1, -1))
            QCOMPARE(w->pos(), area.topLeft() + QPoint((area.width() - w->width()) / 2,
                                                       (area.height() - w->height()) / 2));
        else
            QCOMPARE(w->pos(), place);
        QVERIFY(w->close());
        const TIniFile back(LocalPath(File(QStringLiteral("QM72TR.ini"))));
        QVERIFY(back.ReadInteger("FORM", "WIDTH", -9) <= area.width());
        QVERIFY(back.ReadInteger("FORM", "HEIGHT", -9) <= area.height());
        QVERIFY(DialogSeam::Shown().empty());
    }

    // QM72TR.ini of more than 1 MB is not read: the user is told, the defaults apply,
    // and the file is left as it was.
    void hugeIniIsRefusedAndKept() {
        const QByteArray huge = "[FORM]\r\nWIDTH=900\r\n" + QByteArray(1024 * 1024, ';');
        WriteText(QStringLiteral("QM72TR.ini"), huge);
        Tf_main* w = Open();
        QCOMPARE(w->size(), QSize(800, 600));
        QCOMPARE(ShownMessages().size(), size_t(1));
        QVERIFY2(ShownMessages()[0].Text.contains(QStringLiteral("larger than 1 MB")),
                 qPrintable(ShownMessages()[0].Text));
        QVERIFY(w->close());
        QVERIFY(ReadBytes(File(QStringLiteral("QM72TR.ini"))) == huge);
    }

    void startUpReadsTheDefaultDatabase() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        QCOMPARE(Counts(), SmallCounts);
        QCOMPARE(List(TTable::Channel)->Model()->rowCount(), 6);
        QCOMPARE(List(TTable::LNB)->Model()->rowCount(), 2);
        QVERIFY(!w->IsModified());
        QVERIFY(SettingsEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
        QCOMPARE(w->Gauge(0)->Text(), QStringLiteral("3 (1%)"));
        QCOMPARE(w->Gauge(1)->Text(), QStringLiteral("5 (0%)"));
        QCOMPARE(w->Gauge(2)->Text(), QStringLiteral("6 (0%)"));
        QVERIFY(DialogSeam::Shown().empty());
    }

    // The default database is read by its content, whatever its name says: an old-format
    // file under the name QM72TR.qmd loads as the old format.
    void startUpWithAnOldFormatDefaultDatabase() {
        PutFixture("small-old.qmd", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        QVERIFY(ShownMessages().empty());
        QCOMPARE(Counts(), SmallCounts);
        QVERIFY(!w->IsModified());
        QVERIFY(SettingsEnabled());
    }

    void startUpReadErrorLeavesTablesAndListsAgreeing() {
        // A default database that ends inside the channel section: the tables get back
        // what they held (nothing), so they agree with the empty lists.
        PutFixture("channel-section-truncated.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        QCOMPARE(ShownMessages().size(), size_t(1));
        QCOMPARE(ShownMessages()[0].Icon, TMsgIcon::Error);
        QVERIFY(ShownMessages()[0].Text.endsWith(QLatin1Char('.')));
        QCOMPARE(Counts(), (std::vector<int>{0, 0, 0, 0}));
        QCOMPARE(Db().LNBList[0], TLNBRec{});
        QCOMPARE(List(TTable::LNB)->Model()->rowCount(), 0);
        QVERIFY(!SettingsEnabled());
        QVERIFY(w->isVisible());
    }

    // --- cells, gauges, sorting, filters, search ---------------------------------------

    void listCellsOfASmallDatabase() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        struct TCell {
            TTable Kind;
            int Row, Column;
            const char* Text;
        };
        const TCell cells[] = {
            {TTable::Channel, 0, 0, "1"},
            {TTable::Channel, 0, 1, "Astra 19.2E"},
            {TTable::Channel, 0, 3, "Das Erste HD"},
            {TTable::Channel, 0, 4, "28721"},
            {TTable::Channel, 0, 5, "5101"},
            {TTable::Channel, 0, 8, "TV"},
            {TTable::Channel, 0, 11, "FTA"},
            {TTable::Channel, 2, 11, "$"},    // Encrypted 256
            {TTable::Channel, 4, 8, "RADIO"}, // Radio 2
            {TTable::Channel, 3, 3, "TRT \u00C7ocuk"},
            {TTable::Channel, 5, 3, "SIXTEEN BYTES 16"},
            {TTable::Channel, 5, 1, "Hot Bird"},
            {TTable::TP, 1, 1, "Hot Bird"},
            {TTable::TP, 1, 2, "RAI"},
            {TTable::TP, 1, 3, "10992"},
            {TTable::TP, 1, 4, "27500"},
            {TTable::SAT, 2, 1, "T\u00FCrksat 42E"},
            {TTable::SAT, 2, 2, "USER SINGLE"},
            {TTable::LNB, 0, 2, "UNIVERSAL"},
            {TTable::LNB, 0, 3, "11700 MHz"},
            {TTable::LNB, 0, 8, "NO"},
            {TTable::LNB, 1, 2, "SINGLE"}, // LNBType 2
            {TTable::LNB, 1, 3, "0 MHz"},
            {TTable::LNB, 1, 4, "10750 MHz"},
            {TTable::LNB, 1, 8, "YES"},
            {TTable::LNB, 1, 10, "YES"},
        };
        for (const TCell& c : cells)
            QCOMPARE(List(c.Kind)->Model()->CellText(c.Row, c.Column), QString::fromUtf8(c.Text));
        QCOMPARE(List(TTable::LNB)->Model()->Held(1, 4), QVariant(10750));
        QCOMPARE(List(TTable::Channel)->Model()->Held(0, 4), QVariant(QStringLiteral("28721")));
    }

    void rowsKeepTheirTextUntilWrittenAgain() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        ChangeBehindTheLists([](TDatabase& db) { StrToName16("Renamed", db.SATList[1].Descr); });
        TListModel* tps = List(TTable::TP)->Model();
        QCOMPARE(tps->CellText(1, 1), QStringLiteral("Hot Bird"));
        w->FillTPRow(1);
        QCOMPARE(tps->CellText(1, 1), QStringLiteral("Renamed"));
        QCOMPARE(tps->CellText(4, 1), QStringLiteral("Hot Bird")); // not written again
        // A refill after the counter decreased removes the surplus rows at the end.
        ChangeBehindTheLists([](TDatabase& db) { db.TPCount = 3; });
        w->RefillList(TTable::TP);
        QCOMPARE(tps->rowCount(), 3);
        // Out-of-range writes are ignored.
        w->FillTPRow(3);
        w->FillChannelRow(-1);
        w->FillChannelRow(20000);
        QCOMPARE(tps->rowCount(), 3);
    }

    // After every change, undo and redo, each list, filter drop-down and export shows the
    // tables as they are, in the columns that show another table's text too; the lists
    // keep their focus and selection.
    void listsShowTheTablesAfterEveryChange() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        TListView* channels = List(TTable::Channel);
        TListView* tps = List(TTable::TP);
        const int tpColumn = Column(TChannelColumn::TP);
        const int satColumn = Column(TTPColumn::Satellite);
        const int onTP0 = 0; // channel 0 lies on transponder 0
        QCOMPARE(int(Db().CHList[onTP0].TP), 0);
        channels->FocusRecord(onTP0);
        const auto tpText = [this] { return QString::fromStdString(TPText(Db(), 0)); };
        const QString before = tpText();
        QCOMPARE(channels->Model()->CellText(onTP0, tpColumn), before);

        TTPRec tp = Db().TPList[0];
        tp.Frequency = 12345;
        Document->WriteTP(0, tp, -1);
        const QString after = tpText();
        QVERIFY(after != before);
        const auto exportedTP = [&] {
            const TXlsSheet sheet = ShownListSheet(*channels);
            return sheet.Rows[size_t(channels->Proxy()->RowOfRecord(onTP0))][tpColumn];
        };
        QCOMPARE(channels->Model()->CellText(onTP0, tpColumn), after);
        QCOMPARE(exportedTP(), after);
        QCOMPARE(channels->FocusedRecord(), onTP0); // focus stays
        Document->Undo();
        QCOMPARE(channels->Model()->CellText(onTP0, tpColumn), before);
        QCOMPARE(exportedTP(), before);
        Document->Redo();
        QCOMPARE(channels->Model()->CellText(onTP0, tpColumn), after);

        // A satellite renamed: the TP List, its filter drop-down and the Channel List.
        const QString oldName = tps->Model()->CellText(1, satColumn);
        const int sat = Db().TPList[1].Satellite;
        TSATRec renamed = Db().SATList[sat];
        StrToName16("Renamed", renamed.Descr);
        Document->WriteSatellite(sat, renamed, -1);
        QCOMPARE(tps->Model()->CellText(1, satColumn), QStringLiteral("Renamed"));
        QVariantList offered = tps->Proxy()->DistinctValues(satColumn);
        QVERIFY(offered.contains(QStringLiteral("Renamed")));
        QVERIFY(!offered.contains(oldName));
        for (int c = 0; c < int(Db().CHCount); ++c)
            if (Db().TPList[Db().CHList[c].TP].Satellite == sat)
                QCOMPARE(channels->Model()->CellText(c, Column(TChannelColumn::Satellite)),
                         QStringLiteral("Renamed"));
        Document->Undo();
        QCOMPARE(tps->Model()->CellText(1, satColumn), oldName);
        offered = tps->Proxy()->DistinctValues(satColumn);
        QVERIFY(!offered.contains(QStringLiteral("Renamed")));
        QVERIFY(w->IsModified());
    }

    void gaugeTexts_data() {
        QTest::addColumn<int>("sat");
        QTest::addColumn<int>("tp");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QStringList>("texts");
        auto l = [](const char* a, const char* b, const char* c) {
            return QStringList{QString::fromLatin1(a), QString::fromLatin1(b),
                               QString::fromLatin1(c)};
        };
        QTest::newRow("empty") << 0 << 0 << 0 << l("0 (0%)", "0 (0%)", "0 (0%)");
        QTest::newRow("low") << 1 << 59 << 99 << l("1 (0%)", "59 (0%)", "99 (0%)");
        QTest::newRow("first percent") << 3 << 60 << 100 << l("3 (1%)", "60 (1%)", "100 (1%)");
        QTest::newRow("insert limits")
            << 248 << 6000 << 10000 << l("248 (100%)", "6000 (100%)", "10000 (100%)");
        QTest::newRow("one beyond")
            << 249 << 6001 << 10001 << l("249 (100%)", "6001 (100%)", "10001 (100%)");
    }
    void gaugeTexts() {
        QFETCH(int, sat);
        QFETCH(int, tp);
        QFETCH(int, ch);
        QFETCH(QStringList, texts);
        Tf_main* w = Open();
        ChangeBehindTheLists([&](TDatabase& db) {
            db.SATCount = uint8_t(sat);
            db.TPCount = uint16_t(tp);
            db.CHCount = uint16_t(ch);
        });
        w->ShowCounts();
        for (int g = 0; g < 3; ++g)
            QCOMPARE(w->Gauge(g)->Text(), texts[g]);
        QCOMPARE(w->Gauge(2)->Value(), ch);
    }

    void sortingByHeaderClickKeepsRecordIndices() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        TListView* view = List(TTable::Channel);
        QCOMPARE(ShownRecords(view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        // A click on the "Channel" caption sorts by the text.
        TListHeader* header = view->Header();
        const QPoint onCaption(header->sectionViewportPosition(3) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCaption);
        QCOMPARE(ShownRecords(view), (std::vector<int>{0, 4, 1, 5, 3, 2}));
        // "SID" holds texts: 10001, 11110, 28400, 28721, 3401, 8511.
        view->sortByColumn(4, Qt::AscendingOrder);
        QCOMPARE(ShownRecords(view), (std::vector<int>{3, 2, 4, 0, 1, 5}));
        // "Video PID" holds integers.
        view->sortByColumn(5, Qt::AscendingOrder);
        QCOMPARE(ShownRecords(view), (std::vector<int>{4, 5, 1, 3, 0, 2}));
        // The focused row still names its table entry, and "No" its index + 1.
        view->setCurrentIndex(view->Proxy()->index(0, 0));
        QCOMPARE(w->FocusedRecord(TTable::Channel), 4);
        QCOMPARE(view->Proxy()->index(0, 0).data().toString(), QStringLiteral("5"));
        w->FocusRecord(TTable::Channel, 2);
        QCOMPARE(view->currentIndex().row(), 5);
        QCOMPARE(w->SelectedRecords(TTable::Channel), std::vector<int>{2});
    }

    void filterDropDownHidesRowsAndBoldsTheHeader() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        TListView* view = List(TTable::Channel);
        TListHeader* header = view->Header();
        QVERIFY(!header->IsFilteredStyle(1));
        QCOMPARE(header->SectionBackground(1), QColor(255, 128, 0));
        QCOMPARE(header->SectionTextColor(1), QColor(0, 64, 128));
        QVERIFY(!header->SectionFont(1).bold());

        // The filter button of the "Satellite" header opens the drop-down.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          header->FilterButtonRect(1).center());
        QListWidget* list = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QLatin1String("FilterDropDown"))
                list = top->findChild<QListWidget*>();
        QVERIFY(list);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        QCOMPARE(items, (QStringList{QStringLiteral("(All)"), QStringLiteral("(Custom...)"),
                                     QStringLiteral("(Blanks)"), QStringLiteral("(NonBlanks)"),
                                     QStringLiteral("Astra 19.2E"), QStringLiteral("Hot Bird"),
                                     QString::fromUtf8("T\u00FCrksat 42E")}));
        QVERIFY(view->Proxy()->sortColumn() < 0); // the button does not sort
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(5)).center());
        QCOMPARE(ShownRecords(view), (std::vector<int>{1, 5}));
        QVERIFY(header->IsFilteredStyle(1));
        QVERIFY(header->SectionFont(1).bold());
        QVERIFY(!header->SectionBackground(1).isValid());
        QCOMPARE(header->SectionTextColor(1), header->palette().color(QPalette::WindowText));
        QVERIFY(!header->IsFilteredStyle(0));

        // The other columns offer only what the shown rows hold.
        const QVariantList channels = view->Proxy()->DistinctValues(3);
        QCOMPARE(channels,
                 (QVariantList{QStringLiteral("Rai 1"), QStringLiteral("SIXTEEN BYTES 16")}));

        view->ApplyFilterChoice(1, TListView::TFilterChoice::All);
        QCOMPARE(view->Proxy()->rowCount(), 6);
        QVERIFY(!header->IsFilteredStyle(1));
        QCOMPARE(header->SectionBackground(1), QColor(255, 128, 0));
    }

    void filterOnTheTPListAndCustomFilter() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        TListView* tps = List(TTable::TP);
        tps->ApplyFilterChoice(1, TListView::TFilterChoice::Value, QStringLiteral("Astra 19.2E"));
        QCOMPARE(ShownRecords(tps), (std::vector<int>{0, 2}));
        QVERIFY(tps->Header()->IsFilteredStyle(1));
        // Ctrl+click adds a value to the chosen ones.
        tps->ApplyFilterChoice(1, TListView::TFilterChoice::Value, QStringLiteral("Hot Bird"),
                               true);
        QCOMPARE(ShownRecords(tps), (std::vector<int>{0, 1, 2, 4}));

        // (Custom...): "Channel" like "%HD", or a Video PID between two numbers.
        TListView* channels = List(TTable::Channel);
        TListView::CustomFilterRunner() = [](TCustomFilterDialog& dialog) {
            dialog.SetCondition(0, TFilterOperator::Like, QStringLiteral("%hd"));
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        channels->ApplyFilterChoice(3, TListView::TFilterChoice::Custom);
        QCOMPARE(ShownRecords(channels), (std::vector<int>{0, 2}));
        TListView::CustomFilterRunner() = [](TCustomFilterDialog& dialog) {
            dialog.SetCondition(0, TFilterOperator::Between, QStringLiteral("6000"),
                                QStringLiteral("500"));
            dialog.SetCondition(1, TFilterOperator::Equal, QStringLiteral("0"));
            dialog.SetJoinedByOr(true);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        channels->ApplyFilterChoice(3, TListView::TFilterChoice::All);
        channels->ApplyFilterChoice(5, TListView::TFilterChoice::Custom);
        QCOMPARE(ShownRecords(channels), (std::vector<int>{0, 1, 3, 4}));
        // A value that is no number in an integer column: "Invalid value", nothing set.
        TListView::CustomFilterRunner() = [](TCustomFilterDialog& dialog) {
            dialog.SetCondition(0, TFilterOperator::Less, QStringLiteral("12a"));
            dialog.SetCondition(1, std::nullopt, QString());
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        channels->ApplyFilterChoice(5, TListView::TFilterChoice::Custom);
        TListView::CustomFilterRunner() = nullptr;
        QCOMPARE(ShownMessages().back().Text, QStringLiteral("Invalid value"));
        QCOMPARE(ShownRecords(channels), (std::vector<int>{0, 1, 3, 4})); // unchanged
    }

    void incrementalSearchInTheListsColumn() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        List(TTable::Channel)->keyboardSearch(QStringLiteral("ra"));
        QCOMPARE(w->FocusedRecord(TTable::Channel), 1); // "Rai 1"
        List(TTable::SAT)->keyboardSearch(QStringLiteral("t"));
        QCOMPARE(w->FocusedRecord(TTable::SAT), 2); // "Türksat 42E" in "SAT Name"
        QCOMPARE(List(TTable::LNB)->SearchColumn(), 1);
        QCOMPARE(List(TTable::TP)->SearchColumn(), 1);
    }

    // --- Load Database -----------------------------------------------------------------

    // The question before Load Database has Yes, No and Cancel. Cancel (Escape or the
    // close box: Closed) and a save that did not happen stop the load before its open
    // dialog: the tables, the mark and the history stay as they were.
    void loadWithUnsavedChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the save dialog's answer ("" cancels it)
        QTest::addColumn<bool>("opens");     // the open dialog follows
        QTest::newRow("no") << int(TMsgButton::No) << QString() << true;
        QTest::newRow("cancel") << int(TMsgButton::Cancel) << QString() << false;
        QTest::newRow("escape or close box") << int(TMsgButton::Closed) << QString() << false;
        QTest::newRow("yes, save cancelled") << int(TMsgButton::Yes) << QString() << false;
        QTest::newRow("yes, save fails")
            << int(TMsgButton::Yes) << QStringLiteral("folder.db5") << false;
        QTest::newRow("yes, saved") << int(TMsgButton::Yes) << QStringLiteral("saved.db5") << true;
    }
    void loadWithUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, opens);
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        QVERIFY(Document->DeleteTP(0)); // a change with a step
        const QByteArray changed = CurrentDatabaseBytes();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("folder.db5"))); // not writable
        DialogSeam::PushButton(TMsgButton(answer));
        if (answer == int(TMsgButton::Yes))
            DialogSeam::PushFileName(saveAs.isEmpty() ? QString() : File(saveAs));
        if (opens)
            DialogSeam::PushFileName(QString()); // the open dialog is cancelled
        Click("dxBarLargeButton1");
        const TShownDialog& question = DialogSeam::Shown().front();
        QCOMPARE(question.Title, QStringLiteral("Warning"));
        QCOMPARE(question.Text, QStringLiteral("Do you want to save changes?"));
        QCOMPARE(question.Buttons,
                 (std::vector<TMsgButton>{TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
        QCOMPARE(question.DefaultButton, TMsgButton::Yes);
        const TShownDialog& last = DialogSeam::Shown().back();
        QCOMPARE(last.Kind == TShownDialog::OpenFile, opens);
        QCOMPARE(CurrentDatabaseBytes(), changed);
        QCOMPARE(w->IsModified(), saveAs != QLatin1String("saved.db5"));
        QVERIFY(!Document->UndoText().isEmpty()); // the history stays
        if (opens) {
            QCOMPARE(last.Title, QStringLiteral("Open Database"));
            QCOMPARE(last.NameFilters,
                     (QStringList{QStringLiteral("DVB-S2 HD Database Files (*.db5)"),
                                  QStringLiteral("Old Database Files (*.qmd)")}));
            QCOMPARE(last.DefaultSuffix, QStringLiteral("db5"));
        }
    }

    // A dropped or recent file asks the same question; Cancel keeps the open database.
    void droppedFileAfterCancelKeepsTheDatabase() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        QVERIFY(Document->DeleteTP(0));
        const QByteArray changed = CurrentDatabaseBytes();
        PutFixture("small-old.qmd", QStringLiteral("other.qmd"));
        DialogSeam::PushButton(TMsgButton::Cancel);
        w->LoadDatabaseFile(File(QStringLiteral("other.qmd")));
        QCOMPARE(CurrentDatabaseBytes(), changed);
        QVERIFY(w->IsModified());
    }

    // The reader is the one the file's first byte names, whatever the name says; only a
    // file whose first byte names neither goes by its name (".qmd": the old format).
    void readerByContent_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("old format as BACKUP.QMD") << "small-old.qmd"
                                                  << "BACKUP.QMD";
        QTest::newRow("old format as backup.db5") << "small-old.qmd"
                                                  << "backup.db5";
        QTest::newRow("old format as backup.dat") << "small-old.qmd"
                                                  << "backup.dat";
        QTest::newRow("current format as QM72TR.qmd") << "small.db5"
                                                      << "QM72TR.qmd";
        QTest::newRow("current format as backup.db5") << "small.db5"
                                                      << "backup.db5";
    }
    void readerByContent() {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        Tf_main* w = Open();
        PutFixture(fixture.toLatin1().constData(), name);
        DialogSeam::PushFileName(File(name));
        Click("dxBarLargeButton1");
        QVERIFY(ShownMessages().empty());
        QCOMPARE(Counts(), SmallCounts);
        QVERIFY(!w->IsModified());
        QVERIFY(SettingsEnabled());
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("DVB-S2 HD PC Software - ") + QDir::toNativeSeparators(File(name)));
        QCOMPARE(List(TTable::Channel)->Model()->rowCount(), int(Db().CHCount));
        QCOMPARE(w->RecentFiles().value(0), File(name));
    }

    // A file the reader refuses changes nothing: after an unsaved edit the database, the
    // lists, the caption, the mark, the history and the recent files stay as they were,
    // the message names the file and the reason, Undo still takes the edit back and Save
    // still writes it. The same for a file named at start.
    void aFailedLoadChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("random bytes") << QByteArray("\x07\x99 no database at all")
                                      << QStringLiteral("File Error, wrong file type.");
        QByteArray marker(64, '\0');
        marker[0] = char(160);
        marker[1] = 35;
        marker[2] = 'e'; // the LNB section's marker wrong
        QTest::newRow("a section marker wrong")
            << marker << QStringLiteral("File Error. Section 1-LNBLIST");
    }
    void aFailedLoadChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        PutFixture("small.db5", QStringLiteral("good.db5"));
        Tf_main* w = Open();
        DialogSeam::PushFileName(File(QStringLiteral("good.db5")));
        Click("dxBarLargeButton1");
        const QByteArray loaded = CurrentDatabaseBytes();
        TLNBRec edited = Db().LNBList[0];
        StrToName16("Edited", edited.Descr);
        Document->WriteLNB(0, edited);
        const QByteArray before = CurrentDatabaseBytes();
        const QString title = w->windowTitle();
        const QStringList recent = w->RecentFiles();
        const QString undoText = Document->UndoText();
        QVERIFY(w->IsModified() && !undoText.isEmpty());
        const QString bad = File(QStringLiteral("bad.db5"));
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        DialogSeam::PushButton(TMsgButton::No); // keep the edit unsaved
        w->LoadDatabaseFile(bad);
        QCOMPARE(ShownMessages().size(), size_t(2));
        QCOMPARE(ShownMessages()[1].Text,
                 QDir::toNativeSeparators(bad) + QStringLiteral(": ") + reason);
        QCOMPARE(CurrentDatabaseBytes(), before);
        QCOMPARE(List(TTable::LNB)->Model()->CellText(0, 1), QStringLiteral("Edited"));
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(w->IsModified());
        QCOMPARE(w->RecentFiles(), recent);
        QCOMPARE(Document->UndoText(), undoText);
        QCOMPARE(w->CurrentFileName(), File(QStringLiteral("good.db5")));
        // A recent file that failed leaves the list.
        w->AddRecentFile(bad);
        DialogSeam::PushButton(TMsgButton::No);
        w->LoadDatabaseFile(bad);
        QCOMPARE(w->RecentFiles(), recent);
        // Undo still takes the edit back; Redo and Save write it to the loaded file.
        Document->Undo();
        QCOMPARE(CurrentDatabaseBytes(), loaded);
        Document->Redo();
        DialogSeam::PushFileName(File(QStringLiteral("good.db5")));
        QVERIFY(w->SaveDatabaseCommand());
        QFile saved(File(QStringLiteral("good.db5")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
    }

    void aRefusedFileNamedAtStartLeavesAnEmptyUntitledWindow() {
        const QString bad = File(QStringLiteral("bad.qmd"));
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no database");
        }
        Window = std::make_unique<Tf_main>(*Document);
        Window->StartFile = bad;
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        QCOMPARE(ShownMessages().size(), size_t(1));
        QCOMPARE(ShownMessages()[0].Text,
                 QDir::toNativeSeparators(bad) + QStringLiteral(": File Error. Section 1-LNBLIST"));
        QCOMPARE(Window->windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
        QVERIFY(Window->CurrentFileName().isEmpty());
        QVERIFY(Window->RecentFiles().isEmpty());
    }

    void loadReadErrorKeepsThePreviousDatabase() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        // An edit the broken file would overwrite in its first sections.
        TLNBRec edited = Db().LNBList[0];
        StrToName16("Edited", edited.Descr);
        Document->WriteLNB(0, edited);
        w->FillLNBRow(0);
        w->SetModified();
        const QByteArray before = CurrentDatabaseBytes();
        const QString title = w->windowTitle();
        PutFixture("channel-section-truncated.db5", QStringLiteral("broken.db5"));
        DialogSeam::PushButton(TMsgButton::No);
        DialogSeam::PushFileName(File(QStringLiteral("broken.db5")));
        Click("dxBarLargeButton1");
        QCOMPARE(ShownMessages().size(), size_t(2));
        QCOMPARE(ShownMessages()[1].Icon, TMsgIcon::Error);
        QCOMPARE(ShownMessages()[1].Title, QStringLiteral("QM72TR PC Software"));
        QCOMPARE(ShownMessages()[1].Text,
                 File(QStringLiteral("broken.db5")) + QStringLiteral(": Read beyond end of file."));
        // Tables, lists, caption and mark are those of before the read.
        QCOMPARE(CurrentDatabaseBytes(), before);
        QCOMPARE(List(TTable::Channel)->Model()->CellText(5, 3),
                 QStringLiteral("SIXTEEN BYTES 16"));
        QCOMPARE(Name16ToStr(Db().LNBList[0].Descr), std::string("Edited"));
        QCOMPARE(List(TTable::LNB)->Model()->CellText(0, 1), QStringLiteral("Edited"));
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(w->IsModified());
        // A file that does not exist: the file and the run-time message, with a full stop.
        DialogSeam::PushButton(TMsgButton::No);
        DialogSeam::PushFileName(File(QStringLiteral("none.db5")));
        Click("dxBarLargeButton1");
        QCOMPARE(ShownMessages().back().Text,
                 File(QStringLiteral("none.db5")) + QStringLiteral(": File not found."));
        QCOMPARE(CurrentDatabaseBytes(), before);
    }

    // --- Save Database -----------------------------------------------------------------

    void saveWritesTheWorkingCopyAndTheTarget() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        w->SetModified();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("other")));
        DialogSeam::PushFileName(File(QStringLiteral("other/backup"))); // no extension typed
        Click("dxBLB_Save");
        const TShownDialog& dialog = DialogSeam::Shown().back();
        QCOMPARE(dialog.Kind, TShownDialog::SaveFile);
        QCOMPARE(dialog.Title, QStringLiteral("Save Database"));
        QCOMPARE(dialog.NameFilters,
                 QStringList{QStringLiteral("DVB-S2 HD Database Files (*.db5)")});
        const QByteArray expected = CurrentDatabaseBytes();
        QCOMPARE(ReadBytes(File(QStringLiteral("QM72TR.db5"))), expected);
        QCOMPARE(ReadBytes(File(QStringLiteral("other/backup.db5"))), expected);
        QVERIFY(!w->IsModified());
        // The caption names the file saved; the status bar says what was written where.
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("DVB-S2 HD PC Software - ") +
                     QDir::toNativeSeparators(File(QStringLiteral("other/backup.db5"))));
        QCOMPARE(w->StatusMessageText(),
                 QStringLiteral("Database saved to ") +
                     QDir::toNativeSeparators(File(QStringLiteral("other/backup.db5"))));

        // The working copy itself as the target; the dialog starts with the last name.
        w->SetModified();
        DialogSeam::PushFileName(File(QStringLiteral("QM72TR.db5")));
        Click("dxBLB_Save");
        QCOMPARE(DialogSeam::Shown().back().Text, File(QStringLiteral("other/backup.db5")));
        QCOMPARE(ReadBytes(File(QStringLiteral("QM72TR.db5"))), expected);
        QVERIFY(!w->IsModified());

        // Cancelled: nothing written, the mark stays.
        w->SetModified();
        QFile::remove(File(QStringLiteral("QM72TR.db5")));
        DialogSeam::PushFileName(QString());
        Click("dxBLB_Save");
        QVERIFY(!QFile::exists(File(QStringLiteral("QM72TR.db5"))));
        QVERIFY(w->IsModified());
        QVERIFY(ShownMessages().empty());
    }

    // Save Database starts with the file last loaded or saved (an old-format file under
    // its name with ".db5"); the caption names that file and shows " *" while there are
    // unsaved changes; "Open a backup..." under Load Database starts in the backups
    // folder and reads the backup chosen.
    void saveStartsWithTheLoadedFileAndBackupsAreInReach() {
        Tf_main* w = Open();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("elsewhere")));
        PutFixture("small-old.qmd", QStringLiteral("elsewhere/old.qmd"));
        DialogSeam::PushFileName(File(QStringLiteral("elsewhere/old.qmd")));
        Click("dxBarLargeButton1");
        const QString caption = QStringLiteral("DVB-S2 HD PC Software - ") +
                                QDir::toNativeSeparators(File(QStringLiteral("elsewhere/old.qmd")));
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(Document->DeleteTP(0));
        QCOMPARE(w->windowTitle(), caption + QStringLiteral(" *"));
        const QString saved = File(QStringLiteral("elsewhere/old.db5"));
        DialogSeam::PushFileName(saved);
        Click("dxBLB_Save");
        QCOMPARE(DialogSeam::Shown().back().Text, saved); // where the loaded file lies
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("DVB-S2 HD PC Software - ") + QDir::toNativeSeparators(saved));
        const QByteArray edited = CurrentDatabaseBytes();

        // The save replaced nothing, so a second save keeps a backup of the first.
        QVERIFY(Document->DeleteTP(0));
        DialogSeam::PushFileName(saved);
        Click("dxBLB_Save");
        QCOMPARE(DialogSeam::Shown().back().Text, saved);
        const QDir backups(ConfigFile(QStringLiteral("backups")));
        const QStringList kept = backups.entryList({QStringLiteral("*.db5")}, QDir::Files);
        QCOMPARE(kept.size(), 1);

        auto* open = w->Button("dxBarLargeButton1")
                         ->menu()
                         ->findChild<QAction*>(QStringLiteral("OpenBackup"));
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("Open a backup..."));
        DialogSeam::PushFileName(backups.filePath(kept.front()));
        open->trigger();
        QCOMPARE(DialogSeam::Shown().back().Title, QStringLiteral("Open a Backup"));
        QCOMPARE(QFileInfo(DialogSeam::Shown().back().Text).absolutePath(),
                 QFileInfo(backups.absolutePath()).absoluteFilePath());
        QCOMPARE(CurrentDatabaseBytes(), edited);
        QVERIFY(!w->IsModified());
        QVERIFY(ShownMessages().empty());
    }

    void saveReportsAFailedCopyAndKeepsTheMark() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        w->SetModified();
        // A folder in the way of the file: the copy cannot be written.
        const QString target = File(QStringLiteral("out.db5"));
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("out.db5")));
        DialogSeam::PushFileName(target);
        Click("dxBLB_Save");
        QCOMPARE(ShownMessages().size(), size_t(1));
        QCOMPARE(ShownMessages()[0].Icon, TMsgIcon::Error);
        QVERIFY(ShownMessages()[0].Text.startsWith(QStringLiteral("Unable to write to ") +
                                                   QDir::toNativeSeparators(target)));
        QVERIFY(w->IsModified());
        QVERIFY(QFile::exists(File(QStringLiteral("QM72TR.db5"))));
    }

    void saveReportsAFailedWorkingCopy() {
        Tf_main* w = Open();
        w->SetModified();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("QM72TR.db5"))); // cannot be a file
        DialogSeam::PushFileName(File(QStringLiteral("out.db5")));
        Click("dxBLB_Save");
        QCOMPARE(ShownMessages().size(), size_t(1));
        QCOMPARE(ShownMessages()[0].Icon, TMsgIcon::Error);
        QCOMPARE(ShownMessages()[0].Text, QStringLiteral("Unable to write to ") +
                                              File(QStringLiteral("QM72TR.db5")) +
                                              QStringLiteral(": File access denied."));
        QVERIFY(!QFile::exists(File(QStringLiteral("out.db5"))));
        QVERIFY(w->IsModified());
    }

    // --- closing -----------------------------------------------------------------------

    // The close question has Yes, No and Cancel. Only No and a save that happened let the
    // window close; Cancel (Escape, the close box) and a cancelled save dialog keep it
    // open with the changes, the mark and the history as they were, and QM72TR.ini
    // unwritten.
    void closingWithUnsavedChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveChosen"); // the save dialog gives a file
        QTest::addColumn<bool>("closes");
        QTest::newRow("no") << int(TMsgButton::No) << false << true;
        QTest::newRow("cancel") << int(TMsgButton::Cancel) << false << false;
        QTest::newRow("escape or close box") << int(TMsgButton::Closed) << false << false;
        QTest::newRow("yes, save cancelled") << int(TMsgButton::Yes) << false << false;
        QTest::newRow("yes, saved") << int(TMsgButton::Yes) << true << true;
    }
    void closingWithUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(bool, saveChosen);
        QFETCH(bool, closes);
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Tf_main* w = Open();
        QVERIFY(Document->DeleteTP(0));
        const QByteArray changed = CurrentDatabaseBytes();
        DialogSeam::PushButton(TMsgButton(answer));
        if (answer == int(TMsgButton::Yes))
            DialogSeam::PushFileName(saveChosen ? File(QStringLiteral("out.db5")) : QString());
        QCOMPARE(w->close(), closes);
        QCOMPARE(ShownMessages().size(), size_t(1));
        QCOMPARE(ShownMessages()[0].Text, QStringLiteral("Do you want to save changes?"));
        QCOMPARE(ShownMessages()[0].Buttons,
                 (std::vector<TMsgButton>{TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
        QCOMPARE(QFile::exists(File(QStringLiteral("out.db5"))), saveChosen);
        QCOMPARE(QFile::exists(File(QStringLiteral("QM72TR.ini"))), closes);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(CurrentDatabaseBytes(), changed);
        QCOMPARE(w->IsModified(), !saveChosen);
        QVERIFY(!Document->UndoText().isEmpty());
    }

    void closingWithAnIniThatCannotBeWrittenStaysOpen() {
        Tf_main* w = Open();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("QM72TR.ini")));
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(ShownMessages().size(), size_t(1));
        QCOMPARE(ShownMessages()[0].Text, QStringLiteral("Unable to write to ") +
                                              File(QStringLiteral("QM72TR.ini")) +
                                              QLatin1Char('.'));
    }

    void closingStaysOpenWhenTheSaveFails() {
        Tf_main* w = Open();
        w->SetModified();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("QM72TR.db5")));
        DialogSeam::PushButton(TMsgButton::Yes);
        DialogSeam::PushFileName(File(QStringLiteral("out.db5")));
        QVERIFY(!w->close());
        QVERIFY(!QFile::exists(File(QStringLiteral("QM72TR.ini"))));
        QCOMPARE(ShownMessages().back().Icon, TMsgIcon::Error);
    }

    // --- a program folder that cannot be written (an installed program) ---------------

    void readOnlyProgramFolderKeepsIniAndWorkingCopyInTheUsersFolder_data() {
        QTest::addColumn<bool>("reallyReadOnly");
        QTest::newRow("writability check answers no") << false;
        // Only an ordinary user is kept out of a folder by its permissions.
        if (geteuid() != 0)
            QTest::newRow("folder without write permission") << true;
    }
    void readOnlyProgramFolderKeepsIniAndWorkingCopyInTheUsersFolder() {
        QFETCH(bool, reallyReadOnly);
        const QString config = UserConfig->filePath(QStringLiteral("qm72tr"));
        QVERIFY(QDir().mkpath(config));
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        const QByteArray besideIni("[FORM]\r\nWIDTH=1000\r\nHEIGHT=700\r\n");
        WriteText(QStringLiteral("QM72TR.ini"), besideIni);
        {
            QFile ini(config + QStringLiteral("/QM72TR.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[FORM]\r\nWIDTH=800\r\nHEIGHT=550\r\n"); // within the test screen
        }
        const QFile::Permissions permissions = QFile::permissions(Folder->path());
        if (reallyReadOnly)
            QVERIFY(QFile::setPermissions(Folder->path(), QFile::ReadOwner | QFile::ExeOwner));
        else
            SetProgramFolderWritableCheck([](const QString&) { return false; });

        // Start-up: the INI from the user's folder, the default database from beside the
        // program.
        Tf_main* w = Open();
        QCOMPARE(w->size(), QSize(800, 550));
        QCOMPARE(Counts(), SmallCounts);
        // Save: the working copy goes to the user's folder, then to the chosen file.
        w->SetModified();
        DialogSeam::PushFileName(UserConfig->filePath(QStringLiteral("saved.db5")));
        Click("dxBLB_Save");
        QVERIFY(ShownMessages().empty());
        QVERIFY(!w->IsModified());
        const QByteArray expected = CurrentDatabaseBytes();
        QCOMPARE(ReadBytes(config + QStringLiteral("/QM72TR.db5")), expected);
        QCOMPARE(ReadBytes(UserConfig->filePath(QStringLiteral("saved.db5"))), expected);
        QVERIFY(!QFile::exists(File(QStringLiteral("QM72TR.db5"))));
        // Help stays beside the program.
        Click("dxBarLargeButton2");
        QCOMPARE(DialogSeam::Shown().back().Text, File(QStringLiteral("help.pdf")));
        // Closing writes the INI into the user's folder and leaves the program's alone.
        w->resize(1010, 620);
        QVERIFY(w->close());
        QVERIFY(ShownMessages().empty());
        const TIniFile ini(LocalPath(config + QStringLiteral("/QM72TR.ini")));
        QCOMPARE(ini.ReadInteger("FORM", "WIDTH", -9), 1010);
        QCOMPARE(ini.ReadInteger("FORM", "HEIGHT", -9), 620);
        QCOMPARE(ReadBytes(File(QStringLiteral("QM72TR.ini"))), besideIni);
        QFile::setPermissions(Folder->path(), permissions);
    }

    void programFolderUnderAFileClosesAndSaves() {
        // A folder nobody can write into, root included: the first start still closes
        // normally, with the INI made in the user's folder.
        WriteText(QStringLiteral("plain"), "not a folder");
        SetProgramFolder(File(QStringLiteral("plain/qm72tr")));
        Tf_main* w = Open();
        w->SetModified();
        DialogSeam::PushFileName(UserConfig->filePath(QStringLiteral("out.db5")));
        Click("dxBLB_Save");
        QVERIFY(ShownMessages().empty());
        QVERIFY(QFile::exists(UserConfig->filePath(QStringLiteral("qm72tr/QM72TR.db5"))));
        QVERIFY(w->close());
        QVERIFY(ShownMessages().empty());
        QVERIFY(QFile::exists(UserConfig->filePath(QStringLiteral("qm72tr/QM72TR.ini"))));
    }

    // --- the other buttons and the status bar -----------------------------------------

    void helpAboutExitAndSettings() {
        Tf_main* w = Open();
        QTest::mouseClick(w->Button("dxBarLargeButton2"), Qt::LeftButton);
        QCOMPARE(DialogSeam::Shown().back().Kind, TShownDialog::Document);
        QCOMPARE(DialogSeam::Shown().back().Text, File(QStringLiteral("help.pdf")));
        int about = 0, settings = 0;
        w->OnAbout = [&] { ++about; };
        w->OnDeviceSettings = [&] { ++settings; };
        QTest::mouseClick(w->Button("dxBarLargeButton3"), Qt::LeftButton);
        QCOMPARE(about, 1);
        QTest::mouseClick(w->Button("dxBLB_Settings"), Qt::LeftButton);
        QCOMPARE(settings, 0); // disabled until a database was read
        w->RefreshAllLists();
        QTest::mouseClick(w->Button("dxBLB_Settings"), Qt::LeftButton);
        QCOMPARE(settings, 1);
        for (const char* name :
             {"dxBarLargeButton1", "dxBLB_Save", "dxBarLargeButton5", "dxBLB_Settings",
              "dxBarLargeButton2", "dxBarLargeButton3", "dxBarLargeButton4"}) {
            QToolButton* b = w->Button(name);
            QVERIFY2(b, name);
            // Every hint repeats its caption (the access key's '&' aside).
            QCOMPARE(b->toolTip(), LargeButtonCaption(b));
            QCOMPARE(
                b->text().remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                LargeButtonCaption(b));
        }
        QTest::mouseClick(w->Button("dxBarLargeButton4"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(QFile::exists(File(QStringLiteral("QM72TR.ini"))));
    }

    void statusBarKeyboardPanel() {
        Tf_main* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        TKeyboardPanel* panel = w->KeyboardPanel();
        QCOMPARE(panel->InsertText(), QStringLiteral("INS"));
        // Not on a list, where Insert inserts a record (the program starts there).
        w->LanguageList()->setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_Insert);
        QCOMPARE(panel->InsertText(), QStringLiteral("OVR"));
        QTest::keyClick(w->windowHandle(), Qt::Key_Insert);
        QCOMPARE(panel->InsertText(), QStringLiteral("INS"));
        auto* text = w->findChild<QLabel*>(QStringLiteral("StatusText"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("DVB-S2 HD Ready ..."));
        QCOMPARE(w->LanguageList()->width(), 120);
    }

    // Last: the language manager keeps the languages it took for the rest of the run.
    void languageListFromTranslationFiles() {
        PutFixture("translations/ansi-1251-russian.lng", QStringLiteral("a.lng"));
        PutFixture("translations/ansi-1254-turkish.lng", QStringLiteral("b.lng"));
        PutFixture("translations/langid-zero.lng", QStringLiteral("c.lng"));
        PutFixture("translations/langid-1033.lng", QStringLiteral("d.lng"));
        WriteText(QStringLiteral("QM72TR.ini"), "[FORM]\r\nLANG=2\r\n");
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")), QStringLiteral("is blank"));
        Tf_main* w = Open();
        QStringList names;
        for (int i = 0; i < w->LanguageList()->count(); ++i)
            names << w->LanguageList()->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("English"), QString::fromUtf8("русский"),
                                     QString::fromUtf8("Türkçe")}));
        // Entry 2 was applied at creation, and the filter texts followed the constants.
        QCOMPARE(w->LanguageList()->currentIndex(), 2);
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")), QString::fromUtf8("boş"));
        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));
        QVERIFY(w->close());
        const TIniFile ini(LocalPath(File(QStringLiteral("QM72TR.ini"))));
        QCOMPARE(ini.ReadInteger("FORM", "LANG", -9), 0);
    }

    // At 800 pixels a long confirmation in the status bar is shortened to its room, with
    // the whole text in its tooltip, and keeps clear of the texts at its right.
    void longStatusMessageIsShortened() {
        Tf_main* w = Open();
        w->resize(800, 600);
        const QString folder = QStringLiteral("a long folder name/that goes on/and on and on");
        QVERIFY(QDir(Folder->path()).mkpath(folder));
        const QString target = File(folder + QStringLiteral("/the database of the roof dish.db5"));
        w->SetModified();
        DialogSeam::PushFileName(target);
        Click("dxBLB_Save");
        QCoreApplication::processEvents();
        const QString whole =
            QStringLiteral("Database saved to ") + QDir::toNativeSeparators(target);
        QCOMPARE(w->StatusMessageText(), whole);
        const auto* shown = w->findChild<QLabel*>(QStringLiteral("StatusMessage"));
        const auto* right = w->findChild<QLabel*>(QStringLiteral("StatusText"));
        QVERIFY(shown && right);
        QCOMPARE(shown->toolTip(), whole);
        QVERIFY2(shown->fontMetrics().horizontalAdvance(shown->text()) <=
                     shown->contentsRect().width(),
                 qPrintable(shown->text()));
        QVERIFY(shown->text().contains(QChar(0x2026)));
        QVERIFY(shown->text().startsWith(QStringLiteral("Database saved to ")));
        QVERIFY(shown->geometry().right() < right->geometry().left());
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
