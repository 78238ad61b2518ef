#include "QM72TR_Software.h"

#include "uCheckPanel.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uExportCommand.h"
#include "uFilterTexts.h"
#include "uFonts.h"
#include "uIniFile.h"
#include "uKeyboardState.h"
#include "uLangConsts.h"
#include "uLangManager.h"
#include "uLanguages.h"
#include "uListBinding.h"
#include "uListExport.h"
#include "uPrintCommand.h"
#include "uProgramFolder.h"
#include "uRibbon.h"
#include "uSitesWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// QM72TR.ini and the working copy lie in the configuration folder (beside the program
// when its folder can be written); the default database and help.pdf beside the program.
const QString IniName = QStringLiteral("QM72TR.ini");
const QString DefaultDatabaseName = QStringLiteral("QM72TR.qmd");
const QString WorkingCopyName = QStringLiteral("QM72TR.db5");
const QString HelpName = QStringLiteral("help.pdf");
const QString BackupFolderName = QStringLiteral("backups");
// The caption's sign of unsaved changes.
const QString ModifiedMark = QStringLiteral(" *");
constexpr int MinWidth = 800;
constexpr int MinHeight = 400;
// The check panel's section of QM72TR.ini and the heights it may take.
constexpr const char* CheckSection = "CHECK";
constexpr int DefaultCheckHeight = 190;
constexpr int MinCheckHeight = 80;
constexpr int MaxCheckHeight = 2000;

struct TListSetup {
    TTable Kind;
    const char* Sheet;
    const char* Grid;
    const char* View;
    const char* Caption;
    bool Filterable;
    bool MultiSelect;
    int SearchColumn;
    const char* EmptyText;
};

// In the order of the tabs.
constexpr TListSetup ListSetups[] = {
    {TTable::Channel, "cxTabSheet1", "cxG_Channel", "cxGTV_Channel", "Channel List", true, true, 3,
     "  "},
    {TTable::TP, "cxTabSheet2", "cxG_TP", "cxGTV_TP", "TP List", true, false, 1,
     "<No data to display>"},
    {TTable::SAT, "cxTabSheet3", "cxG_SAT", "cxGTV_SAT", "Satellite List", false, false, 1,
     "<No data to display>"},
    {TTable::LNB, "cxTabSheet4", "cxG_LNB", "cxGTV_LNB", "LNB List", false, false, 1,
     "<No data to display>"},
};

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// A line of text shortened with an ellipsis in the middle to the room it is given (a long
// file name keeps its start and its end), the whole text in its tooltip.
class TElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QString FullText() const { return Full; }
    void SetFullText(const QString& text) {
        Full = text;
        setToolTip(text);
        ShowFitting();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        ShowFitting();
    }

private:
    void ShowFitting() {
        setText(
            fontMetrics().elidedText(Full, Qt::ElideMiddle, std::max(contentsRect().width(), 0)));
    }
    QString Full;
};

QString Tf_main::StatusMessageText() const {
    return StatusMessage->FullText();
}

// ---------------------------------------------------------------------------------
// Creation

Tf_main::Tf_main(TDocument& document, QWidget* parent) : QMainWindow(parent), Document_(document) {
    setObjectName(QStringLiteral("f_main"));
    setWindowTitle(QStringLiteral("DVB-S2 HD PC Software"));
    setMinimumSize(MinWidth, MinHeight);
    setFont(CalibriFont(13));

    odDatabase.Title = QStringLiteral("Open Database");
    odDatabase.SetFilter(QStringLiteral("DVB-S2 HD Database Files|*.db5|Old Database Files|*.qmd"));
    odDatabase.DefaultSuffix = QStringLiteral("db5");
    sdDatabase.Title = QStringLiteral("Save Database");
    sdDatabase.SetFilter(QStringLiteral("DVB-S2 HD Database Files|*.db5"));
    sdDatabase.DefaultSuffix = QStringLiteral("db5");
    sdDatabase.Save = true;
    sdExcel.Title = QStringLiteral("Export to Excel");
    sdExcel.SetFilter(QStringLiteral("Excel Files|*.xls"));
    // No default suffix: the export completes a name after the file type chosen, and a
    // typed extension of a format it writes chooses that format (ExportTarget).
    sdExcel.Save = true;
    sdPdf.Save = true; // its title and file type follow the language (ShowPrintTexts)
    odBackup.SetFilter(QStringLiteral("DVB-S2 HD Database Files|*.db5"));
    odBackup.DefaultSuffix = QStringLiteral("db5");

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    BuildRibbon();
    BuildLists();
    BuildStatusBar();
    BuildRecordCommands();
    BuildCommandActions();

    connect(&document, &TDocument::Changed, this,
            [this](const TDocumentChange& change) { ApplyDocumentChange(change); });
    connect(&document, &TDocument::ModifiedChanged, dxBLB_Save, &QWidget::setEnabled);
    connect(&document, &TDocument::ModifiedChanged, this, [this] { ShowModifiedMark(); });
    connect(&document, &TDocument::HistoryChanged, this, &Tf_main::ShowHistory);
    document.ClearHistory(); // a new window starts without steps and without the mark
    dxBLB_Save->setEnabled(false);
    FormCreate();
    ShowHistory();
}

Tf_main::~Tf_main() {}

void Tf_main::BuildRibbon() {
    auto* ribbon = new TRibbon(centralWidget());
    Ribbon = ribbon;
    ribbon->SetCategories(QStringLiteral("Database"));
    const QString icons = QStringLiteral(":/icons/");
    auto button = [&](const char* name, const char* caption, const char* icon) {
        return MakeLargeButton(Latin1(name), Latin1(caption), icons + Latin1(icon), ribbon);
    };

    auto* database =
        new TRibbonGroup(QStringLiteral("dxRibbon1Group1"), QStringLiteral("Database"), ribbon);
    QToolButton* load = button("dxBarLargeButton1", "Load Database", "load.svg");
    dxBLB_Save = button("dxBLB_Save", "Save Database", "save.svg");
    dxBLB_Save->setEnabled(false);
    database->AddWidget(load);
    database->AddWidget(dxBLB_Save);
    database->AddSeparator();
    auto* gauges = new QWidget(database);
    auto* gaugeColumn = new QVBoxLayout(gauges);
    gaugeColumn->setContentsMargins(0, 0, 0, 0);
    gaugeColumn->setSpacing(0);
    Gauges[0] =
        new TGauge(QStringLiteral("Satellites"), int(SATInsertLimit), QColor(40, 211, 0), gauges);
    Gauges[1] = new TGauge(QStringLiteral("Transponders"), int(TPInsertLimit), Qt::red, gauges);
    Gauges[2] =
        new TGauge(QStringLiteral("Channels"), int(CHInsertLimit), QColor(47, 122, 214), gauges);
    for (int i = 0; i < 3; ++i) {
        Gauges[size_t(i)]->setObjectName(QStringLiteral("cxBarEditItem%1").arg(i + 1));
        gaugeColumn->addWidget(Gauges[size_t(i)]);
    }
    database->AddWidget(gauges);
    database->AddSeparator();
    database->AddWidget(button("dxBarLargeButton5", "Export to Excel", "export.svg"));
    // Print... and Export as PDF work on the list shown: they stand at the right end of the
    // lists' tabs (BuildLists puts them there), so that the ribbon keeps its width at the
    // designed 800 pixels in every language.
    auto* printButtons = new QWidget(this);
    printButtons->setObjectName(QStringLiteral("PrintButtons"));
    auto* printRow = new QHBoxLayout(printButtons);
    printRow->setContentsMargins(0, 0, 4, 0);
    printRow->setSpacing(2);
    // The installation sites, beside them: a window of their own, for any list; its caption
    // beside the picture, for there is room on the tabs' row.
    QToolButton* sites = MakeSmallButton(QStringLiteral("dxBLB_Sites"),
                                         icons + QStringLiteral("sites.svg"), printButtons);
    sites->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sites->setMinimumWidth(0);
    sites->setMaximumWidth(QWIDGETSIZE_MAX);
    sites->setFont(CalibriFont(13));
    MakeSmallButton(QStringLiteral("dxBLB_Print"), icons + QStringLiteral("print.svg"),
                    printButtons);
    MakeSmallButton(QStringLiteral("dxBLB_ExportPdf"), icons + QStringLiteral("pdf.svg"),
                    printButtons);
    ShowPrintTexts();
    ribbon->AddGroup(database);
    BuildHistoryGroup(ribbon);
    BuildListGroup(ribbon);

    auto* device =
        new TRibbonGroup(QStringLiteral("dxRibbon1Group2"), QStringLiteral("DVB-S2 HD"), ribbon);
    dxBLB_Settings = button("dxBLB_Settings", "Device Settings", "settings.svg");
    dxBLB_Settings->setEnabled(false);
    device->AddWidget(dxBLB_Settings);
    device->AddSeparator();
    device->AddWidget(button("dxBarLargeButton2", "Help", "help.svg"));
    device->AddWidget(button("dxBarLargeButton3", "About", "about.svg"));
    device->AddWidget(button("dxBarLargeButton4", "Exit", "exit.svg"));
    ribbon->AddGroup(device);
    centralWidget()->layout()->addWidget(ribbon);
}

void Tf_main::BuildLists() {
    cxPageControl1 = new QTabWidget(centralWidget());
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    if (auto* printButtons = findChild<QWidget*>(QStringLiteral("PrintButtons")))
        cxPageControl1->setCornerWidget(printButtons, Qt::TopRightCorner);
    cxPageControl1->setDocumentMode(true);
    cxPageControl1->tabBar()->setFont(CalibriFont(15));
    cxPageControl1->tabBar()->setExpanding(false);
    cxPageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { width: 100px; height: 30px; padding: 0px; margin-right: 1px;"
        " color: rgb(21,66,139); border: 1px solid rgb(141,178,227); border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f7fc, stop:1 #d5e3f4); }"
        "QTabBar::tab:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #fff9e3, stop:1 #ffd66b); }"
        "QTabBar::tab:selected { background: white; font-weight: bold; }"
        // The tab row's keyboard focus, framed in the platform's highlight colour.
        "QTabBar::tab:focus { border: 1px solid palette(highlight); border-bottom: none; }"));
    for (const TListSetup& setup : ListSetups) {
        auto* sheet = new QWidget(cxPageControl1);
        sheet->setObjectName(Latin1(setup.Sheet));
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        auto* grid = new QWidget(sheet);
        grid->setObjectName(Latin1(setup.Grid));
        auto* gridLayout = new QVBoxLayout(grid);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        TListViewOptions options;
        options.Kind = setup.Kind;
        options.Filterable = setup.Filterable;
        options.MultiSelect = setup.MultiSelect;
        options.SearchColumn = setup.SearchColumn;
        options.EmptyText = Latin1(setup.EmptyText);
        auto* view = new TListView(options, grid);
        view->setObjectName(Latin1(setup.View));
        gridLayout->addWidget(view);
        sheetLayout->addWidget(grid);
        cxPageControl1->addTab(sheet, Latin1(setup.Caption));
        Lists[size_t(setup.Kind)] = view;
        // The list follows its table in the document from now on (before this window
        // listens: the rows are written before the focus moves).
        Bindings[size_t(setup.Kind)] = new TListBinding(Document_, setup.Kind, *view);
    }
    cxPageControl1->setCurrentIndex(0);
    centralWidget()->layout()->addWidget(cxPageControl1);
}

void Tf_main::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    bar->setFixedHeight(25);
    bar->setSizeGripEnabled(true);
    cxCB_Lang = new QComboBox(bar);
    cxCB_Lang->setObjectName(QStringLiteral("cxCB_Lang"));
    cxCB_Lang->setEditable(false);
    cxCB_Lang->setFixedWidth(120);
    KeyboardPanel_ = new TKeyboardPanel(bar);
    StatusText = new QLabel(QStringLiteral("DVB-S2 HD Ready ..."), bar);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusText->setFixedWidth(200);
    // What the last Save, Export or Load wrote or read, and where.
    StatusMessage = new TElidedLabel(bar);
    StatusMessage->setObjectName(QStringLiteral("StatusMessage"));
    StatusMessage->setMinimumWidth(40);
    StatusMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(cxCB_Lang);
    bar->addWidget(KeyboardPanel_);
    bar->addWidget(StatusMessage, 1);
    bar->addWidget(StatusText);
    setStatusBar(bar);
}

QToolButton* Tf_main::Button(const char* objectName) const {
    return findChild<QToolButton*>(Latin1(objectName));
}

// FormCreate: the language list, then the size and the language from QM72TR.ini.
void Tf_main::FormCreate() {
    // Every translatable text, the lists' popup menus included. The built-in language is
    // current when the program creates this window, so nothing is translated here.
    dkLC = std::make_unique<TDKLanguageController>(objectName());
    dkLC->OnLanguageChanged = [this] { dkLCLanguageChanged(); };
    RegisterTranslatableTexts(*dkLC, TranslatableTexts());
    FillLanguageList();
    cxCB_Lang->setCurrentIndex(0);
    connect(cxCB_Lang, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cxCB_LangPropertiesChange(); }); });
    ReadConfiguration();
}

void Tf_main::FillLanguageList() {
    FindLanguages(ProgramFolder());
    for (int i = 0; i < LanguageCount(); ++i)
        cxCB_Lang->addItem(LanguageNativeName(LanguageIdAt(i)));
}

void Tf_main::cxCB_LangPropertiesChange() {
    const int selected = cxCB_Lang->currentIndex();
    try {
        ApplyLanguageId(LanguageIdAt(std::max(selected, 0)));
    } catch (...) {
        // Nothing changed (a translation file that cannot be read): the list shows the
        // entry of the language in force again, so that it is also what QM72TR.ini keeps.
        int back = LangListIndex;
        if (LanguageIdAt(std::max(back, 0)) != CurrentLanguageId())
            back = LanguagePosition(CurrentLanguageId());
        const QSignalBlocker quiet(cxCB_Lang);
        cxCB_Lang->setCurrentIndex(back);
        LangListIndex = back;
        throw;
    }
    LangListIndex = selected;
    KeptLang = -1; // the user's choice replaces the one whose file was missing
}

// After every switch: the 53 filter constants, in their order, become the texts of the
// lists' filter facilities (uFilterTexts), which show them the next time a filter
// drop-down or the custom filter dialog opens. Nothing else: no list is refilled and the
// window caption is left alone.
//
// Where each text shows: SFilterBoxAllCaption, SFilterBoxCustomCaption,
// SFilterBoxBlanksCaption and SFilterBoxNonBlanksCaption are the fixed entries of a
// column's drop-down; SFilterDialogCaption, SFilterDialogRows, SFilterDialogOperationAnd,
// SFilterDialogOperationOr, SFilterDialogUse, SFilterDialogSingleCharacter,
// SFilterDialogCharactersSeries, SFilterDialogInvalidValue,
// SFilterControlDialogActionOkCaption and SFilterControlDialogActionCancelCaption are the
// custom filter dialog's caption, labels, AND/OR, hint line, error and buttons; the
// fourteen SFilterOperator... texts are its comparison names.
//
// Our filter facilities have no filter builder, so these constants are taken but shown
// nowhere: SFilterBoolOperatorAnd, SFilterBoolOperatorOr, SFilterBoolOperatorNotAnd,
// SFilterBoolOperatorNotOr, SFilterRootButtonCaption, SFilterAddCondition,
// SFilterAddGroup, SFilterRemoveRow, SFilterClearAll, SFilterFooterAddCondition,
// SFilterGroupCaption, SFilterRootGroupCaption, SFilterControlNullString,
// SFilterErrorBuilding, SFilterControlDialogCaption, SFilterControlDialogNewFile,
// SFilterControlDialogOpenDialogCaption, SFilterControlDialogSaveDialogCaption,
// SFilterControlDialogActionSaveCaption, SFilterControlDialogActionSaveHint,
// SFilterControlDialogActionOpenCaption, SFilterControlDialogActionOpenHint,
// SFilterControlDialogActionApplyCaption, SFilterControlDialogFileExt and
// SFilterControlDialogFileFilter.
void Tf_main::dkLCLanguageChanged() {
    // The words the lists take from the language (the LNB list's YES/NO, the Channel
    // List's TV/RADIO) in the new language at once: in the lists, their filter
    // drop-downs and exports. A filter on such a word follows it.
    TListView* channels = List(TTable::Channel);
    const int tvRadio = Column(TChannelColumn::TVRadio);
    const std::vector<QVariant> words = channels->Proxy()->ColumnValues(tvRadio);
    RefillList(TTable::LNB);
    RefillList(TTable::Channel);
    channels->Proxy()->FollowValues(tvRadio, words);
    for (TTable kind : {TTable::LNB, TTable::Channel})
        List(kind)->FitColumns();
    ApplyFilterConstants();
    ShowAccessKeys();
    ShowHistory(); // the steps' texts in the new language
    ShowCheckTexts();
    ShowModifiedMark(); // the caption is the window's translated one, with the sign
    ShowRecentFiles();  // "Open a backup..."
    if (StatusConstant) // the status bar's last confirmation, in the new language
        ShowStatus(StatusConstant, StatusArgument);
    if (CheckPanel_) {
        CheckPanel_->ShowTexts();
        CheckDock->setWindowTitle(CheckPanel_->windowTitle());
    }
    ShowListGroupTexts();
    ShowPrintTexts();
}

void Tf_main::ReadConfiguration() {
    const TIniFile ini(LocalPath(ConfigFile(IniName)));
    if (!ini.ReadProblem().empty())
        ShowErrorMessage(QString::fromLocal8Bit(ini.ReadProblem()));
    const int left = ini.ReadInteger("FORM", "LEFT", 0);
    const int top = ini.ReadInteger("FORM", "TOP", 0);
    const int width = ini.ReadInteger("FORM", "WIDTH", 800);
    const int height = ini.ReadInteger("FORM", "HEIGHT", 600);
    const int lang = ini.ReadInteger("FORM", "LANG", 0);
    // The stored place and size come within the available area of a screen before use
    // (any 32-bit value may stand in the file): the screen that shows part of the stored
    // window, or the main screen, where the window is then centred. Sums in 64 bits.
    const auto shows = [&](const QRect& area) {
        return qint64(left) < qint64(area.x()) + area.width() &&
               qint64(left) + std::max(width, MinWidth) > area.x() &&
               qint64(top) < qint64(area.y()) + area.height() &&
               qint64(top) + std::max(height, MinHeight) > area.y();
    };
    QRect area;
    for (QScreen* screen : QGuiApplication::screens())
        if (area.isNull() && shows(screen->availableGeometry()))
            area = screen->availableGeometry();
    const bool centred = area.isNull();
    if (centred && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.isEmpty())
        area = QRect(0, 0, MinWidth, MinHeight);
    const int w = std::clamp(width, MinWidth, std::max(MinWidth, area.width()));
    const int h = std::clamp(height, MinHeight, std::max(MinHeight, area.height()));
    resize(w, h);
    const auto within = [](int value, int low, int room) {
        return int(std::clamp(qint64(value), qint64(low), qint64(low) + std::max(room, 0)));
    };
    if (centred)
        move(area.x() + std::max(area.width() - w, 0) / 2,
             area.y() + std::max(area.height() - h, 0) / 2);
    else
        move(within(left, area.x(), area.width() - w), within(top, area.y(), area.height() - h));
    KeptLang = -1;
    if (lang >= cxCB_Lang->count()) {
        // The language chosen last lost its translation file: English is shown and the
        // choice kept for the start that finds the file again.
        KeptLang = lang;
        const int id = ini.ReadInteger("FORM", "LANGID", 0);
        const QString language =
            id > 0 && id <= 0xFFFF
                ? QStringLiteral("%1, %2").arg(LanguageNativeName(uint16_t(id))).arg(id)
                : QStringLiteral("LANG=%1").arg(lang);
        ShowMessageBox(this, CaptionTitle(),
                       LangConst(QStringLiteral("LangFileMissing"))
                           .arg(language, QDir::toNativeSeparators(ProgramFolder())),
                       TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
        cxCB_Lang->setCurrentIndex(0);
    } else {
        cxCB_Lang->setCurrentIndex(lang >= 0 ? lang : -1);
    }
    ReadRecentFiles();
    // The check panel as it was left: shown or not, and its height.
    CheckDockHeight = std::clamp(ini.ReadInteger(CheckSection, "HEIGHT", DefaultCheckHeight),
                                 MinCheckHeight, MaxCheckHeight);
    if (ini.ReadInteger(CheckSection, "VISIBLE", 0) != 0)
        aCheckExecute();
}

void Tf_main::WriteConfiguration() {
    TIniFile ini(LocalPath(ConfigFile(IniName)));
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const QPoint place = isMaximized() || isMinimized() ? normal.topLeft() : pos();
    ini.WriteInteger("FORM", "LEFT", place.x());
    ini.WriteInteger("FORM", "TOP", place.y());
    ini.WriteInteger("FORM", "WIDTH", normal.width());
    ini.WriteInteger("FORM", "HEIGHT", normal.height());
    ini.WriteInteger("FORM", "LANG", KeptLang >= 0 ? KeptLang : cxCB_Lang->currentIndex());
    if (KeptLang < 0) // which language LANG names, for the start that misses its file
        ini.WriteInteger("FORM", "LANGID",
                         cxCB_Lang->currentIndex() >= 0 ? CurrentLanguageId() : 0);
    const bool checkShown = CheckDock && !CheckDock->isHidden();
    ini.WriteInteger(CheckSection, "VISIBLE", checkShown ? 1 : 0);
    if (checkShown)
        CheckDockHeight = CheckDock->height();
    ini.WriteInteger(CheckSection, "HEIGHT", CheckDockHeight);
    ini.Save();
}

// ---------------------------------------------------------------------------------
// Showing and closing

void Tf_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        RunGuarded([this] { FormShow(); });
        // The keyboard starts on the list in front, not on a ribbon button.
        FocusCurrentList();
        // Once the desktop has framed the window (its frame's size arrives some moments
        // after the window is shown), the frame too comes inside the screen.
        // A size the user (or a program) gave the window since is left alone.
        ShownSize = size();
        for (int delay : {0, 250, 1000})
            QTimer::singleShot(delay, this, [this] { KeepInsideScreen(); });
    }
}

void Tf_main::KeepInsideScreen() {
    const QScreen* shown = screen();
    if (!shown || isMaximized() || isFullScreen() || size() != ShownSize)
        return;
    const QRect area = shown->availableGeometry();
    const QRect frame = frameGeometry();
    const int frameWidth = frame.width() - width(), frameHeight = frame.height() - height();
    const int w = std::max(std::min(width(), area.width() - frameWidth), minimumWidth());
    const int h = std::max(std::min(height(), area.height() - frameHeight), minimumHeight());
    if (w != width() || h != height()) {
        resize(w, h);
        ShownSize = QSize(); // once: later calls leave the window as it is
    }
    const int x = std::clamp(frame.x(), area.x(),
                             std::max(area.x(), area.x() + area.width() - w - frameWidth));
    const int y = std::clamp(frame.y(), area.y(),
                             std::max(area.y(), area.y() + area.height() - h - frameHeight));
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

void Tf_main::FormShow() {
    if (!StartFile.isEmpty()) { // a file named on the command line instead
        OpenDatabaseFile(StartFile);
        return;
    }
    const QString path = ProgramFile(DefaultDatabaseName);
    if (!QFileInfo::exists(path))
        return;
    // The default database is read with the reader its first byte names (the shipped
    // one is of the current format, whatever its name says). The document clears the mark
    // and the history and has every list written.
    const TLoadOutcome outcome = Document_.Load(LocalPath(path));
    if (outcome.Kind == TLoadOutcome::Loaded)
        StartDatabase = path;
    ReportLoadOutcome(outcome);
    ResetListPositions();
}

bool Tf_main::FormCloseQuery() {
    bool mayClose = false;
    RunGuarded([this, &mayClose] {
        if (!SaveChangesFirst())
            return; // Cancel, or no save: the window stays open with everything as it was
        WriteConfiguration();
        mayClose = true;
    });
    return mayClose;
}

bool Tf_main::SaveChangesFirst() {
    if (!IsModified())
        return true;
    switch (AskSaveChanges(this, LangConst(QStringLiteral("SaveChanges")))) {
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        return false;
    case TSaveAnswer::Save:
        break;
    }
    // A save that did not happen (its dialog cancelled; a failure raises its message)
    // keeps the changes and stops the command that asked.
    return SaveDatabaseCommand() && !IsModified();
}

void Tf_main::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------------------------
// Database commands

void Tf_main::aLoadDatabaseExecute() {
    if (!SaveChangesFirst())
        return;
    PrepareOpenDialog(odDatabase, DatabaseFolder());
    if (!odDatabase.Execute(this))
        return;
    OpenDatabaseFile(odDatabase.FileName);
}

void Tf_main::dxBLB_SaveClick() {
    SaveDatabaseCommand();
}

bool Tf_main::SaveDatabaseCommand() {
    // The dialog starts with the file last loaded or saved, in its folder; a file of the
    // old format is offered under its name with the current format's extension.
    if (!CurrentFile.isEmpty()) {
        const QFileInfo current(CurrentFile);
        sdDatabase.FileName =
            current.suffix().compare(QLatin1String("qmd"), Qt::CaseInsensitive)
                ? CurrentFile
                : current.dir().filePath(current.completeBaseName() + QStringLiteral(".db5"));
    }
    if (!sdDatabase.Execute(this))
        return false;
    // A file larger than any database is none (a disk image, a video): replacing it is
    // asked about, and it gets no backup. No is as good as a cancelled dialog.
    if (IsLargerThanAnyDatabase(sdDatabase.FileName) &&
        !AskWarningYesNo(this, LangConst(QStringLiteral("ReplaceNoDatabase"))
                                   .arg(QDir::toNativeSeparators(sdDatabase.FileName))))
        return false;
    // The working copy, a backup of the file being replaced, then the copy to the chosen
    // file; the mark is cleared only when the chosen file holds the database.
    Document_.Save(ConfigFile(WorkingCopyName), sdDatabase.FileName, ConfigFile(BackupFolderName));
    CurrentFile = QFileInfo(sdDatabase.FileName).absoluteFilePath();
    ShowCaption();
    ShowStatus("StatusSaved", QDir::toNativeSeparators(CurrentFile));
    AddRecentFile(sdDatabase.FileName);
    return true;
}

void Tf_main::ShowCaption() {
    if (!CurrentFile.isEmpty())
        setWindowTitle(LangConst(QStringLiteral("Caption")) + QLatin1Char(' ') +
                       QDir::toNativeSeparators(CurrentFile));
    ShowModifiedMark();
}

void Tf_main::ShowModifiedMark() {
    QString title = windowTitle();
    if (title.endsWith(ModifiedMark))
        title.chop(ModifiedMark.size());
    setWindowTitle(IsModified() ? title + ModifiedMark : title);
}

void Tf_main::ShowStatus(const char* constant, const QString& argument) {
    StatusConstant = constant;
    StatusArgument = argument;
    StatusMessage->SetFullText(LangConst(QString::fromLatin1(constant)).arg(argument));
}

void Tf_main::OpenBackupExecute() {
    if (!SaveChangesFirst())
        return;
    odBackup.Title = LangConst(QStringLiteral("OpenBackupTitle"));
    // Always from the backups folder, where Save Database keeps them (made here before the
    // first save, so that the dialog does not open elsewhere).
    const QString backups = ConfigFile(BackupFolderName);
    QDir().mkpath(backups);
    PrepareOpenDialog(odBackup, backups);
    if (!odBackup.Execute(this))
        return;
    OpenDatabaseFile(odBackup.FileName);
}

QString Tf_main::DatabaseFolder() const {
    for (const QString& file : QStringList{CurrentFile} + Recent) {
        if (file.isEmpty())
            continue;
        const QDir folder = QFileInfo(file).absoluteDir();
        if (folder.exists())
            return folder.absolutePath();
    }
    return QDir::homePath();
}

void Tf_main::PrepareOpenDialog(TFileDialog& dialog, const QString& folder) const {
    dialog.FileName = QDir(folder).absolutePath() + QLatin1Char('/');
    dialog.Hidden = {ConfigFile(WorkingCopyName)};
}

bool Tf_main::IsWorkingCopy(const QString& fileName) const {
    const QFileInfo file(fileName), copy(ConfigFile(WorkingCopyName));
    if (file.exists() && copy.exists())
        return file.canonicalFilePath() == copy.canonicalFilePath();
    return file.absoluteFilePath() == copy.absoluteFilePath();
}

void Tf_main::RefuseWorkingCopy(const QString& fileName) {
    ShowMessageBox(this, CaptionTitle(),
                   LangConst(QStringLiteral("WorkingCopyRefused"))
                       .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
                   TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
}

void Tf_main::aExportExcelExecute() {
    const int tab = cxPageControl1->currentIndex();
    if (tab < 0 || tab >= ListTableCount) // the tabs are in the order of TTable
        return;
    const QString written = ExportListCommand(this, sdExcel, tab, *List(ListAtTab(tab)));
    if (!written.isEmpty())
        ShowStatus("StatusExported", QDir::toNativeSeparators(written));
}

void Tf_main::ShowPrintTexts() {
    const struct {
        const char* Button;
        const char *Caption, *Hint;
    } buttons[] = {{"dxBLB_Sites", "SitesButton", "SitesHint"},
                   {"dxBLB_Print", "PrintButton", "PrintHint"},
                   {"dxBLB_ExportPdf", "ExportPdfButton", "ExportPdfHint"}};
    for (const auto& b : buttons) {
        QToolButton* button = Button(b.Button);
        const QString caption = LangConst(QString::fromLatin1(b.Caption));
        SetLargeButtonCaption(button, caption);
        button->setAccessibleName(caption);
        button->setToolTip(LangConst(QString::fromLatin1(b.Hint)));
        if (QAction* action = CommandAction(button))
            action->setText(caption);
    }
    // The Sites button shows its caption on one line beside its picture.
    QToolButton* sites = Button("dxBLB_Sites");
    sites->setText(LangConst(QStringLiteral("SitesButton")));
    sites->setFixedWidth(sites->sizeHint().width() + 6);
    sdPdf.Title = LangConst(QStringLiteral("ExportPdfButton"));
    sdPdf.SetFilter(LangConst(QStringLiteral("PdfFiles")) + QStringLiteral("|*.pdf"));
}

QString Tf_main::PrintedDatabaseFile() const {
    return CurrentFile.isEmpty() ? StartDatabase : CurrentFile;
}

void Tf_main::aPrintExecute() {
    const int tab = cxPageControl1->currentIndex();
    if (tab < 0 || tab >= ListTableCount)
        return;
    if (PrintListCommand(this, *List(ListAtTab(tab)), PrintedDatabaseFile(),
                         DefaultPrintPageSize()))
        ShowStatus("StatusPrinted", ListSheetName(ListAtTab(tab)));
}

void Tf_main::aExportPdfExecute() {
    const int tab = cxPageControl1->currentIndex();
    if (tab < 0 || tab >= ListTableCount)
        return;
    const QString written = ExportPdfCommand(this, sdPdf, tab, *List(ListAtTab(tab)),
                                             PrintedDatabaseFile(), DefaultPrintPageSize());
    if (!written.isEmpty())
        ShowStatus("StatusExported", QDir::toNativeSeparators(written));
}

void Tf_main::aSitesExecute() {
    // The transponders to measure: the TP List's rows as it shows them, when it is filtered.
    std::vector<int> transponders;
    const TListView* tps = List(TTable::TP);
    if (tps->Proxy()->HasFilter())
        for (int r = 0; r < tps->Proxy()->rowCount(); ++r)
            if (const int record = tps->Proxy()->RecordOfRow(r); record >= 0)
                transponders.push_back(record);
    OpenSitesWindow(this, Document_, PrintedDatabaseFile(), std::move(transponders), sdExcel);
}

void Tf_main::dxBLB_SettingsClick() {
    if (OnDeviceSettings)
        OnDeviceSettings();
}

void Tf_main::dxBarLargeButton2Click() {
    OpenDocument(ProgramFile(HelpName));
}

void Tf_main::dxBarLargeButton3Click() {
    if (OnAbout)
        OnAbout();
}

void Tf_main::dxBarLargeButton4Click() {
    close();
}

bool Tf_main::IsModified() const {
    return Document_.IsModified();
}
void Tf_main::SetModified() {
    Document_.SetModified();
}

// ---------------------------------------------------------------------------------
// Undo and redo

void Tf_main::BuildHistoryGroup(TRibbon* ribbon) {
    HistoryGroup = new TRibbonGroup(QStringLiteral("dxRibbon1Group3"),
                                    LangConst(QStringLiteral("HistoryGroup")), ribbon);
    // Three small buttons, Undo, Redo and Check one above the other, so that the group
    // takes no more of the ribbon's width than its caption at the designed 800 pixels.
    auto* column = new QWidget(HistoryGroup);
    column->setObjectName(QStringLiteral("HistoryButtons"));
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 1, 0, 0);
    stack->setSpacing(1);
    auto small = [&](const char* name, const char* icon) {
        QToolButton* button =
            MakeLargeButton(QString::fromLatin1(name), QString(),
                            QStringLiteral(":/icons/") + QLatin1String(icon), column);
        // The picture alone: the caption is the button's accessible name, and the hint
        // names the step or the command.
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(18, 18));
        button->setFixedSize(34, 24);
        stack->addWidget(button);
        return button;
    };
    dxBLB_Undo = small("dxBLB_Undo", "undo.svg");
    dxBLB_Redo = small("dxBLB_Redo", "redo.svg");
    dxBLB_Check = small("dxBLB_Check", "check.svg");
    stack->addStretch(1);
    HistoryGroup->AddWidget(column);
    ribbon->AddGroup(HistoryGroup);
    ShowCheckTexts();

    // The actions carry the shortcuts; they work wherever the focus is in the window.
    aUndo = new QAction(this);
    aUndo->setObjectName(QStringLiteral("aUndo"));
    aUndo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    aRedo = new QAction(this);
    aRedo->setObjectName(QStringLiteral("aRedo"));
    aRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {aUndo, aRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(aUndo, &QAction::triggered, this, [this] { RunGuarded([this] { Document_.Undo(); }); });
    connect(aRedo, &QAction::triggered, this, [this] { RunGuarded([this] { Document_.Redo(); }); });
    connect(dxBLB_Undo, &QToolButton::clicked, aUndo, &QAction::trigger);
    connect(dxBLB_Redo, &QToolButton::clicked, aRedo, &QAction::trigger);
}

void Tf_main::ShowCheckTexts() {
    const QString caption = LangConst(QStringLiteral("CheckCaption"));
    dxBLB_Check->setText(caption);
    dxBLB_Check->setAccessibleName(caption);
    dxBLB_Check->setToolTip(LangConst(QStringLiteral("CheckHint")));
}

void Tf_main::MakeCheckPanel() {
    if (CheckPanel_)
        return;
    // Docked below the lists, so that a record it shows is in sight beside it; its close
    // box hides it, and QM72TR.ini remembers whether it is shown and its height.
    CheckDock = new QDockWidget(this);
    CheckDock->setObjectName(QStringLiteral("CheckDock"));
    CheckDock->setFeatures(QDockWidget::DockWidgetClosable);
    CheckDock->setAllowedAreas(Qt::BottomDockWidgetArea);
    CheckPanel_ = new TCheckPanel(Document_, CheckDock);
    CheckPanel_->OnShowRecord = [this](const TRecordRef& record) { ShowRecord(record); };
    CheckDock->setWidget(CheckPanel_);
    CheckDock->setWindowTitle(CheckPanel_->windowTitle());
    CheckDock->hide();
    addDockWidget(Qt::BottomDockWidgetArea, CheckDock);
}

void Tf_main::aCheckExecute() {
    MakeCheckPanel();
    const bool wasHidden = CheckDock->isHidden();
    CheckDock->show();
    CheckPanel_->show();
    if (wasHidden)
        resizeDocks({CheckDock}, {CheckDockHeight}, Qt::Vertical);
    CheckPanel_->Tree()->setFocus();
}

void Tf_main::ShowRecord(const TRecordRef& record) {
    if (record.Table == TTable::Settings) {
        if (dxBLB_Settings->isEnabled())
            dxBLB_SettingsClick();
        return;
    }
    const TTable kind = ListOfRecordTable(record.Table);
    TListView* view = List(kind);
    const int index = int(record.Index);
    if (index >= view->Model()->rowCount())
        return;
    cxPageControl1->setCurrentIndex(int(kind)); // the tabs follow TTable
    if (view->Proxy()->RowOfRecord(index) < 0)
        view->Proxy()->ClearAllFilters();
    view->FocusRecord(index);
    activateWindow();
    view->setFocus();
}

void Tf_main::ShowHistory() {
    if (!aUndo)
        return;
    const TDocument& document = Document_;
    HistoryGroup->SetCaption(LangConst(QStringLiteral("HistoryGroup")));
    struct TSide {
        QAction* Action;
        QToolButton* Button;
        QString Step;
        const char *Caption, *Hint, *Nothing;
    };
    const TSide sides[] = {
        {aUndo, dxBLB_Undo, document.UndoText(), "UndoCaption", "UndoHint", "NothingToUndo"},
        {aRedo, dxBLB_Redo, document.RedoText(), "RedoCaption", "RedoHint", "NothingToRedo"},
    };
    for (const TSide& side : sides) {
        const QString caption = LangConst(QString::fromLatin1(side.Caption));
        // The shown hint adds the shortcuts (ShownHint).
        const QString hint = side.Step.isEmpty()
                                 ? LangConst(QString::fromLatin1(side.Nothing))
                                 : LangConst(QString::fromLatin1(side.Hint)).arg(side.Step);
        side.Action->setText(caption);
        side.Action->setEnabled(!side.Step.isEmpty());
        side.Action->setToolTip(hint);
        side.Button->setText(caption);
        side.Button->setAccessibleName(caption);
        side.Button->setToolTip(hint);
        side.Button->setEnabled(!side.Step.isEmpty());
    }
}

// What a change of the document means for the window beyond the lists (each list
// writes its own rows: TListBinding): the gauges, and the record the change concerns
// is focused and kept in sight.
void Tf_main::ApplyDocumentChange(const TDocumentChange& change) {
    ShowCounts();
    if (change.Everything) {
        dxBLB_Settings->setEnabled(true);
        return;
    }
    if (change.FocusRecord >= 0) {
        TListView* view = List(change.FocusTable);
        cxPageControl1->setCurrentIndex(int(change.FocusTable)); // the tabs follow TTable
        // The record stays in sight: a filter that hides it is cleared.
        if (view->Proxy()->RowOfRecord(change.FocusRecord) < 0 &&
            change.FocusRecord < view->Model()->rowCount())
            view->Proxy()->ClearAllFilters();
        view->FocusRecord(change.FocusRecord);
        for (int record : change.SelectRecords) {
            const int row = view->Proxy()->RowOfRecord(record);
            if (row >= 0)
                view->selectionModel()->select(view->Proxy()->index(row, 0),
                                               QItemSelectionModel::Select |
                                                   QItemSelectionModel::Rows);
        }
    }
}

// ---------------------------------------------------------------------------------
// Lists

void Tf_main::FillRow(TTable kind, int index) {
    Bindings[size_t(kind)]->WriteRow(index);
}

void Tf_main::FillLNBRow(int index) {
    FillRow(TTable::LNB, index);
}
void Tf_main::FillSATRow(int index) {
    FillRow(TTable::SAT, index);
}
void Tf_main::FillTPRow(int index) {
    FillRow(TTable::TP, index);
}
void Tf_main::FillChannelRow(int index) {
    FillRow(TTable::Channel, index);
}

void Tf_main::BeginListUpdate(TTable list) {
    List(list)->Model()->BeginUpdate();
}
void Tf_main::EndListUpdate(TTable list) {
    List(list)->Model()->EndUpdate();
}
void Tf_main::FocusRecord(TTable list, int index) {
    List(list)->FocusRecord(index);
}

void Tf_main::RefillList(TTable kind) {
    Bindings[size_t(kind)]->Refill();
}

void Tf_main::RefreshAllLists() {
    for (TTable kind : {TTable::LNB, TTable::SAT, TTable::TP, TTable::Channel})
        Bindings[size_t(kind)]->Reload();
    ShowCounts();
    dxBLB_Settings->setEnabled(true);
}

void Tf_main::ShowCounts() {
    const TDatabase& db = Document_.Database();
    Gauges[0]->SetCount(db.SATCount);
    Gauges[1]->SetCount(db.TPCount);
    Gauges[2]->SetCount(db.CHCount);
}

// ---------------------------------------------------------------------------------
// Record commands: the popup menus of the satellite, transponder and channel lists and
// the double-click on every list (uRecordCommands).

void Tf_main::BuildRecordCommands() {
    RecordLists.View = [this](TTable kind) -> QTableView* { return List(kind); };
    RecordCommands_ = new TRecordCommands(this, Document_, RecordLists);
    for (TTable kind : {TTable::Channel, TTable::TP, TTable::SAT, TTable::LNB})
        RecordCommands_->AttachToView(kind, List(kind));
}

// ---------------------------------------------------------------------------------
// Keyboard panel

TKeyboardPanel::TKeyboardPanel(QWidget* parent)
    : QWidget(parent), Texts{QStringLiteral("CAPS"), QStringLiteral("CAPS"), QStringLiteral("NUM"),
                             QStringLiteral("NUM"),  QStringLiteral("SCRL"), QStringLiteral("SCRL"),
                             QStringLiteral("OVR"),  QStringLiteral("INS")} {
    setObjectName(QStringLiteral("KeyboardPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(12);
    const char* names[] = {"CAPS", "NUM", "SCRL", "INS"};
    for (size_t i = 0; i < Labels.size(); ++i) {
        Labels[i] = new QLabel(this);
        Labels[i]->setObjectName(Latin1(names[i]) + QStringLiteral("Indicator"));
        row->addWidget(Labels[i]);
    }
    row->addStretch(1);
    qApp->installEventFilter(this);
    Refresh();
}

QString TKeyboardPanel::InsertText() const {
    return Text(Overwrite ? Overwriting : Inserting);
}

bool TKeyboardPanel::IsActive(TLock lock) const {
    return Labels[size_t(lock)]->property("active").toBool();
}

QString TKeyboardPanel::LockText(TLock lock) const {
    return Labels[size_t(lock)]->text();
}

void TKeyboardPanel::SetText(TText which, const QString& text) {
    Texts[size_t(which)] = text;
    ShowTexts(); // the states stay as last read
}

void TKeyboardPanel::ShowTexts() {
    for (size_t i = 0; i < 3; ++i)
        Labels[i]->setText(Texts[2 * i + (IsActive(TLock(i)) ? 0 : 1)]);
    Labels[3]->setText(InsertText());
}

void TKeyboardPanel::Refresh() {
    const TLockKeyState locks = ReadLockKeyState();
    const bool active[] = {locks.Caps, locks.Num, locks.Scroll, true};
    for (size_t i = 0; i < Labels.size(); ++i) {
        Labels[i]->setProperty("active", active[i]);
        Labels[i]->setStyleSheet(active[i] ? QStringLiteral("color: black;")
                                           : QStringLiteral("color: rgb(160,160,160);"));
    }
    ShowTexts();
}

bool TKeyboardPanel::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches its window once, then the widgets: the window counts it.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress && key->key() == Qt::Key_Insert && !key->isAutoRepeat())
            Overwrite = !Overwrite;
        Refresh();
    } else if (type == QEvent::ApplicationActivate) {
        Refresh();
    }
    return QWidget::eventFilter(watched, event);
}
