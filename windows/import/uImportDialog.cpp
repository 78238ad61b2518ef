/*
 * Previews the import of a satellite, transponder or channel list and collects the user's choices.
 * Each choice is written into Options_ and triggers Recompute. Recompute rebuilds the whole plan
 * with PlanImport and rewrites every row, total, note and skipped-service line from it. The
 * Filling flag is raised around each programmatic change of a box or the target list, so that the
 * resulting Qt signals do not call back into the setters. ImportListFile reads the file, runs the
 * dialog, and applies the accepted options as one document step.
 */
#include "uImportDialog.h"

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

// Looks up a language constant by its ASCII name in the language in force.
QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// The captions of the preview's columns, in the order of TImportDialog::TColumn.
constexpr const char* ColumnConstants[TImportDialog::ColumnCount] = {
    "ImportColSatellite", "ImportColPosition",  "ImportColGoesTo",  "ImportColAdded",
    "ImportColUpdated",   "ImportColUnchanged", "ImportColRemoved", "ImportColSkipped"};

// A position as the satellite editor names it in the language in force: the direction
// letter comes from the editor's orbit direction list ("W", "E"; "B", "D" in Turkish).
QString PositionScreenText(const TSourceSatellite& sat) {
    // The orbit code carries the direction in bit 15, and OrbitScreenText formats it.
    const unsigned orbit = OrbitOfPosition(sat.Position, sat.WestZero);
    const QString window = QStringLiteral("F_SAT");
    constexpr int OrbitDirectionItems = 31;
    // The designed direction list is the default; a non-empty entry in the current translation's
    // "F_SAT" section replaces it.
    QString items = DesignedText(window, OrbitDirectionItems);
    if (const TTranslationFile* translation = LangManager().CurrentTranslation())
        if (const TTranslationSection* section = translation->Window(window)) {
            const auto it = section->Texts.find(OrbitDirectionItems);
            if (it != section->Texts.end() && !it->second.isEmpty())
                items = it->second;
        }
    const QStringList letters = TextLines(items);
    QString text = OrbitScreenText(orbit);
    // Everything after the last blank is the direction. It is replaced by the line of the list
    // that bit 15 selects: 0 for West, 1 for East. If there is no blank, or the list has no such
    // line, the text stays as OrbitScreenText made it.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    const qsizetype east = orbit >> 15;
    if (blank >= 0 && east < letters.size())
        text = text.left(blank + 1) + letters[east];
    return text;
}

// At most this many rows are shown at once; a longer list scrolls.
constexpr int ShownRows = 10;
// The skipped services shown at once.
constexpr int ShownSkipped = 4;

// A database satellite as the satellite list shows it: its "No" and its name.
QString DatabaseSatelliteText(const TDatabase& db, int index) {
    // The values are taken from the same row values the satellite table shows, so "No" and name
    // match that table.
    const std::vector<QVariant> cells = ListRowValues(db, TTable::SAT, index);
    return QStringLiteral("%1  %2")
        .arg(cells[size_t(Column(TSATColumn::No))].toInt())
        .arg(cells[size_t(Column(TSATColumn::Name))].toString());
}

// A transponder as the lists' TP column shows it: "11362-H-22000".
QString TransponderText(uint16_t frequency, unsigned polarity, uint16_t symbolRate) {
    // Only the first letter of the polarity word is used; an empty word shows as "?".
    const std::string word = PolarityText(polarity);
    return QStringLiteral("%1-%2-%3")
        .arg(frequency)
        .arg(QLatin1Char(word.empty() ? '?' : word[0]))
        .arg(symbolRate);
}

// TableFull, and any value that none of the cases names, falls through to the table-full text
// after the switch.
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

// The item can be selected but not edited. Vertical centring is always added to the given
// horizontal alignment.
QTableWidgetItem* ReadOnlyItem(const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

} // namespace

TImportDialog::TImportDialog(QWidget* parent, const TDatabase& db, const TTransponderList& list,
                             const QString& fileName)
    : TLookDialog(parent, QStringLiteral("F_Import")), Db(db), List(list) {
    setWindowTitle(Text("ImportCaption").arg(fileName));
    setSizeGripEnabled(true);
    // There is one selection flag per source satellite, all set, to match the checked boxes the
    // rows get below.
    Options_.Selected.assign(List.Satellites.size(), true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(DialogLook::Margin, DialogLook::Margin, DialogLook::Margin,
                               DialogLook::Margin);
    // The gap between rows is whatever the row pitch leaves over beyond the row height.
    column->setSpacing(DialogLook::RowPitch - DialogLook::RowHeight);

    // A list without positions goes to the satellite the user names; the file's name or
    // comments may name it first.
    const bool needsTarget =
        List.Format == TListFormat::Dvbv5 || List.Format == TListFormat::Dvbv5Channels;
    // The target list holds every database satellite in database order, followed by one "new
    // satellite" entry at index SATCount. SetNewTarget and the index handler rely on that index.
    if (needsTarget) {
        auto* row = new QHBoxLayout;
        row->setSpacing(DialogLook::LabelFieldGap);
        Target = NewFixedList(this, QStringLiteral("cxCB_Target"));
        for (int s = 0; s < int(Db.SATCount); ++s)
            Target->addItem(DatabaseSatelliteText(Db, s));
        Target->addItem(Text("ImportNewSatellite"));
        Target->setMinimumWidth(2 * DialogLook::EditorFieldWidth);
        QLabel* label = NewBandLabel(Text("ImportTarget"), Target, this);
        label->setFixedHeight(DialogLook::RowHeight);
        label->setMinimumWidth(DialogLook::EditorLabelWidth + 40);
        TargetPosition = new QLineEdit(this);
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
        // The target starts unknown. TargetFromListName may name a database satellite, or a new
        // one together with a position, which is then written into the field.
        Options_.TargetSatellite = -1;
        if (TargetFromListName(Db, List, fileName.toStdString(), Options_, tenths, west))
            TargetPosition->setText(QString::fromStdString(PositionText(tenths)));
        // If nothing was found, the index stays -1 and no entry is selected, so UpdateOk keeps OK
        // disabled.
        Target->setCurrentIndex(Options_.NewTarget ? int(Db.SATCount) : Options_.TargetSatellite);
        TargetPosition->setEnabled(Options_.NewTarget);
        // Filling is set while SetTarget and SetNewTarget change the index themselves, so those
        // changes are not handled a second time here. Choosing the last entry reuses whatever
        // position is already typed.
        connect(Target, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (Filling)
                return;
            if (index == int(Db.SATCount))
                SetNewTarget(TargetPosition->text());
            else
                SetTarget(index);
        });
        // textEdited is emitted only for the user's typing, not for setText, so SetNewTarget's own
        // setText does not loop back here.
        connect(TargetPosition, &QLineEdit::textEdited, this,
                [this](const QString& text) { SetNewTarget(text); });
    }

    // The legend, the skipped list and the keep-names box exist only for lists with channels.
    // SetKeepNames and ShowPlan check for their absence.
    const bool channels = List.HasChannels();
    if (channels) {
        auto* legend = new QLabel(Text("ImportLegend"), this);
        legend->setObjectName(QStringLiteral("lbl_Legend"));
        column->addWidget(legend);
    }

    Tree_ = new QTreeWidget(this);
    Tree_->setObjectName(QStringLiteral("cxG_Import"));
    Tree_->setColumnCount(ColumnCount);
    Tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree_->setWordWrap(false);
    Tree_->setUniformRowHeights(true);
    Tree_->setTabKeyNavigation(false);
    QStringList captions;
    for (const char* constant : ColumnConstants)
        captions << Text(constant);
    Tree_->setHeaderLabels(captions);
    Tree_->header()->setStretchLastSection(false);
    Tree_->header()->setSectionsMovable(false);
    Tree_->header()->setHighlightSections(false);
    Tree_->header()->setFont(font());
    // The columns from Added onwards hold counts and are right-aligned, both in the header and in
    // each row.
    for (int c = Added; c < ColumnCount; ++c)
        Tree_->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(Tree_, 1);

    // The totals stay in view below the rows, in the same columns.
    Totals = new QTableWidget(1, ColumnCount, this);
    // This one-row table gets the tree's column widths below, so each total stands under its
    // column.
    Totals->setObjectName(QStringLiteral("cxG_ImportTotals"));
    Totals->horizontalHeader()->hide();
    Totals->verticalHeader()->hide();
    Totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Totals->setFocusPolicy(Qt::NoFocus);
    Totals->setSelectionMode(QAbstractItemView::NoSelection);
    Totals->verticalHeader()->setDefaultSectionSize(DialogLook::RowHeight);
    // The height is exactly one row plus the frame on both sides.
    Totals->setFixedHeight(DialogLook::RowHeight + 2 * Totals->frameWidth());
    QFont bold = font();
    bold.setBold(true);
    // The first cell carries the "Total" caption. The count cells stay empty until ShowPlan fills
    // them.
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = ReadOnlyItem(c == Satellite ? Text("ImportTotal") : QString(),
                                  c >= Added ? Qt::AlignRight : Qt::AlignLeft);
        item->setFont(bold);
        Totals->setItem(0, c, item);
    }
    column->addWidget(Totals);

    SatelliteTotals = new QLabel(this);
    SatelliteTotals->setObjectName(QStringLiteral("lbl_SatelliteTotals"));
    column->addWidget(SatelliteTotals);
    Notes = new QLabel(this);
    Notes->setObjectName(QStringLiteral("lbl_ImportNotes"));
    column->addWidget(Notes);

    if (channels) {
        SkippedList = new QListWidget(this);
        SkippedList->setObjectName(QStringLiteral("cxL_Skipped"));
        // The list is tall enough for ShownSkipped lines plus its frame; more lines scroll.
        SkippedList->setFixedHeight(ShownSkipped * DialogLook::RowHeight +
                                    2 * SkippedList->frameWidth());
        SkippedCaption = NewBandLabel(QString(), SkippedList, this);
        column->addWidget(SkippedCaption);
        column->addWidget(SkippedList);
    }

    auto* options = new QHBoxLayout;
    auto* all = new QPushButton(Text("ImportSelectAll"), this);
    all->setObjectName(QStringLiteral("cxButtonAll"));
    auto* none = new QPushButton(Text("ImportSelectNone"), this);
    none->setObjectName(QStringLiteral("cxButtonNone"));
    connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
    options->addWidget(all);
    options->addWidget(none);
    options->addSpacing(DialogLook::Margin);
    auto* boxes = new QVBoxLayout;
    // The remove-missing box is offered for every format; keep-names only for lists with channels.
    RemoveMissing = new QCheckBox(Text("ImportRemoveMissing"), this);
    RemoveMissing->setObjectName(QStringLiteral("cxCB_RemoveMissing"));
    boxes->addWidget(RemoveMissing);
    connect(RemoveMissing, &QCheckBox::toggled, this, [this](bool on) { SetRemoveMissing(on); });
    if (channels) {
        KeepNames = new QCheckBox(Text("ImportKeepNames"), this);
        KeepNames->setObjectName(QStringLiteral("cxCB_KeepNames"));
        boxes->addWidget(KeepNames);
        connect(KeepNames, &QCheckBox::toggled, this, [this](bool on) { SetKeepNames(on); });
    }
    options->addLayout(boxes);
    options->addStretch(1);
    column->addLayout(options);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("OKLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    Ok = new QPushButton(Text("PreviewOk"), this);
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

    // The rows of the satellites with their check boxes.
    for (int r = 0; r < ListRows(); ++r) {
        const TSourceSatellite& sat = List.Satellites[size_t(r)];
        auto* item = new QTreeWidgetItem(Tree_);
        // A satellite without a name is shown under the file's name. A position is shown only when
        // the list gives one that can be used.
        item->setText(Satellite, sat.Name.isEmpty() ? fileName : sat.Name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Satellite, Qt::Checked);
        if (sat.HasPosition && sat.PositionUsable)
            item->setText(Position, PositionScreenText(sat));
        item->setTextAlignment(Position, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = Added; c < ColumnCount; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Only the user's clicks on a satellite's own box count. Changes made while Filling is set,
    // changes in other columns, and change lines under a satellite (which have a parent) are
    // ignored.
    connect(Tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int col) {
        if (Filling || col != Satellite || item->parent())
            return;
        SetSelected(Tree_->indexOfTopLevelItem(item), item->checkState(Satellite) == Qt::Checked);
    });
    // The plan is shown before the sizing below, so that the column widths are measured on the
    // real texts and totals.
    Recompute();

    // Wide enough for every column without a horizontal scroll bar; as high as the rows,
    // up to ShownRows of them.
    for (int c = 0; c < ColumnCount; ++c)
        Tree_->resizeColumnToContents(c);
    const QFontMetrics metrics(Tree_->font());
    const int pad = 2 * metrics.averageCharWidth();
    // "Goes to" as wide as the widest text it may show, so that a change of the target or
    // of a box never cuts it; the numbers as wide as the totals need.
    int goesTo = Tree_->columnWidth(GoesTo);
    // Every text that "Goes to" can show is collected: new, no room, no target, each unusable
    // position, and each database satellite. The column is sized for the widest of them.
    QStringList texts{Text("ImportNew"), Text("ImportNoRoom"), Text("ImportNoTarget")};
    for (const TSourceSatellite& sat : List.Satellites)
        if (!sat.PositionUsable)
            texts << Text("ImportNoPosition")
                         .arg(QString::fromStdString(sat.PositionWritten).left(12));
    for (int s = 0; s < int(Db.SATCount); ++s)
        texts << DatabaseSatelliteText(Db, s);
    for (const QString& text : texts)
        goesTo = std::max(goesTo, metrics.horizontalAdvance(text) + pad);
    Tree_->setColumnWidth(GoesTo, goesTo);
    // CellText with row ListRows() reads the totals row, so each count column fits its total.
    for (int c = Added; c < ColumnCount; ++c)
        Tree_->setColumnWidth(c,
                              std::max(Tree_->columnWidth(c),
                                       metrics.horizontalAdvance(CellText(ListRows(), c)) + pad));
    // Room for the channels that go with removed transponders, when the option is chosen.
    if (!List.HasChannels())
        Tree_->setColumnWidth(Removed,
                              std::max(Tree_->columnWidth(Removed),
                                       metrics.horizontalAdvance(RemovedWithChannels(
                                           QString::number(TPInsertLimit), CHInsertLimit)) +
                                           pad));
    Tree_->setColumnWidth(Satellite,
                          std::max(Tree_->columnWidth(Satellite),
                                   metrics.horizontalAdvance(Text("ImportTotal")) + 3 * pad));
    // The width is the sum of the columns plus both frames and a vertical scroll bar, so no
    // horizontal scroll bar appears. The same widths are copied to Totals.
    int width = 2 * Tree_->frameWidth() + Tree_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c) {
        width += Tree_->columnWidth(c);
        Totals->setColumnWidth(c, Tree_->columnWidth(c));
    }
    // The tree is sized for at most ShownRows rows and at least 3. For example, 25 satellites give
    // 10 rows and 1 satellite gives 3.
    const int rows = std::min(ListRows(), ShownRows);
    const int height = Tree_->header()->sizeHint().height() +
                       std::max(rows, 3) * DialogLook::RowHeight + 2 * Tree_->frameWidth();
    Tree_->setMinimumSize(width, height);
    Totals->setMinimumWidth(width);
    adjustSize();
    // Larger where the screen has room, so that opened rows can be read; never more than
    // the screen has.
    const QSize room = screen()->availableGeometry().size();
    // The dialog is widened to at least 3/5 of the screen's width and 3/4 of its height, capped at
    // 1400×1000, then bounded to 90% of the screen. On a 1920×1040 area the target is 1152×780,
    // within the bound of 1728×936.
    resize(
        size()
            .expandedTo(QSize(room.width() * 3 / 5, room.height() * 3 / 4).boundedTo({1400, 1000}))
            .boundedTo(room * 9 / 10));
}

void TImportDialog::SetSelected(int satellite, bool selected) {
    // A row index outside the list is ignored.
    if (satellite < 0 || satellite >= ListRows())
        return;
    Options_.Selected[size_t(satellite)] = selected;
    if (QTreeWidgetItem* item = Tree_->topLevelItem(satellite)) {
        // The box is synchronised under Filling, so the tree's itemChanged handler does not call
        // back here.
        Filling = true;
        item->setCheckState(Satellite, selected ? Qt::Checked : Qt::Unchecked);
        Filling = false;
    }
    Recompute();
}

void TImportDialog::SelectAll(bool selected) {
    // Filling stays set for the whole loop, so the plan is computed once at the end instead of
    // once per row.
    Filling = true;
    for (int r = 0; r < ListRows(); ++r) {
        Options_.Selected[size_t(r)] = selected;
        Tree_->topLevelItem(r)->setCheckState(Satellite, selected ? Qt::Checked : Qt::Unchecked);
    }
    Filling = false;
    Recompute();
}

void TImportDialog::SetRemoveMissing(bool remove) {
    Options_.RemoveMissing = remove;
    // The box is set only when it disagrees, and with its signals blocked, so toggled does not
    // call this setter again.
    if (RemoveMissing->isChecked() != remove) {
        const QSignalBlocker quiet(RemoveMissing);
        RemoveMissing->setChecked(remove);
    }
    Recompute();
}

void TImportDialog::SetKeepNames(bool keep) {
    Options_.KeepNames = keep;
    // A transponder list has no keep-names box, yet the option is still recorded.
    if (KeepNames && KeepNames->isChecked() != keep) {
        const QSignalBlocker quiet(KeepNames);
        KeepNames->setChecked(keep);
    }
    Recompute();
}

void TImportDialog::SetTarget(int satellite) {
    Options_.TargetSatellite = satellite;
    // Choosing a database satellite cancels a new target, and its position field is disabled.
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

void TImportDialog::SetNewTarget(const QString& position) {
    // Lists that carry positions have no target row, so the call does nothing for them.
    if (!Target)
        return;
    Options_.TargetSatellite = -1;
    int tenths = 0;
    bool west = false;
    // A text that does not parse leaves NewTarget false with TargetSatellite -1, so UpdateOk
    // disables OK until a valid position is typed.
    Options_.NewTarget = ParsePositionText(position.toStdString(), tenths, west);
    Options_.NewTargetPosition = tenths;
    // The west flag is passed on only for position zero; for other positions the tenths alone are
    // passed on.
    Options_.NewTargetWestZero = west && tenths == 0;
    Filling = true;
    Target->setCurrentIndex(int(Db.SATCount));
    // The field is rewritten only when the text differs. While the user types, the text is the
    // same, so the cursor stays where it is.
    if (TargetPosition->text() != position)
        TargetPosition->setText(position);
    Filling = false;
    TargetPosition->setEnabled(true);
    Recompute();
}

void TImportDialog::UpdateOk() {
    // A list without positions waits until its target is known.
    const bool targetKnown =
        !Target || Options_.NewTarget ||
        (Options_.TargetSatellite >= 0 && Options_.TargetSatellite < int(Db.SATCount));
    Ok->setEnabled(targetKnown);
}

void TImportDialog::Recompute() {
    // The plan is built anew from the database, the list and the current options; nothing of the
    // previous plan is kept.
    Plan_ = PlanImport(Db, List, Options_);
    ShowPlan();
}

QString TImportDialog::Numbers(const TImportCounts& transponders, const TImportCounts& channels,
                               unsigned channelsWithRemoved, int column) const {
    // Maps a count column to its counter. Skipped, and any column outside the count columns, takes
    // the Skipped counter.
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
    // For a list with channels both counts are shown; for example, 3 transponders and 12 channels
    // added show as "3 / 12".
    return QStringLiteral("%1 / %2").arg(value(transponders)).arg(value(channels));
}

void TImportDialog::ShowPlan() {
    // Filling stays set for the whole rewrite, because setting texts and check states emits
    // itemChanged.
    Filling = true;
    for (int r = 0; r < ListRows(); ++r) {
        const TSourceSatellite& sat = List.Satellites[size_t(r)];
        const TSatellitePlan& row = Plan_.Satellites[size_t(r)];
        QTreeWidgetItem* item = Tree_->topLevelItem(r);
        QString goesTo;
        // The first case that applies wins. An unusable position comes first. Then a list without
        // positions shows its chosen target, or "no target" when there is none. A matched
        // satellite shows its database satellite. A selected new satellite without a target index
        // shows "no room". Otherwise the satellite is shown as new.
        if (row.NoPosition)
            goesTo =
                Text("ImportNoPosition").arg(QString::fromStdString(sat.PositionWritten).left(12));
        else if (!sat.HasPosition && !row.IsNew)
            goesTo =
                row.Target >= 0 ? DatabaseSatelliteText(Db, row.Target) : Text("ImportNoTarget");
        else if (!row.IsNew)
            goesTo = DatabaseSatelliteText(Db, row.Target);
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
        // The transponders it adds, updates and removes, each with the channels it adds,
        // updates and removes; a transponder that stays shows for its channels.
        qDeleteAll(item->takeChildren());
        // Maps a transponder to its line, so that its channel changes are nested under it.
        std::map<unsigned, QTreeWidgetItem*> tpRows;
        auto tpRow = [&](unsigned tp, const QString& text) {
            auto* child = new QTreeWidgetItem(item);
            child->setFlags(Qt::ItemIsEnabled);
            child->setText(Satellite, text);
            child->setToolTip(Satellite, text);
            child->setFirstColumnSpanned(true);
            tpRows[tp] = child;
            return child;
        };
        for (const TTransponderChange& change : row.Changes) {
            QString what;
            switch (change.Kind) {
            case TTransponderChange::Added:
                what = Text("ImportChangeAdded");
                break;
            case TTransponderChange::Updated:
                what = Text("ImportChangeUpdated")
                           .arg(TransponderText(change.OldFrequency, change.Polarity,
                                                change.OldSymbolRate));
                break;
            case TTransponderChange::Removed:
                what = Text("ImportChangeRemoved").arg(change.Channels);
                break;
            }
            // One line across the row: the transponder and what happens to it.
            tpRow(change.TP, TransponderText(change.Frequency, change.Polarity, change.SymbolRate) +
                                 QStringLiteral(": ") + what);
        }
        for (const TChannelChange& change : row.ChannelChanges) {
            QTreeWidgetItem* parent = nullptr;
            // If the transponder itself has no change line, one is made and marked as unchanged,
            // as long as its index lies in the database's TPList. A channel change under any other
            // transponder is not shown.
            if (const auto it = tpRows.find(change.TP); it != tpRows.end())
                parent = it->second;
            else if (change.TP < Db.TPCount) {
                const TTPRec& tp = Db.TPList[change.TP];
                parent =
                    tpRow(change.TP, TransponderText(tp.Frequency, tp.Polarity, tp.SymbolRate) +
                                         QStringLiteral(": ") + Text("ImportChangeUnchanged"));
            } else
                continue;
            // change.Kind picks the text: added, updated and removed, in that order.
            constexpr const char* kinds[] = {"ImportChangeAdded", "ImportChannelUpdated",
                                             "ImportChannelRemoved"};
            auto* child = new QTreeWidgetItem(parent);
            child->setFlags(Qt::ItemIsEnabled);
            child->setText(Satellite, QStringLiteral("SID %1  %2: %3")
                                          .arg(change.SID)
                                          .arg(NameBytesToText(change.Name).trimmed(),
                                               Text(kinds[change.Kind])));
            child->setToolTip(Satellite, child->text(Satellite));
            child->setFirstColumnSpanned(true);
        }
        // An expand marker is shown only on rows that have change lines.
        item->setChildIndicatorPolicy(item->childCount() == 0 ? QTreeWidgetItem::DontShowIndicator
                                                              : QTreeWidgetItem::ShowIndicator);
    }
    for (int c = Added; c < ColumnCount; ++c)
        Totals->item(0, c)->setText(
            Numbers(Plan_.Transponders, Plan_.Channels, Plan_.ChannelsWithRemovedTransponders, c));
    // The whole sentence where the numbers stand.
    Totals->item(0, Removed)->setToolTip(RemovedChannelsText());
    SatelliteTotals->setText(SatelliteTotalsText());
    Notes->setText(NotesText());
    // The notes label is hidden when there is nothing to note, so it takes no room.
    Notes->setVisible(!Notes->text().isEmpty());
    if (SkippedList) {
        SkippedList->clear();
        SkippedList->addItems(SkippedServiceTexts());
        SkippedCaption->setText(Text("ImportSkippedServices").arg(SkippedList->count()));
    }
    Filling = false;
    // OK is re-evaluated after every plan, because the target options may have changed.
    UpdateOk();
}

QString TImportDialog::CellText(int row, int column) const {
    // The row just past the last satellite means the totals row. An out-of-range column or
    // satellite row gives an empty text.
    if (row == ListRows())
        return column >= 0 && column < ColumnCount ? Totals->item(0, column)->text() : QString();
    const QTreeWidgetItem* item = Tree_->topLevelItem(row);
    return item ? item->text(column) : QString();
}

// Counts a satellite's transponder lines, including those added only to hold channel changes.
int TImportDialog::ChangeRows(int row) const {
    const QTreeWidgetItem* item = Tree_->topLevelItem(row);
    return item ? item->childCount() : 0;
}

QString TImportDialog::ChangeText(int row, int change) const {
    const QTreeWidgetItem* item = Tree_->topLevelItem(row);
    const QTreeWidgetItem* child = item ? item->child(change) : nullptr;
    return child ? child->text(Satellite) : QString();
}

// Gives the channel lines nested under one transponder line; an index with no line gives an empty
// list.
QStringList TImportDialog::ChannelTexts(int row, int change) const {
    const QTreeWidgetItem* item = Tree_->topLevelItem(row);
    const QTreeWidgetItem* child = item ? item->child(change) : nullptr;
    QStringList texts;
    for (int i = 0; child && i < child->childCount(); ++i)
        texts << child->child(i)->text(Satellite);
    return texts;
}

QString TImportDialog::RemovedWithChannels(const QString& transponders, unsigned channels) {
    // Exactly one channel uses the singular text; any other count, including 0, uses the plural
    // with the number.
    return Text("ImportRemovedPlusChannels")
        .arg(transponders, channels == 1 ? Text("ImportCountChannel1")
                                         : Text("ImportCountChannels").arg(channels));
}

QString TImportDialog::SatelliteTotalsText() const {
    return Text("ImportSatelliteTotals")
        .arg(Plan_.SatellitesAdded)
        .arg(Plan_.SatellitesMatched)
        .arg(Plan_.SatellitesSkipped);
}

QString TImportDialog::RemovedChannelsText() const {
    // Nothing is said when no transponder is removed.
    if (Plan_.Transponders.Removed == 0)
        return QString();
    return Text("ImportRemovedChannels")
        .arg(Plan_.Transponders.Removed)
        .arg(Plan_.ChannelsWithRemovedTransponders);
}

QString TImportDialog::NotesText() const {
    // Gives up to three lines, for merged transponders, a declared encoding read as UTF-8, and
    // out-of-range PIDs; it is empty when none applies.
    QStringList lines;
    if (Plan_.Transponders.Merged > 0)
        lines << Text("ImportMerged").arg(Plan_.Transponders.Merged);
    if (!List.Utf8DespiteDeclared.empty())
        lines << Text("ImportReadAsUtf8").arg(QString::fromStdString(List.Utf8DespiteDeclared));
    if (List.PidsOutOfRange > 0)
        lines << Text("ImportPidsOutOfRange").arg(List.PidsOutOfRange);
    return lines.join(QLatin1Char('\n'));
}

QStringList TImportDialog::SkippedServiceTexts() const {
    QStringList texts;
    for (const TSkippedService& skipped : Plan_.SkippedServices) {
        const TSourceService& s = List.Services[skipped.Service];
        QString where = QStringLiteral("-");
        // The transponder is shown only when both the service's satellite and transponder indices
        // lie inside the source list; otherwise "-" is shown.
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

std::function<bool(TImportDialog&)>& TImportDialog::Runner() {
    // One function shared by every preview dialog. While it is set, Run calls it instead of the
    // modal loop, and its result counts as the user's answer.
    static std::function<bool(TImportDialog&)> runner;
    return runner;
}

bool TImportDialog::Run() {
    // True means accepted. Without a runner, that is an exec ending with OK.
    return Runner() ? Runner()(*this) : exec() == QDialog::Accepted;
}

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
    // The preview's caption and the document step name only the file name, without its folder.
    const QString name = QFileInfo(fileName).fileName();
    TImportDialog preview(owner, document.Database(), read.List, name);
    // A cancelled preview changes nothing in the document.
    if (!preview.Run())
        return;
    // The whole import is one step; the document writes the lists and the gauges and
    // sets the mark when the tables changed.
    const TImportOptions options = preview.Options();
    document.ChangeTables({QStringLiteral("StepImport"), {name}},
                          [&](TDatabase& db) { ApplyImport(db, read.List, options); });
}
