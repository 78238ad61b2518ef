// The one rule that pairs transponders (import, compare, check): the nearest frequency
// within 2 MHz, the first in table order on a tie, at the ends of the frequency range too.
#include "uTransponderPairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The table index of the candidate chosen among (frequency, table index) pairs, -1 for
// none; the candidates are scanned in rising frequency order from the lowest that pairs,
// as the import and the compare scan their sorted candidates.
int Chosen(unsigned frequency, std::vector<TPairingCandidate> candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.Frequency != b.Frequency ? a.Frequency < b.Frequency : a.Index < b.Index;
    });
    const auto first = std::find_if(candidates.begin(), candidates.end(), [&](const auto& c) {
        return c.Frequency >= LowestPairingFrequency(frequency);
    });
    const auto best =
        NearestTransponder(frequency, first, candidates.end(), [](auto it) { return *it; });
    return best == candidates.end() ? -1 : int(best->Index);
}

TEST(TransponderPairing, NearestWithinTwoMHzFirstInTableOrderOnATie) {
    const struct {
        const char* What;
        unsigned Frequency;
        std::vector<TPairingCandidate> Candidates;
        int Chosen;
    } cases[] = {
        {"the same frequency", 11000, {{10999, 0}, {11000, 1}}, 1},
        {"2 MHz above and below pair, 3 MHz do not", 11000, {{11003, 0}, {10998, 1}}, 1},
        {"2 MHz above", 11000, {{10997, 0}, {11002, 1}}, 1},
        {"nothing within 2 MHz", 11000, {{10997, 0}, {11003, 1}}, -1},
        {"the nearest, not the first in table order", 11000, {{11002, 0}, {10999, 1}}, 1},
        {"a tie: the first in table order, the lower frequency",
         11000,
         {{10998, 0}, {11002, 1}},
         0},
        {"a tie: the first in table order, the higher frequency",
         11000,
         {{11002, 0}, {10998, 1}},
         0},
        {"a tie on one frequency", 11000, {{11001, 4}, {11001, 2}}, 2},
        {"at the bottom of the range", 1, {{0, 0}, {3, 1}}, 0},
        {"at the top of the range", 65535, {{65533, 0}, {65532, 1}}, 0},
        {"no candidates", 11000, {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chosen(c.Frequency, c.Candidates), c.Chosen) << c.What;
    EXPECT_TRUE(WithinPairing(11000, 10998));
    EXPECT_TRUE(WithinPairing(10998, 11000));
    EXPECT_FALSE(WithinPairing(11003, 11000));
}

} // namespace
