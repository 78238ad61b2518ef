// The ANSI code pages through ICU: the byte round trip, the stand-ins for undefined
// bytes, characters a code page cannot hold, and the code page of a language.
#include "uCodePage.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {
// Reads a UTF-8 literal, so the expected characters can be written as they are.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

// Bytes 1 to 255 (the NUL byte is checked separately at 357) must each decode to one UTF-16 unit
// and encode back. This is checked for the whole string and for each character alone, in each of
// the 10 supported code pages.
TEST(CodePage, EveryByteComesBackInEveryCodePage) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    ASSERT_EQ(SupportedCodePages().size(), 10u);
    for (int cp : SupportedCodePages()) {
        const QString text = BytesToText(all, cp);
        // 255 units for 255 bytes means no byte expands, merges or is dropped.
        ASSERT_EQ(text.size(), 255) << cp;
        EXPECT_EQ(TextToBytes(text, cp), all) << cp;
        for (int b = 1; b < 256; ++b) // one character per byte, and back
            EXPECT_EQ(TextToBytes(text.mid(b - 1, 1), cp), std::string(1, char(b)))
                << cp << ' ' << b;
    }
}

// Each case is checked both ways: the byte decodes to the text, and the text encodes back to that
// one byte.
TEST(CodePage, CharactersOfTheCodePages) {
    const struct {
        int CodePage;
        unsigned char Byte;
        const char* Text;
    } cases[] = {
        {1252, 0x80, "€"}, {1252, 0xB0, "°"}, {1252, 0xE9, "é"}, {1254, 0xFE, "ş"},
        {1254, 0xDD, "İ"}, {1254, 0xF0, "ğ"}, {1251, 0xC0, "А"}, {1251, 0xFF, "я"},
        {1250, 0x8A, "Š"}, {1253, 0xC1, "Α"}, {1255, 0xE0, "א"}, {1256, 0xC7, "ا"},
        {1257, 0xE0, "ą"}, {1258, 0xCC, "̀"},  {874, 0xA1, "ก"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BytesToText(std::string(1, char(c.Byte)), c.CodePage).toStdString(), c.Text)
            << c.CodePage << ' ' << int(c.Byte);
        EXPECT_EQ(TextToBytes(Q(c.Text), c.CodePage), std::string(1, char(c.Byte))) << c.CodePage;
    }
}

// Bytes that a code page leaves undefined still decode to a fixed character, so the round trip at
// 307 holds for them.
TEST(CodePage, UndefinedBytesBecomeStandIns) {
    // 80..9F: the C1 control of the same number; A0..FF: U+F700 plus the byte.
    EXPECT_EQ(BytesToText("\x81", 1252).at(0).unicode(), 0x0081);
    EXPECT_EQ(BytesToText("\x90", 1253).at(0).unicode(), 0x0090);
    EXPECT_EQ(BytesToText("\xD2", 1253).at(0).unicode(), 0xF7D2);
    EXPECT_EQ(BytesToText("\xFF", 1255).at(0).unicode(), 0xF7FF);
    EXPECT_EQ(BytesToText("\xA1", 1257).at(0).unicode(), 0xF7A1);
    EXPECT_EQ(TextToBytes(QString(QChar(0xF7D2)), 1253), "\xD2");
    EXPECT_EQ(TextToBytes(QString(QChar(0xF7D2)), 1252), "?"); // defined there: not a stand-in
}

// Characters a code page cannot hold turn into a single '?' each.
TEST(CodePage, CharactersACodePageCannotHoldBecomeQuestionMarks) {
    EXPECT_EQ(TextToBytes(Q("Kanal ş"), 1252), "Kanal ?");
    EXPECT_EQ(TextToBytes(Q("Я"), 1254), "?");
    // A surrogate pair counts as one character, so it gives one '?', not two.
    EXPECT_EQ(TextToBytes(Q("a😀b"), 1252), "a?b"); // one '?' for a character outside the BMP
    EXPECT_EQ(TextToBytes(Q("€"), 1251), "\x88");
    EXPECT_EQ(TextToBytes(QString(QChar(0xD800)), 1252), "?"); // a lone surrogate
    // An embedded NUL is kept: three bytes give three characters.
    EXPECT_EQ(BytesToText(std::string("a\0b", 3), 1252).size(), 3);
}

// 936 is not among the supported code pages, so its bytes are read with 1252.
TEST(CodePage, UnsupportedCodePageConvertsAs1252) {
    EXPECT_FALSE(IsSupportedCodePage(936));
    EXPECT_EQ(BytesToText("\x80", 936).toStdString(), "€");
}

// Each language ID must map to the expected code page. The last case, ID 0, gets 1252 as the
// default.
TEST(CodePage, CodePageOfALanguage) {
    const struct {
        uint16_t LangID;
        int CodePage;
    } cases[] = {
        {1033, 1252},   {1031, 1252},   {1036, 1252},   {1055, 1254},   {1049, 1251},
        {1058, 1251},   {1045, 1250},   {1029, 1250},   {1032, 1253},   {1037, 1255},
        {1025, 1256},   {1065, 1256},   {1061, 1257},   {1062, 1257},   {1063, 1257},
        {1066, 1258},   {1054, 874},    {0x0C1A, 1251}, {0x081A, 1250}, {0x041A, 1250},
        {0x082C, 1251}, {0x042C, 1254}, {0x0843, 1251}, {0x0443, 1254}, {2052, 1252},
        {0, 1252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsiCodePageOfLanguage(c.LangID), c.CodePage) << c.LangID;
}

// For Serbian, the script decides the code page: Cyrillic gives 1251 and Latin gives 1250.
TEST(CodePage, CodePageOfALocale) {
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale(QStringLiteral("tr_TR"))), 1254);
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale(QStringLiteral("de_DE"))), 1252);
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale(QStringLiteral("ru_RU"))), 1251);
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale(QStringLiteral("pl_PL"))), 1250);
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale(QStringLiteral("el_GR"))), 1253);
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale(QStringLiteral("th_TH"))), 874);
    EXPECT_EQ(
        AnsiCodePageOfLocale(QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia)),
        1251);
    EXPECT_EQ(
        AnsiCodePageOfLocale(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)),
        1250);
    // The C locale falls back to 1252.
    EXPECT_EQ(AnsiCodePageOfLocale(QLocale::c()), 1252);
}

// SetAnsiCodePage sets a code page that NameBytesToText and TextToNameBytes then use.
TEST(CodePage, CodePageInForce) {
    SetAnsiCodePage(1254);
    EXPECT_EQ(AnsiCodePage(), 1254);
    EXPECT_EQ(NameBytesToText("\xFE").toStdString(), "ş");
    EXPECT_EQ(TextToNameBytes(Q("Türksat ş")), "T\xFCrksat \xFE");
    // An unsupported number sets 1252 instead, so afterwards the same byte 0xFE reads as a
    // different character.
    SetAnsiCodePage(999); // not supported
    EXPECT_EQ(AnsiCodePage(), 1252);
    EXPECT_EQ(NameBytesToText("\xFE").toStdString(), "þ");
}
