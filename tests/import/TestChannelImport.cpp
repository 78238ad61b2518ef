// Receivers' channel lists: recognition by content, each reader's rules on small lists
// (units, polarity, West, types, HEVC, PIDs carried and not carried), the channel merge
// (match, update, add, keep names, duplicates, capacity, removal), the names through the
// code page, positions up to 180.1 degrees, and each sample into the sample database.
#include "DatabaseState.h"
#include "uCodePage.h"
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uSatellitesXml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The span borrows the string's buffer without copying, so it is only valid while that string
// lives; every caller here hands it straight to a reader within the same expression.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Reads from memory with the format chosen by the caller, so content detection is bypassed. Tests
// that check detection call ListFormatOfFile or ReadListFile with no format instead.
TListReadResult Read(TListFormat format, const std::string& text) {
    return ReadTransponderList(Bytes(text), format);
}

// Fixtures are read from the source tree named by QM72TR_SOURCE_DIR, not from the build directory.
std::string Fixture(const char* name) {
    return std::string(QM72TR_SOURCE_DIR) + "/tests/fixtures/import/" + name;
}

// The plan, which must be what the import then does.
TImportPlan Import(TDatabase& db, const TTransponderList& list,
                   const TImportOptions& options = {}) {
    // The plan must be taken before the apply. ApplyImport rewrites db, and a plan made afterwards
    // would see the imported tables and predict almost nothing.
    const TImportPlan plan = PlanImport(db, list, options);
    const TImportPlan done = ApplyImport(db, list, options);
    // Every test that imports through this helper also checks that the dry run predicts exactly
    // what the real import did.
    EXPECT_EQ(plan, done);
    return plan;
}

// One satellite at 19.2E with two transponders, each with one channel.
void SetTables(TDatabase& db) {
    // Cleared first because several tests reuse one database across loop iterations, and each case
    // must start from these two channels.
    db.Clear();
    db.SATCount = 1;
    StrToName16("Astra", db.SATList[0].Descr);
    // The tests write East positions with bit 15 set and tenths of a degree below it: 19.2E is
    // 0x8000 | 192, while 30.0W is plain 300.
    db.SATList[0].Orbit = 0x8000 | 192;
    db.TPCount = 2;
    // These two transponders, 11362 MHz at 22000 kSym/s and 11954 MHz at 27500, are the ones
    // Lamedb4Head describes in kHz and Sym/s, so lists built on that head match them.
    db.TPList[0] = {0, {}, 11362, 22000, PolarityHorizontal};
    db.TPList[1] = {0, {}, 11954, 27500, PolarityHorizontal};
    db.CHCount = 2;
    // Channel 0 (SID 100 = 0x64) carries PIDs 1000/1001/1000 and audio codec 2, which later tests
    // check that a matched update keeps when the list does not carry them.
    db.CHList[0].TP = 0;
    db.CHList[0].SID = 100;
    StrToName16("Old Name", db.CHList[0].Channel);
    db.CHList[0].VideoPID = 1000;
    db.CHList[0].AudioPID = 1001;
    db.CHList[0].PCRPID = 1000;
    db.CHList[0].AudioCodec = 2;
    // SID 200 is 0x00c8 in lamedb service lines, which is how the "Kept" services below find this
    // channel.
    db.CHList[1].TP = 1;
    db.CHList[1].SID = 200;
    StrToName16("Kept", db.CHList[1].Channel);
}

// Text as UTF-16 little-endian; "\xFF\xFE" at its start becomes the mark.
std::string Utf16Le(const std::string& text) {
    // Each input byte is followed by a zero byte, so only ASCII text becomes valid UTF-16. For
    // example, "\xFF\xFE<" becomes FF FE 3C 00, the mark copied unpaired.
    std::string out;
    size_t i = 0;
    if (text.starts_with("\xFF\xFE")) {
        out = "\xFF\xFE";
        i = 2;
    }
    for (; i < text.size(); ++i) {
        out += text[i];
        out += '\0';
    }
    return out;
}

// A lamedb 4 head listing only the two transponders of SetTables. Tests append
// "end\nservices\n..." to close the transponder section and add services.
const char* const Lamedb4Head = "eDVB services /4/\ntransponders\n"
                                "00c00000:0001:0001\n\ts 11362000:22000000:0:2:192:2:0\n/\n"
                                "00c00000:0002:0001\n\ts 11954000:27500000:0:2:192:2:0\n/\n";

TEST(ChannelLists, RecognisedByContentWhateverTheName) {
    struct {
        const char* What;
        std::string Text;
        const char* Name;
        std::optional<TListFormat> Format;
    } cases[] = {
        {"lamedb 4", "eDVB services /4/\ntransponders\nend\n", "settings", TListFormat::Lamedb},
        {"lamedb 5 with a byte order mark",
         "\xEF\xBB\xBF"
         "eDVB services /5/\n",
         "x.xml", TListFormat::Lamedb},
        {"Neutrino", "<?xml version=\"1.0\"?>\n<!-- list -->\n<zapit api=\"4\"/>", "services.xml",
         TListFormat::Neutrino},
        {"Neutrino under another name", "<zapit/>", "list.ini", TListFormat::Neutrino},
        {"dvbv5 channels", "[ARD]\n\tSERVICE_ID = 28106\n\tFREQUENCY = 11836000\n", "a.conf",
         TListFormat::Dvbv5Channels},
        {"dvbv5 scan table", "[CHANNEL]\n\tFREQUENCY = 11836000\n", "scan", TListFormat::Dvbv5},
        // UTF-16 is looked at as the text it is, with or without the mark.
        {"Neutrino in UTF-16",
         Utf16Le("\xFF\xFE<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<zapit/>"), "services.xml",
         TListFormat::Neutrino},
        {"dvbv5 channels in UTF-16 without the mark", Utf16Le("[ARD]\n\tSERVICE_ID = 28106\n"),
         "a.conf", TListFormat::Dvbv5Channels},
        {"channels.conf", ":group\nA:11836:HC34:S19.2E:27500:101:102:104:0:28106:1:1101:0\n",
         "channels.txt", TListFormat::Vdr},
        {"satellites.xml keeps its extension", "<satellites/>", "satellites.xml",
         TListFormat::SatellitesXml},
        {".ini keeps its extension", "[DVB]\n1=10719,V,27500\n", "sat.ini", TListFormat::SatIni},
        {"cable channels.conf is no satellite list",
         "A:346000:M256:C:6900:101:102:104:0:28106:1:1101:0\n", "channels.conf", std::nullopt},
        {"a text that is none", "hello\nworld\n", "readme", std::nullopt},
        {"twelve fields", "A:11836:H:S19.2E:27500:101:102:104:0:28106:1:1101\n", "x", std::nullopt},
    };
    // The file name only decides the format for satellites.xml and .ini. A channels.conf line must
    // have all thirteen fields and a satellite source: the "twelve fields" line lacks the final 0,
    // and the cable line uses source C.
    for (const auto& c : cases)
        EXPECT_EQ(ListFormatOfFile(Bytes(c.Text), c.Name), c.Format) << c.What;
    // A file that is none of them is refused with what was expected.
    const std::string name = ::testing::TempDir() + "none-of-them";
    {
        // The file is written and closed inside its own scope, so it is complete on disk before
        // ReadListFile opens it.
        std::FILE* f = std::fopen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("hello\n", f);
        std::fclose(f);
    }
    // Passing no format makes ReadListFile detect one. The error text is expected to name the
    // formats it looked for, lamedb among them.
    const TListReadResult r = ReadListFile(name, std::nullopt);
    EXPECT_EQ(r.Error.Kind, TListErrorKind::UnknownFormat);
    EXPECT_NE(ListErrorText(r.Error).find("lamedb"), std::string::npos) << ListErrorText(r.Error);
    std::remove(name.c_str());
}

// What one service of a list gives a new channel.
struct TChannelCase {
    const char* What;
    TListFormat Format;
    std::string Text;
    // The transponder of the only satellite: MHz, kSym/s, polarity; the position.
    uint16_t Frequency, SymbolRate;
    uint8_t Polarity;
    uint16_t Orbit;
    // The expected record leaves TP and the name empty. The loop fills them in from the
    // transponder actually created and from Name.
    TChannelRec Channel; // TP is the first new transponder
    std::string Name;
};

TEST(ChannelLists, EachFormatGivesTheMetersFields) {
    TDatabase db;
    const uint8_t H = PolarityHorizontal, V = PolarityVertical, L = PolarityLeft;
    // Cases trace unit conversion and polarity. For example, lamedb 10743750 kHz becomes 10744
    // MHz, lamedb polarity 1 gives V and 2 gives L, channels.conf "HC23..." and "v" give H and V,
    // and Neutrino pol 1 gives V. Names lose the part after ',' or ';', "|" becomes ":", and
    // quotes inside a quoted lamedb name stay.
    const TChannelCase cases[] = {
        {"lamedb 4: c:00 video, c:03 PCR, c:04 AC-3 before nothing else; H.264 HD by type",
         TListFormat::Lamedb,
         "eDVB services /4/\ntransponders\n00c00000:0001:0001\n"
         "\ts 10743750:22000000:1:2:-300:2:0:1:2:0:2\n/\nend\nservices\n"
         "6dca:00c00000:0001:0001:25:0\nDas Erste HD\np:ARD,c:001389,c:03138a,c:04138b\nend\n",
         10744,
         22000,
         V,
         300,
         {0, 0x6dca, {}, 0x1389, 0x138b, 0x138a, 0, 0, 1, 2},
         "Das Erste HD"},
        {"lamedb 5: C: scrambles, c:05 1 is H.264, c:13 E-AC-3 before c:12 HE-AAC",
         TListFormat::Lamedb,
         "eDVB services /5/\n# comment\n"
         "t:00c00000:0001:0001,s:11362000:22000000:2:2:192:2:0\n"
         "s:0010:00c00000:0001:0001:1:0:0,\"Sky, \"Cinema\"\",p:Sky,c:0000ff,c:05001,c:12101,"
         "c:13102,C:0\n",
         11362,
         22000,
         L,
         0x8000 | 192,
         {0, 0x10, {}, 0xff, 0x102, 0xff, 1, 0, 1, 6},
         "Sky, \"Cinema\""},
        {"lamedb: radio type 2 keeps no video, audio c:01",
         TListFormat::Lamedb,
         "eDVB services /5/\nt:00c00000:0001:0001,s:11362000:22000000:0:2:192:2:0\n"
         "s:0011:00c00000:0001:0001:2:0:0,\"Radio\",c:000100,c:01101\n",
         11362,
         22000,
         H,
         0x8000 | 192,
         {0, 0x11, {}, 0, 0x101, 0, 0, 1, 0, 1},
         "Radio"},
        {"lamedb: AAC radio type 10 is radio too, audio c:12 HE-AAC",
         TListFormat::Lamedb,
         "eDVB services /5/\nt:00c00000:0001:0001,s:11362000:22000000:0:2:192:2:0\n"
         "s:0012:00c00000:0001:0001:10:0:0,\"AAC Radio\",c:000102,c:12103\n",
         11362,
         22000,
         H,
         0x8000 | 192,
         {0, 0x12, {}, 0, 0x103, 0, 0, 1, 0, 5},
         "AAC Radio"},
        {"channels.conf: MHz and kSym/s, +pcr, =27, @15 AAC, CAID scrambles, West",
         TListFormat::Vdr,
         ":group\nZDF HD,ZDF;ZDFvision:11362:HC23M5O35S1:S30W:22000:6110+6111=27:"
         "6120=deu@15;6123=deu@106:6130:1702:11110:1:1011:0\n",
         11362,
         22000,
         H,
         300,
         {0, 11110, {}, 6110, 6120, 6111, 1, 0, 1, 5},
         "ZDF HD"},
        {"channels.conf: kHz frequency, AC-3 only, | as :, no +pcr",
         TListFormat::Vdr,
         "A|B;P:11362000:v:S19.2E:22000:101=2:;106@106:0:0:7:1:1011:0\n",
         11362,
         22000,
         V,
         0x8000 | 192,
         {0, 7, {}, 101, 106, 101, 0, 0, 0, 2},
         "A:B"},
        {"channels.conf: radio with @17",
         TListFormat::Vdr,
         "R:11362:H:S19.2E:22000:0:201@17:0:0:8:1:1011:0\n",
         11362,
         22000,
         H,
         0x8000 | 192,
         {0, 8, {}, 0, 201, 0, 0, 1, 0, 4},
         "R"},
        {"Neutrino: hex SID and PIDs, vt, its own satellite name",
         TListFormat::Neutrino,
         "<zapit api=\"4\"><sat name=\"Hispasat\" position=\"-300\">"
         "<TS id=\"0001\" on=\"0001\" frq=\"10979000\" sr=\"27500000\" pol=\"1\">"
         "<S i=\"75\" n=\"TVE\" t=\"1\" s=\"1\" v=\"a0\" a=\"50\" p=\"a1\" vt=\"1\"/>"
         "</TS></sat></zapit>",
         10979,
         27500,
         V,
         300,
         {0, 0x75, {}, 0xa0, 0x50, 0xa1, 1, 0, 1, 1},
         "TVE"},
        {"Neutrino: no PIDs carried, codec by type 19",
         TListFormat::Neutrino,
         "<zapit><sat name=\"A\" position=\"192\"><TS frq=\"11362000\" sr=\"22000000\" "
         "pol=\"0\"><S i=\"1\" n=\"HD\" t=\"19\"/></TS></sat></zapit>",
         11362,
         22000,
         H,
         0x8000 | 192,
         {0, 1, {}, 0, 0, 0, 0, 0, 1, 0},
         "HD"},
    };
    for (const TChannelCase& c : cases) {
        // Reset on each case, so the one new channel always lands at index 2 after the two of
        // SetTables. Counts read Added, Updated, Unchanged, Removed, Skipped, so {1, 0, 0, 0, 0}
        // is one added channel.
        SetTables(db);
        const TListReadResult read = Read(c.Format, c.Text);
        ASSERT_TRUE(read.Ok()) << c.What << ": " << ListErrorText(read.Error);
        const TImportPlan plan = Import(db, read.List);
        EXPECT_EQ(plan.Channels, (TImportCounts{1, 0, 0, 0, 0})) << c.What;
        ASSERT_EQ(db.CHCount, 3) << c.What;
        const unsigned tp = db.CHList[2].TP;
        ASSERT_LT(tp, db.TPCount) << c.What;
        EXPECT_EQ(db.TPList[tp].Frequency, c.Frequency) << c.What;
        EXPECT_EQ(db.TPList[tp].SymbolRate, c.SymbolRate) << c.What;
        EXPECT_EQ(db.TPList[tp].Polarity, c.Polarity) << c.What;
        // Positions come out in the same encoding: lamedb and Neutrino -300 give 300, and 192 or
        // S19.2E give 0x8000 | 192.
        EXPECT_EQ(db.SATList[db.TPList[tp].Satellite].Orbit, c.Orbit) << c.What;
        TChannelRec expected = c.Channel;
        expected.TP = uint16_t(tp);
        // The name is packed the same way the importer packs it, so the whole-record comparison
        // below also covers the name field.
        StrToName16(c.Name, expected.Channel);
        TChannelRec got = db.CHList[2];
        EXPECT_EQ(Name16ToStr(got.Channel), Name16ToStr(expected.Channel)) << c.What;
        // Compares the whole record at once. The message lists each field so that a failing case
        // shows which one differs.
        EXPECT_TRUE(got == expected)
            << c.What << ": SID " << got.SID << " V " << got.VideoPID << " A " << got.AudioPID
            << " P " << got.PCRPID << " E " << got.Encrypted << " R " << unsigned(got.Radio)
            << " VC " << unsigned(got.VideoCodec) << " AC " << unsigned(got.AudioCodec);
    }
    // A list of cable transponders only has nothing for the meter.
    EXPECT_EQ(Read(TListFormat::Lamedb,
                   "eDVB services /5/\nt:ffff0000:1:1,c:346000:6900000:0:5:0:0:0\n"
                   "s:1:ffff0000:1:1:1:0:0,\"Cable\"\n")
                  .Error.Kind,
              TListErrorKind::NoSatellites);
    // A new satellite is named by the list (Neutrino) or by its position.
    SetTables(db);
    // Lamedb names no satellites, so the new one at -300 is named from its position as "30.0W".
    // The Neutrino case instead takes its sat name.
    Import(db, Read(TListFormat::Lamedb, "eDVB services /5/\n"
                                         "t:0:1:1,s:11000000:22000000:0:2:-300:2:0\n")
                   .List);
    ASSERT_EQ(db.SATCount, 2);
    EXPECT_EQ(Name16ToStr(db.SATList[1].Descr), "30.0W");
}

// A PID above 13 bits is taken as absent by every channel reader: the service is imported
// as the kind it is, the field is not carried (a matched channel keeps its own), and the
// list counts each such PID.
TEST(ChannelLists, PidsOutOfRangeAreAbsentInEveryReader) {
    const struct {
        const char* What;
        TListFormat Format;
        std::string Text;
    } cases[] = {
        {"lamedb", TListFormat::Lamedb,
         "eDVB services /5/\nt:00c00000:0001:0001,s:11362000:22000000:0:2:192:2:0\n"
         "s:0064:00c00000:0001:0001:1:0:0,\"New Name\",c:002000,c:012001,c:032002\n"},
        {"channels.conf", TListFormat::Vdr,
         "New Name:11362:H:S19.2E:22000:8192+8193=2:8194:0:0:100:1:1011:0\n"},
        {"Neutrino", TListFormat::Neutrino,
         "<zapit><sat name=\"Astra\" position=\"192\"><TS frq=\"11362000\" sr=\"22000000\" "
         "pol=\"0\"><S i=\"64\" n=\"New Name\" t=\"1\" v=\"2000\" a=\"2001\" p=\"2002\"/>"
         "</TS></sat></zapit>"},
        {"dvbv5 channels", TListFormat::Dvbv5Channels,
         "[New Name]\n\tSERVICE_ID = 100\n\tVIDEO_PID = 8192\n\tAUDIO_PID = 8193 8194\n"
         "\tFREQUENCY = 11362000\n\tPOLARIZATION = HORIZONTAL\n\tSYMBOL_RATE = 22000000\n"
         "\tDELIVERY_SYSTEM = DVBS2\n"},
    };
    TDatabase db;
    for (const auto& c : cases) {
        SetTables(db);
        const TListReadResult read = Read(c.Format, c.Text);
        ASSERT_TRUE(read.Ok()) << c.What << ": " << ListErrorText(read.Error);
        // Each list holds three PIDs of 8192 (0x2000) or more, beyond 13 bits, and the reader
        // counts all three. The service matches SID 100 and is updated by name only, staying TV
        // although its video PID is dropped.
        EXPECT_EQ(read.List.PidsOutOfRange, 3u) << c.What;
        TImportOptions options;
        options.TargetSatellite = 0; // the dvbv5 file names no position
        const TImportPlan plan = Import(db, read.List, options);
        EXPECT_EQ(plan.Channels, (TImportCounts{0, 1, 0, 0, 0})) << c.What;
        ASSERT_EQ(db.CHCount, 2) << c.What;
        EXPECT_EQ(Name16ToStr(db.CHList[0].Channel), "New Name") << c.What;
        EXPECT_EQ(db.CHList[0].Radio, 0) << c.What;
        EXPECT_EQ(db.CHList[0].VideoPID, 1000) << c.What;
        EXPECT_EQ(db.CHList[0].AudioPID, 1001) << c.What;
        EXPECT_EQ(db.CHList[0].PCRPID, 1000) << c.What;
    }
}

// Detection reads the start of a file and says why it did not recognise one; UTF-16 is
// decoded first, and the dvbv5 channel-file reader reads it as the scan-table reader does.
TEST(ChannelLists, DetectionDecodesFirstAndSaysWhy) {
    const std::string dir = ::testing::TempDir();
    const std::string conf = dir + "/long-name.conf";
    {
        std::ofstream out(conf, std::ios::binary);
        // A name of 100 KB makes the first line longer than the 64 KB that detection reads, so
        // detection refuses it. Forcing the Vdr format then reads the whole line.
        out << std::string(100 * 1024, 'N') << ":11362:H:S19.2E:22000:101:102:0:0:100:1:1011:0\n";
    }
    TListReadResult r = ReadListFile(conf, std::nullopt);
    EXPECT_EQ(r.Error.Kind, TListErrorKind::UnknownFormat);
    EXPECT_NE(ListErrorText(r.Error).find("first 64 KB, which hold no whole line"),
              std::string::npos)
        << ListErrorText(r.Error);
    r = ReadListFile(conf, TListFormat::Vdr);
    EXPECT_TRUE(r.Ok()) << ListErrorText(r.Error);
    EXPECT_EQ(r.List.Services.size(), 1u);

    const std::string services = dir + "/services16.xml";
    {
        std::ofstream out(services, std::ios::binary);
        // Written with the mark, so detection must decode UTF-16 before recognising the zapit root
        // as Neutrino.
        out << Utf16Le("\xFF\xFE<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<zapit><sat "
                       "name=\"Astra\" position=\"192\"><TS frq=\"11362000\" sr=\"22000000\" "
                       "pol=\"0\"><S i=\"64\" n=\"Eins\" t=\"1\"/></TS></sat></zapit>");
    }
    r = ReadListFile(services, std::nullopt);
    ASSERT_TRUE(r.Ok()) << ListErrorText(r.Error);
    EXPECT_EQ(r.List.Format, TListFormat::Neutrino);
    EXPECT_EQ(r.List.Services.size(), 1u);

    // Read directly with the dvbv5 channel format, which decodes UTF-16 as the scan-table reader
    // does; the section name and SID come through intact.
    r = Read(TListFormat::Dvbv5Channels,
             Utf16Le("\xFF\xFE[Das Erste]\n\tSERVICE_ID = 28106\n\tVIDEO_PID = 101\n"
                     "\tFREQUENCY = 11836000\n\tPOLARIZATION = HORIZONTAL\n"
                     "\tSYMBOL_RATE = 27500000\n\tDELIVERY_SYSTEM = DVBS\n"));
    ASSERT_TRUE(r.Ok()) << ListErrorText(r.Error);
    ASSERT_EQ(r.List.Services.size(), 1u);
    EXPECT_EQ(r.List.Services[0].Name.toStdString(), "Das Erste");
    EXPECT_EQ(r.List.Services[0].SID, 28106u);
}

TEST(ChannelLists, SkippedServicesAndTheirReasons) {
    TDatabase db;
    SetTables(db);
    // One transponder (and its twin 1 MHz away), then services that are skipped for each
    // reason, a data service before a TV service with the same SID, a cable transponder
    // whose service is passed over without a count.
    const std::string text = "eDVB services /5/\n"
                             "t:00c00000:0001:0001,s:11362000:22000000:0:2:192:2:0\n"
                             "t:00c00000:0002:0001,s:11363000:22000000:0:2:192:2:0\n"
                             "t:00c00000:0003:0001,s:12000000:0:0:2:192:2:0\n"
                             "t:ffff0000:0004:0001,c:346000:6900000:0:5:0:0:0\n"
                             "s:0000:00c00000:0001:0001:1:0:0,\"No SID\"\n"
                             "s:0064:00c00000:0001:0001:12:0:0,\"Data\"\n"
                             "s:0064:00c00000:0001:0001:1:0:0,\"Matched\"\n"
                             "s:0065:00c00000:0001:0001:31:0:0,\"HEVC type\"\n"
                             "s:0066:00c00000:0001:0001:25:0:0,\"HEVC c05\",c:05007\n"
                             "s:0067:00c00000:0003:0001:1:0:0,\"No TP\"\n"
                             "s:0064:00c00000:0002:0001:1:0:0,\"Twin dup\"\n"
                             "s:0068:00c00000:0009:0001:1:0:0,\"Unknown TP\"\n"
                             "s:0069:ffff0000:0004:0001:1:0:0,\"Cable\"\n";
    const TListReadResult read = Read(TListFormat::Lamedb, text);
    ASSERT_TRUE(read.Ok());
    const TImportPlan plan = Import(db, read.List);
    // 11362 matches unchanged, the 11363 twin merges into it, and 12000 with symbol rate 0 is
    // skipped. The cable transponder is not counted at all.
    EXPECT_EQ(plan.Transponders, (TImportCounts{0, 0, 1, 0, 1, 1})); // the twin merged
    // "Matched" updates channel 0 (SID 0x64 = 100). The data service sharing that SID is skipped
    // as not TV or radio rather than blocking the match, and "Twin dup" is a duplicate because its
    // transponder merged into 11362. With the others that makes seven skips, while "Cable" counts
    // nowhere.
    EXPECT_EQ(plan.Channels, (TImportCounts{0, 1, 0, 0, 7}));
    std::vector<TServiceSkip> reasons;
    for (const TSkippedService& s : plan.SkippedServices)
        reasons.push_back(s.Reason);
    EXPECT_EQ(reasons, (std::vector<TServiceSkip>{
                           TServiceSkip::NoSid, TServiceSkip::NotTvOrRadio, TServiceSkip::Hevc,
                           TServiceSkip::Hevc, TServiceSkip::NoTransponder, TServiceSkip::Duplicate,
                           TServiceSkip::NoTransponder}));
    // Channel 1 sits on 11954, which this list omits, so it is left as it was and the count stays
    // 2.
    EXPECT_EQ(Name16ToStr(db.CHList[0].Channel), "Matched");
    EXPECT_EQ(db.CHCount, 2);
}

TEST(ChannelLists, MatchedChannelsKeepWhatTheListDoesNotCarry) {
    TDatabase db;
    // lamedb without cached PIDs: only the name, Radio, Encrypted and the codec change.
    const std::string text = std::string(Lamedb4Head) +
                             "end\nservices\n0064:00c00000:0001:0001:1:0\nNew Name\np:X\n"
                             "00c8:00c00000:0002:0001:1:0\nKept\np:X\nend\n";
    // Without KeepNames, "New Name" updates channel 0 and "Kept" is unchanged. With KeepNames both
    // are unchanged. Either way PIDs and codec stay, as these services carry none.
    for (bool keepNames : {false, true}) {
        SetTables(db);
        const TChannelRec before = db.CHList[0];
        TImportOptions options;
        options.KeepNames = keepNames;
        const TImportPlan plan = Import(db, Read(TListFormat::Lamedb, text).List, options);
        EXPECT_EQ(plan.Channels, (TImportCounts{0, keepNames ? 0u : 1u, keepNames ? 2u : 1u, 0, 0}))
            << keepNames;
        EXPECT_EQ(Name16ToStr(db.CHList[0].Channel), keepNames ? "Old Name" : "New Name");
        EXPECT_EQ(db.CHList[0].VideoPID, before.VideoPID);
        EXPECT_EQ(db.CHList[0].AudioPID, before.AudioPID);
        EXPECT_EQ(db.CHList[0].AudioCodec, before.AudioCodec);
        EXPECT_EQ(db.CHCount, 2);
    }
    // A second import of a list changes nothing.
    SetTables(db);
    const TTransponderList list = Read(TListFormat::Vdr, "A:11362:H:S19.2E:22000:101=2:102:0:0:"
                                                         "100:1:1:0\nB:11954:H:S19.2E:27500:"
                                                         "0:103:0:5:300:1:2:0\n")
                                      .List;
    Import(db, list);
    // After the first import has added or updated both services, the second finds each one equal
    // to its channel and reports no changes.
    const TImportPlan again = Import(db, list);
    EXPECT_FALSE(again.Changes());
    EXPECT_EQ(again.Channels, (TImportCounts{0, 0, 2, 0, 0}));
}

TEST(ChannelLists, RemoveMissingKeepsWhatTheListHoldsEvenWhenSkipped) {
    TDatabase db;
    SetTables(db);
    // Transponder 0 is in the list with SID 100 as HEVC (skipped, still held) and SID 101;
    // transponder 1 is not in the list: removed with its channel.
    db.CHList[db.CHCount].TP = 0;
    // A channel on transponder 0 whose SID 555 is absent from the list, so RemoveMissing must
    // delete it even though its transponder stays.
    db.CHList[db.CHCount++].SID = 555; // not in the list: removed
    const std::string text = std::string("eDVB services /4/\ntransponders\n"
                                         "00c00000:0001:0001\n\ts 11362000:22000000:0:2:192:2:0\n"
                                         "/\nend\nservices\n") +
                             "0064:00c00000:0001:0001:31:0\nHEVC\np:X\n"
                             "0065:00c00000:0001:0001:1:0\nNew\np:X\nend\n";
    TImportOptions options;
    options.RemoveMissing = true;
    // SID 0x64 is type 31 and skipped as HEVC, yet it still counts as held, so channel 100
    // survives. 0x65 is added, and 11954 is removed with its channel.
    const TImportPlan plan = Import(db, Read(TListFormat::Lamedb, text).List, options);
    EXPECT_EQ(plan.Transponders, (TImportCounts{0, 0, 1, 1, 0}));
    // Removed: the channel 555 and the one that went with transponder 1.
    EXPECT_EQ(plan.Channels, (TImportCounts{1, 0, 0, 2, 1}));
    EXPECT_EQ(plan.ChannelsWithRemovedTransponders, 1u);
    ASSERT_EQ(plan.Satellites.size(), 1u);
    EXPECT_EQ(plan.Satellites[0].Transponders.Removed, 1u);
    EXPECT_EQ(plan.Satellites[0].Channels.Removed, 2u);
    EXPECT_EQ(plan.Satellites[0].ChannelsWithRemovedTransponders, 1u);
    ASSERT_EQ(db.CHCount, 2);
    // Survivors keep their order, and the added channel follows them.
    EXPECT_EQ(db.CHList[0].SID, 100);
    EXPECT_EQ(db.CHList[1].SID, 0x65);
    EXPECT_EQ(db.TPCount, 1);
}

TEST(ChannelLists, AFullChannelTableSkipsNewChannelsOnly) {
    TDatabase db;
    SetTables(db);
    // Fillers use SIDs from 1002 upward on transponder 1, so none collides with the list's SIDs
    // 100 and 0x99.
    for (unsigned c = db.CHCount; c < CHInsertLimit; ++c) {
        db.CHList[c].TP = 1;
        db.CHList[c].SID = uint16_t(1000 + c);
    }
    db.CHCount = CHInsertLimit;
    const std::string text = std::string(Lamedb4Head) +
                             "end\nservices\n0064:00c00000:0001:0001:1:0\nUpdated\np:X\n"
                             "0099:00c00000:0001:0001:1:0\nNo room\np:X\nend\n";
    // At CHInsertLimit the matched SID 100 still updates in place; only the new SID 0x99 is
    // skipped as TableFull, and the count does not grow.
    const TImportPlan plan = Import(db, Read(TListFormat::Lamedb, text).List);
    EXPECT_EQ(plan.Channels, (TImportCounts{0, 1, 0, 0, 1}));
    ASSERT_EQ(plan.SkippedServices.size(), 1u);
    EXPECT_EQ(plan.SkippedServices[0].Reason, TServiceSkip::TableFull);
    EXPECT_EQ(db.CHCount, CHInsertLimit);
}

TEST(ChannelLists, Dvbv5ChannelsGoToTheTargetAndSkipIntermediateFrequencies) {
    TDatabase db;
    SetTables(db);
    const std::string text =
        "# Astra 19.2E\n"
        "[Das Erste]\n\tSERVICE_ID = 28106\n\tVIDEO_PID = 101\n"
        "\tAUDIO_PID = 102 103\n\tPID_02 = 101\n\tFREQUENCY = 11836000\n"
        "\tPOLARIZATION = HORIZONTAL\n\tSYMBOL_RATE = 27500000\n"
        "\tDELIVERY_SYSTEM = DVBS\n"
        "[Radio]\n\tSERVICE_ID = 28400\n\tAUDIO_PID = 711\n"
        "\tFREQUENCY = 11836000\n\tPOLARIZATION = HORIZONTAL\n"
        "\tSYMBOL_RATE = 27500000\n"
        "[IF]\n\tSERVICE_ID = 5\n\tVIDEO_PID = 1\n\tFREQUENCY = 1236000\n"
        "\tPOLARIZATION = H\n\tSYMBOL_RATE = 27500000\n"
        "[HEVC]\n\tSERVICE_ID = 6\n\tVIDEO_PID = 1\n\tPID_24 = 1\n"
        "\tFREQUENCY = 11836000\n\tPOLARIZATION = H\n\tSYMBOL_RATE = 27500000\n"
        "[Terrestrial]\n\tSERVICE_ID = 7\n\tVIDEO_PID = 1\n"
        "\tDELIVERY_SYSTEM = DVBT\n\tFREQUENCY = 474000000\n";
    // The "# Astra 19.2E" comment gives the list a hint position of 192. The sections name no
    // position, so TargetSatellite sends them to satellite 0.
    const TListReadResult read = Read(TListFormat::Dvbv5Channels, text);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.List.Satellites.size(), 1u);
    EXPECT_TRUE(read.List.Satellites[0].HasHintPosition);
    EXPECT_EQ(read.List.Satellites[0].HintPosition, 192);
    TImportOptions options;
    options.TargetSatellite = 0;
    const TImportPlan plan = Import(db, read.List, options);
    EXPECT_EQ(plan.Transponders, (TImportCounts{1, 0, 0, 0, 1, 2})); // one section each
    // Das Erste and Radio are added on one new 11836 transponder. The IF section at 1236000 and
    // the HEVC section with PID_24 are skipped, while the terrestrial one is passed over
    // uncounted.
    EXPECT_EQ(plan.Channels, (TImportCounts{2, 0, 0, 0, 2}));
    ASSERT_EQ(db.CHCount, 4);
    EXPECT_EQ(db.CHList[2].SID, 28106);
    EXPECT_EQ(db.CHList[2].VideoPID, 101);
    EXPECT_EQ(db.CHList[2].PCRPID, 101);
    // Only the first of "102 103" becomes the audio PID. Radio has no video PID, so it is flagged
    // radio on the same transponder.
    EXPECT_EQ(db.CHList[2].AudioPID, 102);
    EXPECT_EQ(db.CHList[2].Encrypted, 0);
    EXPECT_EQ(db.CHList[3].Radio, 1);
    EXPECT_EQ(db.CHList[3].TP, db.CHList[2].TP);
}

TEST(ChannelLists, NamesThroughTheCodePage) {
    struct {
        const char* Utf8;
        int CodePage;
        std::string Bytes;
    } cases[] = {
        {"  \xC2\x86"
         "Das Erste\xC2\x87  ",
         1252, "Das Erste"},
        {"Tab\there\x01", 1252, "Tabhere"},
        {"\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9", 1252, "Pervyj"},
        {"\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9", 1251, "\xCF\xE5\xF0\xE2\xFB\xE9"},
        {"T\xC3\xBCrk \xC5\x9F", 1254, "T\xFCrk \xFE"},
        {"123456789012345678", 1252, "123456789012345"},
        {"12345678901234 x", 1252, "12345678901234 "},
        {"\xE4\xB8\xAD", 1252, "zhong"},
        {"A\xE2\x98\xBA", 1252, "A?"},
    };
    // Spaces around a name are trimmed, and other dropped characters such as tab and \x01 vanish.
    // Names are cut to 15 bytes after trimming, so a space at the cut stays. The same input gives
    // a Latin spelling under 1252 and six single bytes under 1251, and an unmappable character
    // becomes "?".
    for (const auto& c : cases)
        EXPECT_EQ(ChannelNameBytes(QString::fromUtf8(c.Utf8), c.CodePage), c.Bytes) << c.Utf8;
}

TEST(ListPositions, UpTo180Point1AsWrittenBeyondSkippedNotRefused) {
    TDatabase db;
    db.SATCount = 1;
    // An existing satellite at 180.0E, which 180.1E (0x8000 | 1801) must be kept apart from.
    db.SATList[0].Orbit = 0x8000 | 1800;
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<satellites>\n"
        "<sat name=\"C 180E\" position=\"1801\"><transponder frequency=\"4000000\" "
        "symbol_rate=\"27500000\" polarization=\"2\"/></sat>\n"
        "<sat name=\"C 180W\" position=\"-1801\"><transponder frequency=\"4000000\" "
        "symbol_rate=\"27500000\" polarization=\"2\"/></sat>\n"
        "<sat name=\"Beyond\" position=\"1802\"><transponder frequency=\"4000000\" "
        "symbol_rate=\"27500000\" polarization=\"2\"/><transponder frequency=\"4100000\" "
        "symbol_rate=\"27500000\" polarization=\"2\"/></sat>\n"
        "<sat name=\"No number\" position=\"19.2\"/>\n"
        "<sat name=\"None\"/>\n"
        "</satellites>\n";
    const TListReadResult read = Read(TListFormat::SatellitesXml, xml);
    ASSERT_TRUE(read.Ok()) << ListErrorText(read.Error);
    ASSERT_EQ(read.List.Satellites.size(), 5u);
    EXPECT_EQ(read.List.Satellites[2].PositionWritten, "1802");
    // 1801 and -1801 are added. "Beyond" (1802), a non-integer position and a missing one are
    // skipped without refusing the list, and Beyond's two transponders count as skipped. The plan
    // flags entries 2 and 4 as NoPosition, while Beyond keeps its written text "1802" for
    // reporting.
    const TImportPlan plan = Import(db, read.List);
    EXPECT_EQ(plan.SatellitesAdded, 2u);
    EXPECT_EQ(plan.SatellitesSkipped, 3u);
    EXPECT_EQ(plan.Transponders, (TImportCounts{2, 0, 0, 0, 2}));
    EXPECT_TRUE(plan.Satellites[2].NoPosition);
    EXPECT_TRUE(plan.Satellites[4].NoPosition);
    ASSERT_EQ(db.SATCount, 3);
    EXPECT_EQ(db.SATList[1].Orbit, 0x8000 | 1801); // apart from 180.0E
    EXPECT_EQ(db.SATList[2].Orbit, 1801);
    // And back as written.
    const TSatXmlExport out = SatellitesXmlOfTables(db);
    EXPECT_NE(out.Xml.find("position=\"1801\""), std::string::npos);
    EXPECT_NE(out.Xml.find("position=\"-1801\""), std::string::npos);
    // A .ini whose position is unusable is skipped likewise; a list without satellites is
    // still refused.
    const TListReadResult ini =
        Read(TListFormat::SatIni, "[SATTYPE]\n1=3600\n[DVB]\n1=10719,V,27500\n");
    // The .ini position 3600 is read but marked unusable instead of failing the read. A
    // satellites.xml with no satellites at all is still an error.
    ASSERT_TRUE(ini.Ok());
    EXPECT_FALSE(ini.List.Satellites[0].PositionUsable);
    EXPECT_EQ(Read(TListFormat::SatellitesXml, "<satellites/>").Error.Kind,
              TListErrorKind::NoSatellites);
}

// Each sample into the sample database: it reads, its numbers add up, the tables then
// hold what the plan said, and a second import changes nothing.
TEST(ChannelSamples, EachSampleIntoTheSampleDatabase) {
    TDatabase db;
    struct {
        const char* File;
        TListFormat Format;
        size_t Services;
    } samples[] = {{"lamedb", TListFormat::Lamedb, 1155},
                   {"lamedb5", TListFormat::Lamedb, 1409},
                   {"Astra-19.2E.channels.conf", TListFormat::Vdr, 590}};
    for (const auto& s : samples) {
        // Reloaded on every iteration, so each sample starts from the same sample tables rather
        // than from the previous sample's import.
        const TLoadOutcome outcome =
            LoadDatabase(db, std::string(QM72TR_SOURCE_DIR) + "/resources/sample/QM72TR.qmd");
        ASSERT_EQ(outcome.Kind, TLoadOutcome::Loaded) << outcome.Message;
        const unsigned channelsBefore = db.CHCount;
        const TListReadResult read = ReadListFile(Fixture(s.File), std::nullopt);
        ASSERT_TRUE(read.Ok()) << s.File << ": " << ListErrorText(read.Error);
        EXPECT_EQ(read.List.Format, s.Format) << s.File;
        EXPECT_EQ(read.List.Services.size(), s.Services) << s.File;
        const TImportPlan plan = Import(db, read.List);
        const TImportCounts& c = plan.Channels;
        // Every service lands in exactly one of these four counts, and the table grows by the
        // added channels only.
        EXPECT_EQ(c.Added + c.Updated + c.Unchanged + c.Skipped, s.Services) << s.File;
        EXPECT_EQ(c.Skipped, plan.SkippedServices.size()) << s.File;
        EXPECT_GT(c.Added, 500u) << s.File;
        EXPECT_EQ(db.CHCount, channelsBefore + c.Added) << s.File;
        EXPECT_EQ(plan.SatellitesSkipped, 0u) << s.File;
        // Only planned this time: after the import, every service that was not skipped must now
        // match its channel unchanged.
        const TImportPlan again = PlanImport(db, read.List, {});
        EXPECT_FALSE(again.Changes()) << s.File;
        EXPECT_EQ(again.Channels.Unchanged, c.Added + c.Updated + c.Unchanged) << s.File;
    }
}

} // namespace
