// Helpers of the database tests: a comparison of the record tables alone, and a random
// database whose references may also point past the counts. A copy of a TDatabase is a
// state to compare with (its == takes every table, the spectra and the settings).
#pragma once

#include "uDatabase.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// The used part of the LNB, satellite, transponder and channel tables: the same in both
// databases (the spectra, encrypt list and settings are not compared).
inline bool SameRecordTables(const TDatabase& a, const TDatabase& b) {
    return a.LNBCount == b.LNBCount && a.SATCount == b.SATCount && a.TPCount == b.TPCount &&
           a.CHCount == b.CHCount &&
           std::equal(a.LNBList.begin(), a.LNBList.begin() + a.LNBCount, b.LNBList.begin()) &&
           std::equal(a.SATList.begin(), a.SATList.begin() + a.SATCount, b.SATList.begin()) &&
           std::equal(a.TPList.begin(), a.TPList.begin() + a.TPCount, b.TPList.begin()) &&
           std::equal(a.CHList.begin(), a.CHList.begin() + a.CHCount, b.CHList.begin());
}

// What a failed comparison of two databases prints: the counts, not half a megabyte.
inline void PrintTo(const TDatabase& db, std::ostream* os) {
    *os << "database of " << unsigned(db.LNBCount) << " LNBs, " << unsigned(db.SATCount)
        << " satellites, " << db.TPCount << " transponders, " << db.CHCount << " channels, "
        << unsigned(db.EncryptCount) << " encrypt entries";
}

// Fills `db` with `sats` satellites, `tps` transponders and `chs` channels; the
// references are mostly valid, with a few dangling ones (past the count, and the move
// marks 255 and 65535) when `dangling` is set. Names carry the record's own index.
inline void FillRandomDatabase(TDatabase& db, unsigned sats, unsigned tps, unsigned chs,
                               unsigned seed, bool dangling = true) {
    std::mt19937 rng(seed);
    db.Clear();
    db.LNBCount = 4;
    db.SATCount = uint8_t(sats);
    db.TPCount = uint16_t(tps);
    db.CHCount = uint16_t(chs);
    for (unsigned i = 0; i < sats; ++i) {
        StrToName16("SAT " + std::to_string(i), db.SATList[i].Descr);
        db.SATList[i].Orbit = uint16_t(i);
    }
    for (unsigned i = 0; i < tps; ++i) {
        db.TPList[i].Satellite = uint8_t(sats ? rng() % sats : 0);
        db.TPList[i].Frequency = uint16_t(i);
        if (dangling && rng() % 50 == 0)
            db.TPList[i].Satellite = rng() % 2 ? 255 : uint8_t(sats + rng() % 5);
    }
    for (unsigned i = 0; i < chs; ++i) {
        db.CHList[i].TP = uint16_t(tps ? rng() % tps : 0);
        db.CHList[i].SID = uint16_t(i);
        if (dangling && rng() % 50 == 0)
            db.CHList[i].TP = rng() % 2 ? 65535 : uint16_t(tps + rng() % 5);
    }
}
