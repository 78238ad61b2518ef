// The window as a desktop user drives it: the commands' shortcuts, the keys on the
// lists' rows, switching tabs from a list, a file named on the command line or dropped
// onto the window, the recent files in QM72TR.ini, and the lists' place after a load.
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "uCompareWindow.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uIniFile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

QString FixtureFile(const char* name) {
    return Fixtures + QLatin1Char('/') + QLatin1String(name);
}

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs `command`; the modal window it opens is noted by its name and closed.
QString ModalOpenedBy(const std::function<void()>& command) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName() + QLatin1Char(' ') + modal->windowTitle();
            modal->close();
        }
    });
    command();
    QCoreApplication::processEvents();
    return shown;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;

    QString File(const QString& name) const { return Folders.File(name); }
    void PutFixture(const char* fixture, const QString& name) {
        QFile::remove(File(name));
        QVERIFY(QFile::copy(FixtureFile(fixture), File(name)));
    }
    void Open(const QString& startFile = QString()) {
        Window = std::make_unique<Tf_main>(*Document);
        Window->StartFile = startFile;
        Window->show();
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
    }
    TListView* List(TTable kind) const { return Window->List(kind); }
    // The open database.
    const TDatabase& Db() const { return Document->Database(); }
    QStringList ShownTitles() const {
        QStringList titles;
        for (const TShownDialog& d : DialogSeam::Shown())
            titles << d.Title;
        return titles;
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        QCOMPARE(Folders.End(), 0);
    }

    // Every ribbon command has its action; the shortcut runs it like a click, nothing
    // while the button is disabled, and the button's hint names the shortcut.
    void shortcutsRunTheCommands() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        const struct {
            const char* Button;
            const char* Hint;
        } hints[] = {
            {"dxBarLargeButton1", "Load Database (Ctrl+O)"},
            {"dxBLB_Save", "Save Database (Ctrl+S)"},
            {"dxBarLargeButton5", "Export to Excel (Ctrl+E)"},
            {"dxBLB_Settings", "Device Settings (Ctrl+D)"},
            {"dxBarLargeButton2", "Help (F1)"},
            {"dxBarLargeButton3", "About"},
            {"dxBarLargeButton4", "Exit (Ctrl+Q)"},
        };
        for (const auto& h : hints)
            QCOMPARE(Window->ShownHint(Window->Button(h.Button)), S(h.Hint));

        QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier); // nothing to save
        QVERIFY(DialogSeam::Shown().empty());
        Window->SetModified();
        DialogSeam::PushFileName(QString()); // cancel each dialog
        QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);
        DialogSeam::PushFileName(QString());
        QTest::keyClick(List(TTable::Channel), Qt::Key_E, Qt::ControlModifier);
        DialogSeam::PushButton(TMsgButton::No); // the save question of Load Database
        DialogSeam::PushFileName(QString());
        QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(ShownTitles(), (QStringList{S("Save Database"), S("Export to Excel"), S("Warning"),
                                             S("Open Database")}));
        QVERIFY(Window->IsModified());
    }

    // Enter and F2 open the focused record's editor, Insert inserts, Delete asks the
    // menu's question; the LNB list only edits.
    void keysOnTheRows() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        TListView* sats = List(TTable::SAT);
        Window->PageControl()->setCurrentIndex(int(TTable::SAT));
        sats->setFocus();
        sats->FocusRecord(1);
        QCOMPARE(ModalOpenedBy([&] { QTest::keyClick(sats, Qt::Key_Return); }),
                 S("F_SAT Satellite Details (2)"));
        QCOMPARE(ModalOpenedBy([&] { QTest::keyClick(sats, Qt::Key_F2); }),
                 S("F_SAT Satellite Details (2)"));
        QCOMPARE(ModalOpenedBy([&] { QTest::keyClick(sats, Qt::Key_Insert); }),
                 S("F_SAT Satellite Details (4)"));
        QCOMPARE(Db().SATCount, uint8_t(4));
        QCOMPARE(sats->FocusedRecord(), 3);

        DialogSeam::PushButton(TMsgButton::No);
        QTest::keyClick(sats, Qt::Key_Delete);
        QCOMPARE(DialogSeam::Shown().back().Text,
                 S("Do you want to delete the Satelitte?\n\rAll Transponders and Channels will "
                   "be deleted.\n\rSatellite (4) with 0 transponders and 0 channels"));
        QCOMPARE(Db().SATCount, uint8_t(4));
        DialogSeam::PushButton(TMsgButton::Yes);
        QTest::keyClick(sats, Qt::Key_Delete);
        QCOMPARE(Db().SATCount, uint8_t(3));

        TListView* channels = List(TTable::Channel);
        channels->FocusRecord(0);
        DialogSeam::PushButton(TMsgButton::Yes);
        QTest::keyClick(channels, Qt::Key_Delete);
        QCOMPARE(DialogSeam::Shown().back().Text,
                 S("Do you want to delete the selected channel(s)?"));
        QCOMPARE(Db().CHCount, uint16_t(5));

        TListView* lnbs = List(TTable::LNB);
        lnbs->FocusRecord(0);
        const size_t shownBefore = DialogSeam::Shown().size();
        QTest::keyClick(lnbs, Qt::Key_Delete);
        QTest::keyClick(lnbs, Qt::Key_Insert);
        QCOMPARE(DialogSeam::Shown().size(), shownBefore);
        QCOMPARE(Db().LNBCount, uint8_t(2));
        QCOMPARE(ModalOpenedBy([&] { QTest::keyClick(lnbs, Qt::Key_Enter); }),
                 S("F_LNB LNB Details (1)"));
    }

    // Ctrl+PgDown / Ctrl+Tab and Ctrl+PgUp / Ctrl+Shift+Tab switch tabs from a list and
    // from every other control of the window, and the new tab's list takes the focus; Tab
    // leaves the list instead of walking its cells.
    void tabsSwitchFromAList() {
        Open();
        QTabWidget* tabs = Window->PageControl();
        TListView* channels = List(TTable::Channel);
        QCOMPARE(QApplication::focusWidget(), channels); // where the program starts
        for (QWidget* from : std::initializer_list<QWidget*>{
                 Window->LanguageList(), Window->Button("dxBarLargeButton3"), tabs->tabBar()}) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 1);
            QCOMPARE(QApplication::focusWidget(), List(TTable::TP));
            from->setFocus();
            QTest::keyClick(from, Qt::Key_PageUp, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), channels);
        }
        QTest::keyClick(channels, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 3); // round to the last tab
        for (int k = 0; k < ListTableCount; ++k)
            QVERIFY(!List(ListAtTab(k))->tabKeyNavigation());
    }

    // Alt+Down opens the focused column's filter drop-down (Left and Right choose the
    // column), F3 sorts by that column and again the other way round; the focused record
    // stays focused. Lists without filters open nothing.
    void filterAndSortTheFocusedColumnFromTheKeyboard() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        TListView* channels = List(TTable::Channel);
        QCOMPARE(QApplication::focusWidget(), channels);
        QCOMPARE(channels->currentIndex(), channels->Proxy()->index(0, 0));
        QTest::keyClick(channels, Qt::Key_Right);
        QCOMPARE(channels->currentIndex().column(), 1); // Satellite
        QTest::keyClick(channels, Qt::Key_Down, Qt::AltModifier);
        QWidget* dropDown = QApplication::activePopupWidget();
        QVERIFY(dropDown);
        QCOMPARE(dropDown->objectName(), S("FilterDropDown"));
        QTest::keyClicks(QApplication::focusWidget(), S("Hot"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(channels->Proxy()->IsColumnFiltered(1));
        QVERIFY(!channels->Proxy()->IsColumnFiltered(0));
        QCOMPARE(channels->Proxy()->rowCount(), 2); // the Hot Bird channels
        QTRY_COMPARE(QApplication::focusWidget(), channels);
        channels->Proxy()->ClearAllFilters();

        // F3 on the Name column: ascending, then descending, the focused record kept.
        channels->FocusRecord(2);
        QTest::keyClick(channels, Qt::Key_Right);
        QTest::keyClick(channels, Qt::Key_Right);
        QCOMPARE(channels->currentIndex().column(), 3);
        QHeaderView* header = channels->horizontalHeader();
        std::vector<QStringList> shown;
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
            QTest::keyClick(channels, Qt::Key_F3);
            QCOMPARE(header->sortIndicatorSection(), 3);
            QCOMPARE(header->sortIndicatorOrder(), order);
            QCOMPARE(channels->FocusedRecord(), 2);
            QStringList names;
            for (int r = 0; r < channels->Proxy()->rowCount(); ++r)
                names << channels->Proxy()->index(r, 3).data().toString();
            shown.push_back(names);
        }
        // A header click sorts the same way.
        channels->sortByColumn(3, Qt::AscendingOrder);
        QStringList clicked;
        for (int r = 0; r < channels->Proxy()->rowCount(); ++r)
            clicked << channels->Proxy()->index(r, 3).data().toString();
        QCOMPARE(shown[0], clicked);
        QStringList reversed = shown[0];
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(shown[1], reversed);
        QVERIFY(shown[0] != shown[1]);
        QCOMPARE(shown[2], shown[0]);

        TListView* sats = List(TTable::SAT);
        Window->PageControl()->setCurrentIndex(int(TTable::SAT));
        QCOMPARE(QApplication::focusWidget(), sats);
        QTest::keyClick(sats, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(sats, Qt::Key_F3);
        QCOMPARE(sats->horizontalHeader()->sortIndicatorSection(), 0);
    }

    // Down, Alt+Down and F4 on Load Database open its recent files; the arrow keys and
    // Enter open one.
    void recentFilesFromTheKeyboard() {
        Open();
        QToolButton* load = Window->Button("dxBarLargeButton1");
        for (const char* name : {"first.db5", "second.db5"}) {
            QVERIFY(QFile::copy(FixtureFile("small.db5"), File(QLatin1String(name))));
            Window->OpenDatabaseFile(File(QLatin1String(name)));
        }
        Document->Replace(*std::make_unique<TDatabase>());
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
        } opening[] = {{Qt::Key_Down, Qt::NoModifier},
                       {Qt::Key_Down, Qt::AltModifier},
                       {Qt::Key_F4, Qt::NoModifier}};
        for (const auto& o : opening) {
            load->setFocus();
            QString shown;
            QTimer::singleShot(0, [&shown] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    shown = menu->objectName();
                    QTest::keyClick(menu, Qt::Key_Escape);
                }
            });
            QTest::keyClick(load, o.Key, o.Modifiers);
            QCOMPARE(shown, S("RecentFilesMenu"));
        }
        QVERIFY(DialogSeam::Shown().empty()); // no open dialog: the button was not clicked
        QCOMPARE(Db().SATCount, uint8_t(0));
        QTimer::singleShot(0, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        });
        QTest::keyClick(load, Qt::Key_F4);
        QCOMPARE(Window->RecentFiles().front(), File(QStringLiteral("first.db5")));
        QCOMPARE(Db().SATCount, uint8_t(3));
    }

    // `qm72tr FILE` reads FILE instead of the default database, with the reader its
    // extension asks for and the path in the caption.
    void aFileFromTheCommandLine() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        const QString old = File(QStringLiteral("Backup.QMD"));
        QVERIFY(QFile::copy(FixtureFile("small-old.qmd"), old));
        Open(old);
        QCOMPARE(Window->windowTitle(), S("DVB-S2 HD PC Software - ") + old);
        QCOMPARE(Db().SATCount, uint8_t(3));
        QCOMPARE(Db().DevSettings.ExtByteB, uint8_t(0)); // the old format has no such field
        QVERIFY(!Window->IsModified());
        QCOMPARE(Window->RecentFiles(), QStringList{old});

        // A file that cannot be read: the error box, the lists stay empty.
        Window.reset();
        Document = std::make_unique<TDocument>();
        DialogSeam::Clear();
        Open(File(QStringLiteral("missing.db5")));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        QCOMPARE(DialogSeam::Shown()[0].Icon, TMsgIcon::Error);
        QCOMPARE(Db().SATCount, uint8_t(0));
    }

    // A file dropped onto the window loads as Load Database would, after the save
    // question when something changed.
    void aDroppedFileLoads() {
        Open();
        Window->SetModified();
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(FixtureFile("small.db5"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.get(), &enter);
        QVERIFY(enter.isAccepted());
        DialogSeam::PushButton(TMsgButton::No);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.get(), &drop);
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        QCOMPARE(DialogSeam::Shown()[0].Text, S("Do you want to save changes?"));
        QCOMPARE(Db().SATCount, uint8_t(3));
        QVERIFY(!Window->IsModified());
        QCOMPARE(Window->windowTitle(), S("DVB-S2 HD PC Software - ") + FixtureFile("small.db5"));
        delete data;
    }

    // The last files loaded or saved, newest first, in a section of their own of
    // QM72TR.ini; the other sections stay as they were.
    void recentFilesInTheIni() {
        const QString ini = File(QStringLiteral("QM72TR.ini"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[FORM]\r\nLEFT=10\r\nTOP=20\r\nWIDTH=900\r\nHEIGHT=650\r\nLANG=0\r\n"
                    "[MINE]\r\nKEY=kept\r\n");
        }
        Open();
        QVERIFY(Window->RecentFiles().isEmpty());
        QToolButton* load = Window->Button("dxBarLargeButton1");
        QVERIFY(load->menu());
        // Without recent files the drop-down still offers the backups.
        QVERIFY(load->menu()->isEnabled());
        QCOMPARE(load->menu()->actions().size(), 1);
        QCOMPARE(load->menu()->actions().front()->objectName(), QStringLiteral("OpenBackup"));
        for (int i = 0; i < 10; ++i) {
            const QString name = File(QStringLiteral("db%1.db5").arg(i));
            QVERIFY(QFile::copy(FixtureFile("small.db5"), name));
            Window->OpenDatabaseFile(name);
        }
        Window->OpenDatabaseFile(File(QStringLiteral("db5.db5"))); // again: to the top
        QCOMPARE(Window->RecentFiles().size(), Tf_main::RecentFileCount);
        QCOMPARE(Window->RecentFiles().front(), File(QStringLiteral("db5.db5")));
        QCOMPARE(Window->RecentFiles().at(1), File(QStringLiteral("db9.db5")));
        QVERIFY(!Window->RecentFiles().contains(File(QStringLiteral("db1.db5"))));

        const TIniFile read(ini.toStdString());
        QCOMPARE(read.ReadString("MINE", "KEY").value_or(""), std::string("kept"));
        QCOMPARE(read.ReadInteger("FORM", "WIDTH", 0), 900);
        QCOMPARE(QString::fromStdString(read.ReadString("RECENT", "File1").value_or("")),
                 File(QStringLiteral("db5.db5")));

        // A new window offers them; the menu item loads its file.
        Window.reset();
        Document = std::make_unique<TDocument>();
        Open();
        QCOMPARE(Window->RecentFiles().size(), Tf_main::RecentFileCount);
        QMenu* menu = Window->Button("dxBarLargeButton1")->menu();
        // The recent files, a separator and "Open a backup...".
        QCOMPARE(menu->actions().size(), Tf_main::RecentFileCount + 2);
        menu->actions().at(1)->trigger();
        QCOMPARE(Window->windowTitle(),
                 S("DVB-S2 HD PC Software - ") + File(QStringLiteral("db9.db5")));
        QCOMPARE(Db().SATCount, uint8_t(3));
    }

    // After a load the lists start at their top, first row focused, without the column
    // filters of the previous file; the sort order stays.
    void aLoadStartsTheListsAtTheirTop() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        TListView* channels = List(TTable::Channel);
        channels->sortByColumn(3, Qt::DescendingOrder);
        TColumnFilter filter;
        filter.Conditions.push_back({TFilterOperator::Equal, {QVariant(S("nothing like it"))}});
        channels->Proxy()->SetColumnFilter(3, filter);
        QCOMPARE(channels->Proxy()->rowCount(), 0);
        Window->OpenDatabaseFile(FixtureFile("small.db5"));
        QVERIFY(!channels->Proxy()->HasFilter());
        QCOMPARE(channels->Proxy()->rowCount(), 6);
        QCOMPARE(channels->currentIndex().row(), 0);
        QCOMPARE(channels->horizontalHeader()->sortIndicatorSection(), 3);
        QCOMPARE(channels->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(Document->UndoStack()->count(), 0);
    }
    // Every ribbon command has an access key in every shipped language, no two alike, and
    // Alt with it runs the command.
    void accessKeysInEveryLanguage() {
        QDir program(Folders.ProgramPath());
        for (const char* lng : {"German.lng", "Turkish.lng"})
            QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") +
                                    QLatin1String(lng),
                                program.filePath(QLatin1String(lng))));
        Open();
        const char* const buttons[] = {
            "dxBarLargeButton1", "dxBLB_Save",        "dxBarLargeButton5", "dxBLB_Settings",
            "dxBarLargeButton2", "dxBarLargeButton3", "dxBarLargeButton4"};
        QCOMPARE(Window->LanguageList()->count(), 3);
        for (int language = 0; language < 3; ++language) {
            Window->LanguageList()->setCurrentIndex(language);
            QString keys;
            for (const char* name : buttons) {
                const QString text = Window->Button(name)->text();
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                QVERIFY2(amp >= 0 && amp + 1 < text.size() && text[amp + 1].isLetterOrNumber(),
                         qPrintable(text));
                QVERIFY2(!keys.contains(text[amp + 1].toUpper()), qPrintable(text));
                keys += text[amp + 1].toUpper();
            }
        }
        Window->LanguageList()->setCurrentIndex(0);
        const QString load = Window->Button("dxBarLargeButton1")->text();
        const QChar key = load[load.indexOf(QLatin1Char('&')) + 1];
        DialogSeam::PushFileName(QString());
        QTest::keyClick(Window.get(), key.toLower().toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(ShownTitles(), QStringList{S("Open Database")}); // a click shown first
    }

    // Load Database, Import, Compare with... and Open a backup open where the user's files
    // are: in the folder of the file last loaded or saved (the backups folder for a backup),
    // and none of them lists the program's working copy. The working copy named all the
    // same (typed, dropped, a recent file) is refused with a message, and nothing changes.
    void fileDialogsOpenAmongTheUsersFilesWithoutTheWorkingCopy() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        PutFixture("small.db5", QStringLiteral("QM72TR.db5")); // the working copy
        PutFixture("small.db5", QStringLiteral("other.db5"));
        QTemporaryDir user;
        QVERIFY(QFile::copy(FixtureFile("small.db5"), user.filePath(QStringLiteral("mine.db5"))));
        Open();
        const QString workingCopy = File(QStringLiteral("QM72TR.db5"));
        const QString backups = File(QStringLiteral("backups"));
        const struct {
            const char* Name;
            void (Tf_main::*Command)();
        } commands[] = {{"Load", &Tf_main::aLoadDatabaseExecute},
                        {"Import", &Tf_main::aImportListExecute},
                        {"Compare", &Tf_main::aCompareExecute},
                        {"Backup", &Tf_main::OpenBackupExecute}};
        // The folder each dialog opens in and the files it lists there, once it shows
        // `expected` (or after some seconds); the dialog is then closed.
        const auto shown = [this](void (Tf_main::*command)(), const QString& expected) {
            QString folder;
            QStringList names;
            int polls = 0;
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                const auto* view =
                    dialog ? dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"))
                           : nullptr;
                if (!view)
                    return;
                QStringList listed;
                for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                    listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
                if (!listed.contains(expected) && ++polls < 300)
                    return;
                poll.stop();
                folder = QDir::cleanPath(dialog->directory().absolutePath());
                names = listed;
                dialog->close();
            });
            poll.start();
            (Window.get()->*command)();
            return std::pair(folder, names);
        };
        DialogSeam::SetScripted(false);
        // After a load from the user's folder.
        Window->LoadDatabaseFile(user.filePath(QStringLiteral("mine.db5")));
        for (const auto& c : commands) {
            const bool backup = QLatin1String(c.Name) == QLatin1String("Backup");
            const auto [folder, names] =
                shown(c.Command, backup ? QString() : QStringLiteral("mine.db5"));
            QVERIFY2(folder == QDir::cleanPath(backup ? backups : user.path()),
                     qPrintable(QLatin1String(c.Name) + QStringLiteral(": ") + folder));
        }
        // After a load from the program's own folder: the working copy beside it is left out.
        Window->LoadDatabaseFile(File(QStringLiteral("QM72TR.qmd")));
        QCOMPARE(Window->CurrentFileName(), File(QStringLiteral("QM72TR.qmd")));
        for (const auto& c : commands) {
            if (QLatin1String(c.Name) == QLatin1String("Backup"))
                continue;
            const auto [folder, names] = shown(c.Command, QStringLiteral("other.db5"));
            QCOMPARE(folder, QDir::cleanPath(Folders.ProgramPath()));
            QVERIFY2(names.contains(QStringLiteral("other.db5")), c.Name);
            QVERIFY2(!names.contains(QStringLiteral("QM72TR.db5")), c.Name);
        }
        DialogSeam::SetScripted(true);

        // Named all the same, the working copy is refused, and nothing changes.
        const QString caption = Window->windowTitle();
        const std::vector<uint8_t> before = SaveDatabaseToBuffer(Db());
        DialogSeam::Clear();
        DialogSeam::PushFileName(workingCopy);
        Window->aLoadDatabaseExecute();
        Window->LoadDatabaseFile(workingCopy);
        int compared = 0;
        TCompareWindow::Runner() = [&compared](TCompareWindow&) { ++compared; };
        DialogSeam::PushFileName(workingCopy);
        Window->aCompareExecute();
        TCompareWindow::Runner() = {};
        QCOMPARE(compared, 0);
        QCOMPARE(Window->windowTitle(), caption);
        QVERIFY(SaveDatabaseToBuffer(Db()) == before);
        QVERIFY(!Window->RecentFiles().contains(QFileInfo(workingCopy).absoluteFilePath()));
        QStringList messages;
        for (const TShownDialog& d : DialogSeam::Shown())
            if (d.Kind == TShownDialog::Message)
                messages << d.Text;
        QCOMPARE(messages.size(), 3);
        for (const QString& m : messages)
            QVERIFY2(m.startsWith(QDir::toNativeSeparators(workingCopy) +
                                  QStringLiteral(" is the program's working copy")),
                     qPrintable(m));
    }

    // The drop-down part of Load Database and of Compare keeps its arrow under the mouse:
    // no dark box over it, the arrow drawn.
    void dropDownArrowsStayVisibleUnderTheMouse() {
        PutFixture("small.db5", QStringLiteral("QM72TR.qmd"));
        Open();
        for (const char* name : {"dxBarLargeButton1", "dxBLB_Compare"}) {
            QToolButton* button = Window->Button(name);
            const QPoint arrow(button->width() - 5, button->height() / 2);
            QTest::mouseMove(button, arrow);
            QTRY_VERIFY(button->underMouse());
            const QImage picture = button->grab().toImage();
            int dark = 0, blue = 0, all = 0;
            for (int y = 2; y < picture.height() - 2; ++y)
                for (int x = picture.width() - 12; x < picture.width() - 1; ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    ++all;
                    dark += std::max({c.red(), c.green(), c.blue()}) < 40 ? 1 : 0;
                    blue += c.blue() > c.red() + 60 && c.blue() < 200 ? 1 : 0;
                }
            QVERIFY2(dark * 10 < all, qPrintable(QStringLiteral("%1: %2 of %3 pixels nearly black")
                                                     .arg(QLatin1String(name))
                                                     .arg(dark)
                                                     .arg(all)));
            QVERIFY2(blue >= 4, name);
            QTest::mouseMove(Window.get(), QPoint(Window->width() / 2, Window->height() / 2));
        }
    }
};

QTEST_MAIN(TestDesktop)
#include "TestDesktop.moc"
