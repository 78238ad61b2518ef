// The data-quality panel in the main window: the problems of a small database grouped
// by kind and counted, the severity filters, a double-click that shows the record in its
// list, the Fix buttons with their question and one undo step, and the panel checking
// again after every change. With QM72TR_SHOTS set to a folder, the panel (English and
// German) and the ribbon's small buttons are saved there as pictures to look at.
#include "QM72TR_Software.h"
#include "uCheckPanel.h"

#include "WindowTestFolders.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangConsts.h"
#include "uLangManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// One universal LNB, two satellites, four transponders, eight channels, with:
//   transponders 0 and 1 duplicates (same satellite and polarity, 1 MHz apart);
//   transponder 3 without a channel;
//   channels 0 and 6, and 2 and 3, duplicates (same TP and SID);
//   channel 4 on transponder 9, which does not exist;
//   channel 5 without a name.
void FillSmallDatabase(TDatabase& db) {
    db.Clear();
    db.LNBCount = 1;
    StrToName16("UNIVERSAL", db.LNBList[0].Descr);
    db.LNBList[0].LO1Freq = 9750;
    db.LNBList[0].LO2Freq = 10600;
    db.SATCount = 2;
    StrToName16("Astra", db.SATList[0].Descr);
    db.SATList[0].Orbit = 0x8000 | 192;
    StrToName16("Hot Bird", db.SATList[1].Descr);
    db.SATList[1].Orbit = 0x8000 | 130;
    struct TTP {
        uint8_t Sat;
        uint16_t Freq;
        uint8_t Pol;
        uint16_t Rate;
    };
    const TTP tps[] = {
        {0, 11362, 1, 22000}, {0, 11363, 1, 22000}, {1, 10992, 0, 27500}, {1, 12000, 0, 27500}};
    db.TPCount = 4;
    for (unsigned i = 0; i < 4; ++i) {
        db.TPList[i].Satellite = tps[i].Sat;
        db.TPList[i].Frequency = tps[i].Freq;
        db.TPList[i].Polarity = tps[i].Pol;
        db.TPList[i].SymbolRate = tps[i].Rate;
    }
    struct TCH {
        uint16_t TP;
        uint16_t SID;
        const char* Name;
    };
    const TCH chs[] = {{0, 100, "Das Erste"},    {1, 200, "ZDF"},  {2, 300, "Rai 1"},
                       {2, 300, "Rai 1 HD"},     {9, 400, "Lost"}, {0, 101, ""},
                       {0, 100, "Das Erste HD"}, {2, 301, "Rai 2"}};
    db.CHCount = 8;
    for (unsigned i = 0; i < 8; ++i) {
        db.CHList[i].TP = chs[i].TP;
        db.CHList[i].SID = chs[i].SID;
        StrToName16(chs[i].Name, db.CHList[i].Channel);
        db.CHList[i].VideoPID = uint16_t(100 + i);
        db.CHList[i].AudioPID = uint16_t(200 + i);
        db.CHList[i].PCRPID = uint16_t(100 + i);
    }
}

QByteArray DatabaseBytes(const TDatabase& db) {
    const std::vector<uint8_t> bytes = SaveDatabaseToBuffer(db);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The panel as a user reads it: each kind's row, then its problems' records, indented.
QStringList Shown(const TCheckPanel& panel) {
    QStringList lines;
    const QTreeWidget* tree = panel.Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* kind = tree->topLevelItem(i);
        lines << kind->text(0);
        for (int c = 0; c < kind->childCount(); ++c)
            lines << QStringLiteral("  ") + kind->child(c)->text(1);
    }
    return lines;
}

QTreeWidgetItem* ProblemItem(TCheckPanel& panel, TProblemKind kind, int row) {
    QTreeWidgetItem* item = panel.KindItem(kind);
    return item && row < item->childCount() ? item->child(row) : nullptr;
}

const QStringList SmallDatabaseShown = {
    QStringLiteral("References that point nowhere (1)"),
    QStringLiteral("  channel 5 \"Lost\""),
    QStringLiteral("Duplicate transponders (1)"),
    QStringLiteral("  transponder 1, transponder 2"),
    QStringLiteral("Duplicate channels (2)"),
    QStringLiteral("  channel 1 \"Das Erste\", channel 7 \"Das Erste HD\""),
    QStringLiteral("  channel 3 \"Rai 1\", channel 4 \"Rai 1 HD\""),
    QStringLiteral("Transponders without a channel (1)"),
    QStringLiteral("  transponder 4"),
    QStringLiteral("Channels without a name (1)"),
    QStringLiteral("  channel 6"),
};

} // namespace

class TestCheckPanel : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;

    QByteArray DatabaseBytes() const { return ::DatabaseBytes(Document->Database()); }

    // The main window with the small database, and its panel opened by Ctrl+K.
    TCheckPanel* OpenPanel() {
        Window = std::make_unique<Tf_main>(*Document);
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window.get()))
            qWarning("the main window was not exposed");
        TDatabase db;
        FillSmallDatabase(db);
        Document->Replace(db);
        QTest::keyClick(Window.get(), Qt::Key_K, Qt::ControlModifier);
        return Window->CheckPanel();
    }
    void DoubleClick(TCheckPanel& panel, QTreeWidgetItem* item) {
        QTreeWidget* tree = panel.Tree();
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        // The first press of a double-click reaches the view as a click.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        LangManager().Reset();
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        LangManager().Reset();
        QCOMPARE(Folders.End(), 0);
    }

    // Every kind found with its count, its problems' records below it, a Fix button
    // exactly on the kinds that have a fix; the filters hide whole severities.
    void listsTheProblemsByKindWithCounts() {
        TCheckPanel* panel = OpenPanel();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(Shown(*panel), SmallDatabaseShown);
        QCOMPARE(ProblemItem(*panel, TProblemKind::DuplicateChannel, 0)->text(0),
                 QStringLiteral("same TP 1 and SID 100"));
        // Records go by the numbers of their lists' "No" column.
        const QTreeWidgetItem* lostItem = ProblemItem(*panel, TProblemKind::DanglingReference, 0);
        const TProblem* lost = panel->ProblemOf(lostItem);
        QVERIFY(lost);
        const QString no =
            Window->List(TTable::Channel)->Model()->CellText(int(lost->Records.front().Index), 0);
        QCOMPARE(lostItem->text(1), QStringLiteral("channel %1 \"Lost\"").arg(no));
        for (int k = 0; k < ProblemKindCount; ++k) {
            const auto kind = TProblemKind(k);
            if (panel->KindItem(kind))
                QCOMPARE(panel->FixButton(kind) != nullptr, HasFix(kind));
        }
        QCOMPARE(panel->SeverityFilter(TSeverity::Error)->text(), QStringLiteral("Errors (1)"));
        QCOMPARE(panel->SeverityFilter(TSeverity::Warning)->text(), QStringLiteral("Warnings (4)"));
        QCOMPARE(panel->SeverityFilter(TSeverity::Information)->text(),
                 QStringLiteral("Information (1)"));
        QVERIFY(panel->Summary()->isHidden());
        SaveShot(panel->grab().toImage(), "check-panel.png");
        SaveShot(Window->findChild<QWidget*>(QStringLiteral("dxRibbon1Group3"))
                     ->grab()
                     .toImage()
                     .scaled(4 * 60, 4 * 100, Qt::KeepAspectRatio),
                 "ribbon-small-buttons.png");

        struct TFilterCase {
            bool Errors, Warnings, Information;
            QStringList Kinds; // the kinds' rows shown
        };
        const TFilterCase cases[] = {
            {false,
             true,
             true,
             {QStringLiteral("Duplicate transponders (1)"),
              QStringLiteral("Duplicate channels (2)"),
              QStringLiteral("Transponders without a channel (1)"),
              QStringLiteral("Channels without a name (1)")}},
            {true,
             false,
             true,
             {QStringLiteral("References that point nowhere (1)"),
              QStringLiteral("Transponders without a channel (1)")}},
            {true,
             true,
             false,
             {QStringLiteral("References that point nowhere (1)"),
              QStringLiteral("Duplicate transponders (1)"),
              QStringLiteral("Duplicate channels (2)"),
              QStringLiteral("Channels without a name (1)")}},
            {false, false, false, {}},
        };
        for (const TFilterCase& c : cases) {
            panel->SeverityFilter(TSeverity::Error)->setChecked(c.Errors);
            panel->SeverityFilter(TSeverity::Warning)->setChecked(c.Warnings);
            panel->SeverityFilter(TSeverity::Information)->setChecked(c.Information);
            QStringList kinds;
            for (int i = 0; i < panel->Tree()->topLevelItemCount(); ++i)
                kinds << panel->Tree()->topLevelItem(i)->text(0);
            QCOMPARE(kinds, c.Kinds);
        }
        for (int s = 0; s < 3; ++s)
            panel->SeverityFilter(TSeverity(s))->setChecked(true);
        QCOMPARE(Shown(*panel), SmallDatabaseShown);

        // A database without problems says so.
        Document->ChangeTables({QStringLiteral("StepFix"), {QStringLiteral("all")}},
                               [](TDatabase& db) {
                                   db.Clear();
                                   db.LNBCount = 1;
                               });
        QCOMPARE(panel->Tree()->topLevelItemCount(), 0);
        QVERIFY(panel->Summary()->isVisible());
        QCOMPARE(panel->Summary()->text(), QStringLiteral("No problems found."));
    }

    // A double-click on a problem brings its first record's list to the front with that
    // row focused, also when the list's filter hid the row; the settings' problem opens
    // Device Settings.
    void doubleClickFocusesTheRecordInItsList() {
        TCheckPanel* panel = OpenPanel();
        QVERIFY(panel);
        TListView* channels = Window->List(TTable::Channel);
        channels->ApplyFilterChoice(int(TChannelColumn::SID), TListView::TFilterChoice::Value,
                                    QVariant(200));
        QCOMPARE(channels->Proxy()->rowCount(), 1);

        struct TCase {
            TProblemKind Kind;
            int Row;
            TTable List;
            int Record;
        };
        const TCase cases[] = {
            {TProblemKind::DuplicateTransponder, 0, TTable::TP, 0},
            {TProblemKind::DuplicateChannel, 1, TTable::Channel, 2}, // hidden by the filter
            {TProblemKind::TransponderWithoutChannel, 0, TTable::TP, 3},
            {TProblemKind::DanglingReference, 0, TTable::Channel, 4},
            {TProblemKind::ChannelWithoutName, 0, TTable::Channel, 5},
        };
        for (const TCase& c : cases) {
            Window->PageControl()->setCurrentIndex(int(TTable::LNB));
            QTreeWidgetItem* item = ProblemItem(*panel, c.Kind, c.Row);
            QVERIFY(item);
            DoubleClick(*panel, item);
            QCOMPARE(Window->PageControl()->currentIndex(), int(c.List));
            QCOMPARE(Window->FocusedRecord(c.List), c.Record);
            QCOMPARE(Window->SelectedRecords(c.List), std::vector<int>{c.Record});
        }
        QVERIFY(!channels->Proxy()->HasFilter());
        QCOMPARE(channels->Proxy()->rowCount(), 8);

        // The settings block has no list: its problem opens Device Settings.
        int settingsOpened = 0;
        Window->OnDeviceSettings = [&settingsOpened] { ++settingsOpened; };
        TDeviceSettings changed = Document->Database().DevSettings;
        changed.Language = 250;
        Document->WriteSettings(changed);
        QTreeWidgetItem* settings = ProblemItem(*panel, TProblemKind::CodeWithoutText, 0);
        QVERIFY(settings);
        QCOMPARE(settings->text(1), QStringLiteral("device settings"));
        DoubleClick(*panel, settings);
        QCOMPARE(settingsOpened, 1);

        // A kind's row opens and closes; it shows no record.
        QTreeWidgetItem* kind = panel->KindItem(TProblemKind::DuplicateChannel);
        Window->PageControl()->setCurrentIndex(int(TTable::LNB));
        DoubleClick(*panel, kind);
        QVERIFY(!kind->isExpanded());
        QCOMPARE(Window->PageControl()->currentIndex(), int(TTable::LNB));
    }

    // Fix asks first with every change listed; No changes nothing; Yes fixes the kind in
    // one step that Undo takes back to the same bytes, and the panel follows both.
    void fixAsksThenOneStepThatUndoTakesBack_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("afterFix");
        QTest::newRow("duplicate channels")
            << int(TProblemKind::DuplicateChannel) << QStringLiteral("fix \"Duplicate channels\"")
            << QStringList{
                   QStringLiteral("References that point nowhere (1)"),
                   QStringLiteral("  channel 4 \"Lost\""),
                   QStringLiteral("Duplicate transponders (1)"),
                   QStringLiteral("  transponder 1, transponder 2"),
                   QStringLiteral("Transponders without a channel (1)"),
                   QStringLiteral("  transponder 4"),
                   QStringLiteral("Channels without a name (1)"),
                   QStringLiteral("  channel 5"),
               };
        QTest::newRow("duplicate transponders")
            << int(TProblemKind::DuplicateTransponder)
            << QStringLiteral("fix \"Duplicate transponders\"")
            << QStringList{
                   QStringLiteral("References that point nowhere (1)"),
                   QStringLiteral("  channel 5 \"Lost\""),
                   QStringLiteral("Duplicate channels (2)"),
                   QStringLiteral("  channel 1 \"Das Erste\", channel 7 \"Das Erste HD\""),
                   QStringLiteral("  channel 3 \"Rai 1\", channel 4 \"Rai 1 HD\""),
                   QStringLiteral("Transponders without a channel (1)"),
                   QStringLiteral("  transponder 3"),
                   QStringLiteral("Channels without a name (1)"),
                   QStringLiteral("  channel 6"),
               };
        QTest::newRow("dangling references")
            << int(TProblemKind::DanglingReference)
            << QStringLiteral("fix \"References that point nowhere\"")
            << QStringList{
                   QStringLiteral("Duplicate transponders (1)"),
                   QStringLiteral("  transponder 1, transponder 2"),
                   QStringLiteral("Duplicate channels (2)"),
                   QStringLiteral("  channel 1 \"Das Erste\", channel 6 \"Das Erste HD\""),
                   QStringLiteral("  channel 3 \"Rai 1\", channel 4 \"Rai 1 HD\""),
                   QStringLiteral("Transponders without a channel (1)"),
                   QStringLiteral("  transponder 4"),
                   QStringLiteral("Channels without a name (1)"),
                   QStringLiteral("  channel 5"),
               };
    }
    void fixAsksThenOneStepThatUndoTakesBack() {
        QFETCH(int, kind);
        QFETCH(QString, step);
        QFETCH(QStringList, afterFix);
        const auto problemKind = TProblemKind(kind);
        TCheckPanel* panel = OpenPanel();
        QVERIFY(panel);
        const QByteArray before = DatabaseBytes();
        const std::vector<TCheckText> changes = PlanFix(Document->Database(), problemKind);
        QVERIFY(!changes.empty());
        const TRecordRef first = panel->ProblemOf(panel->KindItem(problemKind)->child(0))
                                     ->Records.front(); // the kind's first record
        QPushButton* fix = panel->FixButton(problemKind);
        QVERIFY(fix);

        // No: the question lists every change, and nothing changes.
        DialogSeam::PushButton(TMsgButton::No);
        QTest::mouseClick(fix, Qt::LeftButton);
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const TShownDialog question = DialogSeam::Shown().front();
        QCOMPARE(question.Icon, TMsgIcon::Warning);
        QVERIFY(question.Text.startsWith(TCheckPanel::KindText(problemKind)));
        for (const TCheckText& change : changes)
            QVERIFY2(question.Text.contains(QString::fromStdString(change.English())),
                     change.English().c_str());
        QCOMPARE(DatabaseBytes(), before);
        QVERIFY(Document->UndoText().isEmpty());
        QCOMPARE(Shown(*panel), SmallDatabaseShown);

        // Yes: fixed in one step, and the panel shows the tables as they are now.
        DialogSeam::PushButton(TMsgButton::Yes);
        QTest::mouseClick(panel->FixButton(problemKind), Qt::LeftButton);
        QVERIFY(DatabaseBytes() != before);
        QCOMPARE(Document->UndoText(), step);
        QVERIFY(!panel->KindItem(problemKind));
        QCOMPARE(Shown(*panel), afterFix);
        QVERIFY(Window->IsModified());

        // Undo (Ctrl+Z in the panel): the same bytes, the problems back in the panel, and
        // the focus on the first record the fix was about.
        Window->PageControl()->setCurrentIndex(int(TTable::LNB));
        QTest::keyClick(panel, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DatabaseBytes(), before);
        QCOMPARE(Shown(*panel), SmallDatabaseShown);
        const TTable list = ListOfRecordTable(first.Table);
        QCOMPARE(Window->PageControl()->currentIndex(), int(list));
        QCOMPARE(Window->FocusedRecord(list), int(first.Index));
        QVERIFY(!Window->IsModified());
        Document->Redo();
        QCOMPARE(Shown(*panel), afterFix);
    }

    // The panel is docked in the main window below the lists, so a record it shows is in
    // sight; Escape in it closes it, and QM72TR.ini remembers whether it was shown.
    void dockedBelowTheListsAndRemembered() {
        TCheckPanel* panel = OpenPanel();
        QVERIFY(panel);
        QDockWidget* dock = Window->CheckPanelDock();
        QCOMPARE(panel->window(), Window.get());
        QCOMPARE(Window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetClosable));
        const QRect lists(Window->PageControl()->mapTo(Window.get(), QPoint(0, 0)),
                          Window->PageControl()->size());
        QVERIFY(dock->geometry().top() >= lists.bottom());
        QVERIFY(panel->Tree()->hasFocus() || !QApplication::focusWidget());
        // A double-click shows the record in its list while the panel stays in sight.
        DoubleClick(*panel, ProblemItem(*panel, TProblemKind::DanglingReference, 0));
        QCOMPARE(Window->FocusedRecord(TTable::Channel), 4);
        QVERIFY(dock->isVisible());
        SaveShot(Window->grab().toImage(), "check-docked.png");
        // Escape inside the list does not close the panel; inside the panel it does.
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        Window->List(TTable::Channel)->setFocus();
        QTest::keyClick(Window->List(TTable::Channel), Qt::Key_Escape);
        QVERIFY(dock->isVisible());
        panel->Tree()->setFocus();
        QTest::keyClick(panel->Tree(), Qt::Key_Escape);
        QVERIFY(!dock->isVisible());
        // Shown when the window closes: shown again at the next start.
        QTest::keyClick(Window.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(dock->isVisible());
        QVERIFY(Window->close());
        Window = std::make_unique<Tf_main>(*Document);
        QVERIFY(Window->CheckPanel());
        Window->show();
        QVERIFY(Window->CheckPanelDock()->isVisible());
        Window->CheckPanelDock()->close();
        QVERIFY(Window->close());
        Window = std::make_unique<Tf_main>(*Document);
        QVERIFY(!Window->CheckPanel()); // made only when asked for
    }

    // Hidden, the panel checks again when it is shown; a kind closed by the user stays
    // closed after a change.
    void checksAgainAfterChanges() {
        TCheckPanel* panel = OpenPanel();
        QVERIFY(panel);
        panel->KindItem(TProblemKind::DuplicateChannel)->setExpanded(false);
        const int deleted[] = {6};
        QCOMPARE(Document->DeleteChannels(deleted), 1);
        QCOMPARE(panel->KindItem(TProblemKind::DuplicateChannel)->text(0),
                 QStringLiteral("Duplicate channels (1)"));
        QVERIFY(!panel->KindItem(TProblemKind::DuplicateChannel)->isExpanded());

        QVERIFY(Window->CheckPanelDock()->close());
        QVERIFY(!panel->isVisible());
        QVERIFY(Document->DeleteTP(3));
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        QTest::keyClick(Window.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(Window->CheckPanel(), panel); // the same panel again
        QVERIFY(panel->isVisible());
        QVERIFY(!panel->KindItem(TProblemKind::TransponderWithoutChannel));
        QCOMPARE(panel->Problems(), CheckDatabase(Document->Database()));
    }

    // Every shape of a problem's text or a fix's line has its constant, whose English text
    // is the one the command line prints.
    void everyTextShapeHasItsConstant() {
        for (int id = 0; id < CheckTextIdCount; ++id) {
            const TCheckText text{TCheckTextId(id), {"<1>", "<2>", "<3>", "<4>"}};
            QCOMPARE(TCheckPanel::CheckText(text), QString::fromStdString(text.English()));
        }
    }

    // The kinds, the panel's texts and the fix's step in German; back in English.
    void followsTheLanguage() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"),
                            Folders.File(QStringLiteral("German.lng"))));
        TCheckPanel* panel = OpenPanel();
        QVERIFY(panel);
        const QString english = panel->KindItem(TProblemKind::DuplicateChannel)->text(0);
        Window->LanguageList()->setCurrentIndex(1);
        const QString german = panel->KindItem(TProblemKind::DuplicateChannel)->text(0);
        QCOMPARE(german,
                 LangConst(QStringLiteral("ProblemDuplicateChannel")) + QStringLiteral(" (2)"));
        QVERIFY(german != english);
        const QTreeWidgetItem* duplicate =
            panel->KindItem(TProblemKind::DuplicateChannel)->child(0);
        QCOMPARE(duplicate->text(0), QStringLiteral("gleicher TP 1 und SID 100"));
        QCOMPARE(panel->windowTitle(), LangConst(QStringLiteral("CheckPanelCaption")));
        QVERIFY(panel->windowTitle() != QStringLiteral("Database check"));
        QCOMPARE(panel->FixButton(TProblemKind::DuplicateChannel)->text(),
                 LangConst(QStringLiteral("CheckFix")));
        QCOMPARE(Window->Button("dxBLB_Check")->toolTip(), LangConst(QStringLiteral("CheckHint")));
        SaveShot(panel->grab().toImage(), "check-panel-de.png");
        Window->LanguageList()->setCurrentIndex(0);
        QCOMPARE(panel->KindItem(TProblemKind::DuplicateChannel)->text(0), english);
        QCOMPARE(panel->KindItem(TProblemKind::DuplicateChannel)->child(0)->text(0),
                 QStringLiteral("same TP 1 and SID 100"));
    }
};

QTEST_MAIN(TestCheckPanel)
#include "TestCheckPanel.moc"
