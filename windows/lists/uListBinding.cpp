#include "uListBinding.h"

#include "uDocument.h"
#include "uListCells.h"
#include "uListView.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

int TableRoom(TTable table) {
    switch (table) {
    case TTable::Channel:
        return int(MaxCH);
    case TTable::TP:
        return int(MaxTP);
    case TTable::SAT:
        return int(MaxSAT);
    default:
        break;
    }
    return int(MaxLNB);
}

namespace {

// Whether a row of `list` shows a text of `table`.
bool ShowsTextsOf(TTable list, TTable table) {
    switch (list) {
    case TTable::Channel:
        return table == TTable::TP || table == TTable::SAT;
    case TTable::TP:
        return table == TTable::SAT;
    case TTable::SAT:
        return table == TTable::LNB;
    default:
        return false;
    }
}

// The columns of `list` that show a text of `table` (none: -1).
std::array<int, 2> ColumnsShowing(TTable list, TTable table) {
    if (list == TTable::Channel && table == TTable::TP)
        return {Column(TChannelColumn::TP), -1};
    if (list == TTable::Channel && table == TTable::SAT)
        return {Column(TChannelColumn::Satellite), -1};
    if (list == TTable::TP && table == TTable::SAT)
        return {Column(TTPColumn::Satellite), -1};
    if (list == TTable::SAT && table == TTable::LNB)
        return {Column(TSATColumn::LNB), -1};
    return {-1, -1};
}

} // namespace

TListBinding::TListBinding(const TDocument& document, TTable table, TListView& view)
    : QObject(&view), Document(document), Table_(table), View(view) {
    connect(&document, &TDocument::Changed, this,
            [this](const TDocumentChange& change) { Apply(change); });
}

void TListBinding::WriteRow(int record) {
    TListModel* model = View.Model();
    if (record < 0 || record >= model->rowCount() || record >= TableRoom(Table_))
        return;
    model->WriteRow(record, ListRowValues(Document.Database(), Table_, record));
}

void TListBinding::Refill() {
    const int focused = View.FocusedRecord();
    TListModel* model = View.Model();
    const int rowsBefore = model->rowCount();
    TListCellBatch batch; // the tables stay as they are while the rows are written
    model->BeginUpdate();
    const int rows = std::min(ListRowCount(Document.Database(), Table_), TableRoom(Table_));
    model->SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        WriteRow(r);
    model->EndUpdate();
    // A new row count resets the list: it keeps its focus on the same table entry while
    // there is one. Otherwise focus and selection stayed as they were.
    if (focused >= 0 && rows != rowsBefore)
        View.FocusRecord(std::min(focused, rows - 1));
}

void TListBinding::Reload() {
    Refill();
    View.FitColumns();
}

void TListBinding::Apply(const TDocumentChange& change) {
    if (change.Everything) {
        Reload();
        return;
    }
    bool own = false;       // this list's table changed: its records' rows
    bool whole = false;     // every row written again
    std::vector<int> rows;  // else these
    std::vector<int> shown; // columns showing another table's texts that changed
    for (const TTableUpdate& u : change.Updates) {
        if (u.Table == Table_) {
            own = true;
            if (u.Kind == TTableUpdate::Record)
                rows.push_back(u.Index);
            else
                whole = true;
        } else if (ShowsTextsOf(Table_, u.Table)) {
            whole = true; // the model skips rows whose cells stay as they were
            for (int column : ColumnsShowing(Table_, u.Table))
                if (column >= 0)
                    shown.push_back(column);
        }
    }
    if (!whole) {
        if (rows.empty())
            return;
        TListCellBatch batch;
        View.Model()->BeginUpdate();
        for (int row : rows)
            WriteRow(row);
        View.Model()->EndUpdate();
        return;
    }
    // Only another table's records changed (a transponder or satellite edited): each row
    // is still the same record, and a filter on the changed text follows it to the new
    // one ("11494-H-22000" after the transponder became 11493 filters on 11493-H-22000).
    std::vector<std::pair<int, std::vector<QVariant>>> before;
    if (!own)
        for (int column : shown)
            if (View.Proxy()->IsColumnFiltered(column))
                before.emplace_back(column, View.Proxy()->ColumnValues(column));
    const int rowsBefore = View.Model()->rowCount();
    Refill();
    if (View.Model()->rowCount() == rowsBefore)
        for (const auto& [column, values] : before)
            View.Proxy()->FollowValues(column, values);
}
