/*
 * Shows what importing a read transponder or channel list would do, as a panel of per-satellite
 * rows, a totals row, notes, skipped services and options, placed above a comparison of the
 * document's database with a copy that has the import applied. Each setter updates Options_ and
 * mirrors the widgets, with Filling or a signal blocker keeping the change handlers quiet, then
 * calls Recompute. Recompute runs the import on a fresh copy, always with removal, keeps that as
 * FullPlan_, derives Plan_ for the chosen options, refills the panel through ShowPlan and hands
 * the copy to the comparison. The comparison overrides read FullPlan_ and Options_, and
 * ApplyChecked either reruns the import on the document or takes the checked records.
 * ImportListFile reads a file, reports a refused one, and otherwise runs the window.
 */
#include "uImportWindow.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uLangCatalogue.h"
#include "uLangConsts.h"
#include "uLangManager.h"
#include "uListCells.h"
#include "uProgramFolder.h"
#include "uTransponderList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

// Looks a language constant up by its name; most of these texts hold placeholders that callers
// fill with arg().
QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// The captions of the preview's columns, in the order of TImportWindow::TColumn.
constexpr const char* ColumnConstants[TImportWindow::ColumnCount] = {
    "ImportColSatellite", "ImportColPosition",  "ImportColGoesTo",  "ImportColAdded",
    "ImportColUpdated",   "ImportColUnchanged", "ImportColRemoved", "ImportColSkipped"};

// A position as the satellite editor names it in the language in force: the direction
// letter comes from the editor's orbit direction list ("W", "E"; "B", "D" in Turkish).
QString PositionScreenText(const TSourceSatellite& sat) {
    // The orbit value carries the direction in bit 15, which picks the line of the direction list
    // used below.
    const unsigned orbit = OrbitOfPosition(sat.Position, sat.WestZero);
    const QString window = QStringLiteral("F_SAT");
    constexpr int OrbitDirectionItems = 31;
    QString items = DesignedText(window, OrbitDirectionItems);
    // The current translation's entry replaces the designed text only when it exists and is not
    // empty, so an untranslated item keeps the designed letters.
    if (const TTranslationFile* translation = LangManager().CurrentTranslation())
        if (const TTranslationSection* section = translation->Window(window)) {
            const auto it = section->Texts.find(OrbitDirectionItems);
            if (it != section->Texts.end() && !it->second.isEmpty())
                items = it->second;
        }
    const QStringList letters = TextLines(items);
    QString text = OrbitScreenText(orbit);
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    // Only the word after the last blank is swapped for the direction letter; with no blank, or
    // with fewer lines than the index needs, the text OrbitScreenText gives stays as it is.
    const qsizetype east = orbit >> 15;
    if (blank >= 0 && east < letters.size())
        text = text.left(blank + 1) + letters[east];
    return text;
}

// At most this many rows are shown at once; a longer list scrolls.
constexpr int ShownRows = 10;
// The skipped services shown at once.
constexpr int ShownSkipped = 3;

// A database satellite as the satellite list shows it: its "No" and its name.
QString DatabaseSatelliteText(const TDatabase& db, int index) {
    // The cells come in the satellite list's column order; the No cell is read as a number and the
    // Name cell as text, joined by two blanks.
    const std::vector<QVariant> cells = ListRowValues(db, TTable::SAT, index);
    return QStringLiteral("%1  %2")
        .arg(cells[size_t(Column(TSATColumn::No))].toInt())
        .arg(cells[size_t(Column(TSATColumn::Name))].toString());
}

// A transponder as the lists' TP column shows it: "11362-H-22000".
QString TransponderText(uint16_t frequency, unsigned polarity, uint16_t symbolRate) {
    // Only the first character of the polarity text is used; an empty polarity text shows as '?'.
    const std::string word = PolarityText(polarity);
    return QStringLiteral("%1-%2-%3")
        .arg(frequency)
        .arg(QLatin1Char(word.empty() ? '?' : word[0]))
        .arg(symbolRate);
}

// TableFull breaks out of the switch to the final return, so TableFull and any value the switch
// does not list get the table-full text, and every path returns.
QString SkipReasonText(TServiceSkip reason) {
    switch (reason) {
    case TServiceSkip::NoSid:
        return Text("ImportSkipNoSid");
    case TServiceSkip::NotTvOrRadio:
        return Text("ImportSkipNotTvOrRadio");
    case TServiceSkip::Hevc:
        return Text("ImportSkipHevc");
    case TServiceSkip::NoTransponder:
        return Text("ImportSkipNoTransponder");
    case TServiceSkip::Duplicate:
        return Text("ImportSkipDuplicate");
    case TServiceSkip::TableFull:
        break;
    }
    return Text("ImportSkipTableFull");
}

// The plan of an import without the removal, from the plan with it: the removal comes
// after everything else, so only its counts differ.
TImportPlan WithoutRemovals(TImportPlan plan) {
    // Zeroes only the removal counts and the channels that go with removed transponders; the other
    // counts stay. The plan is taken by value, so the full plan it came from is left untouched.
    auto strip = [](TImportCounts& transponders, TImportCounts& channels, unsigned& withRemoved) {
        transponders.Removed = 0;
        channels.Removed = 0;
        withRemoved = 0;
    };
    strip(plan.Transponders, plan.Channels, plan.ChannelsWithRemovedTransponders);
    for (TSatellitePlan& row : plan.Satellites) {
        strip(row.Transponders, row.Channels, row.ChannelsWithRemovedTransponders);
    }
    return plan;
}

// The flags leave out ItemIsEditable, so a totals cell cannot be edited; the given horizontal
// alignment is always centred vertically.
QTableWidgetItem* ReadOnlyItem(const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

} // namespace

// The comparison starts against a plain copy of the document's database; the Recompute inside
// BuildFacts replaces that copy with one that has the import applied.
TImportWindow::TImportWindow(QWidget* parent, TDocument& document, const TTransponderList& list,
                             const QString& fileName)
    : TCompareWindow(parent, document, std::make_unique<TDatabase>(document.Database()), fileName,
                     false, false),
      List(list), ListName(fileName) {
    setObjectName(QStringLiteral("F_Import"));
    setWindowTitle(Text("ImportCaption").arg(fileName));
    // Every satellite starts selected, matching the checked boxes BuildFacts creates. This must be
    // set before BuildFacts, whose Recompute indexes Selected by satellite.
    Options_.Selected.assign(List.Satellites.size(), true);
    if (auto* header = findChild<QLabel*>(QStringLiteral("lbl_Header")))
        header->setText(Text("ImportChangesHeader").arg(fileName));
    // The filter speaks of the list: what it changes, what it no longer has, what is new.
    FilterBox()->setItemText(ShowOnlyInA, Text("ImportStatusNotInList"));
    FilterBox()->setItemText(ShowOnlyInB, Text("ImportStatusNew"));
    // Makes Take the default button, so Enter takes the checked changes.
    if (auto* take = findChild<QPushButton*>(QStringLiteral("cxButton_Take")))
        take->setDefault(true);
    InsertAbove(BuildFacts(fileName));
}

// Lays out the facts panel top to bottom, fills the rows once through Recompute, and then sizes
// the columns, the heights and the window width to the numbers that run produced.
QWidget* TImportWindow::BuildFacts(const QString& fileName) {
    auto* facts = new QWidget(this);
    facts->setObjectName(QStringLiteral("pnl_ImportFacts"));
    auto* column = new QVBoxLayout(facts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(DialogLook::RowPitch - DialogLook::RowHeight);
    const TDatabase& db = Doc().Database();

    // A list without positions goes to the satellite the user names; the file's name or
    // comments may name it first.
    const bool needsTarget =
        List.Format == TListFormat::Dvbv5 || List.Format == TListFormat::Dvbv5Channels;
    // The target row exists only for the two dvbv5 formats. For other lists Target and
    // TargetPosition stay null, which SetTarget and SetNewTarget check.
    if (needsTarget) {
        auto* row = new QHBoxLayout;
        row->setSpacing(DialogLook::LabelFieldGap);
        Target = NewFixedList(facts, QStringLiteral("cxCB_Target"));
        // Combo indexes 0 to SATCount-1 are the database satellite indexes, and index SATCount is
        // the "new satellite" item; the handler below relies on this layout.
        for (int s = 0; s < int(db.SATCount); ++s)
            Target->addItem(DatabaseSatelliteText(db, s));
        Target->addItem(Text("ImportNewSatellite"));
        Target->setMinimumWidth(2 * DialogLook::EditorFieldWidth);
        QLabel* label = NewBandLabel(Text("ImportTarget"), Target, facts);
        label->setFixedHeight(DialogLook::RowHeight);
        label->setMinimumWidth(DialogLook::EditorLabelWidth + 40);
        TargetPosition = new QLineEdit(facts);
        TargetPosition->setObjectName(QStringLiteral("cxE_TargetPosition"));
        TargetPosition->setFixedWidth(DialogLook::EditorFieldWidth / 2 + 20);
        TargetPosition->setAccessibleName(Text("ImportColPosition"));
        row->addWidget(label);
        row->addWidget(Target);
        row->addWidget(TargetPosition);
        row->addStretch(1);
        column->addLayout(row);

        int tenths = 0;
        bool west = false;
        // Starts with no target, so a list whose name and comments give no position leaves the
        // combo at index -1, showing no satellite.
        Options_.TargetSatellite = -1;
        if (TargetFromListName(db, List, fileName.toStdString(), Options_, tenths, west))
            TargetPosition->setText(QString::fromStdString(PositionText(tenths)));
        // The handlers are connected only after this, so setting the first index runs neither
        // SetTarget nor SetNewTarget. A new target shows the "new" item, with its position written
        // into the field.
        Target->setCurrentIndex(Options_.NewTarget ? int(db.SATCount) : Options_.TargetSatellite);
        TargetPosition->setEnabled(Options_.NewTarget);
        // Filling is set while SetTarget and SetNewTarget move the combo themselves, so their own
        // changes are not handled a second time.
        connect(Target, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (Filling)
                return;
            if (index == int(Doc().Database().SATCount))
                SetNewTarget(TargetPosition->text());
            else
                SetTarget(index);
        });
        // textEdited fires only on user edits, not on setText, so SetNewTarget writing the field
        // does not call itself again.
        connect(TargetPosition, &QLineEdit::textEdited, this,
                [this](const QString& text) { SetNewTarget(text); });
    }

    const bool channels = List.HasChannels();
    if (channels) {
        auto* legend = new QLabel(Text("ImportLegend"), facts);
        legend->setObjectName(QStringLiteral("lbl_Legend"));
        column->addWidget(legend);
    }

    Rows = new QTreeWidget(facts);
    Rows->setObjectName(QStringLiteral("cxG_Import"));
    Rows->setColumnCount(ColumnCount);
    Rows->setSelectionMode(QAbstractItemView::SingleSelection);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setWordWrap(false);
    Rows->setUniformRowHeights(true);
    Rows->setRootIsDecorated(false);
    Rows->setTabKeyNavigation(false);
    QStringList captions;
    for (const char* constant : ColumnConstants)
        captions << Text(constant);
    Rows->setHeaderLabels(captions);
    Rows->header()->setStretchLastSection(false);
    Rows->header()->setSectionsMovable(false);
    Rows->header()->setHighlightSections(false);
    Rows->header()->setFont(font());
    for (int c = Added; c < ColumnCount; ++c)
        Rows->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(Rows);

    // The totals stay in view below the rows, in the same columns.
    Totals = new QTableWidget(1, ColumnCount, facts);
    Totals->setObjectName(QStringLiteral("cxG_ImportTotals"));
    Totals->horizontalHeader()->hide();
    Totals->verticalHeader()->hide();
    Totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Totals->setFocusPolicy(Qt::NoFocus);
    Totals->setSelectionMode(QAbstractItemView::NoSelection);
    Totals->verticalHeader()->setDefaultSectionSize(DialogLook::RowHeight);
    Totals->setFixedHeight(DialogLook::RowHeight + 2 * Totals->frameWidth());
    QFont bold = font();
    bold.setBold(true);
    // The first cell holds the bold "Total" caption; the number cells start empty and are filled
    // by ShowPlan.
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = ReadOnlyItem(c == Satellite ? Text("ImportTotal") : QString(),
                                  c >= Added ? Qt::AlignRight : Qt::AlignLeft);
        item->setFont(bold);
        Totals->setItem(0, c, item);
    }
    column->addWidget(Totals);

    SatelliteTotals = new QLabel(facts);
    SatelliteTotals->setObjectName(QStringLiteral("lbl_SatelliteTotals"));
    column->addWidget(SatelliteTotals);
    Notes = new QLabel(facts);
    Notes->setObjectName(QStringLiteral("lbl_ImportNotes"));
    column->addWidget(Notes);

    // Skipped services exist only for channel lists; SkippedList and SkippedCaption stay null
    // otherwise, and ShowPlan checks for that.
    if (channels) {
        SkippedList = new QListWidget(facts);
        SkippedList->setObjectName(QStringLiteral("cxL_Skipped"));
        // Tall enough for ShownSkipped rows plus the frame; any further services scroll.
        SkippedList->setFixedHeight(ShownSkipped * DialogLook::RowHeight +
                                    2 * SkippedList->frameWidth());
        SkippedCaption = NewBandLabel(QString(), SkippedList, facts);
        column->addWidget(SkippedCaption);
        column->addWidget(SkippedList);
    }

    auto* options = new QHBoxLayout;
    auto* all = new QPushButton(Text("ImportAllSatellites"), facts);
    all->setObjectName(QStringLiteral("cxButtonAll"));
    auto* none = new QPushButton(Text("ImportNoSatellite"), facts);
    none->setObjectName(QStringLiteral("cxButtonNone"));
    connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
    options->addWidget(all);
    options->addWidget(none);
    options->addSpacing(DialogLook::Margin);
    auto* boxes = new QVBoxLayout;
    RemoveMissing = new QCheckBox(Text("ImportRemoveMissing"), facts);
    RemoveMissing->setObjectName(QStringLiteral("cxCB_RemoveMissing"));
    boxes->addWidget(RemoveMissing);
    // A user click reaches SetRemoveMissing with the box already matching the new state, so the
    // setter does not set the box again.
    connect(RemoveMissing, &QCheckBox::toggled, this, [this](bool on) { SetRemoveMissing(on); });
    if (channels) {
        KeepNames = new QCheckBox(Text("ImportKeepNames"), facts);
        KeepNames->setObjectName(QStringLiteral("cxCB_KeepNames"));
        boxes->addWidget(KeepNames);
        connect(KeepNames, &QCheckBox::toggled, this, [this](bool on) { SetKeepNames(on); });
    }
    options->addLayout(boxes);
    options->addStretch(1);
    column->addLayout(options);

    auto* line = new QFrame(facts);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    // The rows of the satellites with their check boxes.
    for (int r = 0; r < ListRows(); ++r) {
        const TSourceSatellite& sat = List.Satellites[size_t(r)];
        auto* item = new QTreeWidgetItem(Rows);
        // A satellite without a name is shown under the list's file name.
        item->setText(Satellite, sat.Name.isEmpty() ? fileName : sat.Name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Satellite, Qt::Checked);
        if (sat.HasPosition && sat.PositionUsable)
            item->setText(Position, PositionScreenText(sat));
        item->setTextAlignment(Position, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = Added; c < ColumnCount; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // itemChanged also fires when ShowPlan sets texts and colours; the Filling flag and the column
    // test keep those changes from reaching SetSelected.
    connect(Rows, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int col) {
        if (Filling || col != Satellite)
            return;
        SetSelected(Rows->indexOfTopLevelItem(item), item->checkState(Satellite) == Qt::Checked);
    });
    // The plan and the comparison, once: the columns below are sized to the numbers.
    Recompute();

    // Wide enough for every column; as high as the rows, up to ShownRows of them.
    for (int c = 0; c < ColumnCount; ++c)
        Rows->resizeColumnToContents(c);
    // Two average character widths of padding are added to every measured text, so numbers and
    // names never touch the column edges.
    const QFontMetrics metrics(Rows->font());
    const int pad = 2 * metrics.averageCharWidth();
    // "Goes to" as wide as the widest text it may show, so that a change of the target or
    // of a box never cuts it; the numbers as wide as the totals need.
    int goesTo = Rows->columnWidth(GoesTo);
    // Goes to is measured over every text ShowPlan may put there: New, No room, No target, each
    // unusable written position cut to 12 characters as ShowPlan cuts it, and every database
    // satellite.
    QStringList texts{Text("ImportNew"), Text("ImportNoRoom"), Text("ImportNoTarget")};
    for (const TSourceSatellite& sat : List.Satellites)
        if (!sat.PositionUsable)
            texts << Text("ImportNoPosition")
                         .arg(QString::fromStdString(sat.PositionWritten).left(12));
    for (int s = 0; s < int(db.SATCount); ++s)
        texts << DatabaseSatelliteText(db, s);
    for (const QString& text : texts)
        goesTo = std::max(goesTo, metrics.horizontalAdvance(text) + pad);
    Rows->setColumnWidth(GoesTo, goesTo);
    // The number columns are made at least as wide as the totals row of the first run of
    // Recompute.
    for (int c = Added; c < ColumnCount; ++c)
        Rows->setColumnWidth(c, std::max(Rows->columnWidth(c),
                                         metrics.horizontalAdvance(CellText(ListRows(), c)) + pad));
    // Room for the channels that go with removed transponders, when the option is chosen.
    if (!List.HasChannels())
        Rows->setColumnWidth(Removed, std::max(Rows->columnWidth(Removed),
                                               metrics.horizontalAdvance(RemovedWithChannels(
                                                   QString::number(TPInsertLimit), CHInsertLimit)) +
                                                   pad));
    // The totals caption is drawn bold, wider than these metrics measure, so the Satellite column
    // gets extra padding for it.
    Rows->setColumnWidth(Satellite,
                         std::max(Rows->columnWidth(Satellite),
                                  metrics.horizontalAdvance(Text("ImportTotal")) + 3 * pad));
    // The totals columns copy the row widths, so each total stands under its column.
    for (int c = 0; c < ColumnCount; ++c)
        Totals->setColumnWidth(c, Rows->columnWidth(c));
    // The row count is clamped to 1..ShownRows: an empty list still shows one row, and a list of
    // 25 satellites shows 10 rows and scrolls.
    const int rows = std::clamp(ListRows(), 1, ShownRows);
    Rows->setFixedHeight(Rows->header()->sizeHint().height() + rows * DialogLook::RowHeight +
                         2 * Rows->frameWidth());
    // The whole width when the screen has room for it.
    int width = 2 * Rows->frameWidth() + Rows->verticalScrollBar()->sizeHint().width();
    // The sum of all columns plus both frames and a vertical scroll bar is the width the rows
    // need.
    for (int c = 0; c < ColumnCount; ++c)
        width += Rows->columnWidth(c);
    // The window only grows, and at most to 9/10 of the screen width: needing 1200 on a 1000-wide
    // screen gives 900, and the rows scroll sideways.
    const QSize room = screen()->availableGeometry().size();
    if (this->width() < width + 2 * DialogLook::Margin)
        resize(std::min(width + 2 * DialogLook::Margin, room.width() * 9 / 10), height());
    return facts;
}

// An index outside the list is ignored. The box is set under Filling so that its itemChanged does
// not call back into this method.
void TImportWindow::SetSelected(int satellite, bool selected) {
    if (satellite < 0 || satellite >= ListRows())
        return;
    Options_.Selected[size_t(satellite)] = selected;
    if (QTreeWidgetItem* item = Rows->topLevelItem(satellite)) {
        Filling = true;
        item->setCheckState(Satellite, selected ? Qt::Checked : Qt::Unchecked);
        Filling = false;
    }
    Recompute();
}

// Sets every box under a single Filling span and then runs Recompute once, instead of once per
// satellite.
void TImportWindow::SelectAll(bool selected) {
    Filling = true;
    for (int r = 0; r < ListRows(); ++r) {
        Options_.Selected[size_t(r)] = selected;
        Rows->topLevelItem(r)->setCheckState(Satellite, selected ? Qt::Checked : Qt::Unchecked);
    }
    Filling = false;
    Recompute();
}

void TImportWindow::SetRemoveMissing(bool remove) {
    Options_.RemoveMissing = remove;
    // The check box is set only when it differs, with its signals blocked so that toggled does not
    // call this setter again.
    if (RemoveMissing->isChecked() != remove) {
        const QSignalBlocker quiet(RemoveMissing);
        RemoveMissing->setChecked(remove);
    }
    Recompute();
}

void TImportWindow::SetKeepNames(bool keep) {
    Options_.KeepNames = keep;
    // KeepNames is null for a transponder list; the option is still stored.
    if (KeepNames && KeepNames->isChecked() != keep) {
        const QSignalBlocker quiet(KeepNames);
        KeepNames->setChecked(keep);
    }
    Recompute();
}

// No range check is made here: the index comes from the combo or from the caller. The position
// field is disabled because only a new satellite uses it.
void TImportWindow::SetTarget(int satellite) {
    Options_.TargetSatellite = satellite;
    Options_.NewTarget = false;
    if (Target && Target->currentIndex() != satellite) {
        Filling = true;
        Target->setCurrentIndex(satellite);
        Filling = false;
    }
    if (TargetPosition)
        TargetPosition->setEnabled(false);
    Recompute();
}

// Has no effect without the target combo. An unreadable position sets NewTarget false, which
// leaves OK disabled, but the field and the "new" item stay chosen so the user can keep typing.
void TImportWindow::SetNewTarget(const QString& position) {
    if (!Target)
        return;
    Options_.TargetSatellite = -1;
    int tenths = 0;
    bool west = false;
    Options_.NewTarget = ParsePositionText(position.toStdString(), tenths, west);
    Options_.NewTargetPosition = tenths;
    // WestZero is set only when the parsed position is zero and written as west; any other
    // position gets false.
    Options_.NewTargetWestZero = west && tenths == 0;
    Filling = true;
    Target->setCurrentIndex(int(Doc().Database().SATCount));
    // Writes the field only when it differs: called from textEdited the text already matches, and
    // rewriting it would move the user's cursor.
    if (TargetPosition->text() != position)
        TargetPosition->setText(position);
    Filling = false;
    TargetPosition->setEnabled(true);
    Recompute();
}

// Each run starts from the document's database as it is now, so earlier runs leave nothing behind.
void TImportWindow::Recompute() {
    // The import applied to a copy, with the removal, so that what the list no longer has
    // shows; the facts say what the options as chosen do.
    TImportOptions withRemoval = Options_;
    withRemoval.RemoveMissing = true;
    auto result = std::make_unique<TDatabase>(Doc().Database());
    FullPlan_ = ApplyImport(*result, List, withRemoval);
    // FullPlan_ is set before the copy is handed to the comparison, because Compared and
    // SatelliteNote read FullPlan_ rather than Plan_.
    Plan_ = Options_.RemoveMissing ? FullPlan_ : WithoutRemovals(FullPlan_);
    ShowPlan();
    SetOther(std::move(result));
}

// After a Take the document's database has changed, so the plan and the copy are built again from
// it.
void TImportWindow::Refresh() {
    // After a Take the database is another: what the list would change now.
    Recompute();
}

// Limits the comparison to the satellites the full plan changed, among A's SATCount satellites,
// and tells it whether the list carries channels.
TComparison TImportWindow::Compared(const TDatabase& a) const {
    // B is the import on a copy of A: only the satellites it goes to can differ (and a
    // transponder list changes no channel of a transponder it keeps).
    const std::vector<uint8_t> changed = SatellitesChanged(FullPlan_, a.SATCount);
    return CompareDatabases(a, B(), {changed, FullPlan_.HasChannels});
}

// Records missing from the list start checked only while RemoveMissing is on; every other
// difference starts checked.
bool TImportWindow::CheckedAtFirst(const TDifference& d) const {
    // As the import does it: what the list no longer has goes only with the option.
    return d.Status != TCompareStatus::OnlyInA || Options_.RemoveMissing;
}

QString TImportWindow::StatusTextOf(TCompareStatus status) const {
    switch (status) {
    case TCompareStatus::OnlyInA:
        return Text("ImportStatusNotInList");
    case TCompareStatus::OnlyInB:
        return Text("ImportStatusNew");
    default:
        return TCompareWindow::StatusTextOf(status);
    }
}

// Adds up the full plan's rows that are selected and go to this satellite, so removal counts
// appear even while the option is off. No such row gives an empty note.
QString TImportWindow::SatelliteNote(int satellite) const {
    // The counts of the list satellites that go to it, as their rows above say them; what
    // the list no longer has is counted whether or not it is to be removed.
    TImportCounts transponders, channels;
    bool any = false;
    for (const TSatellitePlan& row : FullPlan_.Satellites)
        if (row.Selected && row.Target == satellite) {
            any = true;
            for (auto [sum, part] : {std::pair{&transponders, &row.Transponders},
                                     std::pair{&channels, &row.Channels}}) {
                sum->Added += part->Added;
                sum->Updated += part->Updated;
                sum->Unchanged += part->Unchanged;
                sum->Removed += part->Removed;
                sum->Skipped += part->Skipped;
            }
        }
    if (!any)
        return {};
    // The counts that are not 0: "transponders: 1 new, 2 unchanged; channels: 1 changed".
    auto counts = [](const char* constant, const TImportCounts& c) {
        // Only non-zero counts are listed. A group whose counts are all zero yields an empty
        // string, which removeAll drops: transponders 1 added and 2 unchanged with no channel
        // counts gives just the transponder part.
        const std::pair<unsigned, const char*> parts[] = {{c.Added, "ImportNoteNew"},
                                                          {c.Updated, "ImportNoteChanged"},
                                                          {c.Unchanged, "ImportNoteUnchanged"},
                                                          {c.Removed, "ImportNoteNotInList"},
                                                          {c.Skipped, "ImportNoteSkipped"}};
        QStringList shown;
        for (const auto& [count, part] : parts)
            if (count > 0)
                shown << Text(part).arg(count);
        return shown.isEmpty() ? QString() : Text(constant).arg(shown.join(QStringLiteral(", ")));
    };
    QStringList text{counts("ImportNoteTransponders", transponders)};
    if (FullPlan_.HasChannels)
        text << counts("ImportNoteChannels", channels);
    text.removeAll(QString());
    return text.join(QStringLiteral("; "));
}

QString TImportWindow::SummaryOf(unsigned changed, unsigned onlyInA, unsigned onlyInB) const {
    // onlyInB is passed before onlyInA, so the sentence names the new records before those the
    // list no longer has.
    return Text("ImportChangesSummary").arg(changed).arg(onlyInB).arg(onlyInA);
}

QString TImportWindow::SameText() const {
    return Text("ImportChangesNothing");
}

// Reruns the import only when the boxes match a choice it can make: every takeable difference
// other than a missing record checked, and the missing records either all checked or all
// unchecked. Three missing records with two checked fall back to taking the checked records one by
// one.
bool TImportWindow::ApplyChecked(const TTakePlan& plan, const std::vector<uint8_t>& taken) {
    // Every box as the import would set it, with or without the removal: the import itself
    // runs, so the tables are exactly what it writes.
    const TComparison& cmp = Comparison();
    bool others = true, allGoing = true, noneGoing = true;
    for (size_t i = 0; i < cmp.Differences.size(); ++i) {
        const TDifference& d = cmp.Differences[i];
        if (!CanTake(d, B()))
            continue;
        if (d.Status == TCompareStatus::OnlyInA)
            (taken[i] ? noneGoing : allGoing) = false;
        else if (!taken[i])
            others = false;
    }
    // Falls back to taking exactly the checked records from the copy as one step.
    if (!others || !(allGoing || noneGoing))
        return Doc().TakeRecords({QStringLiteral("StepImport"), {ListName}}, plan, B());
    TImportOptions options = Options_;
    // With no missing records both flags stay true and the option keeps the user's setting;
    // otherwise all checked means remove and none checked means keep.
    if (allGoing != noneGoing) // some records are not in the list: their boxes decide
        options.RemoveMissing = allGoing;
    return Doc().ChangeTables({QStringLiteral("StepImport"), {ListName}},
                              [&](TDatabase& db) { ApplyImport(db, List, options); });
}

QString TImportWindow::Numbers(const TImportCounts& transponders, const TImportCounts& channels,
                               unsigned channelsWithRemoved, int column) const {
    // The default branch gives Skipped; callers ask only for the columns from Added to Skipped.
    auto value = [column](const TImportCounts& c) {
        switch (column) {
        case Added:
            return c.Added;
        case Updated:
            return c.Updated;
        case Unchanged:
            return c.Unchanged;
        case Removed:
            return c.Removed;
        default:
            return c.Skipped;
        }
    };
    // A transponder list: the channels that go with removed transponders are said in the
    // Removed cell ("1 + 2 channels").
    if (!Plan_.HasChannels)
        return column == Removed && channelsWithRemoved > 0
                   ? RemovedWithChannels(QString::number(value(transponders)), channelsWithRemoved)
                   : QString::number(value(transponders));
    // A channel list shows both counts, for example "3 / 40" for 3 transponders and 40 channels in
    // the column.
    return QStringLiteral("%1 / %2").arg(value(transponders)).arg(value(channels));
}

// Runs entirely under Filling, so the texts and colours it sets do not reach the rows' itemChanged
// handler.
void TImportWindow::ShowPlan() {
    Filling = true;
    for (int r = 0; r < ListRows(); ++r) {
        const TSourceSatellite& sat = List.Satellites[size_t(r)];
        const TSatellitePlan& row = Plan_.Satellites[size_t(r)];
        QTreeWidgetItem* item = Rows->topLevelItem(r);
        QString goesTo;
        // The cases are tried in order: an unusable written position, then a list without
        // positions going to a chosen or missing target, then a matched database satellite, then a
        // selected new satellite that got no index (no room), and otherwise "new".
        if (row.NoPosition)
            goesTo =
                Text("ImportNoPosition").arg(QString::fromStdString(sat.PositionWritten).left(12));
        else if (!sat.HasPosition && !row.IsNew)
            goesTo = row.Target >= 0 ? DatabaseSatelliteText(Doc().Database(), row.Target)
                                     : Text("ImportNoTarget");
        else if (!row.IsNew)
            goesTo = DatabaseSatelliteText(Doc().Database(), row.Target);
        else if (row.Selected && row.Target < 0)
            goesTo = Text("ImportNoRoom");
        else
            goesTo = Text("ImportNew");
        item->setText(GoesTo, goesTo);
        // An unselected satellite is not counted: its numbers stay empty.
        for (int c = Added; c < ColumnCount; ++c)
            item->setText(c, row.Selected ? Numbers(row.Transponders, row.Channels,
                                                    row.ChannelsWithRemovedTransponders, c)
                                          : QString());
        // The box and the name stay as they are, so that the box does not look disabled.
        for (int c = Position; c < ColumnCount; ++c)
            item->setForeground(c, row.Selected ? palette().text() : palette().mid());
    }
    // The totals come from Plan_, so with removal off the Removed total reads 0.
    for (int c = Added; c < ColumnCount; ++c)
        Totals->item(0, c)->setText(
            Numbers(Plan_.Transponders, Plan_.Channels, Plan_.ChannelsWithRemovedTransponders, c));
    // The whole sentence where the numbers stand.
    Totals->item(0, Removed)->setToolTip(RemovedChannelsText());
    SatelliteTotals->setText(SatelliteTotalsText());
    Notes->setText(NotesText());
    // The notes line is hidden when there is nothing to say, so it takes no room.
    Notes->setVisible(!Notes->text().isEmpty());
    if (SkippedList) {
        SkippedList->clear();
        SkippedList->addItems(SkippedServiceTexts());
        SkippedCaption->setText(Text("ImportSkippedServices").arg(SkippedList->count()));
    }
    Filling = false;
}

// Row ListRows() reads the totals row, where an out-of-range column gives an empty text; any other
// row without an item also gives an empty text.
QString TImportWindow::CellText(int row, int column) const {
    if (row == ListRows())
        return column >= 0 && column < ColumnCount ? Totals->item(0, column)->text() : QString();
    const QTreeWidgetItem* item = Rows->topLevelItem(row);
    return item ? item->text(column) : QString();
}

// One channel takes the singular text; any other count takes the plural text filled with that
// count.
QString TImportWindow::RemovedWithChannels(const QString& transponders, unsigned channels) {
    return Text("ImportRemovedPlusChannels")
        .arg(transponders, channels == 1 ? Text("ImportCountChannel1")
                                         : Text("ImportCountChannels").arg(channels));
}

QString TImportWindow::SatelliteTotalsText() const {
    return Text("ImportSatelliteTotals")
        .arg(Plan_.SatellitesAdded)
        .arg(Plan_.SatellitesMatched)
        .arg(Plan_.SatellitesSkipped);
}

QString TImportWindow::RemovedChannelsText() const {
    if (Plan_.Transponders.Removed == 0)
        return QString();
    return Text("ImportRemovedChannels")
        .arg(Plan_.Transponders.Removed)
        .arg(Plan_.ChannelsWithRemovedTransponders);
}

QString TImportWindow::NotesText() const {
    QStringList lines;
    if (Plan_.Transponders.Merged > 0)
        lines << Text("ImportMerged").arg(Plan_.Transponders.Merged);
    if (!List.Utf8DespiteDeclared.empty())
        lines << Text("ImportReadAsUtf8").arg(QString::fromStdString(List.Utf8DespiteDeclared));
    if (List.PidsOutOfRange > 0)
        lines << Text("ImportPidsOutOfRange").arg(List.PidsOutOfRange);
    return lines.join(QLatin1Char('\n'));
}

// Each entry names the service's transponder when the service's satellite and transponder indexes
// lie inside the list, and "-" otherwise. Frequency and symbol rate are passed through
// ThousandsRounded, and a negative polarity is passed as 9.
QStringList TImportWindow::SkippedServiceTexts() const {
    QStringList texts;
    for (const TSkippedService& skipped : Plan_.SkippedServices) {
        const TSourceService& s = List.Services[skipped.Service];
        QString where = QStringLiteral("-");
        if (s.Satellite < List.Satellites.size() &&
            s.Transponder < List.Satellites[s.Satellite].Transponders.size()) {
            const TSourceTransponder& t = List.Satellites[s.Satellite].Transponders[s.Transponder];
            where = TransponderText(ThousandsRounded(t.FrequencyKHz),
                                    t.Polarity < 0 ? 9u : unsigned(t.Polarity),
                                    ThousandsRounded(t.SymbolRate));
        }
        texts << Text("ImportSkippedService")
                     .arg(s.Name.trimmed(), QString::number(s.SID), where,
                          SkipReasonText(skipped.Reason));
    }
    return texts;
}

// A single function-local runner shared by every window; while it is empty, Run shows the window
// modally.
std::function<void(TImportWindow&)>& TImportWindow::Runner() {
    static std::function<void(TImportWindow&)> runner;
    return runner;
}

void TImportWindow::Run() {
    if (Runner())
        Runner()(*this);
    else
        exec();
}

// Reads with no forced format, so the reader decides the format itself. A refused list shows the
// native path and the reader's error text ending in a full stop, and nothing is changed.
void ImportListFile(QWidget* owner, TDocument& document, const QString& fileName) {
    const std::string path = LocalPath(fileName);
    // The format by the content (the transponder lists: by the extension).
    const TListReadResult read = ReadListFile(path, std::nullopt);
    if (!read.Ok()) {
        // A refused list changes nothing; the user learns why and where.
        ShowErrorMessage(WithClosingFullStop(QDir::toNativeSeparators(fileName) +
                                             QStringLiteral(": ") +
                                             QString::fromStdString(ListErrorText(read.Error))));
        return;
    }
    // The window gets only the file's name without its folder, used in the title, the header and
    // the step name; any change it makes goes through the document before the window is destroyed
    // on return.
    TImportWindow window(owner, document, read.List, QFileInfo(fileName).fileName());
    window.Run();
}
