/*
 * Edits the list of sites kept in a sites file, and shows the selected site's fields, its
 * switching profile and a pointing table worked out for the open database. Each accepted change
 * goes through SetField or one of the list and switching actions, and each of these writes the
 * whole list back through Save at once. Current_ indexes Sites_, with -1 for none. Showing is set
 * while code fills the controls, so their change signals do not write back. A sites file that
 * cannot be read makes the window read-only. The pointing result, kept in Table, feeds the list
 * view, the exported list and the job card.
 */
#include "uSitesWindow.h"

#include "uApplySiteWindow.h"
#include "uCoordinates.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uExportCommand.h"
#include "uFileIO.h"
#include "uJobCard.h"
#include "uLangConsts.h"
#include "uListView.h"
#include "uPointingCells.h"
#include "uProgramFolder.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// A number as the fields show it: up to six decimals, without trailing zeros.
QString NumberText(double value) {
    // Six fixed decimals first, so 48.1375 becomes "48.137500".
    QString text = QString::number(value, 'f', 6);
    // Zeros and then the point are cut only while a point remains, so whole numbers keep their own
    // zeros: "100.000000" becomes "100.", then "100".
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    // A tiny negative such as -0.0000001 prints as "-0.000000" and trims to "-0"; that is shown as
    // 0.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// A site's name as a file name: the characters file systems refuse become "_".
QString FileNameOfSite(QString name) {
    // Each of the nine characters in this set is replaced. All other characters, spaces included,
    // stay as they are.
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    return name;
}

// Buttons get the dialog's OK height and never become the default button on focus, so pressing
// Enter in a field does not press one.
QPushButton* Button(QWidget* parent, const char* name, const char* constant) {
    auto* b = new QPushButton(Text(constant), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(DialogLook::OkHeight);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The sites file is the configuration file named sites.ini, at the place ConfigFile gives.
QString DefaultSitesFile() {
    return ConfigFile(QStringLiteral("sites.ini"));
}

// Reads the sites file, then builds the site list, the site fields and the pointing list inside a
// vertical splitter. It then sizes the window to the screen and selects the first site. Measure
// holds the transponders passed in; here they are only counted, and they go on to the job card.
TSitesWindow::TSitesWindow(QWidget* parent, TDocument& document, const QString& sitesFile,
                           const QString& databaseFile, std::vector<int> transponders)
    : TLookDialog(parent, QStringLiteral("F_Sites")), Document(document), File(sitesFile),
      DatabaseFile(databaseFile), Measure(std::move(transponders)), Date_(QDate::currentDate()),
      Model(std::make_unique<TMagneticModel>(LocalPath(ProgramFile(QStringLiteral("magnetic"))))),
      SiteFileDialog(std::make_unique<TFileDialog>()),
      ExportDialog(std::make_unique<TFileDialog>()), PdfDialog(std::make_unique<TFileDialog>()) {
    setWindowTitle(Text("SitesCaption"));
    setSizeGripEnabled(true);

    // The sites as the file holds them; a file that is not there yet holds none.
    QString refusal;
    // A missing file is not an error: the list starts empty, and the first Save creates the file.
    if (QFileInfo::exists(File)) {
        try {
            Sites_ = ReadSitesFile(LocalPath(File));
        } catch (const ESitesFileError& e) {
            refusal = QString::fromUtf8(e.what());
        } catch (...) {
            refusal = ExceptionMessage(std::current_exception());
        }
    }
    // A read failure of any kind makes the window read-only. Save refuses in that state, so a file
    // that could not be read is never overwritten.
    ReadOnly = !refusal.isEmpty();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(DialogLook::Margin, DialogLook::Margin, DialogLook::Margin,
                               DialogLook::Margin);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("spl_Sites"));
    split->setChildrenCollapsible(false);
    auto* top = new QWidget(split);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    BuildSitesColumn(top);
    // BuildSitesColumn sets List, and the list's parent box is what goes into the row; the fields
    // take all the spare width.
    topRow->addWidget(List->parentWidget(), 0);
    topRow->addWidget(BuildSiteFields(top), 1);
    split->addWidget(top);
    split->addWidget(BuildPointing(split));
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);
    Split = split;

    auto* bottom = new QHBoxLayout;
    auto* where = new QLabel(Text("SitesFileIn").arg(QDir::toNativeSeparators(File)), this);
    where->setObjectName(QStringLiteral("lbl_SitesFile"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bottom->addWidget(where, 1);
    QPushButton* close = Button(this, "cxButton_Close", "SitesClose");
    bottom->addWidget(close);
    column->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Example: a 1920×1040 screen asks for 1536×936, which is bounded to 1300×900. A floor of
    // 780×560 applies unless it is larger than nine tenths of the screen.
    const QSize room = screen()->availableGeometry().size();
    resize(QSize(room.width() * 4 / 5, room.height() * 9 / 10)
               .boundedTo(QSize(1300, 900))
               .expandedTo(QSize(780, 560).boundedTo(room * 9 / 10)));

    // The site as tall as it asks, up to not quite half the height; the pointing list takes
    // the rest.
    const int above = std::min(top->sizeHint().height(), height() * 9 / 20);
    // The pointing pane gets the rest of the height, and never less than 1.
    split->setSizes({above, std::max(height() - above, 1)});

    // The list is filled first. SelectSite then picks the first site, or none when the file held
    // none.
    ShowSites();
    SelectSite(Sites_.empty() ? -1 : 0);
    // The warning comes after the window is fully built and names the file and the reason it was
    // refused.
    if (ReadOnly)
        ShowMessageBox(parent, WarningTitle(),
                       Text("SitesReadOnly").arg(QDir::toNativeSeparators(File), refusal),
                       TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
}

TSitesWindow::~TSitesWindow() = default;

// Sets List and the five list buttons. Picking a row selects that site, except while ShowSites
// refills the list, because the refill also moves the current row.
void TSitesWindow::BuildSitesColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    List = new QListWidget(box);
    List->setObjectName(QStringLiteral("lst_Sites"));
    List->setMinimumWidth(170);
    List->setMaximumWidth(230);
    layout->addWidget(List, 1);
    auto* buttons = new QGridLayout;
    NewButton = Button(box, "cxButton_New", "SitesNew");
    DuplicateButton = Button(box, "cxButton_Duplicate", "SitesDuplicate");
    DeleteButton = Button(box, "cxButton_Delete", "SitesDelete");
    ImportButton = Button(box, "cxButton_Import", "SitesImport");
    ExportButton = Button(box, "cxButton_Export", "SitesExport");
    buttons->addWidget(NewButton, 0, 0);
    buttons->addWidget(DuplicateButton, 0, 1);
    buttons->addWidget(DeleteButton, 1, 0);
    buttons->addWidget(ImportButton, 2, 0);
    buttons->addWidget(ExportButton, 2, 1);
    layout->addLayout(buttons);
    connect(List, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!Showing)
            SelectSite(row);
    });
    connect(NewButton, &QPushButton::clicked, this, [this] { NewSite(); });
    connect(DuplicateButton, &QPushButton::clicked, this, [this] { DuplicateSite(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteSite(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { ChooseImport(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { ChooseExport(); });
}

// Sets Fields, the six line edits in Edits indexed by TField, the notes, the error line, and the
// switching table with its note and its three buttons.
QWidget* TSitesWindow::BuildSiteFields(QWidget* parent) {
    Fields = new QWidget(parent);
    auto* grid = new QGridLayout(Fields);
    grid->setContentsMargins(0, 0, 0, 0);
    struct TFieldSetup {
        TField Field;
        const char* Name;
        const char* Caption;
        int Row, Column;
    };
    // Two fields to a row: a label in column 0 or 2 with its edit beside it. Only the edit columns
    // 1 and 3 stretch.
    static constexpr TFieldSetup Setups[] = {
        {SiteName, "ed_Name", "SiteName", 0, 0},
        {Customer, "ed_Customer", "SiteCustomer", 0, 2},
        {Latitude, "ed_Latitude", "SiteLatitude", 1, 0},
        {Longitude, "ed_Longitude", "SiteLongitude", 1, 2},
        {Altitude, "ed_Altitude", "SiteAltitude", 2, 0},
        {Offset, "ed_Offset", "SiteOffset", 2, 2},
    };
    for (const TFieldSetup& s : Setups) {
        auto* edit = new QLineEdit(Fields);
        edit->setObjectName(QString::fromLatin1(s.Name));
        auto* label = new QLabel(Text(s.Caption), Fields);
        label->setBuddy(edit);
        grid->addWidget(label, s.Row, s.Column);
        grid->addWidget(edit, s.Row, s.Column + 1);
        Edits[s.Field] = edit;
        const TField field = s.Field;
        // isModified is true only after the user edits the text since the last setText. Leaving an
        // untouched field, or one that ShowSite just filled, writes nothing.
        connect(edit, &QLineEdit::editingFinished, this, [this, field, edit] {
            if (!Showing && edit->isModified())
                SetField(field, edit->text());
        });
    }
    Edits[Latitude]->setToolTip(Text("SiteCoordinateHint"));
    Edits[Longitude]->setToolTip(Text("SiteCoordinateHint"));
    auto* notesLabel = new QLabel(Text("SiteNotes"), Fields);
    NotesEdit = new QPlainTextEdit(Fields);
    NotesEdit->setObjectName(QStringLiteral("ed_Notes"));
    NotesEdit->setTabChangesFocus(true);
    NotesEdit->setFixedHeight(2 * DialogLook::RowHeight + 4);
    notesLabel->setBuddy(NotesEdit);
    grid->addWidget(notesLabel, 3, 0, Qt::AlignTop);
    grid->addWidget(NotesEdit, 3, 1, 1, 3);
    // The notes are taken when the field is left.
    NotesEdit->installEventFilter(this);
    Error = new QLabel(Fields);
    Error->setObjectName(QStringLiteral("lbl_Error"));
    Error->setStyleSheet(QStringLiteral("color: #b00000;"));
    Error->setWordWrap(true);
    Error->hide();
    grid->addWidget(Error, 4, 0, 1, 4);

    auto* switchingLabel = new QLabel(Text("SwitchingCaption"), Fields);
    switchingLabel->setFont(DialogLook::DialogFont());
    QFont bold = switchingLabel->font();
    bold.setBold(true);
    switchingLabel->setFont(bold);
    grid->addWidget(switchingLabel, 5, 0, 1, 4);
    // Read-only, and one whole row can be selected at a time. The current row is the entry that
    // RemoveSwitching removes; with no row selected it is -1, which RemoveSwitching ignores.
    Switching = new QTableWidget(0, 6, Fields);
    Switching->setObjectName(QStringLiteral("tbl_Switching"));
    Switching->setHorizontalHeaderLabels({Text("SwitchingPosition"), Text("SwitchingSatellite"),
                                          Text("SwitchingLNB"), Text("SwitchingDiseqc"),
                                          Text("SwitchingPort"), Text("SwitchingPower")});
    Switching->verticalHeader()->hide();
    Switching->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Switching->setSelectionBehavior(QAbstractItemView::SelectRows);
    Switching->setSelectionMode(QAbstractItemView::SingleSelection);
    Switching->horizontalHeader()->setStretchLastSection(true);
    Switching->verticalHeader()->setDefaultSectionSize(DialogLook::RowHeight - 2);
    Switching->setMinimumHeight(3 * DialogLook::RowHeight);
    grid->addWidget(Switching, 6, 0, 1, 4);
    SwitchingNote = new QLabel(Text("SwitchingEmpty"), Fields);
    SwitchingNote->setObjectName(QStringLiteral("lbl_SwitchingEmpty"));
    SwitchingNote->setWordWrap(true);
    grid->addWidget(SwitchingNote, 7, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    TakeButton = Button(Fields, "cxButton_TakeSwitching", "SwitchingTake");
    TakeButton->setToolTip(Text("SwitchingTakeHint"));
    RemoveButton = Button(Fields, "cxButton_RemoveSwitching", "SwitchingRemove");
    ApplyButton = Button(Fields, "cxButton_Apply", "SwitchingApply");
    ApplyButton->setToolTip(Text("SwitchingApplyHint"));
    buttons->addWidget(TakeButton);
    buttons->addWidget(RemoveButton);
    buttons->addStretch(1);
    buttons->addWidget(ApplyButton);
    grid->addLayout(buttons, 8, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    connect(TakeButton, &QPushButton::clicked, this, [this] { TakeSwitching(); });
    connect(RemoveButton, &QPushButton::clicked, this,
            [this] { RemoveSwitching(Switching->currentRow()); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyToDatabase(); });
    return Fields;
}

// Sets DateEdit, Declination, the Pointing list view and the export and print buttons. Changing
// the date redoes the table through SetDate, unless the code itself is setting the date.
QWidget* TSitesWindow::BuildPointing(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(Text("PointingCaption"), box);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    DateEdit = new QDateEdit(Date_, box);
    DateEdit->setObjectName(QStringLiteral("ed_Date"));
    DateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateEdit->setCalendarPopup(true);
    caption->setBuddy(DateEdit);
    head->addWidget(caption);
    head->addWidget(DateEdit);
    Declination = new QLabel(box);
    Declination->setObjectName(QStringLiteral("lbl_Declination"));
    head->addWidget(Declination, 1);
    layout->addLayout(head);
    connect(DateEdit, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!Showing)
            SetDate(date);
    });

    // A satellite-kind list view with a filter and a search on the satellite column; its columns
    // come from PointingColumns.
    TListViewOptions options;
    options.Kind = TTable::SAT;
    options.Filterable = true;
    options.SearchColumn = int(TPointingColumn::Satellite);
    options.EmptyText = Text("PointingEmpty");
    options.Columns = PointingColumns();
    options.SheetName = Text("PointingSheet");
    Pointing = new TListView(options, box);
    Pointing->setObjectName(QStringLiteral("cxGrid_Pointing"));
    Pointing->Header()->SetTwoLineCaptions(true);
    layout->addWidget(Pointing, 1);

    auto* foot = new QHBoxLayout;
    MeasureNote = new QLabel(box);
    MeasureNote->setObjectName(QStringLiteral("lbl_Measure"));
    // The transponders are only counted here; their numbers go to the job card.
    MeasureNote->setText(Measure.empty() ? Text("SitesMeasureNone")
                                         : Text("SitesMeasure").arg(qsizetype(Measure.size())));
    foot->addWidget(MeasureNote, 1);
    ExportListButton = Button(box, "cxButton_ExportPointing", "PointingExport");
    PrintButton = Button(box, "cxButton_PrintCard", "JobCardPrint");
    PdfButton = Button(box, "cxButton_CardPdf", "JobCardPdf");
    foot->addWidget(ExportListButton);
    foot->addWidget(PrintButton);
    foot->addWidget(PdfButton);
    layout->addLayout(foot);
    connect(ExportListButton, &QPushButton::clicked, this, [this] { ExportPointing(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintJobCard(); });
    connect(PdfButton, &QPushButton::clicked, this, [this] { ChooseJobCardPdf(); });
    return box;
}

// Must run inside a catch handler, because it reads std::current_exception. With a constant, the
// reason fills that text's placeholder; without one, the reason is shown alone.
void TSitesWindow::ShowFailure(const char* constant) {
    const QString reason = ExceptionMessage(std::current_exception());
    ShowMessageBox(this, WarningTitle(), constant ? Text(constant).arg(reason) : reason,
                   TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
}

// Null when nothing is selected or Current_ is out of range. Every action checks this before it
// touches a site.
TSite* TSitesWindow::Site() {
    return Current_ >= 0 && Current_ < int(Sites_.size()) ? &Sites_[size_t(Current_)] : nullptr;
}

void TSitesWindow::ShowSites() {
    // The refill clears the list and moves its current row. Showing stops those row changes from
    // calling SelectSite again.
    Showing = true;
    List->clear();
    for (const TSite& site : Sites_)
        List->addItem(Q(site.Name));
    List->setCurrentRow(Current_);
    Showing = false;
    // A read-only window can still export the selected site, but it cannot add, import, copy or
    // delete sites.
    const bool editable = !ReadOnly;
    NewButton->setEnabled(editable);
    ImportButton->setEnabled(editable);
    DuplicateButton->setEnabled(editable && Current_ >= 0);
    DeleteButton->setEnabled(editable && Current_ >= 0);
    ExportButton->setEnabled(Current_ >= 0);
}

// Any index out of range, -1 included, selects nothing. The error line is hidden because it
// belonged to the previous site.
void TSitesWindow::SelectSite(int index) {
    Current_ = index >= 0 && index < int(Sites_.size()) ? index : -1;
    Error->hide();
    ShowSites();
    ShowSite();
}

// Clears the pink mark left by a rejected entry and fills the edits and notes under Showing.
// Fields are enabled only for a selected site in an editable file; the switching and pointing
// parts are shown after that.
void TSitesWindow::ShowSite() {
    const TSite* site = Site();
    Showing = true;
    for (QLineEdit* edit : Edits)
        edit->setStyleSheet(QString());
    // Notes comes last in TField and has no line edit, so this loop covers the six line edits.
    for (int f = SiteName; f < Notes; ++f)
        Edits[f]->setText(site ? FieldText(TField(f)) : QString());
    NotesEdit->setPlainText(site ? Q(site->Notes) : QString());
    Showing = false;
    Fields->setEnabled(site != nullptr && !ReadOnly);
    ShowSwitching();
    ShowPointing();
}

// Numbers go through NumberText, so a stored 48.1375 shows as 48.1375 and not as 48.137500.
QString TSitesWindow::FieldText(TField field) const {
    const TSite* site =
        Current_ >= 0 && Current_ < int(Sites_.size()) ? &Sites_[size_t(Current_)] : nullptr;
    if (!site)
        return {};
    switch (field) {
    case SiteName:
        return Q(site->Name);
    case Customer:
        return Q(site->Customer);
    case Latitude:
        return NumberText(site->Location.Latitude);
    case Longitude:
        return NumberText(site->Location.Longitude);
    case Altitude:
        return NumberText(site->Location.Altitude);
    case Offset:
        return NumberText(site->Location.Offset);
    case Notes:
        return Q(site->Notes);
    }
    return {};
}

// Empty unless the error line is showing.
QString TSitesWindow::FieldError() const {
    return Error->isHidden() ? QString() : Error->text();
}

// Checks the typed text against a copy of the site. Only when the value is accepted does it
// replace the site, save the file and refresh what the change affects. On a rejection the site
// stays as it was, the reason shows under the fields, the edit turns pink, and false is returned.
bool TSitesWindow::SetField(TField field, const QString& typed) {
    TSite* site = Site();
    if (!site || ReadOnly)
        return false;
    // The text is trimmed for checking, but Customer and Notes keep exactly what was typed, spaces
    // included.
    const QString text = typed.trimmed();
    QString error;
    TSite changed = *site;
    // Captions follows TField order, so the field's value indexes it.
    auto caption = [](TField f) {
        static const char* const Captions[] = {"SiteName",      "SiteCustomer", "SiteLatitude",
                                               "SiteLongitude", "SiteAltitude", "SiteOffset",
                                               "SiteNotes"};
        return Text(Captions[f]);
    };
    // A decimal comma is accepted: "12,5" is read as 12.5. An unreadable number and one outside
    // low..high get different messages, and out is written only when the value is good.
    auto number = [&](double low, double high, double& out) {
        QString t = text;
        t.replace(u',', u'.');
        const std::optional<double> v = ParseDecimal(S(t));
        if (!v)
            error = Text("SiteBadNumber").arg(caption(field), text);
        else if (*v < low || *v > high)
            error = Text("SiteNumberRange")
                        .arg(caption(field), text, NumberText(low), NumberText(high));
        else
            out = *v;
    };
    try {
        switch (field) {
        case SiteName:
            if (text.isEmpty())
                error = Text("SiteNameEmpty");
            else if (text != Q(site->Name) && FindSite(Sites_, S(text)))
                error = Text("SiteNameTaken").arg(text);
            else
                changed.Name = S(text);
            break;
        case Customer:
            changed.Customer = S(typed);
            break;
        case Latitude:
        case Longitude:
            if (IsGeoUri(S(text)) || text.contains(u';')) {
                // A pasted place, in either field: both coordinates, and the height when
                // it gives one.
                const TGeoPoint point = ParseGeoPoint(S(text));
                changed.Location.Latitude = point.Latitude;
                changed.Location.Longitude = point.Longitude;
                if (point.Altitude)
                    changed.Location.Altitude = *point.Altitude;
            } else if (field == Latitude) {
                changed.Location.Latitude = ParseLatitude(S(text));
            } else {
                changed.Location.Longitude = ParseLongitude(S(text));
            }
            break;
        case Altitude:
            // Limits: altitude from -500 to 9000, offset from 0 to 45. For example, 9500 as
            // altitude gives the range message, which names -500 and 9000.
            number(-500, 9000, changed.Location.Altitude);
            break;
        case Offset:
            number(0, 45, changed.Location.Offset);
            break;
        case Notes:
            changed.Notes = S(typed);
            break;
        }
    } catch (const ECoordinateError& e) {
        error = Text("SiteBadCoordinate").arg(caption(field), QString::fromUtf8(e.what()));
    }
    if (!error.isEmpty()) {
        Error->setText(error);
        Error->show();
        // Notes has no line edit to mark.
        if (field != Notes)
            Edits[field]->setStyleSheet(QStringLiteral("background: #ffe0e0;"));
        return false;
    }
    Error->hide();
    if (field != Notes)
        Edits[field]->setStyleSheet(QString());
    // Compared before the site is replaced, so moved tells whether latitude, longitude, altitude
    // or offset changed.
    const bool moved = !(changed.Location == site->Location);
    *site = std::move(changed);
    // Saved at once. A failed save is reported, but the change stays in the window.
    Save();
    // The field shows what was taken ("48°8'15\"N" as 48.1375).
    Showing = true;
    // The edited field is rewritten with the value that was taken. When the location moved, all
    // four location fields are rewritten, because a pasted point sets several of them at once.
    for (int f = SiteName; f < Notes; ++f)
        if (f == field || (moved && f >= Latitude))
            Edits[f]->setText(FieldText(TField(f)));
    Showing = false;
    // Only the list shows names, so only a rename refills it.
    if (field == SiteName) {
        ShowSites();
    }
    // The pointing table depends on the location, so it is redone only when the location changed.
    if (moved)
        ShowPointing();
    return true;
}

// Takes only a focus-out of the notes whose text differs from the stored notes. The event then
// goes on to the base filter as usual.
bool TSitesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NotesEdit && event->type() == QEvent::FocusOut && !Showing && Site() &&
        NotesEdit->toPlainText() != Q(Site()->Notes))
        SetField(Notes, NotesEdit->toPlainText());
    return TLookDialog::eventFilter(watched, event);
}

// Example: with "Home" and "Home (2)" taken, "Home" becomes "Home (3)". The counter starts at 2
// and is always added to the wanted name, never to an earlier attempt.
QString TSitesWindow::UniqueName(const QString& wanted) const {
    QString name = wanted;
    for (int n = 2; FindSite(Sites_, S(name)); ++n)
        name = QStringLiteral("%1 (%2)").arg(wanted).arg(n);
    return name;
}

// Writes the whole list, creating the file's folder first. It refuses in read-only mode. A failure
// is shown, and false is returned.
bool TSitesWindow::Save() {
    if (ReadOnly)
        return false;
    try {
        QDir().mkpath(QFileInfo(File).absolutePath());
        WriteSitesFile(LocalPath(File), Sites_);
        return true;
    } catch (...) {
        ShowFailure("SitesNotSaved");
        return false;
    }
}

// The new site gets a unique default name, is saved at once and is selected, with its name field
// focused and its text selected for typing over.
void TSitesWindow::NewSite() {
    if (ReadOnly)
        return;
    TSite site;
    site.Name = S(UniqueName(Text("SitesNewName")));
    Sites_.push_back(std::move(site));
    Save();
    SelectSite(int(Sites_.size()) - 1);
    Edits[SiteName]->setFocus();
    Edits[SiteName]->selectAll();
}

void TSitesWindow::DuplicateSite() {
    const TSite* site = Site();
    if (!site || ReadOnly)
        return;
    TSite copy = *site;
    copy.Name = S(UniqueName(Text("SitesCopyName").arg(Q(site->Name))));
    // The copy goes right after the original and becomes the selection.
    Sites_.insert(Sites_.begin() + Current_ + 1, std::move(copy));
    Save();
    SelectSite(Current_ + 1);
}

bool TSitesWindow::DeleteSite() {
    const TSite* site = Site();
    if (!site || ReadOnly)
        return false;
    if (!AskWarningYesNo(this, Text("SitesDeleteQuestion").arg(Q(site->Name))))
        return false;
    Sites_.erase(Sites_.begin() + Current_);
    Save();
    // The site after the deleted one takes over its index. Deleting the last site selects the new
    // last one, or nothing when the list is now empty, since min gives -1.
    SelectSite(std::min(Current_, int(Sites_.size()) - 1));
    return true;
}

// Appends every site from the file, renaming any whose name is taken, and reports how many sites
// were read and which were renamed. An unreadable file changes nothing, and a file with no sites
// keeps the current selection.
bool TSitesWindow::ImportSitesFile(const QString& fileName) {
    if (ReadOnly)
        return false;
    std::vector<TSite> read;
    try {
        read = ReadSitesFile(LocalPath(fileName));
    } catch (...) {
        ShowFailure();
        return false;
    }
    QStringList renamed;
    const int first = int(Sites_.size());
    for (TSite& site : read) {
        // Each imported name is checked against the sites already appended, so two equal names
        // inside one file are told apart as well.
        const QString name = UniqueName(Q(site.Name));
        if (name != Q(site.Name))
            renamed << name;
        site.Name = S(name);
        Sites_.push_back(std::move(site));
    }
    Save();
    SelectSite(read.empty() ? Current_ : first);
    QString text =
        Text("SitesImported").arg(qsizetype(read.size())).arg(QDir::toNativeSeparators(fileName));
    if (!renamed.isEmpty())
        text += QStringLiteral("\r\n\r\n") + Text("SitesImportedRenamed")
                                                 .arg(qsizetype(renamed.size()))
                                                 .arg(renamed.join(QStringLiteral(", ")));
    ShowMessageBox(this, Text("SitesCaption"), text, TMsgIcon::Information, {TMsgButton::Ok},
                   TMsgButton::Ok);
    return true;
}

// Writes a sites file that holds the selected site alone.
bool TSitesWindow::ExportSite(const QString& fileName) {
    const TSite* site = Site();
    if (!site)
        return false;
    try {
        WriteSitesFile(LocalPath(fileName), {*site});
        return true;
    } catch (...) {
        ShowFailure();
        return false;
    }
}

void TSitesWindow::ChooseImport() {
    TFileDialog& d = *SiteFileDialog;
    d.Title = Text("SitesImportTitle");
    d.Save = false;
    d.SetFilter(Text("SitesFileFilter"));
    if (d.Execute(this))
        ImportSitesFile(d.FileName);
}

// The suggested file is the site's name, made safe for a file name, with .ini added. It goes in
// the folder of the last file chosen in the import and export dialog, or in the home folder the
// first time.
void TSitesWindow::ChooseExport() {
    const TSite* site = Site();
    if (!site)
        return;
    TFileDialog& d = *SiteFileDialog;
    d.Title = Text("SitesExportTitle");
    d.Save = true;
    d.SetFilter(Text("SitesFileFilter"));
    d.DefaultSuffix = QStringLiteral("ini");
    const QString folder =
        d.FileName.isEmpty() ? QDir::homePath() : QFileInfo(d.FileName).absolutePath();
    const QString name = FileNameOfSite(Q(site->Name));
    d.FileName = QDir(folder).filePath(name + QStringLiteral(".ini"));
    if (d.Execute(this))
        ExportSite(WithDefaultSuffix(d.FileName, QStringLiteral("ini")));
}

// One row for each profile entry, in order. The satellite name comes from the first database
// satellite at the same position in tenths; if there is none, a not-in-database note is shown.
// Only the first SATCount satellites are searched, and never past the end of the list.
void TSitesWindow::ShowSwitching() {
    const TSite* site = Site();
    const TDatabase& db = Document.Database();
    Switching->setRowCount(0);
    if (site) {
        Switching->setRowCount(int(site->Profile.size()));
        for (size_t i = 0; i < site->Profile.size(); ++i) {
            const TSwitching& s = site->Profile[i];
            QString satellite = Text("SwitchingNotInDatabase");
            for (unsigned k = 0; k < db.SATCount && k < db.SATList.size(); ++k)
                if (PositionTenths(db.SATList[k].Orbit) == PositionTenths(s.Orbit)) {
                    satellite = ListRowValues(db, TTable::SAT, int(k))[1].toString();
                    break;
                }
            const std::array<QString, 4> texts =
                SwitchingTexts(db, s.LNB, s.DiseqcType, s.DiseqcPort, s.LNBPower);
            const QString cells[] = {
                OrbitScreenText(s.Orbit), satellite, texts[0], texts[1], texts[2], texts[3]};
            for (int c = 0; c < 6; ++c)
                Switching->setItem(int(i), c, new QTableWidgetItem(cells[c]));
        }
    }
    Switching->resizeColumnsToContents();
    // The empty note shows only for a selected site with no entries; with no site selected, both
    // the table and the note are blank.
    const bool any = site && !site->Profile.empty();
    SwitchingNote->setVisible(site && !any);
    RemoveButton->setEnabled(any);
    ApplyButton->setEnabled(any);
}

// Replaces the profile with the one read from the open database. It asks first only when the site
// already has a different, nonempty profile, and declining keeps the old one.
bool TSitesWindow::TakeSwitching() {
    TSite* site = Site();
    if (!site || ReadOnly)
        return false;
    std::vector<TSwitching> profile = SwitchingOfDatabase(Document.Database());
    if (!site->Profile.empty() && profile != site->Profile &&
        !AskWarningYesNo(this, Text("SwitchingTakeQuestion").arg(qsizetype(profile.size()))))
        return false;
    site->Profile = std::move(profile);
    Save();
    ShowSwitching();
    return true;
}

void TSitesWindow::RemoveSwitching(int entry) {
    TSite* site = Site();
    if (!site || ReadOnly || entry < 0 || entry >= int(site->Profile.size()))
        return;
    site->Profile.erase(site->Profile.begin() + entry);
    Save();
    ShowSwitching();
    // Selects the row now at the same index, or the new last row. When the table is empty this is
    // -1, which leaves nothing selected.
    Switching->setCurrentCell(std::min(entry, Switching->rowCount() - 1), 0);
}

bool TSitesWindow::ApplyToDatabase() {
    const TSite* site = Site();
    if (!site || site->Profile.empty())
        return false;
    const bool changed = ApplySiteToDatabase(this, Document, *site);
    // Switching and pointing both depend on the database, so both are redrawn once the apply
    // window has closed.
    ShowSwitching();
    ShowPointing();
    return changed;
}

// An invalid date is ignored. The edit is set under Showing, so its dateChanged signal does not
// call back here.
void TSitesWindow::SetDate(const QDate& date) {
    if (!date.isValid())
        return;
    Date_ = date;
    Showing = true;
    DateEdit->setDate(date);
    Showing = false;
    ShowPointing();
}

QString TSitesWindow::DeclinationText() const {
    return Declination->text();
}

// Redoes Table for the selected site and date, fills the list view in one update and writes the
// magnetic declination line. With no site selected, the table is empty and the print and export
// buttons are turned off.
void TSitesWindow::ShowPointing() {
    const TSite* site =
        Current_ >= 0 && Current_ < int(Sites_.size()) ? &Sites_[size_t(Current_)] : nullptr;
    const TDatabase& db = Document.Database();
    TListModel* model = Pointing->Model();
    Table = {};
    if (site) {
        // The year is read from the date in ISO form, yyyy-MM-dd. If YearOfDate returns nothing, 0
        // is passed.
        const double year = YearOfDate(S(Date_.toString(Qt::ISODate))).value_or(0);
        Table = ::PointingTable(db, site->Location, Model.get(), year);
    }
    model->BeginUpdate();
    model->SetRowCount(int(Table.Rows.size()));
    for (size_t i = 0; i < Table.Rows.size(); ++i)
        model->WriteRow(int(i), PointingRowValues(db, Table.Rows[i], int(i) + 1));
    model->EndUpdate();
    Pointing->FitColumns();
    if (!site) {
        Declination->clear();
    } else if (Table.Declination.Degrees) {
        // The sign of the declination picks west (negative) or east, and the amount is shown
        // without its sign to two decimals.
        const double d = *Table.Declination.Degrees;
        const QString amount = DecimalText(Hundredths(std::fabs(d)), 2);
        Declination->setText(Text("PointingDeclination")
                                 .arg(Text(d < 0 ? "PointingWest" : "PointingEast").arg(amount)));
    } else {
        Declination->setText(
            Text("PointingNoDeclination").arg(NoDeclinationText(Table.Declination)));
    }
    PrintButton->setEnabled(site != nullptr);
    PdfButton->setEnabled(site != nullptr);
    ExportListButton->setEnabled(site != nullptr);
}

void TSitesWindow::ExportPointing() {
    if (!Site())
        return;
    TFileDialog& d = *ExportDialog;
    // The suggested file is the pointing file name with .xls added, in the last export folder, or
    // in the program folder when the dialog has no file name.
    const QString folder =
        d.FileName.isEmpty() ? ProgramFolder() : QFileInfo(d.FileName).absolutePath();
    try {
        ExportListCommand(this, d,
                          QDir(folder).filePath(Text("PointingFileName") + QStringLiteral(".xls")),
                          *Pointing);
    } catch (...) {
        ShowFailure();
    }
}

// Needs a selected site, because it indexes Sites_ by Current_ without a check; every caller
// checks Site() first. The database is named by its file name alone, without the folder.
TJobCardSource TSitesWindow::JobCardSource() const {
    TJobCardSource source;
    source.Site = Sites_[size_t(Current_)];
    source.Pointing = Table;
    source.Date = S(Date_.toString(Qt::ISODate));
    source.Transponders = Measure;
    source.DatabaseName = DatabaseFile.isEmpty() ? QString() : QFileInfo(DatabaseFile).fileName();
    return source;
}

bool TSitesWindow::WriteJobCard(const QString& fileName) {
    if (!Site())
        return false;
    try {
        WriteJobCardPdf(LocalPath(fileName), Document.Database(), JobCardSource(),
                        DefaultPrintPageSize());
        return true;
    } catch (...) {
        ShowFailure();
        return false;
    }
}

bool TSitesWindow::PrintJobCard() {
    const TSite* site = Site();
    if (!site)
        return false;
    // The job card source is built once. Inside the preview, the pages are laid out again for
    // whatever page layout is chosen there.
    const TJobCardSource source = JobCardSource();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Q(site->Name));
    printer.setPageLayout(JobCardPageLayout(DefaultPrintPageSize()));
    try {
        return ShowPrintPreview(this, Text("JobCardPrint"), printer, [&](QPrinter& target) {
            // The page as chosen in the preview, laid out anew.
            TJobCardPages(Document.Database(), source, target.pageLayout()).Paint(target);
        });
    } catch (...) {
        ShowFailure();
        return false;
    }
}

void TSitesWindow::ChooseJobCardPdf() {
    const TSite* site = Site();
    if (!site)
        return;
    TFileDialog& d = *PdfDialog;
    d.Title = Text("JobCardPdf");
    d.Save = true;
    // The filter is the description and the pattern, joined by '|'.
    d.SetFilter(LangConst(QStringLiteral("PdfFiles")) + QStringLiteral("|*.pdf"));
    d.DefaultSuffix = QStringLiteral("pdf");
    const QString folder =
        d.FileName.isEmpty() ? ProgramFolder() : QFileInfo(d.FileName).absolutePath();
    const QString name = FileNameOfSite(Q(site->Name));
    d.FileName = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    if (d.Execute(this))
        WriteJobCard(WithDefaultSuffix(d.FileName, QStringLiteral("pdf")));
}

// A hook kept in a function-local static and empty by default. When it is set, Run calls it in
// place of the modal exec.
std::function<void(TSitesWindow&)>& TSitesWindow::Runner() {
    static std::function<void(TSitesWindow&)> runner;
    return runner;
}

void TSitesWindow::Run() {
    if (Runner())
        Runner()(*this);
    else
        exec();
}

// Takes the caller's export dialog settings but clears the file name, so the first pointing export
// is suggested in the program folder.
void TSitesWindow::SetExportDialog(const TFileDialog& dialog) {
    *ExportDialog = dialog;
    ExportDialog->FileName.clear();
}

// Opens the window on the default sites file, modally unless a Runner is set. The window is
// destroyed when this returns.
void OpenSitesWindow(QWidget* owner, TDocument& document, const QString& databaseFile,
                     std::vector<int> transponders, const TFileDialog& exportDialog) {
    TSitesWindow window(owner, document, DefaultSitesFile(), databaseFile, std::move(transponders));
    window.SetExportDialog(exportDialog);
    window.Run();
}
