// The data-quality check's panel: docked in the main window below the lists (not modal),
// with the problems of the tables grouped by kind and counted, filtered by severity. A
// double-click on a problem shows its first record in its list; a kind that has a fix
// has a Fix button, which asks first (listing every change) and then fixes the kind in
// one step of the command history. The panel checks again after every change of the
// document while it is shown, and when it is shown again. Closing it (its dock's close
// box or Escape) only hides it.
#pragma once

#include "uDataQuality.h"
#include "uListCells.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list that shows a table's records (not for the settings block).
TTable ListOfRecordTable(TTable table);

class TDocument;

class TCheckPanel : public QWidget {
    Q_OBJECT
public:
    // A widget of `parent`: the main window's dock.
    // A widget of `parent` that checks `document`'s database.
    explicit TCheckPanel(TDocument& document, QWidget* parent = nullptr);

    // Checks the tables again and shows what was found. The kinds opened or closed, the
    // filters and the problem last chosen stay as they were.
    void Refresh();
    // The texts in the language in force (after a switch), then the problems again.
    void ShowTexts();

    // What a double-click (or Enter) on a problem shows: its first record.
    std::function<void(const TRecordRef&)> OnShowRecord;

    // Fix: the question with the changes, then the fix as one step. Nothing happens when
    // the kind has nothing to fix or the answer is No. Returns whether the tables changed.
    bool FixKind(TProblemKind kind);

    // --- for tests and the main window ---------------------------------------------
    QTreeWidget* Tree() const { return ProblemTree; }
    QCheckBox* SeverityFilter(TSeverity severity) const { return Filters[size_t(severity)]; }
    QLabel* Summary() const { return SummaryLabel; }
    // The problems of the last check, in the library's order.
    const std::vector<TProblem>& Problems() const { return Found; }
    // The row of a kind and its Fix button; null when the kind is not shown.
    QTreeWidgetItem* KindItem(TProblemKind kind) const;
    QPushButton* FixButton(TProblemKind kind) const;
    // The problem a row shows; null for a kind's row.
    const TProblem* ProblemOf(const QTreeWidgetItem* item) const;

    // The translated name of a kind, and the records of a problem as the panel shows them
    // ("channel 4 "ZDF", channel 7 "ZDF"").
    static QString KindText(TProblemKind kind);
    static QString RecordsText(const TDatabase& db, const std::vector<TRecordRef>& records);
    // A problem's text or a fix's line in the language in force.
    static QString CheckText(const TCheckText& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDocument& Document;
    void OnDocumentChanged();
    void OnItemActivated(QTreeWidgetItem* item);
    void RememberExpanded(QTreeWidgetItem* item, bool expanded);
    QTreeWidgetItem* AddKind(TProblemKind kind, const std::vector<size_t>& problems);
    void ShowSummary();

    QTreeWidget* ProblemTree = nullptr;
    std::array<QCheckBox*, 3> Filters{};
    QLabel* SummaryLabel = nullptr;
    std::vector<TProblem> Found;
    // A kind's row opened or closed by the user; a kind not yet seen opens when it is short.
    std::array<std::optional<bool>, ProblemKindCount> Expanded{};
    bool Filling = false; // the tree is being filled: expansions are not the user's
    bool Stale = true;    // the tables changed while the panel was hidden
};
