/*
 * Implements the lists' table model, its sorting and filtering proxy, and the column filter tests
 * they share. TListModel holds each row as raw cell values, one per column, and turns them into
 * shown text through ListCellText. Writes between BeginUpdate and EndUpdate are reported once at
 * the end, as one changed row range or as a reset when the row count changed. TListProxy sorts on
 * the raw values, integers numerically and texts by ranks from TextRanks, and keeps at most one
 * TColumnFilter per column; a row is shown only when every filter holds. Any write that changes a
 * row, and any row count change, drops the cached ranks.
 */
#include "uListModel.h"

#include <algorithm>
#include <numeric>
#include <string_view>

// ---------------------------------------------------------------------------------
// Column filters

int CompareTexts(const QString& a, const QString& b) {
    // Case-insensitive order first; the case-sensitive comparison only breaks ties, so "A" and "a"
    // get a fixed order and compare equal only when identical.
    int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c : a.compare(b, Qt::CaseSensitive);
}

bool IsBlankValue(const QVariant& held) {
    // A null value and an empty string both count as blank; an integer 0 does not.
    return held.isNull() || (held.typeId() == QMetaType::QString && held.toString().isEmpty());
}

bool LikeMatches(const QString& text, const QString& pattern) {
    // Wildcard matching with one back-tracking point for the last "%".
    const QString t = text.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        // "_" takes any one character; any other pattern character must equal the text's.
        if (pi < p.size() && (p[pi] == QLatin1Char('_') || p[pi] == t[ti])) {
            ++ti;
            ++pi;
        } else if (pi < p.size() && p[pi] == QLatin1Char('%')) {
            // Remember the "%" and where in the text it began, first matching nothing.
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            // On a mismatch after a "%", it swallows one more text character and the pattern
            // resumes after it. Trace "abcd" against "a%d": "a" matches, "%" is noted at text
            // position 1, "b" and "c" fail against "d" and are swallowed, then "d" matches and the
            // pattern is used up.
            pi = starP + 1;
            ti = ++starT;
        } else {
            // A mismatch with no "%" before it ends the match.
            return false;
        }
    }
    // Trailing "%" signs match the empty rest, so "ab%" matches "ab".
    while (pi < p.size() && p[pi] == QLatin1Char('%'))
        ++pi;
    return pi == p.size();
}

namespace {

// <0, 0, >0 as the held value lies before, on or after the condition's value.
int CompareHeld(const QVariant& held, const QVariant& value, bool isInteger) {
    // Integer columns compare numbers; a value that does not convert counts as 0 through
    // QVariant::toInt.
    if (isInteger) {
        const int a = held.toInt(), b = value.toInt();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return CompareTexts(held.toString(), value.toString());
}

bool EqualHeld(const QVariant& held, const QVariant& value, bool isInteger) {
    if (isInteger)
        return held.toInt() == value.toInt();
    // Text equality is exact, case included, unlike the ordering above, so Equal "abc" rejects
    // "ABC" while LessEqual "abc" accepts it.
    return held.toString() == value.toString();
}

} // namespace

bool ConditionHolds(const TFilterCondition& condition, const QVariant& held, bool isInteger) {
    const QVariantList& v = condition.Values;
    // A condition without values compares against an empty QVariant.
    auto first = [&]() -> QVariant { return v.isEmpty() ? QVariant() : v.front(); };
    switch (condition.Operator) {
    case TFilterOperator::Equal:
        return EqualHeld(held, first(), isInteger);
    case TFilterOperator::NotEqual:
        return !EqualHeld(held, first(), isInteger);
    case TFilterOperator::Less:
        return CompareHeld(held, first(), isInteger) < 0;
    case TFilterOperator::LessEqual:
        return CompareHeld(held, first(), isInteger) <= 0;
    case TFilterOperator::Greater:
        return CompareHeld(held, first(), isInteger) > 0;
    case TFilterOperator::GreaterEqual:
        return CompareHeld(held, first(), isInteger) >= 0;
    case TFilterOperator::Like:
        // Like matches the text ListCellText gives under a left-aligned column built here with
        // only the integer flag, not under the list column's own settings.
        return LikeMatches(ListCellText({{}, isInteger, TCellAlign::Left, {}}, held),
                           first().toString());
    case TFilterOperator::NotLike:
        return !LikeMatches(ListCellText({{}, isInteger, TCellAlign::Left, {}}, held),
                            first().toString());
    case TFilterOperator::Between:
    case TFilterOperator::NotBetween: {
        // Between with fewer than two values rejects every row; NotBetween accepts every row.
        if (v.size() < 2)
            return condition.Operator == TFilterOperator::NotBetween;
        // The ends may be given in either order.
        QVariant low = v[0], high = v[1];
        // The range is inclusive at both ends; values 20 and 10 give the range 10 to 20.
        if (CompareHeld(low, high, isInteger) > 0)
            std::swap(low, high);
        const bool inside =
            CompareHeld(held, low, isInteger) >= 0 && CompareHeld(held, high, isInteger) <= 0;
        return condition.Operator == TFilterOperator::Between ? inside : !inside;
    }
    case TFilterOperator::InList:
    case TFilterOperator::NotInList: {
        // With an empty value list nothing is found: InList rejects and NotInList accepts every
        // row.
        const bool found = std::any_of(v.begin(), v.end(), [&](const QVariant& value) {
            return EqualHeld(held, value, isInteger);
        });
        return condition.Operator == TFilterOperator::InList ? found : !found;
    }
    case TFilterOperator::IsBlank:
        return IsBlankValue(held);
    case TFilterOperator::IsNotBlank:
        return !IsBlankValue(held);
    }
    // An operator not handled above lets the value pass.
    return true;
}

bool FilterHolds(const TColumnFilter& filter, const QVariant& held, bool isInteger) {
    // A filter without conditions lets every value pass.
    if (filter.Conditions.empty())
        return true;
    for (const TFilterCondition& c : filter.Conditions) {
        const bool holds = ConditionHolds(c, held, isInteger);
        // Joined by OR, the first holding condition decides; joined by AND, the first failing one
        // does. After the loop, AND means all held and OR means none did.
        if (filter.JoinedByOr && holds)
            return true;
        if (!filter.JoinedByOr && !holds)
            return false;
    }
    return !filter.JoinedByOr;
}

// ---------------------------------------------------------------------------------
// TListModel

TListModel::TListModel(TTable kind, QObject* parent)
    : TListModel(kind, ListColumns(kind), parent) {}

TListModel::TListModel(TTable kind, std::vector<TListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), Kind_(kind), Columns_(std::move(columns)) {
    // Captions are copied so SetCaption can change them without touching the column definitions.
    for (const TListColumn& c : Columns_)
        Captions.push_back(c.Caption);
}

int TListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(Rows.size());
}

int TListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Columns_.size());
}

QVariant TListModel::data(const QModelIndex& index, int role) const {
    // An index outside the rows or columns gives an empty QVariant for every role.
    if (!index.isValid() || index.row() >= int(Rows.size()) || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    // The proxy sorts on this role, so sorting sees held values, not shown texts.
    case RawValueRole:
        return Held(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        Qt::Alignment h = Qt::AlignLeft;
        switch (Columns_[size_t(index.column())].Align) {
        case TCellAlign::Left:
            h = Qt::AlignLeft;
            break;
        case TCellAlign::Center:
            h = Qt::AlignHCenter;
            break;
        case TCellAlign::Right:
            h = Qt::AlignRight;
            break;
        }
        // Horizontal alignment follows the column's Align; cells are always centred vertically.
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        break;
    }
    return {};
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return Captions[size_t(section)];
    return {};
}

Qt::ItemFlags TListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are selectable but carry no editable flag.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// A batch tells the views once, at its end: the rows written as one changed range, so
// that focus, selection and scroll position stay; only a batch that changes the number of
// rows resets the model.
void TListModel::BeginUpdate() {
    // Only the outermost BeginUpdate clears the tracked range; nested calls just deepen the count.
    if (UpdateDepth++ == 0) {
        Resetting = false;
        FirstWritten = -1;
        LastWritten = -1;
    }
}

void TListModel::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (UpdateDepth == 0)
        return;
    if (--UpdateDepth > 0)
        return;
    // A reset begun by SetRowCount in this batch ends here and covers every row written in it.
    if (Resetting) {
        Resetting = false;
        endResetModel();
    } else if (FirstWritten >= 0 && FirstWritten < int(Rows.size())) {
        emit dataChanged(index(FirstWritten, 0),
                         index(std::min(LastWritten, int(Rows.size()) - 1), columnCount() - 1));
    }
    FirstWritten = LastWritten = -1;
}

void TListModel::SetRowCount(int rows) {
    // A negative count means no rows.
    rows = std::max(rows, 0);
    const int old = int(Rows.size());
    if (rows == old)
        return;
    // Ranks are stored per row index, so any row count change makes them stale.
    ForgetRanks();
    // Inside a batch a count change turns the whole batch into one reset, begun only once and
    // ended by EndUpdate.
    if (IsUpdating()) {
        if (!Resetting) {
            beginResetModel();
            Resetting = true;
        }
        Rows.resize(size_t(rows));
        return;
    }
    // Outside a batch rows are added or removed at the end with insert or remove notices, so views
    // keep the other rows.
    if (rows > old) {
        beginInsertRows({}, old, rows - 1);
        Rows.resize(size_t(rows));
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, old - 1);
        Rows.resize(size_t(rows));
        endRemoveRows();
    }
}

void TListModel::WriteRow(int row, std::vector<QVariant> values) {
    if (row < 0 || row >= int(Rows.size()))
        return;
    // Values are padded with nulls or cut, so every row holds exactly one cell per column.
    values.resize(Columns_.size());
    // An unchanged row neither notifies the views nor drops the cached ranks.
    if (Rows[size_t(row)] == values)
        return; // nothing to tell the views: the row shows these cells already
    Rows[size_t(row)] = std::move(values);
    ForgetRanks();
    if (!IsUpdating()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    } else if (!Resetting) {
        FirstWritten = FirstWritten < 0 ? row : std::min(FirstWritten, row);
        LastWritten = std::max(LastWritten, row);
    }
}

const QVariant& TListModel::Held(int row, int column) const {
    // A static empty value lets out-of-range cells be returned by reference.
    static const QVariant empty;
    if (row < 0 || row >= int(Rows.size()))
        return empty;
    const std::vector<QVariant>& cells = Rows[size_t(row)];
    if (column < 0 || column >= int(cells.size()))
        return empty;
    return cells[size_t(column)];
}

QString TListModel::CellText(int row, int column) const {
    const QVariant& held = Held(row, column);
    // A null held value shows as empty text without reaching ListCellText.
    if (held.isNull() || column < 0 || column >= columnCount())
        return {};
    return ListCellText(Columns_[size_t(column)], held);
}

void TListModel::SetCaption(int column, const QString& caption) {
    if (column < 0 || column >= columnCount())
        return;
    Captions[size_t(column)] = caption;
    // Views are told so they redraw this column's header.
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString TListModel::Caption(int column) const {
    return column >= 0 && column < columnCount() ? Captions[size_t(column)] : QString();
}

void TListModel::SetDisplayFormat(int column, const QString& format) {
    // Setting the same format again sends no signal.
    if (column < 0 || column >= columnCount() || Columns_[size_t(column)].DisplayFormat == format)
        return;
    Columns_[size_t(column)].DisplayFormat = format;
    // The held values stay; only the texts they show change.
    if (!Rows.empty() && !IsUpdating())
        emit dataChanged(index(0, column), index(int(Rows.size()) - 1, column), {Qt::DisplayRole});
}

QString TListModel::DisplayFormat(int column) const {
    return column >= 0 && column < columnCount() ? Columns_[size_t(column)].DisplayFormat
                                                 : QString();
}

void TListModel::ForgetRanks() {
    // Emptied vectors no longer match the row count, so TextRanks rebuilds each column on its next
    // use.
    RankCache.clear();
}

const std::vector<int>& TListModel::TextRanks(int column) const {
    static const std::vector<int> none;
    if (column < 0 || column >= columnCount())
        return none;
    // The cache is sized to the columns lazily, inside a const method.
    if (RankCache.size() != Columns_.size())
        RankCache.resize(Columns_.size());
    std::vector<int>& cached = RankCache[size_t(column)];
    // A vector as long as the row count is still valid.
    if (cached.size() == Rows.size())
        return cached;
    // Sorted once on the case-folded texts (kept in one buffer, compared as plain code
    // units), ties by the texts themselves.
    const int n = int(Rows.size());
    static const QString empty;
    std::vector<const QString*> texts(static_cast<size_t>(n));
    size_t total = 0;
    for (int r = 0; r < n; ++r) {
        // A held value that yields no text pointer ranks as an empty string.
        const QString* text = HeldText(Held(r, column));
        texts[size_t(r)] = text ? text : &empty;
        total += size_t(texts[size_t(r)]->size());
    }
    // All folded texts go into one buffer and each key keeps its start and length, so the sort
    // folds every text only once.
    std::vector<char16_t> folded;
    folded.reserve(total);
    struct TKey {
        size_t Start, Length;
        int Row;
    };
    std::vector<TKey> keys;
    keys.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        const QString& text = *texts[size_t(r)];
        keys.push_back({folded.size(), size_t(text.size()), r});
        for (QChar ch : text)
            folded.push_back(ch.toCaseFolded().unicode());
    }
    auto view = [&folded](const TKey& k) {
        return std::u16string_view(folded.data() + k.Start, k.Length);
    };
    // Order by folded code units; rows whose folded texts are equal are ordered by their exact
    // texts.
    std::sort(keys.begin(), keys.end(), [&](const TKey& a, const TKey& b) {
        const int c = view(a).compare(view(b));
        return c != 0 ? c < 0 : *texts[size_t(a.Row)] < *texts[size_t(b.Row)];
    });
    std::vector<int> ranks(static_cast<size_t>(n));
    int rank = 0;
    // Identical texts share a rank; any other text raises it by one. "b", "A", "a" sort as "A",
    // "a", "b" and get ranks 0, 1 and 2.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && *texts[size_t(keys[size_t(i)].Row)] != *texts[size_t(keys[size_t(i - 1)].Row)])
            ++rank;
        ranks[size_t(keys[size_t(i)].Row)] = rank;
    }
    cached = std::move(ranks);
    return cached;
}

// ---------------------------------------------------------------------------------
// TListProxy

TListProxy::TListProxy(TListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), Source_(source) {
    // Dynamic sorting and filtering make the proxy re-sort and re-filter when the source rows
    // change.
    setSourceModel(source);
    setSortRole(TListModel::RawValueRole);
    setDynamicSortFilter(true);
}

bool TListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int column = left.column();
    // QSortFilterProxyModel passes source indexes here, so rows are record numbers.
    if (column < 0 || column >= Source_->columnCount())
        return false;
    // Integer columns sort numerically by held value.
    if (Source_->Columns()[size_t(column)].IsInteger)
        return Source_->Held(left.row(), column).toInt() <
               Source_->Held(right.row(), column).toInt();
    // Text columns compare precomputed ranks instead of folding texts on every comparison.
    const std::vector<int>& ranks = Source_->TextRanks(column);
    return ranks[size_t(left.row())] < ranks[size_t(right.row())];
}

bool TListProxy::PassesFilters(int sourceRow, int exceptColumn) const {
    for (const auto& [column, filter] : Filters) {
        // Skipping a column lets DistinctValues offer a column the values that pass every other
        // column's filter.
        if (column == exceptColumn)
            continue;
        if (!FilterHolds(filter, Source_->Held(sourceRow, column),
                         Source_->Columns()[size_t(column)].IsInteger))
            return false;
    }
    return true;
}

bool TListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // Without filters every row passes without a lookup.
    return Filters.empty() || PassesFilters(sourceRow, -1);
}

void TListProxy::SetColumnFilter(int column, const TColumnFilter& filter) {
    if (column < 0 || column >= Source_->columnCount())
        return;
    // An inactive filter removes the entry, so IsColumnFiltered reports false for that column.
    if (filter.IsActive())
        Filters[column] = filter;
    else
        Filters.erase(column);
    // Filtering runs again over every source row.
    invalidateFilter();
    emit FiltersChanged();
}

void TListProxy::ClearColumnFilter(int column) {
    SetColumnFilter(column, {});
}

void TListProxy::ClearAllFilters() {
    // Clearing when nothing is filtered sends no signal.
    if (Filters.empty())
        return;
    Filters.clear();
    invalidateFilter();
    emit FiltersChanged();
}

TColumnFilter TListProxy::ColumnFilter(int column) const {
    auto found = Filters.find(column);
    // A copy is returned; an unfiltered column gives a default filter.
    return found == Filters.end() ? TColumnFilter() : found->second;
}

bool TListProxy::IsColumnFiltered(int column) const {
    return Filters.count(column) != 0;
}

std::vector<QVariant> TListProxy::ColumnValues(int column) const {
    std::vector<QVariant> values;
    // Held values of every source row, in record order, whether filtered out or not.
    const int n = Source_->rowCount();
    values.reserve(size_t(n));
    for (int r = 0; r < n; ++r)
        values.push_back(Source_->Held(r, column));
    return values;
}

// Row r's old value is mapped to its new one wherever they differ, and each condition value whose
// text equals an old value takes the new one. "11494-H-22000" in a condition becomes
// "11493-H-22000" when a row's cell changed that way.
void TListProxy::FollowValues(int column, const std::vector<QVariant>& before) {
    auto found = Filters.find(column);
    if (found == Filters.end())
        return;
    std::map<QString, QVariant> renamed;
    // Only rows present both before and now are compared.
    const int n = std::min(int(before.size()), Source_->rowCount());
    for (int r = 0; r < n; ++r) {
        const QVariant& now = Source_->Held(r, column);
        if (before[size_t(r)] != now)
            renamed.emplace(before[size_t(r)].toString(), now);
    }
    if (renamed.empty())
        return;
    for (TFilterCondition& condition : found->second.Conditions)
        for (QVariant& value : condition.Values)
            if (auto to = renamed.find(value.toString()); to != renamed.end())
                value = to->second;
    invalidateFilter();
    emit FiltersChanged();
}

QVariantList TListProxy::DistinctValues(int column) const {
    if (column < 0 || column >= Source_->columnCount())
        return {};
    const bool isInteger = Source_->Columns()[size_t(column)].IsInteger;
    std::vector<QVariant> values;
    const int n = Source_->rowCount();
    for (int r = 0; r < n; ++r) {
        const QVariant& held = Source_->Held(r, column);
        // Blank cells are not offered, nor rows that fail another column's filter.
        if (IsBlankValue(held) || !PassesFilters(r, column))
            continue;
        values.push_back(held);
    }
    auto less = [isInteger](const QVariant& a, const QVariant& b) {
        return isInteger ? a.toInt() < b.toInt() : CompareTexts(a.toString(), b.toString()) < 0;
    };
    // Sorting, then merging neighbours that neither order puts first; text values merge only when
    // identical, so case variants are offered separately.
    std::sort(values.begin(), values.end(), less);
    values.erase(std::unique(values.begin(), values.end(),
                             [&](const QVariant& a, const QVariant& b) {
                                 return !less(a, b) && !less(b, a);
                             }),
                 values.end());
    return QVariantList(values.begin(), values.end());
}

int TListProxy::RecordOfRow(int proxyRow) const {
    // A proxy row out of range gives -1; otherwise the source row, which is the record.
    if (proxyRow < 0 || proxyRow >= rowCount())
        return -1;
    return mapToSource(index(proxyRow, 0)).row();
}

int TListProxy::RowOfRecord(int record) const {
    if (record < 0 || record >= Source_->rowCount())
        return -1;
    // A record hidden by a filter maps to an invalid index, whose row is -1.
    return mapFromSource(Source_->index(record, 0)).row();
}
