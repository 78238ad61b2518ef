#include "uCompareWindow.h"

#include "uCodePage.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uLangConsts.h"
#include "uListCells.h"
#include "uProgramFolder.h"
#include "uSettings.h"

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

QString Bytes(const std::string& bytes) {
    return NameBytesToText(bytes);
}

QString Name(const TName16& name) {
    return Bytes(Name16ToStr(name));
}

// An item's difference (its place in the comparison), -1 for a row that only holds others.
constexpr int DifferenceRole = Qt::UserRole;
// Whether a difference is checked for Take; the box of a row with children shows this
// together with the rows below it.
constexpr int TakeRole = Qt::UserRole + 1;
// At most this many records that do not fit are named in the message; the rest are counted.
constexpr size_t ShownRecords = 12;

QString SatelliteText(const TSATRec& s) {
    return OrbitScreenText(s.Orbit) + QStringLiteral("  ") + Name(s.Descr);
}

QString TransponderText(const TTPRec& t) {
    const std::string pol = PolarityText(t.Polarity);
    return QStringLiteral("%1 %2 %3")
        .arg(t.Frequency)
        .arg(pol.empty() ? QString::number(t.Polarity) : QString::fromLatin1(pol.c_str()))
        .arg(t.SymbolRate);
}

QString ChannelText(const TChannelRec& c) {
    return QStringLiteral("SID %1  %2").arg(c.SID).arg(Name(c.Channel));
}

// A record of `db` with the records it belongs to, for a message without the tree.
QString RecordPathText(TTable kind, const TDatabase& db, int index) {
    const QString sep = QStringLiteral(" / ");
    switch (kind) {
    case TTable::SAT:
        return SatelliteText(db.SATList[size_t(index)]);
    case TTable::TP: {
        const TTPRec& t = db.TPList[size_t(index)];
        const QString sat = t.Satellite < db.SATCount
                                ? RecordPathText(TTable::SAT, db, t.Satellite) + sep
                                : QString();
        return sat + TransponderText(t);
    }
    case TTable::Channel: {
        const TChannelRec& c = db.CHList[size_t(index)];
        const QString tp =
            c.TP < db.TPCount ? RecordPathText(TTable::TP, db, c.TP) + sep : QString();
        return tp + ChannelText(c);
    }
    default:
        return {};
    }
}

QString StatusText(TCompareStatus status) {
    constexpr const char* constants[] = {"CompareStatusSame", "CompareStatusChanged",
                                         "CompareStatusOnlyInA", "CompareStatusOnlyInB"};
    return Text(constants[size_t(status)]);
}

QColor StatusColour(TCompareStatus status) {
    switch (status) {
    case TCompareStatus::Changed:
        return QColor(0x1f, 0x4e, 0x9c);
    case TCompareStatus::OnlyInA:
        return QColor(0xb0, 0x30, 0x20);
    case TCompareStatus::OnlyInB:
        return QColor(0x1f, 0x7a, 0x43);
    default:
        return QColor(0x70, 0x70, 0x70);
    }
}

// A field of the device settings: the settings window's label where it shows the field,
// the settings block's name of the field otherwise.
QString SettingsFieldText(unsigned field) {
    const QString name = QString::fromStdString(SettingsFieldName(field));
    const QString label = SettingsFieldLabel(name);
    return label.isEmpty() ? name : label;
}

// The fields of a changed record, one "field: old -> new" each; A is the old side unless
// `bIsOld`.
QStringList DetailsParts(const TDifference& d, const TDatabase& a, const TDatabase& b,
                         bool bIsOld) {
    if (d.Status != TCompareStatus::Changed)
        return {};
    const QString arrow = QStringLiteral(" \u2192 ");
    auto change = [&](const QString& name, unsigned field) {
        const std::array<std::string, 2> values = FieldChangeTexts(d, field, a, b);
        QString from = Bytes(values[0]);
        QString to = Bytes(values[1]);
        if (bIsOld)
            std::swap(from, to);
        return name + QStringLiteral(": ") + from + arrow + to;
    };
    if (d.Kind == TTable::Settings) {
        // As the settings window names the field and shows its values.
        const unsigned field = unsigned(d.A);
        const QString name = QString::fromStdString(SettingsFieldName(field));
        const QString label = SettingsFieldLabel(name);
        if (label.isEmpty())
            return {change(name, field)};
        const auto value = [&](const TDatabase& db) {
            const unsigned code =
                QString::fromStdString(FieldValueText(d.Kind, field, db, 0)).toUInt();
            return std::pair(SettingsValueText(name, code), code);
        };
        auto [from, fromCode] = value(a);
        auto [to, toCode] = value(b);
        if (from == to) { // two codes the window shows alike
            from += QStringLiteral(" (%1)").arg(fromCode);
            to += QStringLiteral(" (%1)").arg(toCode);
        }
        if (bIsOld)
            std::swap(from, to);
        return {label + QStringLiteral(": ") + from + arrow + to};
    }
    QStringList parts;
    const auto fields = RecordFields(d.Kind);
    for (unsigned f = 0; f < fields.size(); ++f)
        if (d.Fields >> f & 1)
            parts << change(Text(fields[f].Constant), f);
    return parts;
}

bool Checkable(const QTreeWidgetItem* item) {
    return item->flags() & Qt::ItemIsUserCheckable;
}

// A row and every row below it: checked for Take or not.
void SetTakeBelow(QTreeWidgetItem* item, bool take) {
    if (Checkable(item) && item->data(TCompareWindow::Record, DifferenceRole).toInt() >= 0)
        item->setData(TCompareWindow::Record, TakeRole, take);
    for (int i = 0; i < item->childCount(); ++i)
        SetTakeBelow(item->child(i), take);
}

// A row's box: its own difference and the boxes below it, all checked, none or some.
Qt::CheckState ShowState(QTreeWidgetItem* item) {
    bool some = false, all = true;
    auto count = [&](Qt::CheckState state) {
        some = some || state != Qt::Unchecked;
        all = all && state == Qt::Checked;
    };
    if (item->data(TCompareWindow::Record, DifferenceRole).toInt() >= 0)
        count(item->data(TCompareWindow::Record, TakeRole).toBool() ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* child = item->child(i); Checkable(child))
            count(ShowState(child));
    const Qt::CheckState state = all ? Qt::Checked : some ? Qt::PartiallyChecked : Qt::Unchecked;
    item->setCheckState(TCompareWindow::Record, state);
    return state;
}

// "3 channels", "1 channel".
QString CountText(size_t count, const char* one, const char* many) {
    return count == 1 ? Text(one) : Text(many).arg(count);
}

// Per kind of record, the constants of its count in the singular and the plural.
struct TCountTexts {
    const char* One;
    const char* Many;
};
TCountTexts CountTextsOf(TTable kind) {
    switch (kind) {
    case TTable::LNB:
        return {"CompareCountLNB1", "CompareCountLNBs"};
    case TTable::SAT:
        return {"CompareCountSat1", "CompareCountSats"};
    case TTable::TP:
        return {"CompareCountTP1", "CompareCountTPs"};
    case TTable::Channel:
        return {"CompareCountChannel1", "CompareCountChannels"};
    case TTable::Settings:
        return {"CompareCountSetting1", "CompareCountSettings"};
    default:
        return {"CompareCountOther1", "CompareCountOthers"};
    }
}

// Counts per kind of record, in the order of TablesInFileOrder; the spectra and the
// encrypt list are counted together, as other records.
using TKindCounts = std::array<size_t, TableCount>;
size_t KindSlot(TTable kind) {
    const size_t slot = size_t(std::find(TablesInFileOrder.begin(), TablesInFileOrder.end(), kind) -
                               TablesInFileOrder.begin());
    constexpr size_t Others = 5; // LNBs .. settings have a slot each, then the others
    return std::min(slot, Others);
}

// One flag per record of a table of `count`: set for the records `indices` names and
// for those whose reference (`owner`) is flagged in `gone`.
std::vector<uint8_t> Flags(unsigned count, const std::vector<unsigned>& indices,
                           const std::vector<uint8_t>& gone,
                           const std::function<unsigned(unsigned)>& owner) {
    std::vector<uint8_t> flags(count, 0);
    for (unsigned i : indices)
        if (i < count)
            flags[i] = 1;
    if (owner)
        for (unsigned i = 0; i < count; ++i)
            if (const unsigned o = owner(i); o < gone.size() && gone[o])
                flags[i] = 1;
    return flags;
}

// "3 satellites, 1 transponder": the kinds with a count, in the order of the kinds.
QString CountsText(const TKindCounts& counts) {
    QStringList parts;
    for (size_t k = 0; k < counts.size(); ++k)
        if (counts[k]) {
            const TCountTexts texts = CountTextsOf(TablesInFileOrder[k]);
            parts << CountText(counts[k], texts.One, texts.Many);
        }
    return parts.join(QStringLiteral(", "));
}

// A row with children that can be checked gets a box too (it checks them all).
bool GiveBoxes(QTreeWidgetItem* item) {
    bool any = item->flags() & Qt::ItemIsUserCheckable;
    for (int i = 0; i < item->childCount(); ++i)
        any = GiveBoxes(item->child(i)) || any;
    if (any && !(item->flags() & Qt::ItemIsUserCheckable)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(TCompareWindow::Record, Qt::Unchecked);
    }
    return any;
}

// A note after what a row's Details say.
void AppendDetails(QTreeWidgetItem* row, const QString& note) {
    if (note.isEmpty())
        return;
    const QString text = row->text(TCompareWindow::Details);
    row->setText(TCompareWindow::Details,
                 text.isEmpty() ? note : text + QStringLiteral("; ") + note);
    const QString tip = row->toolTip(TCompareWindow::Details);
    row->setToolTip(TCompareWindow::Details, tip.isEmpty() ? note : tip + QLatin1Char('\n') + note);
}

} // namespace

TCompareWindow::TCompareWindow(QWidget* parent, TDocument& document,
                               std::unique_ptr<const TDatabase> other, const QString& fileName,
                               bool fileIsOld)
    : TCompareWindow(parent, document, std::move(other), fileName, fileIsOld, true) {}

TCompareWindow::TCompareWindow(QWidget* parent, TDocument& document,
                               std::unique_ptr<const TDatabase> other, const QString& fileName,
                               bool fileIsOld, bool compareNow)
    : TLookDialog(parent, QStringLiteral("F_Compare")), Document(document), A(document.Database()),
      Other(std::move(other)), FileName(fileName), FileIsOld(fileIsOld) {
    setWindowTitle(Text("CompareCaption").arg(fileName));
    setSizeGripEnabled(true);
    auto* column = new QVBoxLayout(this);
    Column = column;
    column->setContentsMargins(DialogLook::Margin, DialogLook::Margin, DialogLook::Margin,
                               DialogLook::Margin);

    // The header with the filter and the tree, in one piece that a window above it can
    // share the height with.
    Changes = new QWidget(this);
    auto* changes = new QVBoxLayout(Changes);
    changes->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* header = new QLabel(Text("CompareHeader").arg(fileName), this);
    header->setObjectName(QStringLiteral("lbl_Header"));
    top->addWidget(header, 1);
    FilterList = new QComboBox(this);
    FilterList->setObjectName(QStringLiteral("cxCB_Filter"));
    FilterList->addItems({Text("CompareShowAll"), Text("CompareStatusChanged"),
                          Text("CompareStatusOnlyInA"), Text("CompareStatusOnlyInB")});
    auto* show = new QLabel(Text("CompareShow"), this);
    show->setBuddy(FilterList);
    top->addWidget(show);
    top->addWidget(FilterList);
    changes->addLayout(top);
    connect(FilterList, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetFilter(TFilter(index)); });

    Tree_ = new QTreeWidget(this);
    Tree_->setObjectName(QStringLiteral("cxTV_Compare"));
    Tree_->setColumnCount(ColumnCount);
    Tree_->setHeaderLabels(
        {Text("CompareColumnRecord"), Text("CompareColumnStatus"),
         Text(FileIsOld ? "CompareColumnDetailsFromFile" : "CompareColumnDetails")});
    Tree_->setUniformRowHeights(true);
    Tree_->setAlternatingRowColors(true);
    Tree_->header()->setStretchLastSection(true);
    Tree_->setColumnWidth(Record, 250);
    Tree_->setColumnWidth(Status, 150);
    changes->addWidget(Tree_, 1);
    column->addWidget(Changes, 1);
    connect(Tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int col) {
        if (!Filling && col == Record)
            Checked(item);
    });

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("lbl_Summary"));
    column->addWidget(Summary);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* constant) {
        auto* b = new QPushButton(Text(constant), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(DialogLook::OkHeight);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* all = button("cxButton_CheckAll", "CompareCheckAll");
    QPushButton* none = button("cxButton_CheckNone", "CompareCheckNone");
    buttons->addStretch(1);
    Take = button("cxButton_Take", "CompareTake");
    QPushButton* close = button("cxButton_Close", "CompareClose");
    column->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(Take, &QPushButton::clicked, this, [this] { TakeChecked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Most of the screen, so that long differences have room; never more than it has.
    const QSize room = screen()->availableGeometry().size();
    resize(QSize(room.width() * 4 / 5, room.height() * 4 / 5)
               .boundedTo(QSize(1600, 1000))
               .expandedTo(QSize(780, 540).boundedTo(room * 9 / 10)));
    if (compareNow)
        Recompare();
}

void TCompareWindow::SetOther(std::unique_ptr<const TDatabase> other) {
    Other = std::move(other);
    Recompare();
}

void TCompareWindow::InsertAbove(QWidget* widget) {
    // Above the differences, sharing the height by a splitter; it scrolls when the window
    // is too low for it, so that the differences keep room at 800 x 600.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scr_Above"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(widget);
    scroll->setMinimumHeight(3 * DialogLook::RowHeight);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("spl_Above"));
    split->setChildrenCollapsible(false);
    const int index = Column->indexOf(Changes);
    Column->removeWidget(Changes);
    split->addWidget(scroll);
    split->addWidget(Changes);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    Column->insertWidget(index, split, 1);
    // As much as it asks for, up to half of the height.
    const int above = std::min(widget->sizeHint().height() + 2, height() / 2);
    split->setSizes({above, std::max(height() - above, 1)});
}

QString TCompareWindow::StatusTextOf(TCompareStatus status) const {
    return StatusText(status);
}

QString TCompareWindow::SummaryOf(unsigned changed, unsigned onlyInA, unsigned onlyInB) const {
    return Text("CompareSummary").arg(changed).arg(onlyInA).arg(onlyInB);
}

QString TCompareWindow::SameText() const {
    return Text("CompareSameData");
}

bool TCompareWindow::ApplyChecked(const TTakePlan& plan, const std::vector<uint8_t>&) {
    return Document.TakeRecords({QStringLiteral("StepCompareTake"), {FileName}}, plan, B());
}

void TCompareWindow::Refresh() {
    Recompare();
}

std::function<void(TCompareWindow&)>& TCompareWindow::Runner() {
    static std::function<void(TCompareWindow&)> runner;
    return runner;
}

void TCompareWindow::Run() {
    if (Runner())
        Runner()(*this);
    else
        exec();
}

QTreeWidgetItem* TCompareWindow::ItemOf(int difference) const {
    return difference >= 0 && size_t(difference) < Items.size() ? Items[size_t(difference)]
                                                                : nullptr;
}

QString TCompareWindow::SummaryText() const {
    return Summary->text();
}

void TCompareWindow::Recompare() {
    Cmp = CompareDatabases(A, B());
    Fill();
}

QTreeWidgetItem* TCompareWindow::NewItem(QTreeWidgetItem* parent, const QString& text,
                                         int difference) {
    // Rows are built outside the tree and put in at the end in one go: a row in the tree
    // would tell the view of every text and flag set on it.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
    if (!parent)
        TopRows.push_back(item);
    item->setText(Record, text);
    item->setData(Record, DifferenceRole, difference);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setText(Status, StatusText(TCompareStatus::Same));
    item->setForeground(Status, StatusColour(TCompareStatus::Same));
    return item;
}

QTreeWidgetItem* TCompareWindow::Group(QTreeWidgetItem*& group, const char* constant) {
    if (!group) {
        group = NewItem(nullptr, Text(constant), -1);
        group->setText(Status, QString());
        QFont bold = group->font(Record);
        bold.setBold(true);
        group->setFont(Record, bold);
    }
    return group;
}

QTreeWidgetItem* TCompareWindow::SatelliteItem(bool inA, int index) {
    if (!inA && Cmp.SatAOfB[size_t(index)] >= 0)
        return SatelliteItem(true, Cmp.SatAOfB[size_t(index)]);
    const size_t slot = inA ? size_t(index) : A.SATCount + size_t(index);
    if (!SatRows[slot])
        SatRows[slot] = NewItem(nullptr, SatelliteText((inA ? A : B()).SATList[size_t(index)]), -1);
    return SatRows[slot];
}

QTreeWidgetItem* TCompareWindow::TransponderItem(bool inA, int index) {
    if (!inA && Cmp.TPAOfB[size_t(index)] >= 0)
        return TransponderItem(true, Cmp.TPAOfB[size_t(index)]);
    const size_t slot = inA ? size_t(index) : A.TPCount + size_t(index);
    if (!TPRows[slot]) {
        const TDatabase& db = inA ? A : B();
        const TTPRec& tp = db.TPList[size_t(index)];
        QTreeWidgetItem* parent = tp.Satellite < db.SATCount
                                      ? SatelliteItem(inA, tp.Satellite)
                                      : Group(OtherGroup, "CompareGroupOther");
        TPRows[slot] = NewItem(parent, TransponderText(tp), -1);
    }
    return TPRows[slot];
}

void TCompareWindow::Fill() {
    Filling = true;
    Tree_->setUpdatesEnabled(false);
    Tree_->clear();
    TopRows.clear();
    Items.assign(Cmp.Differences.size(), nullptr);
    SatRows.assign(A.SATCount + B().SATCount, nullptr);
    TPRows.assign(A.TPCount + B().TPCount, nullptr);
    LNBGroup = SettingsGroup = OtherGroup = nullptr;
    for (size_t i = 0; i < Cmp.Differences.size(); ++i) {
        const TDifference& d = Cmp.Differences[i];
        const bool inA = d.A >= 0;
        const TDatabase& db = inA ? A : B();
        const int index = inA ? d.A : d.B;
        QTreeWidgetItem* item = nullptr;
        switch (d.Kind) {
        case TTable::LNB:
            item = NewItem(
                Group(LNBGroup, "CompareGroupLNBs"),
                QStringLiteral("LNB %1  %2").arg(index).arg(Name(db.LNBList[size_t(index)].Descr)),
                -1);
            break;
        case TTable::SAT:
            item = SatelliteItem(inA, index);
            break;
        case TTable::TP:
            item = TransponderItem(inA, index);
            break;
        case TTable::Channel: {
            const TChannelRec& ch = db.CHList[size_t(index)];
            QTreeWidgetItem* parent = ch.TP < db.TPCount ? TransponderItem(inA, ch.TP)
                                                         : Group(OtherGroup, "CompareGroupOther");
            item = NewItem(parent, ChannelText(ch), -1);
            break;
        }
        case TTable::Settings:
            item = NewItem(Group(SettingsGroup, "CompareGroupSettings"),
                           SettingsFieldText(unsigned(index)), -1);
            break;
        case TTable::Spectrum:
            item = NewItem(Group(OtherGroup, "CompareGroupOther"),
                           Text("CompareSpectrum").arg(index + 1), -1);
            break;
        case TTable::Encrypt:
            item = NewItem(Group(OtherGroup, "CompareGroupOther"),
                           Text("CompareEncrypt").arg(index + 1), -1);
            break;
        }
        Items[i] = item;
        item->setData(Record, DifferenceRole, int(i));
        item->setText(Status, StatusTextOf(d.Status));
        item->setForeground(Status, StatusColour(d.Status));
        // The whole difference in the tooltip, a field a line, however narrow the column.
        const QStringList parts = DetailsParts(d, A, B(), FileIsOld);
        item->setText(Details, parts.join(QStringLiteral("; ")));
        item->setToolTip(Details, parts.join(QLatin1Char('\n')));
        item->setToolTip(Record, item->text(Record));
        if (CanTake(d, B())) {
            const bool checked = CheckedAtFirst(d);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Record, checked ? Qt::Checked : Qt::Unchecked);
            item->setData(Record, TakeRole, checked);
        }
    }
    // What the satellites of B say beside their changes.
    for (size_t slot = A.SATCount; slot < SatRows.size(); ++slot)
        if (QTreeWidgetItem* row = SatRows[slot])
            AppendDetails(row, SatelliteNote(int(slot - A.SATCount)));
    for (int a = 0; a < int(A.SATCount); ++a)
        if (QTreeWidgetItem* row = SatRows[size_t(a)]; row && Cmp.SatBOfA[size_t(a)] >= 0)
            AppendDetails(row, SatelliteNote(Cmp.SatBOfA[size_t(a)]));
    // The satellites first, then the LNBs, the settings and the rest.
    QList<QTreeWidgetItem*> top;
    for (QTreeWidgetItem* row : TopRows)
        if (row != LNBGroup && row != SettingsGroup && row != OtherGroup)
            top << row;
    for (QTreeWidgetItem* group : {LNBGroup, SettingsGroup, OtherGroup})
        if (group)
            top << group;
    TopRows.clear();
    for (QTreeWidgetItem* row : top) {
        GiveBoxes(row);
        if (Checkable(row))
            ShowState(row);
    }
    Tree_->addTopLevelItems(top);
    Tree_->expandAll();
    ApplyFilter();
    Tree_->setUpdatesEnabled(true);
    Filling = false;

    unsigned changed = 0, onlyA = 0, onlyB = 0;
    for (const TCompareCounts& c : Cmp.Counts) {
        changed += c.Changed;
        onlyA += c.OnlyInA;
        onlyB += c.OnlyInB;
    }
    Summary->setText(Cmp.Same() ? SameText() : SummaryOf(changed, onlyA, onlyB));
    Take->setEnabled(!Cmp.Same());
}

// A click on a box checks or unchecks the row and everything below it.
void TCompareWindow::Checked(QTreeWidgetItem* item) {
    Filling = true; // the rows' data changes below are not clicks
    SetTakeBelow(item, item->checkState(Record) == Qt::Checked);
    ShowCheckStates();
}

void TCompareWindow::ShowCheckStates() {
    Filling = true;
    for (int i = 0; i < Tree_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = Tree_->topLevelItem(i); Checkable(item))
            ShowState(item);
    Filling = false;
}

void TCompareWindow::SetChecked(int difference, bool checked) {
    if (QTreeWidgetItem* item = ItemOf(difference); item && item->flags() & Qt::ItemIsUserCheckable)
        item->setCheckState(Record, checked ? Qt::Checked : Qt::Unchecked);
}

void TCompareWindow::CheckAll(bool checked) {
    // The rows the filter shows; hidden ones keep their boxes.
    Filling = true;
    for (QTreeWidgetItemIterator it(Tree_); *it; ++it)
        if (!(*it)->isHidden() && Checkable(*it) &&
            (*it)->data(Record, DifferenceRole).toInt() >= 0)
            (*it)->setData(Record, TakeRole, checked);
    ShowCheckStates();
}

void TCompareWindow::SetFilter(TFilter filter) {
    Filter = filter;
    if (FilterList->currentIndex() != int(filter))
        FilterList->setCurrentIndex(int(filter));
    ApplyFilter();
}

void TCompareWindow::ApplyFilter() {
    const std::function<bool(QTreeWidgetItem*)> shown = [&](QTreeWidgetItem* item) {
        bool any = false;
        for (int i = 0; i < item->childCount(); ++i)
            any = shown(item->child(i)) || any;
        const int d = item->data(Record, DifferenceRole).toInt();
        const bool own =
            d >= 0 && (Filter == ShowAll || int(Cmp.Differences[size_t(d)].Status) == int(Filter));
        item->setHidden(!(own || any));
        return own || any;
    };
    for (int i = 0; i < Tree_->topLevelItemCount(); ++i)
        shown(Tree_->topLevelItem(i));
}

bool TCompareWindow::TakeChecked() {
    std::vector<uint8_t> taken(Cmp.Differences.size(), 0);
    bool any = false;
    for (size_t i = 0; i < Items.size(); ++i) {
        const QTreeWidgetItem* item = Items[i];
        if (Checkable(item) && item->data(Record, TakeRole).toBool()) {
            taken[i] = 1;
            any = true;
        }
    }
    if (!any) {
        ShowMessageBox(this, CaptionTitle(), Text("CompareNothingChecked"), TMsgIcon::Information,
                       {TMsgButton::Ok}, TMsgButton::Ok);
        return false;
    }
    const TTakePlan plan = PlanTake(A, Cmp, B(), taken);
    if (!plan.Fits()) {
        QStringList lines;
        for (size_t i = 0; i < plan.DoNotFit.size() && i < ShownRecords; ++i)
            lines << RecordPathText(plan.DoNotFit[i].Kind, B(), plan.DoNotFit[i].Index);
        if (plan.DoNotFit.size() > ShownRecords)
            lines << Text("CompareMore").arg(plan.DoNotFit.size() - ShownRecords);
        ShowMessageBox(this, CaptionTitle(),
                       Text("CompareDoesNotFit") + QStringLiteral("\n\n") +
                           lines.join(QLatin1Char('\n')),
                       TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
        return false;
    }
    if (ShowMessageBox(this, CaptionTitle(), TakeQuestion(plan), TMsgIcon::Question,
                       {TMsgButton::Yes, TMsgButton::No}, TMsgButton::Yes) != TMsgButton::Yes)
        return false;
    const bool changed = ApplyChecked(plan, taken);
    Refresh();
    return changed;
}

QString TCompareWindow::TakeQuestion(const TTakePlan& plan) const {
    TKindCounts added{}, changed{}, deleted{};
    added[KindSlot(TTable::SAT)] = plan.AddSATs.size();
    added[KindSlot(TTable::TP)] = plan.AddTPs.size();
    added[KindSlot(TTable::Channel)] = plan.AddCHs.size();
    for (const TDifference& d : plan.Changes)
        ++changed[KindSlot(d.Kind)];
    // A record that goes takes what hangs on it: they are counted too.
    const std::vector<uint8_t> goneSat = Flags(A.SATCount, plan.DeleteSATs, {}, {});
    const std::vector<uint8_t> goneTP = Flags(A.TPCount, plan.DeleteTPs, goneSat,
                                              [this](unsigned t) { return A.TPList[t].Satellite; });
    const std::vector<uint8_t> goneCH =
        Flags(A.CHCount, plan.DeleteCHs, goneTP, [this](unsigned c) { return A.CHList[c].TP; });
    deleted[KindSlot(TTable::SAT)] = size_t(std::count(goneSat.begin(), goneSat.end(), 1));
    deleted[KindSlot(TTable::TP)] = size_t(std::count(goneTP.begin(), goneTP.end(), 1));
    deleted[KindSlot(TTable::Channel)] = size_t(std::count(goneCH.begin(), goneCH.end(), 1));

    QStringList lines{Text("CompareTakeQuestion")};
    const std::pair<const char*, const TKindCounts*> actions[] = {{"CompareTakeAdd", &added},
                                                                  {"CompareTakeChange", &changed},
                                                                  {"CompareTakeDelete", &deleted}};
    for (const auto& [constant, counts] : actions)
        if (const QString text = CountsText(*counts); !text.isEmpty())
            lines << Text(constant).arg(text);
    return lines.join(QLatin1Char('\n'));
}

void CompareDatabaseFile(QWidget* owner, TDocument& document, const QString& fileName,
                         std::optional<TDatabaseFormat> format) {
    const QString shown = QDir::toNativeSeparators(fileName);
    auto refuse = [&](const std::string& message) {
        // Nothing changes; the user learns which file and why.
        ShowErrorMessage(WithClosingFullStop(shown + QStringLiteral(": ") +
                                             QString::fromLocal8Bit(message.c_str())));
    };
    const std::string path = LocalPath(fileName);
    std::vector<uint8_t> data;
    try {
        // A FIFO or device chosen here would hold the window up: regular files only.
        data = ReadFileStart(path, DatabaseReadLimit, TFileKinds::RegularOnly);
    } catch (const EInOutError& e) {
        refuse(e.what());
        return;
    }
    const TDatabaseFormat reader =
        format ? *format : DatabaseFormatOf(data).value_or(DatabaseFormatOfName(path));
    auto other = std::make_unique<TDatabase>();
    const TLoadOutcome outcome = ReadWholeDatabase(data, reader, *other);
    if (outcome.Kind != TLoadOutcome::Loaded) {
        refuse(outcome.Message);
        return;
    }
    // The file the database was loaded from or saved to is the old side: the edits since
    // then read the right way round.
    const bool fileIsOld =
        !document.DiskFile().empty() &&
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(document.DiskFile()))) ==
            QFileInfo(fileName);
    TCompareWindow window(owner, document, std::move(other), QFileInfo(fileName).fileName(),
                          fileIsOld);
    window.Run();
}
