// The comparison of two databases: pairing by what identifies a record, the readable
// lines, and taking differences into the tables within their room.
#include "uCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint16_t East = 0x8000;
constexpr uint8_t Ver = 0, Hor = 1;

TSATRec Sat(const char* name, uint16_t orbit) {
    TSATRec s;
    StrToName16(name, s.Descr);
    s.Orbit = orbit;
    return s;
}

TTPRec Tp(uint8_t satellite, uint16_t frequency, uint8_t polarity, uint16_t symbolRate = 22000) {
    TTPRec t;
    t.Satellite = satellite;
    t.Frequency = frequency;
    t.Polarity = polarity;
    t.SymbolRate = symbolRate;
    return t;
}

TChannelRec Ch(uint16_t tp, uint16_t sid, const char* name) {
    TChannelRec c;
    c.TP = tp;
    c.SID = sid;
    StrToName16(name, c.Channel);
    c.AudioCodec = 1;
    return c;
}

// Two LNBs; Astra 19.2E with two horizontal transponders, Hotbird 13.0E with one
// vertical; three channels.
// Appends a record to its table.
void Add(TDatabase& db, const TSATRec& s) {
    db.SATList[db.SATCount++] = s;
}
void Add(TDatabase& db, const TTPRec& t) {
    db.TPList[db.TPCount++] = t;
}
void Add(TDatabase& db, const TChannelRec& c) {
    db.CHList[db.CHCount++] = c;
}

TDatabase Base() {
    TDatabase db;
    db.LNBCount = 2;
    StrToName16("Universal", db.LNBList[0].Descr);
    db.LNBList[0].LO1Freq = 9750;
    for (const TSATRec& s : {Sat("Astra", East | 192), Sat("Hotbird", East | 130)})
        Add(db, s);
    for (const TTPRec& t : {Tp(0, 11362, Hor), Tp(0, 11494, Hor), Tp(1, 10992, Ver, 27500)})
        Add(db, t);
    for (const TChannelRec& c :
         {Ch(0, 28106, "Das Erste"), Ch(0, 28107, "Phoenix"), Ch(2, 3401, "Rai 1")})
        Add(db, c);
    return db;
}

std::vector<std::string> Lines(const TDatabase& a, const TDatabase& b) {
    const TComparison cmp = CompareDatabases(a, b);
    std::vector<std::string> lines;
    for (const TDifference& d : cmp.Differences)
        lines.push_back(DifferenceLine(d, a, b));
    return lines;
}

struct TPairCase {
    const char* Name;
    std::function<void(TDatabase& a, TDatabase& b)> Make;
    std::vector<std::string> Expected;
};

class CompareTable : public testing::TestWithParam<TPairCase> {};

TEST_P(CompareTable, GivesTheExpectedDifferences) {
    TDatabase a = Base(), b = Base();
    GetParam().Make(a, b);
    EXPECT_EQ(Lines(a, b), GetParam().Expected);
}

// B's tables in another order, every reference renumbered: nothing differs.
void Reorder(TDatabase& b) {
    const auto sats = b.SATList.begin();
    const auto tps = b.TPList.begin();
    const auto chs = b.CHList.begin();
    std::reverse(sats, sats + b.SATCount);
    for (auto t = tps; t != tps + b.TPCount; ++t)
        t->Satellite = uint8_t(b.SATCount - 1 - t->Satellite);
    std::reverse(tps, tps + b.TPCount);
    for (auto c = chs; c != chs + b.CHCount; ++c)
        c->TP = uint16_t(b.TPCount - 1 - c->TP);
    std::rotate(chs, chs + 1, chs + b.CHCount);
}

const TPairCase PairCases[] = {
    {"Identical", [](TDatabase&, TDatabase&) {}, {}},
    {"FieldPerKind",
     [](TDatabase&, TDatabase& b) {
         b.LNBList[0].LO1Freq = 9751;
         StrToName16("Astra 1", b.SATList[0].Descr);
         b.TPList[0].SymbolRate = 23000;
         b.CHList[2].VideoPID = 512;
         b.DevSettings.Backlit = 3;
     },
     {"LNB 0 \"Universal\": LO1 9750 -> 9751",
      "satellite 19.2E \"Astra\": name \"Astra\" -> \"Astra 1\"",
      "transponder 19.2E 11362 H: symbol rate 22000 -> 23000",
      "channel 13.0E 10992 V SID 3401 \"Rai 1\": video PID 0 -> 512", "settings: Backlit 0 -> 3"}},
    {"MovedToOtherIndicesButTheSame", [](TDatabase&, TDatabase& b) { Reorder(b); }, {}},
    {"ChannelMovedToAnotherTransponder",
     [](TDatabase&, TDatabase& b) { b.CHList[1].TP = 1; },
     {"channel 19.2E 11362 H SID 28107 \"Phoenix\": only in A",
      "channel 19.2E 11494 H SID 28107 \"Phoenix\": only in B"}},
    {"SatelliteOnlyInBWithItsTransponders",
     [](TDatabase&, TDatabase& b) {
         Add(b, Sat("Eutelsat", 70)); // 7.0W
         Add(b, Tp(2, 11000, Ver));
         Add(b, Tp(2, 11010, Hor));
         Add(b, Ch(4, 7, "Seven"));
     },
     {"satellite 7.0W \"Eutelsat\": only in B", "transponder 7.0W 11000 V: only in B",
      "transponder 7.0W 11010 H: only in B", "channel 7.0W 11010 H SID 7 \"Seven\": only in B"}},
    {"FrequencyWithin2MHzIsTheSameTransponder",
     [](TDatabase&, TDatabase& b) {
         b.TPList[0].Frequency = 11364;
         b.TPList[1].Frequency = 11497; // 3 MHz away: another transponder, its channels too
     },
     {"transponder 19.2E 11362 H: frequency 11362 -> 11364", "transponder 19.2E 11494 H: only in A",
      "transponder 19.2E 11497 H: only in B"}},
    {"NearestWinsAndTiesGoToTheFirst",
     [](TDatabase& a, TDatabase& b) {
         // A: 11362, 11494, 11364 (all H on Astra); B's 11363 is 1 MHz from both
         // 11362 and 11364 and takes the first, B's 11365 then takes 11364.
         Add(a, Tp(0, 11364, Hor));
         b.TPList[0].Frequency = 11363;
         Add(b, Tp(0, 11365, Hor));
     },
     {"transponder 19.2E 11362 H: frequency 11362 -> 11363",
      "transponder 19.2E 11364 H: frequency 11364 -> 11365"}},
    {"PolarityKeepsTranspondersApart",
     [](TDatabase&, TDatabase& b) { b.TPList[2].Polarity = Hor; },
     {"transponder 13.0E 10992 V: only in A", "transponder 13.0E 10992 H: only in B",
      "channel 13.0E 10992 V SID 3401 \"Rai 1\": only in A",
      "channel 13.0E 10992 H SID 3401 \"Rai 1\": only in B"}},
    {"RepeatedOrbitsAndSIDsPairKthWithKth",
     [](TDatabase& a, TDatabase& b) {
         for (TDatabase* db : {&a, &b}) {
             Add(*db, Sat("Astra B", East | 192));
             Add(*db, Tp(2, 11362, Hor));
             Add(*db, Ch(0, 28106, "Das Erste HD"));
         }
         // B's second Astra has another DiSEqC port; its second SID 28106 another name.
         b.SATList[2].DiseqcPort = 1;
         StrToName16("Erste HD", b.CHList[3].Channel);
     },
     {"satellite 19.2E \"Astra B\": DiSEqC port NONE (0) -> NONE (1)",
      "channel 19.2E 11362 H SID 28106 \"Das Erste HD\": name \"Das Erste HD\" -> \"Erste HD\""}},
    {"UnderAnUnpairedParentOnlyInItsFile",
     [](TDatabase&, TDatabase& b) { b.SATList[1].Orbit = East | 160; },
     {"satellite 13.0E \"Hotbird\": only in A", "satellite 16.0E \"Hotbird\": only in B",
      "transponder 13.0E 10992 V: only in A", "transponder 16.0E 10992 V: only in B",
      "channel 13.0E 10992 V SID 3401 \"Rai 1\": only in A",
      "channel 16.0E 10992 V SID 3401 \"Rai 1\": only in B"}},
    {"DanglingReferencesPairBySameReference",
     [](TDatabase& a, TDatabase& b) {
         for (TDatabase* db : {&a, &b}) {
             Add(*db, Tp(200, 12000, Ver));
             Add(*db, Ch(900, 5, "Lost"));
             Add(*db, Ch(901, 5, "Lost too"));
         }
         b.TPList[3].SymbolRate = 1000;
         b.CHList[4].TP = 902; // another missing transponder: not the same channel
     },
     {"transponder satellite 200? 12000 V: symbol rate 22000 -> 1000",
      "channel transponder 901? SID 5 \"Lost too\": only in A",
      "channel transponder 902? SID 5 \"Lost too\": only in B"}},
    {"SameTextShowsWhatIsStored",
     [](TDatabase& a, TDatabase& b) {
         b.LNBList[0].LNBPower = 7;     // no text of its own: reads OFF as 0 does
         b.CHList[0].AudioCodec = 3;    // MPEG as 1
         b.CHList[1].Channel[10] = 'X'; // a byte after the name's end
         a.SATList[1].DiseqcType = b.SATList[1].DiseqcType = 1;
         b.SATList[1].DiseqcPort = 2; // TONE A as 0
     },
     {"LNB 0 \"Universal\": LNB power OFF (0) -> OFF (7)",
      "satellite 13.0E \"Hotbird\": DiSEqC port TONE A (0) -> TONE A (2)",
      "channel 19.2E 11362 H SID 28106 \"Das Erste\": audio codec MPEG (1) -> MPEG (3)",
      "channel 19.2E 11362 H SID 28107 \"Phoenix\": name "
      "\"Phoenix\" (50 68 6F 65 6E 69 78 00 00 00 00 00 00 00 00 00) -> "
      "\"Phoenix\" (50 68 6F 65 6E 69 78 00 00 00 58 00 00 00 00 00)"}},
    {"DiseqcPortIsAlwaysText",
     [](TDatabase& a, TDatabase& b) {
         a.SATList[0].DiseqcPort = 48; // no DiSEqC type: the port is not used
         b.SATList[0].DiseqcType = 1;
         b.SATList[0].DiseqcPort = 1;
         b.SATList[1].DiseqcType = 2;
         b.SATList[1].DiseqcPort = 6; // PORT C: the port lists wrap
     },
     {"satellite 19.2E \"Astra\": DiSEqC type NONE -> TONE BURST, DiSEqC port NONE -> TONE B",
      "satellite 13.0E \"Hotbird\": DiSEqC type NONE -> DISEQC 1.0, DiSEqC port NONE -> PORT C"}},
    {"QuotesAndControlBytesInNamesEscaped",
     [](TDatabase& a, TDatabase& b) {
         StrToName16("Say \"Hi\"", a.CHList[2].Channel);
         StrToName16("C:\\TV\x01", b.CHList[2].Channel);
     },
     {"channel 13.0E 10992 V SID 3401 \"Say \\\"Hi\\\"\": name \"Say \\\"Hi\\\"\" -> "
      "\"C:\\\\TV\\x01\""}},
    {"LNBsByIndexSpectraAndEncryptList",
     [](TDatabase& a, TDatabase& b) {
         --b.LNBCount;
         b.SpectList[5].SpectByte = 1;
         a.EncryptCount = 1;
     },
     {"LNB 1 \"\": only in A", "spectrum 5: changed", "encrypt entry 0: only in A"}},
};

INSTANTIATE_TEST_SUITE_P(Pairs, CompareTable, testing::ValuesIn(PairCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Compare, CountsPerTable) {
    TDatabase a = Base(), b = Base();
    b.CHList[1].TP = 1;
    b.TPList[0].SymbolRate = 1;
    const TComparison cmp = CompareDatabases(a, b);
    EXPECT_EQ(cmp.CountsOf(TTable::SAT), (TCompareCounts{2, 0, 0, 0}));
    EXPECT_EQ(cmp.CountsOf(TTable::TP), (TCompareCounts{2, 1, 0, 0}));
    EXPECT_EQ(cmp.CountsOf(TTable::Channel), (TCompareCounts{2, 0, 1, 1}));
    EXPECT_EQ(cmp.CountsOf(TTable::Settings).Same, SettingsFieldCount());
    EXPECT_EQ(cmp.SatBOfA, (std::vector<int>{0, 1}));
}

// The pairing rules written the slow way, record by record, for tables the fast pairing
// must agree with: close and equal frequencies, odd polarity values, repeated orbits and
// SIDs, references beyond their table, records in no order.
struct TReferencePairs {
    std::vector<int> SatBOfA, TPBOfA;
    TCompareCounts Channels;
};

TReferencePairs ReferencePairs(const TDatabase& a, const TDatabase& b) {
    TReferencePairs r;
    // Satellites: the k-th of an orbit in A with the k-th of that orbit in B.
    std::vector<int> satAOfB(b.SATCount, -1);
    r.SatBOfA.assign(a.SATCount, -1);
    for (unsigned i = 0; i < a.SATCount; ++i)
        for (unsigned j = 0; j < b.SATCount; ++j)
            if (satAOfB[j] < 0 && b.SATList[j].Orbit == a.SATList[i].Orbit) {
                r.SatBOfA[i] = int(j);
                satAOfB[j] = int(i);
                break;
            }
    // Transponders: B's in table order, each taking the nearest unpaired one of A within
    // 2 MHz (the first in table order on a tie); beyond the table, the k-th with the k-th
    // of the same reference, polarity and frequency.
    r.TPBOfA.assign(a.TPCount, -1);
    std::vector<int> tpAOfB(b.TPCount, -1);
    for (unsigned j = 0; j < b.TPCount; ++j) {
        const TTPRec& y = b.TPList[j];
        int best = -1;
        unsigned bestDiff = 3;
        for (unsigned i = 0; i < a.TPCount; ++i) {
            const TTPRec& x = a.TPList[i];
            if (r.TPBOfA[i] >= 0 || x.Polarity != y.Polarity)
                continue;
            const bool inTables = y.Satellite < b.SATCount && x.Satellite < a.SATCount &&
                                  r.SatBOfA[x.Satellite] == int(y.Satellite);
            const bool beyond = y.Satellite >= b.SATCount && x.Satellite >= a.SATCount &&
                                x.Satellite == y.Satellite && x.Frequency == y.Frequency;
            const unsigned diff = unsigned(std::abs(int(x.Frequency) - int(y.Frequency)));
            if ((inTables || beyond) && diff < bestDiff) {
                best = int(i);
                bestDiff = diff;
            }
        }
        if (best >= 0) {
            r.TPBOfA[size_t(best)] = int(j);
            tpAOfB[j] = best;
        }
    }
    // Channels: the k-th of a SID under a transponder with the k-th under its partner;
    // beyond the table, the k-th of the same reference and SID.
    std::vector<uint8_t> pairedB(b.CHCount, 0);
    unsigned pairs = 0;
    for (unsigned i = 0; i < a.CHCount; ++i) {
        const TChannelRec& x = a.CHList[i];
        for (unsigned j = 0; j < b.CHCount; ++j) {
            const TChannelRec& y = b.CHList[j];
            const bool inTables = x.TP < a.TPCount && r.TPBOfA[x.TP] >= 0 &&
                                  r.TPBOfA[x.TP] == int(y.TP) && y.TP < b.TPCount;
            const bool beyond = x.TP >= a.TPCount && y.TP >= b.TPCount && x.TP == y.TP;
            if (pairedB[j] || x.SID != y.SID || !(inTables || beyond))
                continue;
            pairedB[j] = 1;
            ++pairs;
            TChannelRec moved = y;
            moved.TP = x.TP;
            ++(moved == x ? r.Channels.Same : r.Channels.Changed);
            break;
        }
    }
    r.Channels.OnlyInA = a.CHCount - pairs;
    r.Channels.OnlyInB = b.CHCount - pairs;
    return r;
}

TEST(Compare, PairsAsTheRulesSayOnRandomTables) {
    std::mt19937 rng(7);
    auto a = std::make_unique<TDatabase>(), b = std::make_unique<TDatabase>();
    auto fill = [&](TDatabase& db) {
        db.Clear();
        db.SATCount = uint8_t(1 + rng() % 6);
        for (unsigned s = 0; s < db.SATCount; ++s)
            db.SATList[s].Orbit = uint16_t(East | (1 + rng() % 4));
        db.TPCount = uint16_t(rng() % 120);
        for (unsigned t = 0; t < db.TPCount; ++t)
            db.TPList[t] = Tp(uint8_t(rng() % (db.SATCount + 2)), uint16_t(11000 + rng() % 12),
                              uint8_t(rng() % 8 == 0 ? 2 + rng() % 250 : rng() % 2),
                              uint16_t(27500 + rng() % 2));
        db.CHCount = uint16_t(rng() % 250);
        for (unsigned c = 0; c < db.CHCount; ++c) {
            db.CHList[c] = Ch(uint16_t(rng() % (db.TPCount + 3)), uint16_t(rng() % 6), "");
            db.CHList[c].VideoPID = uint16_t(rng() % 2);
        }
    };
    for (int round = 0; round < 300; ++round) {
        fill(*a);
        if (round % 2) { // B a copy with a few changes
            *b = *a;
            for (unsigned k = 0; k < 8 && b->TPCount; ++k)
                b->TPList[rng() % b->TPCount].Frequency += uint16_t(rng() % 4);
            for (unsigned k = 0; k < 8 && b->CHCount; ++k)
                b->CHList[rng() % b->CHCount].VideoPID ^= 1;
        } else {
            fill(*b);
        }
        const TComparison cmp = CompareDatabases(*a, *b);
        const TReferencePairs want = ReferencePairs(*a, *b);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(cmp.SatBOfA, want.SatBOfA);
        ASSERT_EQ(cmp.TPBOfA, want.TPBOfA);
        ASSERT_EQ(cmp.CountsOf(TTable::Channel), want.Channels);
    }
}

// ---------------------------------------------------------------------------------
// Taking differences

// A pair with every kind of takeable difference.
void MakeDifferentPair(TDatabase& a, TDatabase& b) {
    a = Base();
    b = Base();
    b.LNBList[1].LO2Freq = 10600;
    b.SATList[1].LNBPower = 1;
    b.TPList[0].SymbolRate = 27500;
    b.CHList[1].TP = 1;     // moved: only in A and only in B
    Add(a, Sat("Thor", 8)); // only in A, with a transponder and a channel
    Add(a, Tp(2, 10700, Ver));
    Add(a, Ch(3, 9, "Nine"));
    Add(a, Ch(1, 5, "Five"));    // only in A under a paired transponder
    Add(b, Sat("Eutelsat", 70)); // only in B with its own
    Add(b, Tp(2, 11000, Ver));
    Add(b, Ch(3, 7, "Seven"));
    Add(b, Ch(2, 8, "Eight")); // only in B under a paired transponder
    b.DevSettings.Volume = 9;
}

TEST(CompareTake, TakingEverythingLeavesNoTakeableDifference) {
    TDatabase a, b;
    MakeDifferentPair(a, b);
    TDatabase db = a;
    const TComparison cmp = CompareDatabases(a, b);
    ASSERT_FALSE(cmp.Same());
    const std::vector<uint8_t> all(cmp.Differences.size(), 1);
    const TTakePlan plan = PlanTake(db, cmp, b, all);
    ASSERT_TRUE(plan.Fits());
    ASSERT_TRUE(ApplyTake(db, plan, b));
    const TDatabase& after = db;
    EXPECT_EQ(Lines(after, b), std::vector<std::string>{}) << "left over";
    // The tables themselves (not only the pairing) hold B's records with valid references.
    for (unsigned i = 0; i < db.TPCount; ++i)
        EXPECT_LT(db.TPList[i].Satellite, db.SATCount);
    for (unsigned i = 0; i < db.CHCount; ++i)
        EXPECT_LT(db.CHList[i].TP, db.TPCount);
}

// The pair of MakeDifferentPair with A copied into `db`; the differences `choose` picks
// are taken into `db`.
void TakeFromDifferentPair(TDatabase& db, TDatabase& a, TDatabase& b,
                           const std::function<bool(const TDifference&)>& choose) {
    MakeDifferentPair(a, b);
    db = a;
    const TComparison cmp = CompareDatabases(a, b);
    std::vector<uint8_t> taken(cmp.Differences.size(), 0);
    for (size_t i = 0; i < cmp.Differences.size(); ++i)
        taken[i] = choose(cmp.Differences[i]);
    ASSERT_TRUE(ApplyTake(db, PlanTake(db, cmp, b, taken), b));
}

TEST(CompareTake, AChannelOnlyInBBringsItsMissingParents) {
    TDatabase db, a, b;
    TakeFromDifferentPair(db, a, b, [&](const TDifference& d) {
        return d.Kind == TTable::Channel && d.Status == TCompareStatus::OnlyInB &&
               b.CHList[size_t(d.B)].SID == 7;
    });
    ASSERT_EQ(db.SATCount, a.SATCount + 1);
    EXPECT_EQ(db.SATList[db.SATCount - 1], b.SATList[2]);
    EXPECT_EQ(db.TPList[db.TPCount - 1], Tp(uint8_t(db.SATCount - 1), 11000, Ver));
    EXPECT_EQ(db.CHList[db.CHCount - 1], Ch(uint16_t(db.TPCount - 1), 7, "Seven"));
}

TEST(CompareTake, ASatelliteOnlyInAGoesWithItsDependants) {
    TDatabase db, a, b;
    TakeFromDifferentPair(db, a, b, [](const TDifference& d) {
        return d.Kind == TTable::SAT && d.Status == TCompareStatus::OnlyInA;
    });
    EXPECT_EQ(db.SATCount, 2);
    EXPECT_EQ(db.TPCount, 3);
    EXPECT_EQ(db.CHCount, 4); // "Nine" went with Thor's transponder
    for (unsigned i = 0; i < db.CHCount; ++i)
        EXPECT_NE(Name16ToStr(db.CHList[i].Channel), "Nine");
}

// Base filled up to these counts: satellites without transponders, transponders under
// Hotbird 10 MHz apart, channels on Hotbird's transponder.
TDatabase Filled(unsigned sats, unsigned tps, unsigned chs) {
    TDatabase a = Base();
    while (a.SATCount < sats)
        Add(a, Sat("Filler", uint16_t(1000 + a.SATCount)));
    while (a.TPCount < tps)
        Add(a, Tp(1, uint16_t(2000 + 10 * a.TPCount % 60000), Hor));
    while (a.CHCount < chs)
        Add(a, Ch(2, uint16_t(a.CHCount), "Filler"));
    return a;
}

// The room: what does not fit is listed and nothing changes, even what would fit.
TEST(CompareTake, WhatDoesNotFitIsListedAndNothingIsTaken) {
    struct TCase {
        const char* Name;
        unsigned Sats, Tps, Chs; // A's counts before
        TTable Kind;
    };
    const TCase cases[] = {{"satellites", SATInsertLimit, 3, 3, TTable::SAT},
                           {"transponders", 3, TPInsertLimit, 3, TTable::TP},
                           {"channels", 3, 3, CHInsertLimit, TTable::Channel}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDatabase a = Filled(c.Sats, c.Tps, c.Chs);
        TDatabase b = a;
        b.SATList[0].LNB = 1;    // a change that would fit
        Add(b, Sat("New", 999)); // only in B, with a transponder and a channel
        Add(b, Tp(uint8_t(b.SATCount - 1), 12000, Ver));
        Add(b, Ch(uint16_t(b.TPCount - 1), 1, "New"));
        TDatabase db = a;
        const TComparison cmp = CompareDatabases(a, b);
        const TTakePlan plan =
            PlanTake(db, cmp, b, std::vector<uint8_t>(cmp.Differences.size(), 1));
        ASSERT_FALSE(plan.Fits());
        EXPECT_EQ(plan.DoNotFit.size(), 1u);
        EXPECT_EQ(plan.DoNotFit[0].Kind, c.Kind);
        EXPECT_FALSE(ApplyTake(db, plan, b));
        EXPECT_EQ(db, a);
    }
}

// B lists the satellites the other way round: a changed transponder taken from B takes
// B's fields and stays under A's satellite, whatever index B gives that satellite.
TEST(CompareTake, AChangedTransponderStaysUnderItsSatelliteInA) {
    TDatabase a = Base(), b = Base();
    b.SATList[0] = a.SATList[1]; // Hotbird, Astra
    b.SATList[1] = a.SATList[0];
    b.TPCount = 0;
    for (const TTPRec& t : {Tp(1, 11362, Hor, 27500), Tp(1, 11494, Hor), Tp(0, 10992, Ver, 30000)})
        Add(b, t);
    TDatabase db = a;
    const TComparison cmp = CompareDatabases(a, b);
    ASSERT_EQ(cmp.SatBOfA, (std::vector<int>{1, 0}));
    std::vector<uint8_t> taken(cmp.Differences.size(), 0);
    for (size_t i = 0; i < cmp.Differences.size(); ++i)
        taken[i] = cmp.Differences[i].Kind == TTable::TP;
    const TTakePlan plan = PlanTake(db, cmp, b, taken);
    ASSERT_EQ(plan.Changes.size(), 2u);
    ASSERT_TRUE(ApplyTake(db, plan, b));
    TDatabase expected = a;
    expected.TPList[0].SymbolRate = 27500;
    expected.TPList[2].SymbolRate = 30000;
    EXPECT_EQ(db, expected);
    EXPECT_EQ(db.TPList[0].Satellite, 0); // Astra
    EXPECT_EQ(db.TPList[2].Satellite, 1); // Hotbird
}

// A full table where the records only in A that are taken (deleted) make the room for
// the records only in B: allowed, and the tables come out as B, with valid references.
TEST(CompareTake, DeletesMakeTheRoomTheAdditionsNeed) {
    struct TCase {
        const char* Name;
        unsigned Sats, Tps, Chs; // A's counts before
        TTable Kind;             // the full table
        unsigned Swapped;        // records only in A, and as many only in B
    };
    // More than the one spare entry of each table, and for the satellites enough to pass
    // the 8-bit counter's end if the additions came before the deletes.
    const TCase cases[] = {{"satellites", SATInsertLimit, 3, 3, TTable::SAT, 8},
                           {"transponders", 3, TPInsertLimit, 3, TTable::TP, 3},
                           {"channels", 3, 3, CHInsertLimit, TTable::Channel, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDatabase a = Filled(c.Sats, c.Tps, c.Chs);
        TDatabase b = a;
        // Records of the full table from its middle only in A, as many new ones only in B
        // (a new transponder under Astra, a new channel on Astra's first transponder).
        for (unsigned k = 0; k < c.Swapped; ++k) {
            const size_t at = 10 + 7 * k;
            switch (c.Kind) {
            case TTable::SAT: // fillers without transponders
                ASSERT_TRUE(DeleteSatellite(b, unsigned(at)));
                Add(b, Sat("New", uint16_t(3000 + k)));
                break;
            case TTable::TP: // fillers without channels
                ASSERT_TRUE(DeleteTP(b, unsigned(at)));
                Add(b, Tp(0, uint16_t(40000 + 10 * k), Ver));
                break;
            default:
                ASSERT_TRUE(DeleteChannel(b, unsigned(at)));
                Add(b, Ch(0, uint16_t(60000 + k), "New"));
                break;
            }
        }
        TDatabase db = a;
        const TComparison cmp = CompareDatabases(a, b);
        const TTakePlan plan =
            PlanTake(db, cmp, b, std::vector<uint8_t>(cmp.Differences.size(), 1));
        EXPECT_TRUE(plan.Fits());
        ASSERT_TRUE(ApplyTake(db, plan, b));
        EXPECT_EQ(db, b);
        EXPECT_EQ(Lines(db, b), std::vector<std::string>{});
    }
}

TEST(CompareTake, WhatCannotBeTaken) {
    TDatabase a = Base(), b = Base();
    --b.LNBCount;
    b.SpectList[0].SpectByte = 1;
    Add(b, Ch(77, 1, "Dangling")); // its transponder is not in B
    const TComparison cmp = CompareDatabases(a, b);
    for (const TDifference& d : cmp.Differences)
        EXPECT_FALSE(CanTake(d, b)) << DifferenceLine(d, a, b);
    EXPECT_EQ(cmp.Differences.size(), 3u);
}

// A whole file read hands its database over; a file that is not read to its end leaves
// the database it was to go into as it was.
TEST(CompareImage, ReadingAFileLeavesTheTablesAlone) {
    TDatabase a = Base(), b = Base();
    b.CHList[0].SID = 1;
    const std::vector<uint8_t> file = SaveDatabaseToBuffer(b);
    TDatabase read = a;
    ASSERT_EQ(ReadWholeDatabase(file, TDatabaseFormat::Current, read).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(read, b);
    const std::vector<uint8_t> cut(file.begin(), file.begin() + 100);
    TDatabase none = a;
    EXPECT_NE(ReadWholeDatabase(cut, TDatabaseFormat::Current, none).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(none, a);
}

} // namespace
