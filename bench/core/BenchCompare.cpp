// Comparing two full databases (248 satellites, 6000 transponders, 10000 channels, half
// of the channels changed or moved to another transponder, every table in another order)
// beside sorting the channel table by SID once.
#include "BenchHarness.h"
#include "uCompare.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

// Both databases are held through unique_ptr, so the static pair keeps them on the heap.
struct TPair {
    std::unique_ptr<TDatabase> A, B;
};

const TPair& FullPair() {
    // Built once, on the first call; the setups below call FullPair, so the building happens
    // outside the timed spans.
    static const TPair pair = [] {
        TPair p{std::make_unique<TDatabase>(), std::make_unique<TDatabase>()};
        TDatabase& a = *p.A;
        a.LNBCount = 4;
        for (unsigned s = 0; s < SATInsertLimit; ++s) {
            TSATRec sat;
            StrToName16("SAT " + std::to_string(s), sat.Descr);
            // Odd satellites also get the 0x8000 bit: for s = 3 the orbit is 21 | 0x8000 = 0x8015.
            sat.Orbit = uint16_t(s * 7 % 1800 | (s % 2 ? 0x8000 : 0));
            a.SATList[a.SATCount++] = sat;
        }
        for (unsigned t = 0; t < TPInsertLimit; ++t) {
            TTPRec tp;
            // Transponders go round the satellites; each full round steps the frequency by 10 and
            // flips the polarity, so t = SATInsertLimit + 2 is satellite 2 at 10710, polarity 1.
            tp.Satellite = uint8_t(t % SATInsertLimit);
            tp.Frequency = uint16_t(10700 + 10 * (t / SATInsertLimit));
            tp.Polarity = uint8_t(t / SATInsertLimit % 2);
            tp.SymbolRate = 27500;
            a.TPList[a.TPCount++] = tp;
        }
        for (unsigned c = 0; c < CHInsertLimit; ++c) {
            TChannelRec ch;
            ch.TP = uint16_t(c % TPInsertLimit);
            // For c = 3 the SID is 39.
            ch.SID = uint16_t(c * 13 % 30000);
            StrToName16("Kanal " + std::to_string(c), ch.Channel);
            ch.VideoPID = uint16_t(100 + c % 8000);
            ch.AudioPID = uint16_t(ch.VideoPID + 1);
            a.CHList[a.CHCount++] = ch;
        }
        // B: every second channel changed (a PID) or moved to another transponder, and
        // every table in another order.
        const auto copy = std::make_unique<TDatabase>(a);
        TDatabase& b = *copy;
        // Even channels change: c % 4 == 0 gets VideoPID + 1, c % 4 == 2 moves to the next
        // transponder, wrapping at TPInsertLimit; odd channels stay equal.
        for (unsigned c = 0; c < CHInsertLimit; c += 2) {
            if (c % 4 == 0)
                b.CHList[c].VideoPID = uint16_t(b.CHList[c].VideoPID + 1);
            else
                b.CHList[c].TP = uint16_t((b.CHList[c].TP + 1) % TPInsertLimit);
        }
        // A fixed seed gives the same shuffled B on every run.
        std::mt19937 rng(5);
        auto shuffled = [&](size_t n) {
            std::vector<unsigned> order(n);
            std::iota(order.begin(), order.end(), 0u);
            std::shuffle(order.begin(), order.end(), rng);
            return order;
        };
        // satAt[i] is where record i of b lands in shuffledB, and likewise for tpAt and chAt.
        const std::vector<unsigned> satAt = shuffled(b.SATCount);
        const std::vector<unsigned> tpAt = shuffled(b.TPCount);
        const std::vector<unsigned> chAt = shuffled(b.CHCount);
        TDatabase& shuffledB = *p.B;
        // The whole of b is copied first, so the counts and any fields outside the three lists
        // match b.
        shuffledB = b;
        for (size_t i = 0; i < b.SATCount; ++i)
            shuffledB.SATList[satAt[i]] = b.SATList[i];
        for (size_t i = 0; i < b.TPCount; ++i) {
            shuffledB.TPList[tpAt[i]] = b.TPList[i];
            // The satellite reference goes through the same permutation, so each transponder still
            // names its own satellite at its new place.
            shuffledB.TPList[tpAt[i]].Satellite = uint8_t(satAt[b.TPList[i].Satellite]);
        }
        for (size_t i = 0; i < b.CHCount; ++i) {
            shuffledB.CHList[chAt[i]] = b.CHList[i];
            // Channels are remapped the same way, so only the changes made above remain real
            // differences.
            shuffledB.CHList[chAt[i]].TP = uint16_t(tpAt[b.CHList[i].TP]);
        }
        return p;
    }();
    return pair;
}

std::vector<TChannelRec> Sorted;

// The baseline copies A's channels and sorts them by SID; FullPair is already built by the setup,
// so only the copy and sort are timed.
void SortChannelsOnce() {
    const TDatabase& a = *FullPair().A;
    Sorted.assign(a.CHList.begin(), a.CHList.begin() + a.CHCount);
    std::sort(Sorted.begin(), Sorted.end(),
              [](const TChannelRec& x, const TChannelRec& y) { return x.SID < y.SID; });
    BenchKeep(Sorted.data());
}

TRegisterBench CompareFigure({"compare full databases (vs one CH sort)", [] { FullPair(); },
                              [] {
                                  const TPair& p = FullPair();
                                  const TComparison cmp = CompareDatabases(*p.A, *p.B);
                                  BenchKeep(cmp.Differences.data());
                              },
                              [] { FullPair(); }, SortChannelsOnce});

} // namespace
