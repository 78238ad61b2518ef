// Comparing two full databases (248 satellites, 6000 transponders, 10000 channels, half
// of the channels changed or moved to another transponder, every table in another order)
// beside sorting the channel table by SID once.
#include "BenchHarness.h"
#include "uCompare.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

struct TPair {
    TDatabaseImage A, B;
};

const TPair& FullPair() {
    static const TPair pair = [] {
        TPair p;
        TDatabaseImage& a = p.A;
        a.LNBs.resize(4);
        a.Spects.resize(MaxSpect);
        for (unsigned s = 0; s < SATInsertLimit; ++s) {
            TSATRec sat;
            StrToName16("SAT " + std::to_string(s), sat.Descr);
            sat.Orbit = uint16_t(s * 7 % 1800 | (s % 2 ? 0x8000 : 0));
            a.SATs.push_back(sat);
        }
        for (unsigned t = 0; t < TPInsertLimit; ++t) {
            TTPRec tp;
            tp.Satellite = uint8_t(t % SATInsertLimit);
            tp.Frequency = uint16_t(10700 + 10 * (t / SATInsertLimit));
            tp.Polarity = uint8_t(t / SATInsertLimit % 2);
            tp.SymbolRate = 27500;
            a.TPs.push_back(tp);
        }
        for (unsigned c = 0; c < CHInsertLimit; ++c) {
            TChannelRec ch;
            ch.TP = uint16_t(c % TPInsertLimit);
            ch.SID = uint16_t(c * 13 % 30000);
            StrToName16("Kanal " + std::to_string(c), ch.Channel);
            ch.VideoPID = uint16_t(100 + c % 8000);
            ch.AudioPID = uint16_t(ch.VideoPID + 1);
            a.CHs.push_back(ch);
        }
        // B: every second channel changed (a PID) or moved to another transponder, and
        // every table in another order.
        TDatabaseImage b = a;
        for (unsigned c = 0; c < CHInsertLimit; c += 2) {
            if (c % 4 == 0)
                b.CHs[c].VideoPID = uint16_t(b.CHs[c].VideoPID + 1);
            else
                b.CHs[c].TP = uint16_t((b.CHs[c].TP + 1) % TPInsertLimit);
        }
        std::mt19937 rng(5);
        auto shuffled = [&](size_t n) {
            std::vector<unsigned> order(n);
            std::iota(order.begin(), order.end(), 0u);
            std::shuffle(order.begin(), order.end(), rng);
            return order;
        };
        const std::vector<unsigned> satAt = shuffled(b.SATs.size());
        const std::vector<unsigned> tpAt = shuffled(b.TPs.size());
        const std::vector<unsigned> chAt = shuffled(b.CHs.size());
        p.B = b;
        for (size_t i = 0; i < b.SATs.size(); ++i)
            p.B.SATs[satAt[i]] = b.SATs[i];
        for (size_t i = 0; i < b.TPs.size(); ++i) {
            p.B.TPs[tpAt[i]] = b.TPs[i];
            p.B.TPs[tpAt[i]].Satellite = uint8_t(satAt[b.TPs[i].Satellite]);
        }
        for (size_t i = 0; i < b.CHs.size(); ++i) {
            p.B.CHs[chAt[i]] = b.CHs[i];
            p.B.CHs[chAt[i]].TP = uint16_t(tpAt[b.CHs[i].TP]);
        }
        return p;
    }();
    return pair;
}

std::vector<TChannelRec> Sorted;

void SortChannelsOnce() {
    const TDatabaseImage& a = FullPair().A;
    Sorted.assign(a.CHs.begin(), a.CHs.end());
    std::sort(Sorted.begin(), Sorted.end(),
              [](const TChannelRec& x, const TChannelRec& y) { return x.SID < y.SID; });
    BenchKeep(Sorted.data());
}

TRegisterBench CompareFigure({"compare full databases (vs one CH sort)", [] { FullPair(); },
                              [] {
                                  const TPair& p = FullPair();
                                  const TComparison cmp = CompareDatabases(p.A, p.B);
                                  BenchKeep(cmp.Differences.data());
                              },
                              [] { FullPair(); }, SortChannelsOnce});

} // namespace
