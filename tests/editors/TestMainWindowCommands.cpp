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
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uRibbon.h"
#include "uTranslationFile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Runs `command`; the modal editor it opens is noted ("F_SAT Satellite Details (3)")
// and closed with its close box.
QString EditorOpenedBy(const std::function<void()>& command) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* editor = QApplication::activeModalWidget()) {
            shown = editor->objectName() + QLatin1Char(' ') + editor->windowTitle();
            editor->close();
        }
    });
    command();
    QCoreApplication::processEvents(); // the timer, when no editor opened
    return shown;
}

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

class TestMainWindowCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<Tf_main> Window;

    TListView* List(TListKind kind) const { return Window->List(kind); }
    void FocusShownRow(TListKind kind, int row) {
        List(kind)->selectionModel()->setCurrentIndex(List(kind)->model()->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    }

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        SetProgramFolder(Folder->path());
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        ClearDatabase();
        Window = std::make_unique<Tf_main>();
        Window->show();
        CreateEditorWindows(Window.get());
        MakeEditorFixture();
        TheDocument().Reloaded(); // lists written, no mark, no history
    }
    void cleanup() {
        Window.reset(); // the editors go with it
        QVERIFY(!F_LNB && !F_SAT && !F_TP && !F_Channels);
        SetProgramFolder(QString());
    }

    // The shell creates the editors and the settings window over the main window, and
    // Device Settings opens the settings window.
    void theShellCreatesTheDialogs() {
        Window.reset();
        TShellWindows windows = CreateShellWindows();
        std::unique_ptr<TF_Splash> splash(windows.Splash);
        Window.reset(windows.Main);
        for (QWidget* dialog : {static_cast<QWidget*>(F_LNB), static_cast<QWidget*>(F_SAT),
                                static_cast<QWidget*>(F_TP), static_cast<QWidget*>(F_Channels),
                                static_cast<QWidget*>(F_Settings)}) {
            QVERIFY(dialog);
            QCOMPARE(dialog->parentWidget(), Window.get());
        }
        DevSettings.Volume = 7;
        QCOMPARE(EditorOpenedBy([&] { Window->dxBLB_SettingsClick(); }),
                 S("F_Settings Device Settings"));
        QCOMPARE(DevSettings.Volume, uint8_t(7));
        Window.reset();
        QVERIFY(!F_Settings);
    }

    void editAndDoubleClickOpenTheRecordBehindTheRow() {
        TRecordCommands* commands = Window->RecordCommands();
        // Transponders of "SAT 2" only (records 2, 5, 8), highest frequency first.
        TListView* tps = List(TListKind::TP);
        tps->ApplyFilterChoice(1, TListView::TFilterChoice::Value, S("SAT 2"));
        tps->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(tps->model()->rowCount(), 3);
        FocusShownRow(TListKind::TP, 0);
        QCOMPARE(EditorOpenedBy([&] { commands->Edit2->trigger(); }), S("F_TP TP Details (9)"));
        FocusShownRow(TListKind::TP, 2);
        QCOMPARE(EditorOpenedBy([&] { commands->Edit2->trigger(); }), S("F_TP TP Details (3)"));

        // Satellites by "No", last first; a double-click with the mouse on the second row.
        Window->PageControl()->setCurrentIndex(2);
        TListView* sats = List(TListKind::SAT);
        sats->sortByColumn(0, Qt::DescendingOrder);
        const QRect second = sats->visualRect(sats->model()->index(1, 1));
        QVERIFY(second.isValid());
        QCOMPARE(EditorOpenedBy([&] {
                     QTest::mouseClick(sats->viewport(), Qt::LeftButton, {}, second.center());
                     QTest::mouseDClick(sats->viewport(), Qt::LeftButton, {}, second.center());
                 }),
                 S("F_SAT Satellite Details (5)"));

        // The LNB list: double-click only.
        FocusShownRow(TListKind::LNB, 3);
        QCOMPARE(EditorOpenedBy([&] {
                     emit List(TListKind::LNB)->doubleClicked(List(TListKind::LNB)->currentIndex());
                 }),
                 S("F_LNB LNB Details (4)"));
        QVERIFY(!Window->IsModified()); // closed editors change nothing
    }

    void popupMenuOfAList() {
        TRecordCommands* commands = Window->RecordCommands();
        Window->PageControl()->setCurrentIndex(0);
        TListView* channels = List(TListKind::Channel);
        channels->selectionModel()->clearCurrentIndex();
        emit channels->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(commands->pmChannels->isVisible());
        QVERIFY(!commands->Delete2->isEnabled());
        QVERIFY(!commands->Edit3->isEnabled());
        QVERIFY(commands->Insert3->isEnabled());
        commands->pmChannels->hide();
        FocusShownRow(TListKind::Channel, 1);
        emit channels->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(commands->Delete2->isEnabled());
        QVERIFY(commands->Edit3->isEnabled());
        commands->pmChannels->hide();
    }

    void insertKeepsTheRecordWhenItsEditorIsClosed() {
        TRecordCommands* commands = Window->RecordCommands();
        QCOMPARE(EditorOpenedBy([&] { commands->Insert3->trigger(); }),
                 S("F_Channels Channel Details (9)"));
        QCOMPARE(CHCount, uint16_t(9));
        QCOMPARE(CHList[8].AudioCodec, uint8_t(1));
        QCOMPARE(List(TListKind::Channel)->Model()->rowCount(), 9);
        QCOMPARE(List(TListKind::Channel)->FocusedRecord(), 8);
        QVERIFY(Window->IsModified());
        QVERIFY(Window->Gauge(2)->Text().startsWith(S("9 ")));
    }

    void menuCaptionsFollowTheLanguage() {
        TLangManager& manager = LangManager();
        manager.FindLangFiles(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations"),
                              QStringLiteral("*.lng"), false);
        manager.ApplyLanguage(1031);
        const TTranslationSection* section = manager.CurrentTranslation()->Window(S("f_main"));
        QVERIFY(section);
        TRecordCommands* commands = Window->RecordCommands();
        QCOMPARE(commands->Insert1->text(), section->Texts.at(106));
        QCOMPARE(commands->DeleteSatelitte1->text(), section->Texts.at(107));
        QCOMPARE(commands->Edit3->text(), section->Texts.at(114));
        QVERIFY(commands->Edit3->text() != S("Edit"));
        manager.ApplyLanguage(TLangManager::DefaultLangID);
        QCOMPARE(commands->Insert1->text(), S("Insert"));
        QCOMPARE(commands->MoveDown1->text(), S("Move Down"));
    }

    void satelliteDeleteRefillsTheListsAndGauges() {
        TListView* sats = List(TListKind::SAT);
        sats->sortByColumn(0, Qt::DescendingOrder);
        sats->FocusRecord(2); // SAT 2: transponders 2, 5, 8 and channels 0, 2, 3, 7
        DialogSeam::PushButton(TMsgButton::Yes);
        Window->RecordCommands()->DeleteSatelitte1->trigger();
        QCOMPARE(List(TListKind::SAT)->Model()->rowCount(), 5);
        QCOMPARE(List(TListKind::TP)->Model()->rowCount(), 9);
        QCOMPARE(List(TListKind::Channel)->Model()->rowCount(), 4);
        QCOMPARE(List(TListKind::LNB)->Model()->rowCount(), 4);
        QVERIFY(Window->Gauge(0)->Text().startsWith(S("5 ")));
        QVERIFY(Window->Gauge(1)->Text().startsWith(S("9 ")));
        QVERIFY(Window->Gauge(2)->Text().startsWith(S("4 ")));
        QVERIFY(Window->IsModified());
        QStringList names;
        TListModel* model = List(TListKind::SAT)->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->data(model->index(r, 1)).toString();
        QCOMPARE(names, (QStringList{S("SAT 0"), S("SAT 1"), S("SAT 3"), S("SAT 4"), S("SAT 5")}));
    }

    void channelMultiDeleteInTheSortedList() {
        TListView* channels = List(TListKind::Channel);
        channels->sortByColumn(0, Qt::DescendingOrder);
        QItemSelectionModel* selection = channels->selectionModel();
        selection->clear();
        for (int record : {2, 5, 3}) {
            const int row = channels->Proxy()->RowOfRecord(record);
            selection->setCurrentIndex(channels->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        DialogSeam::PushButton(TMsgButton::Yes);
        Window->RecordCommands()->Delete2->trigger();
        QCOMPARE(CHCount, uint16_t(5));
        QCOMPARE(channels->Model()->rowCount(), 5);
        QCOMPARE(Name16ToStr(CHList[2].Channel), std::string("CH 4"));
        QVERIFY(Window->IsModified());
        QVERIFY(Window->Gauge(2)->Text().startsWith(S("5 ")));
        // The focus stays at the display position of the last selected row (record 3).
        QCOMPARE(channels->currentIndex().row(), 4);
        QCOMPARE(channels->SelectedRecords().size(), size_t(1));
    }
};

QTEST_MAIN(TestMainWindowCommands)
#include "TestMainWindowCommands.moc"
