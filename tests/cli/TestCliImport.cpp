// qm72tr-cli import and export-satxml run as a program on the fixtures.
#include "uDatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(QM72TR_FIXTURES) + "/" + name;
}

struct TCliResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

TCliResult RunImportCli(const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess cli;
    cli.start(QStringLiteral(QM72TR_CLI), list);
    EXPECT_TRUE(cli.waitForFinished(120000));
    TCliResult r;
    r.Exit = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    r.Out = cli.readAllStandardOutput().toStdString();
    r.Err = cli.readAllStandardError().toStdString();
    return r;
}

// tp: added, updated, unchanged, removed, skipped, merged with an earlier entry.
std::string Counts(unsigned satAdded, unsigned satMatched, unsigned satSkipped,
                   std::array<unsigned, 6> tp) {
    return "satellites: " + std::to_string(satAdded) + " added, " + std::to_string(satMatched) +
           " matched, " + std::to_string(satSkipped) +
           " skipped\ntransponders: " + std::to_string(tp[0]) + " added, " + std::to_string(tp[1]) +
           " updated, " + std::to_string(tp[2]) + " unchanged, " + std::to_string(tp[3]) +
           " removed, " + std::to_string(tp[4]) + " skipped, " + std::to_string(tp[5]) +
           " merged with an earlier entry\n";
}

class CliImport : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Out(const char* name) const {
        return Dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    TDatabase Db;
    void Load(const std::string& file) {
        const TLoadOutcome outcome = LoadDatabase(Db, file);
        if (outcome.Kind != TLoadOutcome::Loaded)
            ADD_FAILURE() << outcome.Message;
    }
};

TEST_F(CliImport, CountsTheOutputHoldsAndADryRunWritesNothing) {
    const std::string db = Fixture("small.db5"), list = Fixture("import/small-merge.xml");
    const std::string want = Counts(1, 1, 0, {2, 1, 1, 0, 1, 1});
    TCliResult r = RunImportCli({"import", db, list, "-o", Out("dry.db5"), "--dry-run"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, want);
    EXPECT_FALSE(std::filesystem::exists(Out("dry.db5")));

    r = RunImportCli({"import", db, list, "-o", Out("out.db5")});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, want);
    Load(Out("out.db5"));
    ASSERT_EQ(Db.SATCount, 4);
    EXPECT_EQ(Db.SATList[3].Orbit, 8); // 0.8 West
    EXPECT_EQ(Name16ToStr(Db.SATList[3].Descr), "Thor 5");
    ASSERT_EQ(Db.TPCount, 7);
    EXPECT_EQ(Db.TPList[2].Frequency, 11954); // updated, its network kept
    EXPECT_EQ(Name16ToStr(Db.TPList[2].Network), "ZDFvision");
    EXPECT_EQ(Db.TPList[5].Frequency, 12000);
    EXPECT_EQ(Db.TPList[5].Polarity, 0);
    EXPECT_EQ(Db.TPList[6].Satellite, 3);
    EXPECT_EQ(Db.CHCount, 6);

    // The same list again: nothing left to do.
    r = RunImportCli({"import", Out("out.db5"), list, "--dry-run"});
    EXPECT_EQ(r.Out, Counts(0, 2, 0, {0, 0, 4, 0, 1, 1})) << r.Err;
}

// diff DB LIST says what import DB LIST with the same options would change: the same text
// and JSON as diff DB OUT, OUT written by that import; exit 0 once the database is current
// with the list.
TEST_F(CliImport, DiffWithAListSaysWhatTheImportWouldChange) {
    const std::string db = Fixture("small.db5");
    const struct {
        const char* List;
        std::vector<std::string> Options;
    } cases[] = {
        {"import/small-merge.xml", {}},
        {"import/small-merge.xml", {"--remove-missing", "--keep-names"}},
        {"import/small-channels.conf", {}},
        {"import/Astra-28.2E.dvbv5", {}},
        {"import/Hotbird-13.0E.ini", {"--only", "13.0E"}},
    };
    for (const auto& c : cases) {
        const std::string list = Fixture(c.List);
        SCOPED_TRACE(c.List);
        std::vector<std::string> import{"import", db, list, "-o", Out("out.db5")};
        import.insert(import.end(), c.Options.begin(), c.Options.end());
        TCliResult r = RunImportCli(import);
        ASSERT_EQ(r.Exit, 0) << r.Err;
        for (const bool json : {false, true}) {
            std::vector<std::string> withList{"diff", db, list};
            withList.insert(withList.end(), c.Options.begin(), c.Options.end());
            std::vector<std::string> withOut{"diff", db, Out("out.db5")};
            if (json) {
                withList.push_back("--json");
                withOut.push_back("--json");
            }
            const TCliResult fromList = RunImportCli(withList);
            const TCliResult fromOut = RunImportCli(withOut);
            EXPECT_EQ(fromOut.Exit, 1) << fromOut.Err;
            EXPECT_EQ(fromList.Exit, fromOut.Exit) << fromList.Err;
            EXPECT_EQ(fromList.Out, fromOut.Out);
        }
    }
    // Imported once, the database is current with the list.
    TCliResult r =
        RunImportCli({"import", db, Fixture("import/small-merge.xml"), "-o", Out("current.db5")});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    r = RunImportCli({"diff", Out("current.db5"), Fixture("import/small-merge.xml")});
    EXPECT_EQ(r.Exit, 0) << r.Err << r.Out;

    // Errors are exit code 2: an output file, an option of the import with two databases
    // that is no list, a second file that is neither.
    std::ofstream(Out("hello.db5")) << "hello";
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } errors[] = {
        {{"diff", db, Fixture("import/small-merge.xml"), "-o", Out("x.db5")}, "-o"},
        {{"diff", db, db, "--bogus"}, "unknown option '--bogus'"},
        {{"diff", db, Out("hello.db5")}, "nor a database"},
    };
    for (const auto& e : errors) {
        r = RunImportCli(e.Args);
        EXPECT_EQ(r.Exit, 2) << e.Message;
        EXPECT_NE(r.Err.find(e.Message), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

// Every entry of the list is counted once: the repeated one and the one within 2 MHz of an
// earlier entry as merged with it.
TEST_F(CliImport, EveryEntryIsCountedOnce) {
    const TCliResult r = RunImportCli(
        {"import", Fixture("small.db5"), Fixture("import/repeated-entries.xml"), "--dry-run"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, Counts(1, 0, 0, {1, 0, 0, 0, 0, 3}));
}

TEST_F(CliImport, OnlyChosenPositionsAndRemovalOfMissingTransponders) {
    const std::string db = Fixture("small.db5"), list = Fixture("import/small-merge.xml");
    TCliResult r = RunImportCli({"import", db, list, "--only", "0.8W", "--dry-run"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, Counts(1, 0, 0, {1, 0, 0, 0, 0, 0}));
    // The degree sign and a space, as people write it; Hot Bird is not in the list.
    r = RunImportCli({"import", db, Fixture("import/Hotbird-13.0E.ini"), "--only", "13.0\xC2\xB0 E",
                      "--remove-missing", "-o", Out("hb.db5")});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "satellites: 0 added, 1 matched, 0 skipped");
    EXPECT_NE(r.Out.find(" 1 removed, 0 skipped, 0 merged"), std::string::npos) << r.Out;
    Load(Out("hb.db5"));
    // Eutelsat 12597 R was not in the list: gone with its channel; RAI 10992 V stayed.
    for (unsigned i = 0; i < Db.TPCount; ++i)
        EXPECT_FALSE(Db.TPList[i].Satellite == 1 && Db.TPList[i].Frequency == 12597);
    EXPECT_EQ(Db.CHCount, 5);
    for (unsigned i = 0; i < Db.CHCount; ++i)
        EXPECT_NE(Name16ToStr(Db.CHList[i].Channel), "SIXTEEN BYTES 16");
}

// A channel list prints a third line; --keep-names keeps the matched channels' names;
// the content tells the format whatever the name, --format overrides it.
TEST_F(CliImport, ChannelListsCountTheirChannels) {
    const std::string db = Fixture("small.db5"), list = Fixture("import/small-channels.conf");
    const std::string want = Counts(1, 1, 0, {2, 0, 2, 0, 0, 0}) +
                             "channels: 2 added, 2 updated, 1 unchanged, 0 removed, 1 skipped\n";
    TCliResult r = RunImportCli({"import", db, list, "-o", Out("ch.db5")});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, want);
    Load(Out("ch.db5"));
    ASSERT_EQ(Db.CHCount, 8);
    EXPECT_EQ(Name16ToStr(Db.CHList[2].Channel), "ZDF HD");
    EXPECT_EQ(Db.CHList[2].Encrypted, 0); // CAID 0: free to air now
    EXPECT_EQ(Name16ToStr(Db.CHList[6].Channel), "Neuer Sender");
    EXPECT_EQ(Db.CHList[7].Encrypted, 1);

    std::filesystem::copy_file(list, Out("no-extension"));
    r = RunImportCli({"import", db, Out("no-extension"), "--keep-names", "--dry-run"});
    EXPECT_EQ(r.Out, want) << r.Err;
    r = RunImportCli({"import", db, Out("no-extension"), "--format", "lamedb", "--dry-run"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_NE(r.Err.find("none of the lists"), std::string::npos) << r.Err;

    // Names: "Rai 1" becomes "RAI" unless kept.
    std::filesystem::path conf = Out("rai.conf");
    {
        std::FILE* f = std::fopen(conf.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("RAI;X:10992:V:S13E:27500:512=2:650@3:0:0:3401:1:1:0\n", f);
        std::fclose(f);
    }
    for (bool keep : {false, true}) {
        std::vector<std::string> args = {"import", db, conf.string(), "-o", Out("rai.db5")};
        if (keep)
            args.push_back("--keep-names");
        r = RunImportCli(args);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        Load(Out("rai.db5"));
        EXPECT_EQ(Name16ToStr(Db.CHList[1].Channel), keep ? "Rai 1" : "RAI");
        EXPECT_EQ(Db.CHList[1].PCRPID, 512); // no +pcr: the PCR is on the video PID
    }
}

// A satellite whose position is beyond 180.1 degrees is skipped and named; the rest of the
// list is imported.
TEST_F(CliImport, ASatelliteWithoutAUsablePositionIsSkippedNotTheList) {
    std::filesystem::path xml = Out("c-band.xml");
    {
        std::FILE* f = std::fopen(xml.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("<satellites><sat name=\"C 180E\" position=\"1801\"><transponder "
                   "frequency=\"4000000\" symbol_rate=\"27500000\" polarization=\"2\"/></sat>"
                   "<sat name=\"Far\" position=\"1900\"><transponder frequency=\"4000000\" "
                   "symbol_rate=\"27500000\" polarization=\"2\"/></sat></satellites>",
                   f);
        std::fclose(f);
    }
    const TCliResult r = RunImportCli({"import", Fixture("small.db5"), xml.string(), "--dry-run"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, Counts(1, 0, 1, {1, 0, 0, 0, 1}));
    EXPECT_NE(r.Err.find("\"Far\" (line 1) has no usable position \"1900\""), std::string::npos)
        << r.Err;
}

TEST_F(CliImport, RefusedSourcesAndWrongCalls) {
    const std::string db = Fixture("small.db5"), out = Out("x.db5");
    const std::string xml = Fixture("import/small-merge.xml");
    const std::string dvb = Fixture("import/Astra-28.2E.dvbv5");
    // No position in its name or comments.
    std::ofstream(Out("scan.dvbv5")) << "[CHANNEL]\n\tDELIVERY_SYSTEM = DVBS2\n\tFREQUENCY = "
                                        "12345000\n\tPOLARIZATION = H\n\tSYMBOL_RATE = 27500000\n";
    struct {
        std::vector<std::string> Args;
        int Exit;
        std::string Err;
    } cases[] = {
        {{"import", db, Fixture("import/unclosed-sat.xml"), "-o", out}, 2, "line 5, column"},
        {{"import", db, xml, "--format", "ini", "-o", out}, 2, "[SATTYPE] 1= is missing"},
        {{"import", db, xml, "--format", "csv", "-o", out}, 2, "unknown format"},
        {{"import", db, Out("missing.xml"), "-o", out}, 1, "File not found"},
        {{"import", db, xml}, 2, "-o OUT"},
        {{"import", db, xml, "--only", "1.0E", "-o", out}, 2, "no satellite at 1.0E"},
        {{"import", db, xml, "--only", "19.2", "-o", out}, 2, "not a position"},
        {{"import", db, xml, "--satellite", "0", "-o", out}, 2, "--satellite is for a dvbv5"},
        {{"import", db, Out("scan.dvbv5"), "-o", out}, 2, "--satellite"},
        {{"import", db, dvb, "--satellite", "3", "-o", out}, 2, "not below the count 3"},
        {{"import", db, dvb, "--satellite", "0", "--only", "28.2E", "-o", out}, 2, "--only"},
        {{"import", db, Out("scan.dvbv5"), "--format", "dvbv5-channels", "-o", out},
         2,
         "--satellite"},
        {{"import", db, Fixture("small.db5"), "-o", out}, 2, "none of the lists"},
        {{"import", db, xml, "--frobnicate", "-o", out}, 2, "unknown option"},
        {{"export-satxml", db}, 2, "-o OUT.xml"},
    };
    for (const auto& c : cases) {
        const TCliResult r = RunImportCli(c.Args);
        EXPECT_EQ(r.Exit, c.Exit) << c.Args[2] << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << c.Args[2] << "\n" << r.Err;
        EXPECT_EQ(r.Out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    // The list must not replace the database it came from.
    std::filesystem::copy_file(db, Out("self.db5"));
    const TCliResult self = RunImportCli({"export-satxml", Out("self.db5"), "-o", Out("self.db5")});
    EXPECT_EQ(self.Exit, 2);
    EXPECT_EQ(std::filesystem::file_size(Out("self.db5")), std::filesystem::file_size(db));
}

// A dvbv5 scan table goes where the import preview first offers it: the satellite at the
// position in the file's name, else in its comments, else a new one there; --satellite
// chooses another.
TEST_F(CliImport, Dvbv5TargetFromTheNameOrComments) {
    const std::string entry = "[CHANNEL]\n\tDELIVERY_SYSTEM = DVBS2\n\tFREQUENCY = 12345000\n"
                              "\tPOLARIZATION = HORIZONTAL\n\tSYMBOL_RATE = 27500000\n";
    // small.db5: 0 Astra 19.2E, 1 Hot Bird 13.0E, 2 Tuerksat 42.0E.
    const struct {
        const char* File;
        const char* Comment;
        std::vector<std::string> Options;
        unsigned Satellite; // of the new transponder
        uint16_t Orbit;
        const char* Note;
    } cases[] = {
        {"scan.dvbv5", "# Hot Bird 13.0E\n", {}, 1, 0x8000 | 130, "satellite 1 at 13.0E"},
        {"Astra-19.2E.dvbv5", "# Hot Bird 13.0E\n", {}, 0, 0x8000 | 192, "satellite 0 at 19.2E"},
        {"Astra-28.2E.dvbv5", "", {}, 3, 0x8000 | 282, "a new satellite at 28.2E"},
        {"Thor 0.8W.dvbv5", "", {}, 3, 8, "a new satellite at 0.8W"},
        {"Astra-19.2E.dvbv5", "# 13.0E\n", {"--satellite", "2"}, 2, 0x8000 | 420, nullptr},
    };
    for (const auto& c : cases) {
        const std::string list = Out(c.File), out = Out("out.db5");
        std::ofstream(list) << c.Comment << entry;
        std::vector<std::string> args = {"import", Fixture("small.db5"), list, "-o", out};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const TCliResult r = RunImportCli(args);
        ASSERT_EQ(r.Exit, 0) << c.File << "\n" << r.Err;
        if (c.Note)
            EXPECT_NE(r.Err.find("note: the list goes to " + std::string(c.Note) + ", "),
                      std::string::npos)
                << c.File << "\n"
                << r.Err;
        else
            EXPECT_EQ(r.Err, "");
        Load(out);
        const auto tp = std::find_if(Db.TPList.begin(), Db.TPList.begin() + Db.TPCount,
                                     [](const TTPRec& t) { return t.Frequency == 12345; });
        ASSERT_NE(tp, Db.TPList.begin() + Db.TPCount) << c.File;
        EXPECT_EQ(tp->Satellite, c.Satellite) << c.File;
        EXPECT_EQ(Db.SATList[tp->Satellite].Orbit, c.Orbit) << c.File;
        std::filesystem::remove(list);
    }
}

TEST_F(CliImport, ExportedListImportsBackToTheSameBytes) {
    for (const char* db : {"small.db5", "../../resources/sample/QM72TR.qmd"}) {
        const std::string in = Fixture(db);
        TCliResult r = RunImportCli({"export-satxml", in, "-o", Out("list.xml")});
        ASSERT_EQ(r.Exit, 0) << r.Err;
        EXPECT_EQ(r.Err, "");
        // The same tables written by the program (the sample is in the current format
        // whatever its extension), and the tables after the import.
        std::filesystem::copy_file(in, Out("in.db5"),
                                   std::filesystem::copy_options::overwrite_existing);
        r = RunImportCli({"convert", Out("in.db5"), Out("same.db5")});
        ASSERT_EQ(r.Exit, 0) << r.Err;
        r = RunImportCli({"import", Out("same.db5"), Out("list.xml"), "-o", Out("back.db5")});
        ASSERT_EQ(r.Exit, 0) << r.Err;
        EXPECT_NE(r.Out.find(" 0 added, 0 updated, "), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find("satellites: 0 added"), std::string::npos) << r.Out;
        EXPECT_EQ(ReadWholeFile(Out("back.db5")), ReadWholeFile(Out("same.db5"))) << db;
    }
}

// A PID above 13 bits is taken as absent, and the report says how many there were.
TEST_F(CliImport, PidsOutOfRangeAreCountedInTheReport) {
    {
        std::ofstream list(Out("big-pids.conf"));
        list << "New Name:11362:H:S19.2E:22000:8192+8193=2:8194:0:0:100:1:1011:0\n";
    }
    const TCliResult r =
        RunImportCli({"import", Fixture("small.db5"), Out("big-pids.conf"), "--dry-run"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("channels: 1 added, 0 updated, 0 unchanged, 0 removed, 0 skipped\n"
                         "PIDs out of range taken as absent: 3\n"),
              std::string::npos)
        << r.Out;
}

// A list declared ISO-8859-1 that holds UTF-8 is read as UTF-8, and standard error says so.
TEST_F(CliImport, ALatinDeclarationOverUtf8IsSaid) {
    {
        std::ofstream list(Out("latin.xml"), std::ios::binary);
        list << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<satellites>\n"
                "<sat name=\"T\xC3\xBCrksat\" position=\"420\"/>\n</satellites>\n";
    }
    const TCliResult r =
        RunImportCli({"import", Fixture("small.db5"), Out("latin.xml"), "--dry-run"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "note: the list declares the encoding iso-8859-1, but its text is UTF-8: it "
                     "is read as UTF-8\n");
}

TEST_F(CliImport, SampleListsIntoTheSampleDatabaseSkipNothing) {
    const std::string db = std::string(QM72TR_SOURCE_DIR) + "/resources/sample/QM72TR.qmd";
    const std::vector<std::vector<std::string>> calls = {
        {Fixture("import/satellites.xml")},
        {Fixture("import/Hotbird-13.0E.ini")},
        {Fixture("import/Astra-28.2E.dvbv5"), "--satellite", "0"},
        {Fixture("import/lamedb")},
        {Fixture("import/lamedb5")},
        {Fixture("import/Astra-19.2E.channels.conf")},
    };
    for (const auto& call : calls) {
        std::vector<std::string> args = {"import", db};
        args.insert(args.end(), call.begin(), call.end());
        args.insert(args.end(), {"-o", Out("s.db5")});
        const TCliResult r = RunImportCli(args);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        EXPECT_NE(r.Out.find("0 skipped\ntransponders:"), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find(" removed, 0 skipped, "), std::string::npos) << r.Out;
    }
}

} // namespace
