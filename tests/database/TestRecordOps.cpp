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
void ExpectSameAsLiteral(unsigned seed, unsigned sats, unsigned tps, unsigned chs,
                         const std::function<void()>& ours, const std::function<void()>& lit) {
    FillRandomDatabase(sats, tps, chs, seed);
    lit();
    TUsedState want = TUsedState::Take();
    FillRandomDatabase(sats, tps, chs, seed);
    ours();
    EXPECT_EQ(TUsedState::Take(), want) << "seed " << seed;
}

void SetChannelTPs(std::initializer_list<uint16_t> tps) {
    CHCount = 0;
    for (uint16_t tp : tps) {
        CHList[CHCount] = {};
        CHList[CHCount].TP = tp;
        CHList[CHCount].SID = CHCount;
        ++CHCount;
    }
}

std::vector<unsigned> ChannelTPs() {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < CHCount; ++i)
        out.push_back(CHList[i].TP);
    return out;
}

std::vector<unsigned> ChannelSIDs() {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < CHCount; ++i)
        out.push_back(CHList[i].SID);
    return out;
}

// `count` different indices below `below`, in a random order.
std::vector<unsigned> Pick(unsigned below, unsigned count, unsigned seed) {
    std::vector<unsigned> pick(below);
    std::iota(pick.begin(), pick.end(), 0u);
    std::shuffle(pick.begin(), pick.end(), std::mt19937(seed));
    pick.resize(count);
    return pick;
}

} // namespace

TEST(RecordRemoval, SameTablesAsRemovingRecordByRecord) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 rng(seed);
        unsigned s = rng() % 12, t = rng() % 80;
        ExpectSameAsLiteral(
            seed, 10, 60, 300, [s] { DeleteSatellite(s); }, [s] { literal::DeleteSatellite(s); });
        ExpectSameAsLiteral(
            seed, 10, 60, 300, [t] { DeleteTP(t); }, [t] { literal::DeleteTP(t); });
        ExpectSameAsLiteral(
            seed, 10, 60, 300, [t] { DeleteChannel(t); }, [t] { literal::DeleteChannel(t); });
    }
}

TEST(RecordRemoval, IndexOutsideTheTableChangesNothing) {
    FillRandomDatabase(5, 20, 40, 3);
    TUsedState before = TUsedState::Take();
    EXPECT_FALSE(DeleteSatellite(5));
    EXPECT_FALSE(DeleteTP(20));
    EXPECT_FALSE(DeleteChannel(40));
    EXPECT_EQ(DeleteChannels(std::vector<unsigned>{40, 41, 9999}), 0u);
    EXPECT_EQ(TUsedState::Take(), before);
}

TEST(RecordRemoval, DeleteTPRenumbersLaterChannels) {
    ClearDatabase();
    TPCount = 4;
    SetChannelTPs({1, 2, 2, 3});
    EXPECT_TRUE(DeleteTP(2));
    EXPECT_EQ(TPCount, 3);
    EXPECT_EQ(ChannelTPs(), (std::vector<unsigned>{1, 2}));
    // A transponder without channels: nothing removed, later ones renumbered.
    SetChannelTPs({0, 2, 2});
    EXPECT_TRUE(DeleteTP(1));
    EXPECT_EQ(ChannelTPs(), (std::vector<unsigned>{0, 1, 1}));
    // The last channel of the table.
    DeleteChannel(2);
    EXPECT_EQ(CHCount, 2);
}

TEST(RecordRemoval, SatelliteWithScatteredTranspondersAndTheirChannels) {
    ClearDatabase();
    SATCount = 3;
    TPCount = 5;
    const uint8_t sats[] = {1, 0, 1, 2, 1};
    for (unsigned i = 0; i < 5; ++i) {
        TPList[i].Satellite = sats[i];
        TPList[i].Frequency = uint16_t(10000 + i);
    }
    SetChannelTPs({0, 1, 2, 3, 4, 3, 1});
    EXPECT_TRUE(DeleteSatellite(1));
    EXPECT_EQ(SATCount, 2);
    ASSERT_EQ(TPCount, 2);
    EXPECT_EQ(TPList[0].Frequency, 10001);
    EXPECT_EQ(TPList[0].Satellite, 0);
    EXPECT_EQ(TPList[1].Frequency, 10003);
    EXPECT_EQ(TPList[1].Satellite, 1);
    EXPECT_EQ(ChannelSIDs(), (std::vector<unsigned>{1, 3, 5, 6}));
    EXPECT_EQ(ChannelTPs(), (std::vector<unsigned>{0, 1, 1, 0}));

    // The only satellite, owning every transponder, empties all three tables.
    ClearDatabase();
    SATCount = 1;
    TPCount = 3;
    SetChannelTPs({0, 1, 2, 2});
    EXPECT_TRUE(DeleteSatellite(0));
    EXPECT_EQ(SATCount + TPCount + CHCount, 0);
}

TEST(RecordRemoval, SelectedChannelsRemovedExactlyWhateverTheOrder) {
    std::vector<std::vector<unsigned>> orders = {{2, 5, 3}, {5, 3, 2}, {3, 2, 5}, {5, 2, 3, 5}};
    for (const auto& order : orders) {
        ClearDatabase();
        SetChannelTPs({0, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(DeleteChannels(order), 3u);
        EXPECT_EQ(ChannelSIDs(), (std::vector<unsigned>{0, 1, 4, 6, 7}));
    }
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const std::vector<unsigned> pick = Pick(200, seed * 15, seed);
        ExpectSameAsLiteral(
            seed, 5, 30, 200, [&] { DeleteChannels(pick); },
            [&] { literal::DeleteChannels(pick); });
    }
}

TEST(RecordRemoval, SeveralTranspondersAsDeleteTPOnEachHighestFirst) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 rng(seed);
        std::vector<unsigned> pick;
        for (unsigned i = 0; i < seed * 4; ++i)
            pick.push_back(rng() % 70); // some twice, some at or past the count of 60
        std::vector<unsigned> sorted = pick;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        ExpectSameAsLiteral(
            seed, 6, 60, 300, [&] { DeleteTPs(pick); },
            [&] {
                for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
                    literal::DeleteTP(*it);
            });
    }
    ClearDatabase();
    TPCount = 4;
    SetChannelTPs({0, 1, 2, 3, 3});
    EXPECT_EQ(DeleteTPs(std::vector<unsigned>{3, 1, 3, 9}), 2u);
    EXPECT_EQ(TPCount, 2);
    EXPECT_EQ(ChannelTPs(), (std::vector<unsigned>{0, 1}));
}

// Several transponders at once: the same tables as deleting them one by one from the
// highest down; repeated and unused indices are ignored.
TEST(RecordRemoval, SelectedTranspondersWithTheirChannelsWhateverTheOrder) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const std::vector<unsigned> pick = Pick(60, seed * 5, seed);
        std::vector<unsigned> descending = pick;
        std::sort(descending.rbegin(), descending.rend());
        std::vector<unsigned> given = pick;
        given.push_back(pick[0]);
        given.push_back(60); // the table holds 60: not below the count
        ExpectSameAsLiteral(
            seed, 5, 60, 300, [&] { EXPECT_EQ(DeleteTPs(given), pick.size()); },
            [&] {
                for (unsigned t : descending)
                    literal::DeleteTP(t);
            });
    }
}

TEST(RecordMoves, SameTablesAsTheEditorsMoves) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 rng(seed);
        unsigned a = rng() % 10, b = rng() % 10, c = rng() % 60, d = rng() % 60;
        unsigned e = rng() % 300, f = rng() % 300;
        ExpectSameAsLiteral(
            seed, 10, 60, 300, [=] { MoveSatellite(a, b); }, [=] { literal::MoveSatellite(a, b); });
        ExpectSameAsLiteral(
            seed, 10, 60, 300, [=] { MoveTP(c, d); }, [=] { literal::MoveTP(c, d); });
        ExpectSameAsLiteral(
            seed, 10, 60, 300, [=] { MoveChannel(e, f); }, [=] { literal::MoveChannel(e, f); });
    }
}

TEST(RecordMoves, SatelliteNo5ToNo2RenumbersItsTransponders) {
    FillRandomDatabase(6, 0, 0, 1, false);
    TPCount = 7;
    const uint8_t refs[] = {4, 1, 2, 3, 0, 5, 255};
    for (unsigned i = 0; i < 7; ++i)
        TPList[i].Satellite = refs[i];
    EXPECT_TRUE(MoveSatellite(4, 1));
    std::vector<std::string> names;
    for (unsigned i = 0; i < SATCount; ++i)
        names.push_back(Name16ToStr(SATList[i].Descr));
    EXPECT_EQ(names,
              (std::vector<std::string>{"SAT 0", "SAT 4", "SAT 1", "SAT 2", "SAT 3", "SAT 5"}));
    std::vector<unsigned> got;
    for (unsigned i = 0; i < TPCount; ++i)
        got.push_back(TPList[i].Satellite);
    // A reference already on the move mark ends on the moved satellite, as in the editor.
    EXPECT_EQ(got, (std::vector<unsigned>{1, 2, 3, 4, 0, 5, 1}));
}

TEST(RecordMoves, TransponderNo10ToNo3AndChannelNo1ToTheEnd) {
    FillRandomDatabase(2, 12, 0, 1, false);
    SetChannelTPs({9, 2, 3, 8, 11, 65535});
    EXPECT_TRUE(MoveTP(9, 2));
    EXPECT_EQ(TPList[2].Frequency, 9);
    EXPECT_EQ(TPList[3].Frequency, 2);
    EXPECT_EQ(TPList[10].Frequency, 10);
    EXPECT_EQ(ChannelTPs(), (std::vector<unsigned>{2, 3, 4, 9, 11, 2}));

    SetChannelTPs({0, 1, 2, 3, 4});
    EXPECT_TRUE(MoveChannel(0, 4));
    EXPECT_EQ(ChannelSIDs(), (std::vector<unsigned>{1, 2, 3, 4, 0}));
    EXPECT_FALSE(MoveChannel(0, 5));
    EXPECT_FALSE(MoveChannel(2, 2));
}
