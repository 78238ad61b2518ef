// Stands in for the main window's lists in the editor and command tests: it listens to
// the document and keeps every list's rows as the document has them written, so tests
// can compare what the lists show with the tables.
#pragma once

#include "EditorFixture.h"
#include "uDocument.h"
#include "uListCells.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

inline QString ListName(TTable list) {
    static const char* const names[] = {"Channel", "TP", "SAT", "LNB"};
    return QString::fromLatin1(names[int(list)]);
}

class TDocumentProbe : public QObject {
public:
    explicit TDocumentProbe(TDocument& document) : Document(document) {
        connect(&Document, &TDocument::Changed, this,
                [this](const TDocumentChange& change) { Apply(change); });
        Reset();
    }

    // As after a load: every list written from the tables, no history, no mark.
    void Reset() {
        Document.Reloaded();
        WrittenRows.clear();
        Focus.clear();
        CountsShown = 0;
    }

    // Rows written since the last Reset, as "LIST row"; refills as "LIST all".
    QStringList WrittenRows;
    QString Focus; // "LIST record" of the last focus asked for
    int CountsShown = 0;
    std::array<std::vector<std::vector<QVariant>>, ListTableCount> Rows;

    int RowCount(TTable list) const { return int(Rows[size_t(list)].size()); }
    // The row shows what its table entry holds now.
    bool RowMatchesTable(TTable list, int row) const {
        const auto& rows = Rows[size_t(list)];
        return row >= 0 && row < int(rows.size()) &&
               rows[size_t(row)] == ListRowValues(Document.Database(), list, row);
    }
    // Every row of the list shows what its table entry holds now.
    bool RowsMatchTables(TTable list) const {
        const auto& rows = Rows[size_t(list)];
        if (int(rows.size()) != ListRowCount(Document.Database(), list))
            return false;
        for (int r = 0; r < int(rows.size()); ++r)
            if (rows[size_t(r)] != ListRowValues(Document.Database(), list, r))
                return false;
        return true;
    }

private:
    TDocument& Document;
    void Write(TTable list, int row) {
        auto& rows = Rows[size_t(list)];
        if (row >= 0 && row < int(rows.size()))
            rows[size_t(row)] = ListRowValues(Document.Database(), list, row);
        WrittenRows << ListName(list) + QLatin1Char(' ') + QString::number(row);
    }
    void Refill(TTable list) {
        Rows[size_t(list)].resize(size_t(ListRowCount(Document.Database(), list)));
        for (int r = 0; r < ListRowCount(Document.Database(), list); ++r)
            Rows[size_t(list)][size_t(r)] = ListRowValues(Document.Database(), list, r);
    }
    void Apply(const TDocumentChange& change) {
        if (change.Everything) {
            for (int k = 0; k < ListTableCount; ++k)
                Refill(ListAtTab(k));
            return;
        }
        for (const TTableUpdate& u : change.Updates) {
            auto& rows = Rows[size_t(u.Table)];
            switch (u.Kind) {
            case TTableUpdate::Record:
                Write(u.Table, u.Index);
                break;
            case TTableUpdate::AllRecords:
                for (int r = 0; r < int(rows.size()); ++r)
                    Write(u.Table, r);
                break;
            case TTableUpdate::Replaced:
                Refill(u.Table);
                WrittenRows << ListName(u.Table) + QStringLiteral(" all");
                break;
            case TTableUpdate::Appended:
                rows.resize(size_t(u.Index + 1));
                Write(u.Table, u.Index);
                break;
            case TTableUpdate::Truncated:
                rows.resize(size_t(std::max(u.Index, 0)));
                WrittenRows << ListName(u.Table) + QStringLiteral(" count %1").arg(u.Index);
                break;
            }
        }
        if (change.Counts)
            ++CountsShown;
        if (change.FocusRecord >= 0)
            Focus = ListName(change.FocusTable) + QLatin1Char(' ') +
                    QString::number(change.FocusRecord);
    }
};

// A new document holding the editor and command tests' small database (EditorFixture.h),
// with no history and no mark.
inline std::unique_ptr<TDocument> EditorFixtureDocument() {
    auto document = std::make_unique<TDocument>();
    auto db = std::make_unique<TDatabase>();
    MakeEditorFixture(*db);
    document->Replace(*db);
    return document;
}
