// Every field of every kind of record holds a value of its own, so that a writer or a
// reader that swaps two fields, or two records, cannot pass by chance.
#include "uDatabase.h"

#include <gtest/gtest.h>

namespace {

// Hands out a new value for each field: consecutive fields never share one.
struct TValues {
    unsigned Next = 1;
    uint8_t Byte() { return uint8_t(Next++ % 251 + 1); }
    uint16_t Word() {
        const unsigned n = Next++;
        return uint16_t(0x0101 * (n % 200 + 1) + n);
    }
    TName16 Name() {
        TName16 name{};
        for (size_t i = 0; i + 1 < name.size(); ++i)
            name[i] = Byte();
        return name;
    }
};

void FillDistinct(TDatabase& db) {
    db.Clear();
    TValues v;
    db.LNBCount = 2;
    for (unsigned i = 0; i < db.LNBCount; ++i)
        db.LNBList[i] = {v.Name(), v.Byte(), v.Word(), v.Word(), v.Word(),
                         v.Word(), v.Word(), v.Byte(), v.Byte(), v.Byte()};
    db.SATCount = 2;
    for (unsigned i = 0; i < db.SATCount; ++i)
        db.SATList[i] = {v.Name(), v.Byte(), v.Byte(), v.Byte(), v.Byte(), v.Word()};
    db.TPCount = 2;
    for (unsigned i = 0; i < db.TPCount; ++i)
        db.TPList[i] = {v.Byte(), v.Name(), v.Word(), v.Word(), v.Byte()};
    db.CHCount = 2;
    for (unsigned i = 0; i < db.CHCount; ++i)
        db.CHList[i] = {v.Word(), v.Word(), v.Name(), v.Word(), v.Word(),
                        v.Word(), v.Word(), v.Byte(), v.Byte(), v.Byte()};
    for (TSpectRec& s : db.SpectList) {
        for (uint8_t& b : s.SpectHead)
            b = v.Byte();
        s.SpectByte = v.Byte();
        for (size_t i = 0; i < s.SpectData.size(); i += 97)
            s.SpectData[i] = v.Byte();
    }
    db.EncryptCount = 2;
    for (unsigned i = 0; i < db.EncryptCount; ++i) {
        TEncryptRec& e = db.EncryptList[i];
        e = {v.Word(), v.Word(), v.Byte(), v.Word(), {}};
        for (uint8_t& b : e.EncBytes)
            b = v.Byte();
    }
    TDeviceSettings& s = db.DevSettings;
    for (uint8_t* b :
         {&s.AutoPowerOff, &s.Backlit, &s.PowerDisplay, &s.Language, &s.OSDDelay, &s.Transparency})
        *b = v.Byte();
    for (uint16_t& w : s.AuxWords)
        w = v.Word();
    for (uint16_t& w : s.ListWords)
        w = v.Word();
    for (uint8_t& b : s.ListBytes)
        b = v.Byte();
    s.AuxWordA = v.Word();
    s.AuxWordB = v.Word();
    for (uint8_t* b : {&s.Contrast, &s.Color, &s.Brightness, &s.Volume, &s.SoundEffects,
                       &s.AutoLoopCount, &s.RfLevelAdj, &s.LNBBoost, &s.Aspect, &s.Dolby})
        *b = v.Byte();
    s.ExtWordA = v.Word();
    s.ExtWordB = v.Word();
    s.ExtByteA = v.Byte();
    s.ExtByteB = v.Byte();
}

} // namespace

TEST(DistinctFields, EveryFieldOfEveryRecordComesBackInItsPlace) {
    TDatabase db;
    FillDistinct(db);
    const auto lnbs = db.LNBList;
    const auto sats = db.SATList;
    const auto tps = db.TPList;
    const auto chs = db.CHList;
    const auto spects = db.SpectList;
    const auto encrypts = db.EncryptList;
    const TDeviceSettings settings = db.DevSettings;
    const std::vector<uint8_t> file = SaveDatabaseToBuffer(db);

    db.Clear();
    ASSERT_EQ(LoadDatabaseFromBuffer(db, file).Kind, TLoadOutcome::Loaded);
    ASSERT_EQ(db.LNBCount, 2);
    ASSERT_EQ(db.EncryptCount, 2);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(db.LNBList[i], lnbs[i]) << "LNB " << i;
        EXPECT_EQ(db.SATList[i], sats[i]) << "satellite " << i;
        EXPECT_EQ(db.TPList[i], tps[i]) << "transponder " << i;
        EXPECT_EQ(db.CHList[i], chs[i]) << "channel " << i;
        EXPECT_EQ(db.EncryptList[i], encrypts[i]) << "encrypt entry " << i;
    }
    EXPECT_EQ(db.SpectList, spects);
    EXPECT_EQ(db.DevSettings, settings);
    EXPECT_EQ(SaveDatabaseToBuffer(db), file);

    // The LNB frequencies in the file's field order, read little-endian at their offsets:
    // a writer that swapped two of them would come back swapped from any reader.
    const size_t lnb0 = 2 + 2; // marker and count before the first LNB
    auto word = [&file](size_t at) { return uint16_t(file[at] | file[at + 1] << 8); };
    EXPECT_EQ(word(lnb0 + 16 + 1), lnbs[0].SwitchFreq);
    EXPECT_EQ(word(lnb0 + 16 + 3), lnbs[0].LO1Freq);
    EXPECT_EQ(word(lnb0 + 16 + 5), lnbs[0].LO2Freq);
    EXPECT_EQ(word(lnb0 + 16 + 7), lnbs[0].LO3Freq);
    EXPECT_EQ(word(lnb0 + 16 + 9), lnbs[0].LO4Freq);
}
