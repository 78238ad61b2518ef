#include "uCompareWindow.h"

#include "uCodePage.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uLangConsts.h"
#include "uListCells.h"
#include "uProgramFolder.h"
#include "uSettings.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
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

// A row's difference (its place in the comparison), -1 for a row that only holds others.
constexpr int DifferenceRole = Qt::UserRole;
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

// The captions of the groups below the satellites, in the order of TCompareWindow::Groups.
constexpr const char* GroupConstants[] = {"CompareGroupLNBs", "CompareGroupSettings",
                                          "CompareGroupOther"};
enum TGroup { LNBs, Settings, Others };

} // namespace

// The rows of the tree: one per record that differs or holds records that do, in the order
// they are made (a row's parent before it). The model shows the rows the filter lets
// through; a row's texts are made when the view asks for them.
class TCompareWindow::TRows : public QAbstractItemModel {
public:
    enum TKind : uint8_t {
        GroupRow,
        LNBRow,
        SatelliteRow,
        TPRow,
        ChannelRow,
        SettingRow,
        SpectrumRow,
        EncryptRow
    };
    struct TRow {
        int Parent = -1;
        int Difference = -1;
        int Index = 0; // the record's index in its database; a group: which (TGroup)
        int Note = -1; // the satellite of B whose note the row says beside its changes
        int Place = 0; // among the shown rows below its parent
        TKind Kind = GroupRow;
        bool InA = true;
        bool Checkable = false;
        bool Shown = true;
        bool Collapsed = false; // folded by the user; kept while the filter hides the row
        Qt::CheckState State = Qt::Unchecked;
    };

    explicit TRows(TCompareWindow& window) : QAbstractItemModel(&window), W(window) {}

    // The rows of a new comparison are made in Next and NextTop; Commit puts them in.
    void Begin() {
        Next.clear();
        NextTop.clear();
    }
    int Add(int parent, TKind kind, bool inA, int index) {
        TRow row;
        row.Parent = parent;
        row.Kind = kind;
        row.InA = inA;
        row.Index = index;
        Next.push_back(row);
        return int(Next.size()) - 1;
    }
    // The new rows with their boxes as `taken` says, as the filter `shown` shows them.
    void Commit(const std::vector<uint8_t>& taken, const std::function<bool(int)>& shown) {
        beginResetModel();
        All.swap(Next);
        Top.swap(NextTop);
        Link();
        States(taken);
        Shape(shown);
        endResetModel();
    }
    // After the rows are made: which rows lie below each; a row with a box below it gets
    // one too (it checks them all).
    void Link() {
        BelowStart.assign(All.size() + 1, 0);
        for (const TRow& row : All)
            if (row.Parent >= 0)
                ++BelowStart[size_t(row.Parent) + 1];
        for (size_t r = 1; r < BelowStart.size(); ++r)
            BelowStart[r] += BelowStart[r - 1];
        Below.resize(BelowStart.back());
        std::vector<int> at(BelowStart.begin(), BelowStart.end() - 1);
        for (size_t r = 0; r < All.size(); ++r)
            if (All[r].Parent >= 0)
                Below[size_t(at[size_t(All[r].Parent)]++)] = int(r);
        for (size_t r = All.size(); r-- > 0;)
            if (All[r].Checkable && All[r].Parent >= 0)
                All[size_t(All[r].Parent)].Checkable = true;
    }
    // The boxes as `taken` says: a row's own difference and the boxes below it, all
    // checked, none or some. Returns the shown rows whose box changed.
    std::vector<int> States(const std::vector<uint8_t>& taken) {
        std::vector<uint8_t> some(All.size(), 0), all(All.size(), 1);
        std::vector<int> changed;
        for (size_t r = All.size(); r-- > 0;) {
            TRow& row = All[r];
            auto count = [&](size_t at, Qt::CheckState state) {
                some[at] = some[at] || state != Qt::Unchecked;
                all[at] = all[at] && state == Qt::Checked;
            };
            if (row.Difference >= 0)
                count(r, taken[size_t(row.Difference)] ? Qt::Checked : Qt::Unchecked);
            const Qt::CheckState state = all[r]    ? Qt::Checked
                                         : some[r] ? Qt::PartiallyChecked
                                                   : Qt::Unchecked;
            if (row.Checkable && state != row.State && row.Shown)
                changed.push_back(int(r));
            row.State = state;
            if (row.Checkable && row.Parent >= 0)
                count(size_t(row.Parent), state);
        }
        return changed;
    }
    // Tells the view of boxes that changed: per parent the range of its rows that did,
    // or, when that is many parents, the top rows (the view draws again what it shows).
    void StatesChanged(const std::vector<int>& changed) {
        if (changed.empty())
            return;
        std::vector<std::pair<int, std::pair<int, int>>> ranges; // parent: first, last place
        for (int r : changed) {
            const TRow& row = All[size_t(r)];
            auto at = std::find_if(ranges.begin(), ranges.end(),
                                   [&](const auto& range) { return range.first == row.Parent; });
            if (at == ranges.end()) {
                if (ranges.size() == ManyRanges)
                    break;
                ranges.push_back({row.Parent, {row.Place, row.Place}});
            } else {
                at->second.first = std::min(at->second.first, row.Place);
                at->second.second = std::max(at->second.second, row.Place);
            }
        }
        const QList<int> roles{Qt::CheckStateRole};
        if (ranges.size() == ManyRanges) {
            if (!ShownTop.empty())
                emit dataChanged(IndexOf(ShownTop.front()), IndexOf(ShownTop.back()), roles);
            return;
        }
        for (const auto& [parent, places] : ranges) {
            const QModelIndex above = parent >= 0 ? IndexOf(parent) : QModelIndex();
            emit dataChanged(index(places.first, 0, above), index(places.second, 0, above), roles);
        }
    }

    // The rows `shown` lets through, and those with one of them below.
    void Shape(const std::function<bool(int difference)>& shown) {
        for (size_t r = All.size(); r-- > 0;)
            All[r].Shown = All[r].Difference >= 0 && shown(All[r].Difference);
        for (size_t r = All.size(); r-- > 0;)
            if (All[r].Shown && All[r].Parent >= 0)
                All[size_t(All[r].Parent)].Shown = true;
        ShownTop.clear();
        for (int r : Top)
            if (All[size_t(r)].Shown) {
                All[size_t(r)].Place = int(ShownTop.size());
                ShownTop.push_back(r);
            }
        ShownStart.assign(All.size() + 1, 0);
        ShownBelow.clear();
        for (size_t r = 0; r < All.size(); ++r) {
            for (int b = BelowStart[r]; b < BelowStart[r + 1]; ++b)
                if (TRow& below = All[size_t(Below[size_t(b)])]; below.Shown) {
                    below.Place = int(ShownBelow.size()) - ShownStart[r];
                    ShownBelow.push_back(Below[size_t(b)]);
                }
            ShownStart[r + 1] = int(ShownBelow.size());
        }
    }
    void Reshape(const std::function<bool(int difference)>& shown) {
        beginResetModel();
        Shape(shown);
        endResetModel();
    }

    QModelIndex IndexOf(int row, int column = Record) const {
        return createIndex(All[size_t(row)].Place, column, quintptr(row));
    }
    int RowAt(const QModelIndex& index) const { return int(index.internalId()); }

    QModelIndex index(int place, int column, const QModelIndex& parent) const override {
        if (column < 0 || column >= ColumnCount || place < 0 || place >= rowCount(parent))
            return {};
        if (!parent.isValid())
            return createIndex(place, column, quintptr(ShownTop[size_t(place)]));
        const int above = RowAt(parent);
        return createIndex(place, column,
                           quintptr(ShownBelow[size_t(ShownStart[size_t(above)] + place)]));
    }
    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid())
            return {};
        const int parent = All[size_t(RowAt(child))].Parent;
        return parent >= 0 ? IndexOf(parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent) const override {
        if (!parent.isValid())
            return int(ShownTop.size());
        if (parent.column() != Record)
            return 0;
        const int row = RowAt(parent);
        return ShownStart[size_t(row) + 1] - ShownStart[size_t(row)];
    }
    int columnCount(const QModelIndex&) const override { return ColumnCount; }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const int row = RowAt(index);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (All[size_t(row)].Checkable)
            flags |= Qt::ItemIsUserCheckable;
        // A record with nothing below it: the view need not ask for rows there.
        if (BelowStart[size_t(row)] == BelowStart[size_t(row) + 1])
            flags |= Qt::ItemNeverHasChildren;
        return flags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case Record:
            return Text("CompareColumnRecord");
        case Status:
            return Text("CompareColumnStatus");
        case Details:
            return Text(W.FileIsOld ? "CompareColumnDetailsFromFile" : "CompareColumnDetails");
        default:
            return {};
        }
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const TRow& row = All[size_t(RowAt(index))];
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return column == Record   ? RecordText(row)
                   : column == Status ? StatusText(row)
                                      : DetailsText(row, QStringLiteral("; "));
        case Qt::ToolTipRole:
            // The whole difference, a field a line, however narrow the column.
            if (column == Details)
                return DetailsText(row, QStringLiteral("\n"));
            if (column == Record && row.Difference >= 0)
                return RecordText(row);
            return {};
        case Qt::ForegroundRole:
            if (column != Status)
                return {};
            return QBrush(StatusColour(row.Difference >= 0
                                           ? W.Cmp.Differences[size_t(row.Difference)].Status
                                           : TCompareStatus::Same));
        case Qt::FontRole:
            if (column != Record || row.Kind != GroupRow)
                return {};
            {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
        case Qt::CheckStateRole:
            if (column != Record || !row.Checkable)
                return {};
            return int(row.State);
        case DifferenceRole:
            return column == Record ? QVariant(row.Difference) : QVariant();
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::CheckStateRole || index.column() != Record ||
            !All[size_t(RowAt(index))].Checkable)
            return false;
        W.Checked(RowAt(index), value.toInt() == Qt::Checked);
        return true;
    }

    std::vector<TRow> All, Next;
    std::vector<int> Top, NextTop; // the rows without a parent, in the order they show
    // The rows below row r: Below[BelowStart[r]] up to Below[BelowStart[r + 1]]; the same
    // for the shown ones.
    std::vector<int> BelowStart, Below;
    std::vector<int> ShownTop, ShownStart, ShownBelow;

private:
    // More parents than this with changed boxes: the view is told of the top rows.
    static constexpr size_t ManyRanges = 64;

    QString RecordText(const TRow& row) const {
        const TDatabase& db = row.InA ? W.A : W.B();
        const size_t i = size_t(row.Index);
        switch (row.Kind) {
        case GroupRow:
            return Text(GroupConstants[i]);
        case LNBRow:
            return QStringLiteral("LNB %1  %2").arg(row.Index).arg(Name(db.LNBList[i].Descr));
        case SatelliteRow:
            return SatelliteText(db.SATList[i]);
        case TPRow:
            return TransponderText(db.TPList[i]);
        case ChannelRow:
            return ChannelText(db.CHList[i]);
        case SettingRow:
            return SettingsFieldText(unsigned(row.Index));
        case SpectrumRow:
            return Text("CompareSpectrum").arg(row.Index + 1);
        case EncryptRow:
            return Text("CompareEncrypt").arg(row.Index + 1);
        }
        return {};
    }
    QString StatusText(const TRow& row) const {
        if (row.Difference >= 0)
            return W.StatusTextOf(W.Cmp.Differences[size_t(row.Difference)].Status);
        return row.Kind == GroupRow ? QString() : ::StatusText(TCompareStatus::Same);
    }
    // The changed fields joined by `separator`, and what a satellite's row says beside them.
    QString DetailsText(const TRow& row, const QString& separator) const {
        QString text;
        if (row.Difference >= 0)
            text = DetailsParts(W.Cmp.Differences[size_t(row.Difference)], W.A, W.B(), W.FileIsOld)
                       .join(separator);
        if (row.Note >= 0)
            if (const QString note = W.SatelliteNote(row.Note); !note.isEmpty())
                text = text.isEmpty() ? note : text + separator + note;
        return text;
    }

    TCompareWindow& W;
};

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

    Tree_ = new QTreeView(this);
    Tree_->setObjectName(QStringLiteral("cxTV_Compare"));
    Rows = new TRows(*this);
    Tree_->setModel(Rows);
    Tree_->setUniformRowHeights(true);
    Tree_->setAlternatingRowColors(true);
    Tree_->header()->setStretchLastSection(true);
    Tree_->setColumnWidth(Record, 250);
    Tree_->setColumnWidth(Status, 150);
    changes->addWidget(Tree_, 1);
    column->addWidget(Changes, 1);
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

QModelIndex TCompareWindow::ItemOf(int difference) const {
    if (difference < 0 || size_t(difference) >= RowOf.size())
        return {};
    const int row = RowOf[size_t(difference)];
    return Rows->All[size_t(row)].Shown ? Rows->IndexOf(row) : QModelIndex();
}

QString TCompareWindow::SummaryText() const {
    return Summary->text();
}

TComparison TCompareWindow::Compared(const TDatabase& a) const {
    return CompareDatabases(a, B());
}

void TCompareWindow::Recompare() {
    Cmp = Compared(A);
    Fill();
}

int TCompareWindow::Group(int which) {
    int& group = Groups[which];
    if (group < 0)
        group = Rows->Add(-1, TRows::GroupRow, true, which);
    return group;
}

int TCompareWindow::SatelliteRow(bool inA, int index) {
    if (!inA && Cmp.SatAOfB[size_t(index)] >= 0)
        return SatelliteRow(true, Cmp.SatAOfB[size_t(index)]);
    const size_t slot = inA ? size_t(index) : A.SATCount + size_t(index);
    if (SatRows[slot] < 0)
        SatRows[slot] = Rows->Add(-1, TRows::SatelliteRow, inA, index);
    return SatRows[slot];
}

int TCompareWindow::TransponderRow(bool inA, int index) {
    if (!inA && Cmp.TPAOfB[size_t(index)] >= 0)
        return TransponderRow(true, Cmp.TPAOfB[size_t(index)]);
    const size_t slot = inA ? size_t(index) : A.TPCount + size_t(index);
    if (TPRows[slot] < 0) {
        const TDatabase& db = inA ? A : B();
        const TTPRec& tp = db.TPList[size_t(index)];
        const int parent =
            tp.Satellite < db.SATCount ? SatelliteRow(inA, tp.Satellite) : Group(Others);
        TPRows[slot] = Rows->Add(parent, TRows::TPRow, inA, index);
    }
    return TPRows[slot];
}

void TCompareWindow::Fill() {
    Rows->Begin();
    Taken.assign(Cmp.Differences.size(), 0);
    RowOf.assign(Cmp.Differences.size(), -1);
    SatRows.assign(A.SATCount + B().SATCount, -1);
    TPRows.assign(A.TPCount + B().TPCount, -1);
    std::fill(std::begin(Groups), std::end(Groups), -1);
    for (size_t i = 0; i < Cmp.Differences.size(); ++i) {
        const TDifference& d = Cmp.Differences[i];
        const bool inA = d.A >= 0;
        const TDatabase& db = inA ? A : B();
        const int index = inA ? d.A : d.B;
        int row = -1;
        switch (d.Kind) {
        case TTable::LNB:
            row = Rows->Add(Group(LNBs), TRows::LNBRow, inA, index);
            break;
        case TTable::SAT:
            row = SatelliteRow(inA, index);
            break;
        case TTable::TP:
            row = TransponderRow(inA, index);
            break;
        case TTable::Channel: {
            const TChannelRec& ch = db.CHList[size_t(index)];
            const int parent = ch.TP < db.TPCount ? TransponderRow(inA, ch.TP) : Group(Others);
            row = Rows->Add(parent, TRows::ChannelRow, inA, index);
            break;
        }
        case TTable::Settings:
            row = Rows->Add(Group(Settings), TRows::SettingRow, inA, index);
            break;
        case TTable::Spectrum:
            row = Rows->Add(Group(Others), TRows::SpectrumRow, inA, index);
            break;
        case TTable::Encrypt:
            row = Rows->Add(Group(Others), TRows::EncryptRow, inA, index);
            break;
        }
        RowOf[i] = row;
        TRows::TRow& r = Rows->Next[size_t(row)];
        r.Difference = int(i);
        if (CanTake(d, B())) {
            r.Checkable = true;
            Taken[i] = CheckedAtFirst(d) ? 1 : 0;
        }
    }
    // What the satellites of B say beside their changes.
    for (size_t slot = A.SATCount; slot < SatRows.size(); ++slot)
        if (SatRows[slot] >= 0)
            Rows->Next[size_t(SatRows[slot])].Note = int(slot - A.SATCount);
    for (size_t a = 0; a < A.SATCount; ++a)
        if (SatRows[a] >= 0 && Cmp.SatBOfA[a] >= 0)
            Rows->Next[size_t(SatRows[a])].Note = Cmp.SatBOfA[a];
    // The satellites first, then the LNBs, the settings and the rest.
    for (size_t r = 0; r < Rows->Next.size(); ++r)
        if (Rows->Next[r].Parent < 0 && Rows->Next[r].Kind != TRows::GroupRow)
            Rows->NextTop.push_back(int(r));
    for (int group : Groups)
        if (group >= 0)
            Rows->NextTop.push_back(group);
    Rows->Commit(Taken, [this](int d) { return Shows(d); });
    Tree_->expandAll();

    unsigned changed = 0, onlyA = 0, onlyB = 0;
    for (const TCompareCounts& c : Cmp.Counts) {
        changed += c.Changed;
        onlyA += c.OnlyInA;
        onlyB += c.OnlyInB;
    }
    Summary->setText(Cmp.Same() ? SameText() : SummaryOf(changed, onlyA, onlyB));
    Take->setEnabled(!Cmp.Same());
}

bool TCompareWindow::Shows(int difference) const {
    return Filter == ShowAll || int(Cmp.Differences[size_t(difference)].Status) == int(Filter);
}

void TCompareWindow::Checked(int row, bool checked) {
    // The row and every row below it, shown or not.
    std::vector<int> rows{row};
    while (!rows.empty()) {
        const TRows::TRow& r = Rows->All[size_t(rows.back())];
        const int at = rows.back();
        rows.pop_back();
        if (r.Checkable && r.Difference >= 0)
            Taken[size_t(r.Difference)] = checked ? 1 : 0;
        for (int b = Rows->BelowStart[size_t(at)]; b < Rows->BelowStart[size_t(at) + 1]; ++b)
            rows.push_back(Rows->Below[size_t(b)]);
    }
    ShowCheckStates();
}

void TCompareWindow::ShowCheckStates() {
    Rows->StatesChanged(Rows->States(Taken));
}

void TCompareWindow::SetChecked(int difference, bool checked) {
    // As a click on its box, whether the filter shows it or not.
    if (difference < 0 || size_t(difference) >= RowOf.size())
        return;
    if (const int row = RowOf[size_t(difference)]; Rows->All[size_t(row)].Checkable)
        Checked(row, checked);
}

void TCompareWindow::CheckAll(bool checked) {
    // The rows the filter shows; hidden ones keep their boxes.
    for (const TRows::TRow& r : Rows->All)
        if (r.Shown && r.Checkable && r.Difference >= 0)
            Taken[size_t(r.Difference)] = checked ? 1 : 0;
    ShowCheckStates();
}

void TCompareWindow::SetFilter(TFilter filter) {
    Filter = filter;
    if (FilterList->currentIndex() != int(filter))
        FilterList->setCurrentIndex(int(filter));
    ApplyFilter();
}

void TCompareWindow::ApplyFilter() {
    // The rows as the user left them: folded ones stay folded, the current row stays
    // current while it shows.
    const QModelIndex current = Tree_->currentIndex();
    const int currentRow = current.isValid() ? Rows->RowAt(current) : -1;
    const int currentColumn = current.isValid() ? current.column() : 0;
    std::vector<int> folded;
    for (size_t r = 0; r < Rows->All.size(); ++r) {
        TRows::TRow& row = Rows->All[r];
        if (row.Shown && Rows->ShownStart[r] < Rows->ShownStart[r + 1])
            row.Collapsed = !Tree_->isExpanded(Rows->IndexOf(int(r)));
        if (row.Collapsed)
            folded.push_back(int(r));
    }
    Rows->Reshape([this](int d) { return Shows(d); });
    Tree_->expandAll();
    for (int r : folded)
        if (Rows->All[size_t(r)].Shown)
            Tree_->collapse(Rows->IndexOf(r));
    if (currentRow >= 0 && Rows->All[size_t(currentRow)].Shown)
        Tree_->setCurrentIndex(Rows->IndexOf(currentRow, currentColumn));
}

bool TCompareWindow::TakeChecked() {
    std::vector<uint8_t> taken(Cmp.Differences.size(), 0);
    bool any = false;
    for (size_t i = 0; i < taken.size(); ++i)
        if (Rows->All[size_t(RowOf[i])].Checkable && Taken[i]) {
            taken[i] = 1;
            any = true;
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
