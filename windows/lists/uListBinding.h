// Keeps one list's rows equal to its table in the document. It listens for the
// document's changes itself and writes the records of its table that changed; when a
// table whose texts the list shows changed (a channel shows its transponder and
// satellite, a transponder its satellite, a satellite its LNB), every row. Rows whose
// cells stay the same are not reported to the view, and a list whose row count stays
// keeps its focus and selection; so the filter drop-downs and the exports, which read
// the lists, follow every change.
#pragma once

#include "uDatabase.h"

#include <QObject>

class TDocument;
class TListView;
struct TDocumentChange;

class TListBinding : public QObject {
    Q_OBJECT
public:
    // Listens to `document` from now on; `view` shows `table` (the view outlives this).
    TListBinding(const TDocument& document, TTable table, TListView& view);

    TTable Table() const { return Table_; }

    // Writes one record's row (a record beyond the rows or the table's room is left).
    void WriteRow(int record);
    // The row count from the table, then every row; the focus stays on the same record
    // while there is one.
    void Refill();
    // Refill and fit the columns to the new texts (a new database).
    void Reload();
    // What `change` means for this list.
    void Apply(const TDocumentChange& change);

private:
    const TDocument& Document;
    TTable Table_;
    TListView& View;
};

// The room of each table: a row writer never reads beyond it.
int TableRoom(TTable table);
