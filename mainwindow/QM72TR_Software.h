// The main window f_main: ribbon with the database commands and the gauges, the four
// lists on their tabs, the status bar; start-up with QM72TR.ini and the default
// database, the close question and the INI at close.
#pragma once

#include "uDialogs.h"
#include "uListView.h"
#include "uMainLink.h"
#include "uRecordCommands.h"

#include <QLabel>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class TDKLanguageController;
class QTabWidget;
class QToolButton;
class TGauge;
class TKeyboardPanel;
class TRibbonGroup;

class Tf_main : public QMainWindow, public TMainWindowLink {
    Q_OBJECT
public:
    // Creation runs FormCreate: the language list, the size and the language from
    // QM72TR.ini.
    explicit Tf_main(QWidget* parent = nullptr);
    ~Tf_main() override;

    // --- the lists (for the record commands and the editors) -------------------------
    TListView* List(TListKind kind) const { return Lists[size_t(kind)]; }
    int FocusedRecord(TListKind kind) const { return List(kind)->FocusedRecord(); }
    std::vector<int> SelectedRecords(TListKind kind) const { return List(kind)->SelectedRecords(); }
    QTabWidget* PageControl() const { return cxPageControl1; }

    void FillLNBRow(int index) override;
    void FillSATRow(int index) override;
    void FillTPRow(int index) override;
    void FillChannelRow(int index) override;
    void FillRow(TListKind kind, int index);
    void BeginListUpdate(TListKind list) override;
    void EndListUpdate(TListKind list) override;
    void FocusRecord(TListKind list, int index) override;
    void SetModified() override;
    QWidget* MainWidget() override { return this; }

    void RefillList(TListKind kind);
    void RefreshAllLists();
    void ShowCounts();

    // --- the modified mark and the ribbon ------------------------------------------
    bool IsModified() const;
    void ClearModified();
    TGauge* Gauge(int index) const { return Gauges[size_t(index)]; } // 0 SAT, 1 TP, 2 CH
    QToolButton* Button(const char* objectName) const;

    // --- commands of the ribbon ------------------------------------------------------
    void aLoadDatabaseExecute();
    void dxBLB_SaveClick();
    void aExportExcelExecute();
    void dxBLB_SettingsClick();
    void dxBarLargeButton2Click(); // Help
    void dxBarLargeButton3Click(); // About
    void dxBarLargeButton4Click(); // Exit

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

    // --- language ------------------------------------------------------------------
    QComboBox* LanguageList() const { return cxCB_Lang; }
    // After a change of language: the filter texts from the constants.
    void dkLCLanguageChanged();
    // The window's language controller (its translatable properties join it).
    TDKLanguageController* LanguageController() const { return dkLC.get(); }

    // --- start-up and shutdown -------------------------------------------------------
    void FormShow();
    // Returns false when the window must stay open (an error was shown).
    bool FormCloseQuery();

    // The status bar's keyboard panel.
    TKeyboardPanel* KeyboardPanel() const { return KeyboardPanel_; }

    // --- record commands: popup menus, double-click, insert, delete, edit -------------
    TRecordCommands* RecordCommands() const { return RecordCommands_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void BuildRibbon();
    void BuildLists();
    void BuildStatusBar();
    void FillLanguageList();
    void cxCB_LangPropertiesChange();
    void ReadConfiguration();
    void WriteConfiguration();
    // Reads a database file; when the reader raises, the tables get back what they held
    // before and the error goes on to the caller.
    void ReadDatabaseFile(const QString& fileName, bool oldFormat);

    std::array<TListView*, ListKindCount> Lists{};
    std::array<TGauge*, 3> Gauges{};
    QTabWidget* cxPageControl1 = nullptr;
    QToolButton* dxBLB_Save = nullptr;
    QToolButton* dxBLB_Settings = nullptr;
    QComboBox* cxCB_Lang = nullptr;
    TKeyboardPanel* KeyboardPanel_ = nullptr;
    QLabel* StatusText = nullptr;
    bool Shown = false;
    std::unique_ptr<TDKLanguageController> dkLC;

    // Record commands (uRecordCommands).
    void BuildRecordCommands();
    TListsByCallbacks RecordLists;
    TRecordCommands* RecordCommands_ = nullptr;
};

// The one main window (null before it is created).
extern Tf_main* f_main;

// Keyboard state in the status bar: CAPS, NUM, SCRL drawn active while that lock is
// on, and INS or OVR, toggled by the Insert key.
class TKeyboardPanel : public QWidget {
    Q_OBJECT
public:
    explicit TKeyboardPanel(QWidget* parent = nullptr);
    void Refresh();
    bool IsActive(const QString& name) const; // "CAPS", "NUM", "SCRL"
    bool IsOverwrite() const { return Overwrite; }
    QString InsertText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 4> Labels{};
    bool Overwrite = false;
};
