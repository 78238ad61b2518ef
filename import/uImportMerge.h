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
//   polarity (a multistream variant) is passed over and counted nowhere.
// - An entry matches the nearest unmatched transponder of its satellite with the same
//   polarity within 2 MHz (the first in table order on a tie); each table transponder
//   matches at most one entry. A match with another frequency or symbol rate is updated,
//   else unchanged; without a match a transponder is appended while TPCount is below 6000.
// - With RemoveMissing, the transponders of the imported satellites that no entry took
//   are deleted afterwards with their channels, as DeleteTP does.
#pragma once

#include "uTransponderList.h"

#include <cstdint>
#include <vector>

struct TImportOptions {
    // One flag per list satellite; empty means all. Unselected ones are not counted.
    std::vector<bool> Selected;
    bool RemoveMissing = false;
    // The database satellite that a list without positions (dvbv5) goes to; a value that
    // is not below SATCount skips that list's satellite.
    int TargetSatellite = -1;
    // The code page of the names of new satellites and transponders; 0: the one in force.
    int CodePage = 0;
};

struct TImportCounts {
    unsigned Added = 0;
    unsigned Updated = 0;
    unsigned Unchanged = 0;
    unsigned Removed = 0;
    unsigned Skipped = 0;
    bool operator==(const TImportCounts&) const = default;
};

struct TSatellitePlan {
    bool Selected = true;
    // The database satellite the list satellite goes to (for a new one: the index it gets),
    // -1 when it is skipped for want of room or of a target.
    int Target = -1;
    bool IsNew = false;
    TImportCounts Transponders;
    bool operator==(const TSatellitePlan&) const = default;
};

struct TImportPlan {
    std::vector<TSatellitePlan> Satellites; // one per list satellite, in list order
    unsigned SatellitesAdded = 0;
    unsigned SatellitesMatched = 0;
    unsigned SatellitesSkipped = 0;
    TImportCounts Transponders; // totals
    bool Changes() const {
        return SatellitesAdded + Transponders.Added + Transponders.Updated + Transponders.Removed >
               0;
    }
    bool operator==(const TImportPlan&) const = default;
};

TImportPlan PlanImport(const TTransponderList& list, const TImportOptions& options);
TImportPlan ApplyImport(const TTransponderList& list, const TImportOptions& options);

// The meter's Orbit of a list position: |p|, plus 32768 when p >= 0 (East).
uint16_t OrbitOfPosition(int tenths, bool westZero = false);
// A list value in kHz or symbols per second in the meter's unit, halves up; 0 when it is
// 0 or does not fit 16 bits.
uint16_t ThousandsRounded(uint64_t value);
