// Two small databases made from arbitrary bytes (references anywhere, repeated orbits,
// frequencies and SIDs), compared, written as lines, and every difference taken: nothing
// may read or write outside a table, and what is taken keeps within the room.
#include "uCompare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

class TBytes {
public:
    TBytes(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    template <typename T> T Take() {
        T value{};
        const size_t n = std::min(sizeof value, Size - std::min(Size, At));
        std::memcpy(&value, Data + At, n);
        At += sizeof value;
        return value;
    }

private:
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
};

template <typename TRec> void Fill(TBytes& bytes, std::vector<TRec>& table, unsigned most) {
    table.resize(bytes.Take<uint8_t>() % (most + 1));
    for (TRec& r : table)
        r = bytes.Take<TRec>(); // field values only; the padding is never compared
}

TDatabaseImage Image(TBytes& bytes) {
    TDatabaseImage db;
    Fill(bytes, db.LNBs, 4);
    Fill(bytes, db.SATs, 6);
    Fill(bytes, db.TPs, 12);
    Fill(bytes, db.CHs, 20);
    for (TTPRec& t : db.TPs)
        t.Frequency = uint16_t(11000 + t.Frequency % 8); // close frequencies pair
    for (TChannelRec& c : db.CHs)
        c.SID %= 4; // repeated SIDs
    for (TSATRec& s : db.SATs)
        s.Orbit %= 3; // repeated orbits
    db.Spects.resize(MaxSpect);
    db.Settings.Volume = bytes.Take<uint8_t>();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBytes bytes(data, size);
    const TDatabaseImage a = Image(bytes);
    const TDatabaseImage b = Image(bytes);
    const TComparison cmp = CompareDatabases(a, b);
    for (const TDifference& d : cmp.Differences)
        if (DifferenceLine(d, a, b).empty())
            std::abort();
    if (CompareDatabases(a, a).Same() != true)
        std::abort();
    a.Put();
    const TTakePlan plan = PlanTake(cmp, b, std::vector<uint8_t>(cmp.Differences.size(), 1));
    if (ApplyTake(plan, b) != plan.Fits())
        std::abort();
    if (SATCount > MaxSAT || TPCount > MaxTP || CHCount > MaxCH)
        std::abort();
    return 0;
}
