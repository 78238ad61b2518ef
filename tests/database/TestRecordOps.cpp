/*
 * Checks the record operations on the database tables: deleting and moving satellites,
 * transponders and channels, singly or several at once. Most tests fill a seeded random database,
 * run the operation under test and its literal counterpart on identical starting tables, and
 * require equal tables. Others build small tables by hand and trace how the transponder and
 * channel references are renumbered. The helpers give each channel its starting position as SID,
 * so the surviving channels and their order can be read back afterwards.
 */
#include "DatabaseState.h"
#include "LiteralRecordOps.h"
#include "uDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// Runs `ours` and `literal` on the same random database and compares the used tables.
void ExpectSameAsLiteral(TDatabase& db, unsigned seed, unsigned sats, unsigned tps, unsigned chs,
                         const std::function<void()>& ours, const std::function<void()>& lit) {
    // The second fill with the same seed must rebuild exactly the tables the literal version
    // started from. Without it, ours would run on tables the literal version already changed.
    FillRandomDatabase(db, sats, tps, chs, seed);
    lit();
    // Copied before the refill, which overwrites db.
    TDatabase want = db;
    FillRandomDatabase(db, sats, tps, chs, seed);
    ours();
    EXPECT_EQ(db, want) << "seed " << seed;
}

void SetChannelTPs(TDatabase& db, std::initializer_list<uint16_t> tps) {
    db.CHCount = 0;
    for (uint16_t tp : tps) {
        db.CHList[db.CHCount] = {};
        db.CHList[db.CHCount].TP = tp;
        // The SID records the channel's starting position. After deletes and moves, ChannelSIDs
        // shows which channels survived and in what order.
        db.CHList[db.CHCount].SID = db.CHCount;
        ++db.CHCount;
    }
}

std::vector<unsigned> ChannelTPs(TDatabase& db) {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < db.CHCount; ++i)
        out.push_back(db.CHList[i].TP);
    return out;
}

std::vector<unsigned> ChannelSIDs(TDatabase& db) {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < db.CHCount; ++i)
        out.push_back(db.CHList[i].SID);
    return out;
}

// `count` different indices below `below`, in a random order.
std::vector<unsigned> Pick(unsigned below, unsigned count, unsigned seed) {
    std::vector<unsigned> pick(below);
    std::iota(pick.begin(), pick.end(), 0u);
    std::shuffle(pick.begin(), pick.end(), std::mt19937(seed));
    // Shuffling all of 0..below-1 and keeping the first count gives distinct indices, so count
    // must not exceed below. The callers stay within this, asking at most 150 of 200 and 50 of 60.
    pick.resize(count);
    return pick;
}

} // namespace

TEST(RecordRemoval, SameTablesAsRemovingRecordByRecord) {
    TDatabase db;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 rng(seed);
        // s reaches 11 and t reaches 79, against 10 satellites and 60 transponders, so some runs
        // also compare indices past the tables.
        unsigned s = rng() % 12, t = rng() % 80;
        ExpectSameAsLiteral(
            db, seed, 10, 60, 300, [&db, s] { DeleteSatellite(db, s); },
            [&db, s] { literal::DeleteSatellite(db, s); });
        ExpectSameAsLiteral(
            db, seed, 10, 60, 300, [&db, t] { DeleteTP(db, t); },
            [&db, t] { literal::DeleteTP(db, t); });
        ExpectSameAsLiteral(
            db, seed, 10, 60, 300, [&db, t] { DeleteChannel(db, t); },
            [&db, t] { literal::DeleteChannel(db, t); });
    }
}

TEST(RecordRemoval, IndexOutsideTheTableChangesNothing) {
    TDatabase db;
    FillRandomDatabase(db, 5, 20, 40, 3);
    TDatabase before = db;
    EXPECT_FALSE(DeleteSatellite(db, 5));
    EXPECT_FALSE(DeleteTP(db, 20));
    EXPECT_FALSE(DeleteChannel(db, 40));
    // Every index is at or past the count of 40, so none counts as removed.
    EXPECT_EQ(DeleteChannels(db, std::vector<unsigned>{40, 41, 9999}), 0u);
    EXPECT_EQ(db, before);
}

TEST(RecordRemoval, DeleteTPRenumbersLaterChannels) {
    TDatabase db;
    db.TPCount = 4;
    SetChannelTPs(db, {1, 2, 2, 3});
    // The two channels on transponder 2 go and the one on 3 becomes 2, so {1,2,2,3} leaves {1,2}.
    EXPECT_TRUE(DeleteTP(db, 2));
    EXPECT_EQ(db.TPCount, 3);
    EXPECT_EQ(ChannelTPs(db), (std::vector<unsigned>{1, 2}));
    // A transponder without channels: nothing removed, later ones renumbered.
    SetChannelTPs(db, {0, 2, 2});
    // TPCount is now 3. Transponder 1 carries no channel, so only the references 2 drop to 1.
    EXPECT_TRUE(DeleteTP(db, 1));
    EXPECT_EQ(ChannelTPs(db), (std::vector<unsigned>{0, 1, 1}));
    // The last channel of the table.
    DeleteChannel(db, 2);
    EXPECT_EQ(db.CHCount, 2);
}

TEST(RecordRemoval, SatelliteWithScatteredTranspondersAndTheirChannels) {
    TDatabase db;
    db.SATCount = 3;
    db.TPCount = 5;
    const uint8_t sats[] = {1, 0, 1, 2, 1};
    for (unsigned i = 0; i < 5; ++i) {
        db.TPList[i].Satellite = sats[i];
        db.TPList[i].Frequency = uint16_t(10000 + i);
    }
    SetChannelTPs(db, {0, 1, 2, 3, 4, 3, 1});
    // Satellite 1 owns transponders 0, 2 and 4. Transponders 1 and 3 stay and become 0 and 1, and
    // satellite 2 becomes 1. The channels on 0, 2 and 4 (SIDs 0, 2, 4) go, and the remaining
    // references map 1→0 and 3→1.
    EXPECT_TRUE(DeleteSatellite(db, 1));
    EXPECT_EQ(db.SATCount, 2);
    ASSERT_EQ(db.TPCount, 2);
    EXPECT_EQ(db.TPList[0].Frequency, 10001);
    EXPECT_EQ(db.TPList[0].Satellite, 0);
    EXPECT_EQ(db.TPList[1].Frequency, 10003);
    EXPECT_EQ(db.TPList[1].Satellite, 1);
    EXPECT_EQ(ChannelSIDs(db), (std::vector<unsigned>{1, 3, 5, 6}));
    EXPECT_EQ(ChannelTPs(db), (std::vector<unsigned>{0, 1, 1, 0}));

    // The only satellite, owning every transponder, empties all three tables.
    db.Clear();
    db.SATCount = 1;
    db.TPCount = 3;
    SetChannelTPs(db, {0, 1, 2, 2});
    EXPECT_TRUE(DeleteSatellite(db, 0));
    EXPECT_EQ(db.SATCount + db.TPCount + db.CHCount, 0);
}

TEST(RecordRemoval, SelectedChannelsRemovedExactlyWhateverTheOrder) {
    TDatabase db;
    // The last order names 5 twice, and the duplicate adds no removal.
    std::vector<std::vector<unsigned>> orders = {{2, 5, 3}, {5, 3, 2}, {3, 2, 5}, {5, 2, 3, 5}};
    for (const auto& order : orders) {
        db.Clear();
        SetChannelTPs(db, {0, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(DeleteChannels(db, order), 3u);
        // SIDs 2, 3 and 5 are gone, whatever order the indices came in.
        EXPECT_EQ(ChannelSIDs(db), (std::vector<unsigned>{0, 1, 4, 6, 7}));
    }
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const std::vector<unsigned> pick = Pick(200, seed * 15, seed);
        ExpectSameAsLiteral(
            db, seed, 5, 30, 200, [&] { DeleteChannels(db, pick); },
            [&] { literal::DeleteChannels(db, pick); });
    }
}

TEST(RecordRemoval, SeveralTranspondersAsDeleteTPOnEachHighestFirst) {
    TDatabase db;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 rng(seed);
        std::vector<unsigned> pick;
        for (unsigned i = 0; i < seed * 4; ++i)
            pick.push_back(rng() % 70); // some twice, some at or past the count of 60
        std::vector<unsigned> sorted = pick;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        ExpectSameAsLiteral(
            db, seed, 6, 60, 300, [&] { DeleteTPs(db, pick); },
            [&] {
                // Deleting from the highest index down keeps every lower index on the same
                // transponder. That is why this reference sorts, deduplicates and reverses the
                // picks.
                for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
                    literal::DeleteTP(db, *it);
            });
    }
    db.Clear();
    db.TPCount = 4;
    SetChannelTPs(db, {0, 1, 2, 3, 3});
    // 9 is past TPCount 4 and 3 repeats, so only 3 and 1 go. The channels on 1 and 3 drop, and the
    // one on 2 becomes 1.
    EXPECT_EQ(DeleteTPs(db, std::vector<unsigned>{3, 1, 3, 9}), 2u);
    EXPECT_EQ(db.TPCount, 2);
    EXPECT_EQ(ChannelTPs(db), (std::vector<unsigned>{0, 1}));
}

// Several transponders at once: the same tables as deleting them one by one from the
// highest down; repeated and unused indices are ignored.
TEST(RecordRemoval, SelectedTranspondersWithTheirChannelsWhateverTheOrder) {
    TDatabase db;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const std::vector<unsigned> pick = Pick(60, seed * 5, seed);
        std::vector<unsigned> descending = pick;
        std::sort(descending.rbegin(), descending.rend());
        std::vector<unsigned> given = pick;
        given.push_back(pick[0]);
        given.push_back(60); // the table holds 60: not below the count
        // The returned count takes each distinct index below the count once, so the added
        // duplicate and 60 leave it at pick.size().
        ExpectSameAsLiteral(
            db, seed, 5, 60, 300, [&] { EXPECT_EQ(DeleteTPs(db, given), pick.size()); },
            [&] {
                for (unsigned t : descending)
                    literal::DeleteTP(db, t);
            });
    }
}

TEST(RecordMoves, SameTablesAsTheEditorsMoves) {
    TDatabase db;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 rng(seed);
        // Source and target are drawn independently over the whole table, so a run may move a
        // record onto its own place, and both versions must agree there too.
        unsigned a = rng() % 10, b = rng() % 10, c = rng() % 60, d = rng() % 60;
        unsigned e = rng() % 300, f = rng() % 300;
        ExpectSameAsLiteral(
            db, seed, 10, 60, 300, [=, &db] { MoveSatellite(db, a, b); },
            [=, &db] { literal::MoveSatellite(db, a, b); });
        ExpectSameAsLiteral(
            db, seed, 10, 60, 300, [=, &db] { MoveTP(db, c, d); },
            [=, &db] { literal::MoveTP(db, c, d); });
        ExpectSameAsLiteral(
            db, seed, 10, 60, 300, [=, &db] { MoveChannel(db, e, f); },
            [=, &db] { literal::MoveChannel(db, e, f); });
    }
}

TEST(RecordMoves, SatelliteNo5ToNo2RenumbersItsTransponders) {
    TDatabase db;
    // Six satellites whose names run SAT 0 to SAT 5, as the expected names show; the transponders
    // are set by hand below.
    FillRandomDatabase(db, 6, 0, 0, 1, false);
    db.TPCount = 7;
    const uint8_t refs[] = {4, 1, 2, 3, 0, 5, 255};
    for (unsigned i = 0; i < 7; ++i)
        db.TPList[i].Satellite = refs[i];
    // Moving 4 to 1 shifts satellites 1 to 3 down one place. References 1, 2 and 3 become 2, 3 and
    // 4, reference 4 becomes 1, and 0 and 5 stay.
    EXPECT_TRUE(MoveSatellite(db, 4, 1));
    std::vector<std::string> names;
    for (unsigned i = 0; i < db.SATCount; ++i)
        names.push_back(Name16ToStr(db.SATList[i].Descr));
    EXPECT_EQ(names,
              (std::vector<std::string>{"SAT 0", "SAT 4", "SAT 1", "SAT 2", "SAT 3", "SAT 5"}));
    std::vector<unsigned> got;
    for (unsigned i = 0; i < db.TPCount; ++i)
        got.push_back(db.TPList[i].Satellite);
    // A reference already on the move mark ends on the moved satellite, as in the editor.
    EXPECT_EQ(got, (std::vector<unsigned>{1, 2, 3, 4, 0, 5, 1}));
}

TEST(RecordMoves, TransponderNo10ToNo3AndChannelNo1ToTheEnd) {
    TDatabase db;
    FillRandomDatabase(db, 2, 12, 0, 1, false);
    SetChannelTPs(db, {9, 2, 3, 8, 11, 65535});
    // The frequencies equal the starting indices, which the checks rely on. Moving 9 to 2 shifts
    // 2..8 up one: reference 9 becomes 2, and 2, 3 and 8 become 3, 4 and 9. Reference 11 lies
    // outside the range and stays, and 65535 ends on 2.
    EXPECT_TRUE(MoveTP(db, 9, 2));
    EXPECT_EQ(db.TPList[2].Frequency, 9);
    EXPECT_EQ(db.TPList[3].Frequency, 2);
    EXPECT_EQ(db.TPList[10].Frequency, 10);
    EXPECT_EQ(ChannelTPs(db), (std::vector<unsigned>{2, 3, 4, 9, 11, 2}));

    SetChannelTPs(db, {0, 1, 2, 3, 4});
    EXPECT_TRUE(MoveChannel(db, 0, 4));
    EXPECT_EQ(ChannelSIDs(db), (std::vector<unsigned>{1, 2, 3, 4, 0}));
    // 5 equals CHCount and 2 to 2 is no move, so both calls return false.
    EXPECT_FALSE(MoveChannel(db, 0, 5));
    EXPECT_FALSE(MoveChannel(db, 2, 2));
}
