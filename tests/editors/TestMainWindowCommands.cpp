// The record commands inside the real main window: its lists sorted and filtered, the
// popup menus and the double-click on its views, and the program's own editors opened
// on the table entry behind the row.
#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uEditors.h"
#include "uRecordCommands.h"
#include "uSettings.h"
#include "uSplash.h"

#include "EditorFixture.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uEditorCommon.h"
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uRibbon.h"
#include "uTranslationFile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Runs `command`; the modal editor it opens is noted ("F_SAT Satellite Details (3)")
// and closed with its close box.
QString EditorOpenedBy(const std::function<void()>& command) {
    QString shown;
    // The lambda runs only once the event loop turns; if the command shows a modal editor and
    // waits on it, that wait runs the timer, so the editor is the active modal widget when the
    // lambda looks. Capturing `shown` by reference is sound because the timer fires before this
    // function returns.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* editor = QApplication::activeModalWidget()) {
            shown = editor->objectName() + QLatin1Char(' ') + editor->windowTitle();
            editor->close();
        }
    });
    // A modal editor opened here blocks this call until the timer's lambda closes it; a command
    // that opens nothing returns at once and leaves the timer pending.
    command();
    QCoreApplication::processEvents(); // the timer, when no editor opened
    // An empty string means no modal widget was active when the timer ran, which is what the
    // full-table insert check expects.
    return shown;
}

// Builds the expected texts from UTF-8 literals.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

class TestMainWindowCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TDocument> Document; // outlives the windows showing it
    std::unique_ptr<Tf_main> Window;
    // The dialogs created over the main window: they go with it.
    QPointer<TF_LNB> LNB;
    // QPointer turns null when its dialog is destroyed, which lets cleanup prove the editors died
    // with the main window.
    QPointer<TF_SAT> SAT;
    QPointer<TF_TP> TP;
    QPointer<TF_Channels> Channels;
    // Must be called again whenever Window is replaced, as the shell test does; otherwise these
    // pointers would still track the dialogs of the old window and turn null with it.
    void KeepEditors() {
        LNB = EditorWindow<TF_LNB>(Window.get());
        SAT = EditorWindow<TF_SAT>(Window.get());
        TP = EditorWindow<TF_TP>(Window.get());
        Channels = EditorWindow<TF_Channels>(Window.get());
    }
    // Changes the open database outside any step, as a file read brings it.
    void Change(const std::function<void(TDatabase&)>& change) {
        // The copy is edited and handed back whole through Replace, so tests can set values such
        // as the volume or a full transponder count without making an undo step.
        auto db = std::make_unique<TDatabase>(Document->Database());
        change(*db);
        Document->Replace(*db);
    }

    // Returns the main window's view of the given table.
    TListView* List(TTable kind) const { return Window->List(kind); }
    // `row` is a display position in the view's sorted and filtered model, not a table index;
    // ClearAndSelect with Rows makes that whole row the only selection and the current one.
    void FocusShownRow(TTable kind, int row) {
        List(kind)->selectionModel()->setCurrentIndex(List(kind)->model()->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    }

private slots:
    // Each test gets a fresh temporary program folder, scripted dialogs, a new document and a
    // shown main window with its editors.
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        SetProgramFolder(Folder->path());
        // Scripted dialogs answer with the buttons pushed by the test instead of waiting on the
        // user; Clear empties the record of shown dialogs.
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        Document = std::make_unique<TDocument>();
        Window = std::make_unique<Tf_main>(*Document);
        // The window is shown before the tests click on its views, because visual rectangles and
        // mouse events need laid-out, visible viewports.
        Window->show();
        // The editors are created with the main window as parent, so destroying the window
        // destroys them.
        CreateEditorWindows(*Document, Window.get());
        KeepEditors();
        auto db = std::make_unique<TDatabase>();
        // The fixture arrives through Replace only after the window exists, so the window fills
        // its lists from the document's change.
        MakeEditorFixture(*db);
        Document->Replace(*db); // lists written, no mark, no history
    }
    void cleanup() {
        Window.reset(); // the editors go with it
        // All four pointers being null proves the editors were children of the main window.
        QVERIFY(!LNB && !SAT && !TP && !Channels);
        Document.reset();
        // Unsets the program folder so nothing after the test keeps using the temporary directory.
        SetProgramFolder(QString());
    }

    // The shell creates the editors and the settings window over the main window, and
    // Device Settings opens the settings window.
    void theShellCreatesTheDialogs() {
        // The window made by init is dropped first; the shell then builds its own main window,
        // splash and dialogs over the same document.
        Window.reset();
        TShellWindows windows = CreateShellWindows(*Document);
        // The splash is owned here and destroyed at the end of the test; the shell's main window
        // goes to Window so cleanup destroys it.
        std::unique_ptr<TF_Splash> splash(windows.Splash);
        Window.reset(windows.Main);
        // The editor pointers are refreshed to the shell window's editors, since the old ones went
        // with the dropped window.
        KeepEditors();
        QPointer<TF_Settings> settings = Window->findChild<TF_Settings*>();
        // Each of the four editors and the settings window must exist and have the main window as
        // its direct parent.
        for (QWidget* dialog :
             {static_cast<QWidget*>(LNB), static_cast<QWidget*>(SAT), static_cast<QWidget*>(TP),
              static_cast<QWidget*>(Channels), static_cast<QWidget*>(settings)}) {
            QVERIFY(dialog);
            QCOMPARE(dialog->parentWidget(), Window.get());
        }
        // The volume is set to 7 beforehand; the check after the settings window closes shows that
        // opening and closing it left the value as it was.
        Change([](TDatabase& db) { db.DevSettings.Volume = 7; });
        QCOMPARE(EditorOpenedBy([&] { Window->dxBLB_SettingsClick(); }),
                 S("F_Settings Device Settings"));
        QCOMPARE(Document->Database().DevSettings.Volume, uint8_t(7));
        Window.reset();
        // The settings window was a child of the main window, so its pointer turns null once the
        // window is destroyed.
        QVERIFY(!settings);
    }

    void editAndDoubleClickOpenTheRecordBehindTheRow() {
        TRecordCommands* commands = Window->RecordCommands();
        // Transponders of "SAT 2" only (records 2, 5, 8), highest frequency first.
        TListView* tps = List(TTable::TP);
        // Filtering column 1 on "SAT 2" leaves records 2, 5 and 8; sorted by column 3 descending,
        // record 8 is shown first and record 2 last. The titles show the table index plus one, so
        // row 0 opens "(9)" and row 2 opens "(3)".
        tps->ApplyFilterChoice(1, TListView::TFilterChoice::Value, S("SAT 2"));
        tps->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(tps->model()->rowCount(), 3);
        FocusShownRow(TTable::TP, 0);
        QCOMPARE(EditorOpenedBy([&] { commands->Edit2->trigger(); }), S("F_TP TP Details (9)"));
        FocusShownRow(TTable::TP, 2);
        QCOMPARE(EditorOpenedBy([&] { commands->Edit2->trigger(); }), S("F_TP TP Details (3)"));

        // Satellites by "No", last first; a double-click with the mouse on the second row.
        Window->PageControl()->setCurrentIndex(2);
        // Sorted by "No" descending, six satellites show records 5, 4, 3, ...; the second row is
        // record 4, hence the title "(5)".
        TListView* sats = List(TTable::SAT);
        sats->sortByColumn(0, Qt::DescendingOrder);
        // The rectangle is valid only if the row is laid out inside the visible viewport.
        const QRect second = sats->visualRect(sats->model()->index(1, 1));
        QVERIFY(second.isValid());
        QCOMPARE(EditorOpenedBy([&] {
                     // A plain click first makes the row current, as a real double-click's first
                     // press would, then the double-click lands on the same point.
                     QTest::mouseClick(sats->viewport(), Qt::LeftButton, {}, second.center());
                     QTest::mouseDClick(sats->viewport(), Qt::LeftButton, {}, second.center());
                 }),
                 S("F_SAT Satellite Details (5)"));

        // The LNB list: double-click only.
        FocusShownRow(TTable::LNB, 3);
        // The signal is emitted directly rather than clicked; LNB row 3 is record 3, opened as
        // "(4)".
        QCOMPARE(EditorOpenedBy([&] {
                     emit List(TTable::LNB)->doubleClicked(List(TTable::LNB)->currentIndex());
                 }),
                 S("F_LNB LNB Details (4)"));
        QVERIFY(!Window->IsModified()); // closed editors change nothing
    }

    void popupMenuOfAList() {
        TRecordCommands* commands = Window->RecordCommands();
        Window->PageControl()->setCurrentIndex(0);
        TListView* channels = List(TTable::Channel);
        // With no current index there is no focused row, so the menu must disable Delete and Edit
        // while leaving Insert enabled.
        channels->selectionModel()->clearCurrentIndex();
        // The enabled states are worked out when the menu is shown, so each request reflects the
        // focus at that moment.
        emit channels->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(commands->pmChannels->isVisible());
        QVERIFY(!commands->Delete2->isEnabled());
        QVERIFY(!commands->Edit3->isEnabled());
        QVERIFY(commands->Insert3->isEnabled());
        // Hidden between requests so the second request shows the menu afresh and recomputes its
        // items.
        commands->pmChannels->hide();
        FocusShownRow(TTable::Channel, 1);
        emit channels->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(commands->Delete2->isEnabled());
        QVERIFY(commands->Edit3->isEnabled());
        commands->pmChannels->hide();
    }

    // Insert in a filtered list: the new record takes the focused row's satellite
    // (transponders) or transponder (channels), so the filter keeps showing it; Undo
    // focuses the record focused before. A full table says so.
    void insertInAFilteredListStaysVisible() {
        TRecordCommands* commands = Window->RecordCommands();
        TListView* tps = List(TTable::TP);
        // The page index is the table's enum value; the channels page is index 0.
        Window->PageControl()->setCurrentIndex(int(TTable::TP));
        tps->ApplyFilterChoice(1, TListView::TFilterChoice::Value, S("SAT 2"));
        QCOMPARE(tps->model()->rowCount(), 3);
        // FocusRecord takes a table index: record 5 belongs to SAT 2.
        tps->FocusRecord(5);
        // Twelve transponders exist, so the new one gets index 12 and the title "(13)".
        QCOMPARE(EditorOpenedBy([&] { commands->Insert2->trigger(); }), S("F_TP TP Details (13)"));
        // The new transponder copies satellite 2 from the focused record, so the filter still
        // shows it: three rows become four.
        QCOMPARE(int(Document->Database().TPList[12].Satellite), 2);
        QCOMPARE(tps->model()->rowCount(), 4);
        QCOMPARE(tps->FocusedRecord(), 12);
        // Undo removes index 12 again and puts the focus back on record 5, which was focused
        // before the insert.
        Document->Undo();
        QCOMPARE(Document->Database().TPCount, uint16_t(12));
        QCOMPARE(tps->FocusedRecord(), 5);

        // Channels filtered by SID: the new channel (SID 0) would be hidden, so the
        // filter gives way; it lies on the focused channel's transponder.
        TListView* channels = List(TTable::Channel);
        Window->PageControl()->setCurrentIndex(int(TTable::Channel));
        // Filtering column 4 on SID 102 leaves only channel record 2.
        channels->ApplyFilterChoice(4, TListView::TFilterChoice::Value, QVariant(102));
        QCOMPARE(channels->model()->rowCount(), 1);
        channels->FocusRecord(2);
        // Eight channels exist, so the new one gets index 8 and the title "(9)".
        QCOMPARE(EditorOpenedBy([&] { commands->Insert3->trigger(); }),
                 S("F_Channels Channel Details (9)"));
        QCOMPARE(int(Document->Database().CHList[8].TP), 8);
        // Record 8 can be focused only because the SID filter was dropped for it.
        QCOMPARE(channels->FocusedRecord(), 8);
        Document->Undo();
        QCOMPARE(channels->FocusedRecord(), 2);

        // A full table: nothing inserted, and the user is told.
        Change([](TDatabase& db) { db.TPCount = uint16_t(TPInsertLimit); });
        // Clears earlier dialogs so the count below sees only the full-table message.
        DialogSeam::Clear();
        // No editor opens when the table is full, so nothing is noted.
        QCOMPARE(EditorOpenedBy([&] { commands->Insert2->trigger(); }), QString());
        QCOMPARE(Document->Database().TPCount, uint16_t(TPInsertLimit));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        QCOMPARE(
            DialogSeam::Shown()[0].Text,
            S("The list is full: the meter takes at most %1 records in it.").arg(TPInsertLimit));
        // The message box carries the program's title, not "Warning".
        QCOMPARE(DialogSeam::Shown()[0].Title, S("DVB-S2 HD PC Software"));
    }

    // Closing the new channel's editor without OK keeps the inserted record: 8 channels become 9,
    // the new entry has AudioCodec 1, it is focused, the window is marked modified and the channel
    // gauge reads 9.
    void insertKeepsTheRecordWhenItsEditorIsClosed() {
        TRecordCommands* commands = Window->RecordCommands();
        QCOMPARE(EditorOpenedBy([&] { commands->Insert3->trigger(); }),
                 S("F_Channels Channel Details (9)"));
        QCOMPARE(Document->Database().CHCount, uint16_t(9));
        QCOMPARE(Document->Database().CHList[8].AudioCodec, uint8_t(1));
        QCOMPARE(List(TTable::Channel)->Model()->rowCount(), 9);
        QCOMPARE(List(TTable::Channel)->FocusedRecord(), 8);
        QVERIFY(Window->IsModified());
        QVERIFY(Window->Gauge(2)->Text().startsWith(S("9 ")));
    }

    void menuCaptionsFollowTheLanguage() {
        TLangManager& manager = LangManager();
        // The .lng files are read from the source tree, so the test needs no installed
        // translations.
        manager.FindLangFiles(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations"),
                              QStringLiteral("*.lng"), false);
        manager.ApplyLanguage(1031);
        // The menu captions are compared with entries of the f_main section of the applied
        // translation.
        const TTranslationSection* section = manager.CurrentTranslation()->Window(S("f_main"));
        QVERIFY(section);
        TRecordCommands* commands = Window->RecordCommands();
        QCOMPARE(commands->Insert1->text(), section->Texts.at(106));
        QCOMPARE(commands->DeleteSatelitte1->text(), section->Texts.at(107));
        QCOMPARE(commands->Edit3->text(), section->Texts.at(114));
        // The Edit caption must differ from the English one, so the test fails if the translation
        // was never applied.
        QVERIFY(commands->Edit3->text() != S("Edit"));
        // Back to the default language; the English captions must come back with it.
        manager.ApplyLanguage(TLangManager::DefaultLangID);
        QCOMPARE(commands->Insert1->text(), S("Insert"));
        QCOMPARE(commands->MoveDown1->text(), S("Move Down"));
    }

    void satelliteDeleteRefillsTheListsAndGauges() {
        TListView* sats = List(TTable::SAT);
        sats->sortByColumn(0, Qt::DescendingOrder);
        // FocusRecord takes the table index, so the deleted satellite does not depend on the
        // descending sort.
        sats->FocusRecord(2); // SAT 2: transponders 2, 5, 8 and channels 0, 2, 3, 7
        // The pushed Yes answers the delete question.
        DialogSeam::PushButton(TMsgButton::Yes);
        Window->RecordCommands()->DeleteSatelitte1->trigger();
        // Six satellites become 5, twelve transponders become 9, eight channels become 4; the LNB
        // list keeps its 4 rows.
        QCOMPARE(List(TTable::SAT)->Model()->rowCount(), 5);
        QCOMPARE(List(TTable::TP)->Model()->rowCount(), 9);
        QCOMPARE(List(TTable::Channel)->Model()->rowCount(), 4);
        QCOMPARE(List(TTable::LNB)->Model()->rowCount(), 4);
        QVERIFY(Window->Gauge(0)->Text().startsWith(S("5 ")));
        QVERIFY(Window->Gauge(1)->Text().startsWith(S("9 ")));
        QVERIFY(Window->Gauge(2)->Text().startsWith(S("4 ")));
        QVERIFY(Window->IsModified());
        QStringList names;
        // The names are read from the list model in source order, so they come in table order
        // despite the view's descending sort, with the entries after SAT 2 moved up.
        TListModel* model = List(TTable::SAT)->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->data(model->index(r, 1)).toString();
        QCOMPARE(names, (QStringList{S("SAT 0"), S("SAT 1"), S("SAT 3"), S("SAT 4"), S("SAT 5")}));
    }

    void channelMultiDeleteInTheSortedList() {
        TListView* channels = List(TTable::Channel);
        channels->sortByColumn(0, Qt::DescendingOrder);
        QItemSelectionModel* selection = channels->selectionModel();
        selection->clear();
        // Each record is mapped to its display row; Select adds that row to the selection, and the
        // last one, record 3, becomes current.
        for (int record : {2, 5, 3}) {
            const int row = channels->Proxy()->RowOfRecord(record);
            selection->setCurrentIndex(channels->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        DialogSeam::PushButton(TMsgButton::Yes);
        Window->RecordCommands()->Delete2->trigger();
        // Three of eight channels are deleted, leaving 5; records 2 and 3 are gone, so record 4
        // ("CH 4") moves into index 2.
        QCOMPARE(Document->Database().CHCount, uint16_t(5));
        QCOMPARE(channels->Model()->rowCount(), 5);
        QCOMPARE(Name16ToStr(Document->Database().CHList[2].Channel), std::string("CH 4"));
        QVERIFY(Window->IsModified());
        QVERIFY(Window->Gauge(2)->Text().startsWith(S("5 ")));
        // The focus stays at the display position of the last selected row (record 3).
        QCOMPARE(channels->currentIndex().row(), 4);
        // Only the newly focused row stays selected after the deletion.
        QCOMPARE(channels->SelectedRecords().size(), size_t(1));
    }

    // An editor's OK rewrites the row without losing the list's focus, selection or
    // scroll position; Undo and Redo (buttons and keys) take it back and forth, with the
    // step named in the buttons' hints.
    void editorOkKeepsTheFocusAndUndoTakesItBack() {
        TListView* sats = List(TTable::SAT);
        Window->PageControl()->setCurrentIndex(int(TTable::SAT));
        // Sorted by name ascending, so renaming record 3 moves its row.
        sats->sortByColumn(1, Qt::AscendingOrder);
        sats->FocusRecord(3);
        const QModelIndex focusedBefore = sats->currentIndex();
        // Loads record 3 into the satellite editor without opening it, so the test can fill a
        // field and press OK directly.
        SAT->LoadRecord(3);
        SAT->cxTE_SAT_Descr->setText(S("AAA FIRST"));
        // The button's click acts as the editor's OK and writes the record through the document.
        SAT->cxButton1->click();
        QCOMPARE(Name16ToStr(Document->Database().SATList[3].Descr), std::string("AAA FIRST"));
        QCOMPARE(sats->FocusedRecord(), 3);
        // "AAA FIRST" sorts ahead of the "SAT n" names, so the row moves to position 0 while
        // record 3 stays focused.
        QCOMPARE(sats->currentIndex().row(), 0); // sorted to the top, still focused
        QCOMPARE(sats->currentIndex().column(), focusedBefore.column());
        QCOMPARE(sats->SelectedRecords(), std::vector<int>{3});
        QVERIFY(Window->IsModified());
        QToolButton* undo = Window->Button("dxBLB_Undo");
        QToolButton* redo = Window->Button("dxBLB_Redo");
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->toolTip(), S("Undo: edit satellite AAA FIRST"));
        // The hint shown for the button adds its shortcut to the tooltip's step name.
        QCOMPARE(Window->ShownHint(undo), S("Undo: edit satellite AAA FIRST (Ctrl+Z)"));

        // Key shortcuts reach the window only while it is active and the list has the keyboard
        // focus, so the test waits for activation first.
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        sats->setFocus();
        // Undo brings back the saved state, so the window is no longer marked modified.
        QTest::keyClick(sats, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Name16ToStr(Document->Database().SATList[3].Descr), std::string("SAT 3"));
        QVERIFY(!Window->IsModified());
        QCOMPARE(sats->FocusedRecord(), 3);
        // Row 3 of the list model shows table entry 3 again.
        QCOMPARE(sats->Model()->data(sats->Model()->index(3, 1)).toString(), S("SAT 3"));
        QVERIFY(!undo->isEnabled());
        QCOMPARE(Window->ShownHint(redo),
                 S("Redo: edit satellite AAA FIRST (Ctrl+Shift+Z, Ctrl+Y)"));
        // Ctrl+Y redoes the edit and marks the window modified again.
        QTest::keyClick(sats, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Name16ToStr(Document->Database().SATList[3].Descr), std::string("AAA FIRST"));
        QVERIFY(Window->IsModified());
        undo->click();
        QCOMPARE(Name16ToStr(Document->Database().SATList[3].Descr), std::string("SAT 3"));

        // A deleted satellite comes back with its transponders and channels, focused.
        DialogSeam::PushButton(TMsgButton::Yes);
        // Record 3 is still focused, so SAT 3 is deleted with its 2 transponders and 1 channel:
        // twelve transponders become 10.
        Window->RecordCommands()->DeleteSatelitte1->trigger();
        QCOMPARE(List(TTable::TP)->Model()->rowCount(), 10);
        QCOMPARE(undo->toolTip(),
                 S("Undo: delete satellite SAT 3 with 2 transponders and 1 channel"));
        // The channels page is shown before the undo, so the check can prove that Undo returns to
        // the satellites page.
        Window->PageControl()->setCurrentIndex(int(TTable::Channel));
        undo->click();
        QCOMPARE(Window->PageControl()->currentIndex(), int(TTable::SAT));
        QCOMPARE(sats->FocusedRecord(), 3);
        // Undo restores the 2 transponders and the channel, giving 12 transponders and 8 channels
        // again.
        QCOMPARE(List(TTable::TP)->Model()->rowCount(), 12);
        QCOMPARE(List(TTable::Channel)->Model()->rowCount(), 8);
        QVERIFY(Window->Gauge(1)->Text().startsWith(S("12 ")));
    }
};

QTEST_MAIN(TestMainWindowCommands)
#include "TestMainWindowCommands.moc"
