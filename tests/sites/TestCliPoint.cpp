// `qm72tr-cli point` run as a program: the text table, the JSON, and the exit codes of
// bad calls.
#include "CliRun.h"
#include "uDatabase.h"
#include "uPointing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the command-line tool with the point subcommand and the given arguments; the TRun holds its
// exit code, stdout and stderr.
TRun Point(const std::string& args) {
    return RunCli("point " + args);
}

// Each test gets its own directory with a four-satellite database saved in it, and TearDown
// removes the directory again.
class CliPoint : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name in the directory name keep concurrent runs and
        // different tests from sharing files.
        Dir = fs::temp_directory_path() /
              ("qm72tr-point-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        const auto db = std::make_unique<TDatabase>();
        // Writes the record at SATCount and then advances it, so the four satellites below take
        // list positions 0 to 3 in this order and are numbered 1 to 4 in the output.
        auto add = [&](const char* name, uint16_t orbit) {
            TSATRec s;
            StrToName16(name, s.Descr);
            s.Orbit = orbit;
            db->SATList[db->SATCount++] = s;
        };
        // The top bit marks an east position and the remaining bits hold tenths of a degree:
        // 0x8000 | 192 prints as position 19.20, while 300 without the bit prints as -30.00.
        add("Astra 19.2E", 0x8000 | 192);
        add("T\xFCrksat 42E", 0x8000 | 420); // Windows-1252 ü
        add("Hispasat 30W", 300);
        add("Optus 156E", 0x8000 | 1560);
        // The file name sites.db5 is what the job card later prints as its database.
        Database = (Dir / "sites.db5").string();
        SaveDatabase(*db, Database);
    }
    void TearDown() override { fs::remove_all(Dir); }
    fs::path Dir;
    std::string Database;
};

// Rounds like the tool's two-decimal output, so expected figures taken from the core calculation
// match the printed text exactly.
std::string Two(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

// The JSON is an array holding one object per satellite, in list order, with every number key
// printed to two decimals.
TEST_F(CliPoint, JsonHasEveryValueWithTwoDecimals) {
    const TRun r = Point(Database + " --lat 48.1375 --lon 11.5755 --alt 520 --offset 26.5 "
                                    "--date 2026-03-01 --json");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // One object a satellite, in the table's order, with the core's figures.
    const TSitePointer pointer({48.1375, 11.5755, 520, 26.5});
    const TPointing astra = pointer.Point(19.2);
    // The expected text stops before the declination, which depends on the date and the magnetic
    // model and is only checked by pattern below.
    const std::string first =
        "{\"no\": 1, \"satellite\": \"Astra 19.2E\", \"position\": 19.20, \"azimuth\": " +
        Two(astra.Azimuth) + ", \"declination\": ";
    EXPECT_NE(r.Out.find(first), std::string::npos) << r.Out;
    // Mechanical elevation is the elevation less the offset: with the offset 26.5, an elevation of
    // 30.00 would print 3.50.
    const std::string elevations = "\"elevation\": " + Two(astra.Elevation) +
                                   ", \"mechanicalElevation\": " + Two(astra.Elevation - 26.5) +
                                   ", \"skew\": " + Two(astra.Skew) +
                                   ", \"motorAngle\": " + Two(astra.MotorAngle) +
                                   ", \"motorBeyondLimit\": false, \"state\": \"ok\"}";
    EXPECT_NE(r.Out.find(elevations), std::string::npos) << r.Out;
    // The name stored as Windows-1252 in the database must come out as UTF-8 in the JSON.
    EXPECT_NE(r.Out.find("\"no\": 2, \"satellite\": \"Türksat 42E\", \"position\": 42.00"),
              std::string::npos)
        << r.Out;
    // A west position is negative: orbit 300 without the east bit gives -30.00.
    EXPECT_NE(r.Out.find("\"no\": 3, \"satellite\": \"Hispasat 30W\", \"position\": -30.00"),
              std::string::npos);
    // Optus 156E from Munich: below the horizon, beyond a motor's reach.
    EXPECT_NE(r.Out.find("\"motorBeyondLimit\": true, \"state\": \"below\"}\n]"), std::string::npos)
        << r.Out;
    // Every number has two decimals; the declination is there in the model's years.
    const std::regex number(R"re("(position|azimuth|declination|magneticAzimuth|elevation|)re"
                            R"re(mechanicalElevation|skew|motorAngle)": -?\d+\.\d\d[,}])re");
    const auto count = std::distance(std::sregex_iterator(r.Out.begin(), r.Out.end(), number),
                                     std::sregex_iterator());
    // Eight number keys for each of the four satellites give 32 matches; the quote the pattern
    // needs before each key keeps "elevation" from also matching inside "mechanicalElevation".
    EXPECT_EQ(count, 4 * 8) << r.Out;
    EXPECT_EQ(r.Out.find("null"), std::string::npos);
    // Nothing is printed before the array's opening bracket.
    EXPECT_EQ(r.Out.front(), '[');
}

TEST_F(CliPoint, OutsideTheModelsYearsTheMagneticValuesAreNull) {
    // The = form joins a negative value to its option.
    const TRun r = Point(Database + " --lat=-33.8688 --lon=151.2093 --date 2031-06-01 --json");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("\"declination\": null, \"magneticAzimuth\": null"), std::string::npos)
        << r.Out;
    // The run still exits 0, but stderr names the years the model covers.
    EXPECT_NE(r.Err.find("2025.0 to 2030.0"), std::string::npos) << r.Err;
    // No declination starts with a minus sign or a digit, so no satellite gets a numeric
    // declination outside the model's years.
    EXPECT_EQ(r.Out.find("\"declination\": -"), std::string::npos);
    EXPECT_EQ(r.Out.find("\"declination\": 1"), std::string::npos);
}

TEST_F(CliPoint, TextTableFromASitesFile) {
    // One [site] section with the same place as the JSON test, selected below by its name.
    const std::string sites = (Dir / "sites.ini").string();
    std::ofstream(sites) << "[site]\nname = Garage roof\nlatitude = 48.1375\nlongitude = "
                            "11.5755\naltitude = 520\noffset = 26.5\n";
    const TRun r =
        Point(Database + " --site 'Garage roof' --sites " + sites + " --date 2026-03-01");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const TSitePointer pointer({48.1375, 11.5755, 520, 26.5});
    const TPointing astra = pointer.Point(19.2);
    EXPECT_NE(r.Out.find("date: 2026-03-01, declination "), std::string::npos) << r.Out;
    // The Astra row holds its figures in the columns' order.
    const std::regex row("   1  Astra 19.2E +19.20 +" + Two(astra.Azimuth) +
                         R"( +-?\d+\.\d\d +\d+\.\d\d +)" + Two(astra.Elevation) + " +" +
                         Two(astra.Elevation - 26.5) + " +" + Two(astra.Skew) + " +" +
                         Two(astra.MotorAngle) + "   ok\n");
    EXPECT_TRUE(std::regex_search(r.Out, row)) << r.Out;
    EXPECT_NE(r.Out.find("   2  Türksat 42E "), std::string::npos) << r.Out;
    // A row that fails a check ends in a ! followed by the reason.
    EXPECT_NE(r.Out.find("!  below the horizon\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("! beyond a motor's 75 degrees"), std::string::npos);

    // The same site typed: the same table.
    const TRun typed = Point(Database + " --lat 48.1375 --lon 11.5755 --alt 520 --offset 26.5 "
                                        "--date 2026-03-01");
    // The coordinates typed instead of the site's name must give byte-identical output, so nothing
    // in the table depends on how the site was given.
    EXPECT_EQ(typed.Out, r.Out);
}

// Usage errors exit 2 and file errors exit 1; every failing call writes its message to stderr and
// nothing to stdout.
TEST_F(CliPoint, BadCallsExitTwoNamingTheArgument) {
    const std::string sites = (Dir / "sites.ini").string();
    std::ofstream(sites) << "[site]\nname = a\nlatitude = 1\nlongitude = 2\n";
    const std::string bad = (Dir / "bad.ini").string();
    // The directory "no" is never created, so writing the card there fails.
    const std::string unwritable = (Dir / "no" / "c.pdf").string();
    std::ofstream(bad) << "[site]\nname = a\nlatitude = 1\nlongitude = 2\nheight = 3\n";
    struct TCall {
        std::string Args;
        int Exit;
        const char* Says;
    };
    // An empty Says matches any message, because find of an empty string returns 0, so that call
    // checks only the exit code and the empty stdout.
    const TCall calls[] = {
        {Database + " --lat 95 --lon 3", 2, "--lat: '95': a latitude lies within -90 and 90"},
        {Database + " --lat 48 --lon Munich", 2, "--lon: 'Munich' is no longitude"},
        {Database + " --lat 48E --lon 3", 2, "--lat: '48E': E is no hemisphere"},
        {Database + " --lat 48", 2, "--lat and --lon go together"},
        {Database, 2, "give --site NAME or --lat and --lon"},
        {"--lat 1 --lon 2", 2, "expects a database file"},
        {Database + " --lat 1 --lon 2 --alt high", 2, "--alt: 'high' is no number"},
        {Database + " --lat 1 --lon 2 --offset 91", 2, "--offset: 91 lies beyond -90 to 90"},
        {Database + " --lat 1 --lon 2 --date 2026-02-30", 2, "--date: '2026-02-30' is no date"},
        {Database + " --lat 1 --lon 2 --lat 3", 2, "--lat given twice"},
        {Database + " --lat 1 --lon 2 --colour red", 2, "unknown option --colour"},
        {Database + " --lat 1 --lon", 2, "--lon needs a value"},
        {Database + " --site a --lat 1", 2, "no --lat, --lon, --alt or --offset with it"},
        {Database + " --sites " + sites + " --lat 1 --lon 2", 2, "--sites goes with --site"},
        {Database + " --site nobody --sites " + sites, 2, "no site named 'nobody'"},
        {Database + " --site a --sites " + bad, 2, "line 5: unknown key 'height'"},
        {Database + " --site a --sites " + (Dir / "none.ini").string(), 1, "none.ini"},
        {(Dir / "none.db5").string() + " --lat 1 --lon 2", 1, "none.db5"},
        {sites + " --lat 1 --lon 2", 2, ""}, // not a database
        // The job card's options.
        {Database + " --lat 1 --lon 2 -o " + (Dir / "c.pdf").string() + " --page a5", 2,
         "unknown page size 'a5' (a4 or letter)"},
        {Database + " --lat 1 --lon 2 --page letter", 2, "--page is for the job card"},
        {Database + " --lat 1 --lon 2 -o " + (Dir / "c.txt").string(), 2, "does not end in .pdf"},
        {Database + " --lat 1 --lon 2 --json -o " + (Dir / "c.pdf").string(), 2,
         "no --json with it"},
        {Database + " --lat 1 --lon 2 -o " + unwritable, 1, unwritable.c_str()},
    };
    for (const TCall& c : calls) {
        SCOPED_TRACE(c.Args);
        const TRun r = Point(c.Args);
        EXPECT_EQ(r.Exit, c.Exit) << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
    // None of the failing job-card calls may leave a c.pdf behind.
    EXPECT_FALSE(fs::exists(Dir / "c.pdf"));
    // A negative value after its option is the value, not an option.
    EXPECT_EQ(Point(Database + " --lat -33.9 --lon -58.4 --json").Exit, 0);
}

// site apply writes the database with the site's switching to the file given by -o, and prints the
// satellites it changed by their 1-based numbers and the positions it found no satellite for.
TEST_F(CliPoint, SiteApplyGivesTheDatabaseTheSitesSwitching) {
    // The fixture's database with two LNBs; the site names 19.2E, 30.0W and 5.0E, which
    // the database lacks.
    auto db = std::make_unique<TDatabase>();
    ASSERT_EQ(LoadDatabase(*db, Database).Kind, TLoadOutcome::Loaded);
    // With two LNBs, lnb=0 and lnb=1 are valid and lnb=2 is refused.
    db->LNBCount = 2;
    SaveDatabase(*db, Database);
    const std::string sites = (Dir / "sites.ini").string();
    std::ofstream(sites) << "[site]\nname = Roof\nlatitude = 48\nlongitude = 11\n"
                            "switch = 19.2E lnb=1 diseqc=1 port=2 power=1\n"
                            "switch = 30.0W lnb=0 diseqc=2 port=3 power=0\n"
                            "switch = 5.0E lnb=1 diseqc=1 port=1 power=0\n"
                            "[site]\nname = Wrong LNB\nlatitude = 48\nlongitude = 11\n"
                            "switch = 19.2E lnb=2 diseqc=1 port=2 power=1\n";
    const std::string out = (Dir / "out.db5").string();
    const std::string cli = std::string(QM72TR_CLI) + " site apply " + Database + " " + sites;
    // Stdout goes to a file so that what the tool said can be compared in full.
    ASSERT_EQ(std::system((cli + " Roof -o " + out + " > " + (Dir / "said").string()).c_str()), 0);
    std::ifstream saidFile(Dir / "said");
    const std::string said(std::istreambuf_iterator<char>(saidFile), {});
    // Positions 19.2E and 30.0W match satellites 1 and 3; 5.0E matches none and is only reported,
    // not added.
    EXPECT_EQ(said, "satellites changed: 2\n  1 Astra 19.2E\n  3 Hispasat 30W\n"
                    "not in the database: 5.0E\n");

    auto applied = std::make_unique<TDatabase>();
    ASSERT_EQ(LoadDatabase(*applied, out).Kind, TLoadOutcome::Loaded);
    auto expected = std::make_unique<TDatabase>(*db);
    expected->SATList[0].LNB = 1;
    expected->SATList[0].DiseqcType = 1;
    expected->SATList[0].DiseqcPort = 2;
    expected->SATList[0].LNBPower = 1;
    // For the 30.0W entry only the DiSEqC fields change, so its lnb=0 and power=0 must already
    // equal what the saved record holds.
    expected->SATList[2].DiseqcType = 2;
    expected->SATList[2].DiseqcPort = 3;
    EXPECT_TRUE(*applied == *expected); // Türksat and Optus untouched, nothing added
    EXPECT_EQ(applied->SATCount, db->SATCount);

    // An LNB the database lacks: refused, nothing written.
    const std::string refused = (Dir / "refused.db5").string();
    // WEXITSTATUS extracts the exit code from the status std::system returns; stderr is discarded.
    EXPECT_EQ(
        WEXITSTATUS(std::system((cli + " 'Wrong LNB' -o " + refused + " 2>/dev/null").c_str())), 2);
    EXPECT_FALSE(fs::exists(refused));
    // A site name missing from the file is refused with the same exit code.
    EXPECT_EQ(WEXITSTATUS(std::system((cli + " Nobody -o " + refused + " 2>/dev/null").c_str())),
              2);
}

namespace {

// The text of a PDF as Poppler's pdftotext reads it, lines as printed.
std::string PdfText(const fs::path& pdf) {
    // Collects the whole output of pdftotext in chunks; if popen fails the text stays empty and
    // every later find on it fails.
    std::string text;
    FILE* p = ::popen(("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -").c_str(), "r");
    std::array<char, 4096> buf{};
    size_t got;
    while (p && (got = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        text.append(buf.data(), got);
    if (p)
        ::pclose(p);
    return text;
}

} // namespace

// -o writes the job card: the site's lines, its visible satellites, and as the
// transponders to measure those of the visible satellites its profile names; a site
// given by its coordinates has no profile and so none.
TEST_F(CliPoint, JobCardFromTheSitesFile) {
    auto db = std::make_unique<TDatabase>();
    ASSERT_EQ(LoadDatabase(*db, Database).Kind, TLoadOutcome::Loaded);
    // Appends a transponder for the satellite at the given list position; all share one symbol
    // rate.
    auto tp = [&db](uint8_t satellite, uint16_t frequency) {
        TTPRec& t = db->TPList[db->TPCount++];
        t.Satellite = satellite;
        t.Frequency = frequency;
        t.SymbolRate = 27500;
    };
    tp(0, 11362); // Astra 19.2E: in the profile
    tp(1, 11054); // Türksat 42E: not in the profile
    tp(3, 12345); // Optus 156E: in the profile, below the horizon
    tp(0, 11494);
    SaveDatabase(*db, Database);
    const std::string sites = (Dir / "sites.ini").string();
    std::ofstream(sites) << "[site]\nname = Gärtnerei Öz\nlatitude = 48.1375\nlongitude = "
                            "11.5755\naltitude = 520\noffset = 26.5\n"
                            "switch = 19.2E lnb=0 diseqc=2 port=0 power=6\n"
                            "switch = 156.0E lnb=0 diseqc=2 port=1 power=6\n";
    // The empty suffix leaves the page size at its default, which the pdfinfo check expects to be
    // A4; the second run asks for letter.
    for (const char* page : {"", " --page letter"}) {
        const fs::path card = Dir / "card.pdf";
        const TRun r = Point(Database + " --site 'Gärtnerei Öz' --sites " + sites +
                             " --date 2026-03-01 -o " + card.string() + page);
        ASSERT_EQ(r.Exit, 0) << r.Err;
        EXPECT_EQ(r.Out, "");
        const std::string text = PdfText(card);
        // The second satellite is visible and listed though the profile does not name it, so its
        // transponder 11054 is left out; the fourth is named but below the horizon, so neither it
        // nor 12345 appears.
        for (const char* shown : {"Job card: Gärtnerei Öz", "geo:48.1375,11.5755", "Astra 19.2E",
                                  "Türksat 42E", "Hispasat 30W", "11362", "11494", "page 1 of 1",
                                  "Database: sites.db5", "4.29° east on 2026-03-01"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
        for (const char* absent : {"Optus", "11054", "12345"})
            EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
        // The two transponders of the first satellite appear in the order they were added.
        EXPECT_LT(text.find("11362"), text.find("11494"));
        FILE* info = ::popen(("pdfinfo '" + card.string() + "'").c_str(), "r");
        std::array<char, 4096> buf{};
        // A single fread of at most 4096 bytes takes pdfinfo's output, and the page-size line must
        // lie within it.
        const std::string said(buf.data(), info ? std::fread(buf.data(), 1, buf.size(), info) : 0);
        if (info)
            ::pclose(info);
        // *page is nonempty only for the letter run.
        EXPECT_NE(said.find(*page ? "(letter)" : "(A4)"), std::string::npos) << said;
    }

    const fs::path typed = Dir / "typed.pdf";
    // A site given by coordinates alone has no profile, so even the visible first satellite's
    // transponder 11362 stays off the card.
    const TRun r = Point(Database + " --lat 48.1375 --lon 11.5755 -o " + typed.string());
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const std::string text = PdfText(typed);
    EXPECT_NE(text.find("The site has no switching profile."), std::string::npos) << text;
    EXPECT_NE(text.find("No transponders of these satellites are chosen."), std::string::npos);
    EXPECT_EQ(text.find("11362"), std::string::npos);
}
