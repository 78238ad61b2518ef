// qm72tr-cli end to end: the built program run on the fixtures.
#include "CliCommands.h"
#include "CliRun.h"
#include "DatabaseState.h"
#include "uDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) {
    return std::string(QM72TR_FIXTURES) + "/" + name;
}

// Runs the program with a shell command line; stdout and stderr kept apart.
TRun Cli(const std::string& args, const std::string& shell = "", const std::string& after = "") {
    return RunCli(args, shell, after);
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("qm72tr-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Out(const char* name) const { return (Dir / name).string(); }
    fs::path Dir;
    TDatabase db;
};

} // namespace

TEST_F(Cli, InfoTellsFormatCountsAndSize) {
    TRun r = ::Cli(Fixture("small.db5"));
    EXPECT_EQ(r.Exit, 2); // no command: usage
    r = ::Cli("info " + Fixture("small.db5"));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("format: current"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("satellites: 3"), std::string::npos);
    EXPECT_NE(r.Out.find("channels: 6"), std::string::npos);
    EXPECT_NE(r.Out.find("file size: 39142 bytes"), std::string::npos);
    r = ::Cli("info " + Fixture("small-old.qmd"));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("format: old"), std::string::npos);
}

TEST_F(Cli, ErrorsAndExitCodes) {
    struct {
        std::string Args;
        int Exit;
        std::string Err;
    } cases[] = {
        {"info " + Out("missing.db5"), 1, "File not found"},
        {"info " + Fixture("channel-section-truncated.db5"), 1, "Read beyond end of file"},
        {"info " + Fixture("spectrum-marker-I.db5"), 2, "File Error. Section 5-SPECTLIST"},
        {"convert " + Fixture("small.db5") + " " + Out("x.qmd") + " extra", 2, "Usage:"},
        {"frobnicate", 2, "unknown command"},
        {"delete " + Fixture("small.db5") + " planet 1 -o " + Out("x.db5"), 2, "unknown record"},
        {"delete " + Fixture("small.db5") + " channel 6 -o " + Out("x.db5"), 2, "not below"},
        {"move " + Fixture("small.db5") + " satellite 0 -1 -o " + Out("x.db5"), 2, "not an index"},
        {"move " + Fixture("small.db5") + " satellite 0 1", 2, "-o OUT"},
    };
    for (const auto& c : cases) {
        TRun r = ::Cli(c.Args);
        EXPECT_EQ(r.Exit, c.Exit) << c.Args << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << c.Args << "\n" << r.Err;
    }
    EXPECT_FALSE(fs::exists(Out("x.db5")));
    EXPECT_EQ(::Cli("--help").Exit, 0);
    EXPECT_EQ(::Cli("move --help").Exit, 0);
    const TRun version = ::Cli("--version");
    EXPECT_EQ(version.Exit, 0);
    EXPECT_TRUE(version.Out.starts_with("qm72tr-cli ") && version.Out.size() > 15 &&
                std::isdigit((unsigned char)version.Out[11]) && version.Out.ends_with("\n"))
        << version.Out;
    // The help says what convert does: the format by the content, never the extension.
    for (const char* help : {"convert --help", "--help"}) {
        const TRun r = ::Cli(help);
        const std::string convert = r.Out.substr(r.Out.find("convert IN OUT"));
        // The usage line and the description line below it.
        const std::string line = convert.substr(0, convert.find('\n', convert.find('\n') + 1));
        EXPECT_NE(line.find("first byte"), std::string::npos) << line;
        EXPECT_EQ(line.find("extension"), std::string::npos) << line;
    }
}

namespace {

std::string BytesOf(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    std::array<char, 4096> buf{};
    size_t got;
    while (f && (got = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        bytes.append(buf.data(), got);
    if (f)
        std::fclose(f);
    return bytes;
}

// A call of a writing command: its arguments with DB, LNG, LIST and OUT standing for a
// database, a translation file, a transponder list and the file it writes.
struct TWriterCall {
    std::string Command;
    std::string Args;
};

// How each command that writes a file is called here. The commands come from the
// program's registry: one whose usage names an OUT must have a call in this list.
const TWriterCall WriterCalls[] = {
    {"convert", "DB OUT"},
    {"fix", "DB duplicate-channel -o OUT"},
    {"delete", "DB channel 1 -o OUT"},
    {"move", "DB channel 0 1 -o OUT"},
    {"export", "DB channels OUT"},
    {"export", "DB tps OUT.csv"},
    {"export", "DB channels OUT.pdf"},
    {"import", "DB LIST -o OUT"},
    {"export-satxml", "DB -o OUT"},
    {"lng-template", "-o OUT"},
    {"lng-convert", "LNG -o OUT"},
    {"site", "apply DB SITES Roof -o OUT"},
};

bool WritesAFile(const cli::TCommand& command) {
    const std::string& usage = command.Usage;
    for (size_t at = usage.find("OUT"); at != std::string::npos; at = usage.find("OUT", at + 1))
        if ((at == 0 || !std::isalnum((unsigned char)usage[at - 1])) &&
            (at + 3 == usage.size() || !std::isalnum((unsigned char)usage[at + 3])))
            return true;
    return false;
}

std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

} // namespace

// The list of writing commands is the program's own: a command that writes a file and
// has no call above fails here, and so does a call of a command that writes nothing.
TEST(CliRegistry, EveryWritingCommandHasACallInTheWriterTable) {
    std::set<std::string> writing, called;
    for (const cli::TCommand& command : cli::Commands())
        if (WritesAFile(command))
            writing.insert(command.Name);
    for (const TWriterCall& call : WriterCalls)
        called.insert(call.Command);
    EXPECT_EQ(called, writing);
    EXPECT_TRUE(writing.contains("export-satxml") && writing.contains("import") &&
                writing.contains("fix"));
}

// Every call of the writer table, onto targets that must survive: a read-only file, a
// full disk (a file size limit with SIGXFSZ ignored), standard output (a pipe, and a file
// it appends to), a FIFO with a reader, a name that is not UTF-8. A refused write exits 1
// naming the file and leaves its bytes alone.
TEST_F(Cli, WritingCommandsKeepTheirTargetsSafe) {
    // A database whose every list is larger than the file size limit below.
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")).Kind, TLoadOutcome::Loaded);
    for (unsigned i = db.TPCount; i < 300; ++i) {
        db.TPList[i] = db.TPList[i % 5];
        db.TPList[i].Frequency = uint16_t(10700 + i);
        db.CHList[i] = db.CHList[0];
        db.CHList[i].TP = uint16_t(i);
        db.CHList[i].SID = uint16_t(i);
    }
    db.TPCount = db.CHCount = 300;
    const fs::path inputs = Dir.string() + "-inputs";
    fs::create_directories(inputs);
    const std::string big = (inputs / "big.db5").string();
    SaveDatabase(db, big);
    const std::string lng = std::string(QM72TR_SOURCE_DIR) + "/resources/translations/German.lng";
    const std::string list = Fixture("import/satellites.xml");
    const std::string sites = (inputs / "sites.ini").string();
    std::ofstream(sites) << "[site]\nname = Roof\nlatitude = 1\nlongitude = 2\n"
                            "switch = 13.0E lnb=1 diseqc=1 port=0 power=1\n";
    const std::string old = "the installer's work of days";
    for (const TWriterCall& call : WriterCalls) {
        const std::string pattern =
            call.Command + " " +
            Replaced(Replaced(Replaced(Replaced(call.Args, "DB", big), "LNG", lng), "LIST", list),
                     "SITES", sites);
        // The extension the call gives its output.
        const std::string ext = pattern.substr(pattern.find("OUT") + 3);
        const std::string writer = pattern.substr(0, pattern.find("OUT"));
        SCOPED_TRACE(pattern);
        // Read-only target.
        const std::string target = Out("target") + ext;
        { std::ofstream(target, std::ios::binary) << old; }
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        TRun r = ::Cli(writer + target);
        EXPECT_EQ(r.Exit, 1) << r.Err;
        EXPECT_NE(r.Err.find("File access denied"), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find(target), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(BytesOf(target), old);
        // Full disk over an existing file.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        r = ::Cli(writer + target, "trap '' XFSZ; ulimit -f 4; ");
        EXPECT_EQ(r.Exit, 1) << r.Err;
        EXPECT_NE(r.Err.find("Disk full"), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find(target), std::string::npos) << r.Err;
        EXPECT_EQ(BytesOf(target), old);
        fs::remove(target);
        // A name that is not UTF-8 keeps its bytes.
        const std::string latin1 = Out("caf\xe9.out") + ext;
        const TRun named = ::Cli(writer + "'" + latin1 + "'");
        EXPECT_EQ(named.Exit, 0) << named.Err;
        EXPECT_TRUE(fs::is_regular_file(latin1));
        const std::string written = BytesOf(latin1);
        EXPECT_GT(written.size(), 4096u);
        fs::remove(latin1);
        if (ext.empty()) { // the format comes from the extension: none for a device
            // Standard output (a pipe here) is written in place, not replaced; what the
            // command tells goes to standard error, so that standard output is the file
            // alone. "-o -" is standard output too.
            std::vector<std::string> stdoutNames = {"/dev/stdout"};
            if (writer.ends_with("-o "))
                stdoutNames.push_back("-");
            for (const std::string& name : stdoutNames) {
                const TRun piped = ::Cli(writer + name);
                EXPECT_EQ(piped.Exit, 0) << piped.Err;
                EXPECT_TRUE(piped.Out == written) << name << ": " << piped.Out.size();
                EXPECT_EQ(piped.Err, named.Out) << name;
            }
            // Standard output appended to a file: the file keeps what it held.
            const std::string log = Out("log");
            { std::ofstream(log, std::ios::binary) << old; }
            const TRun appended = ::Cli(writer + "/dev/stdout >> " + log);
            EXPECT_EQ(appended.Exit, 0) << appended.Err;
            EXPECT_TRUE(BytesOf(log) == old + written) << BytesOf(log).size();
            EXPECT_EQ(appended.Err, named.Out);
            fs::remove(log);
            // A FIFO is written in place: its reader gets the file, the FIFO stays.
            const std::string fifo = Out("fifo");
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            const TRun fed =
                ::Cli(writer + fifo, "cat " + fifo + " > " + Out("fed") + " & ", "wait");
            EXPECT_EQ(fed.Exit, 0) << fed.Err;
            EXPECT_TRUE(fs::is_fifo(fifo));
            EXPECT_TRUE(BytesOf(Out("fed")) == written) << BytesOf(Out("fed")).size();
            fs::remove(fifo);
            fs::remove(Out("fed"));
        }
        for (const auto& entry : fs::directory_iterator(Dir))
            ADD_FAILURE() << "left behind: " << entry.path();
    }
    fs::remove_all(inputs);
}

// A FIFO nobody reads yet holds the command up: after a second it says once on standard
// error which FIFO it waits for, then writes when a reader comes.
TEST_F(Cli, AFifoWithoutAReaderIsToldOnce) {
    const std::string fifo = Out("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const TRun r = ::Cli("convert " + Fixture("small.db5") + " " + fifo,
                         "(sleep 3; cat " + fifo + " > " + Out("fed") + ") & ", "wait");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "qm72tr-cli: waiting for a reader of the FIFO " + fifo + "\n");
    EXPECT_EQ(BytesOf(Out("fed")).size(), fs::file_size(Fixture("small.db5")));
}

// A file the reader refuses is named in the message, a device too.
TEST_F(Cli, ARefusedFileIsNamed) {
    const TRun r = ::Cli("info /dev/zero");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err.rfind("/dev/zero: ", 0), 0u) << r.Err;
}

TEST_F(Cli, DumpIsJsonWithValueTexts) {
    TRun r = ::Cli("dump " + Fixture("small.db5") + " > " + Out("dump.json"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // An independent JSON parser reads it back.
    std::string check =
        "/usr/bin/python3 -c \"import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8'));"
        "s=d['SATList']; c=d['CHList'];"
        "print(s[0]['OrbitText'], '|', s[0]['DiseqcTypeText'], '|', s[0]['DiseqcPortText'], '|',"
        " s[2]['Descr'], '|', s[2]['DiseqcPortText'], '|', c[0]['TPText'], '|', c[5]['Channel'],"
        " '|', c[5]['AudioCodecText'], '|', d['DevSettings']['ListWords'][31], '|',"
        " len(d['SpectList'][0]), '|', d['EncryptList'][0])\" " +
        Out("dump.json");
    FILE* p = ::popen(check.c_str(), "r");
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(std::string(line), "19.2\xC2\xB0 E | DISEQC 1.0 | PORT B | T\xC3\xBCrksat 42E | "
                                 "SAT B MODE 9 | 11362-H-22000 | SIXTEEN BYTES 16 | AC3 | 2032 | "
                                 "9634 | 3412785609cdab0102030405060708\n");
}

// Every command tells the format the same way: by the first byte, whatever the name
// says (the shipped sample is a current-format file called .qmd); by the extension only
// when the first byte is neither format's.
TEST_F(Cli, EveryCommandTellsTheFormatByContent) {
    fs::copy_file(Fixture("small.db5"), Out("current.QMD"));
    fs::copy_file(Fixture("small-old.qmd"), Out("old.db5"));
    const struct {
        std::string File;
        const char* Format;
    } files[] = {
        {Fixture("small-old.qmd"), "old"},
        {Out("old.db5"), "old"},
        {Out("current.QMD"), "current"},
        {std::string(QM72TR_SOURCE_DIR) + "/resources/sample/QM72TR.qmd", "current"},
    };
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")).Kind, TLoadOutcome::Loaded);
    const TDatabase small = db;
    for (const auto& f : files) {
        SCOPED_TRACE(f.File);
        TRun r = ::Cli("info " + f.File);
        EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), std::string("format: ") + f.Format);
        r = ::Cli("convert " + f.File + " " + Out("new.db5"));
        ASSERT_EQ(r.Exit, 0) << r.Err;
        r = ::Cli("info " + Out("new.db5"));
        EXPECT_EQ(r.Exit, 0) << r.Err;
        ASSERT_EQ(LoadDatabase(db, Out("new.db5")).Kind, TLoadOutcome::Loaded);
        if (f.File.find("/resources/") == std::string::npos) { // the small database
            EXPECT_TRUE(SameRecordTables(db, small));
        }
        fs::remove(Out("new.db5"));
    }
    // The old format's settings are shorter: what it lacks is written as 0.
    ASSERT_EQ(::Cli("convert " + Fixture("small-old.qmd") + " " + Out("new.db5")).Exit, 0);
    ASSERT_EQ(LoadDatabase(db, Out("new.db5")).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(db.DevSettings.ListWords[0], 0);
    EXPECT_EQ(fs::file_size(Out("new.db5")), fs::file_size(Fixture("small.db5")));

    // A first byte of neither format: the name decides, and the reader refuses it;
    // nothing is written from a rejected read.
    { std::ofstream(Out("other.qmd"), std::ios::binary) << "xyz"; }
    const TRun r = ::Cli("convert " + Out("other.qmd") + " " + Out("never.db5"));
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, Out("other.qmd") + ": File Error. Section 1-LNBLIST\n");
    EXPECT_FALSE(fs::exists(Out("never.db5")));
}

TEST_F(Cli, CheckListsEveryProblemOneALine) {
    TRun r = ::Cli("check " + Fixture("small.db5"));
    EXPECT_EQ(r.Exit, 1);
    // Records by their lists' "No", counted from 1.
    EXPECT_EQ(r.Out,
              "code-without-text: channel 5: the TV/radio value 2 is not one the meter knows\n"
              "code-without-text: settings: the volume value 25 is not one the meter knows\n"
              "frequency-outside-lnb: transponder 4: Frequency 11054 MHz is outside 11700 "
              "to 12900 MHz of LNB 2\n");
    EXPECT_EQ(r.Err, "3 problem(s) found\n");
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")).Kind, TLoadOutcome::Loaded);
    db.CHList[1].TP = 5;
    db.SATList[0].LNB = 9;
    db.SATList[1].DiseqcPort = 2; // tone burst has two positions
    db.DevSettings.Volume = 20;   // within range again
    db.TPList[3].Frequency = 12000;
    SaveDatabase(db, Out("bad.db5"));
    r = ::Cli("check " + Out("bad.db5"));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out,
              "dangling-reference: satellite 1: refers to LNB 10, but the LNB List has 2\n"
              "dangling-reference: channel 2: refers to TP 6, but the TP List has 5\n"
              "code-without-text: satellite 2: the DiSEqC port value 2 is not one the meter knows\n"
              "code-without-text: channel 5: the TV/radio value 2 is not one the meter knows\n"
              "transponder-without-channel: transponder 2: no channel refers to it\n");

    // Information alone is printed but is no failure.
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")).Kind, TLoadOutcome::Loaded);
    db.CHList[4].Radio = 1;
    db.DevSettings.Volume = 20;
    db.TPList[3].Frequency = 12000;
    db.CHList[1].TP = 0;
    SaveDatabase(db, Out("info.db5"));
    r = ::Cli("check " + Out("info.db5"));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, "transponder-without-channel: transponder 2: no channel refers to it\n");

    // The sample database has DiSEqC 1.0 PORT B and PORT C twice each (Hot Bird 13E and
    // Nilesat 7W, Tuerksat 42E and Badr 26E): a switch cannot give both.
    r = ::Cli("check " + std::string(QM72TR_SOURCE_DIR) + "/resources/sample/QM72TR.qmd");
    EXPECT_EQ(r.Exit, 1) << r.Out;
    EXPECT_EQ(r.Out, "same-switching: satellite 2, satellite 6: same DiSEqC type DISEQC 1.0 and "
                     "port PORT B\n"
                     "same-switching: satellite 3, satellite 7: same DiSEqC type DISEQC 1.0 and "
                     "port PORT C\n");
}

TEST_F(Cli, CheckAsJson) {
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")).Kind, TLoadOutcome::Loaded);
    db.CHList[5] = db.CHList[0]; // a second channel 0
    SaveDatabase(db, Out("dup.db5"));
    const TRun r = ::Cli("check --json " + Out("dup.db5") + " > " + Out("check.json"));
    EXPECT_EQ(r.Exit, 1);
    // An independent JSON parser reads it back.
    const std::string read =
        "/usr/bin/python3 -c \"import json,sys; d=json.load(open(sys.argv[1]));"
        "print(len(d)); [print(p['kind'], p['severity'], "
        "' '.join(r['table'] + str(r['index']) + '/' + str(r.get('no', '')) for r in "
        "p['records']), "
        "p['text'], sep='|') "
        "for p in d]\" " +
        Out("check.json");
    FILE* p = ::popen(read.c_str(), "r");
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, p))
        out += line;
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(
        out,
        "5\n"
        "code-without-text|warning|channel4/5|the TV/radio value 2 is not one the meter knows\n"
        "code-without-text|warning|settings0/|the volume value 25 is not one the meter knows\n"
        "duplicate-channel|warning|channel0/1 channel5/6|same TP 1 and SID 28721\n"
        "frequency-outside-lnb|warning|transponder3/4|Frequency 11054 MHz is outside "
        "11700 to 12900 MHz of LNB 2\n"
        "transponder-without-channel|information|transponder4/5|no channel refers to it\n");
    EXPECT_EQ(
        ::Cli("check --json " + std::string(QM72TR_SOURCE_DIR) + "/resources/sample/QM72TR.qmd")
            .Out,
        "[\n  {\"kind\": \"same-switching\", \"severity\": \"warning\", \"records\": "
        "[{\"table\": \"satellite\", \"index\": 1, \"no\": 2}, {\"table\": \"satellite\", "
        "\"index\": 5, \"no\": 6}], \"text\": \"same DiSEqC type DISEQC 1.0 and port PORT B\"},\n"
        "  {\"kind\": \"same-switching\", \"severity\": \"warning\", \"records\": "
        "[{\"table\": \"satellite\", \"index\": 2, \"no\": 3}, {\"table\": \"satellite\", "
        "\"index\": 6, \"no\": 7}], \"text\": \"same DiSEqC type DISEQC 1.0 and port PORT C\"}\n"
        "]\n");
}

TEST_F(Cli, FixWritesTheFixedDatabaseAndSaysWhatChanged) {
    ASSERT_EQ(LoadDatabase(db, Fixture("small.db5")).Kind, TLoadOutcome::Loaded);
    db.CHList[5] = db.CHList[0]; // a second channel 0
    db.CHList[2].TP = 9;         // a transponder that does not exist
    SaveDatabase(db, Out("bad.db5"));
    TRun r = ::Cli("fix " + Out("bad.db5") + " duplicate-channel dangling-reference -o " +
                   Out("fixed.db5"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "duplicate-channel: channel 6 deleted: same TP 1 and SID 28721 as channel 1\n"
              "dangling-reference: channel 3 deleted: it refers to TP 10, but the TP List has "
              "5\n");
    ASSERT_EQ(LoadDatabase(db, Out("fixed.db5")).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(db.CHCount, 4);
    r = ::Cli("check " + Out("fixed.db5"));
    EXPECT_EQ(r.Out.find("duplicate-channel"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find("dangling-reference"), std::string::npos) << r.Out;

    const struct {
        std::string Args;
        const char* Err;
    } wrong[] = {
        {"fix " + Out("bad.db5") + " duplicate-channel", "-o OUT"},
        {"fix " + Out("bad.db5") + " -o " + Out("x.db5"), "-o OUT"},
        {"fix " + Out("bad.db5") + " duplicates -o " + Out("x.db5"), "unknown problem kind"},
        {"fix " + Out("bad.db5") + " same-orbit -o " + Out("x.db5"), "has no fix"},
    };
    for (const auto& w : wrong) {
        r = ::Cli(w.Args);
        EXPECT_EQ(r.Exit, 2) << w.Args;
        EXPECT_NE(r.Err.find(w.Err), std::string::npos) << r.Err;
    }
    EXPECT_FALSE(fs::exists(Out("x.db5")));

    // A target that cannot be written: the error, exit 1, and no claim of changes.
    r = ::Cli("fix " + Out("bad.db5") + " duplicate-channel -o " + Out("no-folder/x.db5"));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("File not found"), std::string::npos) << r.Err;
}

TEST_F(Cli, DeleteAndMoveWriteTheEditedDatabase) {
    TRun r = ::Cli("delete " + Fixture("small.db5") + " channel 5 2 3 -o " + Out("a.db5"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    ASSERT_EQ(LoadDatabase(db, Out("a.db5")).Kind, TLoadOutcome::Loaded);
    ASSERT_EQ(db.CHCount, 3);
    EXPECT_EQ(Name16ToStr(db.CHList[2].Channel), "DLF");

    r = ::Cli("delete " + Fixture("small.db5") + " satellite 0 -o " + Out("b.db5"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    ASSERT_EQ(LoadDatabase(db, Out("b.db5")).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(db.SATCount, 2);
    EXPECT_EQ(db.TPCount, 3);
    EXPECT_EQ(db.CHCount, 3);
    EXPECT_EQ(db.TPList[0].Satellite, 0); // Hot Bird, now satellite 0

    r = ::Cli("move " + Fixture("small.db5") + " transponder 0 4 --output " + Out("c.db5"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    ASSERT_EQ(LoadDatabase(db, Out("c.db5")).Kind, TLoadOutcome::Loaded);
    EXPECT_EQ(Name16ToStr(db.TPList[4].Network), "ARD");
    EXPECT_EQ(db.CHList[0].TP, 4);
    EXPECT_EQ(db.CHList[1].TP, 0);
}

TEST_F(Cli, LngCheckOnTheShippedTranslations) {
    for (const char* name : {"Turkish.lng", "German.lng"}) {
        const TRun r = ::Cli(std::string("lng-check ") + QM72TR_SOURCE_DIR +
                             "/resources/translations/" + name);
        EXPECT_EQ(r.Exit, 0) << name << '\n' << r.Out << r.Err;
    }
    const TRun tr = ::Cli(std::string("lng-check ") + QM72TR_SOURCE_DIR +
                          "/resources/translations/Turkish.lng");
    EXPECT_EQ(tr.Out, "LANGID 1055 Türkçe\n");
}

TEST_F(Cli, LngTemplateIsComplete) {
    const TRun r = ::Cli("lng-template | " + std::string(QM72TR_CLI) + " lng-check");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, "LANGID 1033 English\n");
    EXPECT_EQ(::Cli("lng-template -o " + Out("template.lng")).Exit, 0);
    EXPECT_EQ(::Cli("lng-check " + Out("template.lng")).Exit, 0);
}

TEST_F(Cli, LngCheckReportsProblemsAndUnreadableFiles) {
    TRun r = ::Cli("lng-check " + Fixture("translations/repeated-sections.lng"));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out.rfind("LANGID 1055 Türkçe\nmissing f_main 1\n", 0), 0u) << r.Out;
    EXPECT_NE(r.Out.find("missing F_LNB 4\n"), std::string::npos);
    EXPECT_NE(r.Out.find("missing $CONSTANTS Caption\n"), std::string::npos);
    EXPECT_EQ(r.Out.find("missing $CONSTANTS YES\n"), std::string::npos);

    r = ::Cli("lng-check " + Fixture("translations/bad-ids.lng"));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Out.find("unknown f_main abc\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("unknown f_main 0\n"), std::string::npos);
    EXPECT_EQ(r.Out.find("f_main 16\n"), std::string::npos); // an ID without user text: ignored

    // Refused content exits 2, a file that cannot be opened 1 (an input/output error).
    const struct {
        const char* File;
        const char* Reason;
        int Exit;
    } unreadable[] = {
        {"translations/langid-missing.lng", "no LANGID", 2},
        {"translations/langid-zero.lng", "LANGID is 0", 2},
        {"translations/utf16-odd-length.lng", "odd number of bytes", 2},
        {"translations/no-such-file.lng", "Cannot open", 1},
    };
    for (const auto& u : unreadable) {
        r = ::Cli("lng-check " + Fixture(u.File));
        EXPECT_EQ(r.Exit, u.Exit) << u.File;
        EXPECT_NE(r.Err.find(u.Reason), std::string::npos) << r.Err;
    }
}

TEST_F(Cli, LngConvertWritesUtf16WithTheMark) {
    const TRun r = ::Cli("lng-convert " + Fixture("translations/ansi-1254-turkish.lng") + " -o " +
                         Out("tr.lng"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    std::FILE* f = std::fopen(Out("tr.lng").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char mark[2] = {};
    EXPECT_EQ(std::fread(mark, 1, 2, f), 2u);
    std::fclose(f);
    EXPECT_EQ(mark[0], 0xFF);
    EXPECT_EQ(mark[1], 0xFE);
    EXPECT_EQ(::Cli("lng-convert " + Fixture("translations/utf8-invalid-sequence.lng")).Exit, 2);
}

// Whatever lng-check refuses, lng-convert refuses too, and leaves its target as it was.
TEST_F(Cli, LngConvertRefusesWhatLngCheckRefuses) {
    {
        std::ofstream line(Out("line.lng"), std::ios::binary);
        line << std::string(900 * 1024, 'A');
    }
    const struct {
        std::string File;
        const char* Reason;
    } refused[] = {
        {Fixture("translations/langid-missing.lng"), "no LANGID"},
        {Fixture("translations/langid-zero.lng"), "LANGID is 0"},
        {Fixture("translations/nul-bytes-not-utf16.lng"), "zero bytes"},
        {Out("line.lng"), "no LANGID"},
    };
    for (const auto& c : refused) {
        {
            std::ofstream old(Out("target.lng"), std::ios::binary);
            old << "old bytes";
        }
        for (const std::string& args :
             {"lng-check " + c.File, "lng-convert " + c.File + " -o " + Out("target.lng")}) {
            const TRun r = ::Cli(args);
            EXPECT_EQ(r.Exit, 2) << args;
            EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << args << r.Err;
        }
        std::ifstream in(Out("target.lng"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old bytes") << c.File;
    }
    // UTF-16 without the mark is read as such: the converted file holds the same texts.
    for (const char* file : {"utf16le-without-mark.lng", "utf16be-without-mark.lng"}) {
        const std::string in = Fixture((std::string("translations/") + file).c_str());
        ASSERT_EQ(::Cli("lng-convert " + in + " -o " + Out("converted.lng")).Exit, 0) << file;
        const TRun r = ::Cli("lng-check " + Out("converted.lng"));
        EXPECT_EQ(r.Out.rfind("LANGID 1055 ", 0), 0u) << file << r.Out << r.Err;
    }
}

// ---------------------------------------------------------------------------------
// diff

namespace {

// Astra 19.2E with one horizontal transponder and two channels.
void WriteDiffBase(TDatabase& db, const std::string& file) {
    db.Clear();
    db.SATCount = 1;
    StrToName16("Astra", db.SATList[0].Descr);
    db.SATList[0].Orbit = 0x8000 | 192;
    db.TPCount = 1;
    db.TPList[0] = {0, {}, 11362, 22000, 1};
    db.CHCount = 2;
    db.CHList[0].SID = 28106;
    StrToName16("Das Erste", db.CHList[0].Channel);
    db.CHList[1].SID = 28107;
    StrToName16("Ph\xf6nix", db.CHList[1].Channel); // Windows-1252 o umlaut
    SaveDatabase(db, file);
}

} // namespace

TEST_F(Cli, DiffTextJsonAndExitCodes) {
    const std::string a = Out("a.db5"), b = Out("b.db5");
    WriteDiffBase(db, a);
    db.TPList[0].SymbolRate = 23000;
    db.CHList[1] = db.CHList[0];
    StrToName16("ZDF", db.CHList[1].Channel);
    db.CHList[1].SID = 28006;
    SaveDatabase(db, b);

    TRun r = ::Cli("diff " + a + " " + a);
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out.find(':'), std::string::npos) << "no difference lines:\n" << r.Out;

    r = ::Cli("diff " + a + " " + b);
    EXPECT_EQ(r.Exit, 1) << r.Err;
    EXPECT_EQ(r.Out, "table           same  changed  only in A  only in B\n"
                     "LNBs               0        0          0          0\n"
                     "satellites         1        0          0          0\n"
                     "transponders       0        1          0          0\n"
                     "channels           1        0          1          1\n"
                     "settings          94        0          0          0\n"
                     "spectra            8        0          0          0\n"
                     "encrypt list       0        0          0          0\n"
                     "\n"
                     "transponder 19.2E 11362 H: symbol rate 22000 -> 23000\n"
                     "channel 19.2E 11362 H SID 28107 \"Ph\xc3\xb6nix\": only in A\n"
                     "channel 19.2E 11362 H SID 28006 \"ZDF\": only in B\n");

    r = ::Cli("diff --json " + a + " " + b);
    EXPECT_EQ(r.Exit, 1) << r.Err;
    for (const char* part :
         {"\"same\": false", "\"transponders\": {\"same\": 0, \"changed\": 1",
          "{\"kind\": \"transponder\", \"status\": \"changed\", \"a\": 0, \"b\": 0, "
          "\"record\": \"transponder 19.2E 11362 H\"",
          "\"fields\": [{\"field\": \"symbol rate\", \"a\": \"22000\", \"b\": \"23000\"}]",
          "\"status\": \"only in B\", \"a\": null, \"b\": 1"})
        EXPECT_NE(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
    // The JSON is well formed.
    const std::string json = Out("diff.json");
    std::ofstream(json) << r.Out;
    EXPECT_EQ(std::system(("/usr/bin/python3 -m json.tool " + json + " >/dev/null").c_str()), 0);

    // Errors are exit code 2 (not 1, which means "they differ") and name the file.
    const std::string text = Out("not-a-database.db5");
    std::ofstream(text) << "hello";
    const struct {
        std::string Args;
        std::string Message;
    } errors[] = {{"diff " + a, "expects two database files"},
                  {"diff " + a + " " + Out("missing.db5"), Out("missing.db5") + ": "},
                  {"diff " + text + " " + a, text + ": File Error"}};
    for (const auto& e : errors) {
        r = ::Cli(e.Args);
        EXPECT_EQ(r.Exit, 2) << e.Args;
        EXPECT_NE(r.Err.find(e.Message), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

// A change whose two values read the same shows what is stored; quotes in a name are
// escaped in the text and the JSON stays valid.
TEST_F(Cli, DiffShowsChangesThatReadTheSame) {
    const std::string a = Out("a.db5"), b = Out("b.db5");
    WriteDiffBase(db, a);
    db.SATList[0].LNBPower = 7;                     // OFF as 0
    db.CHList[0].Channel[12] = 1;                   // a byte after the name's end
    StrToName16("Ph\"nix\"", db.CHList[1].Channel); // quotes
    SaveDatabase(db, b);

    TRun r = ::Cli("diff " + a + " " + b);
    EXPECT_EQ(r.Exit, 1) << r.Err;
    const std::string lines = r.Out.substr(r.Out.find("\n\n") + 2);
    EXPECT_EQ(lines, "satellite 19.2E \"Astra\": LNB power OFF (0) -> OFF (7)\n"
                     "channel 19.2E 11362 H SID 28106 \"Das Erste\": name \"Das Erste\" "
                     "(44 61 73 20 45 72 73 74 65 00 00 00 00 00 00 00) -> \"Das Erste\" "
                     "(44 61 73 20 45 72 73 74 65 00 00 00 01 00 00 00)\n"
                     "channel 19.2E 11362 H SID 28107 \"Ph\xc3\xb6nix\": name "
                     "\"Ph\xc3\xb6nix\" -> \"Ph\\\"nix\\\"\"\n");

    r = ::Cli("diff --json " + a + " " + b);
    EXPECT_EQ(r.Exit, 1) << r.Err;
    for (const char* part : {"{\"field\": \"LNB power\", \"a\": \"OFF (0)\", \"b\": \"OFF (7)\"}",
                             "{\"field\": \"name\", \"a\": \"\\\"Ph\xc3\xb6nix\\\"\", "
                             "\"b\": \"\\\"Ph\\\\\\\"nix\\\\\\\"\\\"\"}"})
        EXPECT_NE(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
    // Well formed, and the name reads back as the text shows it.
    const std::string json = Out("diff.json");
    std::ofstream(json) << r.Out;
    const std::string check =
        "/usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); "
        "print(d[\"differences\"][2][\"fields\"][0][\"b\"])' " +
        json;
    FILE* p = ::popen(check.c_str(), "r");
    std::array<char, 256> buf{};
    const std::string got(buf.data(), std::fread(buf.data(), 1, buf.size(), p));
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(got, "\"Ph\\\"nix\\\"\"\n");
}
