#include "uDocument.h"

#include "uCodePage.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"
#include "uSafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

QString TStepText::Text() const {
    QString text = LangConst(Constant);
    for (const QString& argument : Arguments)
        text = text.arg(argument);
    return text;
}

namespace {

QString NameText(const TName16& name) {
    return NameBytesToText(Name16ToStr(name));
}

// A record's name for a step text, or its number when it has none.
QString RecordName(const TName16& name, int index) {
    const QString text = NameText(name).trimmed();
    return text.isEmpty() ? QStringLiteral("(%1)").arg(index + 1) : text;
}

QString Number(long long n) {
    return QString::number(n);
}

// --- one kind of record, as the steps see it ------------------------------------------

template <typename TRec> struct TTableOf;

template <> struct TTableOf<TLNBRec> {
    static constexpr TTable List = TTable::LNB;
    static auto& Records(TDatabase& db) { return db.LNBList; }
    static unsigned Count(const TDatabase& db) { return db.LNBCount; }
    static bool Move(TDatabase&, unsigned, unsigned) { return false; }
    static QString Name(const TLNBRec& r, int i) { return RecordName(r.Descr, i); }
};

template <> struct TTableOf<TSATRec> {
    static constexpr TTable List = TTable::SAT;
    static auto& Records(TDatabase& db) { return db.SATList; }
    static unsigned Count(const TDatabase& db) { return db.SATCount; }
    static bool Move(TDatabase& db, unsigned from, unsigned to) {
        return MoveSatellite(db, from, to);
    }
    static QString Name(const TSATRec& r, int i) { return RecordName(r.Descr, i); }
};

template <> struct TTableOf<TTPRec> {
    static constexpr TTable List = TTable::TP;
    static auto& Records(TDatabase& db) { return db.TPList; }
    static unsigned Count(const TDatabase& db) { return db.TPCount; }
    static bool Move(TDatabase& db, unsigned from, unsigned to) { return MoveTP(db, from, to); }
    static QString Name(const TTPRec& r, int) {
        return QStringLiteral("%1 %2 %3")
            .arg(r.Frequency)
            .arg(QString::fromLatin1(PolarityText(r.Polarity)))
            .arg(r.SymbolRate);
    }
};

template <> struct TTableOf<TChannelRec> {
    static constexpr TTable List = TTable::Channel;
    static auto& Records(TDatabase& db) { return db.CHList; }
    static unsigned Count(const TDatabase& db) { return db.CHCount; }
    static bool Move(TDatabase& db, unsigned from, unsigned to) {
        return MoveChannel(db, from, to);
    }
    static QString Name(const TChannelRec& r, int i) { return RecordName(r.Channel, i); }
};

// The references that a move of a record renumbers: every transponder's satellite after
// a satellite move, every channel's transponder after a transponder move.
std::vector<uint16_t> ReferencesOf(const TDatabase& Db, TTable list) {
    std::vector<uint16_t> refs;
    if (list == TTable::SAT)
        for (unsigned i = 0; i < Db.TPCount; ++i)
            refs.push_back(Db.TPList[i].Satellite);
    else if (list == TTable::TP)
        for (unsigned i = 0; i < Db.CHCount; ++i)
            refs.push_back(Db.CHList[i].TP);
    return refs;
}

void RestoreReferences(TDatabase& Db, TTable list, const std::vector<uint16_t>& refs) {
    if (list == TTable::SAT)
        for (size_t i = 0; i < refs.size() && i < Db.TPCount; ++i)
            Db.TPList[i].Satellite = uint8_t(refs[i]);
    else if (list == TTable::TP)
        for (size_t i = 0; i < refs.size() && i < Db.CHCount; ++i)
            Db.CHList[i].TP = refs[i];
}

// --- the steps -------------------------------------------------------------------------

class TStep : public QUndoCommand {
public:
    TStep(TDocument& document, TDatabase& db, TStepText text)
        : Document(document), Db(db), Text(std::move(text)) {
        setText(Text.Text());
    }
    QString Describe() const { return Text.Text(); }

protected:
    TDocument& Document;
    TDatabase& Db; // the document's database, which only the steps change
    TStepText Text;
};

// An editor's OK that changed a record, with its move.
template <typename TRec> class TWriteStep : public TStep {
    using T = TTableOf<TRec>;

public:
    TWriteStep(TDocument& document, TDatabase& db, TStepText text, int index, const TRec& record,
               int moveTo)
        : TStep(document, db, std::move(text)), Index(index), MoveTo(moveTo),
          Old(T::Records(db)[size_t(index)]), New(record) {
        if (Moved())
            RefsBefore = ReferencesOf(db, T::List);
    }

    void redo() override {
        T::Records(Db)[size_t(Index)] = New;
        TDocumentChange change;
        if (Moved() && T::Move(Db, unsigned(Index), unsigned(MoveTo))) {
            change.Updates.push_back({T::List, TTableUpdate::AllRecords});
            change.FocusTable = T::List;
            change.FocusRecord = MoveTo;
        } else {
            change.Updates.push_back({T::List, TTableUpdate::Record, Index});
            if (Done) { // the first time the list keeps its own focus
                change.FocusTable = T::List;
                change.FocusRecord = Index;
            }
        }
        Done = true;
        Document.Notify(change);
    }

    void undo() override {
        TDocumentChange change;
        if (Moved()) {
            T::Move(Db, unsigned(MoveTo), unsigned(Index));
            RestoreReferences(Db, T::List, RefsBefore);
            change.Updates.push_back({T::List, TTableUpdate::AllRecords});
        } else {
            change.Updates.push_back({T::List, TTableUpdate::Record, Index});
        }
        T::Records(Db)[size_t(Index)] = Old;
        change.FocusTable = T::List;
        change.FocusRecord = Index;
        Document.Notify(change);
    }

private:
    bool Moved() const { return MoveTo >= 0 && MoveTo != Index; }
    int Index;
    int MoveTo;
    TRec Old, New;
    std::vector<uint16_t> RefsBefore;
    bool Done = false;
};

class TAppendStep : public TStep {
public:
    // `parent`: the transponder of a new channel, the satellite of a new transponder (-1:
    // the appended record's default); `focused`: the record focused before, which Undo
    // focuses again.
    TAppendStep(TDocument& document, TDatabase& db, TStepText text, TTable list, int index,
                int parent, int focused)
        : TStep(document, db, std::move(text)), List(list), Index(index), Parent(parent),
          Focused(focused) {
        switch (List) { // the entry the new record overwrites, for an exact undo
        case TTable::SAT:
            OldSAT = Db.SATList[size_t(Index)];
            break;
        case TTable::TP:
            OldTP = Db.TPList[size_t(Index)];
            break;
        case TTable::Channel:
            OldChannel = Db.CHList[size_t(Index)];
            break;
        case TTable::LNB:
            break;
        default: // not a list
            break;
        }
    }

    void redo() override {
        switch (List) {
        case TTable::SAT:
            AppendSatellite(Db);
            break;
        case TTable::TP:
            if (AppendTP(Db) >= 0 && Parent >= 0)
                Db.TPList[size_t(Index)].Satellite = uint16_t(Parent);
            break;
        case TTable::Channel:
            if (AppendChannel(Db) >= 0 && Parent >= 0)
                Db.CHList[size_t(Index)].TP = uint16_t(Parent);
            break;
        case TTable::LNB:
            break;
        default: // not a list
            break;
        }
        TDocumentChange change;
        change.Updates.push_back({List, TTableUpdate::Appended, Index});
        change.Counts = true;
        change.FocusTable = List;
        change.FocusRecord = Index;
        Document.Notify(change);
    }

    void undo() override {
        switch (List) {
        case TTable::SAT:
            Db.SATList[size_t(Index)] = OldSAT;
            Db.SATCount = uint8_t(Index);
            break;
        case TTable::TP:
            Db.TPList[size_t(Index)] = OldTP;
            Db.TPCount = uint16_t(Index);
            break;
        case TTable::Channel:
            Db.CHList[size_t(Index)] = OldChannel;
            Db.CHCount = uint16_t(Index);
            break;
        case TTable::LNB:
            break;
        default: // not a list
            break;
        }
        TDocumentChange change;
        change.Updates.push_back({List, TTableUpdate::Truncated, Index});
        change.Counts = true;
        if (Focused >= 0 && Focused < Index) { // back to the record focused before
            change.FocusTable = List;
            change.FocusRecord = Focused;
        }
        Document.Notify(change);
    }

private:
    TTable List;
    int Index;
    int Parent;
    int Focused;
    TSATRec OldSAT;
    TTPRec OldTP;
    TChannelRec OldChannel;
};

// What a delete takes away: the removed records with their places, and the references
// of the records that stay, as they were before the delete renumbered them.
struct TRemoval {
    std::vector<std::pair<unsigned, TSATRec>> Satellites;
    std::vector<std::pair<unsigned, TTPRec>> TPs;
    std::vector<std::pair<unsigned, TChannelRec>> Channels;
    std::vector<uint16_t> TPSatellites; // empty: the delete renumbers none
    std::vector<uint16_t> ChannelTPs;
};

// Puts removed records back at their places (in rising order, as the deletes list them),
// the others moving up behind them, and gives every record the reference it had before
// the delete (`patch`, with the record's place). From the end, every place takes the next
// removed record if it is that one's place, else the next record that stayed: a delete
// takes records from anywhere, so the choice is made without a branch per record, and
// the references are put back in the same pass.
template <typename TArray, typename TCount, typename FPatch>
void Reinsert(TArray& table, TCount& count,
              const std::vector<std::pair<unsigned, typename TArray::value_type>>& removed,
              FPatch patch) {
    const unsigned total = unsigned(count) + unsigned(removed.size());
    size_t r = removed.size();   // removed records not yet put back
    size_t stay = size_t(count); // records that stay, not yet moved
    unsigned next = r > 0 ? removed[r - 1].first : ~0u;
    for (size_t w = total; w-- > 0;) {
        const bool back = w == next;
        const auto* from = back ? &removed[r - 1].second : &table[stay - (back ? 0 : 1)];
        table[w] = *from;
        patch(table[w], w);
        r -= back ? 1 : 0;
        stay -= back ? 0 : 1;
        next = r > 0 ? removed[r - 1].first : ~0u;
    }
    count = TCount(total);
}

class TRemoveStep : public TStep {
public:
    enum TKind { Satellite, Transponder, Channels };

    TRemoveStep(TDocument& document, TDatabase& db, TStepText text, TKind kind, TRemoval removal,
                std::vector<unsigned> channels, int index)
        : TStep(document, db, std::move(text)), Kind(kind), Removal(std::move(removal)),
          ChannelIndices(std::move(channels)), Index(index) {}

    void redo() override {
        switch (Kind) {
        case Satellite:
            ::DeleteSatellite(Db, unsigned(Index));
            break;
        case Transponder:
            ::DeleteTP(Db, unsigned(Index));
            break;
        case Channels:
            ::DeleteChannels(Db, ChannelIndices);
            break;
        }
        Document.Notify(Lists());
    }

    void undo() override {
        // (The references as they were before the delete: one for every record of the
        // table then, or none when the delete renumbered none.)
        const std::vector<uint16_t>&sats = Removal.TPSatellites, &tps = Removal.ChannelTPs;
        if (!Removal.Satellites.empty())
            Reinsert(Db.SATList, Db.SATCount, Removal.Satellites, [](TSATRec&, size_t) {});
        if (!Removal.TPs.empty() || !sats.empty())
            Reinsert(Db.TPList, Db.TPCount, Removal.TPs, [&](TTPRec& tp, size_t at) {
                if (at < sats.size())
                    tp.Satellite = uint8_t(sats[at]);
            });
        if (!Removal.Channels.empty() || !tps.empty())
            Reinsert(Db.CHList, Db.CHCount, Removal.Channels, [&](TChannelRec& ch, size_t at) {
                if (at < tps.size())
                    ch.TP = tps[at];
            });
        TDocumentChange change = Lists();
        switch (Kind) {
        case Satellite:
            change.FocusTable = TTable::SAT;
            change.FocusRecord = Index;
            break;
        case Transponder:
            change.FocusTable = TTable::TP;
            change.FocusRecord = Index;
            break;
        case Channels:
            change.FocusTable = TTable::Channel;
            for (const auto& [at, record] : Removal.Channels)
                change.SelectRecords.push_back(int(at));
            change.FocusRecord = change.SelectRecords.empty() ? -1 : change.SelectRecords.front();
            break;
        }
        Document.Notify(change);
    }

private:
    // The lists a delete writes, in the order the program has always written them.
    TDocumentChange Lists() const {
        TDocumentChange change;
        change.Updates.push_back({TTable::Channel, TTableUpdate::Replaced});
        if (Kind != Channels)
            change.Updates.push_back({TTable::TP, TTableUpdate::Replaced});
        if (Kind == Satellite)
            change.Updates.push_back({TTable::SAT, TTableUpdate::Replaced});
        change.Counts = true;
        return change;
    }

    TKind Kind;
    TRemoval Removal;
    std::vector<unsigned> ChannelIndices;
    int Index;
};

class TSettingsStep : public TStep {
public:
    TSettingsStep(TDocument& document, TDatabase& db, TStepText text,
                  const TDeviceSettings& settings)
        : TStep(document, db, std::move(text)), Old(db.DevSettings), New(settings) {}
    void redo() override {
        Db.DevSettings = New;
        Document.Notify({});
    }
    void undo() override {
        Db.DevSettings = Old;
        Document.Notify({});
    }

private:
    TDeviceSettings Old, New;
};

// A change of the tables as a whole (an import, a fix).
class TTablesStep : public TStep {
public:
    TTablesStep(TDocument& document, TDatabase& db, TStepText text,
                std::unique_ptr<TDatabase> before, std::unique_ptr<TDatabase> after,
                TTable focusList, int focusRecord)
        : TStep(document, db, std::move(text)), Before(std::move(before)), After(std::move(after)),
          FocusTable(focusList), FocusRecord(focusRecord) {}
    void redo() override { Show(*After, false); }
    void undo() override { Show(*Before, true); }

private:
    void Show(const TDatabase& tables, bool focus) {
        Db = tables;
        TDocumentChange change;
        for (TTable list : {TTable::Channel, TTable::TP, TTable::SAT, TTable::LNB})
            change.Updates.push_back({list, TTableUpdate::Replaced});
        change.Counts = true;
        if (focus && FocusRecord >= 0 && FocusRecord < ListRowCount(Db, FocusTable)) {
            change.FocusTable = FocusTable; // the record the change touched first, restored
            change.FocusRecord = FocusRecord;
        }
        Document.Notify(change);
    }
    std::unique_ptr<TDatabase> Before, After;
    TTable FocusTable;
    int FocusRecord;
};

const TStep* StepAt(const QUndoStack* stack, int index) {
    if (index < 0 || index >= stack->count())
        return nullptr;
    return dynamic_cast<const TStep*>(stack->command(index));
}

} // namespace

// ---------------------------------------------------------------------------------------

TDocument::TDocument(QObject* parent)
    : QObject(parent), Db(std::make_unique<TDatabase>()), Stack(new QUndoStack(this)) {
    connect(Stack, &QUndoStack::indexChanged, this, [this] {
        Forced = false; // the mark follows the history from here on
        UpdateModified();
        emit HistoryChanged();
    });
    connect(Stack, &QUndoStack::cleanChanged, this, [this] { UpdateModified(); });
}

TDocument::~TDocument() = default;

QString TDocument::UndoText() const {
    const TStep* step = StepAt(Stack, Stack->index() - 1);
    return step ? step->Describe() : QString();
}

QString TDocument::RedoText() const {
    const TStep* step = StepAt(Stack, Stack->index());
    return step ? step->Describe() : QString();
}

void TDocument::Undo() {
    Stack->undo();
}

void TDocument::Redo() {
    Stack->redo();
}

bool TDocument::IsModified() const {
    return Forced || !Stack->isClean();
}

void TDocument::SetModified() {
    Forced = true;
    UpdateModified();
}

void TDocument::UpdateModified() {
    const bool modified = IsModified();
    if (modified == LastModified)
        return;
    LastModified = modified;
    emit ModifiedChanged(modified);
}

void TDocument::Push(QUndoCommand* step) {
    Stack->push(step);
    UpdateModified();
}

void TDocument::ClearHistory() {
    Stack->clear();
    Stack->setClean();
    Forced = false;
    UpdateModified();
    emit HistoryChanged();
}

// --- loading and saving ----------------------------------------------------------------

namespace {

// The window program reads a regular file only: opening a FIFO nobody writes (or a
// device) would hold it up for good. The reader is `format`, or the one the file's first
// byte names (the current format's header byte 160, the old format's "E"), else the one
// its name names. A file that is read whole goes into `db`; `db` stays as it was after
// any other outcome. An input/output error names the file.
TLoadOutcome ReadDatabaseFile(TDatabase& db, const std::string& fileName,
                              std::optional<TDatabaseFormat> format, TDatabaseFormat& used) {
    std::vector<uint8_t> data;
    try {
        data = ReadFileStart(fileName, DatabaseReadLimit, TFileKinds::RegularOnly);
    } catch (const EInOutError& e) {
        return {TLoadOutcome::InOutError, fileName + ": " + e.what(), e.ErrorCode};
    }
    used = format ? *format : DatabaseFormatOf(data).value_or(DatabaseFormatOfName(fileName));
    TLoadOutcome outcome = ReadWholeDatabase(data, used, db);
    if (outcome.Kind == TLoadOutcome::InOutError) // a file that ends early
        outcome.Message = fileName + ": " + outcome.Message;
    return outcome;
}

} // namespace

TLoadOutcome TDocument::Load(const std::string& fileName, std::optional<TDatabaseFormat> format) {
    // Only a whole file replaces the database: after a refusal or an input/output error
    // the database, the lists, the history and the mark are as they were.
    TDatabaseFormat used = TDatabaseFormat::Current;
    const TLoadOutcome outcome = ReadDatabaseFile(*Db, fileName, format, used);
    if (outcome.Kind != TLoadOutcome::Loaded)
        return outcome;
    DiskFile_ = fileName;
    DiskFileOld_ = used == TDatabaseFormat::Old;
    Reloaded();
    return outcome;
}

TLoadOutcome TDocument::Load(const std::string& fileName, bool oldFormat) {
    return Load(fileName, oldFormat ? TDatabaseFormat::Old : TDatabaseFormat::Current);
}

void TDocument::Replace(const TDatabase& database) {
    *Db = database;
    Reloaded();
}

void TDocument::Reloaded() {
    ClearHistory();
    TDocumentChange change;
    change.Everything = true;
    emit Changed(change);
}

void TDocument::Save(const QString& workingCopy, const QString& target,
                     const QString& backupFolder) {
    const QFileInfo chosen(target);
    // A folder, a FIFO or a device in the way fails in the copy below. A file larger than
    // any database is none: the window asked before replacing it, and it gets no backup.
    const bool replacing = chosen.isFile();
    const bool backUp = replacing && !backupFolder.isEmpty() && !IsLargerThanAnyDatabase(target);
    const bool same = replacing && QFileInfo::exists(workingCopy) &&
                      chosen.canonicalFilePath() == QFileInfo(workingCopy).canonicalFilePath();
    // The chosen file's previous content goes to the backups before it is replaced; when
    // the working copy itself is the target, before the working copy is written.
    if (same && backUp)
        BackUpBeforeReplacing(target, backupFolder);
    const std::vector<uint8_t> database = SaveDatabaseToBuffer(*Db);
    try {
        SafeWriteFile(LocalPath(workingCopy), database);
    } catch (const EInOutError& e) {
        throw std::runtime_error("Unable to write to " +
                                 LocalPath(QDir::toNativeSeparators(workingCopy)) + ": " +
                                 e.what());
    }
    if (!same) {
        if (backUp) {
            try {
                BackUpBeforeReplacing(target, backupFolder);
            } catch (const std::exception& e) {
                throw std::runtime_error(LangConst(QStringLiteral("BackupFailed"))
                                             .arg(QDir::toNativeSeparators(target),
                                                  QString::fromLocal8Bit(e.what()),
                                                  QDir::toNativeSeparators(workingCopy))
                                             .toStdString());
            }
        }
        // The copy to the chosen file is tested: when it fails, the error is shown and
        // the database still counts as not saved.
        try {
            SafeWriteFile(LocalPath(target), database); // the working copy's bytes
        } catch (const EInOutError& e) {
            throw std::runtime_error("Unable to write to " +
                                     LocalPath(QDir::toNativeSeparators(target)) + ": " + e.what());
        }
    }
    Stack->setClean();
    Forced = false;
    DiskFile_ = LocalPath(target);
    DiskFileOld_ = false;
    UpdateModified();
}

// --- records ---------------------------------------------------------------------------

int TDocument::Append(TTable list, int focused) {
    const char* constant = nullptr;
    switch (list) {
    case TTable::SAT:
        constant = Db->SATCount < SATInsertLimit ? "StepInsertSatellite" : nullptr;
        break;
    case TTable::TP:
        constant = Db->TPCount < TPInsertLimit ? "StepInsertTP" : nullptr;
        break;
    case TTable::Channel:
        constant = Db->CHCount < CHInsertLimit ? "StepInsertChannel" : nullptr;
        break;
    case TTable::LNB:
        break;
    default: // not a list
        break;
    }
    if (!constant)
        return -1;
    const int index = ListRowCount(*Db, list);
    // The new record belongs where the user is: the focused channel's transponder, the
    // focused transponder's satellite, so that a list filtered on them shows it.
    int parent = -1;
    if (list == TTable::Channel && focused >= 0 && focused < int(Db->CHCount))
        parent = Db->CHList[size_t(focused)].TP;
    else if (list == TTable::TP && focused >= 0 && focused < int(Db->TPCount))
        parent = Db->TPList[size_t(focused)].Satellite;
    Push(new TAppendStep(*this, *Db, {QString::fromLatin1(constant), {Number(index + 1)}}, list,
                         index, parent, focused));
    return index;
}

template <typename TRec>
void TDocument::WriteRecord(TTable list, int index, const TRec& record, int moveTo) {
    using T = TTableOf<TRec>;
    if (index < 0 || unsigned(index) >= T::Count(*Db))
        return;
    if (moveTo < 0 || unsigned(moveTo) >= T::Count(*Db) || T::List == TTable::LNB)
        moveTo = index;
    if (record == T::Records(*Db)[size_t(index)] && moveTo == index) {
        // Nothing changed: the mark all the same, and the row written again.
        SetModified();
        TDocumentChange change;
        change.Updates.push_back({list, TTableUpdate::Record, index});
        emit Changed(change);
        return;
    }
    static const char* const EditConstants[] = {"StepEditChannel", "StepEditTP",
                                                "StepEditSatellite", "StepEditLNB"};
    static const char* const MoveConstants[] = {"StepMoveChannel", "StepMoveTP",
                                                "StepMoveSatellite", "StepMoveLNB"};
    const bool moved = moveTo != index;
    TStepText text{QString::fromLatin1((moved ? MoveConstants : EditConstants)[int(list)]),
                   {T::Name(record, index)}};
    if (moved)
        text.Arguments << Number(moveTo + 1);
    Push(new TWriteStep<TRec>(*this, *Db, std::move(text), index, record, moveTo));
}

void TDocument::WriteLNB(int index, const TLNBRec& record) {
    WriteRecord(TTable::LNB, index, record, index);
}
void TDocument::WriteSatellite(int index, const TSATRec& record, int moveTo) {
    WriteRecord(TTable::SAT, index, record, moveTo);
}
void TDocument::WriteTP(int index, const TTPRec& record, int moveTo) {
    WriteRecord(TTable::TP, index, record, moveTo);
}
void TDocument::WriteChannel(int index, const TChannelRec& record, int moveTo) {
    WriteRecord(TTable::Channel, index, record, moveTo);
}

namespace {

// The channels that go with the transponders flagged in `removed`, and every channel's
// transponder before the renumbering.
void TakeChannelsOf(const TDatabase* Db, const std::vector<uint8_t>& removed, TRemoval& removal) {
    for (unsigned i = 0; i < Db->CHCount; ++i) {
        const unsigned tp = Db->CHList[i].TP;
        removal.ChannelTPs.push_back(Db->CHList[i].TP);
        if (tp < removed.size() && removed[tp])
            removal.Channels.emplace_back(i, Db->CHList[i]);
    }
}

} // namespace

bool TDocument::DeleteSatellite(int index) {
    if (index < 0 || index >= int(Db->SATCount))
        return false;
    TRemoval removal;
    removal.Satellites.emplace_back(unsigned(index), Db->SATList[size_t(index)]);
    std::vector<uint8_t> removed(Db->TPCount, 0);
    for (unsigned i = 0; i < Db->TPCount; ++i) {
        removal.TPSatellites.push_back(Db->TPList[i].Satellite);
        if (Db->TPList[i].Satellite == unsigned(index)) {
            removed[i] = 1;
            removal.TPs.emplace_back(i, Db->TPList[i]);
        }
    }
    TakeChannelsOf(Db.get(), removed, removal);
    // One transponder, one channel: the texts say so in the singular.
    static const char* const SatelliteTexts[2][2] = {
        {"StepDeleteSatellite", "StepDeleteSatelliteOneChannel"},
        {"StepDeleteSatelliteOneTP", "StepDeleteSatelliteOneTPOneChannel"}};
    const char* constant = SatelliteTexts[removal.TPs.size() == 1][removal.Channels.size() == 1];
    TStepText text{QString::fromLatin1(constant),
                   {TTableOf<TSATRec>::Name(Db->SATList[size_t(index)], index),
                    Number(qsizetype(removal.TPs.size())),
                    Number(qsizetype(removal.Channels.size()))}};
    Push(new TRemoveStep(*this, *Db, std::move(text), TRemoveStep::Satellite, std::move(removal),
                         {}, index));
    return true;
}

bool TDocument::DeleteTP(int index) {
    if (index < 0 || index >= int(Db->TPCount))
        return false;
    TRemoval removal;
    removal.TPs.emplace_back(unsigned(index), Db->TPList[size_t(index)]);
    std::vector<uint8_t> removed(Db->TPCount, 0);
    removed[size_t(index)] = 1;
    TakeChannelsOf(Db.get(), removed, removal);
    TStepText text{removal.Channels.size() == 1 ? QStringLiteral("StepDeleteTPOneChannel")
                                                : QStringLiteral("StepDeleteTP"),
                   {TTableOf<TTPRec>::Name(Db->TPList[size_t(index)], index),
                    Number(qsizetype(removal.Channels.size()))}};
    Push(new TRemoveStep(*this, *Db, std::move(text), TRemoveStep::Transponder, std::move(removal),
                         {}, index));
    return true;
}

int TDocument::DeleteChannels(std::span<const int> indices) {
    std::vector<uint8_t> taken(Db->CHCount, 0);
    std::vector<unsigned> valid;
    for (int i : indices) {
        if (i >= 0 && i < int(Db->CHCount) && !taken[size_t(i)]) {
            taken[size_t(i)] = 1;
            valid.push_back(unsigned(i));
        }
    }
    if (valid.empty())
        return 0;
    TRemoval removal;
    for (unsigned i = 0; i < Db->CHCount; ++i)
        if (taken[i])
            removal.Channels.emplace_back(i, Db->CHList[i]);
    TStepText text =
        valid.size() == 1
            ? TStepText{QStringLiteral("StepDeleteChannel"),
                        {TTableOf<TChannelRec>::Name(Db->CHList[valid[0]], int(valid[0]))}}
            : TStepText{QStringLiteral("StepDeleteChannels"), {Number(qsizetype(valid.size()))}};
    const int count = int(valid.size());
    Push(new TRemoveStep(*this, *Db, std::move(text), TRemoveStep::Channels, std::move(removal),
                         std::move(valid), -1));
    return count;
}

void TDocument::WriteSettings(const TDeviceSettings& settings) {
    if (settings == Db->DevSettings) {
        SetModified();
        return;
    }
    Push(new TSettingsStep(*this, *Db, {QStringLiteral("StepSettings"), {}}, settings));
}

bool TDocument::ChangeTables(const TStepText& text, const std::function<void(TDatabase&)>& change,
                             TTable focusList, int focusRecord) {
    // The change works on a copy: one that throws leaves the database and the history
    // as they were.
    auto after = std::make_unique<TDatabase>(*Db);
    change(*after);
    if (*after == *Db)
        return false;
    auto before = std::make_unique<TDatabase>(*Db);
    // The step's first redo puts the new database in and tells the lists.
    Push(new TTablesStep(*this, *Db, text, std::move(before), std::move(after), focusList,
                         focusRecord));
    return true;
}

bool TDocument::TakeRecords(const TStepText& text, const TTakePlan& plan, const TDatabase& other) {
    if (!plan.Fits() || plan.Empty())
        return false;
    return ChangeTables(text, [&](TDatabase& db) { ApplyTake(db, plan, other); });
}

// --- backups ---------------------------------------------------------------------------

bool IsLargerThanAnyDatabase(const QString& file) {
    const QFileInfo info(file);
    return info.isFile() && uint64_t(info.size()) >= DatabaseReadLimit;
}

QString BackupFileName(const QString& target, const QDateTime& when) {
    return QFileInfo(target).completeBaseName() + QLatin1Char('-') +
           when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".db5");
}

namespace {

// Why the backup could not be made: a text of the language in force with the path in
// its place.
[[noreturn]] void BackupError(const QString& textName, const QString& path) {
    throw std::runtime_error(LocalPath(LangConst(textName).arg(QDir::toNativeSeparators(path))));
}

// The same with the run-time library's text before the path.
[[noreturn]] void BackupError(const EInOutError& e, const QString& path) {
    throw std::runtime_error(e.what() + (": " + LocalPath(QDir::toNativeSeparators(path))));
}

} // namespace

void BackUpBeforeReplacing(const QString& target, const QString& folder, int keep) {
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        BackupError(QStringLiteral("BackupNoFolder"), folder);
    if (!QFileInfo(folder).isDir())
        BackupError(QStringLiteral("BackupNotFolder"), folder);

    const QString base = QFileInfo(target).completeBaseName();
    const QString stamp = BackupFileName(target, QDateTime::currentDateTime());
    // Two saves within one second: the later backup gets a number behind the time.
    QString name = stamp;
    for (int n = 2; dir.exists(name); ++n)
        name = stamp.chopped(4) + QStringLiteral("-%1.db5").arg(n);
    // Copied in bounded memory: no database is larger than the readers' limit, and a
    // file that is gets no backup (BackUpBeforeReplacing is not asked for one).
    std::vector<uint8_t> previous;
    try {
        previous = ReadFileStart(LocalPath(target), DatabaseReadLimit, TFileKinds::RegularOnly);
    } catch (const EInOutError& e) {
        BackupError(e, target);
    }
    if (previous.size() >= DatabaseReadLimit)
        BackupError(QStringLiteral("BackupTooLarge"), target);
    // What saves killed while they wrote a backup left: their names carry a time stamp,
    // so no later backup is written to the same name and removes them.
    RemoveSaveLeftoversIn(LocalPath(folder));
    try {
        SafeWriteFile(LocalPath(dir.filePath(name)), previous);
    } catch (const EInOutError& e) {
        BackupError(e, dir.filePath(name));
    }

    // The newest `keep` backups of this name stay; the time stamp sorts them.
    const QRegularExpression pattern(QStringLiteral("^%1-(\\d{8}-\\d{6})(?:-(\\d+))?\\.db5$")
                                         .arg(QRegularExpression::escape(base)));
    struct TBackup {
        QString Name, Stamp;
        int Number;
    };
    std::vector<TBackup> backups;
    for (const QString& entry : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(entry);
        if (m.hasMatch())
            backups.push_back(
                {entry, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    std::sort(backups.begin(), backups.end(), [](const TBackup& a, const TBackup& b) {
        return a.Stamp != b.Stamp ? a.Stamp > b.Stamp : a.Number > b.Number;
    });
    for (size_t i = size_t(std::max(keep, 0)); i < backups.size(); ++i)
        dir.remove(backups[i].Name);
}
