/*
 * Tests the fixed sixteen-byte name fields and the texts shown for coded values: DiSEqC type and
 * port, LNB power, polarity, codecs, orbital position and a transponder's summary. It includes
 * codes outside the known ones.
 */
#include "uDatabase.h"

#include <gtest/gtest.h>

namespace {

TName16 Field(std::initializer_list<uint8_t> bytes) {
    // Bytes after the given ones stay zero, so the name ends where the list does.
    TName16 f{};
    std::copy(bytes.begin(), bytes.end(), f.begin());
    return f;
}

} // namespace

TEST(Names, StrToName16KeepsFifteenCharactersAndEndsInZero) {
    TName16 f;
    // Filling with 0xEE first exposes any byte StrToName16 leaves unwritten. The empty string must
    // still zero all sixteen.
    f.fill(0xEE);
    StrToName16("ABCDEFGHIJKLMNOPQRST", f);
    EXPECT_EQ(f[14], 'O');
    EXPECT_EQ(f[15], 0);
    EXPECT_EQ(Name16ToStr(f), "ABCDEFGHIJKLMNO");
    StrToName16("", f);
    EXPECT_EQ(f, TName16{});
    StrToName16("T\xFCrk", f); // 8-bit bytes are stored as they come
    EXPECT_EQ(f[1], 0xFC);
}

TEST(Names, Name16ToStrStopsAtFirstZeroOrTakesAllSixteen) {
    EXPECT_EQ(Name16ToStr(Field({'A', 'B', 0, 'C', 'D'})), "AB");
    EXPECT_EQ(Name16ToStr(Field({0, 'X'})), "");
    TName16 full;
    // A field with no zero byte yields all sixteen characters.
    full.fill('Z');
    EXPECT_EQ(Name16ToStr(full), std::string(16, 'Z'));
}

TEST(ValueTexts, CodesAndTheirTexts) {
    struct {
        std::string Got, Want;
    } cases[] = {
        {DiseqcTypeText(0), "NONE"},
        {DiseqcTypeText(9), "NONE"},
        {DiseqcTypeText(4), "DISEQC 1.2 MOTOR"},
        {DiseqcTypeText(7), "UNICABLE II"},
        {LNBPowerText(200), "OFF"},
        {LNBPowerText(4), "13V 22KHZ"},
        {LNBPowerText(6), "AUTO"},
        {PolarityText(7), "VER"},
        {PolarityText(3), "RIGHT"},
        {VideoCodecText(1), "H.264"},
        {VideoCodecText(2), "?"},
        {AudioCodecText(0), "?"},
        {AudioCodecText(3), "MPEG"},
        {AudioCodecText(7), "AC3"},
        {AudioCodecText(8), "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, c.Want);
}

TEST(ValueTexts, DiseqcPortTextFollowsTheType) {
    struct {
        // Type 1 alternates by parity (2 → TONE A). Type 2 takes the port modulo 4 as a letter (5
        // → B), and type 3 modulo 16 plus one (16 → 1). Type 6 splits eight modes per satellite (8
        // → SAT B MODE 1), and type 7 thirty-two (40 = 32 + 8 → SAT B MODE 9).
        unsigned Type, Port;
        const char* Want;
    } cases[] = {
        {0, 5, ""},
        {9, 1, ""},
        {1, 0, "TONE A"},
        {1, 1, "TONE B"},
        {1, 2, "TONE A"},
        {2, 5, "PORT B"},
        {2, 3, "PORT D"},
        {3, 15, "PORT 16"},
        {3, 16, "PORT 1"},
        {4, 0, "PORT 1"},
        {5, 9, "PORT 10"},
        {6, 4, "SAT A MODE 5"},
        {6, 8, "SAT B MODE 1"},
        {6, 15, "SAT B MODE 8"},
        {7, 40, "SAT B MODE 9"},
        {7, 31, "SAT A MODE 32"},
        {7, 63, "SAT B MODE 32"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiseqcPortText(c.Type, c.Port), c.Want) << c.Type << "/" << c.Port;
}

TEST(ValueTexts, OrbitTextWithDegreeByteAndDirection) {
    const std::string deg(1, char(176));
    // Bit 15 chooses east (32960 = 32768 + 192 → 19.2 E), and the low bits count tenths of a
    // degree. The second argument sets the decimal separator.
    EXPECT_EQ(OrbitText(192), "19.2" + deg + " W");
    EXPECT_EQ(OrbitText(32960), "19.2" + deg + " E");
    EXPECT_EQ(OrbitText(0), "0.0" + deg + " W");
    EXPECT_EQ(OrbitText(32768), "0.0" + deg + " E");
    EXPECT_EQ(OrbitText(1800), "180.0" + deg + " W");
    EXPECT_EQ(OrbitText(0x7FFF), "3276.7" + deg + " W");
    EXPECT_EQ(OrbitText(192, ','), "19,2" + deg + " W");
}

TEST(ValueTexts, TPTextOfAnEntryAndOfAReferencePastTheTable) {
    TDatabase db;
    db.TPList[4] = {};
    db.TPList[4].Frequency = 11778;
    db.TPList[4].Polarity = 0;
    db.TPList[4].SymbolRate = 27500;
    // Polarity 0 gives V and 2 gives L, and an unknown 9 falls back to V.
    EXPECT_EQ(TPText(db, 4), "11778-V-27500");
    db.TPList[4].Polarity = 2;
    EXPECT_EQ(TPText(db, 4), "11778-L-27500");
    db.TPList[4].Polarity = 9;
    EXPECT_EQ(TPText(db, 4), "11778-V-27500");
    // 65535 lies past the table's room: an empty record, never memory outside the table.
    EXPECT_EQ(TPText(db, 65535), "0-V-0");
}
