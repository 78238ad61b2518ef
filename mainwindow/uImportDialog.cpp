/*
 * Builds and runs the import preview. The constructor lays out a target combo for position-less
 * lists, a table with one row per list satellite plus a totals row, the removal option and
 * OK/Cancel, then sizes the table from its contents. Each change goes through SetSelected,
 * SetRemoveMissing or SetTarget, which store it in Options_ and call Recompute. Recompute asks
 * PlanImport for a new Plan_, and ShowPlan writes it into the cells. Filling is set while the code
 * itself changes boxes, cells or the combo, so the signal handlers do not take those changes for
 * user actions.
 */
#include "uImportDialog.h"

#include "uDatabase.h"
#include "uLangConsts.h"
#include "uListCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// The captions of the preview's columns, in the order of TImportDialog::TColumn.
constexpr const char* ColumnConstants[TImportDialog::ColumnCount] = {
    "ImportColSatellite", "ImportColPosition",  "ImportColGoesTo",  "ImportColAdded",
    "ImportColUpdated",   "ImportColUnchanged", "ImportColRemoved", "ImportColSkipped"};

// At most this many rows are shown at once; a longer list scrolls.
constexpr int ShownRows = 14;

// A database satellite as the satellite list shows it: its "No" and its name.
QString DatabaseSatelliteText(int index) {
    // Picks the satellite list's No and Name columns out of the row values; the callers pass
    // indexes 0 to SATCount-1.
    const std::vector<QVariant> cells = ListRowValues(TListKind::SAT, index);
    return QStringLiteral("%1  %2")
        .arg(cells[size_t(Column(TSATColumn::No))].toInt())
        .arg(cells[size_t(Column(TSATColumn::Name))].toString());
}

// Cells are enabled and selectable but not editable or checkable; a caller adds
// ItemIsUserCheckable where a box is wanted.
QTableWidgetItem* ReadOnlyItem(const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

} // namespace

TImportDialog::TImportDialog(QWidget* parent, const TTransponderList& list, const QString& fileName,
                             int target)
    : TLookDialog(parent, QStringLiteral("F_Import")), List(list) {
    setWindowTitle(Text("ImportCaption").arg(fileName));
    setSizeGripEnabled(true);
    // Every list satellite starts selected, matching the checked boxes set below.
    Options_.Selected.assign(List.Satellites.size(), true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(DialogLook::Margin, DialogLook::Margin, DialogLook::Margin,
                               DialogLook::Margin);
    // The spacing is the gap left between rows once a row's height is taken from its pitch.
    column->setSpacing(DialogLook::RowPitch - DialogLook::RowHeight);

    // A list without positions goes to the satellite the user names.
    const bool needsTarget = List.Format == TListFormat::Dvbv5;
    // Only a dvbv5 list gets the combo; for the others Target stays null, which SetTarget checks.
    if (needsTarget) {
        auto* row = new QHBoxLayout;
        row->setSpacing(DialogLook::LabelFieldGap);
        Target = NewFixedList(this, QStringLiteral("cxCB_Target"));
        for (int s = 0; s < int(SATCount); ++s)
            Target->addItem(DatabaseSatelliteText(s));
        Target->setMinimumWidth(2 * DialogLook::EditorFieldWidth);
        QLabel* label = NewBandLabel(Text("ImportTarget"), Target, this);
        label->setFixedHeight(DialogLook::RowHeight);
        label->setMinimumWidth(DialogLook::EditorLabelWidth + 40);
        row->addWidget(label);
        row->addWidget(Target);
        row->addStretch(1);
        column->addLayout(row);
        // A target outside 0 to SATCount-1 falls back to 0; e.g. -1 gives 0.
        Options_.TargetSatellite = target >= 0 && target < int(SATCount) ? target : 0;
        // With no database satellites at all, index 0 is out of range and the combo is left with
        // no current item (-1).
        Target->setCurrentIndex(Options_.TargetSatellite < int(SATCount) ? Options_.TargetSatellite
                                                                         : -1);
        // SetTarget sets Filling while it moves the combo itself, so its own change does not call
        // it again.
        connect(Target, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!Filling)
                SetTarget(index);
        });
    }

    // The extra bottom row, row ListRows(), holds the totals.
    Table_ = new QTableWidget(ListRows() + 1, ColumnCount, this);
    Table_->setObjectName(QStringLiteral("cxG_Import"));
    Table_->verticalHeader()->hide();
    Table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table_->setSelectionMode(QAbstractItemView::SingleSelection);
    Table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_->setTabKeyNavigation(false); // Tab goes on to the next control
    Table_->setWordWrap(false);
    Table_->verticalHeader()->setDefaultSectionSize(DialogLook::RowHeight);
    QStringList captions;
    for (const char* constant : ColumnConstants)
        captions << Text(constant);
    Table_->setHorizontalHeaderLabels(captions);
    Table_->horizontalHeader()->setStretchLastSection(false);
    Table_->horizontalHeader()->setHighlightSections(false);
    Table_->horizontalHeader()->setFont(font());
    column->addWidget(Table_, 1);

    SatelliteTotals = new QLabel(this);
    SatelliteTotals->setObjectName(QStringLiteral("lbl_SatelliteTotals"));
    column->addWidget(SatelliteTotals);
    RemoveMissing = new QCheckBox(Text("ImportRemoveMissing"), this);
    RemoveMissing->setObjectName(QStringLiteral("cxCB_RemoveMissing"));
    column->addWidget(RemoveMissing);
    connect(RemoveMissing, &QCheckBox::toggled, this, [this](bool on) { SetRemoveMissing(on); });

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("OKLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("cxButton1"));
    Ok->setDefault(true);
    Cancel = new QPushButton(Text("ImportCancel"), this);
    Cancel->setObjectName(QStringLiteral("cxButton2"));
    for (QPushButton* button : {Ok, Cancel})
        button->setFixedSize(DialogLook::OkWidth, DialogLook::OkHeight);
    buttons->addStretch(1);
    buttons->addWidget(Ok);
    buttons->addSpacing(DialogLook::Margin);
    buttons->addWidget(Cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The check boxes of the satellites.
    for (int r = 0; r < ListRows(); ++r) {
        const TSourceSatellite& sat = List.Satellites[size_t(r)];
        // A satellite without a name shows the file name instead.
        auto* name = ReadOnlyItem(sat.Name.isEmpty() ? fileName : sat.Name, Qt::AlignLeft);
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Checked);
        Table_->setItem(r, Satellite, name);
        const QString position = sat.HasPosition
                                     ? OrbitScreenText(OrbitOfPosition(sat.Position, sat.WestZero))
                                     : QString();
        Table_->setItem(r, Position, ReadOnlyItem(position, Qt::AlignRight));
    }
    QFont bold = font();
    bold.setBold(true);
    auto* total = ReadOnlyItem(Text("ImportTotal"), Qt::AlignLeft);
    total->setFont(bold);
    Table_->setItem(ListRows(), Satellite, total);
    // Only the check box of a list row counts as a user change; the totals row and the texts that
    // ShowPlan writes under Filling are ignored.
    connect(Table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!Filling && item->column() == Satellite && item->row() < ListRows())
            SetSelected(item->row(), item->checkState() == Qt::Checked);
    });
    // Fills the Goes to and count columns before the columns are measured below.
    Recompute();

    // Wide enough for every column without a horizontal scroll bar; as high as the rows,
    // up to ShownRows of them.
    Table_->resizeColumnsToContents();
    // "Goes to" as wide as the widest text it may show, so that a change of the target or
    // of a box never cuts it.
    const QFontMetrics metrics(Table_->font());
    // Starts from the width of the current contents and widens to the longest text the column can
    // ever show, plus two average characters of room.
    int goesTo = Table_->columnWidth(GoesTo);
    QStringList texts{Text("ImportNew"), Text("ImportNoRoom"), Text("ImportNoTarget")};
    for (int s = 0; s < int(SATCount); ++s)
        texts << DatabaseSatelliteText(s);
    for (const QString& text : texts)
        goesTo = std::max(goesTo, metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth());
    Table_->setColumnWidth(GoesTo, goesTo);
    // Room for the frame on both sides and for a vertical scroll bar, so the columns fit even when
    // the table scrolls.
    int width = 2 * Table_->frameWidth() + Table_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c)
        width += Table_->columnWidth(c);
    // E.g. 20 list satellites give 21 rows, capped at 14; 3 satellites give 4 rows, and the
    // maximum height below then fixes the table at them.
    const int rows = std::min(ListRows() + 1, ShownRows);
    const int height = Table_->horizontalHeader()->sizeHint().height() +
                       rows * DialogLook::RowHeight + 2 * Table_->frameWidth();
    Table_->setMinimumSize(width, height);
    if (ListRows() + 1 <= ShownRows) // every row shown: the table need not grow
        Table_->setMaximumHeight(height);
    adjustSize();
}

// An out-of-range index is ignored. The box is set here too, so a call from code shows the same
// state as a click; Filling keeps itemChanged from calling back in.
void TImportDialog::SetSelected(int satellite, bool selected) {
    if (satellite < 0 || satellite >= ListRows())
        return;
    Options_.Selected[size_t(satellite)] = selected;
    if (QTableWidgetItem* item = Table_->item(satellite, Satellite)) {
        Filling = true;
        item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        Filling = false;
    }
    Recompute();
}

void TImportDialog::SetRemoveMissing(bool remove) {
    Options_.RemoveMissing = remove;
    // On a call from code the box is brought in line with toggled blocked, so SetRemoveMissing is
    // not entered a second time.
    if (RemoveMissing->isChecked() != remove) {
        const QSignalBlocker quiet(RemoveMissing);
        RemoveMissing->setChecked(remove);
    }
    Recompute();
}

void TImportDialog::SetTarget(int satellite) {
    Options_.TargetSatellite = satellite;
    // Target is null for a list with positions; the option is still stored and the plan
    // recomputed.
    if (Target && Target->currentIndex() != satellite) {
        Filling = true;
        Target->setCurrentIndex(satellite);
        Filling = false;
    }
    Recompute();
}

void TImportDialog::Recompute() {
    // The plan is made anew from the whole of the options; nothing of the old plan is kept.
    Plan_ = PlanImport(List, Options_);
    ShowPlan();
}

void TImportDialog::ShowPlan() {
    // Filling stays set for the whole redraw, since changing item texts and colours emits
    // itemChanged.
    Filling = true;
    // Creates a missing cell (right-aligned from the Added column on, bold on the totals row); an
    // existing cell only gets the new text.
    auto setCell = [this](int row, int column, const QString& text) {
        QTableWidgetItem* item = Table_->item(row, column);
        if (!item) {
            item = ReadOnlyItem(text, column >= Added ? Qt::AlignRight : Qt::AlignLeft);
            if (row == ListRows()) {
                QFont bold = font();
                bold.setBold(true);
                item->setFont(bold);
            }
            Table_->setItem(row, column, item);
        } else {
            item->setText(text);
        }
    };
    // A null counts pointer blanks all five count cells; the values follow the column order Added
    // to Skipped.
    auto setCounts = [&](int row, const TImportCounts* counts) {
        const unsigned values[] = {counts ? counts->Added : 0, counts ? counts->Updated : 0,
                                   counts ? counts->Unchanged : 0, counts ? counts->Removed : 0,
                                   counts ? counts->Skipped : 0};
        for (int c = Added; c <= Skipped; ++c)
            setCell(row, c, counts ? QString::number(values[c - Added]) : QString());
    };
    for (int r = 0; r < ListRows(); ++r) {
        const TSourceSatellite& sat = List.Satellites[size_t(r)];
        const TSatellitePlan& row = Plan_.Satellites[size_t(r)];
        QString goesTo;
        // A position-less satellite shows its target or the no-target text. A matched one shows
        // its database satellite, and a selected new one without a target shows the no-room text.
        // Any other new one shows the new text.
        if (!sat.HasPosition)
            goesTo = row.Target >= 0 ? DatabaseSatelliteText(row.Target) : Text("ImportNoTarget");
        else if (!row.IsNew)
            goesTo = DatabaseSatelliteText(row.Target);
        else if (row.Selected && row.Target < 0)
            goesTo = Text("ImportNoRoom");
        else
            goesTo = Text("ImportNew");
        setCell(r, GoesTo, goesTo);
        // An unselected satellite is not counted: its numbers stay empty.
        setCounts(r, row.Selected ? &row.Transponders : nullptr);
        // The box and the name stay as they are, so that the box does not look disabled.
        for (int c = Position; c < ColumnCount; ++c)
            if (QTableWidgetItem* item = Table_->item(r, c))
                item->setForeground(row.Selected ? palette().text() : palette().mid());
    }
    // The totals row has no position or target; its counts are the plan's overall transponder
    // counts.
    setCell(ListRows(), Position, QString());
    setCell(ListRows(), GoesTo, QString());
    setCounts(ListRows(), &Plan_.Transponders);
    SatelliteTotals->setText(SatelliteTotalsText());
    Filling = false;
}

QString TImportDialog::CellText(int row, int column) const {
    const QTableWidgetItem* item = Table_->item(row, column);
    return item ? item->text() : QString();
}

QString TImportDialog::SatelliteTotalsText() const {
    return Text("ImportSatelliteTotals")
        .arg(Plan_.SatellitesAdded)
        .arg(Plan_.SatellitesMatched)
        .arg(Plan_.SatellitesSkipped);
}

// A function-local static shared by all dialogs; while it is empty, Run shows the dialog modally.
std::function<bool(TImportDialog&)>& TImportDialog::Runner() {
    static std::function<bool(TImportDialog&)> runner;
    return runner;
}

bool TImportDialog::Run() {
    // A set runner decides the result in place of exec, without showing the dialog.
    return Runner() ? Runner()(*this) : exec() == QDialog::Accepted;
}
