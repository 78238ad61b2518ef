#include "uDatabase.h"

#include <gtest/gtest.h>

#include <memory>

// A database as the program starts with it: every table, counter and setting zero.
TEST(Tables, EverythingIsZeroAtStart) {
    const auto db = std::make_unique<TDatabase>();
    EXPECT_EQ(db->LNBCount + db->SATCount + db->TPCount + db->CHCount + db->EncryptCount, 0);
    EXPECT_TRUE(db->DevSettings == TDeviceSettings{});
    EXPECT_TRUE(db->SATList[248] == TSATRec{} && db->CHList[10000] == TChannelRec{});
}

TEST(Tables, CheckedAccessorsNeverLeaveTheTable) {
    TDatabase db;
    db.SATList[248].LNB = 7;
    EXPECT_EQ(db.SATAt(248).LNB, 7);
    EXPECT_EQ(db.SATAt(249), TSATRec{});
    EXPECT_EQ(db.SATAt(255), TSATRec{});
    EXPECT_EQ(db.LNBAt(35), TLNBRec{});
    EXPECT_EQ(db.TPAt(65535), TTPRec{});
    // A channel's satellite is reached through its transponder.
    db.TPList[3].Satellite = 2;
    db.CHList[0].TP = 3;
    EXPECT_EQ(db.SatelliteOfChannel(0), 2u);
    db.CHList[0].TP = 65535;
    EXPECT_EQ(db.SatelliteOfChannel(0), 0u);
}

// A copy is a snapshot: assigning it back restores every table and counter.
TEST(Tables, SnapshotPutsBackEveryTableAndCounter) {
    TDatabase db;
    db.SATCount = 2;
    StrToName16("Astra", db.SATList[1].Descr);
    db.DevSettings.Volume = 5;
    const TDatabase snapshot = db;
    db.SATCount = 200;
    db.SATList[1] = {};
    db.CHCount = 17;
    db.DevSettings.Volume = 9;
    db = snapshot;
    EXPECT_EQ(db.SATCount, 2);
    EXPECT_EQ(db.CHCount, 0);
    EXPECT_EQ(Name16ToStr(db.SATList[1].Descr), "Astra");
    EXPECT_EQ(db.DevSettings.Volume, 5);
}
