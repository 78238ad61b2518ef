// The translation-file reader and writer (shared/notes/translation-files.md), on the
// fixtures of tests/fixtures/translations.
#include "uTranslationFile.h"

#include "uLangConstTable.h"
#include "uLangConsts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture paths lie in the translations subfolder of the configured fixtures folder.
QString Fixture(const char* name) {
    return QStringLiteral(QM72TR_FIXTURES "/translations/") + QString::fromUtf8(name);
}

TTranslationFile Read(const char* name) {
    return ReadTranslationFile(Fixture(name));
}

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::string Text(const QString* text) {
    return text ? text->toStdString() : std::string("<none>");
}

} // namespace

// One fixture and what it must yield. Each fixture holds the same kind of entries in a different
// encoding.
struct TEncodingCase {
    const char* File;
    uint16_t LangID;
    const char* ChannelList; // f_main 14
    const char* LNBName;     // F_LNB 12
    const char* Yes;         // constant YES
};

class TranslationEncoding : public testing::TestWithParam<TEncodingCase> {};

// The same entries must come out whatever the encoding: with or without a mark, either UTF-16 byte
// order, or a single-byte code page. The two ANSI fixtures with a LANGID must give Turkish and
// Cyrillic letters from their bytes.
TEST_P(TranslationEncoding, ReadsTheSameKindOfContent) {
    const TEncodingCase& c = GetParam();
    const TTranslationFile file = Read(c.File);
    EXPECT_EQ(file.LangID, c.LangID);
    EXPECT_EQ(Text(file.WindowText(Q("f_main"), 14)), c.ChannelList);
    EXPECT_EQ(Text(file.WindowText(Q("F_LNB"), 12)), c.LNBName);
    EXPECT_EQ(Text(file.Constant(Q("YES"))), c.Yes);
}

// The last fixture has no LANGID. It yields LangID 0, no f_main 14 and no YES, but F_LNB 12 still
// decodes with its "ö".
INSTANTIATE_TEST_SUITE_P(
    Fixtures, TranslationEncoding,
    testing::Values(
        TEncodingCase{"utf16le-with-mark.lng", 1055, "Kanal Listesi", "LNB Adı", "EVET"},
        TEncodingCase{"utf16be-with-mark.lng", 1031, "Kanalliste", "LNB-Größe €", "JA 😀"},
        TEncodingCase{"utf8-with-mark.lng", 1049, "Список каналов", "Имя LNB", "ДА 😀"},
        TEncodingCase{"utf16le-without-mark.lng", 1055, "Kanal Listesi", "LNB Adı", "EVET"},
        TEncodingCase{"utf16be-without-mark.lng", 1055, "Kanal Listesi", "LNB Adı", "EVET"},
        TEncodingCase{"ansi-1254-turkish.lng", 1055, "Kanal Listesi", "LNB Adı", "Şİğ"},
        TEncodingCase{"ansi-1251-russian.lng", 1049, "Список каналов", "Имя LNB", "ДА"},
        TEncodingCase{"ansi-without-langid-is-1252.lng", 0, "<none>", "Größe", "<none>"}),
    [](const testing::TestParamInfo<TEncodingCase>& info) {
        // Test names take only letters, digits and underscores, so every other byte becomes '_'.
        // For example, "utf8-with-mark.lng" gives "utf8_with_mark_lng".
        std::string name = info.param.File;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Window texts are unescaped on reading. A backslash stays as written when the next character
// starts no escape (6), when it comes at the end (7), or when a single digit follows (8). Spaces
// at both ends are kept (9).
TEST(TranslationFile, Escapes) {
    const TTranslationFile file = Read("escapes.lng");
    const struct {
        int ID;
        const char* Text;
    } cases[] = {
        {1, "back\\slash"}, {2, "two\r\nlines"}, {3, "tab\there"},  {4, "bell\a"},
        {5, "codeA"},       {6, "keep\\x"},      {7, "trailing\\"}, {8, "one digit\\5x"},
        {9, " padded "},    {10, "\\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(file.WindowText(Q("F_Settings"), c.ID)), c.Text) << c.ID;
    // Constants are unescaped the same way as window texts, so this value spans two lines.
    EXPECT_EQ(Text(file.Constant(Q("YES"))), "EVET\r\nHAYIR");
    ASSERT_EQ(file.Header.size(), 2u);
    // Header entries are kept in file order as key and value pairs, without unescaping, so "\n"
    // there stays a backslash followed by n.
    EXPECT_EQ(file.Header[1].second.toStdString(), "raw\\nheader"); // header values stay raw
}

// Section and constant names are found without regard to case (F_MAIN finds f_main, yes finds
// YES). A window keeps its name as the file spells it.
TEST(TranslationFile, CommentsBlankLinesAndLineEnds) {
    const TTranslationFile file = Read("comments-and-blank-lines.lng");
    EXPECT_EQ(file.LangID, 1055);
    ASSERT_EQ(file.Windows.size(), 1u);
    EXPECT_EQ(file.Windows[0].Name.toStdString(), "f_main");
    EXPECT_EQ(file.Windows[0].Texts.size(), 1u); // the commented-out 15 is not there
    // A value may itself contain '=': only the first one separates the key from the value.
    EXPECT_EQ(Text(file.WindowText(Q("F_MAIN"), 14)), "Kanal = Listesi");
    EXPECT_EQ(Text(file.Constant(Q("yes"))), "EVET");
    EXPECT_EQ(file.Header.size(), 1u); // the empty key and the line without '=' are ignored
}

// A section that appears again is merged into its first appearance, which leaves two windows. A
// key given twice keeps its last value: 14 ends as "C" and YES as "3".
TEST(TranslationFile, RepeatedSectionsAddUp) {
    const TTranslationFile file = Read("repeated-sections.lng");
    ASSERT_EQ(file.Windows.size(), 2u);
    EXPECT_EQ(Text(file.WindowText(Q("f_main"), 14)), "C"); // the later entry wins
    EXPECT_EQ(Text(file.WindowText(Q("f_main"), 15)), "B");
    EXPECT_EQ(Text(file.WindowText(Q("f_main"), 18)), "D");
    EXPECT_EQ(Text(file.WindowText(Q("F_LNB"), 12)), "X");
    EXPECT_EQ(Text(file.Constant(Q("YES"))), "3");
    EXPECT_EQ(Text(file.Constant(Q("NO"))), "2");
}

// An ID key must be an unsigned decimal number in range. Zero, a minus sign, letters, an exponent,
// a number that is too large and a '+' each send the line to Ignored, in file order, while the
// section keeps the valid 14 and 16.
TEST(TranslationFile, KeysThatAreNoIDsAreIgnored) {
    const TTranslationFile file = Read("bad-ids.lng");
    const TTranslationSection* main = file.Window(Q("f_main"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Texts.size(), 2u);
    EXPECT_EQ(main->Texts.at(14).toStdString(), "fourteen");
    EXPECT_EQ(main->Texts.at(16).toStdString(), "sixteen");
    std::vector<std::string> ignored;
    for (const auto& e : file.Ignored)
        ignored.push_back(e.Key.toStdString());
    EXPECT_EQ(ignored, (std::vector<std::string>{"0", "-5", "abc", "1e3", "99999999999", "+15"}));
}

// HasLangID is true whenever a top-level LANGID line exists, even when its value parses to 0.
TEST(TranslationFile, LangIDRules) {
    const struct {
        const char* File;
        bool Has;
        uint16_t LangID;
    } cases[] = {
        {"langid-missing.lng", false, 0},     {"langid-zero.lng", true, 0},
        {"langid-not-a-number.lng", true, 0}, {"langid-above-65535.lng", true, 1055},
        {"langid-1033.lng", true, 1033},
    };
    for (const auto& c : cases) {
        const TTranslationFile file = Read(c.File);
        EXPECT_EQ(file.HasLangID, c.Has) << c.File;
        EXPECT_EQ(file.LangID, c.LangID) << c.File; // a LANGID inside a section does not count
    }
    // ParseLangID trims spaces, reads a signed 32-bit decimal and keeps its low 16 bits. Both -1
    // (0xFFFFFFFF) and 2147483647 (0x7FFFFFFF) therefore give 0xFFFF = 65535. A value beyond 32
    // bits, hex notation or an empty string gives 0.
    EXPECT_EQ(ParseLangID(Q(" 1055 ")), 1055);
    EXPECT_EQ(ParseLangID(Q("-1")), 65535);
    EXPECT_EQ(ParseLangID(Q("2147483647")), 65535);
    EXPECT_EQ(ParseLangID(Q("2147483648")), 0); // beyond 32 bits: not a number
    EXPECT_EQ(ParseLangID(Q("0x41F")), 0);
    EXPECT_EQ(ParseLangID(QString()), 0);
}

// Unreadable content raises TTranslationError, whose message names the file and the fault, with a
// byte offset where one applies. A file that cannot be opened raises it too.
TEST(TranslationFile, RefusedContentNamesTheFileAndTheFault) {
    const struct {
        const char* File;
        const char* Message;
    } cases[] = {
        {"utf16-odd-length.lng", "UTF-16 text with an odd number of bytes"},
        {"utf16-unpaired-surrogate.lng", "unpaired surrogate at byte 66"},
        {"utf8-invalid-sequence.lng", "not valid UTF-8 text at byte 35"},
        {"nul-bytes-not-utf16.lng", "zero bytes"},
        {"no-such-file.lng", "Cannot open the translation file"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.File);
            ADD_FAILURE() << c.File << " was read";
        } catch (const TTranslationError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.File), std::string::npos) << message;
            EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        }
    }
}

// Every prefix of this text, from no bytes to all of it, must read without throwing, including a
// mark cut after one or two bytes. Only the whole buffer is checked for content.
TEST(TranslationFile, ReadsFromMemoryAndToleratesATruncatedBuffer) {
    const std::string text = "\xEF\xBB\xBFLANGID=1055\r\n[f_main]\r\n00000014=Kanal";
    for (size_t n = 0; n <= text.size(); ++n) {
        const TTranslationFile file =
            ReadTranslation({reinterpret_cast<const uint8_t*>(text.data()), n}, Q("memory"));
        if (n == text.size()) {
            EXPECT_EQ(Text(file.WindowText(Q("f_main"), 14)), "Kanal");
        }
    }
}

// A buffer cut anywhere: a cut between characters reads what is there, a cut inside a
// character of two, three or four bytes (UTF-8) or inside a surrogate pair (UTF-16) is
// refused with the place of the broken character, and nothing beyond the cut is read.
TEST(TranslationFile, ABufferCutInsideACharacterIsRefusedAtThatCharacter) {
    // The head is 34 bytes: 3 for the mark, 13 for "LANGID=1055\r\n", 14 for "[$CONSTANTS]\r\n"
    // and 4 for "YES=". The value therefore starts at byte 34.
    const std::string head = "\xEF\xBB\xBFLANGID=1055\r\n[$CONSTANTS]\r\nYES=";
    const std::string value = "E\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // E, é, €, 😀
    // Each character's first byte after the head, and its length.
    const std::pair<size_t, size_t> characters[] = {{0, 1}, {1, 2}, {3, 3}, {6, 4}};
    // The whole text stays in memory behind the cut, so that a reader looking past the
    // end of its buffer finds the missing bytes and reads the character whole.
    const std::string whole = head + value + "\r\n";
    // For € (start 3, length 3) the cuts fall at bytes 38 and 39, and both must report byte 37,
    // where € begins.
    for (const auto& [start, length] : characters) {
        for (size_t inside = 1; inside < length; ++inside) {
            const size_t cut = head.size() + start + inside;
            SCOPED_TRACE(cut);
            try {
                ReadTranslation({reinterpret_cast<const uint8_t*>(whole.data()), cut}, Q("cut"));
                ADD_FAILURE() << "read";
            } catch (const TTranslationError& e) {
                const std::string expected =
                    "not valid UTF-8 text at byte " + std::to_string(head.size() + start);
                EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            }
        }
        // A cut just after a character reads the value up to that point. After € (byte 40), YES is
        // "Eé€", the first 6 bytes of the value.
        const size_t cut = head.size() + start + length;
        const TTranslationFile file =
            ReadTranslation({reinterpret_cast<const uint8_t*>(whole.data()), cut}, Q("cut"));
        EXPECT_EQ(Text(file.Constant(Q("YES"))), value.substr(0, start + length));
    }
    // UTF-16 LE: "YES=A😀" cut inside the pair (an unpaired surrogate) and inside a unit.
    const QString text = Q("LANGID=1055\r\n[$CONSTANTS]\r\nYES=A\xF0\x9F\x98\x80\r\n");
    std::vector<uint8_t> utf16{0xFF, 0xFE};
    // Each UTF-16 unit is stored low byte first after the FF FE mark. In the QString the emoji is
    // already two units, a surrogate pair.
    for (QChar c : text) {
        utf16.push_back(uint8_t(c.unicode() & 0xFF));
        utf16.push_back(uint8_t(c.unicode() >> 8));
    }
    // 32 units come before the high surrogate, so it begins at byte 2 + 64 = 66. A cut at 68 keeps
    // it without its partner, while cuts at 67 and 69 split a unit.
    const size_t pair = 2 + 2 * size_t(text.indexOf(QChar(0xD83D)));
    const struct {
        size_t Cut;
        const char* Message;
    } cuts[] = {{pair + 2, "unpaired surrogate at byte"},
                {pair + 1, "odd number of bytes"},
                {pair + 3, "odd number of bytes"}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.Cut);
        try {
            ReadTranslation({utf16.data(), c.Cut}, Q("cut"));
            ADD_FAILURE() << "read";
        } catch (const TTranslationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
    // At 70 the pair is whole and only the line end is cut off, so YES reads as "A" followed by
    // the emoji.
    EXPECT_EQ(Text(ReadTranslation({utf16.data(), pair + 4}, Q("cut")).Constant(Q("YES"))),
              "A\xF0\x9F\x98\x80");
}

// Escaping keeps a value on one line, and unescaping gives it back unchanged. A literal "\32" or
// "\n" in the text must come back as written, not as a space or a line break.
TEST(TranslationFile, EscapingRoundTrips) {
    const QString texts[] = {Q("plain"),  Q("a\\b"),         Q("two\r\nlines"),
                             Q("tab\tx"), Q("bell\a\x1f"),   Q("Satellite "),
                             Q(" both "), Q("\\32 literal"), Q("\\n literal"),
                             Q(""),       Q("ş İ € 😀 = ;x")};
    for (const QString& t : texts) {
        const QString escaped = EscapeTranslationValue(t);
        EXPECT_FALSE(escaped.contains(u'\n') || escaped.contains(u'\r')) << t.toStdString();
        EXPECT_EQ(UnescapeTranslationValue(escaped).toStdString(), t.toStdString());
    }
    // A lone LF and a lone CR each become \n, which reads back as CR LF. The round trip above
    // still holds because a CR LF pair also becomes a single \n, and those texts use only CR LF.
    EXPECT_EQ(EscapeTranslationValue(Q("a\nb\rc")).toStdString(), "a\\nb\\nc");
    // A trailing space is written as \32, the decimal code of a space, which the reader turns back
    // into a space.
    EXPECT_EQ(EscapeTranslationValue(Q("Satellite ")).toStdString(), "Satellite\\32");
}

// The written bytes must read back to the same windows and constants in the same order, including
// the added entries whose names alone would look like a section line or an empty section.
TEST(TranslationFile, WriterOutputReadsBackTheSame) {
    TTranslationFile written = BuiltInTranslation();
    written.LeadingComments = {Q("a comment")};
    written.SetWindowText(Q("F_Extra"), 7, Q(" lines\r\nand\ttabs "));
    written.SetConstant(Q("YES"), Q("EVET"));
    written.SetConstant(Q("[odd"), Q("a]"));     // "[odd=a]" would be a section
    written.SetWindowText(QString(), 3, Q("x")); // "[]" would be no section
    const std::vector<uint8_t> bytes = WriteTranslation(written);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF); // UTF-16 LE with the mark
    EXPECT_EQ(bytes[1], 0xFE);

    const TTranslationFile read = ReadTranslation(bytes);
    // 1033 comes from the built-in translation's header, since nothing here sets LANGID.
    EXPECT_EQ(read.LangID, 1033);
    ASSERT_EQ(read.Windows.size(), written.Windows.size());
    for (size_t i = 0; i < read.Windows.size(); ++i) {
        EXPECT_EQ(read.Windows[i].Name, written.Windows[i].Name);
        EXPECT_EQ(read.Windows[i].Texts, written.Windows[i].Texts)
            << read.Windows[i].Name.toStdString();
    }
    // YES already exists in the built-in translation and is replaced, so only "[odd" adds a
    // constant.
    ASSERT_EQ(read.Constants.size(), size_t(AllLangConstCount) + 1);
    for (size_t i = 0; i < read.Constants.size(); ++i) {
        EXPECT_EQ(read.Constants[i].Name, written.Constants[i].Name);
        EXPECT_EQ(read.Constants[i].Text, written.Constants[i].Text);
    }
    EXPECT_TRUE(read.Ignored.empty());
}

// A write into a missing folder fails with TTranslationIoError. The same file then serves to try
// the size limit.
TEST(TranslationFile, FileWriterAndReader) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TTranslationFile file;
    file.SetHeader(Q("LANGID"), Q("1055"));
    file.SetWindowText(Q("F_LNB"), 12, Q("LNB Adı"));
    const QString path = dir.filePath(Q("tr.lng"));
    WriteTranslationFile(file, path);
    EXPECT_EQ(Text(ReadTranslationFile(path).WindowText(Q("F_LNB"), 12)), "LNB Adı");
    EXPECT_THROW(WriteTranslationFile(file, dir.filePath(Q("no/such/folder/x.lng"))),
                 TTranslationIoError);
    // Above 1 MB a file is refused unread (content, not an input/output failure).
    ASSERT_TRUE(QFile::resize(path, qint64(TranslationFileLimit) + 1));
    try {
        ReadTranslationFile(path);
        ADD_FAILURE() << "a file above the limit was read";
    } catch (const TTranslationIoError& e) {
        ADD_FAILURE() << e.what();
    } catch (const TTranslationError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 1 MB"), std::string::npos) << e.what();
    }
    // Exactly at the limit the file reads again, with the zero bytes that resize added after the
    // text.
    ASSERT_TRUE(QFile::resize(path, qint64(TranslationFileLimit)));
    EXPECT_EQ(Text(ReadTranslationFile(path).WindowText(Q("F_LNB"), 12)), "LNB Adı");
}

// The built-in translation is what the check compares against, so it reports nothing until the
// entries below change it.
TEST(TranslationFile, CheckFindsMissingAndUnknownEntries) {
    TTranslationFile file = BuiltInTranslation();
    EXPECT_TRUE(CheckTranslation(file).empty());

    // Windows[1] is the built-in F_LNB section.
    file.Windows[1].Texts.erase(12);                        // F_LNB 12 missing
    file.SetWindowText(Q("F_LNB"), 4, QString());           // empty where English is not: missing
    file.SetWindowText(Q("F_LNB"), 32, QString());          // empty like the designed text: fine
    file.SetWindowText(Q("F_LNB"), 99, Q("x"));             // unknown ID
    file.SetWindowText(Q("f_main"), 2, Q("Blue"));          // an ID without user text: ignored
    file.SetWindowText(Q("F_Nothing"), 5, Q("x"));          // unknown section
    file.SetConstant(Q("NoSuchConstant"), Q("x"));          // unknown constant
    file.SetConstant(Q("YES"), QString());                  // empty constant: missing
    file.SetConstant(Q("CheckKindCount"), Q("%1 (%2) %2")); // both places, one twice: fine
    file.SetConstant(Q("StepImport"), Q("import"));         // the file name lost
    file.SetConstant(Q("ImportCaption"), Q("%1 / %2"));     // a place with no value
    file.SetConstant(Q("ImportNew"), Q("100% new"));        // "%" alone is no place
    // In the expected order, windows come before constants. Within a section, missing and places
    // problems come before unknown ones, and IDs go in ascending order.
    std::vector<std::string> lines;
    for (const TTranslationProblem& p : CheckTranslation(file))
        lines.push_back(std::string(TranslationProblemWord(p.Kind)) + ' ' +
                        p.Section.toStdString() + ' ' + p.Key.toStdString());
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "missing F_LNB 4", "missing F_LNB 12", "unknown F_LNB 99", "unknown F_Nothing 5",
                  "missing $CONSTANTS YES", "places $CONSTANTS ImportCaption",
                  "places $CONSTANTS StepImport", "unknown $CONSTANTS NoSuchConstant"}));
}
