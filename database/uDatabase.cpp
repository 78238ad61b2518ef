/*
 * Checked lookups that never read outside a table, the walk from a channel to its satellite, a
 * reset, and an equality that compares each table only up to its counter while still comparing
 * every stored spectrum and the settings.
 */
#include "uDatabase.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// Returned by reference for indices beyond a table's room; as objects of static lifetime these
// references stay valid after the call returns.
const TLNBRec ZeroLNB{};
const TSATRec ZeroSAT{};
const TTPRec ZeroTP{};

// The first `count` records of two tables (at most the room) are equal.
template <typename TRecordArray>
bool UsedEqual(const TRecordArray& a, const TRecordArray& b, unsigned count) {
    // The min keeps a counter larger than the room inside the array: an LNB count of 200 compares
    // only the 35 LNB records.
    const auto end = a.begin() + std::min<size_t>(count, a.size());
    return std::equal(a.begin(), end, b.begin());
}
} // namespace

const TLNBRec& TDatabase::LNBAt(unsigned index) const {
    return index < MaxLNB ? LNBList[index] : ZeroLNB;
}
const TSATRec& TDatabase::SATAt(unsigned index) const {
    // The bound is the room (MaxSAT), not SATCount, so an index between the count and the room
    // returns the record stored there.
    return index < MaxSAT ? SATList[index] : ZeroSAT;
}
const TTPRec& TDatabase::TPAt(unsigned index) const {
    return index < MaxTP ? TPList[index] : ZeroTP;
}

unsigned TDatabase::SatelliteOfChannel(unsigned channelIndex) const {
    if (channelIndex >= MaxCH)
        return 0;
    // An out-of-room channel gives satellite 0, as does a TP reference beyond the room (through
    // ZeroTP).
    return TPAt(CHList[channelIndex].TP).Satellite;
}

void TDatabase::Clear() {
    *this = TDatabase{};
}

bool TDatabase::operator==(const TDatabase& other) const {
    // The counters are compared first, so databases with different counts return before any array
    // is walked.
    return LNBCount == other.LNBCount && SATCount == other.SATCount && TPCount == other.TPCount &&
           CHCount == other.CHCount && EncryptCount == other.EncryptCount &&
           DevSettings == other.DevSettings && SpectList == other.SpectList &&
           UsedEqual(LNBList, other.LNBList, LNBCount) &&
           UsedEqual(SATList, other.SATList, SATCount) &&
           UsedEqual(TPList, other.TPList, TPCount) && UsedEqual(CHList, other.CHList, CHCount) &&
           UsedEqual(EncryptList, other.EncryptList, EncryptCount);
}
