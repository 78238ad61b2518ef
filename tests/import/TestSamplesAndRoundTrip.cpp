// The sample lists into the sample database, and the satellites.xml writer read back.
#include "DatabaseState.h"
#include "uCodePage.h"
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uSatellitesXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ImportFixture(const char* name) {
    return std::string(QM72TR_SOURCE_DIR) + "/tests/fixtures/import/" + name;
}

// The ASSERTs return only from this helper, so a failed load is reported but the calling test
// still goes on.
void LoadSampleDatabase(TDatabase& db) {
    const TLoadOutcome outcome =
        LoadDatabase(db, std::string(QM72TR_SOURCE_DIR) + "/resources/sample/QM72TR.qmd");
    ASSERT_EQ(outcome.Kind, TLoadOutcome::Loaded) << outcome.Message;
    ASSERT_GT(db.SATCount, 0);
}

// Calls the satellites.xml reader directly, without the format dispatch or the size check of
// ReadTransponderList.
TListReadResult ReadText(const std::string& xml) {
    return ReadSatellitesXml(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
}

// The sample database is reloaded at the start of each iteration. Each fixture must give its known
// entry count: 198, 98 and 83. A second plan over the same list must find everything unchanged.
// The added, updated and unchanged counts may together fall below the entry count, since
// multistream variants are counted apart.
TEST(ImportSamples, EverySampleImportsWithoutASkippedEntry) {
    TDatabase db;
    struct {
        const char* File;
        TListFormat Format;
        unsigned Entries;
    } samples[] = {{"satellites.xml", TListFormat::SatellitesXml, 198},
                   {"Hotbird-13.0E.ini", TListFormat::SatIni, 98},
                   {"Astra-28.2E.dvbv5", TListFormat::Dvbv5, 83}};
    for (const auto& s : samples) {
        LoadSampleDatabase(db);
        const unsigned tpsBefore = db.TPCount;
        const TListReadResult read = ReadTransponderListFile(ImportFixture(s.File), s.Format);
        ASSERT_TRUE(read.Ok()) << s.File << ": " << ListErrorText(read.Error);
        unsigned entries = 0;
        for (const TSourceSatellite& sat : read.List.Satellites)
            entries += unsigned(sat.Transponders.size());
        EXPECT_EQ(entries, s.Entries) << s.File;
        TImportOptions options;
        options.TargetSatellite = 0;
        const TImportPlan plan = ApplyImport(db, read.List, options);
        EXPECT_EQ(plan.SatellitesSkipped, 0u) << s.File;
        EXPECT_EQ(plan.Transponders.Skipped, 0u) << s.File;
        const TImportCounts& t = plan.Transponders;
        EXPECT_EQ(db.TPCount, tpsBefore + t.Added) << s.File;
        // Every entry was added, updated or left alone, or was a multistream variant.
        EXPECT_LE(t.Added + t.Updated + t.Unchanged, entries) << s.File;
        EXPECT_GT(t.Added, 0u) << s.File;
        // A second import of the same list changes nothing.
        const TImportPlan again = PlanImport(db, read.List, options);
        EXPECT_FALSE(again.Changes()) << s.File;
        EXPECT_EQ(again.Transponders.Unchanged, t.Added + t.Updated + t.Unchanged) << s.File;
    }
}

TEST(SatellitesXmlWriter, ImportsBackWithoutAChange) {
    TDatabase db;
    // The code page is global and decides how the 8-bit satellite names become UTF-8 in the
    // export.
    SetAnsiCodePage(1252);
    // The sample database, and one with the odd corners: 0.0 West, a name with markup
    // characters and a degree sign, a transponder of every polarity.
    std::vector<std::function<void()>> databases = {
        [&db] { LoadSampleDatabase(db); },
        [&db] {
            // Satellite 0 stays at 0.0 East and satellite 1 becomes 0.0 West, because bit 0x8000
            // marks West and the loop below sets it for every odd index. Frequencies 10000 + 5 * i
            // and symbol rates 1000 + i stay distinct across the transponders, and i % 4 covers
            // polarities 0 to 3.
            FillRandomDatabase(db, 20, 300, 50, 3, false);
            db.SATList[0].Orbit = 0;
            db.SATList[1].Orbit = 0x8000;
            StrToName16("A&B <\"x\"> 7.0\xB0"
                        "E",
                        db.SATList[2].Descr);
            for (unsigned i = 0; i < db.SATCount; ++i)
                db.SATList[i].Orbit = uint16_t(db.SATList[i].Orbit | (i % 2 ? 0x8000 : 0));
            for (unsigned i = 0; i < db.TPCount; ++i) {
                db.TPList[i].Polarity = uint8_t(i % 4);
                db.TPList[i].Frequency = uint16_t(10000 + 5 * i);
                db.TPList[i].SymbolRate = uint16_t(1000 + i);
            }
        },
    };
    for (size_t d = 0; d < databases.size(); ++d) {
        databases[d]();
        // A copy taken before the export and compared after the import: writing and reading back
        // must leave every table identical.
        const TDatabase before = db;
        const TSatXmlExport xml = SatellitesXmlOfTables(db);
        EXPECT_TRUE(xml.Notes.empty()) << d << ": " << xml.Notes.front();
        EXPECT_EQ(xml.Satellites, db.SATCount);
        EXPECT_EQ(xml.Transponders, db.TPCount);
        EXPECT_EQ(xml.Xml.find("system="), std::string::npos);
        EXPECT_NE(xml.Xml.find("flags=\"0\""), std::string::npos);
        const TListReadResult read = ReadText(xml.Xml);
        ASSERT_TRUE(read.Ok()) << ListErrorText(read.Error);
        const TImportPlan plan = ApplyImport(db, read.List, {});
        EXPECT_FALSE(plan.Changes()) << d;
        EXPECT_EQ(plan.Transponders.Unchanged, db.TPCount) << d;
        EXPECT_EQ(plan.Transponders.Skipped, 0u) << d;
        EXPECT_EQ(db, before) << d;
    }
    // The name came through the code page as UTF-8 text.
    const TSatXmlExport xml = SatellitesXmlOfTables(db);
    EXPECT_NE(xml.Xml.find("name=\"A&amp;B &lt;&quot;x&quot;&gt; 7.0\xC2\xB0"
                           "E\""),
              std::string::npos);
    // Satellite 1, orbit 0x8000 with zero tenths, must be written as "-0".
    EXPECT_NE(xml.Xml.find("position=\"-0\""), std::string::npos);
}

TEST(SatellitesXmlWriter, WhatTheListCannotCarryIsNamed) {
    TDatabase db;
    db.SATCount = 3;
    // 0x8000 | 1802 is 180.2 West, one tenth past the limit, so satellite 0 is left out.
    // Satellites 1 and 2 both sit at 19.2 West.
    db.SATList[0].Orbit = 0x8000 | 1802; // 180.1 (1801) is the furthest a list holds
    db.SATList[1].Orbit = 0x8000 | 192;
    db.SATList[2].Orbit = 0x8000 | 192;
    db.TPCount = 3;
    // Transponder 0 belongs to the satellite that is left out, transponder 1 has polarity 9, and
    // transponder 2 refers to index 7 while only 3 satellites exist. None of them is written, and
    // each cause appears in the notes in the order asserted below.
    db.TPList[0] = {0, {}, 11000, 27500, 1};
    db.TPList[1] = {1, {}, 11000, 27500, 9};
    db.TPList[2] = {7, {}, 11000, 27500, 1};
    const TSatXmlExport xml = SatellitesXmlOfTables(db);
    ASSERT_EQ(xml.Notes.size(), 4u);
    EXPECT_NE(xml.Notes[0].find("transponder 2"), std::string::npos) << xml.Notes[0];
    EXPECT_NE(xml.Notes[1].find("satellite 0"), std::string::npos) << xml.Notes[1];
    EXPECT_NE(xml.Notes[2].find("polarity 9"), std::string::npos) << xml.Notes[2];
    EXPECT_NE(xml.Notes[3].find("position of satellite 1"), std::string::npos) << xml.Notes[3];
    EXPECT_EQ(xml.Satellites, 2u);
    EXPECT_EQ(xml.Transponders, 0u);
    // Even with entries left out, the document written must still read as a valid list.
    EXPECT_TRUE(ReadText(xml.Xml).Ok());
}

} // namespace
