// Compare with...: the differences between the tables (A, the database open) and another
// database file (B) as a tree: satellites with their transponders and channels, the LNBs,
// the device settings and the records the meter keeps without showing them. Each row
// says its status and, when changed, the fields as old -> new; a filter shows one status.
// A check box per difference chooses what "Take checked into this database" takes, as
// one step of the history; afterwards the window compares again.
//
// The tree is a view over the comparison: a row per record holds its place, its
// difference and its box, and its texts are made when the view shows it, so that tens of
// thousands of differences are set out or rechecked within a frame.
#pragma once

#include "uCompare.h"
#include "uDialogLook.h"

#include <QModelIndex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QTreeView;

class TDocument;

class TCompareWindow : public TLookDialog {
    Q_OBJECT
public:
    enum TColumn { Record, Status, Details };
    static constexpr int ColumnCount = Details + 1;
    // The filter's entries: all differences, then one status each.
    enum TFilter { ShowAll, ShowChanged, ShowOnlyInA, ShowOnlyInB };

    // Compares `document`'s database with `other`, read from `fileName` (shown by its
    // name); Take changes the document. `fileIsOld`: the file is the one the database was
    // loaded from or saved to, so a change reads from the file's value to the database's
    // (B -> A); Take still takes the file's values.
    TCompareWindow(QWidget* parent, TDocument& document, std::unique_ptr<const TDatabase> other,
                   const QString& fileName, bool fileIsOld = false);

    const TComparison& Comparison() const { return Cmp; }
    // The tree; its model's rows are the ones the filter shows (a row's children: the
    // records below it), the columns TColumn, the boxes in the column Record; Qt::UserRole
    // of a row's first cell is its difference, -1 for a row that only holds others.
    QTreeView* Tree() const { return Tree_; }
    // The row of a difference (by its place in Comparison().Differences), column Record;
    // invalid for none and for a row the filter hides.
    QModelIndex ItemOf(int difference) const;
    QString SummaryText() const;

    // As the user does it: a difference's check box (a row with children passes its state
    // on to them, and shows a partial state when only some below it are checked), the
    // filter, Check all / Check none, and Take.
    void SetChecked(int difference, bool checked);
    void SetFilter(TFilter filter);
    void CheckAll(bool checked);
    // Takes the checked differences into the tables as one step; tells the user when
    // nothing is checked or what does not fit (then nothing is taken), and asks first,
    // saying in numbers what will be added, changed and deleted. Returns whether the
    // tables changed.
    bool TakeChecked();
    // The question TakeChecked asks for a plan.
    QString TakeQuestion(const TTakePlan& plan) const;

    // Tests answer the window through this; normally it is shown modally.
    static std::function<void(TCompareWindow&)>& Runner();
    void Run();

protected:
    // For a window that shows what another database would be (an import's result):
    // `compareNow` false leaves the comparison to the derived window, which calls
    // SetOther once it is built.
    TCompareWindow(QWidget* parent, TDocument& document, std::unique_ptr<const TDatabase> other,
                   const QString& fileName, bool fileIsOld, bool compareNow);
    // Compares with `other` instead and shows the differences with their first boxes.
    void SetOther(std::unique_ptr<const TDatabase> other);
    const TDatabase& B() const { return *Other; }
    TDocument& Doc() const { return Document; }
    // A widget above the header and the tree, the height shared with them by a splitter.
    void InsertAbove(QWidget* widget);
    QComboBox* FilterBox() const { return FilterList; }

    // How a derived window reads the differences. A difference's box at first (unchecked).
    virtual bool CheckedAtFirst(const TDifference&) const { return false; }
    virtual QString StatusTextOf(TCompareStatus status) const;
    // What the row of satellite `index` of B says beside its own changes (nothing).
    virtual QString SatelliteNote(int) const { return {}; }
    virtual QString SummaryOf(unsigned changed, unsigned onlyInA, unsigned onlyInB) const;
    // What the summary says when nothing differs.
    virtual QString SameText() const;
    // Takes a plan that fits and that the user confirmed (`taken`: the checked
    // differences); returns whether the tables changed. Then Refresh shows what is left.
    virtual bool ApplyChecked(const TTakePlan& plan, const std::vector<uint8_t>& taken);
    virtual void Refresh();
    // The comparison of the document's database with B: every record of both, or only what
    // a derived window knows B may have changed.
    virtual TComparison Compared(const TDatabase& a) const;

private:
    class TRows;
    friend class TRows;

    void Recompare();
    void Fill();
    int Group(int which);
    int SatelliteRow(bool inA, int index);
    int TransponderRow(bool inA, int index);
    // A row's box clicked: checks or unchecks it and everything below it.
    void Checked(int row, bool checked);
    void ShowCheckStates();
    void ApplyFilter();
    // Whether the filter shows a difference.
    bool Shows(int difference) const;

    TDocument& Document;
    const TDatabase& A; // the document's database
    std::unique_ptr<const TDatabase> Other;
    const QString FileName;
    const bool FileIsOld;
    TComparison Cmp;
    std::vector<uint8_t> Taken;   // per difference: checked for Take
    std::vector<int> RowOf;       // per difference: its row
    std::vector<int> SatRows;     // per satellite of A, then of B: its row, -1 for none yet
    std::vector<int> TPRows;      // per transponder of A, then of B
    int Groups[3] = {-1, -1, -1}; // the rows of the LNBs, the settings and the other records
    TFilter Filter = ShowAll;

    QTreeView* Tree_ = nullptr;
    TRows* Rows = nullptr;
    QVBoxLayout* Column = nullptr;
    QWidget* Changes = nullptr; // the header with the filter, and the tree
    QComboBox* FilterList = nullptr;
    QLabel* Summary = nullptr;
    QPushButton* Take = nullptr;
};

// Compare with...: reads `fileName` (with the reader of `format`; nothing: by the file's
// first byte, else by its name) and shows the comparison with the document's database
// over `owner`. A file that cannot be read or is refused changes nothing and says why.
void CompareDatabaseFile(QWidget* owner, TDocument& document, const QString& fileName,
                         std::optional<TDatabaseFormat> format);
