// The preview of an import: what a transponder or channel list would change before
// anything changes. One row per list satellite (a check box, its name and position, the
// database satellite it goes to or "new", and the transponders, and for a channel list the
// channels, it would add, update, leave unchanged, remove and skip); each row opens to the
// transponders it adds, updates or removes. Below: the totals (always in view), what goes
// with removed transponders, the skipped services with their reasons, select all / none,
// the options (remove what the list no longer has, keep names), and for a list without
// positions (dvbv5) the satellite it goes to. The numbers are worked out again whenever a
// box or an option changes; OK and Cancel only close the dialog: the caller applies the
// options it shows.
#pragma once

#include "uDialogLook.h"
#include "uImportMerge.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TImportDialog : public TLookDialog {
    Q_OBJECT
public:
    // The columns of the preview. For a channel list a number reads "transponders /
    // channels".
    enum TColumn { Satellite, Position, GoesTo, Added, Updated, Unchanged, Removed, Skipped };
    static constexpr int ColumnCount = Skipped + 1;

    // A list without positions (dvbv5) goes to the satellite at the position its file name
    // or its comments give ("Astra-28.2E"): the database satellite there, else a new one.
    // Without such a position none is chosen and OK waits until the user picks one.
    TImportDialog(QWidget* parent, const TDatabase& db, const TTransponderList& list,
                  const QString& fileName);

    // What OK applies, and the plan the preview shows for it.
    const TImportOptions& Options() const { return Options_; }
    const TImportPlan& Plan() const { return Plan_; }

    // As the user does it: a satellite's check box, select all / none, the options, the
    // target.
    void SetSelected(int satellite, bool selected);
    void SelectAll(bool selected);
    void SetRemoveMissing(bool remove);
    void SetKeepNames(bool keep);
    void SetTarget(int satellite);
    // A new satellite at a position as people write it ("28.2E"); an unreadable one leaves
    // OK disabled.
    void SetNewTarget(const QString& position);

    QTreeWidget* Tree() const { return Tree_; }
    // The text of a cell of the preview; row ListRows() is the totals.
    QString CellText(int row, int column) const;
    int ListRows() const { return int(List.Satellites.size()); }
    // The rows a satellite's row opens to: one per transponder added, updated or removed,
    // each one line ("12597-R-27500: removed; channels on it: 1").
    int ChangeRows(int row) const;
    QString ChangeText(int row, int change) const;
    // The rows a transponder's row opens to: the channels it adds, updates or removes
    // ("SID 28721  Das Erste HD: added"). A transponder that stays has a row of its own
    // when its channels change.
    QStringList ChannelTexts(int row, int change) const;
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
    QPushButton* OkButton() const { return Ok; }
    QPushButton* CancelButton() const { return Cancel; }

    // Tests answer the dialog through this (true: OK); normally it is shown modally.
    static std::function<bool(TImportDialog&)>& Runner();
    // Shows the dialog (or hands it to the runner); true when the user chose OK.
    bool Run();

private:
    void Recompute();
    void ShowPlan();
    void UpdateOk();
    QString Numbers(const TImportCounts& transponders, const TImportCounts& channels,
                    unsigned channelsWithRemoved, int column) const;
    static QString RemovedWithChannels(const QString& transponders, unsigned channels);

    const TDatabase& Db; // what the list is imported into
    const TTransponderList& List;
    TImportOptions Options_;
    TImportPlan Plan_;
    QTreeWidget* Tree_ = nullptr;
    QTableWidget* Totals = nullptr;
    QComboBox* Target = nullptr;
    QLineEdit* TargetPosition = nullptr;
    QLabel* SatelliteTotals = nullptr;
    QLabel* Notes = nullptr;
    QLabel* SkippedCaption = nullptr;
    QListWidget* SkippedList = nullptr;
    QCheckBox* RemoveMissing = nullptr;
    QCheckBox* KeepNames = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    bool Filling = false;
};

class TDocument;

// Import a list: reads `fileName` (the format by its content, transponder lists also by
// the extension), shows the preview over `owner` and, on OK, merges the list into the
// document's database as one step. A refused list changes nothing and says why.
void ImportListFile(QWidget* owner, TDocument& document, const QString& fileName);
