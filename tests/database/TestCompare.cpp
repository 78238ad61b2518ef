// The comparison of two databases: pairing by what identifies a record, the readable
// lines, and taking differences into the tables within their room.
#include "uCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
TDatabaseImage Base() {
    TDatabaseImage db;
    db.LNBs.resize(2);
    StrToName16("Universal", db.LNBs[0].Descr);
    db.LNBs[0].LO1Freq = 9750;
    db.SATs = {Sat("Astra", East | 192), Sat("Hotbird", East | 130)};
    db.TPs = {Tp(0, 11362, Hor), Tp(0, 11494, Hor), Tp(1, 10992, Ver, 27500)};
    db.CHs = {Ch(0, 28106, "Das Erste"), Ch(0, 28107, "Phoenix"), Ch(2, 3401, "Rai 1")};
    db.Spects.resize(MaxSpect);
    return db;
}

std::vector<std::string> Lines(const TDatabaseImage& a, const TDatabaseImage& b) {
    const TComparison cmp = CompareDatabases(a, b);
    std::vector<std::string> lines;
    for (const TDifference& d : cmp.Differences)
        lines.push_back(DifferenceLine(d, a, b));
    return lines;
}

struct TPairCase {
    const char* Name;
    std::function<void(TDatabaseImage& a, TDatabaseImage& b)> Make;
    std::vector<std::string> Expected;
};

class CompareTable : public testing::TestWithParam<TPairCase> {};

TEST_P(CompareTable, GivesTheExpectedDifferences) {
    TDatabaseImage a = Base(), b = Base();
    GetParam().Make(a, b);
    EXPECT_EQ(Lines(a, b), GetParam().Expected);
}

// B's tables in another order, every reference renumbered: nothing differs.
void Reorder(TDatabaseImage& b) {
    std::reverse(b.SATs.begin(), b.SATs.end());
    for (TTPRec& t : b.TPs)
        t.Satellite = uint8_t(b.SATs.size() - 1 - t.Satellite);
    std::reverse(b.TPs.begin(), b.TPs.end());
    for (TChannelRec& c : b.CHs)
        c.TP = uint16_t(b.TPs.size() - 1 - c.TP);
    std::rotate(b.CHs.begin(), b.CHs.begin() + 1, b.CHs.end());
}

const TPairCase PairCases[] = {
    {"Identical", [](TDatabaseImage&, TDatabaseImage&) {}, {}},
    {"FieldPerKind",
     [](TDatabaseImage&, TDatabaseImage& b) {
         b.LNBs[0].LO1Freq = 9751;
         StrToName16("Astra 1", b.SATs[0].Descr);
         b.TPs[0].SymbolRate = 23000;
         b.CHs[2].VideoPID = 512;
         b.Settings.Backlit = 3;
     },
     {"LNB 0 \"Universal\": LO1 9750 -> 9751",
      "satellite 19.2E \"Astra\": name \"Astra\" -> \"Astra 1\"",
      "transponder 19.2E 11362 H: symbol rate 22000 -> 23000",
      "channel 13.0E 10992 V SID 3401 \"Rai 1\": video PID 0 -> 512", "settings: Backlit 0 -> 3"}},
    {"MovedToOtherIndicesButTheSame", [](TDatabaseImage&, TDatabaseImage& b) { Reorder(b); }, {}},
    {"ChannelMovedToAnotherTransponder",
     [](TDatabaseImage&, TDatabaseImage& b) { b.CHs[1].TP = 1; },
     {"channel 19.2E 11362 H SID 28107 \"Phoenix\": only in A",
      "channel 19.2E 11494 H SID 28107 \"Phoenix\": only in B"}},
    {"SatelliteOnlyInBWithItsTransponders",
     [](TDatabaseImage&, TDatabaseImage& b) {
         b.SATs.push_back(Sat("Eutelsat", 70)); // 7.0W
         b.TPs.push_back(Tp(2, 11000, Ver));
         b.TPs.push_back(Tp(2, 11010, Hor));
         b.CHs.push_back(Ch(4, 7, "Seven"));
     },
     {"satellite 7.0W \"Eutelsat\": only in B", "transponder 7.0W 11000 V: only in B",
      "transponder 7.0W 11010 H: only in B", "channel 7.0W 11010 H SID 7 \"Seven\": only in B"}},
    {"FrequencyWithin2MHzIsTheSameTransponder",
     [](TDatabaseImage&, TDatabaseImage& b) {
         b.TPs[0].Frequency = 11364;
         b.TPs[1].Frequency = 11497; // 3 MHz away: another transponder, its channels too
     },
     {"transponder 19.2E 11362 H: frequency 11362 -> 11364", "transponder 19.2E 11494 H: only in A",
      "transponder 19.2E 11497 H: only in B"}},
    {"NearestWinsAndTiesGoToTheFirst",
     [](TDatabaseImage& a, TDatabaseImage& b) {
         // A: 11362, 11494, 11364 (all H on Astra); B's 11363 is 1 MHz from both
         // 11362 and 11364 and takes the first, B's 11365 then takes 11364.
         a.TPs.push_back(Tp(0, 11364, Hor));
         b.TPs[0].Frequency = 11363;
         b.TPs.push_back(Tp(0, 11365, Hor));
     },
     {"transponder 19.2E 11362 H: frequency 11362 -> 11363",
      "transponder 19.2E 11364 H: frequency 11364 -> 11365"}},
    {"PolarityKeepsTranspondersApart",
     [](TDatabaseImage&, TDatabaseImage& b) { b.TPs[2].Polarity = Hor; },
     {"transponder 13.0E 10992 V: only in A", "transponder 13.0E 10992 H: only in B",
      "channel 13.0E 10992 V SID 3401 \"Rai 1\": only in A",
      "channel 13.0E 10992 H SID 3401 \"Rai 1\": only in B"}},
    {"RepeatedOrbitsAndSIDsPairKthWithKth",
     [](TDatabaseImage& a, TDatabaseImage& b) {
         for (TDatabaseImage* db : {&a, &b}) {
             db->SATs.push_back(Sat("Astra B", East | 192));
             db->TPs.push_back(Tp(2, 11362, Hor));
             db->CHs.push_back(Ch(0, 28106, "Das Erste HD"));
         }
         // B's second Astra has another DiSEqC port; its second SID 28106 another name.
         b.SATs[2].DiseqcPort = 1;
         StrToName16("Erste HD", b.CHs[3].Channel);
     },
     {"satellite 19.2E \"Astra B\": DiSEqC port 0 -> 1",
      "channel 19.2E 11362 H SID 28106 \"Das Erste HD\": name \"Das Erste HD\" -> \"Erste HD\""}},
    {"UnderAnUnpairedParentOnlyInItsFile",
     [](TDatabaseImage&, TDatabaseImage& b) { b.SATs[1].Orbit = East | 160; },
     {"satellite 13.0E \"Hotbird\": only in A", "satellite 16.0E \"Hotbird\": only in B",
      "transponder 13.0E 10992 V: only in A", "transponder 16.0E 10992 V: only in B",
      "channel 13.0E 10992 V SID 3401 \"Rai 1\": only in A",
      "channel 16.0E 10992 V SID 3401 \"Rai 1\": only in B"}},
    {"DanglingReferencesPairBySameReference",
     [](TDatabaseImage& a, TDatabaseImage& b) {
         for (TDatabaseImage* db : {&a, &b}) {
             db->TPs.push_back(Tp(200, 12000, Ver));
             db->CHs.push_back(Ch(900, 5, "Lost"));
             db->CHs.push_back(Ch(901, 5, "Lost too"));
         }
         b.TPs[3].SymbolRate = 1000;
         b.CHs[4].TP = 902; // another missing transponder: not the same channel
     },
     {"transponder satellite 200? 12000 V: symbol rate 22000 -> 1000",
      "channel transponder 901? SID 5 \"Lost too\": only in A",
      "channel transponder 902? SID 5 \"Lost too\": only in B"}},
    {"LNBsByIndexSpectraAndEncryptList",
     [](TDatabaseImage& a, TDatabaseImage& b) {
         b.LNBs.pop_back();
         b.Spects[5].SpectByte = 1;
         a.Encrypts.resize(1);
     },
     {"LNB 1 \"\": only in A", "spectrum 5: changed", "encrypt entry 0: only in A"}},
};

INSTANTIATE_TEST_SUITE_P(Pairs, CompareTable, testing::ValuesIn(PairCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Compare, CountsPerTable) {
    TDatabaseImage a = Base(), b = Base();
    b.CHs[1].TP = 1;
    b.TPs[0].SymbolRate = 1;
    const TComparison cmp = CompareDatabases(a, b);
    EXPECT_EQ(cmp.CountsOf(TCompareKind::Satellite), (TCompareCounts{2, 0, 0, 0}));
    EXPECT_EQ(cmp.CountsOf(TCompareKind::Transponder), (TCompareCounts{2, 1, 0, 0}));
    EXPECT_EQ(cmp.CountsOf(TCompareKind::Channel), (TCompareCounts{2, 0, 1, 1}));
    EXPECT_EQ(cmp.CountsOf(TCompareKind::Settings).Same, SettingsFieldCount());
    EXPECT_EQ(cmp.SatBOfA, (std::vector<int>{0, 1}));
}

// ---------------------------------------------------------------------------------
// Taking differences

// A pair with every kind of takeable difference.
void MakeDifferentPair(TDatabaseImage& a, TDatabaseImage& b) {
    a = Base();
    b = Base();
    b.LNBs[1].LO2Freq = 10600;
    b.SATs[1].LNBPower = 1;
    b.TPs[0].SymbolRate = 27500;
    b.CHs[1].TP = 1;                  // moved: only in A and only in B
    a.SATs.push_back(Sat("Thor", 8)); // only in A, with a transponder and a channel
    a.TPs.push_back(Tp(2, 10700, Ver));
    a.CHs.push_back(Ch(3, 9, "Nine"));
    a.CHs.push_back(Ch(1, 5, "Five"));     // only in A under a paired transponder
    b.SATs.push_back(Sat("Eutelsat", 70)); // only in B with its own
    b.TPs.push_back(Tp(2, 11000, Ver));
    b.CHs.push_back(Ch(3, 7, "Seven"));
    b.CHs.push_back(Ch(2, 8, "Eight")); // only in B under a paired transponder
    b.Settings.Volume = 9;
}

TEST(CompareTake, TakingEverythingLeavesNoTakeableDifference) {
    TDatabaseImage a, b;
    MakeDifferentPair(a, b);
    a.Put();
    const TComparison cmp = CompareDatabases(a, b);
    ASSERT_FALSE(cmp.Same());
    const std::vector<uint8_t> all(cmp.Differences.size(), 1);
    const TTakePlan plan = PlanTake(cmp, b, all);
    ASSERT_TRUE(plan.Fits());
    ASSERT_TRUE(ApplyTake(plan, b));
    const TDatabaseImage after = TDatabaseImage::Take();
    EXPECT_EQ(Lines(after, b), std::vector<std::string>{}) << "left over";
    // The tables themselves (not only the pairing) hold B's records with valid references.
    for (unsigned i = 0; i < TPCount; ++i)
        EXPECT_LT(TPList[i].Satellite, SATCount);
    for (unsigned i = 0; i < CHCount; ++i)
        EXPECT_LT(CHList[i].TP, TPCount);
}

// The pair of MakeDifferentPair with A in the tables; the differences `choose` picks are
// taken.
void TakeFromDifferentPair(TDatabaseImage& a, TDatabaseImage& b,
                           const std::function<bool(const TDifference&)>& choose) {
    MakeDifferentPair(a, b);
    a.Put();
    const TComparison cmp = CompareDatabases(a, b);
    std::vector<uint8_t> taken(cmp.Differences.size(), 0);
    for (size_t i = 0; i < cmp.Differences.size(); ++i)
        taken[i] = choose(cmp.Differences[i]);
    ASSERT_TRUE(ApplyTake(PlanTake(cmp, b, taken), b));
}

TEST(CompareTake, AChannelOnlyInBBringsItsMissingParents) {
    TDatabaseImage a, b;
    TakeFromDifferentPair(a, b, [&](const TDifference& d) {
        return d.Kind == TCompareKind::Channel && d.Status == TCompareStatus::OnlyInB &&
               b.CHs[size_t(d.B)].SID == 7;
    });
    ASSERT_EQ(SATCount, a.SATs.size() + 1);
    EXPECT_EQ(SATList[SATCount - 1], b.SATs[2]);
    EXPECT_EQ(TPList[TPCount - 1], Tp(uint8_t(SATCount - 1), 11000, Ver));
    EXPECT_EQ(CHList[CHCount - 1], Ch(uint16_t(TPCount - 1), 7, "Seven"));
}

TEST(CompareTake, ASatelliteOnlyInAGoesWithItsDependants) {
    TDatabaseImage a, b;
    TakeFromDifferentPair(a, b, [](const TDifference& d) {
        return d.Kind == TCompareKind::Satellite && d.Status == TCompareStatus::OnlyInA;
    });
    EXPECT_EQ(SATCount, 2);
    EXPECT_EQ(TPCount, 3);
    EXPECT_EQ(CHCount, 4); // "Nine" went with Thor's transponder
    for (unsigned i = 0; i < CHCount; ++i)
        EXPECT_NE(Name16ToStr(CHList[i].Channel), "Nine");
}

// Base filled up to these counts: satellites without transponders, transponders under
// Hotbird 10 MHz apart, channels on Hotbird's transponder.
TDatabaseImage Filled(unsigned sats, unsigned tps, unsigned chs) {
    TDatabaseImage a = Base();
    while (a.SATs.size() < sats)
        a.SATs.push_back(Sat("Filler", uint16_t(1000 + a.SATs.size())));
    while (a.TPs.size() < tps)
        a.TPs.push_back(Tp(1, uint16_t(2000 + 10 * a.TPs.size() % 60000), Hor));
    while (a.CHs.size() < chs)
        a.CHs.push_back(Ch(2, uint16_t(a.CHs.size()), "Filler"));
    return a;
}

// The room: what does not fit is listed and nothing changes, even what would fit.
TEST(CompareTake, WhatDoesNotFitIsListedAndNothingIsTaken) {
    struct TCase {
        const char* Name;
        unsigned Sats, Tps, Chs; // A's counts before
        TCompareKind Kind;
    };
    const TCase cases[] = {{"satellites", SATInsertLimit, 3, 3, TCompareKind::Satellite},
                           {"transponders", 3, TPInsertLimit, 3, TCompareKind::Transponder},
                           {"channels", 3, 3, CHInsertLimit, TCompareKind::Channel}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDatabaseImage a = Filled(c.Sats, c.Tps, c.Chs);
        TDatabaseImage b = a;
        b.SATs[0].LNB = 1;                 // a change that would fit
        b.SATs.push_back(Sat("New", 999)); // only in B, with a transponder and a channel
        b.TPs.push_back(Tp(uint8_t(b.SATs.size() - 1), 12000, Ver));
        b.CHs.push_back(Ch(uint16_t(b.TPs.size() - 1), 1, "New"));
        a.Put();
        const TComparison cmp = CompareDatabases(a, b);
        const TTakePlan plan = PlanTake(cmp, b, std::vector<uint8_t>(cmp.Differences.size(), 1));
        ASSERT_FALSE(plan.Fits());
        EXPECT_EQ(plan.DoNotFit.size(), 1u);
        EXPECT_EQ(plan.DoNotFit[0].Kind, c.Kind);
        EXPECT_FALSE(ApplyTake(plan, b));
        EXPECT_EQ(TDatabaseImage::Take(), a);
    }
}

// B lists the satellites the other way round: a changed transponder taken from B takes
// B's fields and stays under A's satellite, whatever index B gives that satellite.
TEST(CompareTake, AChangedTransponderStaysUnderItsSatelliteInA) {
    TDatabaseImage a = Base(), b = Base();
    b.SATs = {a.SATs[1], a.SATs[0]}; // Hotbird, Astra
    b.TPs = {Tp(1, 11362, Hor, 27500), Tp(1, 11494, Hor), Tp(0, 10992, Ver, 30000)};
    a.Put();
    const TComparison cmp = CompareDatabases(a, b);
    ASSERT_EQ(cmp.SatBOfA, (std::vector<int>{1, 0}));
    std::vector<uint8_t> taken(cmp.Differences.size(), 0);
    for (size_t i = 0; i < cmp.Differences.size(); ++i)
        taken[i] = cmp.Differences[i].Kind == TCompareKind::Transponder;
    const TTakePlan plan = PlanTake(cmp, b, taken);
    ASSERT_EQ(plan.Changes.size(), 2u);
    ASSERT_TRUE(ApplyTake(plan, b));
    TDatabaseImage expected = a;
    expected.TPs[0].SymbolRate = 27500;
    expected.TPs[2].SymbolRate = 30000;
    EXPECT_EQ(TDatabaseImage::Take(), expected);
    EXPECT_EQ(TPList[0].Satellite, 0); // Astra
    EXPECT_EQ(TPList[2].Satellite, 1); // Hotbird
}

// A full table where the records only in A that are taken (deleted) make the room for
// the records only in B: allowed, and the tables come out as B, with valid references.
TEST(CompareTake, DeletesMakeTheRoomTheAdditionsNeed) {
    struct TCase {
        const char* Name;
        unsigned Sats, Tps, Chs; // A's counts before
        TCompareKind Kind;       // the full table
        unsigned Swapped;        // records only in A, and as many only in B
    };
    // More than the one spare entry of each table, and for the satellites enough to pass
    // the 8-bit counter's end if the additions came before the deletes.
    const TCase cases[] = {{"satellites", SATInsertLimit, 3, 3, TCompareKind::Satellite, 8},
                           {"transponders", 3, TPInsertLimit, 3, TCompareKind::Transponder, 3},
                           {"channels", 3, 3, CHInsertLimit, TCompareKind::Channel, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDatabaseImage a = Filled(c.Sats, c.Tps, c.Chs);
        TDatabaseImage b = a;
        // Records of the full table from its middle only in A, as many new ones only in B
        // (a new transponder under Astra, a new channel on Astra's first transponder).
        for (unsigned k = 0; k < c.Swapped; ++k) {
            const size_t at = 10 + 7 * k;
            switch (c.Kind) {
            case TCompareKind::Satellite:
                b.SATs.erase(b.SATs.begin() + long(at));
                b.SATs.push_back(Sat("New", uint16_t(3000 + k)));
                break;
            case TCompareKind::Transponder:
                b.TPs.erase(b.TPs.begin() + long(at));
                b.TPs.push_back(Tp(0, uint16_t(40000 + 10 * k), Ver));
                break;
            default:
                b.CHs.erase(b.CHs.begin() + long(at));
                b.CHs.push_back(Ch(0, uint16_t(60000 + k), "New"));
                break;
            }
        }
        a.Put();
        const TComparison cmp = CompareDatabases(a, b);
        const TTakePlan plan = PlanTake(cmp, b, std::vector<uint8_t>(cmp.Differences.size(), 1));
        EXPECT_TRUE(plan.Fits());
        ASSERT_TRUE(ApplyTake(plan, b));
        EXPECT_EQ(TDatabaseImage::Take(), b);
        EXPECT_EQ(Lines(TDatabaseImage::Take(), b), std::vector<std::string>{});
    }
}

TEST(CompareTake, WhatCannotBeTaken) {
    TDatabaseImage a = Base(), b = Base();
    b.LNBs.pop_back();
    b.Spects[0].SpectByte = 1;
    b.CHs.push_back(Ch(77, 1, "Dangling")); // its transponder is not in B
    const TComparison cmp = CompareDatabases(a, b);
    for (const TDifference& d : cmp.Differences)
        EXPECT_FALSE(CanTake(d, b)) << DifferenceLine(d, a, b);
    EXPECT_EQ(cmp.Differences.size(), 3u);
}

TEST(CompareImage, ReadingAFileLeavesTheTablesAlone) {
    TDatabaseImage a = Base(), b = Base();
    b.CHs[0].SID = 1;
    b.Put();
    const std::vector<uint8_t> file = SaveDatabaseToBuffer();
    a.Put();
    TDatabaseImage read;
    ASSERT_EQ(ReadDatabaseImage(file, TDatabaseFormat::Current, read).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(read, b);
    EXPECT_EQ(TDatabaseImage::Take(), a);
    const std::vector<uint8_t> cut(file.begin(), file.begin() + 100);
    TDatabaseImage none;
    EXPECT_NE(ReadDatabaseImage(cut, TDatabaseFormat::Current, none).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(TDatabaseImage::Take(), a);
}

} // namespace
