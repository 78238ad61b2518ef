// The three list readers: what each gives for small files, and what each refuses.
#include "uFileIO.h"
#include "uTransponderList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Wraps the text's bytes in a span without copying them, so the string has to live until
// ReadTransponderList returns; every test here reads through this helper.
TListReadResult Read(TListFormat format, const std::string& text) {
    return ReadTransponderList(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        format);
}

// Only declares the encoding. The body's bytes pass through unchanged, so a case can declare one
// encoding while holding bytes of another, which the encoding cases below depend on.
std::string Xml(const std::string& body, const char* encoding = "UTF-8") {
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<satellites>\n" +
           body + "</satellites>\n";
}

// One expected transponder. Frequency is in kHz, symbol rate in symbols per second, and the
// network is compared as UTF-8.
struct TEntry {
    uint64_t FrequencyKHz;
    uint64_t SymbolRate;
    int Polarity;
    const char* Network;
};

// One input list and the single satellite it must yield. Position is in signed tenths of a degree
// with West negative. WestZero tells 0.0 West from 0.0 East, which a position of 0 cannot carry.
struct TReadCase {
    const char* What;
    TListFormat Format;
    std::string Text;
    const char* Name;
    int Position;
    bool WestZero;
    std::vector<TEntry> Entries;
};

// An ASSERT here returns only from this helper, so a failing case is reported and the loop in the
// test goes on with the next case.
void ExpectEntries(const TReadCase& c, const TListReadResult& r) {
    ASSERT_TRUE(r.Ok()) << c.What << ": " << ListErrorText(r.Error);
    ASSERT_EQ(r.List.Satellites.size(), 1u) << c.What;
    const TSourceSatellite& s = r.List.Satellites[0];
    EXPECT_EQ(s.Name.toStdString(), c.Name) << c.What;
    // A dvbv5 list carries no orbital position, so Position and WestZero are not compared for it,
    // and HasPosition must then be false.
    if (c.Format != TListFormat::Dvbv5) {
        EXPECT_EQ(s.Position, c.Position) << c.What;
        EXPECT_EQ(s.WestZero, c.WestZero) << c.What;
    }
    EXPECT_EQ(s.HasPosition, c.Format != TListFormat::Dvbv5) << c.What;
    // Asserted before the loop so that indexing Transponders by the expected count cannot run past
    // its end.
    ASSERT_EQ(s.Transponders.size(), c.Entries.size()) << c.What;
    for (size_t i = 0; i < c.Entries.size(); ++i) {
        const TSourceTransponder& t = s.Transponders[i];
        EXPECT_EQ(t.FrequencyKHz, c.Entries[i].FrequencyKHz) << c.What << " #" << i;
        EXPECT_EQ(t.SymbolRate, c.Entries[i].SymbolRate) << c.What << " #" << i;
        EXPECT_EQ(t.Polarity, c.Entries[i].Polarity) << c.What << " #" << i;
        EXPECT_EQ(t.Network.toStdString(), c.Entries[i].Network) << c.What << " #" << i;
    }
}

// UTF-16 with its byte order mark, from a text in Latin-1 (one unit per byte).
std::string Utf16(const std::string& latin1, bool bigEndian) {
    // Each Latin-1 byte becomes one 16-bit unit with a zero high byte, which keeps its code point.
    // For example, 'A' is 00 41 after the FE FF mark, or 41 00 after the FF FE mark.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : latin1) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// ` a0="" a1="" ...`: `count` attributes.
std::string ManyAttributes(unsigned count) {
    std::string out;
    for (unsigned i = 0; i < count; ++i)
        out += " a" + std::to_string(i) + "=\"\"";
    return out;
}

// Short names keep the case tables below readable.
constexpr auto XmlF = TListFormat::SatellitesXml;
constexpr auto IniF = TListFormat::SatIni;
constexpr auto DvbF = TListFormat::Dvbv5;

// For satellites.xml, polarization 0, 1, 2 and 3 give horizontal, vertical, left and right; 4 or a
// missing value gives NoPolarity. A value that is not entirely digits counts as absent and reads 0
// or NoPolarity: "2.5e6", " 11000000", "-11000000" and "1x" all fail this way. An overlong number
// saturates to UINT64_MAX, and "-0" gives position 0 with WestZero set.
TEST(ListReaders, EntriesAsTheListGivesThem) {
    // For sat ini, [SATTYPE] 1=0130 gives 130 tenths and 3550 gives 3600 - 3550 = 50 West, which
    // is -50. [DVB] 0= gives the entry count. Frequencies are in MHz and become kHz, so 10728.5
    // reads 10728500, and 27500.4 kSym/s reads 27500400. The letter X gives NoPolarity, and
    // "10796,R", which lacks a symbol rate, gives an all-zero entry. Lines under [OTHER] are not
    // read.
    const TReadCase cases[] = {
        {"xml: polarization codes are not the meter's",
         XmlF,
         Xml("<sat name=\"Astra 19.2E\" flags=\"1\" position=\"192\">\n"
             "<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\"/>\n"
             "<transponder frequency=\"10729000\" symbol_rate=\"22000000\" polarization=\"1\"/>\n"
             "<transponder frequency=\"10744000\" symbol_rate=\"22000000\" polarization=\"2\"/>\n"
             "<transponder frequency=\"10759000\" symbol_rate=\"22000000\" polarization=\"3\"/>\n"
             "<transponder frequency=\"10774000\" symbol_rate=\"22000000\" polarization=\"4\"/>\n"
             "<transponder frequency=\"10789000\" symbol_rate=\"22000000\"/>\n"
             "</sat>\n"),
         "Astra 19.2E",
         192,
         false,
         {{10714000, 22000000, PolarityHorizontal, ""},
          {10729000, 22000000, PolarityVertical, ""},
          {10744000, 22000000, PolarityLeft, ""},
          {10759000, 22000000, PolarityRight, ""},
          {10774000, 22000000, NoPolarity, ""},
          {10789000, 22000000, NoPolarity, ""}}},
        {"xml: values not entirely numeric count as absent; kHz precision kept",
         XmlF,
         Xml("<!-- a comment --><sat name=\"W\" position=\"-50\">\n"
             "<transponder frequency=\"11943815\" symbol_rate=\"2.5e6\" polarization=\"1\"/>\n"
             "<transponder frequency=\" 11000000\" symbol_rate=\"99999999999999999999999\" "
             "polarization=\"1\"/>\n"
             "<transponder frequency=\"-11000000\" symbol_rate=\"27500000\" polarization=\"1x\"/>\n"
             "<other/></sat>\n"),
         "W",
         -50,
         false,
         {{11943815, 0, PolarityVertical, ""},
          {0, UINT64_MAX, PolarityVertical, ""},
          {0, 27500000, NoPolarity, ""}}},
        {"xml: -0 is 0.0 West",
         XmlF,
         Xml("<sat name=\"Zero\" position=\"-0\"></sat>\n"),
         "Zero",
         0,
         true,
         {}},
        {"xml: ISO-8859-1 declared, degree sign as one byte",
         XmlF,
         Xml("<sat name=\"Eutelsat 7.0\xB0\x45\" position=\"70\"/>\n", "ISO-8859-1"),
         "Eutelsat 7.0\xC2\xB0"
         "E",
         70,
         false,
         {}},
        {"xml: windows-1252 declared, euro sign and curly quotes",
         XmlF,
         Xml("<sat name=\"\x80 \x93Sat\x94\" position=\"1800\"/>\n", "windows-1252"),
         "\xE2\x82\xAC \xE2\x80\x9CSat\xE2\x80\x9D",
         1800,
         false,
         {}},
        {"xml: a UTF-8 byte order mark wins over a declared windows-1252",
         XmlF,
         "\xEF\xBB\xBF" + Xml("<sat name=\"Caf\xC3\xA9\" position=\"192\"/>\n", "windows-1252"),
         "Caf\xC3\xA9",
         192,
         false,
         {}},
        {"xml: UTF-16 (little-endian mark) over a declared windows-1252",
         XmlF,
         Utf16(Xml("<sat name=\"Caf\xE9\" position=\"192\"/>\n", "windows-1252"), false),
         "Caf\xC3\xA9",
         192,
         false,
         {}},
        {"xml: UTF-16 big-endian, references to characters and &amp; still count",
         XmlF,
         Utf16("<!DOCTYPE satellites>\n<satellites><sat name=\"A &amp; B &#233;\" "
               "position=\"-300\"/></satellites>",
               true),
         "A & B \xC3\xA9",
         -300,
         false,
         {}},
        {"xml: a tag with as many attributes as the limit allows",
         XmlF,
         Xml("<sat name=\"x\" position=\"1\">\n<transponder frequency=\"10714000\" "
             "symbol_rate=\"22000000\" polarization=\"0\"" +
             ManyAttributes(MaxXmlAttributes - 3) + "/></sat>\n"),
         "x",
         1,
         false,
         {{10714000, 22000000, PolarityHorizontal, ""}}},
        {"ini: MHz and kSym/s, letters for the polarization, CR LF",
         IniF,
         "; built from a list\r\n[SATTYPE]\r\n1=0130\r\n2=Hot Bird 13B/13C/13E\r\n\r\n[DVB]\r\n"
         "0=5\r\n1=10719,V,27500,34,S2,8PSK\r\n2=10728.5,h,30000,34,S2,8PSK\r\n"
         "3=10758,L,27500.4,34,S2,8PSK\r\n4=10775,X,29900,35,S2,8PSK\r\n5=10796,R\r\n"
         "[OTHER]\r\n6=10800,V,27500\r\n",
         "Hot Bird 13B/13C/13E",
         130,
         false,
         {{10719000, 27500000, PolarityVertical, ""},
          {10728500, 30000000, PolarityHorizontal, ""},
          {10758000, 27500400, PolarityLeft, ""},
          {10775000, 29900000, NoPolarity, ""},
          {0, 0, NoPolarity, ""}}},
        {"ini: above 1800 is West (3600 - value); a name in Windows-1252",
         IniF,
         "[SATTYPE]\n1=3550\n2=Telecom 2A \xB0\n[DVB]\n0=1\n1=12500,H,27500,34,DVB-S,QPSK\n",
         "Telecom 2A \xC2\xB0",
         -50,
         false,
         {{12500000, 27500000, PolarityHorizontal, ""}}},
        {"ini: UTF-16 with its mark, as Windows editors save \"Unicode\"",
         IniF,
         Utf16("[SATTYPE]\r\n1=0420\r\n2=T\xFCrksat 42.0\xB0\x45\r\n[DVB]\r\n0=1\r\n"
               "1=11054,H,30000,56,S2,8PSK\r\n",
               false),
         "T\xC3\xBCrksat 42.0\xC2\xB0"
         "E",
         420,
         false,
         {{11054000, 30000000, PolarityHorizontal, ""}}},
        {"dvbv5: UTF-16 big-endian without a mark",
         DvbF,
         Utf16("[CHANNEL]\n\tFREQUENCY = 11054000\n\tPOLARIZATION = V\n\tSYMBOL_RATE = 30000000\n",
               true)
             .substr(2),
         "",
         0,
         false,
         {{11054000, 30000000, PolarityVertical, ""}}},
        {"dvbv5: generic section names leave the network empty",
         DvbF,
         "# Astra 28.2E\n[CHANNEL]\n\tDELIVERY_SYSTEM = DVBS2\n\tFREQUENCY = 11719500\n"
         "\tPOLARIZATION = HORIZONTAL\n\tSYMBOL_RATE = 29500000\n\tINNER_FEC = 3/4\n\n"
         "[channel 11391000]\n\tfrequency = 11391000\n\tpolarization = vertical\n"
         "\tsymbol_rate = 22000000\n"
         "[BBC]\n\tDELIVERY_SYSTEM = DVBS\n\tFREQUENCY = 10773000\n\tPOLARIZATION = LEFT\n"
         "\tSYMBOL_RATE = 22000000\n\tSTREAM_ID = 4\n"
         "[Channel 4x]\n\tFREQUENCY = 10788000\n\tPOLARIZATION = RIGHT\n"
         "\tSYMBOL_RATE = 22000000\n"
         "[Terrestrial]\n\tDELIVERY_SYSTEM = DVBT2\n\tFREQUENCY = 474000000\n"
         "\tPOLARIZATION = HORIZONTAL\n\tSYMBOL_RATE = 1\n",
         "",
         0,
         false,
         {{11719500, 29500000, PolarityHorizontal, ""},
          {11391000, 22000000, PolarityVertical, ""},
          {10773000, 22000000, PolarityLeft, "BBC"},
          {10788000, 22000000, PolarityRight, "Channel 4x"},
          {0, 1, PolarityHorizontal, "Terrestrial"}}},
    };
    // For dvbv5, keys match in any case. Sections named CHANNEL or "channel <number>" leave the
    // network empty, and any other section name becomes the network. The DVBT2 entry keeps its
    // symbol rate but reads frequency 0. The .substr(2) drops the byte order mark, so that case
    // needs detection without a mark.
    for (const TReadCase& c : cases)
        ExpectEntries(c, Read(c.Format, c.Text));
}

struct TRefusal {
    const char* What;
    TListFormat Format;
    std::string Text;
    TListErrorKind Kind;
    unsigned Line;
    unsigned Column; // 0: not checked
    const char* InText;
};

TEST(ListReaders, RefusedFilesSayWhyAndWhere) {
    const TRefusal cases[] = {
        {"xml: an unclosed element", XmlF,
         "<?xml version=\"1.0\"?>\n<satellites>\n  <sat name=\"a\" "
         "position=\"1\">\n</satellites>\n",
         TListErrorKind::NotWellFormed, 4, 14,
         "line 4, column 14): an end tag closes another element"},
        {"xml: a file that ends inside the list", XmlF,
         "<satellites>\n<sat name=\"x\" position=\"1\">\n", TListErrorKind::NotWellFormed, 3, 0,
         "an element is not closed"},
        {"xml: a bare ampersand", XmlF, "<satellites>\n<sat name=\"A & B\" position=\"1\"/>",
         TListErrorKind::NotWellFormed, 2, 0, "line 2, column 15): an \"&\" that begins no"},
        {"xml: the end tag of another element", XmlF,
         Xml("<sat name=\"x\" position=\"1\">\n</tp>\n"), TListErrorKind::NotWellFormed, 4, 0,
         "an end tag closes another element"},
        {"xml: an attribute twice", XmlF, Xml("<sat name=\"x\" name=\"y\" position=\"1\"/>\n"),
         TListErrorKind::NotWellFormed, 3, 0, "an attribute appears twice"},
        {"xml: text after the list", XmlF, Xml("<sat name=\"x\" position=\"1\"/>\n") + "<more/>",
         TListErrorKind::NotWellFormed, 5, 0, "more after the end of the <satellites> element"},
        {"xml: an encoding nobody knows", XmlF,
         "<?xml version=\"1.0\" encoding=\"x-no-such\"?><satellites/>",
         TListErrorKind::UnknownEncoding, 1, 0, "\"x-no-such\""},
        {"xml: bytes windows-1252 has no character for", XmlF,
         Xml("<sat name=\"a\" position=\"1\"/>\n<sat name=\"\x81\" position=\"2\"/>\n",
             "windows-1252"),
         TListErrorKind::NotInEncoding, 4, 12, "not windows-1252 text (line 4, column 12)"},
        {"xml: UTF-16 declared in a file of one byte a character", XmlF,
         Xml("<sat name=\"x\" position=\"1\"/>\n", "UTF-16"), TListErrorKind::NotInEncoding, 1, 1,
         "not UTF-16 text (line 1"},
        // Entities would be expanded and attribute defaults added to every element, in
        // more than linear time: a list that declares either is not read at all.
        {"xml: an entity declared in the DOCTYPE", XmlF,
         "<?xml version=\"1.0\"?>\n<!DOCTYPE satellites [\n<!ENTITY a \"xxxxxxxx\">\n]>\n"
         "<satellites><sat name=\"&a;&a;&a;\" position=\"1\"/></satellites>\n",
         TListErrorKind::Declarations, 3, 0, "entities or attribute defaults (line 3)"},
        {"xml: a parameter entity", XmlF, "<!DOCTYPE satellites [<!ENTITY % p \"\">]><satellites/>",
         TListErrorKind::Declarations, 1, 0, "line 1"},
        {"xml: attribute defaults declared", XmlF,
         "<!DOCTYPE satellites [\n<!ATTLIST transponder a CDATA \"1\" b CDATA \"2\">]>\n"
         "<satellites><sat name=\"x\" position=\"1\"><transponder/></sat></satellites>",
         TListErrorKind::Declarations, 2, 0, "line 2"},
        {"xml: an entity nobody declared", XmlF, Xml("<sat name=\"&a;\" position=\"1\"/>\n"),
         TListErrorKind::NotWellFormed, 3, 0, "line 3"},
        {"xml: a tag with more attributes than the limit", XmlF,
         Xml("<sat name=\"x\" position=\"1\">\n<transponder" +
             ManyAttributes(MaxXmlAttributes + 1) + "\n/></sat>\n"),
         TListErrorKind::TooManyAttributes, 4, 0,
         "line 4 of the transponder list has more than 256"},
        {"xml: empty", XmlF, "", TListErrorKind::NoSatellites, 0, 0, "no satellite"},
        {"xml: another root", XmlF, "<?xml version=\"1.0\"?>\n<channels><sat/></channels>",
         TListErrorKind::WrongRoot, 2, 0, "<channels>"},
        {"xml: no satellite", XmlF, Xml("<!-- nothing -->"), TListErrorKind::NoSatellites, 0, 0,
         "no satellite"},
        {"ini: no [SATTYPE]", IniF, "[DVB]\n0=1\n1=10719,V,27500\n", TListErrorKind::MissingSection,
         0, 0, "[SATTYPE] 1="},
        {"ini: no [DVB]", IniF, "[SATTYPE]\n1=0192\n2=Astra\n", TListErrorKind::MissingSection, 0,
         0, "[DVB]"},
        {"ini: zero bytes", IniF, std::string("[SATTYPE]\n1=0192\0\n[DVB]\n", 24),
         TListErrorKind::NotText, 0, 0, "zero bytes"},
        {"ini: UTF-16 that holds a zero character", IniF,
         Utf16(std::string("[SATTYPE]\n1=0192\0\n[DVB]\n", 22), false), TListErrorKind::NotText, 0,
         0, "zero bytes"},
        {"dvbv5: a picture", DvbF, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         TListErrorKind::NotText, 0, 0, "zero bytes"},
        {"dvbv5: a key before any section", DvbF, "# list\nFREQUENCY = 11000000\n[A]\n",
         TListErrorKind::BadLine, 2, 0, "line 2"},
        {"dvbv5: a line that is no KEY = VALUE", DvbF, "[A]\n\tFREQUENCY 11000000\n",
         TListErrorKind::BadLine, 2, 0, "line 2"},
        {"dvbv5: no section", DvbF, "# only a comment\n\n", TListErrorKind::NoSatellites, 0, 0,
         "no satellite"},
        // The parser's limits are said as limits, not as faults of the markup.
        {"xml: nested deeper than the parser goes", XmlF,
         [] {
             std::string deep = "<satellites>";
             for (int i = 0; i < 300; ++i)
                 deep += "<a>";
             return deep;
         }(),
         TListErrorKind::NotWellFormed, 1, 0, "nested deeper than 256 levels"},
        {"xml: an attribute longer than the parser takes", XmlF,
         "<satellites><sat name=\"" + std::string(11u << 20, 'x') +
             "\" position=\"192\"/></satellites>",
         TListErrorKind::NotWellFormed, 1, 0,
         "an attribute in it) or a comment is longer than 10 MB"},
        // A services.xml is a channel list.
        {"services.xml: entity declarations", TListFormat::Neutrino,
         "<!DOCTYPE zapit [<!ENTITY a \"b\">]>\n<zapit/>", TListErrorKind::Declarations, 1, 0,
         "The channel list declares"},
        {"services.xml: too many attributes", TListFormat::Neutrino,
         "<zapit>\n<sat" + ManyAttributes(MaxXmlAttributes + 1) + "/></zapit>",
         TListErrorKind::TooManyAttributes, 2, 0, "of the channel list has more than"},
    };
    for (const TRefusal& c : cases) {
        const TListReadResult r = Read(c.Format, c.Text);
        EXPECT_EQ(r.Error.Kind, c.Kind) << c.What;
        EXPECT_EQ(r.Error.Line, c.Line) << c.What;
        // A column is compared only when the case names one, since some errors report only a line.
        if (c.Column) {
            EXPECT_EQ(r.Error.Column, c.Column) << c.What;
        }
        EXPECT_NE(ListErrorText(r.Error).find(c.InText), std::string::npos)
            << c.What << ": " << ListErrorText(r.Error);
        // A refused read yields no satellites at all, never part of a list.
        EXPECT_TRUE(r.List.Satellites.empty()) << c.What;
    }
}

// Lists that declare ISO-8859-1 or windows-1252 and hold UTF-8 (as many receivers' lists
// do) are read as UTF-8, and the list says so; real Latin text and plain ASCII stay as
// declared, without a word.
TEST(ListReaders, ALatinDeclarationOverUtf8TextIsReadAsUtf8) {
    // Note is the expected Utf8DespiteDeclared: the declared encoding name exactly as the file
    // spells it, so "Windows-1252" keeps its capital. It stays empty when the declaration is
    // honoured. A lone high byte such as the one in "T\xFCrksat" is not valid UTF-8, so it is
    // decoded as declared and comes out converted to UTF-8.
    const struct {
        const char* What;
        TListFormat Format;
        std::string Text;
        const char* Name;
        const char* Note;
    } cases[] = {
        {"satellites.xml, iso-8859-1 over UTF-8", XmlF,
         Xml("<sat name=\"T\xC3\xBCrksat 42E\" position=\"420\"/>\n", "iso-8859-1"),
         "T\xC3\xBCrksat 42E", "iso-8859-1"},
        {"satellites.xml, windows-1252 over UTF-8", XmlF,
         Xml("<sat name=\"Caf\xC3\xA9\" position=\"420\"/>\n", "Windows-1252"), "Caf\xC3\xA9",
         "Windows-1252"},
        {"satellites.xml, real Latin text", XmlF,
         Xml("<sat name=\"T\xFCrksat\" position=\"420\"/>\n", "ISO-8859-1"), "T\xC3\xBCrksat", ""},
        {"satellites.xml, ASCII only", XmlF,
         Xml("<sat name=\"Astra\" position=\"192\"/>\n", "iso-8859-1"), "Astra", ""},
        {"services.xml, iso-8859-1 over UTF-8", TListFormat::Neutrino,
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<zapit><sat name=\"T\xC3\xBCrk\" "
         "position=\"420\"/></zapit>",
         "T\xC3\xBCrk", "iso-8859-1"},
    };
    for (const auto& c : cases) {
        const TListReadResult r = Read(c.Format, c.Text);
        ASSERT_TRUE(r.Ok()) << c.What << ": " << ListErrorText(r.Error);
        ASSERT_EQ(r.List.Satellites.size(), 1u) << c.What;
        EXPECT_EQ(r.List.Satellites[0].Name.toStdString(), c.Name) << c.What;
        EXPECT_EQ(r.List.Utf8DespiteDeclared, c.Note) << c.What;
    }
}

// A text one byte past MaxListFileSize is refused as TooLarge by each of the three readers. A
// missing path and a directory throw instead of returning an error kind.
TEST(ListReaders, SizeBoundAndFiles) {
    std::string big(MaxListFileSize + 1, ' ');
    for (TListFormat f : {XmlF, IniF, DvbF})
        EXPECT_EQ(Read(f, big).Error.Kind, TListErrorKind::TooLarge);
    EXPECT_THROW(ReadTransponderListFile("/nonexistent/list.xml", XmlF), std::runtime_error);
    EXPECT_THROW(ReadTransponderListFile("/tmp", XmlF), std::runtime_error);
    // A file or device larger than the limit is refused after reading one byte beyond it
    // where devices are read (the command-line companion); the window's readers refuse
    // them unread.
    try {
        ReadTransponderListFile("/dev/zero", DvbF);
        // Reached only if no exception was thrown, since the default kind setting accepts only
        // regular files.
        ADD_FAILURE() << "a device read where only regular files are";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "/dev/zero: Not a regular file");
    }
    // The readable file kinds are global state: they are widened only for this one read and set
    // back to RegularOnly at once, so later reads and tests see the default. /dev/zero never ends,
    // so the limit alone stops the read.
    SetReadableFileKinds(TFileKinds::Any);
    EXPECT_EQ(ReadTransponderListFile("/dev/zero", DvbF).Error.Kind, TListErrorKind::TooLarge);
    SetReadableFileKinds(TFileKinds::RegularOnly);
    const std::string sparse = ::testing::TempDir() + "large-list.ini";
    {
        std::FILE* f = std::fopen(sparse.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Seeking to MaxListFileSize and writing one byte gives a file of MaxListFileSize + 1
        // bytes without writing everything before it, so the refusal must come from the file's
        // size.
        ASSERT_EQ(std::fseek(f, long(MaxListFileSize), SEEK_SET), 0);
        ASSERT_EQ(std::fputc(' ', f), ' ');
        ASSERT_EQ(std::fclose(f), 0);
    }
    EXPECT_EQ(ReadTransponderListFile(sparse, IniF).Error.Kind, TListErrorKind::TooLarge);
    std::remove(sparse.c_str());
    const std::string samples = std::string(QM72TR_SOURCE_DIR) + "/tests/fixtures/import/";
    const TListReadResult r = ReadTransponderListFile(samples + "satellites.xml", XmlF);
    ASSERT_TRUE(r.Ok()) << ListErrorText(r.Error);
    ASSERT_EQ(r.List.Satellites.size(), 2u);
    // The fixture holds two satellites, and the second is at 130 tenths, that is 13.0 East.
    EXPECT_EQ(r.List.Satellites[1].Position, 130);
}

// The format comes from the extension of the final name component, in any case. "dir.xml/channels"
// shows that an extension on a directory does not count and that a name with no known extension
// falls back to dvbv5.
TEST(ListReaders, FormatByExtensionAndPositionTexts) {
    EXPECT_EQ(ListFormatOfFileName("a/satellites.XML"), XmlF);
    EXPECT_EQ(ListFormatOfFileName("Hotbird-13.0E.ini"), IniF);
    EXPECT_EQ(ListFormatOfFileName("Astra-28.2E.dvbv5"), DvbF);
    EXPECT_EQ(ListFormatOfFileName("dir.xml/channels"), DvbF);
    // Position texts take at most one decimal ("19.25E" is refused) and at most 180.0 ("180.1E" is
    // refused). They need an E or W in either case and refuse a minus sign. Spaces around the text
    // and a degree sign, as UTF-8 or as one byte, are accepted. " 0.0W " gives 0 tenths with West
    // set.
    struct {
        const char* Text;
        bool Ok;
        int Tenths;
        bool West;
    } cases[] = {
        {"19.2E", true, 192, false}, {"19.2\xC2\xB0 E", true, 192, false},
        {"5.0W", true, -50, true},   {"30w", true, -300, true},
        {" 0.0W ", true, 0, true},   {"180.0E", true, 1800, false},
        {"19.25E", false, 0, false}, {"180.1E", false, 0, false},
        {"19.2", false, 0, false},   {"E", false, 0, false},
        {"-5.0W", false, 0, false},  {"19.2\xB0W", true, -192, true},
    };
    for (const auto& c : cases) {
        // Tenths and West are compared only on success, so what a refused text leaves in them is
        // not part of the contract.
        int tenths = 0;
        bool west = false;
        EXPECT_EQ(ParsePositionText(c.Text, tenths, west), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(tenths, c.Tenths) << c.Text;
            EXPECT_EQ(west, c.West) << c.Text;
        }
    }
    EXPECT_EQ(PositionText(192), "19.2E");
    EXPECT_EQ(PositionText(-50), "5.0W");
}

} // namespace

#include "uLangConstTable.h"
#include "uLangConsts.h"
#include "uTranslationFile.h"

namespace {

// The refusals are localized constants: every shipped translation has them, and the text
// follows the language in force.
TEST(ListReaders, RefusalsInTheLanguageInForce) {
    const TListError unclosed =
        Read(XmlF, "<satellites>\n\n\n  <sat name=\"a\" position=\"1\">\n</satellites>\n").Error;
    ASSERT_EQ(unclosed.Kind, TListErrorKind::NotWellFormed);
    struct {
        const char* File;
        const char* InText;
    } languages[] = {
        {"German.lng", "(Zeile 5, Spalte 14): ein End-Tag schließt ein anderes Element"},
        {"Turkish.lng", "(satır 5, sütun 14): bir bitiş etiketi"}};
    for (const auto& l : languages) {
        const TTranslationFile file = ReadTranslationFile(
            QString::fromUtf8(QM72TR_SOURCE_DIR) + QStringLiteral("/resources/translations/") +
            QString::fromUtf8(l.File));
        // Loads every constant of the file by name into the global table, replacing the built-in
        // texts until ResetLangConsts.
        for (const TTranslationConstant& c : file.Constants)
            SetLangConst(LangConstIndex(c.Name), c.Text);
        // Every Import* and Xml* constant must differ from its built-in text, which means each
        // translation carries all of the refusal messages.
        for (int i = 0; i < LangConstCount; ++i) {
            if (LangConstName(i).startsWith(QStringLiteral("Import")) ||
                LangConstName(i).startsWith(QStringLiteral("Xml"))) {
                EXPECT_NE(LangConst(LangConstName(i)), LangConstBuiltIn(i))
                    << l.File << ": " << LangConstName(i).toStdString();
            }
        }
        EXPECT_NE(ListErrorText(unclosed).find(l.InText), std::string::npos)
            << ListErrorText(unclosed);
        // Restores the built-in texts before the next language. The check after the loop relies on
        // this to see the English message again.
        ResetLangConsts();
    }
    EXPECT_NE(ListErrorText(unclosed).find("(line 5, column 14)"), std::string::npos);
}

} // namespace
