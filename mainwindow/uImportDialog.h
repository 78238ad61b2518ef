// The preview of an import: what a transponder list would change before anything
// changes. One row per list satellite (a check box, its name and position, the database
// satellite it goes to or "new", and the transponders it would add, update, leave
// unchanged, remove and skip), the option to remove the transponders the list no longer
// has, the totals, and for a list without positions (dvbv5) the satellite it goes to.
// The numbers are worked out again whenever a box or an option changes; OK and Cancel
// only close the dialog: the caller applies the options it shows.
#pragma once

#include "uDialogLook.h"
#include "uImportMerge.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TImportDialog : public TLookDialog {
    Q_OBJECT
public:
    // The columns of the preview.
    enum TColumn { Satellite, Position, GoesTo, Added, Updated, Unchanged, Removed, Skipped };
    static constexpr int ColumnCount = Skipped + 1;

    // `target`: the database satellite a list without positions goes to at first (the one
    // focused in the satellite list); ignored for a list with positions.
    TImportDialog(QWidget* parent, const TTransponderList& list, const QString& fileName,
                  int target);

    // What OK applies, and the plan the preview shows for it.
    const TImportOptions& Options() const { return Options_; }
    const TImportPlan& Plan() const { return Plan_; }

    // As the user does it: a satellite's check box, the removal option, the target.
    void SetSelected(int satellite, bool selected);
    void SetRemoveMissing(bool remove);
    void SetTarget(int satellite);

    QTableWidget* Table() const { return Table_; }
    // The text of a cell of the preview; row ListRows() is the totals.
    QString CellText(int row, int column) const;
    int ListRows() const { return int(List.Satellites.size()); }
    QString SatelliteTotalsText() const;
    QPushButton* OkButton() const { return Ok; }
    QPushButton* CancelButton() const { return Cancel; }

    // Tests answer the dialog through this (true: OK); normally it is shown modally.
    static std::function<bool(TImportDialog&)>& Runner();
    // Shows the dialog (or hands it to the runner); true when the user chose OK.
    bool Run();

private:
    void Recompute();
    void ShowPlan();

    const TTransponderList& List;
    TImportOptions Options_;
    TImportPlan Plan_;
    QTableWidget* Table_ = nullptr;
    QCheckBox* RemoveMissing = nullptr;
    QComboBox* Target = nullptr;
    QLabel* SatelliteTotals = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    bool Filling = false;
};
