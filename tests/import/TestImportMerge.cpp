// The merge of a list into the tables: each rule on a small database, the plan against
// what the import does, and the samples against the sample database.
#include "DatabaseState.h"
#include "uCodePage.h"
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uSatellitesXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected view of one transponder record. The defaulted equality compares all five fields, and
// Network is empty unless given.
struct TTp {
    unsigned Satellite;
    uint16_t Frequency;
    uint16_t SymbolRate;
    uint8_t Polarity;
    std::string Network{};
    bool operator==(const TTp&) const = default;
};

// Lets gtest print a mismatched TTp, with the polarity shown as a number rather than a character.
std::ostream& operator<<(std::ostream& out, const TTp& t) {
    return out << "{" << t.Satellite << ", " << t.Frequency << ", " << t.SymbolRate << ", "
               << unsigned(t.Polarity) << ", \"" << t.Network << "\"}";
}

// Satellites at the given orbits, then the transponders, one channel on each.
void SetTables(TDatabase& db, std::initializer_list<uint16_t> orbits, const std::vector<TTp>& tps) {
    // Starts from empty tables, so each call sets up the database from scratch.
    db.Clear();
    for (uint16_t orbit : orbits) {
        // Satellites are named "SAT n" by index and given LNB 3, which sets them apart from
        // satellites an import adds with zeros.
        StrToName16("SAT " + std::to_string(db.SATCount), db.SATList[db.SATCount].Descr);
        db.SATList[db.SATCount].LNB = 3;
        db.SATList[db.SATCount++].Orbit = orbit;
    }
    for (const TTp& t : tps) {
        TTPRec& r = db.TPList[db.TPCount];
        r.Satellite = uint8_t(t.Satellite);
        r.Frequency = t.Frequency;
        r.SymbolRate = t.SymbolRate;
        r.Polarity = t.Polarity;
        StrToName16(t.Network, r.Network);
        // One channel per transponder, with its SID equal to the transponder index; the matching
        // test checks that imports leave this count alone.
        db.CHList[db.CHCount].TP = db.TPCount;
        db.CHList[db.CHCount++].SID = db.TPCount;
        ++db.TPCount;
    }
}

// Reads the transponder table back, in order, into the form the expectations use; Satellite is the
// table index.
std::vector<TTp> Transponders(TDatabase& db) {
    std::vector<TTp> out;
    for (unsigned i = 0; i < db.TPCount; ++i) {
        const TTPRec& r = db.TPList[i];
        out.push_back({r.Satellite, r.Frequency, r.SymbolRate, r.Polarity, Name16ToStr(r.Network)});
    }
    return out;
}

// A source entry with its frequency in kHz and its symbol rate in symbols per second; the network
// is given as UTF-8.
TSourceTransponder Src(uint64_t kHz, uint64_t sps, int polarity, const char* network = "") {
    TSourceTransponder t;
    t.FrequencyKHz = kHz;
    t.SymbolRate = sps;
    t.Polarity = polarity;
    t.Network = QString::fromUtf8(network);
    return t;
}

// Position is in tenths of a degree. As the tests show, positive positions match orbits with the
// east bit and negative ones match orbits without it.
TSourceSatellite Sat(int position, std::vector<TSourceTransponder> tps, const char* name = "New") {
    TSourceSatellite s;
    s.Name = QString::fromUtf8(name);
    s.Position = position;
    s.Transponders = std::move(tps);
    return s;
}

TTransponderList List(std::vector<TSourceSatellite> sats) {
    TTransponderList l;
    l.Satellites = std::move(sats);
    return l;
}

// In the stored records, H becomes polarity 1 and V becomes polarity 0.
constexpr int H = PolarityHorizontal;
constexpr int V = PolarityVertical;
// Sets the top bit that marks east, so 192 gives 0x80C0.
constexpr uint16_t East(uint16_t tenths) {
    return uint16_t(tenths | 0x8000);
}

// Plans, checks that planning changed nothing, imports, and checks that the import did
// what the plan said.
TImportPlan Import(TDatabase& db, const TTransponderList& list,
                   const TImportOptions& options = {}) {
    // A copy taken before planning, so any change PlanImport makes to the tables shows up as an
    // inequality.
    const TDatabase before = db;
    const TImportPlan plan = PlanImport(db, list, options);
    EXPECT_EQ(db, before) << "planning changed the tables";
    // Applying must report the very plan that planning gave, so every plan test also covers the
    // import.
    const TImportPlan done = ApplyImport(db, list, options);
    EXPECT_EQ(done, plan) << "the import did something else than planned";
    return done;
}

TEST(ImportRounding, HalvesUpAndSixteenBitsWithoutWrapping) {
    TDatabase db;
    // Halves round up: 11719.500 MHz gives 11720 and 11719.499 gives 11719.
    EXPECT_EQ(ThousandsRounded(11719500), 11720);
    EXPECT_EQ(ThousandsRounded(11719499), 11719);
    EXPECT_EQ(ThousandsRounded(499), 0);
    EXPECT_EQ(ThousandsRounded(500), 1);
    EXPECT_EQ(ThousandsRounded(65535499), 65535);
    // A result past 65535 gives 0, as UINT64_MAX does below.
    EXPECT_EQ(ThousandsRounded(65535500), 0);
    EXPECT_EQ(ThousandsRounded(UINT64_MAX), 0);

    SetTables(db, {East(192)}, {});
    // The inline comments give the values after rounding; a 0 in either field makes the entry
    // invalid.
    const TImportPlan plan = Import(db, List({Sat(192, {
                                                           Src(11719500, 29999500, H),
                                                           Src(11730499, 27500499, H),
                                                           Src(499, 27500000, H),  // 0 MHz
                                                           Src(12000000, 400, H),  // 0 kSym/s
                                                           Src(65535500, 1000, V), // 65536 MHz
                                                           Src(0, 27500000, V),    // not a number
                                                           Src(12100000, 0, V),    // not a number
                                                           Src(65535499, 65535499, V),
                                                       })}));
    // As the cases show, the count fields are added, updated, unchanged, removed and not imported,
    // plus a sixth for merged variants. Here three entries are added and the five with a zero are
    // not imported.
    EXPECT_EQ(plan.Transponders, (TImportCounts{3, 0, 0, 0, 5}));
    // 11730499 kHz and 27500499 S/s round down to 11730 and 27500, and 65535499 rounds to 65535 in
    // both fields.
    EXPECT_EQ(Transponders(db),
              (std::vector<TTp>{{0, 11720, 30000, 1}, {0, 11730, 27500, 1}, {0, 65535, 65535, 0}}));
}

TEST(ImportPositions, EastWestAndZeroMatchTheWholeOrbit) {
    TDatabase db;
    // 19.2 West and 19.2 East are different satellites; so are 0.0 West and 0.0 East.
    SetTables(db, {192, East(192), 0}, {});
    // In the table, 0 is 19.2W (no east bit), 1 is 19.2E and 2 is 0.0W. So source 192 matches 1,
    // -192 matches 0, position 0 counts as east and finds no match, and -1800 is new.
    const TImportPlan plan = Import(db, List({
                                            Sat(192, {Src(10700000, 22000000, H)}),
                                            Sat(-192, {Src(10800000, 22000000, H)}),
                                            Sat(0, {Src(10900000, 22000000, H)}, "Zero East"),
                                            Sat(-1800, {Src(11000000, 22000000, V)}, "Far West"),
                                        }));
    ASSERT_EQ(plan.Satellites.size(), 4u);
    EXPECT_EQ(plan.Satellites[0].Target, 1);
    EXPECT_EQ(plan.Satellites[1].Target, 0);
    EXPECT_EQ(plan.Satellites[2].Target, 3);
    EXPECT_TRUE(plan.Satellites[2].IsNew);
    EXPECT_EQ(plan.Satellites[3].Target, 4);
    // The two added satellites are 0.0E and 180.0W; the two matched are 19.2E and 19.2W.
    EXPECT_EQ(plan.SatellitesAdded, 2u);
    EXPECT_EQ(plan.SatellitesMatched, 2u);
    ASSERT_EQ(db.SATCount, 5);
    // The new satellite at position 0 is stored with the east bit, so it is not the 0.0W one at
    // index 2; -1800 is stored as 1800 without it.
    EXPECT_EQ(db.SATList[3].Orbit, 0x8000);
    EXPECT_EQ(db.SATList[4].Orbit, 1800);
    EXPECT_EQ(Name16ToStr(db.SATList[4].Descr), "Far West");
    // A new satellite: name, Orbit, and zero for the rest.
    EXPECT_EQ(db.SATList[4].LNB + db.SATList[4].DiseqcType + db.SATList[4].DiseqcPort +
                  db.SATList[4].LNBPower,
              0);
    EXPECT_EQ(Transponders(db), (std::vector<TTp>{{1, 10700, 22000, 1},
                                                  {0, 10800, 22000, 1},
                                                  {3, 10900, 22000, 1},
                                                  {4, 11000, 22000, 0}}));
}

TEST(ImportPositions, TheFirstSatelliteAtAnOrbitTakesItAlsoOneThisImportAdded) {
    TDatabase db;
    // Two satellites at 13.0E, with one transponder on the second.
    SetTables(db, {East(130), East(130)}, {{1, 11000, 27500, 1}});
    TSourceSatellite west = Sat(-50, {Src(11000000, 27500000, H)});
    const TImportPlan plan = Import(db, List({Sat(130, {Src(11000000, 27500000, H)}), west, west,
                                              Sat(130, {Src(12000000, 27500000, H)})}));
    // The first of the two satellites at 13.0E takes the entry, and its 11000 is added even though
    // satellite 1 has the same transponder.
    EXPECT_EQ(plan.Satellites[0].Target, 0);
    // 5.0W is not in the table, so the first west entry appends satellite 2.
    EXPECT_EQ(plan.Satellites[1].Target, 2);
    EXPECT_EQ(plan.Satellites[2].Target, 2); // the one appended just before
    EXPECT_FALSE(plan.Satellites[2].IsNew);
    EXPECT_EQ(plan.Satellites[2].Transponders, (TImportCounts{0, 0, 1, 0, 0}));
    EXPECT_EQ(db.SATCount, 3);
    EXPECT_EQ(Transponders(db), (std::vector<TTp>{{1, 11000, 27500, 1},
                                                  {0, 11000, 27500, 1},
                                                  {2, 11000, 27500, 1},
                                                  {0, 12000, 27500, 1}}));
}

// The rules under test: a match needs the same satellite and polarity and a frequency within 2
// MHz; the nearest one wins, table order breaks a tie, and each table transponder is taken at most
// once.
TEST(ImportMatching, NearestWithinTwoMHzFirstInTableOrderOnATieOnceEach) {
    TDatabase db;
    struct TCase {
        const char* What;
        std::vector<TSourceTransponder> Source;
        TImportCounts Counts;
        std::vector<TTp> After;
    };
    // Table: 11004 H, 11000 H, 11003 V, 12000 H (another satellite), 11500 H.
    const std::vector<TTp> table = {{0, 11004, 27500, 1},
                                    {0, 11000, 27500, 1},
                                    {0, 11003, 27500, 0},
                                    {1, 12000, 27500, 1},
                                    {0, 11500, 27500, 1}};
    // In the tie case, 11002 is 2 MHz from both 11004 and 11000, and 11004 comes first in the
    // table. In the multistream case, the first 11500 H keeps table[4] unchanged, the 11500 with
    // another symbol rate and the 11502 are merged into it, and 11500 V is added with polarity 0.
    const TCase cases[] = {
        {"same frequency and symbol rate: unchanged",
         {Src(11000000, 27500000, H)},
         {0, 0, 1, 0, 0},
         table},
        {"a tie between 11000 and 11004: the first in table order",
         {Src(11002000, 27500000, H)},
         {0, 1, 0, 0, 0},
         {{0, 11002, 27500, 1}, table[1], table[2], table[3], table[4]}},
        {"the nearest, not the first: 11003 goes to 11004",
         {Src(11003000, 27500000, H)},
         {0, 1, 0, 0, 0},
         {{0, 11003, 27500, 1}, table[1], table[2], table[3], table[4]}},
        {"only the same polarity: 11003 V; a new symbol rate is an update",
         {Src(11002600, 30000000, V)},
         {0, 1, 0, 0, 0},
         {table[0], table[1], {0, 11003, 30000, 0}, table[3], table[4]}},
        {"three MHz off: added at the end, with an empty network",
         {Src(11497000, 27500000, H)},
         {1, 0, 0, 0, 0},
         {table[0], table[1], table[2], table[3], table[4], {0, 11497, 27500, 1}}},
        {"another satellite's transponder never matches",
         {Src(12000000, 27500000, H)},
         {1, 0, 0, 0, 0},
         {table[0], table[1], table[2], table[3], table[4], {0, 12000, 27500, 1}}},
        {"a table transponder matches once: 11498 takes 11500, 11502 is added",
         {Src(11498000, 27500000, H), Src(11502000, 27500000, H)},
         {1, 1, 0, 0, 0},
         {table[0], table[1], table[2], table[3], {0, 11498, 27500, 1}, {0, 11502, 27500, 1}}},
        {"multistream variants within 2 MHz of an earlier entry are merged with it",
         {Src(11500000, 27500000, H), Src(11500000, 30000000, H), Src(11502000, 27500000, H),
          Src(11500000, 27500000, V)},
         {1, 0, 1, 0, 0, 2},
         {table[0], table[1], table[2], table[3], table[4], {0, 11500, 27500, 0}}},
        {"a variant 2 MHz below an earlier entry is merged with it too",
         {Src(11500000, 27500000, H), Src(11498000, 30000000, H)},
         {0, 0, 1, 0, 0, 1},
         table},
        {"an invalid entry takes nothing: the next one is no variant of it",
         {Src(11500000, 27500000, NoPolarity), Src(11501000, 27500000, H)},
         {0, 1, 0, 0, 1},
         {table[0], table[1], table[2], table[3], {0, 11501, 27500, 1}}},
    };
    for (const TCase& c : cases) {
        // Each case starts from the same five transponders on 19.2E and 28.2E.
        SetTables(db, {East(192), East(282)}, {table[0], table[1], table[2], table[3], table[4]});
        const TImportPlan plan = Import(db, List({Sat(192, c.Source)}));
        EXPECT_EQ(plan.Transponders, c.Counts) << c.What;
        EXPECT_EQ(Transponders(db), c.After) << c.What;
        // The import adds no channels: five remain, one per table transponder.
        EXPECT_EQ(db.CHCount, 5) << c.What;
    }
}

// On a tie the first in table order wins, on whichever side of the entry it lies and
// whatever the order of the frequencies; two table transponders on one frequency: the
// first of them.
TEST(ImportMatching, ATieGoesToTheFirstInTableOrderWhereverItLies) {
    TDatabase db;
    const struct {
        const char* What;
        std::vector<TTp> Table;
        std::vector<TTp> After;
    } cases[] = {
        {"the lower frequency first in the table",
         {{0, 11000, 27500, 1}, {0, 11004, 27500, 1}},
         {{0, 11002, 27500, 1}, {0, 11004, 27500, 1}}},
        {"the higher frequency first in the table",
         {{0, 11004, 27500, 1}, {0, 11000, 27500, 1}},
         {{0, 11002, 27500, 1}, {0, 11000, 27500, 1}}},
        {"the same frequency twice",
         {{0, 11001, 27500, 1}, {0, 11001, 27500, 1}},
         {{0, 11002, 27500, 1}, {0, 11001, 27500, 1}}},
    };
    for (const auto& c : cases) {
        // The source 11002 is 2 MHz from 11000 and 11004 in the first two cases and 1 MHz from
        // both 11001 in the third. Each time the first table row is updated and the second is
        // kept.
        SetTables(db, {East(192)}, c.Table);
        const TImportPlan plan = Import(db, List({Sat(192, {Src(11002000, 27500000, H)})}));
        EXPECT_EQ(plan.Transponders, (TImportCounts{0, 1, 0, 0, 0})) << c.What;
        EXPECT_EQ(Transponders(db), c.After) << c.What;
    }
}

TEST(ImportMatching, MatchedTransponderKeepsItsNetworkNewOnesTakeTheSectionName) {
    TDatabase db;
    // A single 28.2E transponder with a network name.
    SetTables(db, {East(282)}, {{0, 11720, 29500, 1, "Sky UK"}});
    TSourceSatellite s =
        Sat(0, {Src(11719500, 29500000, H, "BBC"), Src(11778000, 27500000, V, "BBC"),
                Src(11817000, 27500000, V, "")});
    // Without a position, only the target option can place this satellite.
    s.HasPosition = false;
    TTransponderList list = List({s});
    list.Format = TListFormat::Dvbv5;
    TImportOptions options;
    options.TargetSatellite = 0;
    // 11719500 kHz rounds to 11720 and has the same symbol rate, so that transponder is unchanged
    // and keeps "Sky UK". The other two are added and take their own network, the empty one
    // included.
    const TImportPlan plan = Import(db, list, options);
    EXPECT_EQ(plan.SatellitesMatched, 1u);
    EXPECT_EQ(plan.Transponders, (TImportCounts{2, 0, 1, 0, 0}));
    EXPECT_EQ(Transponders(db), (std::vector<TTp>{{0, 11720, 29500, 1, "Sky UK"},
                                                  {0, 11778, 27500, 0, "BBC"},
                                                  {0, 11817, 27500, 0, ""}}));
    // Without a target the list's satellite and all its entries are skipped.
    options.TargetSatellite = 1;
    const TDatabase before = db;
    // Index 1 is past the only satellite, so nothing changes and all three entries count as not
    // imported.
    const TImportPlan none = Import(db, list, options);
    EXPECT_EQ(none.SatellitesSkipped, 1u);
    EXPECT_EQ(none.Transponders, (TImportCounts{0, 0, 0, 0, 3}));
    EXPECT_EQ(db, before);
}

TEST(ImportCapacity, SatellitesStopAt248TranspondersAt6000) {
    TDatabase db;
    // One below the limit, so exactly one satellite can still be appended.
    db.SATCount = SATInsertLimit - 1;
    for (unsigned i = 0; i < db.SATCount; ++i)
        db.SATList[i].Orbit = uint16_t(i + 1);
    db.TPCount = TPInsertLimit - 2;
    for (unsigned i = 0; i < db.TPCount; ++i)
        db.TPList[i] = {uint8_t(i % db.SATCount), {}, uint16_t(20000 + i), 27500, 1};
    // Sat(500) appends the last satellite and one transponder. Sat(600) finds no room, so both its
    // entries, the invalid one too, are not imported. -1 is orbit 1, the first satellite, which
    // takes one transponder until the table is full and turns the second away.
    const TImportPlan plan = Import(
        db,
        List({
            Sat(500, {Src(10700000, 27500000, H)}),                            // the 248th
            Sat(600, {Src(10700000, 27500000, H), Src(1, 1, 7)}),              // no room: both
            Sat(-1, {Src(10800000, 27500000, H), Src(10900000, 27500000, H)}), // 5999th, then full
        }));
    EXPECT_EQ(plan.SatellitesAdded, 1u);
    EXPECT_EQ(plan.SatellitesMatched, 1u);
    EXPECT_EQ(plan.SatellitesSkipped, 1u);
    EXPECT_EQ(plan.Satellites[1].Target, -1);
    EXPECT_EQ(plan.Satellites[1].Transponders, (TImportCounts{0, 0, 0, 0, 2}));
    EXPECT_EQ(plan.Satellites[2].Transponders, (TImportCounts{1, 0, 0, 0, 1}));
    EXPECT_EQ(plan.Transponders, (TImportCounts{2, 0, 0, 0, 3}));
    EXPECT_EQ(db.SATCount, SATInsertLimit);
    EXPECT_EQ(db.TPCount, TPInsertLimit);
    // A file may bring a full table (249 / 6001): nothing is appended then, nothing wraps.
    db.SATCount = MaxSAT;
    db.TPCount = MaxTP;
    const TImportPlan full = Import(
        db, List({Sat(700, {Src(10700000, 27500000, H)}), Sat(-1, {Src(10700000, 27500000, H)})}));
    // 700 finds no room. -1 matches satellite 0, but its transponder finds no room either, and the
    // count stays at MaxTP.
    EXPECT_EQ(full.SatellitesSkipped, 1u);
    EXPECT_EQ(full.Transponders, (TImportCounts{0, 0, 0, 0, 2}));
    EXPECT_EQ(db.TPCount, MaxTP);
}

TEST(ImportRemoval, MissingTranspondersGoWithTheirChannelsAsDeleteTPDoes) {
    TDatabase db;
    // Satellite 0 has 11000 H, 11100 H, 11200 with polarity 7 and 11300 V; satellite 1 has 11000
    // H, and so does satellite 2.
    const std::vector<TTp> table = {{0, 11000, 27500, 1}, {1, 11000, 27500, 1},
                                    {0, 11100, 27500, 1}, {0, 11200, 27500, 7},
                                    {2, 11000, 27500, 1}, {0, 11300, 27500, 0}};
    const TTransponderList list =
        List({Sat(192, {Src(11100000, 27500000, H), Src(11400000, 27500000, H)}),
              Sat(130, {Src(11000000, 27500000, H)})});
    // What DeleteTP on each missing transponder of satellites 0 and 1 gives, highest first.
    SetTables(db, {East(192), East(130), East(282)}, table);
    // Deletes from the highest index first, so the indices still to be deleted do not move.
    for (unsigned t : {5u, 3u, 0u})
        DeleteTP(db, t);
    // The list's 11400 H, appended after the deletions.
    db.TPList[db.TPCount++] = {0, {}, 11400, 27500, 1};
    const TDatabase want = db;

    SetTables(db, {East(192), East(130), East(282)}, table);
    TImportOptions options;
    options.RemoveMissing = true;
    // Satellite 0 loses 11000, 11200 and 11300, keeps 11100 and gains 11400. Satellite 1 keeps
    // 11000, and satellite 2, which the list does not name, is left alone.
    const TImportPlan plan = Import(db, list, options);
    EXPECT_EQ(plan.Satellites[0].Transponders, (TImportCounts{1, 0, 1, 3, 0}));
    EXPECT_EQ(plan.Satellites[1].Transponders, (TImportCounts{0, 0, 1, 0, 0}));
    // Equal tables, channels included, mean the removals did what DeleteTP does.
    EXPECT_EQ(db, want);

    // Without the option they stay; an unselected satellite is neither merged nor emptied.
    SetTables(db, {East(192), East(130), East(282)}, table);
    const TDatabase before = db;
    // RemoveMissing is still on, and only the list's second satellite is selected.
    options.Selected = {false, true};
    const TImportPlan one = Import(db, list, options);
    EXPECT_FALSE(one.Satellites[0].Selected);
    // An unselected satellite is still paired with its target, but nothing is counted for it.
    EXPECT_EQ(one.Satellites[0].Target, 0);
    EXPECT_EQ(one.Satellites[0].Transponders, TImportCounts{});
    EXPECT_EQ(one.Transponders, (TImportCounts{0, 0, 1, 0, 0}));
    // An unchanged transponder on its own does not count as a change.
    EXPECT_FALSE(one.Changes());
    EXPECT_EQ(db, before);
}

TEST(ImportNames, NewNamesInTheCodePageTransliteratedAndCutTo15Bytes) {
    TDatabase db;
    struct {
        const char* Name;
        int CodePage;
        const char* Bytes;
    } cases[] = {
        {"Астра 4.8E", 1252, "Astra 4.8E"},
        {"Астра 4.8E", 1251, "\xC0\xF1\xF2\xF0\xE0 4.8E"},
        {"Türkşat 42.0E", 1252, "T\xFCrksat 42.0E"},
        {"Türkşat 42.0E", 1254,
         "T\xFCrk\xFE"
         "at 42.0E"},
        {"Ελλάδα", 1252,
         "Ell\xE1"
         "da"}, // Latin letters the page has stay
        {"Sat 😀 ok", 1252, "Sat ? ok"},
        {"Eutelsat Hot Bird 13B/13C", 1252, "Eutelsat Hot Bi"},
        {"Жук", 1252, "\x8Euk"},
    };
    for (const auto& c : cases) {
        // No satellites, so each name comes from a newly added satellite.
        SetTables(db, {}, {});
        TImportOptions options;
        options.CodePage = c.CodePage;
        // A satellite without transponders is still appended, which gives the name a record.
        Import(db, List({Sat(100, {}, c.Name)}), options);
        ASSERT_EQ(db.SATCount, 1);
        // Letters the code page lacks are transliterated, characters with no mapping become '?',
        // and the result is cut to 15 bytes, so "Eutelsat Hot Bird 13B/13C" keeps only its first
        // 15.
        EXPECT_EQ(Name16ToStr(db.SATList[0].Descr), c.Bytes) << c.Name << " in " << c.CodePage;
        // The sixteenth byte stays zero, so the name is always terminated.
        EXPECT_EQ(db.SATList[0].Descr[15], 0) << c.Name;
    }
}

} // namespace
