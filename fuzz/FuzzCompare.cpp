// Two small databases made from arbitrary bytes (references anywhere, repeated orbits,
// frequencies and SIDs), compared, written as lines, and every difference taken: nothing
// may read or write outside a table, and what is taken keeps within the room.
#include "uCompare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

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

template <typename TRec, size_t Room, typename TCount>
void Fill(TBytes& bytes, std::array<TRec, Room>& table, TCount& count, unsigned most) {
    count = TCount(bytes.Take<uint8_t>() % (most + 1));
    for (unsigned i = 0; i < count; ++i)
        table[i] = bytes.Take<TRec>(); // field values only; the padding is never compared
}

void Fill(TBytes& bytes, TDatabase* db) {
    db->Clear();
    Fill(bytes, db->LNBList, db->LNBCount, 4);
    Fill(bytes, db->SATList, db->SATCount, 6);
    Fill(bytes, db->TPList, db->TPCount, 12);
    Fill(bytes, db->CHList, db->CHCount, 20);
    for (unsigned i = 0; i < db->TPCount; ++i) // close frequencies pair
        db->TPList[i].Frequency = uint16_t(11000 + db->TPList[i].Frequency % 8);
    for (unsigned i = 0; i < db->CHCount; ++i)
        db->CHList[i].SID %= 4; // repeated SIDs
    for (unsigned i = 0; i < db->SATCount; ++i)
        db->SATList[i].Orbit %= 3; // repeated orbits
    db->DevSettings.Volume = bytes.Take<uint8_t>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBytes bytes(data, size);
    // The same three databases for every input, each cleared or overwritten first: new
    // half-megabyte values for each input would cost the fuzzer most of its speed under
    // the address sanitizer.
    static const auto a = std::make_unique<TDatabase>();
    static const auto b = std::make_unique<TDatabase>();
    static const auto db = std::make_unique<TDatabase>();
    Fill(bytes, a.get());
    Fill(bytes, b.get());
    const TComparison cmp = CompareDatabases(*a, *b);
    for (const TDifference& d : cmp.Differences)
        if (DifferenceLine(d, *a, *b).empty())
            std::abort();
    if (CompareDatabases(*a, *a).Same() != true)
        std::abort();
    *db = *a;
    const TTakePlan plan = PlanTake(*db, cmp, *b, std::vector<uint8_t>(cmp.Differences.size(), 1));
    if (ApplyTake(*db, plan, *b) != plan.Fits())
        std::abort();
    if (db->SATCount > MaxSAT || db->TPCount > MaxTP || db->CHCount > MaxCH)
        std::abort();
    return 0;
}
