// Data quality: what in the tables would confuse the meter or its user (references
// that point nowhere, codes without a text, duplicates, impossible frequencies), as
// one list of problems, and the fixes of the kinds that have one. No rule compares
// every record with every other: duplicates are found by sorting keys once.
// Texts are plain ASCII English; the window translates by the kind's identifier.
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

enum class TRecordTable { LNB, SAT, TP, Channel, Settings };
const char* RecordTableId(TRecordTable table); // "LNB", "satellite", ..., "settings"

struct TRecordRef {
    TRecordTable Table;
    unsigned Index; // 0 for the settings block
    bool operator==(const TRecordRef&) const = default;
};

struct TProblem {
    TProblemKind Kind;
    std::vector<TRecordRef> Records; // in table order
    std::string Text;
    bool operator==(const TProblem&) const = default;
};

// Every problem of the tables as they stand, grouped by kind in the order above, each
// kind's problems in table order.
std::vector<TProblem> CheckDatabase();

// "satellite 0, transponder 3": the records of a problem as one text.
std::string RecordsText(const std::vector<TRecordRef>& records);

// ---------------------------------------------------------------------------
// Fixes. The kinds with a fix: DuplicateChannel (the first of each group in table order
// stays, the others are deleted), DuplicateTransponder (the first stays, the channels
// of the others move to it, then the others are deleted; no channel is lost) and
// DanglingReference (a channel whose TP points nowhere is deleted, a transponder whose
// Satellite points nowhere is deleted with its channels, a satellite whose LNB points
// nowhere gets LNB 0). Record numbers in the texts are those before the fix.

bool HasFix(TProblemKind kind);

// What the fix of that kind would change, one line each, without changing anything.
std::vector<std::string> PlanFix(TProblemKind kind);

// Applies the fix of that kind to the tables in one step and returns what it changed
// (the lines PlanFix gave). Nothing changes for a kind without a fix.
std::vector<std::string> ApplyFix(TProblemKind kind);
