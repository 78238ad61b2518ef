#include "uDatabase.h"

#include <gtest/gtest.h>

namespace {
// Taken before any test runs: the tables as the program starts.
struct TStartState {
    unsigned Counts = 99;
    bool SettingsZero = false;
    bool ListsZero = false;
};
TStartState Start;

class TStartEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Start.Counts = LNBCount + SATCount + TPCount + CHCount + EncryptCount;
        Start.SettingsZero = DevSettings == TDeviceSettings{};
        Start.ListsZero = SATList[248] == TSATRec{} && CHList[10000] == TChannelRec{};
    }
};
[[maybe_unused]] auto* const Env = ::testing::AddGlobalTestEnvironment(new TStartEnvironment);
} // namespace

TEST(Tables, EverythingIsZeroAtStart) {
    EXPECT_EQ(Start.Counts, 0u);
    EXPECT_TRUE(Start.SettingsZero);
    EXPECT_TRUE(Start.ListsZero);
}

TEST(Tables, CheckedAccessorsNeverLeaveTheTable) {
    SATList[248].LNB = 7;
    EXPECT_EQ(SATAt(248).LNB, 7);
    EXPECT_EQ(SATAt(249), TSATRec{});
    EXPECT_EQ(SATAt(255), TSATRec{});
    EXPECT_EQ(LNBAt(35), TLNBRec{});
    EXPECT_EQ(TPAt(65535), TTPRec{});
    // A channel's satellite is reached through its transponder.
    TPList[3].Satellite = 2;
    CHList[0].TP = 3;
    EXPECT_EQ(SatelliteOfChannel(0), 2u);
    CHList[0].TP = 65535;
    EXPECT_EQ(SatelliteOfChannel(0), 0u);
}

TEST(Tables, SnapshotPutsBackEveryTableAndCounter) {
    ClearDatabase();
    SATCount = 2;
    StrToName16("Astra", SATList[1].Descr);
    DevSettings.Volume = 5;
    TDatabaseSnapshot snapshot;
    SATCount = 200;
    SATList[1] = {};
    CHCount = 17;
    DevSettings.Volume = 9;
    snapshot.Restore();
    EXPECT_EQ(SATCount, 2);
    EXPECT_EQ(CHCount, 0);
    EXPECT_EQ(Name16ToStr(SATList[1].Descr), "Astra");
    EXPECT_EQ(DevSettings.Volume, 5);
}
