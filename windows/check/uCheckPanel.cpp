/*
 * Runs the database check and shows its problems in a two-level tree: one row per kind, with one
 * child row per problem. Refresh is the central path. It saves the current row and the scroll
 * position, replaces Found with a new check, sorts Found's indices by kind, rebuilds the tree
 * through AddKind, restores the row and the scroll, and then lets ShowSummary update the filters'
 * counts. Problem rows refer into Found by index through ProblemRole, so ProblemOf is valid only
 * for the tree that was built from the current Found. Document changes and language switches while
 * the panel is hidden only set Stale, and showEvent catches up. FixKind plans the fix, asks the
 * user, and hands the change to the document as one step.
 */
#include "uCheckPanel.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uFonts.h"
#include "uLangConsts.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The constant of each kind's name, in the order of TProblemKind.
constexpr const char* KindConstants[] = {
    "ProblemDanglingReference",
    "ProblemCodeWithoutText",
    "ProblemOrbitOutOfRange",
    "ProblemDuplicateTransponder",
    "ProblemDuplicateChannel",
    "ProblemSameOrbit",
    "ProblemSameSwitching",
    "ProblemFrequencyOutsideLNB",
    "ProblemSymbolRateOutOfRange",
    "ProblemFrequencyZero",
    "ProblemSatelliteWithoutTransponder",
    "ProblemTransponderWithoutChannel",
    "ProblemChannelWithoutName",
    "ProblemTVChannelWithoutPIDs",
};
// Keeps the table in step with TProblemKind, so adding a kind without its constant fails to
// compile.
static_assert(std::size(KindConstants) == size_t(ProblemKindCount));

// The constant of each shape of a problem's text or a fix's line, in the order of
// TCheckTextId; its English text is the database's pattern of that shape.
constexpr const char* TextConstants[] = {
    "CheckTextDanglingLNB",
    "CheckTextDanglingSatellite",
    "CheckTextDanglingTP",
    "CheckTextCodeWithoutText",
    "CheckTextOrbitAbove",
    "CheckTextSameTransponderFrequency",
    "CheckTextSameTransponderRange",
    "CheckTextSameChannel",
    "CheckTextSameOrbit",
    "CheckTextFrequencyOutsideLNB",
    "CheckTextSymbolRateOutside",
    "CheckTextFrequencyZero",
    "CheckTextNoTransponder",
    "CheckTextNoChannel",
    "CheckTextEmptyName",
    "CheckTextTVWithoutPIDs",
    "CheckTextFixChannelDuplicate",
    "CheckTextFixTransponderMergedOne",
    "CheckTextFixTransponderMergedMany",
    "CheckTextFixSatelliteLNB0",
    "CheckTextFixTransponderDeletedOne",
    "CheckTextFixTransponderDeletedMany",
    "CheckTextFixChannelDangling",
    "CheckTextFixTransponderMergedNone",
    "CheckTextFixTransponderDeletedNone",
    "CheckTextSameSwitching",
};
// Same guard for TCheckTextId: every text id needs a constant at its own position.
static_assert(std::size(TextConstants) == size_t(CheckTextIdCount));

// The filters' texts and pictures, in the order of TSeverity.
constexpr const char* SeverityConstants[] = {"CheckErrors", "CheckWarnings", "CheckInformation"};
// Indexed by size_t(SeverityOf(kind)) in the same order as SeverityConstants; SeverityCount
// matches the header's three Filters.
constexpr QStyle::StandardPixmap SeverityPixmaps[] = {
    QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
constexpr int SeverityCount = 3;

// ColumnCount is passed to setColumnCount, so it must stay last.
enum TColumn { ProblemColumn, RecordsColumn, FixColumn, ColumnCount };

// Every row knows its kind; a problem's row also its place in the list of problems.
constexpr int KindRole = Qt::UserRole;
// Kind rows store -1 here, which makes ProblemOf return null for them.
constexpr int ProblemRole = Qt::UserRole + 1;

// A kind with at most this many problems opens by itself the first time it is shown; a
// longer one stays closed, so that every kind is seen at a glance.
constexpr size_t OpenByItself = 50;
// The width of the records' column.
constexpr int MinRecordsWidth = 140;
// Bounds for the clamp in Refresh.
constexpr int MaxRecordsWidth = 330;
// The fix question lists at most this many changes, then how many more there are.
constexpr int ShownChanges = 25;

// Looks up the text in the language in force for a constant's name.
QString Const(const char* name) {
    return LangConst(QString::fromLatin1(name));
}

// Trimming turns an all-blank name into an empty string, which RecordText then leaves out.
QString NameText(const TName16& name) {
    return NameBytesToText(Name16ToStr(name)).trimmed();
}

// A record's name, where its table has names and the record is used.
QString RecordName(const TDatabase& db, const TRecordRef& record) {
    // An index at or past its table's count gives an empty name instead of a read past the list.
    const unsigned i = record.Index;
    switch (record.Table) {
    case TTable::LNB:
        return i < db.LNBCount ? NameText(db.LNBList[i].Descr) : QString();
    case TTable::SAT:
        return i < db.SATCount ? NameText(db.SATList[i].Descr) : QString();
    case TTable::TP:
        return i < db.TPCount ? NameText(db.TPList[i].Network) : QString();
    case TTable::Channel:
        return i < db.CHCount ? NameText(db.CHList[i].Channel) : QString();
    default: // the settings have no name
        break;
    }
    return {};
}

QString RecordText(const TDatabase& db, const TRecordRef& record) {
    // Indexed by size_t(record.Table), so these four entries follow the order of TTable's values
    // for those tables; Settings is handled before the lookup.
    static constexpr const char* Constants[] = {"CheckRecordChannel", "CheckRecordTP",
                                                "CheckRecordSatellite", "CheckRecordLNB"};
    if (record.Table == TTable::Settings)
        return Const("CheckRecordSettings");
    // The number of the record's row in its list's "No" column, as in the problem texts
    // and the fix's changes.
    QString text = Const(Constants[size_t(record.Table)]).arg(qulonglong(record.Index) + 1);
    const QString name = RecordName(db, record);
    if (!name.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(name);
    return text;
}

// Counts all of Found whatever the filters, so an unchecked filter still shows how many problems
// it hides.
std::array<size_t, SeverityCount> CountsBySeverity(const std::vector<TProblem>& problems) {
    std::array<size_t, SeverityCount> counts{};
    for (const TProblem& p : problems)
        ++counts[size_t(SeverityOf(p.Kind))];
    return counts;
}

} // namespace

TCheckPanel::TCheckPanel(TDocument& document, QWidget* parent)
    : QWidget(parent), Document(document) {
    setObjectName(QStringLiteral("CheckPanel"));
    setFont(CalibriFont(13));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(14);
    static constexpr const char* FilterNames[] = {"ShowErrors", "ShowWarnings", "ShowInformation"};
    for (int s = 0; s < SeverityCount; ++s) {
        auto* filter = new QCheckBox(this);
        filter->setObjectName(QString::fromLatin1(FilterNames[s]));
        filter->setIcon(style()->standardIcon(SeverityPixmaps[s]));
        filter->setChecked(true);
        // Filtered kinds get no row at all, so a toggle rebuilds the tree rather than hiding rows.
        connect(filter, &QCheckBox::toggled, this, [this] { Refresh(); });
        Filters[size_t(s)] = filter;
        filterRow->addWidget(filter);
    }
    filterRow->addStretch(1);
    column->addLayout(filterRow);

    ProblemTree = new QTreeWidget(this);
    ProblemTree->setObjectName(QStringLiteral("ProblemTree"));
    ProblemTree->setColumnCount(ColumnCount);
    ProblemTree->setAlternatingRowColors(true);
    // A double-click opens or closes a kind's row and shows a problem's record.
    ProblemTree->setExpandsOnDoubleClick(true);
    QHeaderView* header = ProblemTree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ProblemColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(RecordsColumn, QHeaderView::Interactive);
    // The problems' text takes the spare width, while the Fix column stays as wide as its buttons.
    header->setSectionResizeMode(FixColumn, QHeaderView::ResizeToContents);
    connect(ProblemTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { OnItemActivated(item); });
    connect(ProblemTree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { RememberExpanded(item, true); });
    connect(ProblemTree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { RememberExpanded(item, false); });
    column->addWidget(ProblemTree, 1);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("CheckSummary"));
    column->addWidget(SummaryLabel);

    // Escape within the panel closes it (its dock, when it is docked in the main window).
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape acts only while the focus is inside the panel, not elsewhere in the main window.
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, [this] {
        if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
            dock->close();
        else
            this->close();
    });

    connect(&Document, &TDocument::Changed, this, [this] { OnDocumentChanged(); });
    // Stale starts true and the panel is not yet visible, so the first check waits for showEvent.
    ShowTexts();
}

TTable ListOfRecordTable(TTable table) {
    // Tables with an index below ListTableCount have their own list; any other table falls back to
    // the channel list.
    return size_t(table) < ListTableCount ? table : TTable::Channel;
}

QString TCheckPanel::KindText(TProblemKind kind) {
    return Const(KindConstants[size_t(kind)]);
}

QString TCheckPanel::CheckText(const TCheckText& text) {
    const QString pattern = Const(TextConstants[size_t(text.Id)]);
    // FillPattern works on std::string, so the pattern passes through UTF-8 and back.
    return QString::fromStdString(FillPattern(pattern.toStdString(), text.Values));
}

QString TCheckPanel::RecordsText(const TDatabase& db, const std::vector<TRecordRef>& records) {
    QStringList texts;
    for (const TRecordRef& record : records)
        texts << RecordText(db, record);
    return texts.join(QStringLiteral(", "));
}

void TCheckPanel::ShowTexts() {
    setWindowTitle(Const("CheckPanelCaption"));
    ProblemTree->setHeaderLabels(
        {Const("CheckColumnProblem"), Const("CheckColumnRecords"), QString()});
    // The kinds' names, the records and the filters' counts: now, or when next shown.
    if (isVisible())
        Refresh();
    else
        Stale = true;
}

void TCheckPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // One refresh catches up with every change made while the panel was hidden.
    if (Stale)
        Refresh();
}

void TCheckPanel::OnDocumentChanged() {
    // Hidden, the panel only notes the change; it checks again when it is shown.
    if (isVisible())
        RunGuarded([this] { Refresh(); });
    else
        Stale = true;
}

void TCheckPanel::Refresh() {
    // Cleared first, so a refresh started from showEvent or ShowTexts is not repeated.
    Stale = false;
    // The problem chosen, by kind and place, and how far the list is scrolled.
    std::optional<TProblemKind> chosenKind;
    int chosenRow = -1;
    if (QTreeWidgetItem* current = ProblemTree->currentItem()) {
        // The choice is saved as kind and child position, because clear() deletes the items. For
        // example, if the third problem of a kind was chosen, chosenRow is 2; after the rebuild,
        // that kind's third row is chosen again, or the kind's own row if it now has fewer than
        // three problems.
        chosenKind = TProblemKind(current->data(ProblemColumn, KindRole).toInt());
        if (const QTreeWidgetItem* parent = current->parent())
            chosenRow = parent->indexOfChild(current);
    }
    const int scrolled = ProblemTree->verticalScrollBar()->value();

    // From here the indices in the old rows are stale until the tree is rebuilt below.
    Found = CheckDatabase(Document.Database());
    std::array<std::vector<size_t>, ProblemKindCount> byKind;
    for (size_t i = 0; i < Found.size(); ++i)
        byKind[size_t(Found[i].Kind)].push_back(i);

    // AddKind's setExpanded would otherwise be recorded by RememberExpanded as the user's choice.
    Filling = true;
    ProblemTree->setUpdatesEnabled(false);
    ProblemTree->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (int k = 0; k < ProblemKindCount; ++k) {
        const auto kind = TProblemKind(k);
        // Kinds with no problems or with their severity unchecked get no row, so KindItem and
        // FixButton return null for them.
        if (byKind[size_t(k)].empty() || !Filters[size_t(SeverityOf(kind))]->isChecked())
            continue;
        QTreeWidgetItem* item = AddKind(kind, byKind[size_t(k)]);
        if (chosenKind == kind)
            chosen =
                chosenRow >= 0 && chosenRow < item->childCount() ? item->child(chosenRow) : item;
    }
    if (chosen)
        ProblemTree->setCurrentItem(chosen);
    // The records as wide as they need, within bounds: the problems' texts keep the rest.
    ProblemTree->resizeColumnToContents(RecordsColumn);
    // A 12-pixel margin, then the bounds. For example, contents of 100 become 112 and are raised
    // to 140, while 400 become 412 and are cut to 330.
    ProblemTree->header()->resizeSection(
        RecordsColumn, std::clamp(ProblemTree->header()->sectionSize(RecordsColumn) + 12,
                                  MinRecordsWidth, MaxRecordsWidth));
    ProblemTree->setUpdatesEnabled(true);
    Filling = false;
    // Set after the tree is full again, so the scroll range can hold the old value.
    ProblemTree->verticalScrollBar()->setValue(scrolled);
    ShowSummary();
}

QTreeWidgetItem* TCheckPanel::AddKind(TProblemKind kind, const std::vector<size_t>& problems) {
    const TSeverity severity = SeverityOf(kind);
    auto* item = new QTreeWidgetItem;
    // The pattern takes the kind's name and then its count.
    item->setText(ProblemColumn,
                  Const("CheckKindCount").arg(KindText(kind), QString::number(problems.size())));
    item->setIcon(ProblemColumn, style()->standardIcon(SeverityPixmaps[size_t(severity)]));
    item->setToolTip(ProblemColumn, Const(SeverityConstants[size_t(severity)]));
    item->setData(ProblemColumn, KindRole, int(kind));
    item->setData(ProblemColumn, ProblemRole, -1);
    QFont bold = font();
    bold.setBold(true);
    item->setFont(ProblemColumn, bold);

    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(problems.size()));
    for (size_t i : problems) {
        const TProblem& p = Found[i];
        auto* row = new QTreeWidgetItem;
        row->setText(ProblemColumn, CheckText(p.Text));
        row->setToolTip(ProblemColumn, row->text(ProblemColumn));
        row->setText(RecordsColumn, RecordsText(Document.Database(), p.Records));
        row->setToolTip(RecordsColumn, row->text(RecordsColumn));
        row->setData(ProblemColumn, KindRole, int(kind));
        // The position in Found, read back by ProblemOf.
        row->setData(ProblemColumn, ProblemRole, qlonglong(i));
        rows << row;
    }
    // Children are added in one batch before the kind's row enters the tree and is expanded.
    item->addChildren(rows);
    ProblemTree->addTopLevelItem(item);
    // A remembered choice wins. Otherwise, with 50 problems the kind opens and with 51 it stays
    // closed.
    item->setExpanded(Expanded[size_t(kind)].value_or(problems.size() <= OpenByItself));

    if (HasFix(kind)) {
        auto* fix = new QPushButton(Const("CheckFix"));
        // A per-kind name, so FixButton's callers can tell the buttons apart.
        fix->setObjectName(QStringLiteral("Fix-") + QString::fromLatin1(ProblemKindId(kind)));
        fix->setToolTip(Const("CheckFixHint"));
        // Keeps the button from acting as a default button when Enter is pressed.
        fix->setAutoDefault(false);
        connect(fix, &QPushButton::clicked, this,
                [this, kind] { RunGuarded([this, kind] { FixKind(kind); }); });
        ProblemTree->setItemWidget(item, FixColumn, fix);
    }
    return item;
}

void TCheckPanel::ShowSummary() {
    const auto counts = CountsBySeverity(Found);
    for (int s = 0; s < SeverityCount; ++s)
        Filters[size_t(s)]->setText(
            Const("CheckKindCount")
                .arg(Const(SeverityConstants[s]), QString::number(counts[size_t(s)])));
    // The label only appears when the check found nothing.
    SummaryLabel->setText(Found.empty() ? Const("CheckNoProblems") : QString());
    SummaryLabel->setVisible(Found.empty());
    // Applied now so the filters' longer texts are laid out without waiting for the event loop.
    layout()->activate(); // the filters' new widths at once, not at the next event
}

void TCheckPanel::RememberExpanded(QTreeWidgetItem* item, bool expanded) {
    // Only kind rows are remembered, and only expansions the user made, not those made during
    // filling.
    if (Filling || item->parent())
        return;
    Expanded[size_t(item->data(ProblemColumn, KindRole).toInt())] = expanded;
}

QTreeWidgetItem* TCheckPanel::KindItem(TProblemKind kind) const {
    for (int i = 0; i < ProblemTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ProblemTree->topLevelItem(i);
        // A linear scan, since there are at most ProblemKindCount top-level rows.
        if (item->data(ProblemColumn, KindRole).toInt() == int(kind))
            return item;
    }
    return nullptr;
}

QPushButton* TCheckPanel::FixButton(TProblemKind kind) const {
    QTreeWidgetItem* item = KindItem(kind);
    return item ? qobject_cast<QPushButton*>(ProblemTree->itemWidget(item, FixColumn)) : nullptr;
}

const TProblem* TCheckPanel::ProblemOf(const QTreeWidgetItem* item) const {
    if (!item)
        return nullptr;
    const qlonglong i = item->data(ProblemColumn, ProblemRole).toLongLong();
    // Kind rows hold -1, and an index past Found's end gives null as well.
    return i >= 0 && size_t(i) < Found.size() ? &Found[size_t(i)] : nullptr;
}

void TCheckPanel::OnItemActivated(QTreeWidgetItem* item) {
    const TProblem* problem = ProblemOf(item);
    // Problems without records, and a panel without a callback, do nothing.
    if (!problem || problem->Records.empty() || !OnShowRecord)
        return;
    // A copy, since the callback may lead to a Refresh that replaces Found and with it the
    // problem.
    const TRecordRef record = problem->Records.front();
    RunGuarded([this, &record] { OnShowRecord(record); });
}

bool TCheckPanel::FixKind(TProblemKind kind) {
    if (!HasFix(kind))
        return false;
    // An empty plan returns false without asking.
    const std::vector<TCheckText> changes = PlanFix(Document.Database(), kind);
    if (changes.empty())
        return false;
    QStringList shown;
    // At most ShownChanges lines. For example, 30 changes show 25 lines followed by the "more"
    // line with 5.
    for (size_t i = 0; i < changes.size() && i < size_t(ShownChanges); ++i)
        shown << CheckText(changes[i]);
    if (changes.size() > size_t(ShownChanges))
        shown << Const("CheckFixMore").arg(changes.size() - size_t(ShownChanges));
    const QString question =
        Const("CheckFixQuestion").arg(KindText(kind), shown.join(QLatin1Char('\n')));
    if (!AskWarningYesNo(this, question))
        return false;
    // One step: Undo gives back the tables as they were, byte for byte, and focuses the
    // first record the fix was about.
    TTable focusList = TTable::Channel;
    // Defaults used when no problem of this kind names a record in a list.
    int focusRecord = -1;
    for (const TProblem& p : Found)
        if (p.Kind == kind && !p.Records.empty() && p.Records.front().Table != TTable::Settings) {
            focusList = ListOfRecordTable(p.Records.front().Table);
            focusRecord = int(p.Records.front().Index);
            break;
        }
    // Whether the tables changed is whatever ChangeTables reports, and the fix itself runs inside
    // it as ApplyFix.
    return Document.ChangeTables(
        {QStringLiteral("StepFix"), {KindText(kind)}},
        [kind](TDatabase& db) { ApplyFix(db, kind); }, focusList, focusRecord);
}
