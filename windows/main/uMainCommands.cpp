// The main window's commands as actions with their shortcuts, the keys of the lists
// that switch tabs, files opened from the desktop (the command line, a drop, the recent
// files under Load Database) and the lists' place after a load.
#include "QM72TR_Software.h"

#include "uDocument.h"
#include "uErrorHandler.h"
#include "uIniFile.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"
#include "uRibbon.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <stdexcept>

namespace {

const QString IniName = QStringLiteral("QM72TR.ini");
constexpr const char* RecentSection = "RECENT";

struct TCommand {
    const char* Button;
    const char* Action;
    QKeyCombination Keys; // Qt::Key_unknown: none
    void (Tf_main::*Run)();
};

const TCommand Commands[] = {
    {"dxBarLargeButton1", "aLoadDatabase", Qt::CTRL | Qt::Key_O, &Tf_main::aLoadDatabaseExecute},
    {"dxBLB_Save", "aSaveDatabase", Qt::CTRL | Qt::Key_S, &Tf_main::dxBLB_SaveClick},
    {"dxBarLargeButton5", "aExportExcel", Qt::CTRL | Qt::Key_E, &Tf_main::aExportExcelExecute},
    {"dxBLB_Sites", "aSites", Qt::CTRL | Qt::Key_J, &Tf_main::aSitesExecute},
    {"dxBLB_Print", "aPrint", Qt::CTRL | Qt::Key_P, &Tf_main::aPrintExecute},
    {"dxBLB_ExportPdf", "aExportPdf", QKeyCombination(Qt::Key_unknown),
     &Tf_main::aExportPdfExecute},
    {"dxBLB_Import", "aImportList", Qt::CTRL | Qt::Key_I, &Tf_main::aImportListExecute},
    {"dxBLB_ExportSatXml", "aExportSatXml", QKeyCombination(Qt::Key_unknown),
     &Tf_main::aExportSatXmlExecute},
    {"dxBLB_Compare", "aCompare", Qt::CTRL | Qt::Key_M, &Tf_main::aCompareExecute},
    {"dxBLB_Settings", "aDeviceSettings", Qt::CTRL | Qt::Key_D, &Tf_main::dxBLB_SettingsClick},
    {"dxBLB_Check", "aCheck", Qt::CTRL | Qt::Key_K, &Tf_main::aCheckExecute},
    {"dxBarLargeButton2", "aHelp", QKeyCombination(Qt::Key_F1), &Tf_main::dxBarLargeButton2Click},
    {"dxBarLargeButton3", "aAbout", QKeyCombination(Qt::Key_unknown),
     &Tf_main::dxBarLargeButton3Click},
    {"dxBarLargeButton4", "aExit", Qt::CTRL | Qt::Key_Q, &Tf_main::dxBarLargeButton4Click},
};

QString KeysText(const QAction* action) {
    QStringList texts;
    for (const QKeySequence& key : action->shortcuts())
        texts << key.toString(QKeySequence::NativeText);
    return texts.join(QStringLiteral(", "));
}

} // namespace

void Tf_main::BuildCommandActions() {
    // Every command runs guarded: an error ends it in the general error handler. A
    // shortcut does what a click does, and nothing while the button is disabled.
    for (const TCommand& c : Commands) {
        QToolButton* button = Button(c.Button);
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(c.Action));
        if (c.Keys.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(c.Keys));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        const auto run = c.Run;
        connect(action, &QAction::triggered, this, [this, button, run] {
            if (button->isEnabled())
                RunGuarded([&] { (this->*run)(); });
        });
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        button->installEventFilter(this); // the hint with the shortcut
        CommandActions.emplace_back(button, action);
    }
    CommandActions.emplace_back(dxBLB_Undo, aUndo);
    CommandActions.emplace_back(dxBLB_Redo, aRedo);
    dxBLB_Undo->installEventFilter(this);
    dxBLB_Redo->installEventFilter(this);

    // Load Database offers the files last loaded or saved in a drop-down of its button.
    QToolButton* load = Button("dxBarLargeButton1");
    auto* recent = new QMenu(load);
    recent->setObjectName(QStringLiteral("RecentFilesMenu"));
    load->setMenu(recent);
    load->setPopupMode(QToolButton::MenuButtonPopup);
    // Room for the drop-down's arrow beside the caption.
    load->setStyleSheet(load->styleSheet() +
                        QStringLiteral("QToolButton[popupMode=\"1\"] { padding-right: 9px; }"));
    SetLargeButtonCaption(load, LargeButtonCaption(load)); // its width with the arrow
    ShowRecentFiles();

    ShowAccessKeys();

    // Ctrl+PgDown / Ctrl+Tab and Ctrl+PgUp / Ctrl+Shift+Tab switch the tabs wherever the
    // focus is in the window (a list would take them as moves otherwise); the list of the
    // new tab takes the focus.
    const struct {
        const char* Name;
        QKeySequence Keys[2];
        int Step;
    } tabKeys[] = {
        {"aNextTab",
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
         1},
        {"aPreviousTab",
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
         -1},
    };
    for (const auto& t : tabKeys) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(t.Name));
        action->setShortcuts({t.Keys[0], t.Keys[1]});
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        const int step = t.Step;
        connect(action, &QAction::triggered, this, [this, step] {
            const int count = cxPageControl1->count();
            cxPageControl1->setCurrentIndex((cxPageControl1->currentIndex() + step + count) %
                                            count);
            FocusCurrentList();
        });
    }
    for (TListView* view : Lists)
        view->setTabKeyNavigation(false); // Tab leaves the list for the next control
    // Down, Alt+Down and F4 on Load Database open its drop-down of recent files (the
    // window filters the command buttons' events).
    // Drops of database files onto the window.
    setAcceptDrops(true);
}

void Tf_main::FocusCurrentList() {
    if (QWidget* page = cxPageControl1->currentWidget())
        if (TListView* view = page->findChild<TListView*>())
            view->setFocus(Qt::OtherFocusReason);
}

void Tf_main::ShowAccessKeys() {
    std::vector<QToolButton*> buttons;
    for (const TCommand& c : Commands)
        buttons.push_back(Button(c.Button));
    AssignAccessKeys(buttons);
}

QAction* Tf_main::CommandAction(const QToolButton* button) const {
    for (const auto& [b, action] : CommandActions)
        if (b == button)
            return action;
    return nullptr;
}

QString Tf_main::ShownHint(const QToolButton* button) const {
    const QAction* action = CommandAction(button);
    const QString keys = action ? KeysText(action) : QString();
    return keys.isEmpty() ? button->toolTip()
                          : button->toolTip() + QStringLiteral(" (%1)").arg(keys);
}

bool Tf_main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (auto* button = qobject_cast<QToolButton*>(watched); button && CommandAction(button)) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ShownHint(button),
                               button);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* load = qobject_cast<QToolButton*>(watched);
        if (load && load->menu() && load->menu()->isEnabled()) {
            // A drop-down button's keys: Down, Alt+Down or F4 open its menu.
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Down &&
                 (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier)) ||
                (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
                load->showMenu();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// Opening files

void Tf_main::OpenDatabaseFile(const QString& fileName) {
    const QFileInfo chosen(fileName);
    if (IsWorkingCopy(fileName)) { // never taken for the user's database
        ForgetRecentFile(chosen.absoluteFilePath());
        RefuseWorkingCopy(fileName);
        return;
    }
    // The document reads the file with the reader its first byte names (by its name when
    // the byte names none). Only a file read whole replaces the database, clears the mark
    // and the history and has every list written.
    const TLoadOutcome outcome = Document_.Load(LocalPath(chosen.filePath()));
    if (outcome.Kind != TLoadOutcome::Loaded) {
        // Nothing changed: the database, the lists, the caption, the mark, the history.
        // A file that failed leaves the recent files; the message names it and says why
        // ("/home/me/x.db5: File not found.", "/home/me/x.qmd: File Error, wrong file
        // type.").
        ForgetRecentFile(chosen.absoluteFilePath());
        if (outcome.Kind == TLoadOutcome::FormatError) {
            TLoadOutcome named = outcome;
            named.Message = LocalPath(QDir::toNativeSeparators(chosen.absoluteFilePath())) + ": " +
                            outcome.Message;
            ReportLoadOutcome(named);
            return;
        }
        ReportLoadOutcome(outcome); // raises: the general error handler shows it
        return;
    }
    CurrentFile = chosen.absoluteFilePath();
    ShowCaption();
    ShowStatus("StatusLoaded", QDir::toNativeSeparators(CurrentFile));
    ResetListPositions();
    AddRecentFile(chosen.absoluteFilePath());
}

void Tf_main::LoadDatabaseFile(const QString& fileName) {
    if (SaveChangesFirst())
        OpenDatabaseFile(fileName);
}

void Tf_main::ResetListPositions() {
    for (TListView* view : Lists) {
        // A filter on a value of the previous file would hide rows of this one; the sort
        // order stays.
        view->Proxy()->ClearAllFilters();
        view->scrollToTop();
        if (view->Proxy()->rowCount() > 0)
            view->selectionModel()->setCurrentIndex(view->Proxy()->index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
        else
            view->selectionModel()->clear();
    }
}

void Tf_main::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void Tf_main::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString file = urls.front().toLocalFile();
    RunGuarded([this, &file] { LoadDatabaseFile(file); });
}

// ---------------------------------------------------------------------------------
// Recent files

void Tf_main::ReadRecentFiles() {
    const TIniFile ini(LocalPath(ConfigFile(IniName)));
    Recent.clear();
    for (int i = 1; i <= RecentFileCount; ++i) {
        const std::optional<std::string> file =
            ini.ReadString(RecentSection, "File" + std::to_string(i));
        if (file && !file->empty())
            Recent << QFile::decodeName(QByteArray::fromStdString(*file));
    }
    ShowRecentFiles();
}

void Tf_main::AddRecentFile(const QString& fileName) {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    Recent.removeAll(path);
    Recent.prepend(path);
    while (Recent.size() > RecentFileCount)
        Recent.removeLast();
    WriteRecentFiles();
}

void Tf_main::ForgetRecentFile(const QString& fileName) {
    if (Recent.removeAll(QFileInfo(fileName).absoluteFilePath()) > 0)
        WriteRecentFiles();
}

void Tf_main::WriteRecentFiles() {
    ShowRecentFiles();
    // Only its own section of QM72TR.ini changes. The list is a convenience: a
    // configuration folder that cannot be written must not fail the load or the save.
    try {
        TIniFile ini(LocalPath(ConfigFile(IniName)));
        for (int i = 0; i < RecentFileCount; ++i)
            ini.WriteString(RecentSection, "File" + std::to_string(i + 1),
                            i < Recent.size() ? LocalPath(Recent[i]) : std::string());
        ini.Save();
    } catch (const std::exception&) {
    }
}

void Tf_main::ShowRecentFiles() {
    QToolButton* load = Button("dxBarLargeButton1");
    QMenu* menu = load ? load->menu() : nullptr;
    if (!menu)
        return;
    menu->clear();
    for (int i = 0; i < Recent.size(); ++i) {
        const QString file = Recent[i];
        QAction* item = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        connect(item, &QAction::triggered, this,
                [this, file] { RunGuarded([this, &file] { LoadDatabaseFile(file); }); });
    }
    // The backups that Save Database keeps, reached from here too.
    if (!Recent.isEmpty())
        menu->addSeparator();
    QAction* backup = menu->addAction(LangConst(QStringLiteral("OpenBackup")));
    backup->setObjectName(QStringLiteral("OpenBackup"));
    connect(backup, &QAction::triggered, this,
            [this] { RunGuarded([this] { OpenBackupExecute(); }); });
}
