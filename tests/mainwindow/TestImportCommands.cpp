// The transponder lists' commands of the main window: Import with its window (the
// numbers per satellite and in total, the satellites' boxes, the removal option, the
// target of a dvbv5 file, and below them what the import would change, record by record),
// Take as one step that undo takes back to the same bytes (every box: the bytes
// qm72tr-cli import writes; some: just those records), Close, refused files; Export
// satellites.xml with its notes. Every dialog is answered through the dialog seam and the
// window's runner. With QM72TR_SHOTS set to a folder, the window is saved there as a
// picture to look at.
#include "QM72TR_Software.h"
#include "TreeRows.h"
#include "WindowTestFolders.h"

#include "uCompare.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uImportWindow.h"
#include "uLangManager.h"
#include "uRibbon.h"
#include "uSatellitesXml.h"
#include "uTransponderList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

QString ImportFixture(const char* name) {
    return Fixtures + QStringLiteral("/import/") + QLatin1String(name);
}

QByteArray DatabaseBytes(const TDatabase& db) {
    std::vector<uint8_t> bytes = SaveDatabaseToBuffer(db);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The numbers of a satellite's row: added, updated, unchanged, removed, skipped.
QStringList Numbers(const TImportWindow& d, int row) {
    QStringList numbers;
    for (int c = TImportWindow::Added; c <= TImportWindow::Skipped; ++c)
        numbers << d.CellText(row, c);
    return numbers;
}

// The rows of what the import would change, in tree order, indented by their depth:
// "[x] record | status | details" ("[ ]" unchecked, "[-]" partly, no box: blanks).
QStringList ChangeLines(const TImportWindow& d) {
    using namespace TreeRows;
    QStringList lines;
    Walk(d.Tree(), [&](const QModelIndex& row, int depth) {
        QString box = QStringLiteral("   ");
        if (HasBox(row))
            box = Box(row) == Qt::Checked            ? QStringLiteral("[x]")
                  : Box(row) == Qt::PartiallyChecked ? QStringLiteral("[-]")
                                                     : QStringLiteral("[ ]");
        QString line = QString(2 * depth, QLatin1Char(' ')) + box + QLatin1Char(' ') +
                       Cell(row, 0) + QStringLiteral(" | ") + Cell(row, 1);
        if (!Cell(row, 2).isEmpty())
            line += QStringLiteral(" | ") + Cell(row, 2);
        lines << line;
    });
    return lines;
}

// The rows the filter shows (the tree's rows), by their record text.
QStringList ShownRecords(const TImportWindow& d) {
    QStringList shown;
    for (const QModelIndex& row : TreeRows::AllRows(d.Tree()))
        shown << TreeRows::Cell(row, 0);
    return shown;
}

QPushButton* TakeButton(const TImportWindow& d) {
    return d.findChild<QPushButton*>(QStringLiteral("cxButton_Take"));
}

// No box but Take's question was shown: no error, no warning.
bool OnlyTheQuestionShown() {
    const std::vector<TShownDialog> boxes = ShownMessages();
    return std::all_of(boxes.begin(), boxes.end(),
                       [](const TShownDialog& b) { return b.Icon == TMsgIcon::Question; });
}

// The difference whose row shows `record` (its text in the Record column), -1 for none.
int DifferenceOf(const TImportWindow& d, const QString& record) {
    for (size_t i = 0; i < d.Comparison().Differences.size(); ++i)
        if (const QModelIndex row = d.ItemOf(int(i));
            row.isValid() && TreeRows::Cell(row, 0) == record)
            return int(i);
    return -1;
}

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Hot Bird (13.0E, satellite 2 of small.db5) with one of its two transponders: the other
// one, 12597 R, carries a channel.
const QByteArray HotBirdOnly = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n"
                               "<sat name=\"Hot Bird 13E\" flags=\"0\" position=\"130\">\n"
                               "<transponder frequency=\"10992000\" symbol_rate=\"27500000\" "
                               "polarization=\"1\"/>\n</sat>\n</satellites>\n";

// small-merge.xml against small.db5, every box as the import would set it.
const QStringList MergeLines = {
    QString::fromUtf8("[x] 0.8° W  Thor 5 | new from the list | transponders: 1 new"),
    QStringLiteral("  [x] 10872 HOR 25000 | new from the list"),
    QString::fromUtf8("[x] 19.2° E  Astra 19.2E | same | transponders: 1 new, 1 changed, "
                      "1 unchanged, 1 skipped"),
    QString::fromUtf8("  [x] 11953 HOR 27500 | changed | frequency: 11953 → 11954"),
    QStringLiteral("  [x] 12000 VER 27500 | new from the list"),
};

// A Hot Bird list without 12597 R, whose channel goes with it.
const QStringList StaleLines = {
    QString::fromUtf8("[ ] 13.0° E  Hot Bird | same | transponders: 1 unchanged, 1 not in the "
                      "list"),
    QStringLiteral("  [ ] 12597 RIGHT 27500 | not in the list"),
    QStringLiteral("    [ ] SID 8511  SIXTEEN BYTES 16 | not in the list"),
};

} // namespace

class TestImportCommands : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;
    int PreviewsShown = 0;
    bool Taken = false; // what the last Take returned

    QString File(const QString& name) const { return Folders.File(name); }
    // The open database, and its bytes as Save Database writes them.
    const TDatabase& Db() const { return Document->Database(); }
    QByteArray CurrentDatabaseBytes() const { return DatabaseBytes(Db()); }
    // The open database replaced by a copy that `change` changed (no step).
    void ReplaceChanged(const std::function<void(TDatabase&)>& change) {
        auto db = std::make_unique<TDatabase>(Db());
        change(*db);
        Document->Replace(*db);
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        QFile f(File(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return f.fileName();
    }
    // The main window over small.db5.
    Tf_main* Open() {
        if (!Folders.PlaceSmallDatabase())
            return nullptr;
        Window = std::make_unique<Tf_main>(*Document);
        Window->show();
        return Window.get();
    }
    void Click(const char* button) { QTest::mouseClick(Window->Button(button), Qt::LeftButton); }
    // Import of `file`; the window is handed to `answer`; when it returns true, Take
    // takes what is checked (Yes to the question), else the window closes.
    void Import(const QString& file, std::function<bool(TImportWindow&)> answer) {
        TImportWindow::Runner() = [this, answer](TImportWindow& d) {
            ++PreviewsShown;
            if (answer(d)) {
                DialogSeam::PushButton(TMsgButton::Yes);
                Taken = d.TakeChecked();
            }
        };
        DialogSeam::PushFileName(file);
        Click("dxBLB_Import");
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        PreviewsShown = 0;
        Taken = false;
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        TImportWindow::Runner() = {};
        QCOMPARE(Folders.End(), 0);
    }

    // The open dialog offers every list first, then one filter per format.
    void importDialogOffersEachFormat() {
        QVERIFY(Open());
        Import(QString(), [](TImportWindow&) { return true; }); // the dialog is cancelled
        QCOMPARE(PreviewsShown, 0);
        const TShownDialog& open = DialogSeam::Shown().back();
        QCOMPARE(open.Kind, TShownDialog::OpenFile);
        QCOMPARE(open.NameFilters,
                 Strings({"All receiver lists (*.xml *.ini *.conf *.dvbv5 lamedb* *)",
                          "satellites.xml (*.xml)", "Satellite .ini (*.ini)",
                          "dvbv5 channel files (*.conf *.dvbv5 *.*)", "Enigma2 lamedb (lamedb*)",
                          "channels.conf (*.conf)", "Neutrino services.xml (*.xml)"}));
        QVERIFY(!Window->IsModified());
    }

    // The fixture's satellites: Astra is satellite 1 of the database and gets one
    // transponder added, one updated and one unchanged; the multistream variant is merged
    // with its earlier entry, the entry without a symbol rate is skipped. Thor 5 at 0.8W is new,
    // with one transponder. Unchecking Thor takes its numbers out of the totals; Cancel changes
    // nothing.
    void previewNumbersAndCancel() {
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        Import(ImportFixture("small-merge.xml"), [](TImportWindow& d) {
            [&] {
                QCOMPARE(d.ListRows(), 2);
                QCOMPARE(d.windowTitle(), QStringLiteral("Import small-merge.xml"));
                QCOMPARE(d.CellText(0, TImportWindow::Satellite), QStringLiteral("Astra"));
                QCOMPARE(d.CellText(0, TImportWindow::Position), QString::fromUtf8("19.2° E"));
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QStringLiteral("1  Astra 19.2E"));
                QCOMPARE(Numbers(d, 0), Strings({"1", "1", "1", "0", "1"}));
                QCOMPARE(d.CellText(1, TImportWindow::Satellite), QStringLiteral("Thor 5"));
                QCOMPARE(d.CellText(1, TImportWindow::Position), QString::fromUtf8("0.8° W"));
                QCOMPARE(d.CellText(1, TImportWindow::GoesTo), QStringLiteral("new"));
                QCOMPARE(Numbers(d, 1), Strings({"1", "0", "0", "0", "0"}));
                QCOMPARE(d.CellText(2, TImportWindow::Satellite), QStringLiteral("Total"));
                QCOMPARE(Numbers(d, 2), Strings({"2", "1", "1", "0", "1"}));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 1 new, 1 matched, 0 skipped"));
                QCOMPARE(
                    d.NotesText(),
                    QStringLiteral("Transponders merged with an earlier entry of the list: 1"));
                SaveShot(d.grab().toImage(), "import-window.png");

                // Below: Astra with the transponder it updates and the one it adds, and Thor
                // with its transponder, all checked as the import would take them; each
                // satellite says its counts.
                QCOMPARE(ChangeLines(d), MergeLines);
                QVERIFY(d.RemovedChannelsText().isEmpty());

                // Unchecked as the user does it: by the box in the satellites' rows. Thor
                // leaves what the import would change.
                QTreeWidgetItem* thor = d.SatelliteRows()->topLevelItem(1);
                QCOMPARE(thor->checkState(TImportWindow::Satellite), Qt::Checked);
                thor->setCheckState(TImportWindow::Satellite, Qt::Unchecked);
                QCOMPARE(d.Options().Selected, (std::vector<bool>{true, false}));
                QCOMPARE(Numbers(d, 1), Strings({"", "", "", "", ""}));
                QCOMPARE(Numbers(d, 2), Strings({"1", "1", "1", "0", "1"}));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 0 new, 1 matched, 0 skipped"));
                QCOMPARE(ChangeLines(d), MergeLines.mid(2));
                // Select none, then all, by the buttons.
                d.findChild<QPushButton*>(QStringLiteral("cxButtonNone"))->click();
                QCOMPARE(d.Options().Selected, (std::vector<bool>{false, false}));
                QCOMPARE(Numbers(d, 2), Strings({"0", "0", "0", "0", "0"}));
                QVERIFY(d.Comparison().Same());
                QVERIFY(!TakeButton(d)->isEnabled());
                QCOMPARE(d.SummaryText(),
                         QStringLiteral("The list would change nothing in this database."));
                SaveShot(d.grab().toImage(), "import-preview-unchecked.png");
                d.findChild<QPushButton*>(QStringLiteral("cxButtonAll"))->click();
                QCOMPARE(d.Options().Selected, (std::vector<bool>{true, true}));
                QCOMPARE(Numbers(d, 2), Strings({"2", "1", "1", "0", "1"}));
                QCOMPARE(ChangeLines(d), MergeLines);
            }();
            return false; // Close
        });
        QCOMPARE(PreviewsShown, 1);
        QCOMPARE(CurrentDatabaseBytes(), before);
        QVERIFY(!Window->IsModified());
        QVERIFY(Document->UndoText().isEmpty());
        QVERIFY(ShownMessages().empty());
    }

    // A channel list: each number reads "transponders / channels"; the skipped services are
    // listed with their reasons; keep names is an option; Take takes what the window shows.
    void channelListPreview() {
        QVERIFY(Open());
        Import(ImportFixture("small-channels.conf"), [](TImportWindow& d) {
            [&] {
                QCOMPARE(d.ListRows(), 2);
                QCOMPARE(d.CellText(0, TImportWindow::Satellite), QStringLiteral("19.2E"));
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QStringLiteral("1  Astra 19.2E"));
                QCOMPARE(Numbers(d, 0), Strings({"1 / 1", "0 / 2", "2 / 1", "0 / 0", "0 / 1"}));
                QCOMPARE(d.CellText(1, TImportWindow::GoesTo), QStringLiteral("new"));
                QCOMPARE(Numbers(d, 1), Strings({"1 / 1", "0 / 0", "0 / 0", "0 / 0", "0 / 0"}));
                QCOMPARE(Numbers(d, 2), Strings({"2 / 2", "0 / 2", "2 / 1", "0 / 0", "0 / 1"}));
                QCOMPARE(d.SkippedServiceTexts(),
                         Strings({"UHD Test (SID 28722, 11362-H-22000): HEVC video, which the "
                                  "meter cannot show"}));
                auto* keep = d.findChild<QCheckBox*>(QStringLiteral("cxCB_KeepNames"));
                QVERIFY(keep);
                keep->click();
                QVERIFY(d.Options().KeepNames);
                // The removal option removes nothing here: every transponder and channel of
                // Astra is in the list, and Hot Bird is not in it at all.
                d.SetRemoveMissing(true);
                QCOMPARE(Numbers(d, 2), Strings({"2 / 2", "0 / 2", "2 / 1", "0 / 0", "0 / 1"}));
                d.SetRemoveMissing(false);
                // It works on a screen of 800 x 600.
                QVERIFY(d.minimumSizeHint().height() <= 600 && d.minimumSizeHint().width() <= 800);
                SaveShot(d.grab().toImage(), "import-preview-channels.png");
            }();
            return true;
        });
        QCOMPARE(PreviewsShown, 1);
        QCOMPARE(int(Db().CHCount), 6 + 2);
        QCOMPARE(Window->List(TTable::Channel)->Model()->rowCount(), int(Db().CHCount));
        QCOMPARE(QString::fromLatin1(Name16ToStr(Db().CHList[6].Channel).c_str()),
                 QStringLiteral("Neuer Sender"));
        QCOMPARE(int(Db().CHList[4].Radio), 1); // DLF updated
    }

    // PIDs above 13 bits are taken as absent: the window says how many.
    void previewCountsPidsOutOfRange() {
        QVERIFY(Open());
        const QString file =
            WriteFile(QStringLiteral("big-pids.conf"),
                      "New Name:11362:H:S19.2E:22000:8192+8193=2:8194:0:0:100:1:1011:0\n");
        Import(file, [](TImportWindow& d) {
            [&] {
                QCOMPARE(d.NotesText(), QStringLiteral("PIDs out of range taken as absent: 3"));
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // A list declared ISO-8859-1 that holds UTF-8: the window says it is read as UTF-8.
    void previewSaysALatinDeclarationWasOverruled() {
        QVERIFY(Open());
        const QString file =
            WriteFile(QStringLiteral("latin.xml"),
                      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<satellites>\n"
                      "<sat name=\"T\xC3\xBCrksat\" position=\"420\"/>\n</satellites>\n");
        Import(file, [](TImportWindow& d) {
            [&] {
                QCOMPARE(d.NotesText(), QStringLiteral("The list declares the encoding "
                                                       "iso-8859-1, but its text is UTF-8: it is "
                                                       "read as UTF-8."));
                QCOMPARE(d.CellText(0, TImportWindow::Satellite), QString::fromUtf8("Türksat"));
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // Under a satellite the list covers, what the list no longer has is marked "not in the
    // list" and can be shown alone; without the removal option its boxes are unchecked and
    // the import's counts leave it out, with it they are checked, the Removed cells count
    // it, and Take deletes the transponder with its channel.
    void notInTheListAndTheRemovalOption() {
        QVERIFY(Open());
        const QString file = WriteFile(QStringLiteral("hotbird.xml"), HotBirdOnly);
        const TListReadResult read = ReadListFile(file.toStdString(), std::nullopt);
        QVERIFY(read.Ok());
        const unsigned tps = Db().TPCount, channels = Db().CHCount;
        Import(file, [&](TImportWindow& d) {
            [&] {
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QStringLiteral("2  Hot Bird"));
                QCOMPARE(Numbers(d, 0), Strings({"0", "0", "1", "0", "0"}));
                QCOMPARE(d.Plan(), PlanImport(Db(), read.List, d.Options()));
                QCOMPARE(ChangeLines(d), StaleLines);
                QCOMPARE(d.SummaryText(),
                         QStringLiteral("0 changed, 0 new from the list, 2 not in the list"));
                // "show: not in the list"; then everything again.
                auto* filter = d.findChild<QComboBox*>(QStringLiteral("cxCB_Filter"));
                QVERIFY(filter);
                QCOMPARE(filter->itemText(TCompareWindow::ShowOnlyInA),
                         QStringLiteral("not in the list"));
                filter->setCurrentIndex(TCompareWindow::ShowOnlyInA);
                QCOMPARE(ShownRecords(d),
                         (QStringList{QString::fromUtf8("13.0° E  Hot Bird"),
                                      QStringLiteral("12597 RIGHT 27500"),
                                      QStringLiteral("SID 8511  SIXTEEN BYTES 16")}));
                filter->setCurrentIndex(TCompareWindow::ShowOnlyInB);
                QVERIFY(ShownRecords(d).isEmpty());
                filter->setCurrentIndex(TCompareWindow::ShowAll);

                QCheckBox* remove = d.findChild<QCheckBox*>(QStringLiteral("cxCB_RemoveMissing"));
                QVERIFY(remove && !remove->isChecked());
                remove->click();
                QVERIFY(d.Options().RemoveMissing);
                QCOMPARE(d.Plan(), PlanImport(Db(), read.List, d.Options()));
                // The removed transponder takes its channel with it, and the Removed cells
                // say so (the whole sentence in the total's tooltip).
                QCOMPARE(Numbers(d, 0), Strings({"0", "0", "1", "1 + 1 channel", "0"}));
                QCOMPARE(Numbers(d, 1), Strings({"0", "0", "1", "1 + 1 channel", "0"}));
                QStringList checked = StaleLines;
                checked.replaceInStrings(QStringLiteral("[ ]"), QStringLiteral("[x]"));
                QCOMPARE(ChangeLines(d), checked);
                QCOMPARE(d.RemovedChannelsText(),
                         QStringLiteral("Transponders removed: 1; the channels on them go too: 1"));
                auto* totals = d.findChild<QTableWidget*>(QStringLiteral("cxG_ImportTotals"));
                QVERIFY(totals);
                QCOMPARE(totals->item(0, TImportWindow::Removed)->toolTip(),
                         d.RemovedChannelsText());
                // Nothing beside the totals repeats it.
                for (const QLabel* label : d.findChildren<QLabel*>())
                    QVERIFY2(!label->isVisible() ||
                                 !label->text().contains(QStringLiteral("go too")),
                             qPrintable(label->text()));
            }();
            return true;
        });
        QCOMPARE(PreviewsShown, 1);
        QVERIFY(Taken);
        QCOMPARE(unsigned(Db().TPCount), tps - 1);
        QCOMPARE(unsigned(Db().CHCount), channels - 1);
        QCOMPARE(Window->List(TTable::TP)->Model()->rowCount(), int(Db().TPCount));
        QCOMPARE(Window->Gauge(1)->Value(), int(Db().TPCount));
    }

    // The list moved Hot Bird's transponders: with the removal chosen, the user keeps the
    // test transponder the list dropped (10992 V) and lets the other one go. Take deletes
    // just that one with its channel and adds the list's transponder; undo gives back the
    // bytes; opened again, the window shows only the kept one, not in the list.
    void droppedTestTransponderKept() {
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        const QString file =
            WriteFile(QStringLiteral("hotbird-moved.xml"),
                      "<?xml version=\"1.0\"?>\n<satellites>\n<sat name=\"Hot Bird\" "
                      "position=\"130\">\n<transponder frequency=\"11034000\" "
                      "symbol_rate=\"27500000\" polarization=\"0\"/>\n</sat>\n</satellites>\n");
        Import(file, [&](TImportWindow& d) {
            [&] {
                d.SetRemoveMissing(true);
                const int test = DifferenceOf(d, QStringLiteral("10992 VER 27500"));
                QVERIFY(test >= 0);
                QCOMPARE(d.Comparison().Differences[size_t(test)].Status, TCompareStatus::OnlyInA);
                d.SetChecked(test, false);
                QCOMPARE(
                    ChangeLines(d),
                    (QStringList{
                        QString::fromUtf8("[-] 13.0° E  Hot Bird | same | transponders: 1 new, "
                                          "2 not in the list"),
                        QStringLiteral("  [ ] 10992 VER 27500 | not in the list"),
                        QStringLiteral("    [ ] SID 3401  Rai 1 | not in the list"),
                        QStringLiteral("  [x] 12597 RIGHT 27500 | not in the list"),
                        QStringLiteral("    [x] SID 8511  SIXTEEN BYTES 16 | not in the list"),
                        QStringLiteral("  [x] 11034 HOR 27500 | new from the list"),
                    }));
            }();
            return true;
        });
        QVERIFY(Taken);
        QCOMPARE(Document->UndoText(), QStringLiteral("import hotbird-moved.xml"));
        const std::vector<int> hotBird = [&] {
            std::vector<int> f;
            for (unsigned t = 0; t < Db().TPCount; ++t)
                if (Db().TPList[t].Satellite == 1)
                    f.push_back(Db().TPList[t].Frequency);
            return f;
        }();
        QCOMPARE(hotBird, (std::vector<int>{10992, 11034}));
        Import(file, [&](TImportWindow& d) {
            [&] {
                QCOMPARE(ChangeLines(d),
                         (QStringList{
                             QString::fromUtf8(
                                 "[ ] 13.0° E  Hot Bird | same | transponders: 1 unchanged, "
                                 "1 not in the list"),
                             QStringLiteral("  [ ] 10992 VER 27500 | not in the list"),
                             QStringLiteral("    [ ] SID 3401  Rai 1 | not in the list"),
                         }));
            }();
            return false;
        });
        Window->UndoAction()->trigger();
        QCOMPARE(CurrentDatabaseBytes(), before);
    }

    // A channel list: the channels sit under their transponders, a transponder that stays
    // included, with their fields old -> new; the window takes most of the screen.
    void channelChangesUnderTheirTransponders() {
        QVERIFY(Open());
        const QString file = WriteFile(QStringLiteral("hotbird.conf"),
                                       "RAI;X:10992:V:S13E:27500:512=2:650@3:0:0:3401:1:1:0\n"
                                       "NEW;X:10992:V:S13E:27500:514=2:652@3:0:0:3999:1:1:0\n");
        Import(file, [](TImportWindow& d) {
            [&] {
                d.SetRemoveMissing(true);
                QCOMPARE(
                    ChangeLines(d),
                    (QStringList{
                        QString::fromUtf8(
                            "[x] 13.0° E  Hot Bird | same | transponders: 1 unchanged, 1 not in "
                            "the list; channels: 1 new, 1 changed, 1 not in the list"),
                        QStringLiteral("  [x] 12597 RIGHT 27500 | not in the list"),
                        QStringLiteral("    [x] SID 8511  SIXTEEN BYTES 16 | not in the list"),
                        QStringLiteral("  [x] 10992 VER 27500 | same"),
                        QString::fromUtf8("    [x] SID 3401  Rai 1 | changed | name: \"Rai 1\" "
                                          "→ \"RAI\"; PCR PID: 8190 → 512"),
                        QStringLiteral("    [x] SID 3999  NEW | new from the list"),
                    }));
                // Removed: the channel of the removed transponder is in the channel count.
                QCOMPARE(d.CellText(1, TImportWindow::Removed), QStringLiteral("1 / 1"));
                const QSize room = d.screen()->availableGeometry().size();
                QVERIFY(d.width() <= room.width() && d.height() <= room.height());
                SaveShot(d.grab().toImage(), "import-preview-channels.png");
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // A scan table that lists a transponder twice: the repeat is counted and said.
    void repeatedScanTableEntriesAreSaid() {
        QVERIFY(Open());
        const QByteArray entry = "[CHANNEL]\n\tDELIVERY_SYSTEM = DVBS2\n\tFREQUENCY = 11719500\n"
                                 "\tPOLARIZATION = HORIZONTAL\n\tSYMBOL_RATE = 29500000\n\n";
        const QString file = WriteFile(QStringLiteral("Astra-28.2E.dvbv5"), entry + entry + entry);
        Import(file, [](TImportWindow& d) {
            [&] {
                QCOMPARE(d.Plan().Transponders.Merged, 2u);
                QCOMPARE(d.CellText(1, TImportWindow::Added), QStringLiteral("1"));
                QCOMPARE(
                    d.NotesText(),
                    QStringLiteral("Transponders merged with an earlier entry of the list: 2"));
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // Take with every box as the window first sets it is one step that writes what
    // qm72tr-cli import writes with the same options, byte for byte: the mark is set, the
    // lists and gauges show the new tables, undo gives back the exact bytes and redo the
    // imported ones.
    void takeEverythingIsTheCliImport_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removeMissing");
        QTest::addColumn<bool>("keepNames");
        QTest::addColumn<int>("target"); // for a dvbv5 file
        QTest::newRow("satellites.xml") << ImportFixture("small-merge.xml") << false << false << -1;
        QTest::newRow("with removal") << ImportFixture("small-merge.xml") << true << false << -1;
        QTest::newRow("satellite .ini")
            << ImportFixture("Hotbird-13.0E.ini") << true << false << -1;
        QTest::newRow("dvbv5") << ImportFixture("Astra-28.2E.dvbv5") << false << false << 2;
        QTest::newRow("channels.conf")
            << ImportFixture("small-channels.conf") << false << false << -1;
        QTest::newRow("channels.conf, removal, names kept")
            << ImportFixture("small-channels.conf") << true << true << -1;
        QTest::newRow("lamedb") << ImportFixture("lamedb") << true << false << -1;
        QTest::newRow("lamedb 5") << ImportFixture("lamedb5") << false << true << -1;
        QTest::newRow("services.xml")
            << Fixtures + QStringLiteral("/fuzz/neutrino/small.xml") << true << false << -1;
    }
    void takeEverythingIsTheCliImport() {
        QFETCH(QString, file);
        QFETCH(bool, removeMissing);
        QFETCH(bool, keepNames);
        QFETCH(int, target);
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();

        // What the command line writes with the same options.
        const QString out = File(QStringLiteral("cli-import.db5"));
        QStringList args{QStringLiteral("import"), Fixtures + QStringLiteral("/small.db5"), file,
                         QStringLiteral("-o"), out};
        if (removeMissing)
            args << QStringLiteral("--remove-missing");
        if (keepNames)
            args << QStringLiteral("--keep-names");
        if (target >= 0)
            args << QStringLiteral("--satellite") << QString::number(target);
        QProcess cli;
        cli.start(QStringLiteral(QM72TR_CLI), args);
        QVERIFY(cli.waitForFinished(30000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        const QByteArray expected = ReadBytes(out);
        QVERIFY(!expected.isEmpty());
        QVERIFY(QFile::remove(out));

        TImportPlan shown;
        Import(file, [&](TImportWindow& d) {
            if (target >= 0)
                d.SetTarget(target);
            d.SetRemoveMissing(removeMissing);
            if (keepNames)
                d.SetKeepNames(true);
            shown = d.Plan();
            return true;
        });
        QCOMPARE(PreviewsShown, 1);
        QVERIFY(Taken);
        QVERIFY(shown.Changes());
        const QByteArray imported = CurrentDatabaseBytes();
        QCOMPARE(imported, expected);
        QVERIFY(Window->IsModified());
        QCOMPARE(Document->UndoText(), QStringLiteral("import ") + QFileInfo(file).fileName());
        // What was applied is what the window showed.
        QCOMPARE(Window->Gauge(0)->Value(), int(3 + shown.SatellitesAdded));
        QCOMPARE(Window->List(TTable::SAT)->Model()->rowCount(), int(Db().SATCount));
        QCOMPARE(Window->List(TTable::TP)->Model()->rowCount(), int(Db().TPCount));
        QCOMPARE(int(Db().TPCount),
                 5 + int(shown.Transponders.Added) - int(shown.Transponders.Removed));
        if (target >= 0)
            QCOMPARE(int(Db().TPList[Db().TPCount - 1].Satellite), target);

        Window->UndoAction()->trigger(); // what the Undo button and Ctrl+Z run
        QCOMPARE(CurrentDatabaseBytes(), before);
        QCOMPARE(Window->List(TTable::TP)->Model()->rowCount(), int(Db().TPCount));
        QVERIFY(!Window->IsModified());
        Document->Redo();
        QCOMPARE(CurrentDatabaseBytes(), imported);
        QVERIFY(OnlyTheQuestionShown());
    }

    // Take of some records: one new transponder with its channel and one changed channel.
    // The database afterwards differs from the one before in exactly those records (the
    // window opened again no longer shows them, and shows everything else as before); undo
    // gives back the bytes.
    void takeSomeRecords() {
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        const QString file = ImportFixture("small-channels.conf");
        const QStringList SomeChecked = {
            QString::fromUtf8("[ ] 0.8° W  0.8W | new from the list | transponders: 1 new; "
                              "channels: 1 new"),
            QStringLiteral("  [ ] 10872 VER 25000 | new from the list"),
            QStringLiteral("    [ ] SID 7  Thor Kanal | new from the list"),
            QString::fromUtf8("[-] 19.2° E  Astra 19.2E | same | transponders: 1 new, 2 "
                              "unchanged; channels: 1 new, 2 changed, 1 unchanged, 1 skipped"),
            QStringLiteral("  [x] 12188 HOR 27500 | new from the list"),
            QStringLiteral("    [x] SID 5  Neuer Sender | new from the list"),
            QStringLiteral("  [ ] 11953 HOR 27500 | same"),
            QString::fromUtf8("    [ ] SID 11110  ZDF HD | changed | encrypted: 256 → 0; audio "
                              "codec: AAC → MPEG"),
            QStringLiteral("  [x] 11362 HOR 22000 | same"),
            QString::fromUtf8("    [x] SID 28400  DLF | changed | PCR PID: 711 → 0; radio: 2 → 1"),
        };
        Import(file, [&](TImportWindow& d) {
            d.CheckAll(false);
            [&] {
                for (const char* record : {"12188 HOR 27500", "SID 28400  DLF"}) {
                    const int difference = DifferenceOf(d, QString::fromLatin1(record));
                    QVERIFY2(difference >= 0, record);
                    d.SetChecked(difference, true);
                }
                // The transponder's box took its channel along.
                QCOMPARE(ChangeLines(d), SomeChecked);
            }();
            return true;
        });
        QVERIFY(Taken);
        QCOMPARE(Document->UndoText(), QStringLiteral("import small-channels.conf"));
        QStringList left;
        Import(file, [&](TImportWindow& d) {
            left = ChangeLines(d);
            return false;
        });
        // What the take left: the rest, as before, with their boxes as at first.
        QStringList rest;
        for (const QString& line : SomeChecked)
            if (line.contains(QStringLiteral("[ ]")))
                rest << QString(line).replace(QStringLiteral("[ ]"), QStringLiteral("[x]"));
        QCOMPARE(left.size(), 6);
        QCOMPARE(left.mid(0, 3), rest.mid(0, 3)); // Thor with its transponder and channel
        QCOMPARE(left.mid(4), rest.mid(3));       // ZDF HD's transponder and the change
        QCOMPARE(left[3], QString::fromUtf8("[x] 19.2° E  Astra 19.2E | same | transponders: 3 "
                                            "unchanged; channels: 1 changed, 3 unchanged, 1 "
                                            "skipped"));
        Window->UndoAction()->trigger();
        QCOMPARE(CurrentDatabaseBytes(), before);
        QVERIFY(OnlyTheQuestionShown());
    }

    // A dvbv5 file names no position in its data: the target comes from its name or its
    // comments (the database satellite at that position, else a new one); without either
    // none is chosen and nothing would change (Take disabled) until the user picks one, a new
    // satellite included.
    void dvbv5TargetFromTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("comments");
        QTest::addColumn<int>("index");      // the target list's choice, -1 none
        QTest::addColumn<QString>("goesTo"); // empty: Take disabled
        QTest::addColumn<QString>("position");
        QTest::newRow("name gives a database satellite")
            << "Hotbird-13.0E.dvbv5" << false << 1 << "2  Hot Bird"
            << "13.0E";
        QTest::newRow("name gives a new position") << "Astra-28.2E.dvbv5" << false << 3 << "new"
                                                   << "28.2E";
        QTest::newRow("a comment gives it") << "scan.dvbv5" << true << 3 << "new"
                                            << "28.2E";
        QTest::newRow("nothing gives it") << "scan.dvbv5" << false << -1 << ""
                                          << "";
    }
    void dvbv5TargetFromTheFile() {
        QFETCH(QString, name);
        QFETCH(bool, comments);
        QFETCH(int, index);
        QFETCH(QString, goesTo);
        QFETCH(QString, position);
        QVERIFY(Open());
        QByteArray bytes;
        for (const QByteArray& line : ReadBytes(ImportFixture("Astra-28.2E.dvbv5")).split('\n'))
            if (comments || !line.startsWith('#'))
                bytes += line + '\n';
        const QString file = WriteFile(name, bytes);
        const QByteArray before = CurrentDatabaseBytes();
        Import(file, [&](TImportWindow& d) {
            [&] {
                auto* target = d.findChild<QComboBox*>(QStringLiteral("cxCB_Target"));
                auto* edit = d.findChild<QLineEdit*>(QStringLiteral("cxE_TargetPosition"));
                QVERIFY(target && edit);
                QCOMPARE(target->count(), 4);
                QCOMPARE(target->itemText(3), QStringLiteral("new satellite"));
                QCOMPARE(target->currentIndex(), index);
                QCOMPARE(edit->text(), position);
                QCOMPARE(TakeButton(d)->isEnabled(), !goesTo.isEmpty());
                if (!goesTo.isEmpty()) {
                    QCOMPARE(d.CellText(0, TImportWindow::GoesTo), goesTo);
                    return;
                }
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QStringLiteral("no target"));
                SaveShot(d.grab().toImage(), "import-preview-dvbv5-no-target.png");
                // A new satellite waits for a position it can read.
                target->setCurrentIndex(3);
                QVERIFY(!TakeButton(d)->isEnabled());
                QVERIFY(edit->isEnabled());
                QTest::keyClicks(edit, QStringLiteral("30.0W"));
                QVERIFY(TakeButton(d)->isEnabled());
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QStringLiteral("new"));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 1 new, 0 matched, 0 skipped"));
                // Or the user picks a satellite of the database.
                target->setCurrentIndex(2);
                QVERIFY(TakeButton(d)->isEnabled());
                QVERIFY(!edit->isEnabled());
                QCOMPARE(d.Options().TargetSatellite, 2);
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QString::fromUtf8("3  Türksat 42E"));
            }();
            return !goesTo.isEmpty() && goesTo != QStringLiteral("new");
        });
        QCOMPARE(PreviewsShown, 1);
        if (index == 1) { // taken: the transponders went to Hot Bird
            QCOMPARE(int(Db().TPList[Db().TPCount - 1].Satellite), 1);
            Window->UndoAction()->trigger();
        }
        QCOMPARE(CurrentDatabaseBytes(), before);
    }

    // A list the reader refuses: its reason in an error box, no window, no change. A
    // file that cannot be read at all ends in the general error handler.
    void refusedFileShowsItsMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("not well-formed")
            << QStringLiteral("broken.xml") << ReadBytes(ImportFixture("unclosed-sat.xml"))
            << QStringLiteral("broken.xml: The list is not well-formed XML (line 5, column 14)");
        QTest::newRow("not satellites.xml")
            << QStringLiteral("other.xml") << QByteArray("<channels/>")
            << QStringLiteral("other.xml: The XML file is not a satellites.xml list: its root "
                              "element is <channels>, not <satellites>.");
        QTest::newRow("ini without sections")
            << QStringLiteral("sat.ini") << QByteArray("1=192\r\n")
            << QStringLiteral("sat.ini: The file is not a satellite .ini list:");
        QTest::newRow("missing file")
            << QStringLiteral("missing.xml") << QByteArray() << QStringLiteral("missing.xml");
    }
    void refusedFileShowsItsMessage() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        const QString file = bytes.isEmpty() ? File(name) : WriteFile(name, bytes);
        Import(file, [](TImportWindow&) { return true; });
        QCOMPARE(PreviewsShown, 0);
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Error);
        QVERIFY2(boxes[0].Text.contains(message), qPrintable(boxes[0].Text));
        QCOMPARE(CurrentDatabaseBytes(), before);
        QVERIFY(!Window->IsModified());
        QVERIFY(Document->UndoText().isEmpty());
    }

    // Export satellites.xml writes what the writer makes of the tables; what the list
    // cannot carry is told in an information box.
    void exportSatellitesXml() {
        QVERIFY(Open());
        const QString target = File(QStringLiteral("out.xml"));
        DialogSeam::PushFileName(target);
        Click("dxBLB_ExportSatXml");
        QCOMPARE(DialogSeam::Shown().front().Kind, TShownDialog::SaveFile);
        QCOMPARE(ReadBytes(target), QByteArray::fromStdString(SatellitesXmlOfTables(Db()).Xml));
        QVERIFY(ShownMessages().empty());

        // A polarity the list has no code for.
        ReplaceChanged([](TDatabase& db) { db.TPList[1].Polarity = 9; });
        DialogSeam::Clear();
        DialogSeam::PushFileName(target);
        Click("dxBLB_ExportSatXml");
        std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Information);
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("polarity 9")), qPrintable(boxes[0].Text));

        // Many notes: the box lists the first ones and counts the rest.
        ReplaceChanged([](TDatabase& db) {
            db.SATCount = 16;
            for (unsigned s = 3; s < db.SATCount; ++s)
                db.SATList[s].Orbit = 1900; // 190.0 degrees West
        });
        DialogSeam::Clear();
        DialogSeam::PushFileName(target);
        Click("dxBLB_ExportSatXml");
        boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(SatellitesXmlOfTables(Db()).Notes.size(), size_t(14));
        QCOMPARE(boxes[0].Text.count(QStringLiteral("above 180.0 degrees")), 11);
        QVERIFY2(boxes[0].Text.endsWith(QStringLiteral("... and 2 more")),
                 qPrintable(boxes[0].Text));

        // A target that cannot be written: the general error handler says so.
        DialogSeam::Clear();
        QVERIFY(QDir(Folders.ProgramPath()).mkdir(QStringLiteral("folder.xml")));
        DialogSeam::PushFileName(File(QStringLiteral("folder.xml")));
        Click("dxBLB_ExportSatXml");
        boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Error);
    }

    // The group's texts and the notes of an export follow the language.
    void ribbonTextsInGerman() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"),
                            File(QStringLiteral("German.lng"))));
        Tf_main* w = Open();
        QVERIFY(w);
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_Import")), QStringLiteral("Import"));
        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_Import")), QStringLiteral("Importieren"));
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_ExportSatXml")),
                 QStringLiteral("satellites.xml exportieren"));
        QCOMPARE(w->odImport.NameFilters.size(), 7);
        QCOMPARE(w->odImport.Title, QStringLiteral("Transponder- oder Kanalliste importieren"));
        // The window in German.
        Import(ImportFixture("small-merge.xml"), [](TImportWindow& d) {
            [&] {
                QCOMPARE(d.CellText(1, TImportWindow::GoesTo), QStringLiteral("neu"));
                QCOMPARE(d.SatelliteRows()->headerItem()->text(TImportWindow::Skipped),
                         QString::fromUtf8("Übersprungen"));
                SaveShot(d.grab().toImage(), "import-preview-de.png");
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
        // A channel list with the removal option, its rows opened.
        const QString file = WriteFile(QStringLiteral("hotbird.conf"),
                                       "RAI;X:10992:V:S13E:27500:512=2:650@3:0:0:3401:1:1:0\n"
                                       "HEVC;X:10992:V:S13E:27500:513=36:651@3:0:0:3402:1:1:0\n");
        Import(file, [](TImportWindow& d) {
            [&] {
                d.SetRemoveMissing(true);
                QCOMPARE(d.CellText(0, TImportWindow::GoesTo), QStringLiteral("2  Hot Bird"));
                QCOMPARE(
                    ChangeLines(d),
                    (QStringList{
                        QString::fromUtf8(
                            "[x] 13.0° E  Hot Bird | gleich | Transponder: 1 unverändert, 1 "
                            "nicht in der Liste; Kanäle: 1 geändert, 1 nicht in der Liste, 1 "
                            "übersprungen"),
                        QStringLiteral("  [x] 12597 RIGHT 27500 | nicht in der Liste"),
                        QStringLiteral("    [x] SID 8511  SIXTEEN BYTES 16 | nicht in der Liste"),
                        QStringLiteral("  [x] 10992 VER 27500 | gleich"),
                        QString::fromUtf8("    [x] SID 3401  Rai 1 | geändert | Name: \"Rai 1\" "
                                          "→ \"RAI\"; PCR-PID: 8190 → 512"),
                    }));
                QCOMPARE(d.RemovedChannelsText(),
                         QString::fromUtf8("Entfernte Transponder: 1; die Kanäle darauf werden "
                                           "mit entfernt: 1"));
                QCOMPARE(d.SkippedServiceTexts().size(), 1);
                QVERIFY(d.minimumSizeHint().height() <= 600 && d.minimumSizeHint().width() <= 800);
                d.resize(800, 600);
                SaveShot(d.grab().toImage(), "import-window-de.png");
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 2);
        // The notes of an export, too.
        ReplaceChanged([](TDatabase& db) { db.TPList[1].Polarity = 9; });
        DialogSeam::PushFileName(File(QStringLiteral("out.xml")));
        Click("dxBLB_ExportSatXml");
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("Polarisation 9 hat keinen Code")),
                 qPrintable(boxes[0].Text));
        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_Import")), QStringLiteral("Import"));
    }

    // The Turkish window says "Kapat" on its Close button and its summary in Turkish, and
    // names the directions with the satellite editor's letters (D for East, B for West).
    void previewInTurkish() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/Turkish.lng"),
                            File(QStringLiteral("Turkish.lng"))));
        Tf_main* w = Open();
        QVERIFY(w);
        const int turkish = w->LanguageList()->findText(QString::fromUtf8("Türkçe"));
        QVERIFY(turkish > 0);
        w->LanguageList()->setCurrentIndex(turkish);
        Import(ImportFixture("small-merge.xml"), [](TImportWindow& d) {
            [&] {
                const auto* close = d.findChild<QPushButton*>(QStringLiteral("cxButton_Close"));
                QVERIFY(close);
                QCOMPARE(close->text(), QStringLiteral("Kapat"));
                QCOMPARE(d.SummaryText(),
                         QString::fromUtf8("1 değişti, 3 listeden yeni, 0 listede yok"));
                QCOMPARE(d.CellText(0, TImportWindow::Position), QString::fromUtf8("19.2° D"));
                QCOMPARE(d.CellText(1, TImportWindow::Position), QString::fromUtf8("0.8° B"));
                SaveShot(d.grab().toImage(), "import-preview-tr.png");
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
        w->LanguageList()->setCurrentIndex(0);
    }
};

QTEST_MAIN(TestImportCommands)
#include "TestImportCommands.moc"
