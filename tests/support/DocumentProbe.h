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

inline QString ListName(TListKind list) {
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
    std::array<std::vector<std::vector<QVariant>>, ListKindCount> Rows;

    int RowCount(TListKind list) const { return int(Rows[size_t(list)].size()); }
    // The row shows what its table entry holds now.
    bool RowMatchesTable(TListKind list, int row) const {
        const auto& rows = Rows[size_t(list)];
        return row >= 0 && row < int(rows.size()) &&
               rows[size_t(row)] == ListRowValues(Document.Database(), list, row);
    }
    // Every row of the list shows what its table entry holds now.
    bool RowsMatchTables(TListKind list) const {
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
    void Write(TListKind list, int row) {
        auto& rows = Rows[size_t(list)];
        if (row >= 0 && row < int(rows.size()))
            rows[size_t(row)] = ListRowValues(Document.Database(), list, row);
        WrittenRows << ListName(list) + QLatin1Char(' ') + QString::number(row);
    }
    void Refill(TListKind list) {
        Rows[size_t(list)].resize(size_t(ListRowCount(Document.Database(), list)));
        for (int r = 0; r < ListRowCount(Document.Database(), list); ++r)
            Rows[size_t(list)][size_t(r)] = ListRowValues(Document.Database(), list, r);
    }
    void Apply(const TDocumentChange& change) {
        if (change.AllLists) {
            for (int k = 0; k < ListKindCount; ++k)
                Refill(TListKind(k));
            return;
        }
        for (const TListUpdate& u : change.Updates) {
            auto& rows = Rows[size_t(u.List)];
            switch (u.Kind) {
            case TListUpdate::Row:
                Write(u.List, u.Index);
                break;
            case TListUpdate::AllRows:
                for (int r = 0; r < int(rows.size()); ++r)
                    Write(u.List, r);
                break;
            case TListUpdate::Refill:
                Refill(u.List);
                WrittenRows << ListName(u.List) + QStringLiteral(" all");
                break;
            case TListUpdate::Append:
                rows.resize(size_t(u.Index + 1));
                Write(u.List, u.Index);
                break;
            case TListUpdate::Shrink:
                rows.resize(size_t(std::max(u.Index, 0)));
                WrittenRows << ListName(u.List) + QStringLiteral(" count %1").arg(u.Index);
                break;
            }
        }
        if (change.Counts)
            ++CountsShown;
        if (change.FocusRecord >= 0)
            Focus =
                ListName(change.FocusList) + QLatin1Char(' ') + QString::number(change.FocusRecord);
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
