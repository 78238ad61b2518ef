// The document: it owns the open database and hands it out read-only; it is the one way
// the window program changes the meter's tables. Loading, saving, appending, an editor's
// OK (with its move), the deletes, the device settings and whole-database changes such as
// an import all go through it. It owns the modified state and the command history (undo
// and redo), and after every change it tells its listeners which records of which table
// changed (or that the whole database did) and which record the change concerns.
#pragma once

#include "uCompare.h"
#include "uDatabase.h"
#include "uListCells.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QDateTime;
class QUndoStack;
class QUndoCommand;

// What one change did to a table's records.
struct TTableUpdate {
    enum TKind {
        Record,     // record Index changed in place
        AllRecords, // any record may have changed in place, their number stays (a move)
        Replaced,   // the table's records were replaced: their number too may differ
        Appended,   // record Index was appended (the count grew to Index + 1)
        Truncated,  // the records from Index on are gone (those before it are as they were)
    };
    TTable Table;
    TKind Kind;
    int Index = -1;
};

// What one change of the document did, in data terms: the tables' updates in the order
// they happened (or the whole database replaced), and the record the change concerns,
// which the windows focus.
struct TDocumentChange {
    std::vector<TTableUpdate> Updates;
    bool Counts = false;     // the number of records of a table changed
    bool Everything = false; // a new database (a load): every table replaced
    // The record the change concerns (none when FocusRecord is -1); in the channel table
    // SelectRecords may name several.
    TTable FocusTable = TTable::Channel;
    int FocusRecord = -1;
    std::vector<int> SelectRecords;
};

// The text of a step, made in the language in force whenever it is shown: a localized
// constant whose %1, %2, ... take the arguments.
struct TStepText {
    QString Constant;
    QStringList Arguments;
    QString Text() const;
};

class TDocument : public QObject {
    Q_OBJECT
public:
    explicit TDocument(QObject* parent = nullptr);
    ~TDocument() override;

    // The open database. Only the document's steps change it.
    const TDatabase& Database() const { return *Db; }

    QUndoStack* UndoStack() const { return Stack; }
    // The text of the step that Undo or Redo would take, in the language in force;
    // empty when there is none.
    QString UndoText() const;
    QString RedoText() const;
    void Undo();
    void Redo();

    // --- the modified mark ---------------------------------------------------------
    bool IsModified() const;
    // An OK that changed nothing still marks the database as modified (no step).
    void SetModified();

    // --- loading and saving --------------------------------------------------------
    // Reads a database file with the reader of `format`, or of the format its first byte
    // names (else its name: ".qmd" is the old format), and gives the reader's outcome for
    // the caller to show; an input/output error's message names the file. Only a regular
    // file is read: anything else (a FIFO, a device) is refused at once ("Not a regular
    // file") instead of waiting on it. Only a file read whole replaces the database (then
    // the history and the mark are cleared and every list is written again); after any
    // other outcome the database, the history and the mark are as they were.
    TLoadOutcome Load(const std::string& fileName,
                      std::optional<TDatabaseFormat> format = std::nullopt);
    // The same with the old-format reader when `oldFormat`, else the current one.
    TLoadOutcome Load(const std::string& fileName, bool oldFormat);
    // A database the caller read or built itself (tests, tools) becomes the open one:
    // the history and the mark are cleared and every list is written.
    void Replace(const TDatabase& database);
    // Clears the history and the mark and writes every list (start-up without a file).
    void Reloaded();

    // Save Database: the tables into the working copy, the target's previous content
    // into the backup folder, then the working copy's bytes to the target. Errors raise
    // (std::runtime_error with a message for the user that names the file); the mark is
    // cleared only when the target holds the database. An empty backup folder takes no
    // backup, nor does a target larger than any database (IsLargerThanAnyDatabase: the
    // caller asks before replacing such a file). Only regular files are written: a FIFO
    // or a device as the target or the working copy is refused ("Not a regular file").
    void Save(const QString& workingCopy, const QString& target, const QString& backupFolder);

    // --- records -------------------------------------------------------------------
    // Appends a new record to a list's table (one step); -1 when the table is full (then
    // nothing changes, no step, no mark). LNBs cannot be appended. With `focused`, the
    // list's focused record, a new channel takes its transponder and a new transponder its
    // satellite, and Undo focuses that record again.
    int Append(TTable list, int focused = -1);

    // An editor's OK: the record at `index` becomes `record`, and then moves to `moveTo`
    // when that is another valid index. A change is one step; an OK that changed nothing
    // sets the mark and writes the row, without a step.
    void WriteLNB(int index, const TLNBRec& record);
    void WriteSatellite(int index, const TSATRec& record, int moveTo);
    void WriteTP(int index, const TTPRec& record, int moveTo);
    void WriteChannel(int index, const TChannelRec& record, int moveTo);

    // The deletes with their dependants (one step each); false when the index is not
    // a used record (then nothing changes).
    bool DeleteSatellite(int index);
    bool DeleteTP(int index);
    // Deletes exactly these channels (repeated and unused indices ignored); returns the
    // number deleted.
    int DeleteChannels(std::span<const int> indices);

    // The device settings OK (one step when something changed; the mark in any case).
    void WriteSettings(const TDeviceSettings& settings);

    // A change of any tables made by `change` (an import, a fix): one step with `text`
    // when the tables differ afterwards; every list and the gauges are written. Undo
    // focuses `focusRecord` of `focusList` (the record the change touched first; -1 none).
    // Returns whether anything changed.
    // `change` works on a copy of the database; one that throws changes nothing.
    bool ChangeTables(const TStepText& text, const std::function<void(TDatabase&)>& change,
                      TTable focusList = TTable::Channel, int focusRecord = -1);

    // Takes differences of a comparison with `other` into the tables as one step (see
    // PlanTake); a plan that does not fit the room, or takes nothing, changes nothing.
    // Returns whether the tables changed.
    bool TakeRecords(const TStepText& text, const TTakePlan& plan, const TDatabase& other);

    // The file the tables were last read from (also when its reader gave a message) or
    // saved to, empty before; whether it was read as the old format. "Compare with the
    // file on disk" compares with it.
    const std::string& DiskFile() const { return DiskFile_; }
    bool DiskFileOld() const { return DiskFileOld_; }

    // Forget every step and clear the mark (after a load; a new main window).
    void ClearHistory();

signals:
    // After every change of the database: what changed. The lists listen for their own
    // tables (TListBinding), the main window for the counts and the record to focus.
    void Changed(const TDocumentChange& change);
    // The modified mark changed.
    void ModifiedChanged(bool modified);
    // The texts of the undo and redo steps changed (a step done, undone or dropped).
    void HistoryChanged();

public:
    // Used by the steps: tell the listeners.
    void Notify(const TDocumentChange& change) { emit Changed(change); }

private:
    void Push(QUndoCommand* step);
    void UpdateModified();
    template <typename TRec>
    void WriteRecord(TTable list, int index, const TRec& record, int moveTo);

    std::unique_ptr<TDatabase> Db;
    QUndoStack* Stack;
    bool Forced = false; // marked without a step (an OK that changed nothing)
    std::string DiskFile_;
    bool DiskFileOld_ = false;
    bool LastModified = false;
};

// Whether `file` is a regular file larger than any database of either format: then it
// is no database, and replacing it deserves a question of its own.
bool IsLargerThanAnyDatabase(const QString& file);

// The backups of a target before it is replaced: `<name>-<yyyyMMdd-HHmmss>.db5` in the
// folder, the newest `keep` of each name kept. Raises std::runtime_error with a message
// when the backup cannot be written.
constexpr int BackupsKept = 20;
QString BackupFileName(const QString& target, const QDateTime& when);
void BackUpBeforeReplacing(const QString& target, const QString& folder, int keep = BackupsKept);
