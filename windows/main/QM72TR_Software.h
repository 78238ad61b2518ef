// The main window f_main: ribbon with the database commands and the gauges, the four
// lists on their tabs, the status bar; start-up with QM72TR.ini and the default
// database, the close question and the INI at close.
#pragma once

#include "uDatabase.h"
#include "uDialogs.h"
#include "uListView.h"
#include "uRecordCommands.h"

#include <QLabel>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDockWidget;
class TDKLanguageController;
class QTabWidget;
class QToolButton;
class TGauge;
class TKeyboardPanel;
class TRibbon;
class TRibbonGroup;
class QAction;
class TCheckPanel;
class TDocument;
class TElidedLabel;
struct TDocumentChange;
class TListBinding;
struct TRecordRef;

class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    // Creation runs FormCreate: the language list, the size and the language from
    // QM72TR.ini.
    // The window shows and changes `document`, which outlives it.
    explicit Tf_main(TDocument& document, QWidget* parent = nullptr);
    ~Tf_main() override;

    // The document the window shows (the open database and its history).
    TDocument& Document() const { return Document_; }

    // --- the lists (for the record commands and the editors) -------------------------
    TListView* List(TTable kind) const { return Lists[size_t(kind)]; }
    int FocusedRecord(TTable kind) const { return List(kind)->FocusedRecord(); }
    std::vector<int> SelectedRecords(TTable kind) const { return List(kind)->SelectedRecords(); }
    QTabWidget* PageControl() const { return cxPageControl1; }

    void FillLNBRow(int index);
    void FillSATRow(int index);
    void FillTPRow(int index);
    void FillChannelRow(int index);
    void FillRow(TTable kind, int index);
    void BeginListUpdate(TTable list);
    void EndListUpdate(TTable list);
    void FocusRecord(TTable list, int index);
    // Sets the modified mark (through the document: an OK that changed nothing).
    void SetModified();

    void RefillList(TTable kind);
    void RefreshAllLists();
    void ShowCounts();

    // --- the modified mark and the ribbon ------------------------------------------
    // The mark is the document's; the Save Database button mirrors it.
    bool IsModified() const;
    TGauge* Gauge(int index) const { return Gauges[size_t(index)]; } // 0 SAT, 1 TP, 2 CH
    QToolButton* Button(const char* objectName) const;

    // --- commands of the ribbon ------------------------------------------------------
    void aLoadDatabaseExecute();
    void dxBLB_SaveClick();
    void aExportExcelExecute();
    // Print... (Ctrl+P) and Export as PDF: the list of the active tab as it is shown, in
    // the print preview or as a PDF file.
    void aPrintExecute();
    // Sites: the installation sites window (Ctrl+J).
    void aSitesExecute();
    void aExportPdfExecute();
    void dxBLB_SettingsClick();
    void dxBarLargeButton2Click(); // Help
    void dxBarLargeButton3Click(); // About
    void dxBarLargeButton4Click(); // Exit
    // Transponder lists: a list merged into the tables after its preview, and the tables
    // written as a satellites.xml list (uImportCommands).
    void aImportListExecute();
    void aExportSatXmlExecute();
    // Compare with... (the database against another file, uCompareCommands) and Compare
    // with the file on disk (the one last loaded or saved); `format` nothing: by content.
    void aCompareExecute();
    void aCompareDiskExecute();
    void CompareWithFile(const QString& fileName, std::optional<TDatabaseFormat> format);

    // Check (Ctrl+K): shows the data-quality panel, docked below the lists and made on
    // first use, with the focus in it.
    void aCheckExecute();
    TCheckPanel* CheckPanel() const { return CheckPanel_; }
    QDockWidget* CheckPanelDock() const { return CheckDock; }
    // A record in its list: its tab in front, its row focused (the list's filters are
    // cleared when they hide it). The settings block opens Device Settings.
    void ShowRecord(const TRecordRef& record);

    // Undo and Redo (the ribbon's buttons, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y).
    QAction* UndoAction() const { return aUndo; }
    QAction* RedoAction() const { return aRedo; }

    // --- commands as actions, files from the desktop ------------------------------------
    // The action behind a ribbon button (its shortcut works anywhere in the window; it
    // does nothing while its button is disabled). Null for a button without one.
    QAction* CommandAction(const QToolButton* button) const;
    // What the button's hint shows: its hint and the shortcut of its action.
    QString ShownHint(const QToolButton* button) const;
    // Reads a database file as Load Database does after its dialog: the reader by the
    // extension, the caption, every list from its top with the filters cleared, the
    // recent files. Asks nothing.
    void OpenDatabaseFile(const QString& fileName);
    // Load Database's save question, then OpenDatabaseFile (a dropped file, a recent one).
    void LoadDatabaseFile(const QString& fileName);
    // A file named on the command line, read at start in place of the default database.
    QString StartFile;
    // The files last loaded or saved, newest first (at most RecentFileCount).
    static constexpr int RecentFileCount = 8;
    QStringList RecentFiles() const { return Recent; }
    void AddRecentFile(const QString& fileName);
    // A file that failed to load leaves the recent files.
    void ForgetRecentFile(const QString& fileName);

    // The question before unsaved changes would be dropped (closing, Load Database, a
    // dropped or recent file): true when the command may go on, that is nothing is
    // unsaved, the answer was No, or Yes and the database was saved. Cancel (Escape) and
    // a cancelled save dialog give false; a failed save raises its error.
    bool SaveChangesFirst();

    // Save Database itself: false when the dialog was cancelled; an input/output error
    // raises. The mark is cleared only when the chosen file holds the database.
    bool SaveDatabaseCommand();

    // What About and Device Settings open; the windows that do it belong to the shell
    // and to other parts of the program.
    std::function<void()> OnAbout;
    std::function<void()> OnDeviceSettings;

    // The file dialogs (they keep the names chosen last).
    TFileDialog odDatabase;
    TFileDialog sdDatabase;
    TFileDialog sdExcel;
    TFileDialog sdPdf;
    TFileDialog odImport;
    TFileDialog sdSatXml;
    TFileDialog odCompare;
    TFileDialog odBackup; // Load Database's "Open a backup...": starts in the backups folder

    // Load Database's "Open a backup...": the save question, then a backup chosen in the
    // backups folder is read as Load Database reads a file.
    void OpenBackupExecute();
    // Whether `fileName` is the program's working copy (QM72TR.db5 of the configuration
    // folder, which Save Database writes first): it is never loaded or compared.
    bool IsWorkingCopy(const QString& fileName) const;
    // The status bar's confirmation: what was written or read where.
    // The whole text; the status bar shows it shortened to its room, whole in the tooltip.
    QString StatusMessageText() const;
    // The file last loaded or saved (empty before either).
    QString CurrentFileName() const { return CurrentFile; }

    // --- language ------------------------------------------------------------------
    QComboBox* LanguageList() const { return cxCB_Lang; }
    // After a change of language: the filter texts from the constants.
    void dkLCLanguageChanged();
    // The window's language controller (its translatable properties join it).
    TDKLanguageController* LanguageController() const { return dkLC.get(); }
    // The window's translatable texts (section "f_main"): ID, current text, setter.
    TTranslatableTexts TranslatableTexts();

    // --- start-up and shutdown -------------------------------------------------------
    void FormShow();
    // Returns false when the window must stay open (the save question was cancelled, the
    // save did not happen, or an error was shown).
    bool FormCloseQuery();

    // The status bar's keyboard panel.
    TKeyboardPanel* KeyboardPanel() const { return KeyboardPanel_; }

    // --- record commands: popup menus, double-click, insert, delete, edit -------------
    TRecordCommands* RecordCommands() const { return RecordCommands_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildRibbon();
    void BuildLists();
    void BuildStatusBar();
    void FillLanguageList();
    // The three gauges stand in one column: their captions share the widest one's width.
    void AlignGaugeCaptions();
    void cxCB_LangPropertiesChange();
    void ReadConfiguration();
    // The window with its frame inside the available area of its screen (at 800 x 600 the
    // status bar would otherwise start below the screen's edge).
    void KeepInsideScreen();
    QSize ShownSize; // the size the window was shown with (KeepInsideScreen)
    void WriteConfiguration();
    // Writes the lists, gauges and focus that a change of the document asks for.
    void ApplyDocumentChange(const TDocumentChange& change);
    // The undo and redo buttons' state and hints (after a step and a change of language).
    void ShowHistory();
    void BuildHistoryGroup(TRibbon* ribbon);
    // The Check button's caption and hint in the language in force.
    void ShowCheckTexts();
    void BuildListGroup(TRibbon* ribbon);
    // The texts of the transponder lists' group and file dialogs in the language in force.
    void ShowListGroupTexts();
    // The buttons Print... and Export as PDF and the PDF dialog in the language in force.
    void ShowPrintTexts();
    // The database file printed in a list's header: the one last loaded or saved, else
    // the default database read at start; empty when there is none.
    QString PrintedDatabaseFile() const;
    QString StartDatabase; // the default database, when it was read at start
    void BuildCommandActions();
    // The ribbon buttons' access keys in the language in force.
    void ShowAccessKeys();
    void ShowRecentFiles();
    // Where Load Database, Import and Compare with... open: the folder of the file last
    // loaded or saved (in this run, else the newest recent file), else the home folder.
    QString DatabaseFolder() const;
    // A file dialog that opens a database or a list: in `folder`, without the working copy.
    void PrepareOpenDialog(TFileDialog& dialog, const QString& folder) const;
    // The message that the working copy is not loaded or compared.
    void RefuseWorkingCopy(const QString& fileName);
    // The list of the tab in front takes the keyboard focus.
    void FocusCurrentList();
    void ReadRecentFiles();
    void WriteRecentFiles(); // the menu and QM72TR.ini's section
    // The lists after a load: filters cleared, the first row focused, scrolled to the top.
    void ResetListPositions();

    TDocument& Document_;
    std::array<TListView*, ListTableCount> Lists{};
    std::array<TListBinding*, ListTableCount> Bindings{}; // children of the views
    std::array<TGauge*, 3> Gauges{};
    TRibbon* Ribbon = nullptr;
    QTabWidget* cxPageControl1 = nullptr;
    QToolButton* dxBLB_Save = nullptr;
    QToolButton* dxBLB_Settings = nullptr;
    QToolButton* dxBLB_Undo = nullptr;
    QToolButton* dxBLB_Redo = nullptr;
    QToolButton* dxBLB_Check = nullptr;
    TCheckPanel* CheckPanel_ = nullptr;
    QDockWidget* CheckDock = nullptr;
    int CheckDockHeight = 190; // the panel's height when it is shown (QM72TR.ini)
    void MakeCheckPanel();
    TRibbonGroup* HistoryGroup = nullptr;
    TRibbonGroup* ListGroup = nullptr;
    QAction* aUndo = nullptr;
    QAction* aRedo = nullptr;
    std::vector<std::pair<QToolButton*, QAction*>> CommandActions;
    QStringList Recent;
    QComboBox* cxCB_Lang = nullptr;
    int LangListIndex = 0; // the entry of the language in force (-1: none selected)
    // LANG of QM72TR.ini when it names an entry beyond the list (its translation file is
    // gone): written back as it was until the user picks a language; -1 otherwise.
    int KeptLang = -1;
    TKeyboardPanel* KeyboardPanel_ = nullptr;
    QLabel* StatusText = nullptr;
    TElidedLabel* StatusMessage = nullptr;
    QString CurrentFile;
    // The caption: the file last loaded or saved, and " *" while there are unsaved changes.
    void ShowCaption();
    void ShowModifiedMark();
    // The status bar's confirmation: the text of `constant` with the file's name; written
    // again in the new language after a switch.
    void ShowStatus(const char* constant, const QString& argument);
    const char* StatusConstant = nullptr;
    QString StatusArgument;
    bool Shown = false;
    std::unique_ptr<TDKLanguageController> dkLC;

    // Record commands (uRecordCommands).
    void BuildRecordCommands();
    TListsByCallbacks RecordLists;
    TRecordCommands* RecordCommands_ = nullptr;
};

// Keyboard state in the status bar: CAPS, NUM, SCRL drawn active while that lock is
// on, and INS or OVR, toggled by the Insert key. Each indicator has a text for either
// state, as translation files give them.
class TKeyboardPanel : public QWidget {
    Q_OBJECT
public:
    enum TLock { CapsLock = 0, NumLock = 1, ScrollLock = 2 };
    // The eight texts: caps on, caps off, num on, num off, scroll on, scroll off,
    // overwrite (insert key active), insert.
    enum TText { CapsOn, CapsOff, NumOn, NumOff, ScrollOn, ScrollOff, Overwriting, Inserting };
    static constexpr int TextCount = 8;

    explicit TKeyboardPanel(QWidget* parent = nullptr);
    void Refresh();
    bool IsActive(TLock lock) const;
    QString LockText(TLock lock) const; // what the lock's indicator shows now
    bool IsOverwrite() const { return Overwrite; }
    QString InsertText() const;
    void SetText(TText which, const QString& text);
    QString Text(TText which) const { return Texts[size_t(which)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTexts();
    std::array<QLabel*, 4> Labels{};
    std::array<QString, TextCount> Texts;
    bool Overwrite = false;
};
