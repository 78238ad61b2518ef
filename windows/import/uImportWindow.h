// Importing a transponder or channel list: one window says what the import would change,
// record by record, and takes the part the user checks.
//
// Above: the import's own facts. One row per list satellite (a check box: whether it is
// imported; its name and position, the database satellite it goes to or "new", and the
// transponders, and for a channel list the channels, it would add, update, leave
// unchanged, remove and skip), the totals (always in view), the satellites new / matched
// / skipped, the entries merged, the skipped services with their reasons, the options
// (remove what the list no longer has, keep names) and, for a list without positions
// (dvbv5), the satellite it goes to.
//
// Below: the comparison of the database open (A) with the import applied to a copy of it
// (B), as Compare with... shows two databases: changed transponders and channels with their
// fields old -> new, the records only the list has (new), and under the satellites the
// list covers the transponders and channels it no longer has ("not in the list"), whether
// or not they are to be removed. Every box starts as the import would do it: what is new
// or changed checked, what is not in the list checked only with the remove option. Any
// option worked out again at once; the boxes start afresh then.
//
// "Take checked" takes the checked records as one step of the history. With every box as
// the import would do it (the not-in-the-list ones all checked or all unchecked) the import
// itself runs, so the tables are what qm72tr-cli import writes with the same options.
#pragma once

#include "uCompareWindow.h"
#include "uImportMerge.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTreeWidget;

class TImportWindow : public TCompareWindow {
    Q_OBJECT
public:
    // The columns of the satellites' rows. For a channel list a number reads
    // "transponders / channels".
    enum TColumn { Satellite, Position, GoesTo, Added, Updated, Unchanged, Removed, Skipped };
    static constexpr int ColumnCount = Skipped + 1;

    // A list without positions (dvbv5) goes to the satellite at the position its file name
    // or its comments give ("Astra-28.2E"): the database satellite there, else a new one.
    // Without such a position none is chosen and nothing changes until the user picks one.
    TImportWindow(QWidget* parent, TDocument& document, const TTransponderList& list,
                  const QString& fileName);

    // The options as chosen, and the import's plan for them (the facts above).
    const TImportOptions& Options() const { return Options_; }
    const TImportPlan& Plan() const { return Plan_; }

    // As the user does it: a satellite's check box, select all / none, the options, the
    // target.
    void SetSelected(int satellite, bool selected);
    void SelectAll(bool selected);
    void SetRemoveMissing(bool remove);
    void SetKeepNames(bool keep);
    void SetTarget(int satellite);
    // A new satellite at a position as people write it ("28.2E"); an unreadable one
    // imports nothing.
    void SetNewTarget(const QString& position);

    // The satellites' rows.
    QTreeWidget* SatelliteRows() const { return Rows; }
    // The text of a cell of the satellites' rows; row ListRows() is the totals.
    QString CellText(int row, int column) const;
    int ListRows() const { return int(List.Satellites.size()); }
    QTableWidget* TotalsRow() const { return Totals; }
    QString SatelliteTotalsText() const;
    // "N channels go with the M removed transponders" (empty when none are removed): the
    // tooltip of the Removed total, which counts them ("1 + 2 channels" for a transponder
    // list; a channel list's channel count includes them).
    QString RemovedChannelsText() const;
    // What else the user should know of the list, one line each (empty when nothing): the
    // text read as UTF-8 against its declaration, the entries merged with an earlier one,
    // the PIDs out of range taken as absent.
    QString NotesText() const;
    // The skipped services as listed: name, SID, transponder and reason.
    QStringList SkippedServiceTexts() const;

    // Tests answer the window through this; normally it is shown modally.
    static std::function<void(TImportWindow&)>& Runner();
    void Run();

protected:
    bool CheckedAtFirst(const TDifference& d) const override;
    QString StatusTextOf(TCompareStatus status) const override;
    QString SatelliteNote(int satellite) const override;
    QString SummaryOf(unsigned changed, unsigned onlyInA, unsigned onlyInB) const override;
    QString SameText() const override;
    bool ApplyChecked(const TTakePlan& plan, const std::vector<uint8_t>& taken) override;
    void Refresh() override;
    TComparison Compared(const TDatabase& a) const override;

private:
    QWidget* BuildFacts(const QString& fileName);
    void Recompute();
    void ShowPlan();
    QString Numbers(const TImportCounts& transponders, const TImportCounts& channels,
                    unsigned channelsWithRemoved, int column) const;
    static QString RemovedWithChannels(const QString& transponders, unsigned channels);

    const TTransponderList& List;
    const QString ListName;
    TImportOptions Options_;
    TImportPlan Plan_;     // with the options as chosen
    TImportPlan FullPlan_; // with the removal, which says what the list no longer has
    QTreeWidget* Rows = nullptr;
    QTableWidget* Totals = nullptr;
    QComboBox* Target = nullptr;
    QLineEdit* TargetPosition = nullptr;
    QLabel* SatelliteTotals = nullptr;
    QLabel* Notes = nullptr;
    QLabel* SkippedCaption = nullptr;
    QListWidget* SkippedList = nullptr;
    QCheckBox* RemoveMissing = nullptr;
    QCheckBox* KeepNames = nullptr;
    bool Filling = false;
};

// Import a list: reads `fileName` (the format by its content, transponder lists also by
// the extension) and shows over `owner` what it would change; Take changes the document's
// database as one step. A refused list changes nothing and says why.
void ImportListFile(QWidget* owner, TDocument& document, const QString& fileName);
