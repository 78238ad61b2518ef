// When two transponders are the same one for a user: the same satellite and polarity
// and frequencies at most TransponderPairingMHz apart (lists and databases round the
// frequency differently, and a transponder's published frequency drifts by a MHz or
// two). The import matches a list's entries to the table by it, the compare pairs two
// databases' transponders by it and the check reports transponders that close together.
//
// The rule for one transponder and several candidates: the nearest frequency within
// TransponderPairingMHz, the first in table order on a tie. The candidates come as
// positions of the caller's own ordered structure (a table, a sorted set, a list of
// keys), so the rule does not depend on where the records are kept.
#pragma once

#include <iterator>

constexpr unsigned TransponderPairingMHz = 2;

// The lowest and the highest frequency (MHz) that pair with `frequency`.
constexpr unsigned LowestPairingFrequency(unsigned frequency) {
    return frequency >= TransponderPairingMHz ? frequency - TransponderPairingMHz : 0;
}
constexpr unsigned HighestPairingFrequency(unsigned frequency) {
    return frequency + TransponderPairingMHz;
}

// Whether transponders at these two frequencies pair (polarity and satellite aside).
constexpr bool WithinPairing(unsigned a, unsigned b) {
    return (a > b ? a - b : b - a) <= TransponderPairingMHz;
}

// A candidate as the rule sees it.
struct TPairingCandidate {
    unsigned Frequency; // MHz
    unsigned Index;     // its place in table order
};

// The candidate for a transponder at `frequency`: the positions from `first` to `last`
// (stepping with `next`) hold candidates of its satellite and polarity in rising order of
// frequency, the first of them at or below LowestPairingFrequency(frequency) or later;
// `candidateOf(position)` gives a candidate's frequency and table index. Returns the
// position of the nearest within TransponderPairingMHz, the first in table order on a
// tie; `last` when none is that near. Only the positions up to the first one above
// HighestPairingFrequency(frequency) are looked at.
template <typename TPosition, typename TCandidateOf, typename TNext>
TPosition NearestTransponder(unsigned frequency, TPosition first, TPosition last,
                             TCandidateOf&& candidateOf, TNext&& next) {
    TPosition best = last;
    unsigned bestDiff = TransponderPairingMHz + 1, bestIndex = 0;
    for (TPosition p = first; p != last; p = next(p)) {
        const TPairingCandidate c = candidateOf(p);
        if (c.Frequency > HighestPairingFrequency(frequency))
            break;
        if (c.Frequency < LowestPairingFrequency(frequency))
            continue;
        const unsigned diff =
            c.Frequency > frequency ? c.Frequency - frequency : frequency - c.Frequency;
        if (diff < bestDiff || (diff == bestDiff && c.Index < bestIndex)) {
            best = p;
            bestDiff = diff;
            bestIndex = c.Index;
        }
    }
    return best;
}

// The same over an iterator range, stepping with ++.
template <typename TIterator, typename TCandidateOf>
TIterator NearestTransponder(unsigned frequency, TIterator first, TIterator last,
                             TCandidateOf&& candidateOf) {
    return NearestTransponder(frequency, first, last, candidateOf,
                              [](TIterator p) { return std::next(p); });
}
