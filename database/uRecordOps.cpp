// Removal of records with their dependants, and moves with the references renumbered.
// Each operation gives the tables that removing or moving one record at a time would
// give, but works in one compacting pass per table.
#include "uDatabase.h"

#include <algorithm>

namespace {

// Shift the records behind `index` down by one place (the vacated last entry is kept).
template <typename TRecordArray>
void CloseGap(TRecordArray& table, unsigned count, unsigned index) {
    std::copy(table.begin() + index + 1, table.begin() + count, table.begin() + index);
}

// Move record `from` to position `to`, the records between moving one place.
template <typename TRecordArray>
void RotateRecord(TRecordArray& table, unsigned from, unsigned to) {
    if (to < from)
        std::rotate(table.begin() + to, table.begin() + from, table.begin() + from + 1);
    else
        std::rotate(table.begin() + from, table.begin() + from + 1, table.begin() + to + 1);
}

// The new value of a reference after record `from` moved to `to`. A reference parked on
// the move mark before the move ends on the moved record, as the editors' moves leave it.
template <typename T> T RenumberForMove(T ref, unsigned from, unsigned to, T mark) {
    if (ref == from || ref == mark)
        return T(to);
    if (to < from && ref >= to && ref < from)
        return T(ref + 1);
    if (to > from && ref > from && ref <= to)
        return T(ref - 1);
    return ref;
}

// Removes the transponders flagged in `removed` (indices below TPCount) together with
// their channels, renumbering every channel's TP; `satelliteRemoved` is the satellite
// whose transponders go, or -1 when no satellite is removed.
void RemoveTransponders(TDatabase& db, const std::vector<uint8_t>& removed, int satelliteRemoved) {
    const unsigned tpCount = db.TPCount;
    // Per transponder, and one more for a reference beyond the table: the removed
    // transponders below it, and whether it goes. An import may remove thousands of
    // transponders in no order, so every record is written and the place moves on only
    // for those that stay, without a branch per record.
    std::vector<uint16_t> before(tpCount + 1, 0);
    std::vector<uint8_t> goes(tpCount + 1, 0);
    for (unsigned i = 0; i < tpCount; ++i) {
        goes[i] = removed[i] ? 1 : 0;
        before[i + 1] = uint16_t(before[i] + goes[i]);
    }

    // (A record is copied whole and its reference set afterwards: changing a field of a
    // copy on the way costs the processor far more.)
    unsigned w = 0;
    for (unsigned i = 0; i < db.CHCount; ++i) {
        const unsigned tp = db.CHList[i].TP;
        const unsigned at = std::min(tp, tpCount);
        db.CHList[w] = db.CHList[i];
        db.CHList[w].TP = uint16_t(tp - before[at]);
        w += 1u - goes[at];
    }
    db.CHCount = uint16_t(w);

    w = 0;
    for (unsigned i = 0; i < tpCount; ++i) {
        const unsigned satellite = db.TPList[i].Satellite;
        db.TPList[w] = db.TPList[i];
        if (satelliteRemoved >= 0 && satellite > unsigned(satelliteRemoved))
            db.TPList[w].Satellite = uint8_t(satellite - 1);
        w += 1u - goes[i];
    }
    db.TPCount = uint16_t(w);
}

// A flag for each of `count` records, set for the given indices; repeated indices and
// those not below the count are ignored. `flagged` gets the number set.
std::vector<uint8_t> Flags(std::span<const unsigned> indices, unsigned count, unsigned& flagged) {
    std::vector<uint8_t> flags(count, 0);
    flagged = 0;
    for (unsigned i : indices) {
        if (i < count && !flags[i]) {
            flags[i] = 1;
            ++flagged;
        }
    }
    return flags;
}

} // namespace

bool DeleteChannel(TDatabase& db, unsigned index) {
    if (index >= db.CHCount)
        return false;
    CloseGap(db.CHList, db.CHCount, index);
    --db.CHCount;
    return true;
}

unsigned DeleteChannels(TDatabase& db, std::span<const unsigned> indices) {
    unsigned count = db.CHCount;
    unsigned n = 0;
    const std::vector<uint8_t> removed = Flags(indices, count, n);
    if (n == 0)
        return 0;
    unsigned w = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (!removed[i])
            db.CHList[w++] = db.CHList[i];
    }
    db.CHCount = uint16_t(w);
    return n;
}

bool DeleteTP(TDatabase& db, unsigned index) {
    if (index >= db.TPCount)
        return false;
    std::vector<uint8_t> removed(db.TPCount, 0);
    removed[index] = 1;
    RemoveTransponders(db, removed, -1);
    return true;
}

unsigned DeleteTPs(TDatabase& db, std::span<const unsigned> indices) {
    unsigned n = 0;
    const std::vector<uint8_t> removed = Flags(indices, db.TPCount, n);
    if (n > 0)
        RemoveTransponders(db, removed, -1);
    return n;
}

bool DeleteSatellite(TDatabase& db, unsigned index) {
    if (index >= db.SATCount)
        return false;
    std::vector<uint8_t> removed(db.TPCount, 0);
    for (unsigned i = 0; i < db.TPCount; ++i)
        removed[i] = db.TPList[i].Satellite == index;
    RemoveTransponders(db, removed, int(index));
    CloseGap(db.SATList, db.SATCount, index);
    --db.SATCount;
    return true;
}

bool MoveSatellite(TDatabase& db, unsigned from, unsigned to) {
    if (from >= db.SATCount || to >= db.SATCount || from == to)
        return false;
    for (unsigned i = 0; i < db.TPCount; ++i)
        db.TPList[i].Satellite =
            RenumberForMove<uint8_t>(db.TPList[i].Satellite, from, to, SatelliteMoveMark);
    RotateRecord(db.SATList, from, to);
    return true;
}

bool MoveTP(TDatabase& db, unsigned from, unsigned to) {
    if (from >= db.TPCount || to >= db.TPCount || from == to)
        return false;
    for (unsigned i = 0; i < db.CHCount; ++i)
        db.CHList[i].TP = RenumberForMove<uint16_t>(db.CHList[i].TP, from, to, TPMoveMark);
    RotateRecord(db.TPList, from, to);
    return true;
}

bool MoveChannel(TDatabase& db, unsigned from, unsigned to) {
    if (from >= db.CHCount || to >= db.CHCount || from == to)
        return false;
    RotateRecord(db.CHList, from, to);
    return true;
}

int AppendSatellite(TDatabase& db) {
    if (db.SATCount >= SATInsertLimit)
        return -1;
    db.SATList[db.SATCount] = TSATRec{};
    return db.SATCount++;
}

int AppendTP(TDatabase& db) {
    if (db.TPCount >= TPInsertLimit)
        return -1;
    db.TPList[db.TPCount] = TTPRec{};
    return db.TPCount++;
}

int AppendChannel(TDatabase& db) {
    if (db.CHCount >= CHInsertLimit)
        return -1;
    TChannelRec channel{};
    channel.AudioCodec = 1; // the meter's default audio codec for a new channel
    db.CHList[db.CHCount] = channel;
    return db.CHCount++;
}
