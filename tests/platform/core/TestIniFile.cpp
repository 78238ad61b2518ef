/*
 * Checks the settings-file class through its text and on disk: the integer forms ParseIniInteger
 * accepts, how ReadInteger finds a section and key, and how WriteInteger edits the text by
 * replacing or adding one line while every other byte stays as it was. A TIniFile is built either
 * from text with FromText or from a path. Loading from a path records any refusal in ReadProblem.
 * Save then writes the file or throws EIniWriteError. The disk tests work in private folders with
 * foreign encodings and with unreadable, oversized and non-regular files, and check that a refused
 * file's bytes survive Save unchanged.
 */
#include "uIniFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads the file as raw bytes, so the tests can compare exact line ends, byte order marks and
// encodings.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One parsing case: the text, and the expected value, or nullopt for a text that must be refused.
struct TIntegerCase {
    const char* Text;
    std::optional<int32_t> Value;
};

} // namespace

TEST(IniFile, IntegersAsTheProfileFunctionsReadThem) {
    // Accepted forms are surrounding spaces, an optional sign, decimal, hex after 0x or 0X, and
    // hex after $. Hex is taken as 32 bits, so $FFFFFFFF wraps to -1. Decimal past INT32_MAX and
    // hex of more than 32 bits are refused, as are trailing text, inner spaces, bad digits and
    // fractions.
    const TIntegerCase cases[] = {
        {"800", 800},
        {"  -12 ", -12},
        {"+7", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$FF", 255},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"12px", std::nullopt},
        {"1 2", std::nullopt},
        {"0x1G", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
    };
    // The streamed text puts the quoted input into the failure message, so a failing case is
    // named.
    for (const TIntegerCase& c : cases)
        EXPECT_EQ(ParseIniInteger(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(IniFile, ReadsKeysOfTheFirstMatchingSectionWithoutRegardToCase) {
    // The first [form] section matches FORM whatever its case, and keys match the same way. Spaces
    // around a key and value are dropped, and quotes around a value are removed before parsing, so
    // " width = 1024 " gives 1024 and Left="0x10" gives 16.
    TIniFile ini = TIniFile::FromText("; comment\r\n[Other]\r\nWIDTH=1\r\n[form]\r\n"
                                      " width = 1024 \r\nLeft=\"0x10\"\r\nTOP=oops\r\n"
                                      ";HEIGHT=5\r\n[FORM]\r\nHEIGHT=700\r\n");
    EXPECT_EQ(ini.ReadInteger("FORM", "WIDTH", 800), 1024);
    EXPECT_EQ(ini.ReadInteger("FORM", "LEFT", 0), 16);
    EXPECT_EQ(ini.ReadInteger("FORM", "TOP", 0), 0) << "a value that is no integer is missing";
    EXPECT_EQ(ini.ReadInteger("FORM", "HEIGHT", 600), 600)
        << "a commented key and a second section of the same name do not count";
    EXPECT_EQ(ini.ReadInteger("NONE", "WIDTH", 5), 5);
}

TEST(IniFile, WritingKeepsEverythingElseByteForByte) {
    // The FORM section spells lang in lower case and has a comment between keys. The expected text
    // shows three things: existing lines are changed in place with their own key spelling, HEIGHT
    // goes right after the section's last key and before its blank line, and the unterminated X=1
    // of [Tail] is left without a line end.
    const std::string before = "; my settings\r\n[Other]\r\nKey = keep  me\r\n\r\n"
                               "[FORM]\r\nlang=3\r\n; note\r\nWIDTH=5\r\n\r\n[Tail]\r\nX=1";
    TIniFile ini = TIniFile::FromText(before);
    ini.WriteInteger("FORM", "WIDTH", 900);
    ini.WriteInteger("FORM", "LANG", -1);
    ini.WriteInteger("FORM", "HEIGHT", 600);
    EXPECT_EQ(ini.Text(), "; my settings\r\n[Other]\r\nKey = keep  me\r\n\r\n"
                          "[FORM]\r\nlang=-1\r\n; note\r\nWIDTH=900\r\nHEIGHT=600\r\n\r\n"
                          "[Tail]\r\nX=1");
}

TEST(IniFile, NewSectionIsAppendedWithTheFileLineEnds) {
    // A text with LF line ends gets LF in the new section, and a line end is first added after its
    // unterminated last line. An empty text has no line end to copy, so it gets CRLF.
    TIniFile lf = TIniFile::FromText("[A]\nx=1");
    lf.WriteInteger("FORM", "LEFT", 0);
    EXPECT_EQ(lf.Text(), "[A]\nx=1\n[FORM]\nLEFT=0\n");
    TIniFile empty = TIniFile::FromText("");
    empty.WriteInteger("FORM", "TOP", 5);
    EXPECT_EQ(empty.Text(), "[FORM]\r\nTOP=5\r\n");
}

TEST(IniFile, SaveCreatesTheFileAndReportsAFolderThatCannotBeWritten) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs that happen at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("qm72tr-ini-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "QM72TR.ini").string();
    {
        TIniFile ini(path); // no file yet: empty
        EXPECT_FALSE(ini.ReadString("FORM", "LEFT"));
        ini.WriteInteger("FORM", "WIDTH", 800);
        ini.Save();
    }
    // A new file is written with CRLF, reads back the same through a fresh TIniFile, and leaves no
    // .tmp~ file beside it.
    EXPECT_EQ(ReadFile(path), "[FORM]\r\nWIDTH=800\r\n");
    EXPECT_EQ(TIniFile(path).ReadInteger("FORM", "WIDTH", 0), 800);
    EXPECT_FALSE(fs::exists(path + ".tmp~"));

    // The folder in this path does not exist, so Save throws EIniWriteError, and the error text
    // ends with the full path.
    TIniFile bad((dir / "missing-folder" / "QM72TR.ini").string());
    bad.WriteInteger("FORM", "WIDTH", 1);
    try {
        bad.Save();
        FAIL() << "no error";
    } catch (const EIniWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + (dir / "missing-folder" / "QM72TR.ini").string());
    }
    fs::remove_all(dir);
}

// Files written by other editors: CR-only line ends, UTF-16 with its mark, a UTF-8 mark.
// Each reads the same keys, and gets its new key written in the 8-bit form.
TEST(IniFile, ForeignEncodingsAndLineEndsReadAlike) {
    // Builds UTF-16 from ASCII behind the byte order mark of the chosen order, with each
    // character's zero byte after it (little-endian) or before it (big-endian).
    auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : ascii)
            out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    struct TCase {
        const char* What;
        std::string Bytes;
        std::string Written; // after writing LANG=2
    } cases[] = {
        {"CR only", "[FORM]\rWIDTH=900\rTOP=7\r", "[FORM]\rWIDTH=900\rTOP=7\rLANG=2\r"},
        {"UTF-16 LE", utf16("[FORM]\r\nWIDTH=900\r\nTOP=7\r\n", false),
         "[FORM]\r\nWIDTH=900\r\nTOP=7\r\nLANG=2\r\n"},
        {"UTF-16 BE", utf16("[FORM]\nWIDTH=900\nTOP=7\n", true),
         "[FORM]\nWIDTH=900\nTOP=7\nLANG=2\n"},
        {"UTF-8 mark", "\xEF\xBB\xBF[FORM]\nWIDTH=900\nTOP=7",
         "[FORM]\nWIDTH=900\nTOP=7\nLANG=2\n"},
    };
    namespace fs = std::filesystem;
    // mkdtemp replaces the X's with a unique suffix and creates the folder. One path inside it is
    // rewritten for each case.
    char tmpl[] = "/tmp/qm72tr-ini-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    const std::string path = (dir / "QM72TR.ini").string();
    for (const TCase& c : cases) {
        // The unnamed stream closes at the end of the statement, so the whole file is on disk
        // before TIniFile opens it.
        std::ofstream(path, std::ios::binary) << c.Bytes;
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("FORM", "WIDTH", 0), 900) << c.What;
        EXPECT_EQ(ini.ReadInteger("FORM", "TOP", 0), 7) << c.What;
        ini.WriteInteger("FORM", "LANG", 2);
        ini.Save();
        // Each expected text has no byte order mark and is 8-bit, keeps the file's own line ends,
        // and ends the added line with one, even where the last line had none.
        EXPECT_EQ(ReadFile(path), c.Written) << c.What;
    }
    // Non-ASCII text of other sections survives the trip from UTF-16 as UTF-8.
    std::ofstream(path, std::ios::binary)
        << std::string("\xFF\xFE[\0A\0]\0\n\0x\0=\0\xE9\0\n\0", 18);
    // The 18 bytes are little-endian UTF-16 with one non-ASCII character in key x. The length is
    // passed because the text holds zero bytes. ReadString returns that character as UTF-8.
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "x"), "\xC3\xA9");
    fs::remove_all(dir);
}

// The temporary file of a save has a name of its own, created exclusively: a link left
// under any fixed name cannot redirect the write, and a file of more than 1 MB is neither
// taken nor replaced.
// A file that cannot be read is said as loudly as one too large, and never overwritten.
// Root reads anything: then a child that is nobody tries.
TEST(IniFile, AnUnreadableFileIsSaid) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/qm72tr-ini-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    const std::string path = (dir / "QM72TR.ini").string();
    // The file gets no permissions at all. The folder gives others only execute, so another user
    // can reach the path but cannot read the file or create files beside it.
    std::ofstream(path, std::ios::binary) << "[FORM]\r\nWIDTH=900\r\n";
    fs::permissions(path, fs::perms::none);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_exec);
    // Expects Save to refuse with EIniWriteError, and ReadProblem to name the path along with the
    // access-denied reason.
    const auto check = [&path] {
        TIniFile ini(path);
        ini.WriteInteger("FORM", "WIDTH", 1000);
        bool refused = false;
        try {
            ini.Save();
        } catch (const EIniWriteError&) {
            refused = true;
        }
        return refused && ini.ReadProblem().find(path) != std::string::npos &&
               ini.ReadProblem().find("cannot be read (File access denied)") != std::string::npos;
    };
    // Root can read the file anyway, so under root the check runs in a forked child that first
    // gives up its ids. The child's exit code carries the result back.
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && check() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Read permission is given back so the test can confirm that the refused save left the bytes
    // as they were.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(path), "[FORM]\r\nWIDTH=900\r\n");
    // A file that is simply absent is not a problem: ReadProblem stays empty, unlike for a file
    // that exists but cannot be read.
    TIniFile missing((dir / "none.ini").string());
    EXPECT_TRUE(missing.ReadProblem().empty()) << missing.ReadProblem();
    fs::remove_all(dir);
}

TEST(IniFile, SaveIsSafeAndHugeFilesAreRefused) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/qm72tr-ini-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    const std::string path = (dir / "QM72TR.ini").string();
    // A link under the fixed name path.tmp~ points at another file. Save must write through
    // neither that link nor the target, and the target must not end up as a link.
    std::ofstream(dir / "victim", std::ios::binary) << "someone else's file";
    fs::create_symlink(dir / "victim", path + ".tmp~");
    TIniFile ini(path);
    ini.WriteInteger("FORM", "WIDTH", 800);
    ini.Save();
    EXPECT_EQ(ReadFile((dir / "victim").string()), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ReadFile(path), "[FORM]\r\nWIDTH=800\r\n");

    // The header plus IniFileLimit filler bytes puts the file over the limit. Loading is refused,
    // reads fall back to their defaults, and Save leaves the bytes untouched without throwing.
    const std::string huge = "[FORM]\r\nWIDTH=900\r\n" + std::string(IniFileLimit, ';');
    std::ofstream(path, std::ios::binary) << huge;
    TIniFile refused(path);
    EXPECT_NE(refused.ReadProblem().find(path), std::string::npos) << refused.ReadProblem();
    EXPECT_NE(refused.ReadProblem().find("larger than 1 MB"), std::string::npos);
    EXPECT_EQ(refused.ReadInteger("FORM", "WIDTH", 5), 5);
    refused.WriteInteger("FORM", "WIDTH", 1000);
    refused.Save();
    EXPECT_TRUE(ReadFile(path) == huge);
    // The same text cut to exactly IniFileLimit bytes is within the limit and is read.
    const std::string limit = huge.substr(0, IniFileLimit);
    std::ofstream(path, std::ios::binary) << limit;
    TIniFile atLimit(path);
    EXPECT_TRUE(atLimit.ReadProblem().empty()) << "exactly the limit is read";
    // Written back larger, the next start would refuse it: the write is refused instead.
    atLimit.WriteInteger("FORM", "LEFT", 10);
    try {
        atLimit.Save();
        FAIL() << "a file beyond the limit was written";
    } catch (const EIniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path +
                                             ": it would be larger than 1 MB, which the program "
                                             "does not read");
    }
    EXPECT_TRUE(ReadFile(path) == limit);
    // UTF-16 that grows when written in the 8-bit form (three bytes for each of its
    // two-byte characters) is refused the same way.
    std::string wide = "\xFF\xFE[\0F\0O\0R\0M\0]\0\r\0\n\0;\0";
    while (wide.size() < IniFileLimit - 2)
        wide += "\xE4\x6E"; // U+6EE4
    std::ofstream(path, std::ios::binary) << wide;
    TIniFile grows(path);
    EXPECT_TRUE(grows.ReadProblem().empty());
    EXPECT_THROW(grows.Save(), EIniWriteError);
    EXPECT_TRUE(ReadFile(path) == wide);
    fs::remove_all(dir);
}

// A FIFO (or a device) in the place of the file would hold the start up for good: it is
// refused at once, unread, with a message naming it, and never written.
TEST(IniFile, AFifoOrADeviceIsRefusedUnreadAndLeftAlone) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/qm72tr-ini-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    // A FIFO in a private folder and /dev/zero are each refused by their file type before any
    // read. Opening the FIFO for reading would block until a writer came, and /dev/zero never
    // ends.
    const std::string fifo = (dir / "QM72TR.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        TIniFile refused(path);
        EXPECT_NE(refused.ReadProblem().find(path), std::string::npos) << refused.ReadProblem();
        EXPECT_NE(refused.ReadProblem().find("not a regular file"), std::string::npos);
        EXPECT_EQ(refused.ReadInteger("FORM", "WIDTH", 5), 5);
        refused.WriteInteger("FORM", "WIDTH", 1000);
        refused.Save(); // nothing is written, nothing waits for a reader
    }
    // The FIFO is still a FIFO after Save: the path was neither written nor replaced by a regular
    // file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::remove_all(dir);
}
