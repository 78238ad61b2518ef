/*
 * Tests the reader and writer of the database file: round trips from the empty database to full
 * tables, fixture fields at known little-endian offsets, and what a rejected or cut-short file
 * leaves behind. Failure tests first load FillPreviousDatabase, so a section the reader replaced
 * shows the fixture's values and one it never reached keeps the old ones. BadFiles patches one
 * byte of small.db5 at offsets summed from the section sizes. Further tests cover the file layer:
 * run-time library error messages, a failed save that keeps the old file, a read limit for huge or
 * endless inputs, refusing non-regular files, format detection, and the old-format reader.
 */
#include "DatabaseState.h"
#include "uDatabase.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Joins the fixture folder given by the QM72TR_FIXTURES macro with a file name.
std::string Fixture(const char* name) {
    return std::string(QM72TR_FIXTURES) + "/" + name;
}

std::vector<uint8_t> Bytes(const std::string& path) {
    return ReadWholeFile(path);
}

// A successful load is compared with a default-constructed outcome, so success carries the default
// kind, message and error code.
const TLoadOutcome Loaded{};

// Format errors carry error code 0, while input/output errors carry a code such as 100.
TLoadOutcome Rejected(const char* message) {
    return {TLoadOutcome::FormatError, message, 0};
}

// A database that differs from the fixture in every section, to see what a failed
// read leaves behind.
void FillPreviousDatabase(TDatabase& db) {
    FillRandomDatabase(db, 7, 20, 30, 99, false);
    // These values differ from what small.db5 holds (2 LNBs, 2 encrypt entries, Volume 25,
    // SpectByte 100), so each later check tells a section that was read from one that was kept.
    db.LNBCount = 3;
    db.EncryptCount = 5;
    db.EncryptList[0].EncWord1 = 0x4242;
    db.DevSettings = {};
    db.DevSettings.Volume = 7;
    db.DevSettings.ListWords[3] = 77;
    db.DevSettings.ExtByteB = 9;
    db.SpectList[0].SpectByte = 42;
}

class TTempDir {
public:
    TTempDir() {
        // mkdtemp overwrites the XXXXXX in place with a unique suffix and creates the folder, so
        // the template must be a writable array rather than a string literal.
        char tmpl[] = "/tmp/qm72tr-test-XXXXXX";
        Path = ::mkdtemp(tmpl);
    }
    // Removes the folder and everything made in it, including the FIFO and the 16 GB sparse file.
    ~TTempDir() { fs::remove_all(Path); }
    std::string File(const char* name) const { return (Path / name).string(); }
    fs::path Path;
};

} // namespace

// GoogleTest finds this overload for TLoadOutcome, so a failing comparison prints kind, message
// and code instead of raw bytes.
void PrintTo(const TLoadOutcome& o, std::ostream* out) {
    *out << "{" << int(o.Kind) << ", \"" << o.Message << "\", " << o.ErrorCode << "}";
}

TEST(FileFormat, EmptyDatabaseIs38690BytesAndReadsBackEmpty) {
    TDatabase db;
    std::vector<uint8_t> file = SaveDatabaseToBuffer(db);
    // An empty database still writes the spectrum section of 8 records of 4817 bytes, so the file
    // is never small.
    EXPECT_EQ(file.size(), EmptyDatabaseFileSize);
    FillPreviousDatabase(db);
    // Loading over a filled database shows that an empty file clears every table and the settings,
    // rather than leaving the old values.
    EXPECT_EQ(LoadDatabaseFromBuffer(db, file), Loaded);
    EXPECT_EQ(db.LNBCount + db.SATCount + db.TPCount + db.CHCount + db.EncryptCount, 0);
    EXPECT_EQ(db.DevSettings, TDeviceSettings{});
}

TEST(FileFormat, FixtureFieldsAreReadLittleEndianAtTheirOffsets) {
    TDatabase db;
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")), Loaded);
    EXPECT_EQ(db.LNBCount, 2);
    EXPECT_EQ(Name16ToStr(db.LNBList[1].Descr), "USER SINGLE");
    EXPECT_EQ(db.LNBList[0].SwitchFreq, 11700);
    EXPECT_EQ(db.LNBList[1].Editable, 1);
    EXPECT_EQ(db.SATCount, 3);
    EXPECT_EQ(db.SATList[0].Orbit, 0x80C0);
    EXPECT_EQ(db.SATList[2].DiseqcPort, 40);
    EXPECT_EQ(Name16ToStr(db.SATList[2].Descr), "T\xFCrksat 42E");
    EXPECT_EQ(db.TPCount, 5);
    EXPECT_EQ(db.TPList[4].Polarity, 3);
    EXPECT_EQ(db.TPList[3].SymbolRate, 30000);
    EXPECT_EQ(db.CHCount, 6);
    EXPECT_EQ(db.CHList[2].Encrypted, 256);
    EXPECT_EQ(db.CHList[4].Radio, 2);
    EXPECT_EQ(Name16ToStr(db.CHList[5].Channel), "SIXTEEN BYTES 16"); // no zero byte at all
    EXPECT_EQ(db.SpectList[7].SpectByte, 107);
    EXPECT_EQ(db.EncryptCount, 2);
    EXPECT_EQ(db.EncryptList[0].EncWord3, 0xABCD);
    EXPECT_EQ(db.DevSettings.Language, 9);
    EXPECT_EQ(db.DevSettings.ListWords[31], 2032);
    EXPECT_EQ(db.DevSettings.Volume, 25);
    EXPECT_EQ(db.DevSettings.ExtByteB, 0xF1);

    // Bytes 16 and 39 in a frequency read as 10000.
    std::vector<uint8_t> file = Bytes(Fixture("small.db5"));
    // Header 2, LNB marker and count 2, two 30-byte LNBs, satellite marker and count 2, three
    // 22-byte satellites, then the transponder marker and its two-byte count; offsets 17 and 18 of
    // that section are the first frequency's low and high bytes, so 16 + 39 * 256 = 10000.
    size_t tp0 = 2 + 2 + 30 * 2 + 2 + 22 * 3 + 3;
    file[tp0 + 17] = 16;
    file[tp0 + 18] = 39;
    EXPECT_EQ(LoadDatabaseFromBuffer(db, file), Loaded);
    EXPECT_EQ(db.TPList[0].Frequency, 10000);
}

TEST(FileFormat, EveryAcceptedFileIsWrittenBackByteForByte) {
    TDatabase db;
    // Both loads are compared with small.db5 itself, so bytes after the settings block are dropped
    // on writing.
    for (const char* name : {"small.db5", "small-with-trailing-bytes.db5"}) {
        FillPreviousDatabase(db);
        EXPECT_EQ(LoadDatabase(db, Fixture(name)), Loaded) << name;
        std::vector<uint8_t> original = Bytes(Fixture("small.db5"));
        EXPECT_EQ(SaveDatabaseToBuffer(db), original) << name;
    }
}

TEST(FileFormat, FullTablesFillEveryEntry) {
    TDatabase db;
    FillRandomDatabase(db, MaxSAT, MaxTP, MaxCH, 5);
    db.LNBCount = MaxLNB;
    db.EncryptCount = MaxEncrypt;
    std::vector<uint8_t> file = SaveDatabaseToBuffer(db);
    // Each table at its room adds its records: 35 LNBs of 30 bytes, 249 satellites and 6001
    // transponders of 22, 10001 channels of 31 and 101 encrypt entries of 15.
    EXPECT_EQ(file.size(),
              EmptyDatabaseFileSize + 30 * 35 + 22 * 249 + 22 * 6001 + 31 * 10001 + 15 * 101);
    TDatabase before = db;
    db.Clear();
    EXPECT_EQ(LoadDatabaseFromBuffer(db, file), Loaded);
    EXPECT_EQ(db.SATCount, 249);
    EXPECT_EQ(db.TPCount, 6001);
    EXPECT_EQ(db.CHCount, 10001);
    EXPECT_EQ(db, before);
}

// A wrong header or section marker, or a count above a table's room: the section's
// message, the sections before it loaded, the later ones as they were.
struct TBadFileCase {
    const char* What;
    size_t Offset; // byte of small.db5 to replace
    uint8_t Value;
    // The exact text the reader must report for this case.
    const char* Message;
    int SectionsLoaded; // 0 none ... 4 LNB, SAT, TP and channels
};

class BadFiles : public ::testing::TestWithParam<TBadFileCase> {};

// Patches one byte, loads over the previous database, then checks section by section which counts
// came from the fixture (2, 3, 5, 6) and which stayed.
TEST_P(BadFiles, ReportTheSectionAndKeepTheRest) {
    TDatabase db;
    const TBadFileCase& c = GetParam();
    std::vector<uint8_t> file = Bytes(Fixture("small.db5"));
    file[c.Offset] = c.Value;
    FillPreviousDatabase(db);
    TDatabase previous = db;
    TDeviceSettings previousSettings = db.DevSettings;
    uint8_t previousEncrypt = db.EncryptCount;
    EXPECT_EQ(LoadDatabaseFromBuffer(db, file), Rejected(c.Message)) << c.What;
    EXPECT_EQ(db.LNBCount, c.SectionsLoaded >= 1 ? 2 : previous.LNBCount) << c.What;
    EXPECT_EQ(db.SATCount, c.SectionsLoaded >= 2 ? 3 : previous.SATCount) << c.What;
    EXPECT_EQ(db.TPCount, c.SectionsLoaded >= 3 ? 5 : previous.TPCount) << c.What;
    EXPECT_EQ(db.CHCount, c.SectionsLoaded >= 4 ? 6 : previous.CHCount) << c.What;
    // A loaded channel section replaces record 0 with the fixture's, so it is compared with the
    // old one only when that section was not reached.
    if (c.SectionsLoaded < 4) {
        EXPECT_EQ(db.CHList[0], previous.CHList[0]) << c.What;
    }
    // Encrypt list and settings are never reached in these cases.
    EXPECT_EQ(db.EncryptCount, previousEncrypt) << c.What;
    EXPECT_EQ(db.DevSettings, previousSettings) << c.What;
}

// Section starts in small.db5: satellites at 2 + 2 + 60 = 64, transponders at 64 + 2 + 66 = 132,
// channels at 132 + 3 + 110 = 245, spectrum at 245 + 3 + 186 = 434.
constexpr size_t SatMark = 2 + 2 + 30 * 2;
constexpr size_t TpMark = SatMark + 2 + 22 * 3;
constexpr size_t ChMark = TpMark + 3 + 22 * 5;
constexpr size_t SpectMark = ChMark + 3 + 31 * 6;

// Transponder and channel counts take two bytes, and the cases patch the high one: 0x18 gives at
// least 6144, past 6001, and 0x28 at least 10240, past 10001, whatever the low byte; LNB,
// satellite and encrypt counts are single bytes.
INSTANTIATE_TEST_SUITE_P(
    Sections, BadFiles,
    ::testing::Values(
        TBadFileCase{"old-format first byte", 0, 'E', "File Error, wrong file type.", 0},
        TBadFileCase{"second header byte", 1, 36, "File Error, wrong file type.", 0},
        TBadFileCase{"LNB marker", 2, 'e', "File Error. Section 1-LNBLIST", 0},
        TBadFileCase{"LNB count 36", 3, 36, "File Error. Section 1-LNBLIST", 0},
        TBadFileCase{"satellite marker", SatMark, 'E', "File Error. Section 2-SATLIST", 1},
        TBadFileCase{"satellite count 250", SatMark + 1, 250, "File Error. Section 2-SATLIST", 1},
        TBadFileCase{"transponder marker", TpMark, 0, "File Error. Section 3-TPLIST", 2},
        TBadFileCase{"transponder count 6002 and more", TpMark + 2, 0x18,
                     "File Error. Section 3-TPLIST", 2},
        TBadFileCase{"channel marker", ChMark, 'G', "File Error. Section 4-CHLIST", 3},
        TBadFileCase{"channel count above 10001", ChMark + 2, 0x28, "File Error. Section 4-CHLIST",
                     3},
        TBadFileCase{"spectrum marker I", SpectMark, 'I', "File Error. Section 5-SPECTLIST", 4},
        TBadFileCase{"encrypt marker", SpectMark + 1 + 8 * 4817, 'j',
                     "File Error. Section 5-ENCRYPTLIST", 4},
        TBadFileCase{"encrypt count 102", SpectMark + 2 + 8 * 4817, 102,
                     "File Error. Section 5-ENCRYPTLIST", 4}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // of the description becomes '_'.
        std::string n = info.param.What;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(FileFormat, EncryptAndSettingsFailuresLeaveEarlierSectionsLoaded) {
    TDatabase db;
    std::vector<uint8_t> file = Bytes(Fixture("small.db5"));
    // The settings marker follows the encrypt marker, its one-byte count and two 15-byte entries.
    size_t settingsMark = SpectMark + 1 + 8 * 4817 + 2 + 15 * 2;
    ASSERT_EQ(file[settingsMark], 'b');
    file[settingsMark] = 'K';
    FillPreviousDatabase(db);
    TDeviceSettings previous = db.DevSettings;
    EXPECT_EQ(LoadDatabaseFromBuffer(db, file), Rejected("File Error. Section 6-SETTINGS"));
    EXPECT_EQ(db.EncryptCount, 2);
    // The spectrum section, read before the failing settings, replaced the previous 42 with the
    // fixture's 100.
    EXPECT_EQ(db.SpectList[0].SpectByte, 100);
    EXPECT_EQ(db.DevSettings, previous);
}

TEST(FileFormat, SpectrumMarkerIFixtureReplacesFourSections) {
    TDatabase db;
    FillPreviousDatabase(db);
    EXPECT_EQ(LoadDatabase(db, Fixture("spectrum-marker-I.db5")),
              Rejected("File Error. Section 5-SPECTLIST"));
    // Channels come from the fixture, while the encrypt count 5 and Volume 7 are still the
    // previous database's.
    EXPECT_EQ(db.CHCount, 6);
    EXPECT_EQ(db.EncryptCount, 5);
    EXPECT_EQ(db.DevSettings.Volume, 7);
}

TEST(FileFormat, FileEndingEarlyRaisesReadBeyondEndOfFile) {
    TDatabase db;
    FillPreviousDatabase(db);
    // Running out of bytes is an input/output error with code 100, not a format error.
    const TLoadOutcome beyondEnd{TLoadOutcome::InOutError, "Read beyond end of file", 100};
    EXPECT_EQ(LoadDatabase(db, Fixture("channel-section-truncated.db5")), beyondEnd);
    // The counter was replaced, and the records read so far are in the table.
    EXPECT_EQ(db.CHCount, 6);
    EXPECT_EQ(Name16ToStr(db.CHList[1].Channel), "Rai 1");
    // The channel table is filled as it is read, so a record cut short keeps the fields read
    // before the end.
    EXPECT_EQ(db.CHList[2].TP, 2); // third record: its first field was read
    // Shorter than the two header bytes; the old reader needs only one byte to reject.
    const std::vector<uint8_t> none, one = {160};
    // A lone 160 passes the first header byte, so the current reader fails only when reading the
    // second.
    EXPECT_EQ(LoadDatabaseFromBuffer(db, none), beyondEnd);
    EXPECT_EQ(LoadDatabaseFromBuffer(db, one), beyondEnd);
    EXPECT_EQ(LoadOldDatabaseFromBuffer(db, none), beyondEnd);
    // The old reader has no two-byte header and rejects a first byte that is not its LNB marker
    // without reading further.
    EXPECT_EQ(LoadOldDatabaseFromBuffer(db, one), Rejected("File Error. Section 1-LNBLIST"));
}

TEST(FileFormat, RunTimeLibraryMessagesForFileErrors) {
    TDatabase db;
    TTempDir dir;
    EXPECT_EQ(LoadDatabase(db, dir.File("missing.db5")),
              (TLoadOutcome{TLoadOutcome::InOutError, "File not found", IOErrFileNotFound}));
    // Opening a folder as a file gives "File access denied".
    EXPECT_EQ(LoadOldDatabase(db, dir.Path.string()),
              (TLoadOutcome{TLoadOutcome::InOutError, "File access denied", IOErrAccessDenied}));
    try {
        // Saving throws rather than returning an outcome; FAIL marks the test failed if nothing is
        // thrown.
        SaveDatabase(db, dir.File("no-such-folder/x.db5"));
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_STREQ(InOutErrorFromErrno(ENOSPC).what(), "Disk full");
    // An errno without a message of its own falls back to "I/O error" and its number.
    EXPECT_STREQ(InOutErrorFromErrno(EIO).what(), ("I/O error " + std::to_string(EIO)).c_str());
}

TEST(FileFormat, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    TDatabase db;
    TTempDir dir;
    std::string target = dir.File("target.db5");
    { std::ofstream(target) << "the old file"; }
    FillRandomDatabase(db, 10, 100, 200, 1);
    // Let the write run out of room half way: a file size limit below the database's size.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignored, the write
    // fails instead, and the save must report "Disk full".
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 4096 bytes is far below even an empty database's size, so the write fails part way.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool raised = false;
    try {
        SaveDatabase(db, target);
    } catch (const EInOutError& e) {
        raised = true;
        EXPECT_STREQ(e.what(), "Disk full");
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "the old file");
    // Only target.db5 remains, so nothing written during the failed save was left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1);

    // And a save that succeeds replaces it whole.
    SaveDatabase(db, target);
    EXPECT_EQ(Bytes(target), SaveDatabaseToBuffer(db));
}

// Bytes after the settings block are never read, so the readers take no more of a file
// than the largest database there can be: a sparse file of 16 GB, or a device that never
// ends, reads as its start would.
TEST(FileFormat, ReadersTakeNoMoreThanTheLargestDatabase) {
    TDatabase db;
    EXPECT_EQ(DatabaseReadLimit, LargestOldDatabaseFileSize + 1);
    EXPECT_EQ(LargestDatabaseFileSize,
              EmptyDatabaseFileSize + 30 * 35 + 22 * 249 + 22 * 6001 + 31 * 10001 + 15 * 101);
    TTempDir dir;
    const std::string huge = dir.File("huge.db5");
    fs::copy_file(Fixture("small.db5"), huge);
    // Makes a 16 GiB sparse file: small.db5 followed by zero bytes.
    fs::resize_file(huge, uint64_t(16) << 30);
    FillPreviousDatabase(db);
    EXPECT_EQ(LoadDatabase(db, huge), Loaded);
    EXPECT_EQ(SaveDatabaseToBuffer(db), Bytes(Fixture("small.db5")));
    // ReadFileStart stops at the limit however large the file is.
    EXPECT_EQ(ReadFileStart(huge, DatabaseReadLimit).size(), DatabaseReadLimit);

    FillPreviousDatabase(db);
    const TDatabase previous = db;
    // A first byte of 0 fails both readers at their first check, and the database stays as it was.
    EXPECT_EQ(LoadDatabase(db, "/dev/zero"), Rejected("File Error, wrong file type."));
    EXPECT_EQ(LoadOldDatabase(db, "/dev/zero"), Rejected("File Error. Section 1-LNBLIST"));
    EXPECT_EQ(db, previous);
    EXPECT_EQ(ReadFileStart("/dev/zero", 100000).size(), 100000u);
    // A file shorter than the limit comes whole.
    EXPECT_EQ(ReadFileStart(Fixture("small.db5"), DatabaseReadLimit), Bytes(Fixture("small.db5")));
}

// Where only a regular file will do (the window program's readers), anything else is
// refused before a byte is read, without waiting: a FIFO nobody writes, a device. The
// command-line companion reads them as ever.
TEST(FileFormat, ReaderRefusesWhatIsNoRegularFileWhereOnlyOneWillDo) {
    TTempDir dir;
    const std::string fifo = dir.File("pipe.db5");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string File;
        // An empty Error means the read succeeds and returns the whole fixture.
        std::string Error; // empty: read
    } cases[] = {
        {fifo, "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
        {dir.Path.string(), "File access denied"},
        {dir.File("missing.db5"), "File not found"},
        {Fixture("small.db5"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        std::string error;
        std::vector<uint8_t> data;
        try {
            // RegularOnly refuses the FIFO before opening it for reading, which would block while
            // no writer is present.
            data = ReadFileStart(c.File, DatabaseReadLimit, TFileKinds::RegularOnly);
        } catch (const EInOutError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.Error);
        EXPECT_EQ(data.size(), c.Error.empty() ? fs::file_size(Fixture("small.db5")) : 0u);
    }
    // Without RegularOnly, a device is read as before.
    EXPECT_EQ(ReadFileStart("/dev/zero", 10).size(), 10u);
}

TEST(FileFormat, FormatOfAFileByItsFirstByteOrItsName) {
    const std::vector<uint8_t> current = {160, 35}, old = {'E', 2}, other = {'x'}, none;
    // The first byte decides: 160 is the current format, 'E' the old one, anything else or an
    // empty buffer none.
    EXPECT_EQ(DatabaseFormatOf(current), TDatabaseFormat::Current);
    EXPECT_EQ(DatabaseFormatOf(old), TDatabaseFormat::Old);
    EXPECT_EQ(DatabaseFormatOf(other), std::nullopt);
    EXPECT_EQ(DatabaseFormatOf(none), std::nullopt);
    // Only the file name's own extension counts, in any letter case; "qmd" as a folder's extension
    // or as a name without a dot gives the current format.
    EXPECT_EQ(DatabaseFormatOfName("a/QM72TR.qMd"), TDatabaseFormat::Old);
    EXPECT_EQ(DatabaseFormatOfName("a/QM72TR.db5"), TDatabaseFormat::Current);
    EXPECT_EQ(DatabaseFormatOfName("a.qmd/QM72TR"), TDatabaseFormat::Current);
    EXPECT_EQ(DatabaseFormatOfName("qmd"), TDatabaseFormat::Current);
}

TEST(OldFormat, ReadsLikeTheCurrentFormatWithoutTheNewSettingsFields) {
    TDatabase db;
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")), Loaded);
    TDatabase current = db;
    TDeviceSettings settings = db.DevSettings;
    // Leftovers of the current-format load must be zeroed by the old-format one.
    ASSERT_NE(db.DevSettings.ListWords[0], 0);
    EXPECT_EQ(LoadOldDatabase(db, Fixture("small-old.qmd")), Loaded);
    EXPECT_TRUE(SameRecordTables(db, current));
    // The old format has no list words, list bytes or Ext fields, and its reader leaves them zero.
    settings.ListWords.fill(0);
    settings.ListBytes.fill(0);
    settings.ExtWordA = settings.ExtWordB = 0;
    settings.ExtByteA = settings.ExtByteB = 0;
    EXPECT_EQ(db.DevSettings, settings);
    // Saved in the current format: 22-byte satellites, the dropped field gone.
    std::vector<uint8_t> saved = SaveDatabaseToBuffer(db);
    EXPECT_EQ(saved.size(), Bytes(Fixture("small.db5")).size());
}

TEST(OldFormat, WrongMarkersReportedAsTheCurrentReaderDoes) {
    TDatabase db;
    FillPreviousDatabase(db);
    TDatabase previous = db;
    // A current-format file: first byte 160.
    EXPECT_EQ(LoadOldDatabase(db, Fixture("small.db5")), Rejected("File Error. Section 1-LNBLIST"));
    EXPECT_EQ(db, previous);

    EXPECT_EQ(LoadDatabase(db, Fixture("small-old.qmd")), Rejected("File Error, wrong file type."));
    EXPECT_EQ(db, previous);

    // The current format's settings marker "b" in an old file fails the settings section.
    std::vector<uint8_t> old = Bytes(Fixture("small-old.qmd"));
    // The old file's settings marker is 'K', 37 bytes before its end; the current format uses 'b',
    // so each reader rejects the other's marker.
    size_t settingsMark = old.size() - 37;
    ASSERT_EQ(old[settingsMark], 'K');
    old[settingsMark] = 'b';
    FillPreviousDatabase(db);
    EXPECT_EQ(LoadOldDatabaseFromBuffer(db, old), Rejected("File Error. Section 6-SETTINGS"));
    EXPECT_EQ(db.EncryptCount, 2);
    // Encrypt entries were read before the failing settings, while Volume keeps the previous 7.
    EXPECT_EQ(db.DevSettings.Volume, 7);
}
