// Two databases side by side: which records are the same, which changed (and in which
// fields), which are only in one of them; and taking chosen differences from the other
// database into the tables.
//
// Records are paired by what identifies them for a user, never by comparing every record
// with every other:
// - satellites by Orbit; when several share one Orbit, the k-th of A (in table order)
//   with the k-th of B;
// - transponders of paired satellites by Polarity and the nearest Frequency within 2 MHz,
//   each transponder paired at most once, as an import matches a list's entries: B's
//   transponders in table order, each taking the nearest unpaired transponder of A (the
//   first in table order on a tie: the rule of uTransponderPairing.h);
// - channels of paired transponders by SID (repeated SIDs: the k-th with the k-th);
// - LNBs, stored spectra and encrypt list entries by index; the device settings field by
//   field.
// A record whose parent is not paired is only in its own database. Records whose parent
// is missing from their own table (a dangling reference) pair by that same reference.
#pragma once

#include "uDatabase.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class TCompareStatus : uint8_t { Same, Changed, OnlyInA, OnlyInB };

// One record (or, for the settings, one field) that differs.
struct TDifference {
    TTable Kind = TTable::Channel;
    TCompareStatus Status = TCompareStatus::Changed;
    int A = -1;          // index in A (settings: the field); -1 when only in B
    int B = -1;          // index in B (settings: the field); -1 when only in A
    uint32_t Fields = 0; // a changed record: one bit per field of RecordFields(Kind)
    bool operator==(const TDifference&) const = default;
};

struct TCompareCounts {
    unsigned Same = 0;
    unsigned Changed = 0;
    unsigned OnlyInA = 0;
    unsigned OnlyInB = 0;
    bool operator==(const TCompareCounts&) const = default;
};

struct TComparison {
    // LNBs, satellites, transponders, channels, settings, spectra, encrypt list; within
    // a table the pairs and the records only in A in A's order, then those only in B.
    std::vector<TDifference> Differences;
    std::array<TCompareCounts, TableCount> Counts{};
    // The partner of each satellite and transponder in the other database (-1: none).
    std::vector<int> SatBOfA, SatAOfB, TPBOfA, TPAOfB;

    bool Same() const { return Differences.empty(); }
    const TCompareCounts& CountsOf(TTable kind) const { return Counts[size_t(kind)]; }
};

TComparison CompareDatabases(const TDatabase& a, const TDatabase& b);

// What the caller knows B keeps of A, so that the comparison looks only at the rest: B
// was made from A by changes within the transponders of some of A's satellites (and their
// channels) and by records appended to the tables. The other satellites' transponders and
// channels are in B as they are in A, in the same order, and so are the LNBs, the device
// settings, the spectra and the encrypt list: they pair in order and count as the same
// without a look at their fields. The result is then the one CompareDatabases gives.
// Where the pairing shows B does not keep them (a transponder or channel missing or in
// another place), every record is compared as CompareDatabases does.
struct TCompareScope {
    // Per satellite of A: 1 when its transponders and their channels may differ in B.
    // A satellite beyond its end may differ.
    std::span<const uint8_t> Satellites;
    // False when the channels of transponders in both are kept too (a transponder list
    // removes channels only with their transponder and changes none).
    bool Channels = true;
};
TComparison CompareDatabases(const TDatabase& a, const TDatabase& b, const TCompareScope& scope);

// The fields a changed record can differ in; a bit of TDifference::Fields per entry.
struct TCompareField {
    const char* Name;     // English, for qm72tr-cli: "symbol rate"
    const char* Constant; // the translated name's constant
};
std::span<const TCompareField> RecordFields(TTable kind);
// The device settings' fields, one per byte or word (arrays element by element):
// "Backlit", "ListWords[3]", ...
unsigned SettingsFieldCount();
std::string SettingsFieldName(unsigned field);

// Texts of a difference, 8-bit like the names (the degree sign is never used): the
// record as a person names it ("transponder 19.2E 11362 H", "channel 19.2E 11362 H SID
// 28106 \"Das Erste\""), taken from the database the record is in (A when in both).
std::string OrbitShortText(unsigned orbit); // "19.2E"
std::string RecordText(const TDifference& d, const TDatabase& a, const TDatabase& b);
// The value of field `field` of the record at `index` of `kind` in `db`: a name in
// quotes (a quote or backslash in it escaped with a backslash, a control byte as \xNN),
// a coded field as its text ("OFF", "TONE B"; a DiSEqC port without a DiSEqC type as
// "NONE"), a number as its digits.
std::string FieldValueText(TTable kind, unsigned field, const TDatabase& db, int index);
// The old and the new value of a changed field of `d`. Where both read the same, each
// gets what is stored in brackets, so the change can be seen: "OFF (0)" and "OFF (7)",
// a name's 16 bytes in hex ("\"CH 0\" (43 48 20 30 00 00 ...)").
std::array<std::string, 2> FieldChangeTexts(const TDifference& d, unsigned field,
                                            const TDatabase& a, const TDatabase& b);
// One readable line: "transponder 19.2E 11362 H: symbol rate 22000 -> 23000",
// "channel ... : only in B".
std::string DifferenceLine(const TDifference& d, const TDatabase& a, const TDatabase& b);
const char* StatusName(TCompareStatus status); // "same", "changed", "only in A", "only in B"
const char* KindName(TTable kind);             // "LNB", "satellite", ..., "encrypt entry"

// Whether a difference can be taken into A: not the spectra and the encrypt list (the
// program never edits them), not an LNB that only one side has (LNBs come only from
// files), not a record only in B whose parent is missing in B itself.
bool CanTake(const TDifference& d, const TDatabase& b);

// What taking a choice of differences does to A.
struct TTakeRef {
    TTable Kind;
    int Index; // in B
    bool operator==(const TTakeRef&) const = default;
};
struct TTakePlan {
    std::vector<TDifference> Changes; // changed records and settings fields to take B's values
    std::vector<int> AddSATs, AddTPs, AddCHs; // B's records to append, in B's order
    // The same records as they are appended: their references are A's indices.
    std::vector<TSATRec> NewSATs;
    std::vector<TTPRec> NewTPs;
    std::vector<TChannelRec> NewCHs;
    std::vector<unsigned> DeleteSATs, DeleteTPs, DeleteCHs; // A's records, with dependants
    // The records that do not fit the room (248 satellites, 6000 transponders, 10000
    // channels): when there are any, nothing may be taken.
    std::vector<TTakeRef> DoNotFit;
    bool Fits() const { return DoNotFit.empty(); }
    bool Empty() const {
        return Changes.empty() && AddSATs.empty() && AddTPs.empty() && AddCHs.empty() &&
               DeleteSATs.empty() && DeleteTPs.empty() && DeleteCHs.empty();
    }
};

// `taken` has one flag per entry of cmp.Differences. A record only in B brings its
// transponder and satellite when they are only in B too; a record only in A goes with
// what depends on it, as the deletes do.
TTakePlan PlanTake(const TDatabase& a, const TComparison& cmp, const TDatabase& b,
                   std::span<const uint8_t> taken);
// Makes the changes of a plan that fits; false (nothing changed) for one that does not.
bool ApplyTake(TDatabase& a, const TTakePlan& plan, const TDatabase& b);
