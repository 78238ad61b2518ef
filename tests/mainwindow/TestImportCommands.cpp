// The transponder lists' commands of the main window: Import with its preview (the
// numbers per satellite and in total, the check boxes, the removal option, the target of
// a dvbv5 file), OK as one step that undo takes back to the same bytes, Cancel, refused
// files; Export satellites.xml with its notes. Every dialog is answered through the
// dialog seam and the preview's runner. With QM72TR_SHOTS set to a folder, the preview
// is saved there as a picture to look at.
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uImportDialog.h"
#include "uLangManager.h"
#include "uRibbon.h"
#include "uSatellitesXml.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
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

// The numbers of a preview row: added, updated, unchanged, removed, skipped.
QStringList Numbers(const TImportDialog& d, int row) {
    QStringList numbers;
    for (int c = TImportDialog::Added; c <= TImportDialog::Skipped; ++c)
        numbers << d.CellText(row, c);
    return numbers;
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

} // namespace

class TestImportCommands : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;
    int PreviewsShown = 0;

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
        QFile::remove(File(QStringLiteral("QM72TR.qmd")));
        if (!QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                         File(QStringLiteral("QM72TR.qmd"))))
            return nullptr;
        Window = std::make_unique<Tf_main>(*Document);
        Window->show();
        return Window.get();
    }
    void Click(const char* button) { QTest::mouseClick(Window->Button(button), Qt::LeftButton); }
    // Import of `file`; the preview is handed to `answer`, whose result is OK or Cancel.
    void Import(const QString& file, std::function<bool(TImportDialog&)> answer) {
        TImportDialog::Runner() = [this, answer](TImportDialog& d) {
            ++PreviewsShown;
            return answer(d);
        };
        DialogSeam::PushFileName(file);
        Click("dxBLB_Import");
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        PreviewsShown = 0;
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        TImportDialog::Runner() = {};
        QCOMPARE(Folders.End(), 0);
    }

    // The open dialog offers every list first, then one filter per format.
    void importDialogOffersEachFormat() {
        QVERIFY(Open());
        Import(QString(), [](TImportDialog&) { return true; }); // the dialog is cancelled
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
        Import(ImportFixture("small-merge.xml"), [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.ListRows(), 2);
                QCOMPARE(d.windowTitle(), QStringLiteral("Import small-merge.xml"));
                QCOMPARE(d.CellText(0, TImportDialog::Satellite), QStringLiteral("Astra"));
                QCOMPARE(d.CellText(0, TImportDialog::Position), QString::fromUtf8("19.2° E"));
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("1  Astra 19.2E"));
                QCOMPARE(Numbers(d, 0), Strings({"1", "1", "1", "0", "1"}));
                QCOMPARE(d.CellText(1, TImportDialog::Satellite), QStringLiteral("Thor 5"));
                QCOMPARE(d.CellText(1, TImportDialog::Position), QString::fromUtf8("0.8° W"));
                QCOMPARE(d.CellText(1, TImportDialog::GoesTo), QStringLiteral("new"));
                QCOMPARE(Numbers(d, 1), Strings({"1", "0", "0", "0", "0"}));
                QCOMPARE(d.CellText(2, TImportDialog::Satellite), QStringLiteral("Total"));
                QCOMPARE(Numbers(d, 2), Strings({"2", "1", "1", "0", "1"}));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 1 new, 1 matched, 0 skipped"));
                QCOMPARE(
                    d.NotesText(),
                    QStringLiteral("Transponders merged with an earlier entry of the list: 1"));
                SaveShot(d.grab().toImage(), "import-preview.png");

                // Astra's row opens to the transponder it adds and the one it updates.
                QCOMPARE(d.ChangeRows(0), 2);
                QCOMPARE(d.ChangeText(0, 0),
                         QStringLiteral("11954-H-27500: updated, was 11953-H-27500"));
                QCOMPARE(d.ChangeText(0, 1), QStringLiteral("12000-V-27500: added"));
                QVERIFY(d.RemovedChannelsText().isEmpty());

                // Unchecked as the user does it: by the box in the tree.
                QTreeWidgetItem* thor = d.Tree()->topLevelItem(1);
                QCOMPARE(thor->checkState(TImportDialog::Satellite), Qt::Checked);
                thor->setCheckState(TImportDialog::Satellite, Qt::Unchecked);
                QCOMPARE(d.Options().Selected, (std::vector<bool>{true, false}));
                QCOMPARE(Numbers(d, 1), Strings({"", "", "", "", ""}));
                QCOMPARE(Numbers(d, 2), Strings({"1", "1", "1", "0", "1"}));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 0 new, 1 matched, 0 skipped"));
                // Select none, then all, by the buttons.
                d.findChild<QPushButton*>(QStringLiteral("cxButtonNone"))->click();
                QCOMPARE(d.Options().Selected, (std::vector<bool>{false, false}));
                QCOMPARE(Numbers(d, 2), Strings({"0", "0", "0", "0", "0"}));
                SaveShot(d.grab().toImage(), "import-preview-unchecked.png");
                d.findChild<QPushButton*>(QStringLiteral("cxButtonAll"))->click();
                QCOMPARE(d.Options().Selected, (std::vector<bool>{true, true}));
                QCOMPARE(Numbers(d, 2), Strings({"2", "1", "1", "0", "1"}));
            }();
            return false; // Cancel
        });
        QCOMPARE(PreviewsShown, 1);
        QCOMPARE(CurrentDatabaseBytes(), before);
        QVERIFY(!Window->IsModified());
        QVERIFY(Document->UndoText().isEmpty());
        QVERIFY(ShownMessages().empty());
    }

    // A channel list: each number reads "transponders / channels"; the skipped services are
    // listed with their reasons; keep names is an option; OK takes what the preview shows.
    void channelListPreview() {
        QVERIFY(Open());
        Import(ImportFixture("small-channels.conf"), [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.ListRows(), 2);
                QCOMPARE(d.CellText(0, TImportDialog::Satellite), QStringLiteral("19.2E"));
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("1  Astra 19.2E"));
                QCOMPARE(Numbers(d, 0), Strings({"1 / 1", "0 / 2", "2 / 1", "0 / 0", "0 / 1"}));
                QCOMPARE(d.CellText(1, TImportDialog::GoesTo), QStringLiteral("new"));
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
                QVERIFY(d.height() <= 600 && d.width() <= 800);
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

    // PIDs above 13 bits are taken as absent: the preview says how many.
    void previewCountsPidsOutOfRange() {
        QVERIFY(Open());
        const QString file =
            WriteFile(QStringLiteral("big-pids.conf"),
                      "New Name:11362:H:S19.2E:22000:8192+8193=2:8194:0:0:100:1:1011:0\n");
        Import(file, [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.NotesText(), QStringLiteral("PIDs out of range taken as absent: 3"));
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // A list declared ISO-8859-1 that holds UTF-8: the preview says it is read as UTF-8.
    void previewSaysALatinDeclarationWasOverruled() {
        QVERIFY(Open());
        const QString file =
            WriteFile(QStringLiteral("latin.xml"),
                      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<satellites>\n"
                      "<sat name=\"T\xC3\xBCrksat\" position=\"420\"/>\n</satellites>\n");
        Import(file, [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.NotesText(), QStringLiteral("The list declares the encoding "
                                                       "iso-8859-1, but its text is UTF-8: it is "
                                                       "read as UTF-8."));
                QCOMPARE(d.CellText(0, TImportDialog::Satellite), QString::fromUtf8("Türksat"));
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // The removal option counts the transponders the list no longer has, and OK deletes
    // them with their channels.
    void removalOption() {
        QVERIFY(Open());
        const QString file = WriteFile(QStringLiteral("hotbird.xml"), HotBirdOnly);
        const unsigned tps = Db().TPCount, channels = Db().CHCount;
        Import(file, [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("2  Hot Bird"));
                QCOMPARE(Numbers(d, 0), Strings({"0", "0", "1", "0", "0"}));
                QCheckBox* remove = d.findChild<QCheckBox*>(QStringLiteral("cxCB_RemoveMissing"));
                QVERIFY(remove && !remove->isChecked());
                remove->click();
                QVERIFY(d.Options().RemoveMissing);
                // The removed transponder takes its channel with it, and the Removed cells
                // say so (the whole sentence in the total's tooltip).
                QCOMPARE(Numbers(d, 0), Strings({"0", "0", "1", "1 + 1 channel", "0"}));
                QCOMPARE(Numbers(d, 1), Strings({"0", "0", "1", "1 + 1 channel", "0"}));
                QCOMPARE(d.ChangeRows(0), 1);
                QCOMPARE(d.ChangeText(0, 0),
                         QStringLiteral("12597-R-27500: removed; channels on it: 1"));
                QCOMPARE(d.ChannelTexts(0, 0),
                         QStringList{QStringLiteral("SID 8511  SIXTEEN BYTES 16: removed")});
                QCOMPARE(d.RemovedChannelsText(),
                         QStringLiteral("Transponders removed: 1; the channels on them go too: 1"));
                auto* totals = d.findChild<QTableWidget*>(QStringLiteral("cxG_ImportTotals"));
                QVERIFY(totals);
                QCOMPARE(totals->item(0, TImportDialog::Removed)->toolTip(),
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
        QCOMPARE(unsigned(Db().TPCount), tps - 1);
        QCOMPARE(unsigned(Db().CHCount), channels - 1);
        QCOMPARE(Window->List(TTable::TP)->Model()->rowCount(), int(Db().TPCount));
        QCOMPARE(Window->Gauge(1)->Value(), int(Db().TPCount));
    }

    // A channel list: each transponder's row opens to the channels it adds, updates and
    // removes, a transponder that stays included; the dialog takes most of the screen.
    void rowsOpenToTheirChannels() {
        QVERIFY(Open());
        const QString file = WriteFile(QStringLiteral("hotbird.conf"),
                                       "RAI;X:10992:V:S13E:27500:512=2:650@3:0:0:3401:1:1:0\n"
                                       "NEW;X:10992:V:S13E:27500:514=2:652@3:0:0:3999:1:1:0\n");
        Import(file, [](TImportDialog& d) {
            [&] {
                d.SetRemoveMissing(true);
                QCOMPARE(d.ChangeRows(0), 2);
                QCOMPARE(d.ChangeText(0, 0),
                         QStringLiteral("12597-R-27500: removed; channels on it: 1"));
                QCOMPARE(d.ChannelTexts(0, 0),
                         QStringList{QStringLiteral("SID 8511  SIXTEEN BYTES 16: removed")});
                QCOMPARE(d.ChangeText(0, 1), QStringLiteral("10992-V-27500: unchanged"));
                QCOMPARE(d.ChannelTexts(0, 1),
                         (QStringList{QStringLiteral("SID 3401  RAI: updated"),
                                      QStringLiteral("SID 3999  NEW: added")}));
                // Removed: the channel of the removed transponder is in the channel count.
                QCOMPARE(d.CellText(1, TImportDialog::Removed), QStringLiteral("1 / 1"));
                const QSize room = d.screen()->availableGeometry().size();
                QVERIFY(d.width() <= room.width() && d.height() <= room.height());
                QVERIFY(d.width() >= room.width() * 3 / 5 || d.width() >= 1400);
                QVERIFY(d.height() >= std::min(room.height() * 3 / 4, 1000) ||
                        d.height() >= room.height() * 9 / 10 - 1);
                d.Tree()->expandAll();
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
        Import(file, [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.Plan().Transponders.Merged, 2u);
                QCOMPARE(d.CellText(1, TImportDialog::Added), QStringLiteral("1"));
                QCOMPARE(
                    d.NotesText(),
                    QStringLiteral("Transponders merged with an earlier entry of the list: 2"));
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // OK is one step: the mark is set, the lists and gauges show the new tables, undo
    // gives back the exact bytes and redo the imported ones.
    void okThenUndoGivesBackTheBytes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removeMissing");
        QTest::addColumn<int>("target"); // for a dvbv5 file
        QTest::newRow("satellites.xml") << ImportFixture("small-merge.xml") << false << -1;
        QTest::newRow("with removal") << ImportFixture("small-merge.xml") << true << -1;
        QTest::newRow("satellite .ini") << ImportFixture("Hotbird-13.0E.ini") << true << -1;
        QTest::newRow("dvbv5") << ImportFixture("Astra-28.2E.dvbv5") << false << 2;
        QTest::newRow("channels.conf") << ImportFixture("small-channels.conf") << false << -1;
        QTest::newRow("channels.conf with removal")
            << ImportFixture("small-channels.conf") << true << -1;
    }
    void okThenUndoGivesBackTheBytes() {
        QFETCH(QString, file);
        QFETCH(bool, removeMissing);
        QFETCH(int, target);
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        TImportPlan shown;
        Import(file, [&](TImportDialog& d) {
            if (target >= 0)
                d.SetTarget(target);
            d.SetRemoveMissing(removeMissing);
            shown = d.Plan();
            return true;
        });
        QCOMPARE(PreviewsShown, 1);
        QVERIFY(shown.Changes());
        const QByteArray imported = CurrentDatabaseBytes();
        QVERIFY(imported != before);
        QVERIFY(Window->IsModified());
        QCOMPARE(Document->UndoText(), QStringLiteral("import ") + QFileInfo(file).fileName());
        // What was applied is what the preview showed.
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
        QVERIFY(ShownMessages().empty());
    }

    // A dvbv5 file names no position in its data: the target comes from its name or its
    // comments (the database satellite at that position, else a new one); without either
    // none is chosen and OK waits until the user picks one, a new satellite included.
    void dvbv5TargetFromTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("comments");
        QTest::addColumn<int>("index");      // the target list's choice, -1 none
        QTest::addColumn<QString>("goesTo"); // empty: OK disabled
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
        Import(file, [&](TImportDialog& d) {
            [&] {
                auto* target = d.findChild<QComboBox*>(QStringLiteral("cxCB_Target"));
                auto* edit = d.findChild<QLineEdit*>(QStringLiteral("cxE_TargetPosition"));
                QVERIFY(target && edit);
                QCOMPARE(target->count(), 4);
                QCOMPARE(target->itemText(3), QStringLiteral("new satellite"));
                QCOMPARE(target->currentIndex(), index);
                QCOMPARE(edit->text(), position);
                QCOMPARE(d.OkButton()->isEnabled(), !goesTo.isEmpty());
                if (!goesTo.isEmpty()) {
                    QCOMPARE(d.CellText(0, TImportDialog::GoesTo), goesTo);
                    return;
                }
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("no target"));
                SaveShot(d.grab().toImage(), "import-preview-dvbv5-no-target.png");
                // A new satellite waits for a position it can read.
                target->setCurrentIndex(3);
                QVERIFY(!d.OkButton()->isEnabled());
                QVERIFY(edit->isEnabled());
                QTest::keyClicks(edit, QStringLiteral("30.0W"));
                QVERIFY(d.OkButton()->isEnabled());
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("new"));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 1 new, 0 matched, 0 skipped"));
                // Or the user picks a satellite of the database.
                target->setCurrentIndex(2);
                QVERIFY(d.OkButton()->isEnabled());
                QVERIFY(!edit->isEnabled());
                QCOMPARE(d.Options().TargetSatellite, 2);
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QString::fromUtf8("3  Türksat 42E"));
            }();
            return !goesTo.isEmpty() && goesTo != QStringLiteral("new");
        });
        QCOMPARE(PreviewsShown, 1);
        if (index == 1) { // OK: the transponders went to Hot Bird
            QCOMPARE(int(Db().TPList[Db().TPCount - 1].Satellite), 1);
            Window->UndoAction()->trigger();
        }
        QCOMPARE(CurrentDatabaseBytes(), before);
    }

    // A list the reader refuses: its reason in an error box, no preview, no change. A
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
        Import(file, [](TImportDialog&) { return true; });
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
        // The preview in German.
        Import(ImportFixture("small-merge.xml"), [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.CellText(1, TImportDialog::GoesTo), QStringLiteral("neu"));
                QCOMPARE(d.Tree()->headerItem()->text(TImportDialog::Skipped),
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
        Import(file, [](TImportDialog& d) {
            [&] {
                d.SetRemoveMissing(true);
                d.Tree()->expandAll();
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("2  Hot Bird"));
                QCOMPARE(d.ChangeText(0, 0),
                         QString::fromUtf8("12597-R-27500: entfernt; Kanäle darauf: 1"));
                QCOMPARE(d.RemovedChannelsText(),
                         QString::fromUtf8("Entfernte Transponder: 1; die Kanäle darauf werden "
                                           "mit entfernt: 1"));
                QCOMPARE(d.SkippedServiceTexts().size(), 1);
                QVERIFY(d.width() <= 800 && d.height() <= 600);
                SaveShot(d.grab().toImage(), "import-preview-channels-de.png");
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

    // The Turkish preview says "Tamam" as every Turkish dialog, and names the directions
    // with the satellite editor's letters (D for East, B for West).
    void previewInTurkish() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/Turkish.lng"),
                            File(QStringLiteral("Turkish.lng"))));
        Tf_main* w = Open();
        QVERIFY(w);
        const int turkish = w->LanguageList()->findText(QString::fromUtf8("Türkçe"));
        QVERIFY(turkish > 0);
        w->LanguageList()->setCurrentIndex(turkish);
        Import(ImportFixture("small-merge.xml"), [](TImportDialog& d) {
            [&] {
                const auto* ok = d.findChild<QPushButton*>(QStringLiteral("cxButton1"));
                QVERIFY(ok);
                QCOMPARE(ok->text(), QStringLiteral("Tamam"));
                QCOMPARE(d.CellText(0, TImportDialog::Position), QString::fromUtf8("19.2° D"));
                QCOMPARE(d.CellText(1, TImportDialog::Position), QString::fromUtf8("0.8° B"));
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
