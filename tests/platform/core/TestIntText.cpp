// The integer texts of the channel editor's SID and PID fields.
#include "uIntText.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TIntCase {
    const char* Text;
    std::optional<int32_t> Value;
};

const TIntCase IntCases[] = {
    // decimal
    {"31", 31},
    {" 31", 31},
    {"   +31", 31},
    {"-1", -1},
    {"0", 0},
    {"-0", 0},
    {"00031", 31},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    // hexadecimal, every prefix, either case of digits
    {"$1F", 31},
    {"$1f", 31},
    {"x1F", 31},
    {"X1f", 31},
    {"0x1f", 31},
    {"0X1F", 31},
    {" -$10", -16},
    {"+0x10", 16},
    {"$FFFFFFFF", -1},
    {"$80000000", INT32_MIN},
    {"-$FFFFFFFF", 1},
    {"$000000001", 1}, // leading zeros are not significant
    {"$123456789", std::nullopt},
    // refused
    {"", std::nullopt},
    {" ", std::nullopt},
    {"31 ", std::nullopt},
    {"abc", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$1G", std::nullopt},
    {"+", std::nullopt},
    {"+-1", std::nullopt},
    {"1.5", std::nullopt},
    {"1e3", std::nullopt},
    {"\t31", std::nullopt}, // only space characters are skipped
    {"- 1", std::nullopt},
    {"0$1", std::nullopt},
};

} // namespace

TEST(IntText, DecimalAndHexadecimalTexts) {
    for (const TIntCase& c : IntCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TextToInt32(QString::fromUtf8(c.Text)), c.Value);
    }
}

TEST(IntText, NonAsciiDigitsAreRefused) {
    // Arabic-Indic digits and full-width digits are digits to Unicode, not to the meter.
    EXPECT_EQ(TextToInt32(QString::fromUtf8("\u0663\u0661")), std::nullopt);
    EXPECT_EQ(TextToInt32(QString::fromUtf8("\uFF13\uFF11")), std::nullopt);
}

TEST(IntText, SixteenBitFieldsKeepTheLowerBits) {
    EXPECT_EQ(Lower16Bits(31), 31);
    EXPECT_EQ(Lower16Bits(-1), 65535);
    EXPECT_EQ(Lower16Bits(65536), 0);
    EXPECT_EQ(Lower16Bits(65537 + 30), 31);
    EXPECT_EQ(Lower16Bits(INT32_MIN), 0);
}
