// The merge of a transponder list into the tables, in two steps: PlanImport works out
// what would change without touching anything (the preview and a dry run), ApplyImport
// makes exactly those changes and returns the same plan.
//
// - A list satellite goes to the first database satellite with the same Orbit (one this
//   import appended included); without one a satellite is appended while SATCount is
//   below 248, else it and all its entries are skipped.
// - Frequency (MHz) and SymbolRate (kSym/s) are the list's kHz and symbols per second
//   divided by 1000, halves rounded up; 0 or a value above 16 bits is skipped.
// - An entry within 2 MHz of one taken earlier for the same list satellite with the same
//   polarity (a multistream variant, or the same entry twice) goes with that entry and is
//   counted as merged with an earlier entry.
// - An entry matches the nearest unmatched transponder of its satellite with the same
//   polarity within 2 MHz (the first in table order on a tie; uTransponderPairing.h);
//   each table transponder matches at most one entry. A match with another frequency or
//   symbol rate is updated, else unchanged; without a match a transponder is appended
//   while TPCount is below 6000.
// - With RemoveMissing, the transponders of the imported satellites that no entry took
//   are deleted afterwards with their channels, as DeleteTP does.
//
// A channel list's services then follow in source order, each on the meter transponder its
// source transponder matched or was appended as (a multistream twin's: the first twin's):
// - Skipped and counted: SID 0, neither TV nor radio, HEVC video, a skipped transponder, a
//   (transponder, SID) an earlier service of the list already claimed, a new channel while
//   CHCount is 10000. Only a service that passes the other rules claims its pair.
// - Matched: the first channel in table order with that TP and SID gets the fields the
//   list carries (the name too, unless KeepNames); the others keep their values.
// - Added: otherwise appended; fields the list does not carry are 0.
// - With RemoveMissing, the channels on the transponders the import took whose (TP, SID)
//   the list does not hold (skipped services count as held) are deleted.
// Names become the meter's bytes in the code page: control characters dropped, blanks
// trimmed, characters the page lacks transliterated (then "?"), cut to 15 bytes.
#pragma once

#include "uDatabase.h"
#include "uTransponderList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TImportOptions {
    // One flag per list satellite; empty means all. Unselected ones are not counted.
    std::vector<bool> Selected;
    bool RemoveMissing = false;
    // The database satellite that a list without positions (dvbv5) goes to; a value that
    // is not below SATCount skips that list's satellite.
    int TargetSatellite = -1;
    // Instead: a new satellite (or the one already there) at this position.
    bool NewTarget = false;
    int NewTargetPosition = 0; // tenths of a degree, East positive
    bool NewTargetWestZero = false;
    // The code page of the names of new satellites and transponders; 0: the one in force.
    int CodePage = 0;
    // A matched channel keeps its name.
    bool KeepNames = false;
};

struct TImportCounts {
    unsigned Added = 0;
    unsigned Updated = 0;
    unsigned Unchanged = 0;
    unsigned Removed = 0;
    unsigned Skipped = 0;
    // Transponders: entries that went with an earlier entry of the list (within 2 MHz, same
    // polarity), so that every entry is counted once.
    unsigned Merged = 0;
    bool operator==(const TImportCounts&) const = default;
};

// Why a service of a channel list was not imported.
enum class TServiceSkip : uint8_t {
    NoSid,
    NotTvOrRadio,
    Hevc,
    NoTransponder,
    Duplicate,
    TableFull
};

struct TSkippedService {
    uint32_t Service = 0; // index into the list's services
    TServiceSkip Reason = TServiceSkip::NoSid;
    bool operator==(const TSkippedService&) const = default;
};

struct TSatellitePlan {
    bool Selected = true;
    // The database satellite the list satellite goes to (for a new one: the index it gets),
    // -1 when it is skipped for want of room or of a target.
    int Target = -1;
    bool IsNew = false;
    bool NoPosition = false; // skipped: the list gives no usable position
    TImportCounts Transponders;
    TImportCounts Channels; // channel lists only
    // The channels that go with this satellite's removed transponders (in Channels.Removed).
    unsigned ChannelsWithRemovedTransponders = 0;
    bool operator==(const TSatellitePlan&) const = default;
};

struct TImportPlan {
    std::vector<TSatellitePlan> Satellites; // one per list satellite, in list order
    unsigned SatellitesAdded = 0;
    unsigned SatellitesMatched = 0;
    unsigned SatellitesSkipped = 0;
    TImportCounts Transponders; // totals
    bool HasChannels = false;   // a channel list: the channels are counted
    TImportCounts Channels;     // totals; Removed includes those of removed transponders
    unsigned ChannelsWithRemovedTransponders = 0;
    std::vector<TSkippedService> SkippedServices; // in list order
    bool Changes() const {
        return SatellitesAdded + Transponders.Added + Transponders.Updated + Transponders.Removed +
                   Channels.Added + Channels.Updated + Channels.Removed >
               0;
    }
    bool operator==(const TImportPlan&) const = default;
};

TImportPlan PlanImport(const TDatabase& db, const TTransponderList& list,
                       const TImportOptions& options);
TImportPlan ApplyImport(TDatabase& db, const TTransponderList& list, const TImportOptions& options);
// Per satellite of the database a plan was made on (`satCount` of them): 1 for those whose
// transponders and channels the import changes (the targets of the chosen list
// satellites). It leaves the others as they are, and the LNBs, the settings, the spectra
// and the encrypt list; new satellites, transponders and channels are appended.
std::vector<uint8_t> SatellitesChanged(const TImportPlan& plan, unsigned satCount);

// The target a list without positions (dvbv5) is first offered: the first position in
// the file's name (without its folder), else the first one its comments give; the first
// database satellite at that position, else a new satellite there. False, and `options`
// as it was, when neither names a position. `tenths` and `west` get the position.
bool TargetFromListName(const TDatabase& db, const TTransponderList& list,
                        std::string_view fileName, TImportOptions& options, int& tenths,
                        bool& west);

// The meter's Orbit of a list position: |p|, plus 32768 when p >= 0 (East).
uint16_t OrbitOfPosition(int tenths, bool westZero = false);
// A list value in kHz or symbols per second in the meter's unit, halves up; 0 when it is
// 0 or does not fit 16 bits.
uint16_t ThousandsRounded(uint64_t value);
// A channel name of a list as the meter's name bytes (at most 15) in `codePage`.
std::string ChannelNameBytes(const QString& name, int codePage);
