// The database commands of qm72tr-cli: info, dump, convert, check, fix, delete, move.
#include "CliCommands.h"
#include "Json.h"

#include "uDataQuality.h"
#include "uDatabase.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace cli {
namespace {

// Names are stored in Windows-1252; they are converted to UTF-8 before JSON quoting so the output
// is valid JSON text.
std::string NameText(const TName16& name) {
    return JsonString(Windows1252ToUtf8(Name16ToStr(name)));
}
std::string Text(const std::string& bytes) {
    return JsonString(Windows1252ToUtf8(bytes));
}

// Writes `"key": value` pairs of one JSON object on one line.
class TObject {
public:
    // Num prints the number bare. Str and Raw both insert their text unchanged, so callers must
    // pass already-encoded JSON (JsonString, NumArray).
    TObject& Num(const char* key, unsigned value) { return Raw(key, std::to_string(value)); }
    TObject& Str(const char* key, const std::string& json) { return Raw(key, json); }
    TObject& Raw(const char* key, const std::string& json) {
        // `First` puts ", " before every pair except the first.
        Out << (First ? "" : ", ") << '"' << key << "\": " << json;
        First = false;
        return *this;
    }
    // `Out` is never cleared, so each TObject builds exactly one object.
    std::string Done() { return "{" + Out.str() + "}"; }

private:
    std::ostringstream Out;
    bool First = true;
};

// Each element is converted to unsigned before printing, so byte-sized fields appear as numbers
// rather than characters.
template <typename T, size_t N> std::string NumArray(const std::array<T, N>& values) {
    std::string out = "[";
    for (size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + std::to_string(unsigned(values[i]));
    return out + "]";
}

// `last` only decides whether a comma follows the closing bracket. RunDump leaves it false for
// every array because DevSettings always comes after them. An empty list prints as `"name": [],`.
void PrintArray(std::ostream& out, const char* name, const std::vector<std::string>& items,
                bool last = false) {
    out << "  \"" << name << "\": [";
    for (size_t i = 0; i < items.size(); ++i)
        out << (i ? ",\n    " : "\n    ") << items[i];
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

std::string FileBytesOf(size_t from, size_t size, const std::vector<uint8_t>& file) {
    return JsonString(HexString(file.data() + from, size));
}

// The JSON is written by hand in a fixed key order: counts, then the five lists, then the settings
// object.
int RunDump(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw TUsageError("expects one database file");
    const auto database = std::make_unique<TDatabase>();
    const TDatabase& db = *database;
    const bool old = ReadDatabaseFile(*database, args[0], TReader::ByContent);
    std::ostream& out = std::cout;
    // The format comes from ReadDatabaseFile's return, that is, from which reader was used.
    out << "{\n  \"Format\": \"" << (old ? "old" : "current") << "\",\n";
    // The unsigned casts make the counts print as numbers whatever narrow integer type they have.
    out << "  \"LNBCount\": " << unsigned(db.LNBCount)
        << ",\n  \"SATCount\": " << unsigned(db.SATCount) << ",\n  \"TPCount\": " << db.TPCount
        << ",\n  \"CHCount\": " << db.CHCount
        << ",\n  \"EncryptCount\": " << unsigned(db.EncryptCount) << ",\n";

    std::vector<std::string> items;
    for (unsigned i = 0; i < db.LNBCount; ++i) {
        const TLNBRec& l = db.LNBList[i];
        items.push_back(TObject()
                            .Str("Descr", NameText(l.Descr))
                            .Num("LNBType", l.LNBType)
                            .Num("SwitchFreq", l.SwitchFreq)
                            .Num("LO1Freq", l.LO1Freq)
                            .Num("LO2Freq", l.LO2Freq)
                            .Num("LO3Freq", l.LO3Freq)
                            .Num("LO4Freq", l.LO4Freq)
                            .Num("Circular", l.Circular)
                            .Num("LNBPower", l.LNBPower)
                            .Str("LNBPowerText", Text(LNBPowerText(l.LNBPower)))
                            .Num("Editable", l.Editable)
                            .Done());
    }
    PrintArray(out, "LNBList", items);

    items.clear();
    for (unsigned i = 0; i < db.SATCount; ++i) {
        const TSATRec& s = db.SATList[i];
        items.push_back(TObject()
                            .Str("Descr", NameText(s.Descr))
                            .Num("LNB", s.LNB)
                            .Num("DiseqcType", s.DiseqcType)
                            .Str("DiseqcTypeText", Text(DiseqcTypeText(s.DiseqcType)))
                            .Num("DiseqcPort", s.DiseqcPort)
                            .Str("DiseqcPortText", Text(DiseqcPortText(s.DiseqcType, s.DiseqcPort)))
                            .Num("LNBPower", s.LNBPower)
                            .Str("LNBPowerText", Text(LNBPowerText(s.LNBPower)))
                            .Num("Orbit", s.Orbit)
                            .Str("OrbitText", Text(OrbitText(s.Orbit)))
                            .Done());
    }
    PrintArray(out, "SATList", items);

    items.clear();
    for (unsigned i = 0; i < db.TPCount; ++i) {
        const TTPRec& t = db.TPList[i];
        items.push_back(TObject()
                            .Num("Satellite", t.Satellite)
                            .Str("Network", NameText(t.Network))
                            .Num("Frequency", t.Frequency)
                            .Num("SymbolRate", t.SymbolRate)
                            .Num("Polarity", t.Polarity)
                            .Str("PolarityText", Text(PolarityText(t.Polarity)))
                            .Done());
    }
    PrintArray(out, "TPList", items);

    items.clear();
    for (unsigned i = 0; i < db.CHCount; ++i) {
        const TChannelRec& c = db.CHList[i];
        // TPText describes the referenced transponder from `db`; the raw `TP` number stays beside
        // it, so a dangling value is still visible.
        items.push_back(TObject()
                            .Num("TP", c.TP)
                            .Str("TPText", Text(TPText(db, c.TP)))
                            .Num("SID", c.SID)
                            .Str("Channel", NameText(c.Channel))
                            .Num("VideoPID", c.VideoPID)
                            .Num("AudioPID", c.AudioPID)
                            .Num("PCRPID", c.PCRPID)
                            .Num("Encrypted", c.Encrypted)
                            .Num("Radio", c.Radio)
                            .Num("VideoCodec", c.VideoCodec)
                            .Str("VideoCodecText", Text(VideoCodecText(c.VideoCodec)))
                            .Num("AudioCodec", c.AudioCodec)
                            .Str("AudioCodecText", Text(AudioCodecText(c.AudioCodec)))
                            .Done());
    }
    PrintArray(out, "CHList", items);

    // The spectrum and encrypt records as the bytes they take in a current-format file.
    const std::vector<uint8_t> file = SaveDatabaseToBuffer(db);
    // The offset of the first spectrum record in the current-format file: the size of everything
    // SaveDatabaseToBuffer writes before it, table by table. This sum must follow that writer's
    // layout, or the bytes shown belong to another section. With every count 0 it gives
    // 2+2+2+3+3+1 = 13.
    size_t spectStart = 2 + 2 + LNBRecSize * db.LNBCount + 2 + SATRecSize * db.SATCount + 3 +
                        TPRecSize * db.TPCount + 3 + CHRecSize * db.CHCount + 1;
    items.clear();
    // All MaxSpect spectrum records are shown, since no count of them is used here.
    for (unsigned i = 0; i < MaxSpect; ++i)
        items.push_back(FileBytesOf(spectStart + i * SpectRecSize, SpectRecSize, file));
    PrintArray(out, "SpectList", items);
    // The encrypt records start after all MaxSpect spectrum records and two more bytes; only
    // EncryptCount of them are shown.
    size_t encryptStart = spectStart + MaxSpect * SpectRecSize + 2;
    items.clear();
    for (unsigned i = 0; i < db.EncryptCount; ++i)
        items.push_back(FileBytesOf(encryptStart + i * EncryptRecSize, EncryptRecSize, file));
    PrintArray(out, "EncryptList", items);

    const TDeviceSettings& d = db.DevSettings;
    std::string settings = TObject()
                               .Num("AutoPowerOff", d.AutoPowerOff)
                               .Num("Backlit", d.Backlit)
                               .Num("PowerDisplay", d.PowerDisplay)
                               .Num("Language", d.Language)
                               .Num("OSDDelay", d.OSDDelay)
                               .Num("Transparency", d.Transparency)
                               .Raw("AuxWords", NumArray(d.AuxWords))
                               .Raw("ListWords", NumArray(d.ListWords))
                               .Raw("ListBytes", NumArray(d.ListBytes))
                               .Num("AuxWordA", d.AuxWordA)
                               .Num("AuxWordB", d.AuxWordB)
                               .Num("Contrast", d.Contrast)
                               .Num("Color", d.Color)
                               .Num("Brightness", d.Brightness)
                               .Num("Volume", d.Volume)
                               .Num("SoundEffects", d.SoundEffects)
                               .Num("AutoLoopCount", d.AutoLoopCount)
                               .Num("RfLevelAdj", d.RfLevelAdj)
                               .Num("LNBBoost", d.LNBBoost)
                               .Num("Aspect", d.Aspect)
                               .Num("Dolby", d.Dolby)
                               .Num("ExtWordA", d.ExtWordA)
                               .Num("ExtWordB", d.ExtWordB)
                               .Num("ExtByteA", d.ExtByteA)
                               .Num("ExtByteB", d.ExtByteB)
                               .Done();
    // DevSettings closes the object, which is why it carries no trailing comma.
    out << "  \"DevSettings\": " << settings << "\n}\n";
    return ExitOk;
}

// Prints the counts as plain "name: value" lines, and the size taken from the file system.
int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw TUsageError("expects one database file");
    const auto db = std::make_unique<TDatabase>();
    const bool old = ReadDatabaseFile(*db, args[0], TReader::ByContent);
    struct stat st {};
    ::stat(args[0].c_str(), &st);
    std::cout << "format: " << (old ? "old" : "current") << '\n'
              << "LNBs: " << unsigned(db->LNBCount) << '\n'
              << "satellites: " << unsigned(db->SATCount) << '\n'
              << "transponders: " << db->TPCount << '\n'
              << "channels: " << db->CHCount << '\n'
              << "encrypt entries: " << unsigned(db->EncryptCount) << '\n'
              << "file size: " << st.st_size << " bytes\n";
    return ExitOk;
}

int RunConvert(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw TUsageError("expects an input and an output file");
    const auto db = std::make_unique<TDatabase>();
    // The returned old-format flag is not needed, because the output is always current format.
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    WriteDatabaseFile(*db, args[1]);
    return ExitOk;
}

// Each record carries its table name and 0-based index. "no" is added for every table except the
// settings block, which has no list row.
std::string ProblemJson(const TProblem& p) {
    std::string records = "[";
    for (size_t i = 0; i < p.Records.size(); ++i) {
        const TRecordRef& record = p.Records[i];
        TObject object;
        object.Str("table", JsonString(RecordTableId(record.Table))).Num("index", record.Index);
        if (record.Table != TTable::Settings)
            object.Num("no", record.Index + 1); // the number in its list's "No" column
        records += (i ? ", " : "") + object.Done();
    }
    records += "]";
    return TObject()
        .Str("kind", JsonString(ProblemKindId(p.Kind)))
        .Str("severity", JsonString(SeverityId(SeverityOf(p.Kind))))
        .Raw("records", records)
        .Str("text", JsonString(p.Text.English()))
        .Done();
}

int RunCheck(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    // Only the first "--json" is taken out; a second one stays and counts as a second file
    // argument, which is a usage error.
    const auto json = std::find(args.begin(), args.end(), "--json");
    const bool asJson = json != args.end();
    if (asJson)
        args.erase(json);
    if (args.size() != 1)
        throw TUsageError("expects one database file");
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    const std::vector<TProblem> problems = CheckDatabase(*db);
    // Information problems are listed but not counted; each other problem adds its bool as 1.
    unsigned serious = 0;
    for (const TProblem& p : problems)
        serious += SeverityOf(p.Kind) != TSeverity::Information;
    if (asJson) {
        std::cout << "[";
        for (size_t i = 0; i < problems.size(); ++i)
            std::cout << (i ? ",\n  " : "\n  ") << ProblemJson(problems[i]);
        std::cout << (problems.empty() ? "]\n" : "\n]\n");
    } else {
        for (const TProblem& p : problems)
            std::cout << ProblemKindId(p.Kind) << ": " << RecordsText(p.Records) << ": "
                      << p.Text.English() << '\n';
    }
    // The list is printed in full first; a single error or warning then makes the exit code 1, the
    // same value as an I/O failure.
    if (serious > 0) {
        std::cerr << serious << " problem(s) found\n";
        return ExitIoError;
    }
    return ExitOk;
}

// Every kind word is checked before the file is read, so an unknown kind or one without a fix
// fails without reading or writing anything.
int RunFix(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string out = TakeOutputOption(args);
    if (out.empty() || args.size() < 2)
        throw TUsageError("expects a file, one or more problem kinds and -o OUT");
    std::vector<TProblemKind> kinds;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::optional<TProblemKind> kind = ProblemKindFromId(args[i]);
        if (!kind)
            throw TUsageError("unknown problem kind '" + args[i] + "'");
        if (!HasFix(*kind))
            throw TUsageError("problem kind '" + args[i] + "' has no fix");
        kinds.push_back(*kind);
    }
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    std::vector<std::string> changes;
    // Fixes run in the order the kinds are given, each on the tables the previous one left. A
    // later fix's record numbers are therefore those after the earlier fixes.
    for (TProblemKind kind : kinds)
        for (const TCheckText& line : ApplyFix(*db, kind))
            changes.push_back(std::string(ProblemKindId(kind)) + ": " + line.English());
    // The changes are told once they are written: a failed write reports only its error.
    WriteDatabaseFile(*db, out);
    for (const std::string& line : changes)
        std::cout << line << '\n';
    return ExitOk;
}

enum class TKind { Satellite, Transponder, Channel };

TKind ParseKind(const std::string& text) {
    if (text == "satellite")
        return TKind::Satellite;
    if (text == "transponder")
        return TKind::Transponder;
    if (text == "channel")
        return TKind::Channel;
    throw TUsageError("unknown record kind '" + text + "' (satellite, transponder or channel)");
}

unsigned CountOf(const TDatabase& db, TKind kind) {
    switch (kind) {
    case TKind::Satellite:
        return db.SATCount;
    case TKind::Transponder:
        return db.TPCount;
    case TKind::Channel:
        return db.CHCount;
    }
    // Reached only for a value outside the three kinds.
    return 0;
}

// Keeps a "from", "to" or delete index below the current count of its kind, so the database
// functions get only existing records.
void CheckIndex(const TDatabase& db, TKind kind, unsigned index) {
    if (index >= CountOf(db, kind))
        throw TUsageError("index " + std::to_string(index) + " is not below the count " +
                          std::to_string(CountOf(db, kind)));
}

// Every index is checked before anything is deleted, so one bad index stops the command with the
// tables untouched and no output written.
int RunDelete(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string out = TakeOutputOption(args);
    if (out.empty() || args.size() < 3)
        throw TUsageError("expects a file, a record kind, indices and -o OUT");
    TKind kind = ParseKind(args[1]);
    std::vector<unsigned> indices;
    for (size_t i = 2; i < args.size(); ++i)
        indices.push_back(ParseIndex(args[i]));
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    for (unsigned i : indices)
        CheckIndex(*db, kind, i);
    if (kind == TKind::Channel) {
        // Channels go to DeleteChannels as one list, exactly as given: unsorted and with any
        // repeats.
        DeleteChannels(*db, indices);
    } else {
        // Highest first, so the indices given keep naming the records they named.
        std::sort(indices.begin(), indices.end());
        // Repeats are dropped so that no record is deleted twice. For example, "2 5 2" becomes 2,
        // 5, and 5 is deleted before 2.
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            if (kind == TKind::Satellite)
                DeleteSatellite(*db, *it);
            else
                DeleteTP(*db, *it);
        }
    }
    WriteDatabaseFile(*db, out);
    return ExitOk;
}

// Both positions must name existing records; "to" is checked against the same count as "from".
int RunMove(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string out = TakeOutputOption(args);
    if (out.empty() || args.size() != 4)
        throw TUsageError("expects a file, a record kind, FROM, TO and -o OUT");
    TKind kind = ParseKind(args[1]);
    unsigned from = ParseIndex(args[2]);
    unsigned to = ParseIndex(args[3]);
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    CheckIndex(*db, kind, from);
    CheckIndex(*db, kind, to);
    switch (kind) {
    case TKind::Satellite:
        MoveSatellite(*db, from, to);
        break;
    case TKind::Transponder:
        MoveTP(*db, from, to);
        break;
    case TKind::Channel:
        MoveChannel(*db, from, to);
        break;
    }
    WriteDatabaseFile(*db, out);
    return ExitOk;
}

// These objects live at namespace scope, so each command joins Commands() during static
// initialisation, in the order they are defined here.
TRegisterCommand RegInfo(
    {"info", "FILE", "format (told by the first byte), record counts and size of a database file",
     RunInfo});
TRegisterCommand RegDump({"dump", "FILE", "the whole database as JSON on stdout", RunDump});
TRegisterCommand RegConvert({"convert", "IN OUT",
                             "reads IN in either format, told by its first byte whatever its "
                             "name, and writes OUT in the current format",
                             RunConvert});
// The usage text restates RunCheck's exit rule: Information problems alone still exit 0.
TRegisterCommand RegCheck({"check", "FILE [--json]",
                           "lists the data-quality problems, one a line (kind: records: text, "
                           "records by the lists' No, counted from 1) or as a JSON array "
                           "(each record's 0-based index and its No); exit 1 when there is "
                           "an error or a warning",
                           RunCheck});
TRegisterCommand RegFix({"fix", "FILE KIND... -o OUT",
                         "applies the fixes of those problem kinds (dangling-reference, "
                         "duplicate-transponder, duplicate-channel) and prints what changed",
                         RunFix});
// For channels the indices go through unsorted, as given; for satellites and transponders the
// duplicates are dropped and deletion runs from the highest index down.
TRegisterCommand RegDelete({"delete", "FILE (satellite|transponder|channel) INDEX... -o OUT",
                            "removes the records at those 0-based indices with all that depends "
                            "on them",
                            RunDelete});
TRegisterCommand RegMove({"move", "FILE (satellite|transponder|channel) FROM TO -o OUT",
                          "moves one record to another position, renumbering the references",
                          RunMove});

} // namespace
} // namespace cli
