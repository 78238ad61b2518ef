// Data quality: what in the tables would confuse the meter or its user (references
// that point nowhere, codes without a text, duplicates, impossible frequencies), as
// one list of problems, and the fixes of the kinds that have one. No rule compares
// every record with every other: duplicates are found by sorting keys once.
// Every text is a pattern of its own shape with values: the command line prints the
// English pattern filled in, the window the translated pattern of the same shape.
#pragma once

#include "uDatabase.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TSeverity { Error, Warning, Information };

// Every kind of problem, in the order the check reports them.
enum class TProblemKind {
    DanglingReference,           // a reference at or beyond its table's count
    CodeWithoutText,             // a code with no text (no editor entry) of its own
    OrbitOutOfRange,             // an orbital position above 180.0 degrees
    DuplicateTransponder,        // same satellite and polarity, frequency within 2 MHz
    DuplicateChannel,            // same transponder and SID
    SameOrbit,                   // satellites at the same orbital position
    SameSwitching,               // satellites at other positions on the same switch input
    FrequencyOutsideLNB,         // a frequency the satellite's LNB cannot receive
    SymbolRateOutOfRange,        // below 1000 or above 45000 kSym/s
    FrequencyZero,               // a transponder frequency of 0
    SatelliteWithoutTransponder, // information
    TransponderWithoutChannel,   // information
    ChannelWithoutName,          // an empty channel name
    TVChannelWithoutPIDs,        // a TV channel whose video, audio and PCR PID are all 0
};
constexpr int ProblemKindCount = int(TProblemKind::TVChannelWithoutPIDs) + 1;

// The stable identifier of a kind ("duplicate-channel"), used by qm72tr-cli and as
// the key of the kind's translated texts.
const char* ProblemKindId(TProblemKind kind);
std::optional<TProblemKind> ProblemKindFromId(std::string_view id);
TSeverity SeverityOf(TProblemKind kind);
const char* SeverityId(TSeverity severity); // "error", "warning", "information"

const char* RecordTableId(TTable table); // "LNB", "satellite", ..., "settings"

struct TRecordRef {
    TTable Table;
    unsigned Index; // 0 for the settings block
    bool operator==(const TRecordRef&) const = default;
};

// The shapes of the texts of problems and of the lines of fixes.
enum class TCheckTextId {
    DanglingLNB,               // a satellite's LNB
    DanglingSatellite,         // a transponder's satellite
    DanglingTP,                // a channel's transponder
    CodeWithoutText,           // field name, code
    OrbitAbove,                // tenths of a degree, the limit
    SameTransponderFrequency,  // satellite, polarity, frequency
    SameTransponderRange,      // satellite, polarity, lowest and highest frequency
    SameChannel,               // TP, SID
    SameOrbit,                 // degrees, direction
    FrequencyOutsideLNB,       // frequency, band's low and high end, LNB
    SymbolRateOutside,         // symbol rate, the limits
    FrequencyZero,             //
    NoTransponder,             //
    NoChannel,                 //
    EmptyName,                 //
    TVWithoutPIDs,             //
    FixChannelDuplicate,       // channel, TP, SID, the channel that stays
    FixTransponderMergedOne,   // transponder, 1, the transponder that stays
    FixTransponderMergedMany,  // transponder, channels, the transponder that stays
    FixSatelliteLNB0,          // satellite, its LNB
    FixTransponderDeletedOne,  // transponder, 1, its satellite, SATCount
    FixTransponderDeletedMany, // transponder, channels, its satellite, SATCount
    FixChannelDangling,        // channel, its TP, TPCount
    FixTransponderMergedNone,  // transponder, the transponder that stays
    FixTransponderDeletedNone, // transponder, its satellite, SATCount
    SameSwitching,             // DiSEqC type, port
};
constexpr int CheckTextIdCount = int(TCheckTextId::SameSwitching) + 1;

// The English pattern of a shape: "%1", "%2", ... stand for the values.
const char* CheckTextPattern(TCheckTextId id);

// `pattern` with values[0] for %1, values[1] for %2 and so on, in one pass: a value that
// itself holds "%2" is not filled in again. A "%n" without a value stays as it is.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values);

struct TCheckText {
    TCheckTextId Id;
    std::vector<std::string> Values;
    std::string English() const { return FillPattern(CheckTextPattern(Id), Values); }
    bool operator==(const TCheckText&) const = default;
};

struct TProblem {
    TProblemKind Kind;
    std::vector<TRecordRef> Records; // in table order
    TCheckText Text;
    bool operator==(const TProblem&) const = default;
};

// Every problem of the database, grouped by kind in the order above, each
// kind's problems in table order.
std::vector<TProblem> CheckDatabase(const TDatabase& db);

// "satellite 1, transponder 4": the records of a problem as one text, each by the number
// of its row in its list's "No" column (the table index plus one).
std::string RecordsText(const std::vector<TRecordRef>& records);

// ---------------------------------------------------------------------------
// Fixes. The kinds with a fix: DuplicateChannel (the first of each group in table order
// stays, the others are deleted), DuplicateTransponder (the first stays, the channels
// of the others move to it, then the others are deleted; no channel is lost) and
// DanglingReference (a channel whose TP points nowhere is deleted, a transponder whose
// Satellite points nowhere is deleted with its channels, a satellite whose LNB points
// nowhere gets LNB 0). Record numbers in the texts are those before the fix.
// Every text names records (and references to records) by their lists' "No" (the table
// index plus one), as people read the lists; TRecordRef::Index stays the table index.

bool HasFix(TProblemKind kind);

// What the fix of that kind would change, one line each, without changing anything.
std::vector<TCheckText> PlanFix(const TDatabase& db, TProblemKind kind);

// Applies the fix of that kind to the tables in one step and returns what it changed
// (the lines PlanFix gave). Nothing changes for a kind without a fix.
std::vector<TCheckText> ApplyFix(TDatabase& db, TProblemKind kind);
