// Compare with... and Compare with the file on disk: the tree of differences, the filter,
// taking three kinds of difference as one step that undo takes back to the same bytes,
// the room limits (nothing half taken), a file the reader refuses. Every dialog is
// answered through the dialog seam and the window's runner. With QM72TR_SHOTS set to a
// folder, the window is saved there as pictures (English, and German at 800 x 600).
#include "QM72TR_Software.h"
#include "TreeRows.h"
#include "WindowTestFolders.h"

#include "uCompareWindow.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangManager.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace TreeRows;

// The first difference of a kind and status, -1 when there is none.
int Find(const TComparison& cmp, TTable kind, TCompareStatus status) {
    for (size_t i = 0; i < cmp.Differences.size(); ++i)
        if (cmp.Differences[i].Kind == kind && cmp.Differences[i].Status == status)
            return int(i);
    return -1;
}

// The shown rows of the tree that stand for a difference, with their status column (the
// tree's rows are the ones the filter shows).
QStringList ShownStatuses(const TCompareWindow& w) {
    QStringList statuses;
    for (const QModelIndex& row : AllRows(w.Tree()))
        if (row.data(Qt::UserRole).toInt() >= 0)
            statuses << Cell(row, TCompareWindow::Status);
    return statuses;
}

} // namespace

class TestCompareWindow : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;
    int WindowsShown = 0;

    QString File(const QString& name) const { return Folders.File(name); }
    // The main window over small.db5.
    Tf_main* Open() {
        if (!Folders.PlaceSmallDatabase())
            return nullptr;
        Window = std::make_unique<Tf_main>(*Document);
        Window->show();
        return Window.get();
    }
    // The open database.
    const TDatabase& Db() const { return Document->Database(); }
    // Writes a copy of the database as `change` leaves it into a file; the document's
    // database stays as it was.
    QString WriteChanged(const QString& name, const std::function<void(TDatabase&)>& change) {
        auto changed = std::make_unique<TDatabase>(Db());
        change(*changed);
        const std::vector<uint8_t> bytes = SaveDatabaseToBuffer(*changed);
        QFile f(File(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return f.fileName();
    }
    // Compare with... `file`; the window is handed to `look`.
    void Compare(const QString& file, std::function<void(TCompareWindow&)> look) {
        TCompareWindow::Runner() = [this, look](TCompareWindow& w) {
            ++WindowsShown;
            look(w);
        };
        DialogSeam::PushFileName(file);
        QTest::mouseClick(Window->Button("dxBLB_Compare"), Qt::LeftButton);
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        WindowsShown = 0;
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        TCompareWindow::Runner() = {};
        QCOMPARE(Folders.End(), 0);
    }

    // A changed channel, a channel only in the file, one only in this database and a
    // changed device setting are taken as one step; undo gives back the very bytes.
    void takeThreeKindsThenUndo() {
        QVERIFY(Open());
        const std::vector<uint8_t> original = SaveDatabaseToBuffer(Db());
        const uint16_t newSid = 4242;
        const QString other = WriteChanged(QStringLiteral("other.db5"), [&](TDatabase& db) {
            db.CHList[0].VideoPID = uint16_t(db.CHList[0].VideoPID + 1);
            db.CHList[0].AudioCodec = 3; // reads MPEG as 1 does
            DeleteChannel(db, 1);
            const int added = AppendChannel(db);
            db.CHList[size_t(added)] = db.CHList[0];
            db.CHList[size_t(added)].SID = newSid;
            db.DevSettings.Volume = uint8_t(db.DevSettings.Volume + 1);
        });
        const uint16_t pid = uint16_t(Db().CHList[0].VideoPID + 1);
        const uint16_t goneSid = Db().CHList[1].SID;
        const unsigned channels = Db().CHCount;
        const uint8_t volume = Db().DevSettings.Volume;
        Compare(other, [&](TCompareWindow& w) {
            const TComparison& cmp = w.Comparison();
            QCOMPARE(cmp.Differences.size(), size_t(4));
            const int changed = Find(cmp, TTable::Channel, TCompareStatus::Changed);
            const int onlyA = Find(cmp, TTable::Channel, TCompareStatus::OnlyInA);
            const int onlyB = Find(cmp, TTable::Channel, TCompareStatus::OnlyInB);
            const int setting = Find(cmp, TTable::Settings, TCompareStatus::Changed);
            QVERIFY(changed >= 0 && onlyA >= 0 && onlyB >= 0 && setting >= 0);
            const QString details = Cell(w.ItemOf(changed), TCompareWindow::Details);
            QVERIFY2(
                details.contains(QStringLiteral("video PID: %1 \u2192 %2").arg(pid - 1).arg(pid)),
                qPrintable(details));
            // Two values that read the same show what is stored.
            QVERIFY2(details.contains(QStringLiteral("MPEG (1) \u2192 MPEG (3)")),
                     qPrintable(details));
            // The channel rows hang under their satellite and transponder.
            QVERIFY(w.ItemOf(changed).parent().isValid() &&
                    w.ItemOf(changed).parent().parent().isValid());
            // The filter shows one status.
            w.SetFilter(TCompareWindow::ShowOnlyInB);
            QCOMPARE(ShownStatuses(w), QStringList{QStringLiteral("only in the file")});
            w.SetFilter(TCompareWindow::ShowAll);
            QCOMPARE(ShownStatuses(w).size(), 4);
            SaveShot(w.grab().toImage(), "compare-window.png");
            for (int d : {changed, onlyA, onlyB, setting})
                w.SetChecked(d, true);
            // Take says first what it will do, in numbers; No takes nothing.
            const QString question =
                QStringLiteral("Take the checked differences into this database?\nAdd: 1 "
                               "channel\nChange: 1 channel, 1 device setting\nDelete: 1 channel");
            DialogSeam::PushButton(TMsgButton::No);
            QVERIFY(!w.TakeChecked());
            QCOMPARE(w.Comparison().Differences.size(), size_t(4));
            QVERIFY(SaveDatabaseToBuffer(Db()) == original);
            DialogSeam::PushButton(TMsgButton::Yes);
            QVERIFY(w.TakeChecked());
            const std::vector<TShownDialog> boxes = ShownMessages();
            QCOMPARE(boxes.size(), size_t(2));
            for (const TShownDialog& box : boxes) {
                QCOMPARE(box.Text, question);
                QCOMPARE(box.Buttons, (std::vector<TMsgButton>{TMsgButton::Yes, TMsgButton::No}));
            }
            // Compared again: nothing left.
            QVERIFY(w.Comparison().Same());
            QCOMPARE(w.SummaryText(), QStringLiteral("The two databases hold the same data."));
        });
        QCOMPARE(WindowsShown, 1);
        QCOMPARE(unsigned(Db().CHCount), channels);
        QCOMPARE(Db().CHList[0].VideoPID, pid);
        QCOMPARE(Db().DevSettings.Volume, uint8_t(volume + 1));
        QCOMPARE(Db().CHList[Db().CHCount - 1].SID, newSid);
        for (unsigned i = 0; i < Db().CHCount; ++i)
            QVERIFY(Db().CHList[i].SID != goneSid);
        QVERIFY(Window->IsModified());
        QCOMPARE(Document->UndoText(), QStringLiteral("Take from other.db5"));
        Window->UndoAction()->trigger();
        QVERIFY(SaveDatabaseToBuffer(Db()) == original); // the saved bytes
        QVERIFY(!Window->IsModified());
    }

    // A check box on a satellite row checks what hangs under it; a satellite only in the
    // file comes with its transponders and channels, an unchecked one stays out.
    void parentBoxChecksItsChildren() {
        QVERIFY(Open());
        const unsigned sats = Db().SATCount, tps = Db().TPCount, chs = Db().CHCount;
        const QString other = WriteChanged(QStringLiteral("more.db5"), [](TDatabase& db) {
            const int s = AppendSatellite(db);
            db.SATList[size_t(s)].Orbit = 0x8000 | 555;
            const int t = AppendTP(db);
            db.TPList[size_t(t)].Satellite = uint8_t(s);
            db.TPList[size_t(t)].Frequency = 12000;
            const int c = AppendChannel(db);
            db.CHList[size_t(c)].TP = uint16_t(t);
            db.CHList[size_t(c)].SID = 77;
        });
        Compare(other, [&](TCompareWindow& w) {
            const int sat = Find(w.Comparison(), TTable::SAT, TCompareStatus::OnlyInB);
            QVERIFY(sat >= 0);
            const QModelIndex row = w.ItemOf(sat);
            QCOMPARE(ChildCount(row), 1);
            QVERIFY(Click(row, Qt::Checked)); // as a click does
            QCOMPARE(Box(Child(row, 0)), Qt::Checked);
            QCOMPARE(Box(Child(Child(row, 0), 0)), Qt::Checked);
            // The channel unchecked: the rows above it show that only some are checked,
            // and their own records are still taken.
            QVERIFY(Click(Child(Child(row, 0), 0), Qt::Unchecked));
            QCOMPARE(Box(Child(row, 0)), Qt::PartiallyChecked);
            QCOMPARE(Box(row), Qt::PartiallyChecked);
            DialogSeam::PushButton(TMsgButton::Yes);
            QVERIFY(w.TakeChecked());
            QCOMPARE(ShownMessages().at(0).Text,
                     QStringLiteral("Take the checked differences into this database?\nAdd: 1 "
                                    "satellite, 1 transponder"));
        });
        QCOMPARE(unsigned(Db().SATCount), sats + 1);
        QCOMPARE(unsigned(Db().TPCount), tps + 1);
        QCOMPARE(unsigned(Db().CHCount), chs);
        QCOMPARE(Db().TPList[Db().TPCount - 1].Satellite, uint8_t(Db().SATCount - 1));
    }

    // Two changed channels on one transponder: the transponder's and the satellite's boxes
    // are partly checked while only one of them is; deleting a satellite counts what goes
    // with it.
    void partialStatesAndDeleteCounts() {
        QVERIFY(Open());
        int first = -1, second = -1;
        for (unsigned i = 0; i < Db().CHCount && second < 0; ++i)
            for (unsigned j = i + 1; j < Db().CHCount && second < 0; ++j)
                if (Db().CHList[i].TP == Db().CHList[j].TP)
                    first = int(i), second = int(j);
        QVERIFY(second >= 0);
        const QString other = WriteChanged(QStringLiteral("two.db5"), [&](TDatabase& db) {
            db.CHList[size_t(first)].VideoPID = 1001;
            db.CHList[size_t(second)].VideoPID = 1002;
        });
        Compare(other, [&](TCompareWindow& w) {
            QCOMPARE(w.Comparison().Differences.size(), size_t(2));
            const QModelIndex channel = w.ItemOf(0);
            const QModelIndex tp = channel.parent();
            const QModelIndex sat = tp.parent();
            QVERIFY(tp.isValid() && sat.isValid() && tp == w.ItemOf(1).parent());
            auto states = [&] { return QList<int>{Box(tp), Box(sat)}; };
            QCOMPARE(states(), (QList<int>{Qt::Unchecked, Qt::Unchecked}));
            w.SetChecked(0, true);
            QCOMPARE(states(), (QList<int>{Qt::PartiallyChecked, Qt::PartiallyChecked}));
            w.SetChecked(1, true);
            QCOMPARE(states(), (QList<int>{Qt::Checked, Qt::Checked}));
            w.SetChecked(0, false);
            QCOMPARE(states(), (QList<int>{Qt::PartiallyChecked, Qt::PartiallyChecked}));
            w.CheckAll(false);
            QCOMPARE(states(), (QList<int>{Qt::Unchecked, Qt::Unchecked}));
            // A click on a partly checked box checks everything below it.
            w.SetChecked(0, true);
            QVERIFY(Click(sat, Qt::Checked));
            QCOMPARE(Box(w.ItemOf(1)), Qt::Checked);
        });

        // The satellite of those channels is not in the file: it goes with its
        // transponders and all their channels.
        const uint8_t satellite = Db().TPList[Db().CHList[size_t(first)].TP].Satellite;
        unsigned tps = 0, channels = 0;
        for (unsigned t = 0; t < Db().TPCount; ++t)
            if (Db().TPList[t].Satellite == satellite) {
                ++tps;
                for (unsigned c = 0; c < Db().CHCount; ++c)
                    channels += Db().CHList[c].TP == t ? 1 : 0;
            }
        QVERIFY(tps > 1 && channels > 1);
        const QString without = WriteChanged(QStringLiteral("without.db5"), [&](TDatabase& db) {
            QVERIFY(DeleteSatellite(db, satellite));
        });
        DialogSeam::Clear();
        Compare(without, [&](TCompareWindow& w) {
            const int sat = Find(w.Comparison(), TTable::SAT, TCompareStatus::OnlyInA);
            QVERIFY(sat >= 0);
            w.SetChecked(sat, true);
            DialogSeam::PushButton(TMsgButton::No);
            QVERIFY(!w.TakeChecked());
            QCOMPARE(ShownMessages().at(0).Text,
                     QStringLiteral("Take the checked differences into this database?\nDelete: 1 "
                                    "satellite, %1 transponders, %2 channels")
                         .arg(tps)
                         .arg(channels));
        });
    }

    // The tree as the user works it: every row unfolded at first; a row folded stays
    // folded and the current row stays current while the filter changes; Space on a
    // row's box checks it and every row below it, folded or not.
    void foldsFilterAndKeyboard() {
        QVERIFY(Open());
        const QString other = WriteChanged(QStringLiteral("keys.db5"), [](TDatabase& db) {
            db.CHList[0].VideoPID = uint16_t(db.CHList[0].VideoPID + 1);
            DeleteChannel(db, 1);
            db.DevSettings.Volume = uint8_t(db.DevSettings.Volume + 1);
        });
        Compare(other, [&](TCompareWindow& w) {
            QTreeView* tree = w.Tree();
            for (const QModelIndex& row : AllRows(tree))
                QCOMPARE(tree->isExpanded(row), ChildCount(row) > 0);
            const int changed = Find(w.Comparison(), TTable::Channel, TCompareStatus::Changed);
            const int gone = Find(w.Comparison(), TTable::Channel, TCompareStatus::OnlyInA);
            QVERIFY(changed >= 0 && gone >= 0);
            QVERIFY(w.ItemOf(changed).parent() != w.ItemOf(gone).parent());
            tree->collapse(w.ItemOf(changed).parent());
            tree->setCurrentIndex(w.ItemOf(gone));
            w.SetFilter(TCompareWindow::ShowOnlyInA);
            QCOMPARE(ShownStatuses(w), QStringList{QStringLiteral("only in this database")});
            QVERIFY(!w.ItemOf(changed).isValid());
            QCOMPARE(tree->currentIndex(), w.ItemOf(gone));
            w.SetFilter(TCompareWindow::ShowAll);
            QCOMPARE(ShownStatuses(w).size(), 3);
            QVERIFY(!tree->isExpanded(w.ItemOf(changed).parent()));
            QVERIFY(tree->isExpanded(w.ItemOf(changed).parent().parent()));
            QVERIFY(tree->isExpanded(w.ItemOf(gone).parent()));
            QCOMPARE(tree->currentIndex(), w.ItemOf(gone));

            const QModelIndex satellite = w.ItemOf(changed).parent().parent();
            tree->setCurrentIndex(satellite);
            QTest::keyClick(tree, Qt::Key_Space);
            QCOMPARE(Box(satellite), Qt::Checked);
            QCOMPARE(Box(w.ItemOf(changed)), Qt::Checked);
            QCOMPARE(Box(w.ItemOf(gone)), Qt::Unchecked);
            QTest::keyClick(tree, Qt::Key_Space);
            QCOMPARE(Box(w.ItemOf(changed)), Qt::Unchecked);
        });
        QCOMPARE(WindowsShown, 1);
    }

    // The window opens larger than before where the screen has room, and inside it.
    void windowFitsTheScreen() {
        QVERIFY(Open());
        const QString other = WriteChanged(QStringLiteral("size.db5"), [](TDatabase& db) {
            db.DevSettings.Volume = uint8_t(db.DevSettings.Volume + 1);
        });
        Compare(other, [](TCompareWindow& w) {
            const QSize room = w.screen()->availableGeometry().size();
            QVERIFY2(w.width() <= room.width() && w.height() <= room.height(),
                     qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                    .arg(w.width())
                                    .arg(w.height())
                                    .arg(room.width())
                                    .arg(room.height())));
            QVERIFY(w.width() >= std::min(780, room.width() * 9 / 10));
            QVERIFY(w.width() >= room.width() * 4 / 5 || w.width() >= 1600);
            QVERIFY(w.height() >= room.height() * 4 / 5 || w.height() >= 1000);
        });
        QCOMPARE(WindowsShown, 1);
    }

    // What does not fit the room is named, and nothing at all is taken.
    void roomLimitsTakeNothing() {
        QVERIFY(Open());
        auto full = std::make_unique<TDatabase>(Db());
        for (unsigned s = full->SATCount; s < SATInsertLimit; ++s)
            full->SATList[s].Orbit = uint16_t(1000 + s);
        full->SATCount = SATInsertLimit;
        Document->Replace(*full);
        const std::vector<uint8_t> before = SaveDatabaseToBuffer(Db());
        const QString other = WriteChanged(QStringLiteral("full.db5"), [](TDatabase& db) {
            db.SATList[0].LNB = uint8_t(db.SATList[0].LNB + 1); // would fit
            db.SATCount = SATInsertLimit + 1;
            db.SATList[SATInsertLimit] = {};
            StrToName16("One too many", db.SATList[SATInsertLimit].Descr);
            db.SATList[SATInsertLimit].Orbit = 0x8000 | 1;
        });
        Compare(other, [&](TCompareWindow& w) {
            w.CheckAll(true);
            QVERIFY(!w.TakeChecked());
            const std::vector<TShownDialog> boxes = ShownMessages();
            QCOMPARE(boxes.size(), size_t(1));
            QVERIFY2(boxes[0].Text.startsWith(QStringLiteral("Nothing was taken")),
                     qPrintable(boxes[0].Text));
            QVERIFY2(boxes[0].Text.contains(QStringLiteral("One too many")),
                     qPrintable(boxes[0].Text));
            QCOMPARE(w.Comparison().Differences.size(), size_t(2)); // unchanged
        });
        QVERIFY(SaveDatabaseToBuffer(Db()) == before);
        QVERIFY(Document->UndoText().isEmpty());
    }

    // Compare with the file on disk: the changes since the file was loaded.
    void compareWithTheFileOnDisk() {
        QVERIFY(Open());
        QTest::qWait(0);
        SaveShot(Window->grab().toImage(), "compare-ribbon.png"); // the button in its group
        auto disk = [this] {
            QToolButton* button = Window->Button("dxBLB_Compare");
            QVERIFY(button->menu());
            QAction* action = button->menu()->findChild<QAction*>(QStringLiteral("aCompareDisk"));
            QVERIFY(action);
            action->trigger();
        };
        TCompareWindow::Runner() = [&](TCompareWindow& w) {
            ++WindowsShown;
            QVERIFY(w.Comparison().Same());
            QVERIFY(!w.findChild<QWidget*>(QStringLiteral("cxButton_Take"))->isEnabled());
        };
        disk();
        QCOMPARE(WindowsShown, 1);
        const QString was = QString::fromLatin1(Name16ToStr(Db().SATList[0].Descr));
        TSATRec renamed = Db().SATList[0];
        StrToName16("Renamed", renamed.Descr);
        renamed.LNB = uint8_t((renamed.LNB + 1) % Db().LNBCount); // a long difference
        Document->WriteSatellite(0, renamed, 0);
        TCompareWindow::Runner() = [&](TCompareWindow& w) {
            ++WindowsShown;
            QCOMPARE(w.Comparison().Differences.size(), size_t(1));
            // The file is the old side: the edit reads from the file's name to the new one.
            const QString details = Cell(w.ItemOf(0), TCompareWindow::Details);
            QVERIFY2(
                details.startsWith(QStringLiteral("name: \"%1\" \u2192 \"Renamed\"; ").arg(was)),
                qPrintable(details));
            QCOMPARE(Header(w.Tree(), TCompareWindow::Details),
                     QStringLiteral("Differences (B -> A)"));
            // The whole difference in the tooltip, a field a line.
            const QString tip = Cell(w.ItemOf(0), TCompareWindow::Details, Qt::ToolTipRole);
            QCOMPARE(tip, QString(details).replace(QStringLiteral("; "), QStringLiteral("\n")));
            QCOMPARE(tip.count(QLatin1Char('\n')), 1);
            // Take still takes the file's values: the edit goes.
            w.SetChecked(0, true);
            DialogSeam::PushButton(TMsgButton::Yes);
            QVERIFY(w.TakeChecked());
            QVERIFY(w.Comparison().Same());
        };
        disk();
        QCOMPARE(WindowsShown, 2);
        QCOMPARE(QString::fromLatin1(Name16ToStr(Db().SATList[0].Descr)), was);
    }

    // A file the reader refuses: the message names it; nothing is compared.
    void refusedFileNamesIt() {
        QVERIFY(Open());
        QFile f(File(QStringLiteral("text.db5")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();
        Compare(f.fileName(), [](TCompareWindow&) {});
        QCOMPARE(WindowsShown, 0);
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("text.db5: File Error")),
                 qPrintable(boxes[0].Text));
    }

    // The device settings are named and shown as the settings window names and shows them,
    // in the language in force; a field that window does not show keeps its own name.
    void settingsAsTheSettingsWindowShowsThem_data() {
        QTest::addColumn<QString>("lngFile"); // empty: the built-in English
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("powerDisplay");
        QTest::addColumn<QStringList>("powerItems");
        QTest::newRow("English") << QString() << QStringLiteral("Volume")
                                 << QStringLiteral("Power Display")
                                 << QStringList{QStringLiteral("dBm"), QStringLiteral("dBuV")};
        QTest::newRow("Deutsch") << QStringLiteral("German.lng") << QString::fromUtf8("Lautstärke")
                                 << QStringLiteral("Pegelanzeige")
                                 << QStringList{QStringLiteral("dBm"), QString::fromUtf8("dBµV")};
        QTest::newRow("Türkçe") << QStringLiteral("Turkish.lng")
                                << QString::fromUtf8("Ses Seviyesi")
                                << QString::fromUtf8("Güç Gösterimi")
                                << QStringList{QStringLiteral("dBm"), QString::fromUtf8("dBµV")};
    }
    void settingsAsTheSettingsWindowShowsThem() {
        QFETCH(QString, lngFile);
        QFETCH(QString, volume);
        QFETCH(QString, powerDisplay);
        QFETCH(QStringList, powerItems);
        LangManager().Reset(); // the languages of this run's program folder alone
        if (!lngFile.isEmpty())
            QVERIFY(
                QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") + lngFile,
                            File(lngFile)));
        QVERIFY(Open());
        if (!lngFile.isEmpty())
            Window->LanguageList()->setCurrentIndex(1);
        const uint8_t level = Db().DevSettings.Volume;
        const QString other = WriteChanged(QStringLiteral("other.db5"), [](TDatabase& db) {
            db.DevSettings.Volume = uint8_t(db.DevSettings.Volume + 1);
            db.DevSettings.PowerDisplay = db.DevSettings.PowerDisplay == 0 ? 1 : 0;
            db.DevSettings.AuxWords[0] = uint16_t(db.DevSettings.AuxWords[0] + 1);
        });
        const bool fromFirst = Db().DevSettings.PowerDisplay == 0;
        const QString arrow = QStringLiteral(" \u2192 ");
        Compare(other, [&](TCompareWindow& w) {
            QStringList rows, details;
            for (const QModelIndex& row : AllRows(w.Tree()))
                if (const int d = row.data(Qt::UserRole).toInt();
                    row.parent().isValid() && d >= 0 &&
                    w.Comparison().Differences[size_t(d)].Kind == TTable::Settings) {
                    rows << Cell(row, TCompareWindow::Record);
                    details << Cell(row, TCompareWindow::Details);
                }
            QCOMPARE(rows, (QStringList{powerDisplay, QStringLiteral("AuxWords[0]"), volume}));
            QCOMPARE(details[0], powerDisplay + QStringLiteral(": ") +
                                     powerItems[fromFirst ? 0 : 1] + arrow +
                                     powerItems[fromFirst ? 1 : 0]);
            QVERIFY2(details[1].startsWith(QStringLiteral("AuxWords[0]: ")),
                     qPrintable(details[1]));
            QCOMPARE(details[2], volume + QStringLiteral(": %1").arg(level) + arrow +
                                     QString::number(level + 1));
        });
        QCOMPARE(WindowsShown, 1);
        Window.reset();
        LangManager().Reset();
    }

    // The window in German, at 800 x 600.
    void germanWindow() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"),
                            File(QStringLiteral("German.lng"))));
        QVERIFY(Open());
        Window->LanguageList()->setCurrentIndex(1);
        const QString other = WriteChanged(QStringLiteral("andere.db5"), [](TDatabase& db) {
            db.CHList[0].VideoPID = uint16_t(db.CHList[0].VideoPID + 1);
            db.TPList[0].SymbolRate = 23000;
            DeleteChannel(db, 1);
            db.DevSettings.Volume = uint8_t(db.DevSettings.Volume + 1);
        });
        Compare(other, [](TCompareWindow& w) {
            QCOMPARE(Header(w.Tree(), TCompareWindow::Status), QStringLiteral("Status"));
            QCOMPARE(
                w.findChild<QWidget*>(QStringLiteral("cxButton_Take"))->property("text").toString(),
                QString::fromUtf8("Ausgewählte in diese Datenbank übernehmen"));
            w.resize(800, 600);
            // Only the channel: its transponder and satellite show a partial state.
            w.SetChecked(Find(w.Comparison(), TTable::Channel, TCompareStatus::Changed), true);
            SaveShot(w.grab().toImage(), "compare-window-de.png");
        });
        QCOMPARE(WindowsShown, 1);
        Window->LanguageList()->setCurrentIndex(0);
    }
};

QTEST_MAIN(TestCompareWindow)
#include "TestCompareWindow.moc"
