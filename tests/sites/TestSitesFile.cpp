// The sites file: what is written reads back the same, a hand-written file reads as a
// person means it, and a malformed one is refused with the line.
#include "uFileIO.h"
#include "uSites.h"

#include <memory>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Site a carries a customer over three lines, notes whose outer spaces, literal backslash-n and
// tab must come back unchanged, and a three-entry profile; b's name holds characters such as [ = #
// ; and its longitude has nine decimals; c sits on the limits 90 and 180 with nothing optional
// set.
std::vector<TSite> SampleSites() {
    TSite a;
    a.Name = "Müller, Hauptstraße 5";
    a.Customer = "Anna Müller\nHauptstraße 5\n80331 München";
    a.Location = {48.137154, 11.576124, 519.5, 26.5};
    a.Notes = " leading and trailing spaces, a backslash \\n that is no newline\tand a tab ";
    // Each entry is orbit, LNB, DiSEqC type, port, power, as the hand-written switch line below
    // shows; 0x8000 marks East and the low bits count tenths of a degree, so 0x8000 | 192 is 19.2E
    // and 300 is 30.0W.
    a.Profile = {{0x8000 | 192, 0, 1, 0, 0}, {0x8000 | 130, 0, 1, 1, 0}, {300, 2, 3, 7, 1}};
    TSite b;
    b.Name = "İstanbul [roof] = # ; x";
    b.Location = {-0.1, -179.999999999, -12, 0};
    TSite c;
    c.Name = "Empty";
    c.Location = {90, 180, 0, 0};
    return {a, b, c};
}

} // namespace

TEST(SitesFile, WhatIsWrittenReadsBackTheSame) {
    const std::vector<TSite> sites = SampleSites();
    const std::string text = SitesFileText(sites);
    // Equality needs every field of every site, so a value the writer shortens or trims fails here
    // and the text is printed.
    EXPECT_EQ(ParseSitesFile(text), sites) << text;
    // Written a second time from what was read: the same bytes.
    EXPECT_EQ(SitesFileText(ParseSitesFile(text)), text);
    // A file written from no sites must still parse, to an empty list.
    EXPECT_TRUE(ParseSitesFile(SitesFileText({})).empty());

    // Through the safe writer and the reader.
    const fs::path file = fs::temp_directory_path() / ("qm72tr-sites-" + std::to_string(getpid()));
    WriteSitesFile(file.string(), sites);
    EXPECT_EQ(ReadSitesFile(file.string()), sites);
    // After the file is removed, reading it throws EInOutError rather than giving an empty list.
    fs::remove(file);
    EXPECT_THROW(ReadSitesFile(file.string()), EInOutError);
}

TEST(SitesFile, AHandWrittenFile) {
    // Mixed CRLF and LF line ends, comment lines starting with # or ;, a blank line, spaces around
    // keys and values, a plus sign, a lower-case side letter and latitude after longitude must all
    // be taken.
    const std::string text = "\xEF\xBB\xBF# our customers\r\n"
                             "; written by hand\n"
                             "\n"
                             "[site]\n"
                             "  name=Garage roof  \n"
                             "latitude = +48.5\r\n"
                             "longitude=-3.25\n"
                             "switch =  19.2e   lnb=1 diseqc=2 port=3 power=1\n"
                             "switch = 5W lnb=0 diseqc=0 port=0 power=0\n"
                             "[site]\n"
                             "name = Second\n"
                             "longitude = 0\n"
                             "latitude = 0\n";
    const std::vector<TSite> sites = ParseSitesFile(text);
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].Name, "Garage roof");
    // Height and offset left out read as 0.
    EXPECT_EQ(sites[0].Location, (TSiteLocation{48.5, -3.25, 0, 0}));
    // "5W" has no East bit, so it reads as 50; "19.2e" reads as 0x8000 | 192.
    EXPECT_EQ(sites[0].Profile,
              (std::vector<TSwitching>{{0x8000 | 192, 1, 2, 3, 1}, {50, 0, 0, 0, 0}}));
    EXPECT_EQ(sites[1].Name, "Second");
    EXPECT_EQ(FindSite(sites, "Second"), &sites[1]);
    // The lookup compares names exactly, case included, and gives nullptr when none matches.
    EXPECT_EQ(FindSite(sites, "second"), nullptr);
}

TEST(SitesFile, OrbitPositionTexts) {
    // Positions print with one decimal and E only when the East bit is set, so 0 prints "0.0W".
    EXPECT_EQ(OrbitPositionText(0x8000 | 192), "19.2E");
    EXPECT_EQ(OrbitPositionText(50), "5.0W");
    EXPECT_EQ(OrbitPositionText(0), "0.0W");
    // 0x8000 is 0.0E and 1800 is 180.0W; each must print and parse back to the same bits.
    for (uint16_t orbit : {uint16_t(0x8000 | 192), uint16_t(50), uint16_t(1800), uint16_t(0x8000)})
        EXPECT_EQ(ParseOrbitPosition(OrbitPositionText(orbit)), orbit);
    // Refused: no side letter, no number, two decimals, beyond 180, a sign, a comma, an inner
    // space, and no digit before or after the point.
    for (const char* bad : {"19.2", "E", "19.25E", "180.1W", "-5W", "19,2E", "1 9E", ".5E", "5.E"})
        EXPECT_FALSE(ParseOrbitPosition(bad)) << bad;
}

namespace {

// Line is 0 for an error that belongs to no line, as text that is not UTF-8; Says is a fragment
// the message must contain.
struct TMalformed {
    const char* Text;
    unsigned Line;
    const char* Says;
};

} // namespace

TEST(SitesFile, AMalformedFileIsRefusedWithItsLine) {
    const TMalformed cases[] = {
        {"name = a\n", 1, "before the first [site]"},
        {"[site]\nname = a\nlatitude = 1\nlongitude = 2\n[sites]\n", 5, "unknown section [sites]"},
        {"[site]\nname a\n", 2, "expected 'key = value'"},
        {"[site]\nname = a\ncolour = red\n", 3, "unknown key 'colour'"},
        {"[site]\nname = a\nname = b\n", 3, "a second 'name'"},
        {"[site]\nname = a\nlatitude = north\n", 3, "latitude: 'north' is no number"},
        {"[site]\nname = a\nlatitude = 90.5\n", 3, "latitude 90.5 is beyond 90"},
        {"[site]\nname = a\nlongitude = -181\n", 3, "longitude -181 is beyond 180"},
        {"[site]\nname = a\nlatitude = nan\n", 3, "is no number"},
        {"[site]\nname = a\noffset = 12deg\n", 3, "offset: '12deg' is no number"},
        {"[site]\nname = a\nnotes = C:\\data\n", 3, "a backslash"},
        {"[site]\nname = a\nnotes = ends in \\\n", 3, "a backslash"},
        {"[site]\nlatitude = 1\nlongitude = 2\n", 1, "the site has no name"},
        {"[site]\nname = a\nlatitude = 1\n", 1, "no latitude and longitude"},
        {"[site]\nname = a\nlatitude = 1\nlongitude = 2\n\n[site]\nname = a\nlatitude = 1\n"
         "longitude = 2\n",
         6, "a second site named 'a'"},
        {"[site]\nname = a\nswitch = 19.2E lnb=0 diseqc=1 port=0\n", 3, "a switch line holds"},
        {"[site]\nname = a\nswitch = 19.2X lnb=0 diseqc=1 port=0 power=0\n", 3,
         "'19.2X' is no satellite position"},
        {"[site]\nname = a\nswitch = 19.2E lnb=0 diseqc=1 power=0 port=0\n", 3,
         "expected port= where 'power=0' stands"},
        {"[site]\nname = a\nswitch = 19.2E lnb=256 diseqc=1 port=0 power=0\n", 3,
         "'lnb=256' needs a number from 0 to 255"},
        {"[site]\nname = a\nswitch = 19.2E lnb=0 diseqc=1 port=0 power=0\n"
         "switch = 19.2E lnb=1 diseqc=1 port=1 power=0\n",
         4, "a second switch line for 19.2E"},
        {"[site]\nname = M\xFCller\n", 0, "not UTF-8"},
    };
    for (const TMalformed& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ParseSitesFile(c.Text);
            ADD_FAILURE() << "taken";
        } catch (const ESitesFileError& e) {
            EXPECT_EQ(e.Line(), c.Line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
            if (c.Line) {
                // rfind from position 0 succeeds only at the start, so this checks that the
                // message begins with "line N: ".
                EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.Line) + ": ", 0),
                          0u)
                    << e.what();
            }
        }
    }

    // From a file, the message names the file before the line.
    const fs::path file =
        fs::temp_directory_path() / ("qm72tr-bad-sites-" + std::to_string(getpid()));
    std::ofstream(file) << "[site]\nname = a\nlatitude = x\n";
    try {
        ReadSitesFile(file.string());
        ADD_FAILURE() << "taken";
    } catch (const ESitesFileError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ": line 3: latitude: 'x' is no number");
        EXPECT_EQ(e.Line(), 3u);
    }
    fs::remove(file);
}

TEST(Switching, ApplyMatchesByPositionAndListsWhatIsMissing) {
    auto db = std::make_unique<TDatabase>();
    db->LNBCount = 3;
    // Orbits are 19.2E twice, 0.0W, 180.0W and 30.0W, so one profile entry can match two
    // satellites and East and West zero or 180 must be treated as one position.
    const uint16_t orbits[] = {0x8000 | 192, 0 /* 0.0W */, 0x8000 | 192, 1800 /* 180.0W */, 300};
    for (uint16_t orbit : orbits) {
        TSATRec s;
        s.Orbit = orbit;
        db->SATList[db->SATCount++] = s;
    }
    const auto before = std::make_unique<TDatabase>(*db);
    const std::vector<TSwitching> profile = {
        {0x8000 | 192, 2, 1, 3, 1},  // both satellites at 19.2E
        {0x8000, 1, 2, 0, 0},        // 0.0E is the satellite at 0.0W
        {0x8000 | 1800, 0, 0, 0, 0}, // 180.0E is 180.0W, already so: not changed
        {0x8000 | 130, 1, 1, 1, 1},  // not in the database
    };
    const TSwitchingApplied applied = ApplySwitching(*db, profile);
    // Changed holds only satellites whose fields differ afterwards: index 3 already has all zeros,
    // so the 180.0E entry leaves it out.
    EXPECT_EQ(applied.Changed, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(applied.Missing, (std::vector<uint16_t>{0x8000 | 130}));
    EXPECT_EQ(db->SATCount, before->SATCount);
    for (unsigned i : {0u, 2u}) {
        EXPECT_EQ(db->SATList[i].LNB, 2);
        EXPECT_EQ(db->SATList[i].DiseqcType, 1);
        EXPECT_EQ(db->SATList[i].DiseqcPort, 3);
        EXPECT_EQ(db->SATList[i].LNBPower, 1);
        EXPECT_EQ(db->SATList[i].Orbit, before->SATList[i].Orbit);
    }
    EXPECT_EQ(db->SATList[1].LNB, 1);
    EXPECT_EQ(db->SATList[1].DiseqcType, 2);
    EXPECT_TRUE(db->SATList[3] == before->SATList[3]);
    EXPECT_TRUE(db->SATList[4] == before->SATList[4]); // 30.0W: not in the profile

    // The database's switching back as a profile: one entry a position, and applying it
    // to the original gives the applied database.
    const std::vector<TSwitching> taken = SwitchingOfDatabase(*db);
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0], (TSwitching{0x8000 | 192, 2, 1, 3, 1}));
    const auto again = std::make_unique<TDatabase>(*before);
    ApplySwitching(*again, taken);
    EXPECT_TRUE(*again == *db);

    // An LNB the database lacks: refused before anything changes.
    const auto kept = std::make_unique<TDatabase>(*db);
    // LNB 3 lies beyond LNBCount 3; the whole profile is refused and the valid first entry must
    // not be applied either.
    EXPECT_THROW(ApplySwitching(*db, {{300, 0, 1, 1, 0}, {0x8000 | 192, 3, 0, 0, 0}}),
                 ESwitchingError);
    EXPECT_TRUE(*db == *kept);
}
