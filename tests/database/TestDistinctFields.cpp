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

void FillDistinct() {
    ClearDatabase();
    TValues v;
    LNBCount = 2;
    for (unsigned i = 0; i < LNBCount; ++i)
        LNBList[i] = {v.Name(), v.Byte(), v.Word(), v.Word(), v.Word(),
                      v.Word(), v.Word(), v.Byte(), v.Byte(), v.Byte()};
    SATCount = 2;
    for (unsigned i = 0; i < SATCount; ++i)
        SATList[i] = {v.Name(), v.Byte(), v.Byte(), v.Byte(), v.Byte(), v.Word()};
    TPCount = 2;
    for (unsigned i = 0; i < TPCount; ++i)
        TPList[i] = {v.Byte(), v.Name(), v.Word(), v.Word(), v.Byte()};
    CHCount = 2;
    for (unsigned i = 0; i < CHCount; ++i)
        CHList[i] = {v.Word(), v.Word(), v.Name(), v.Word(), v.Word(),
                     v.Word(), v.Word(), v.Byte(), v.Byte(), v.Byte()};
    for (TSpectRec& s : SpectList) {
        for (uint8_t& b : s.SpectHead)
            b = v.Byte();
        s.SpectByte = v.Byte();
        for (size_t i = 0; i < s.SpectData.size(); i += 97)
            s.SpectData[i] = v.Byte();
    }
    EncryptCount = 2;
    for (unsigned i = 0; i < EncryptCount; ++i) {
        TEncryptRec& e = EncryptList[i];
        e = {v.Word(), v.Word(), v.Byte(), v.Word(), {}};
        for (uint8_t& b : e.EncBytes)
            b = v.Byte();
    }
    TDeviceSettings& s = DevSettings;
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
    FillDistinct();
    const auto lnbs = LNBList;
    const auto sats = SATList;
    const auto tps = TPList;
    const auto chs = CHList;
    const auto spects = SpectList;
    const auto encrypts = EncryptList;
    const TDeviceSettings settings = DevSettings;
    const std::vector<uint8_t> file = SaveDatabaseToBuffer();

    ClearDatabase();
    ASSERT_EQ(LoadDatabaseFromBuffer(file).Kind, TLoadOutcome::Loaded);
    ASSERT_EQ(LNBCount, 2);
    ASSERT_EQ(EncryptCount, 2);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(LNBList[i], lnbs[i]) << "LNB " << i;
        EXPECT_EQ(SATList[i], sats[i]) << "satellite " << i;
        EXPECT_EQ(TPList[i], tps[i]) << "transponder " << i;
        EXPECT_EQ(CHList[i], chs[i]) << "channel " << i;
        EXPECT_EQ(EncryptList[i], encrypts[i]) << "encrypt entry " << i;
    }
    EXPECT_EQ(SpectList, spects);
    EXPECT_EQ(DevSettings, settings);
    EXPECT_EQ(SaveDatabaseToBuffer(), file);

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
