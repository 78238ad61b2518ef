// Reading and clicking the rows of a tree view as a person sees them: a cell's text or
// tooltip, a row's box, the rows below it, every row in the order the tree shows them.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QModelIndex>
#include <QModelIndexList>
#include <QString>

#include <functional>

namespace TreeRows {

// The text (or another role) of a row's cell in `column`.
inline QString Cell(const QModelIndex& row, int column, int role = Qt::DisplayRole) {
    return row.siblingAtColumn(column).data(role).toString();
}

// A row's box in the first column; Unchecked for a row without one.
inline Qt::CheckState Box(const QModelIndex& row) {
    return Qt::CheckState(row.siblingAtColumn(0).data(Qt::CheckStateRole).toInt());
}

// Whether a row has a box at all.
inline bool HasBox(const QModelIndex& row) {
    return row.flags() & Qt::ItemIsUserCheckable;
}

// A click on a row's box that leaves it `state`, as the view sets it.
inline bool Click(const QModelIndex& row, Qt::CheckState state) {
    const QModelIndex cell = row.siblingAtColumn(0);
    return const_cast<QAbstractItemModel*>(cell.model())
        ->setData(cell, int(state), Qt::CheckStateRole);
}

inline int ChildCount(const QModelIndex& row) {
    return row.model()->rowCount(row.siblingAtColumn(0));
}

inline QModelIndex Child(const QModelIndex& row, int i) {
    return row.model()->index(i, 0, row.siblingAtColumn(0));
}

// Every row of `view`'s model (first column) in tree order, with its depth.
inline void Walk(const QAbstractItemView* view,
                 const std::function<void(const QModelIndex&, int depth)>& visit) {
    const QAbstractItemModel* model = view->model();
    const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent,
                                                                  int depth) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex row = model->index(r, 0, parent);
            visit(row, depth);
            walk(row, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
}

inline QModelIndexList AllRows(const QAbstractItemView* view) {
    QModelIndexList rows;
    Walk(view, [&](const QModelIndex& row, int) { rows << row; });
    return rows;
}

inline QString Header(const QAbstractItemView* view, int column) {
    return view->model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace TreeRows
