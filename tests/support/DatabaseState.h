// Helpers of the database tests: a copy of the used part of every table, to compare
// two states, and a random database whose references may also point past the counts.
#pragma once

#include "uDatabase.h"

#include <random>
#include <vector>

struct TUsedState {
    std::vector<TLNBRec> LNBs;
    std::vector<TSATRec> SATs;
    std::vector<TTPRec> TPs;
    std::vector<TChannelRec> CHs;
    bool operator==(const TUsedState&) const = default;

    static TUsedState Take() {
        TUsedState s;
        s.LNBs.assign(LNBList.begin(), LNBList.begin() + LNBCount);
        s.SATs.assign(SATList.begin(), SATList.begin() + SATCount);
        s.TPs.assign(TPList.begin(), TPList.begin() + TPCount);
        s.CHs.assign(CHList.begin(), CHList.begin() + CHCount);
        return s;
    }
};

// Fills the tables with `sats` satellites, `tps` transponders and `chs` channels; the
// references are mostly valid, with a few dangling ones (past the count, and the move
// marks 255 and 65535) when `dangling` is set. Names carry the record's own index.
inline void FillRandomDatabase(unsigned sats, unsigned tps, unsigned chs, unsigned seed,
                               bool dangling = true) {
    std::mt19937 rng(seed);
    ClearDatabase();
    LNBCount = 4;
    SATCount = uint8_t(sats);
    TPCount = uint16_t(tps);
    CHCount = uint16_t(chs);
    for (unsigned i = 0; i < sats; ++i) {
        StrToName16("SAT " + std::to_string(i), SATList[i].Descr);
        SATList[i].Orbit = uint16_t(i);
    }
    for (unsigned i = 0; i < tps; ++i) {
        TPList[i].Satellite = uint8_t(sats ? rng() % sats : 0);
        TPList[i].Frequency = uint16_t(i);
        if (dangling && rng() % 50 == 0)
            TPList[i].Satellite = rng() % 2 ? 255 : uint8_t(sats + rng() % 5);
    }
    for (unsigned i = 0; i < chs; ++i) {
        CHList[i].TP = uint16_t(tps ? rng() % tps : 0);
        CHList[i].SID = uint16_t(i);
        if (dangling && rng() % 50 == 0)
            CHList[i].TP = rng() % 2 ? 65535 : uint16_t(tps + rng() % 5);
    }
}
