// The coded-field table: its shape, and the value texts and editor lists it gives.
#include "uCodedFields.h"

#include <gtest/gtest.h>

#include <set>

// Each field from CodedFields() must have a unique name, at least one code, and lists that are
// empty or hold exactly one entry per code; the DiSEqC port fields, which are built per type, are
// checked on their own.
TEST(CodedFields, EveryFieldIsWhole) {
    std::set<std::string> names;
    for (const TCodedField& f : CodedFields()) {
        // set::insert returns false as its second member when the name is already there, so a
        // repeated name fails here.
        EXPECT_TRUE(names.insert(f.Name).second) << "repeated: " << f.Name;
        EXPECT_GT(f.Count, 0u) << f.Name;
        // A field's lists hold one entry a code, or are absent.
        EXPECT_TRUE(f.Texts.empty() || f.Texts.size() == f.Count) << f.Name;
        EXPECT_TRUE(f.EditorItems.empty() || f.EditorItems.size() == f.Count) << f.Name;
        // A field with neither list must count 21 codes, 0 to 20.
        EXPECT_FALSE(f.Texts.empty() && f.EditorItems.empty() && f.Count != 21)
            << f.Name << ": only the settings sliders (0 to 20) have neither";
        // No field from this table wraps; only the port fields below do.
        EXPECT_FALSE(f.Wraps) << f.Name;
    }
    for (unsigned type = 0; type < 10; ++type) {
        const TCodedField& port = DiseqcPortField(type);
        EXPECT_TRUE(port.Wraps);
        // Count & (Count - 1) is zero only for a power of two: 16 & 15 = 0, but 6 & 5 = 4.
        EXPECT_EQ(port.Count & (port.Count - 1), 0u) << "a power of two: " << port.Count;
        EXPECT_EQ(port.Texts.size(), port.Count);
    }
}

// Each listed field's code count is compared with the number given beside it.
TEST(CodedFields, CountsOfCodesWithATextOfTheirOwn) {
    const struct {
        TCodedFieldId Id;
        unsigned Count;
    } cases[] = {
        {TCodedFieldId::LNBType, 3},        {TCodedFieldId::Circular, 2},
        {TCodedFieldId::LNBPower, 7},       {TCodedFieldId::Editable, 2},
        {TCodedFieldId::DiseqcType, 8},     {TCodedFieldId::OrbitDirection, 2},
        {TCodedFieldId::Polarity, 4},       {TCodedFieldId::Radio, 2},
        {TCodedFieldId::VideoCodec, 2},     {TCodedFieldId::AudioCodec, 8},
        {TCodedFieldId::AutoPowerOff, 6},   {TCodedFieldId::Backlit, 5},
        {TCodedFieldId::PowerDisplay, 3},   {TCodedFieldId::Language, 15},
        {TCodedFieldId::OSDDelay, 6},       {TCodedFieldId::Transparency, 21},
        {TCodedFieldId::Volume, 21},        {TCodedFieldId::SoundEffects, 4},
        {TCodedFieldId::AutoLoopCount, 29}, {TCodedFieldId::RfLevelAdj, 3},
        {TCodedFieldId::LNBBoost, 2},       {TCodedFieldId::Aspect, 3},
        {TCodedFieldId::Dolby, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodedField(c.Id).Count, c.Count) << CodedField(c.Id).Name;
    // Port counts by DiSEqC type 0 to 8: type 0 has one port and type 7 has 64.
    const unsigned ports[] = {1, 2, 4, 16, 16, 16, 16, 64, 1};
    for (unsigned type = 0; type < std::size(ports); ++type)
        EXPECT_EQ(DiseqcPortField(type).Count, ports[type]) << type;
    // The last editor entry of this 29-code field reads "32".
    EXPECT_EQ(std::string(CodedField(TCodedFieldId::AutoLoopCount).EditorItems.back()), "32");
}

// The satellite editor's port list and the list's port text agree position by position,
// and a port beyond the list shows the text of its low bits.
TEST(CodedFields, PortTextsAreThePortListsEntries) {
    // Types 1 to 7 only, since type 0 has no editor list.
    for (unsigned type = 1; type < 8; ++type) {
        const TCodedField& port = DiseqcPortField(type);
        ASSERT_EQ(port.EditorItems.size(), port.Count) << type;
        // Every byte value is tried. For type 7, with 64 ports, port 70 must show entry 70 % 64 =
        // 6.
        for (unsigned p = 0; p < 256; ++p)
            EXPECT_EQ(DiseqcPortText(type, p), port.EditorItems[p % port.Count])
                << type << '/' << p;
    }
    EXPECT_TRUE(DiseqcPortField(0).EditorItems.empty()); // the editor hides the port
}

// A code with no entry of its own still gets a text: LNBType code 9 reads "SINGLE", Circular code
// 2 reads "NO", VideoCodec code 255 reads "?".
TEST(CodedFields, CodesWithoutAnEntryShowTheFieldsOtherText) {
    const struct {
        TCodedFieldId Id;
        unsigned Code;
        const char* Want;
    } cases[] = {
        {TCodedFieldId::LNBType, 1, "MDU"},  {TCodedFieldId::LNBType, 9, "SINGLE"},
        {TCodedFieldId::Circular, 1, "YES"}, {TCodedFieldId::Circular, 2, "NO"},
        {TCodedFieldId::Editable, 7, "NO"},  {TCodedFieldId::Radio, 0, "TV"},
        {TCodedFieldId::Radio, 9, "RADIO"},  {TCodedFieldId::VideoCodec, 255, "?"},
        {TCodedFieldId::Polarity, 4, "VER"}, {TCodedFieldId::Language, 3, ""},
    };
    // Each case's field name and code go into the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(CodeText(c.Id, c.Code), c.Want) << CodedField(c.Id).Name << ' ' << c.Code;
}
