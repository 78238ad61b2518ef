// The four lists' models. TListModel holds the cells that the row writers wrote: a row
// keeps its cells until it is written again, and rows added by a larger row count stay
// empty until written. TListProxy sorts by the held value's type (integers as numbers,
// texts as texts) and applies the column filters of the Channel and TP Lists.
#pragma once

#include "uListCells.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <map>
#include <vector>

// ---------------------------------------------------------------------------------
// Column filters

enum class TFilterOperator {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Like, // "_" any single character, "%" any series of characters
    NotLike,
    Between, // both ends included
    NotBetween,
    InList,
    NotInList,
    IsBlank,
    IsNotBlank,
};

// One comparison of a column's held value. Values holds one value for the comparisons,
// two for (not) between, any number for (not) in; none for (not) blank. For an integer
// column the values are ints, for a text column QStrings.
struct TFilterCondition {
    TFilterOperator Operator = TFilterOperator::Equal;
    QVariantList Values;
};

// The condition of one column: one or two comparisons joined by AND or OR. A filter
// without comparisons is no filter.
struct TColumnFilter {
    std::vector<TFilterCondition> Conditions;
    bool JoinedByOr = false;
    bool IsActive() const { return !Conditions.empty(); }
};

// The text a text cell holds, without a copy; null for any other value.
inline const QString* HeldText(const QVariant& held) {
    return held.typeId() == QMetaType::QString ? static_cast<const QString*>(held.constData())
                                               : nullptr;
}

// A text cell without text is blank; an integer cell never is.
bool IsBlankValue(const QVariant& held);
bool LikeMatches(const QString& text, const QString& pattern); // case-insensitive
bool ConditionHolds(const TFilterCondition& condition, const QVariant& held, bool isInteger);
bool FilterHolds(const TColumnFilter& filter, const QVariant& held, bool isInteger);
// Texts compare without regard to letter case first, then with it, so the order is total.
int CompareTexts(const QString& a, const QString& b);

// ---------------------------------------------------------------------------------

class TListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { RawValueRole = Qt::UserRole + 1 }; // the held value: int or QString

    explicit TListModel(TTable kind, QObject* parent = nullptr);
    // A list of other columns than its table's (a site's pointing list: one row a
    // satellite); `kind` is the table whose records the rows are.
    TListModel(TTable kind, std::vector<TListColumn> columns, QObject* parent = nullptr);

    TTable Kind() const { return Kind_; }
    const std::vector<TListColumn>& Columns() const { return Columns_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A batch of writes: the views learn of it once, at the end, as one range of changed
    // rows (a reset only when the batch changed the number of rows). Batches nest.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return UpdateDepth > 0; }

    // Rows are added empty at the end or removed from the end.
    void SetRowCount(int rows);
    // Writes every cell of a row (values in column order, as ListRowValues gives them).
    void WriteRow(int row, std::vector<QVariant> values);

    // The held value (null for a cell never written) and the text it shows.
    const QVariant& Held(int row, int column) const;
    QString CellText(int row, int column) const;

    // The captions follow the language; the built-in ones at start.
    void SetCaption(int column, const QString& caption);
    QString Caption(int column) const;
    // The display format of an integer column follows the language too ("0 MHz").
    void SetDisplayFormat(int column, const QString& format);
    QString DisplayFormat(int column) const;

    // The position of each row's text in the column's text order (equal texts share a
    // position). Kept until the next write; used to sort text columns quickly.
    const std::vector<int>& TextRanks(int column) const;

private:
    void ForgetRanks();

    TTable Kind_;
    std::vector<TListColumn> Columns_;
    std::vector<QString> Captions;
    std::vector<std::vector<QVariant>> Rows;
    int UpdateDepth = 0;
    bool Resetting = false;                          // the batch changed the number of rows
    int FirstWritten = -1, LastWritten = -1;         // rows written in the batch
    mutable std::vector<std::vector<int>> RankCache; // per column; empty: not known
};

class TListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TListProxy(TListModel* source, QObject* parent = nullptr);

    TListModel* Source() const { return Source_; }

    void SetColumnFilter(int column, const TColumnFilter& filter);
    void ClearColumnFilter(int column);
    void ClearAllFilters();
    TColumnFilter ColumnFilter(int column) const;
    bool IsColumnFiltered(int column) const;
    bool HasFilter() const { return !Filters.empty(); }

    // The held values of a column, row by row, and after the rows were written again:
    // a filter value that one of them held follows that row's new value (a YES or RADIO
    // of the language before a switch becomes the new language's word).
    std::vector<QVariant> ColumnValues(int column) const;
    void FollowValues(int column, const std::vector<QVariant>& before);

    // The distinct held values of a column among the rows that pass the conditions of
    // the other columns, in the column's sort order.
    QVariantList DistinctValues(int column) const;

    // Source row of a proxy row and back (-1 when not shown).
    int RecordOfRow(int proxyRow) const;
    int RowOfRecord(int record) const;

signals:
    void FiltersChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool PassesFilters(int sourceRow, int exceptColumn) const;

    TListModel* Source_;
    std::map<int, TColumnFilter> Filters;
};
