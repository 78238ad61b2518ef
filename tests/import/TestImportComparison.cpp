// The comparison of a database with an import of a list into a copy of it, looking only at
// the satellites the import changes, against the comparison of every record.
#include "uCompare.h"
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uTransponderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Reads a whole fixture from the source tree in binary and parses it in the given format. A
// missing file shows up as empty text, and a parse error as a kind other than None. Both are
// non-fatal failures, so the caller still gets whatever list was read.
TTransponderList ReadFixture(const char* name, TListFormat format) {
    std::ifstream in(std::string(QM72TR_SOURCE_DIR) + "/tests/fixtures/import/" + name,
                     std::ios::binary);
    // The two istreambuf iterators take every byte, whitespace included, up to the end of the
    // stream.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_FALSE(text.empty()) << name;
    TListReadResult read =
        ReadTransponderList({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, format);
    EXPECT_EQ(read.Error.Kind, TListErrorKind::None) << name;
    return std::move(read.List);
}

// Appends one transponder on the given satellite with symbol rate 27500, then the given number of
// channels on it. Each channel gets SID 9000 + 4 × transponder index + its number and a name like
// "CH 10/1", so transponder 10, channel 1 has SID 9041. SIDs stay distinct while a transponder has
// at most four channels. Nothing checks the counts against the table sizes.
void AddTP(TDatabase& db, unsigned satellite, uint16_t frequency, uint8_t polarity,
           unsigned channels) {
    // The post-increment hands out the index of the new record and grows the table in one step.
    const unsigned tp = db.TPCount++;
    db.TPList[tp] = {uint8_t(satellite), {}, frequency, 27500, polarity};
    for (unsigned c = 0; c < channels; ++c) {
        TChannelRec& ch = db.CHList[db.CHCount++];
        ch.TP = uint16_t(tp);
        ch.SID = uint16_t(9000 + tp * 4 + c);
        StrToName16("CH " + std::to_string(tp) + "/" + std::to_string(c), ch.Channel);
    }
}

// 19.2E and 13.0E from the satellites.xml with 19.2E's channels from the lamedb, then some
// of those transponders moved by 1 MHz or given another symbol rate, transponders and
// channels no list has on them, 28.2E from the dvbv5 table and 5.0W that no list names; a
// transponder whose satellite is the next one appended and a channel of a transponder
// beyond the table; LNBs and settings of their own.
const TDatabase& Before() {
    // Built once by the lambda, on the first call, and shared by both tests. Each test copies it
    // into a database of its own before changing anything, so it stays as built.
    static const std::unique_ptr<TDatabase> db = [] {
        auto d = std::make_unique<TDatabase>();
        d->Clear();
        ApplyImport(*d, ReadFixture("satellites.xml", TListFormat::SatellitesXml), {});
        ApplyImport(*d, ReadFixture("lamedb", TListFormat::Lamedb), {});
        // The dvbv5 list goes to a new satellite at 282, which the first test later finds by that
        // orbit with the east bit set.
        TImportOptions at282;
        at282.NewTarget = true;
        at282.NewTargetPosition = 282;
        ApplyImport(*d, ReadFixture("Astra-28.2E.dvbv5", TListFormat::Dvbv5), at282);
        // Transponders 3, 10, 17, … move up by 1 MHz and transponders 5, 16, 27, … get symbol rate
        // 1000, so the imports find records to update.
        for (unsigned t = 0; t < d->TPCount; ++t) {
            if (t % 7 == 3)
                ++d->TPList[t].Frequency;
            if (t % 11 == 5)
                d->TPList[t].SymbolRate = 1000;
        }
        // Channels 0, 9, 18, … are renamed.
        for (unsigned c = 0; c < d->CHCount; c += 9)
            StrToName16("Renamed", d->CHList[c].Channel);
        // Adds a transponder at 12740 + satellite index, with two channels, to each satellite that
        // exists so far. The loop runs before west is appended, so west gets none of these.
        for (unsigned s = 0; s < d->SATCount; ++s)
            AddTP(*d, s, uint16_t(12740 + s), PolarityHorizontal, 2);
        // Orbit 50 has no east bit, so this is the satellite at 5.0 West.
        const unsigned west = d->SATCount++;
        d->SATList[west].Orbit = 50;
        StrToName16("West", d->SATList[west].Descr);
        // Six transponders 40 MHz apart from 11000 MHz, with polarity alternating 0 and 1 and with
        // 0, 1, 2, 0, 1, 2 channels.
        for (unsigned k = 0; k < 6; ++k)
            AddTP(*d, west, uint16_t(11000 + 40 * k), uint8_t(k % 2), k % 3);
        // The satellite index equals SATCount, one past the last satellite, so a satellite
        // appended later takes that index, as in the case with a new target.
        AddTP(*d, d->SATCount, 11500, PolarityVertical, 1);
        // This slot is filled here and counted on the next line; its transponder index lies two
        // past the end of the table.
        d->CHList[d->CHCount].TP = uint16_t(d->TPCount + 2);
        d->CHList[d->CHCount++].SID = 77;
        d->LNBCount = 4;
        d->LNBList[2].LO1Freq = 9750;
        d->DevSettings.Volume = 9;
        return d;
    }();
    return *db;
}

// Returns the index of the first satellite at that orbit, or -1 when there is none.
int SatelliteAt(const TDatabase& db, uint16_t orbit) {
    for (unsigned s = 0; s < db.SATCount; ++s)
        if (db.SATList[s].Orbit == orbit)
            return int(s);
    return -1;
}

// Checks that two comparisons agree on the number of differences, on each table's counts (named in
// the message) and on the satellite and transponder pairings in both directions.
void ExpectSameComparison(const TComparison& scoped, const TComparison& full) {
    EXPECT_EQ(scoped.Differences, full.Differences);
    for (size_t t = 0; t < TableCount; ++t)
        EXPECT_EQ(scoped.Counts[t], full.Counts[t]) << KindName(TTable(t));
    EXPECT_EQ(scoped.SatBOfA, full.SatBOfA);
    EXPECT_EQ(scoped.SatAOfB, full.SatAOfB);
    EXPECT_EQ(scoped.TPBOfA, full.TPBOfA);
    EXPECT_EQ(scoped.TPAOfB, full.TPAOfB);
}

TEST(ImportComparison, OnlyTheChangedSatellitesGiveWhatEveryRecordGives) {
    const TDatabase& a = Before();
    // Bit 0x8000 marks east. If no satellite is there, -1 turns into the largest unsigned value
    // and the assertion below stops the test.
    const unsigned astra28 = unsigned(SatelliteAt(a, 0x8000 | 282));
    ASSERT_LT(astra28, a.SATCount);
    struct TCase {
        const char* Name;
        TListFormat Format;
        TImportOptions Options;
    };
    // Builds options with the removal flag set, then lets the given callable change the rest.
    auto options = [](bool removal, auto&& set) {
        TImportOptions o;
        o.RemoveMissing = removal;
        set(o);
        return o;
    };
    auto none = [](TImportOptions&) {};
    const TCase cases[] = {
        {"satellites.xml", TListFormat::SatellitesXml, options(true, none)},
        {"satellites.xml", TListFormat::SatellitesXml, options(false, none)},
        {"satellites.xml", TListFormat::SatellitesXml,
         options(true,
                 [](TImportOptions& o) {
                     // Only the second satellite of the list is selected.
                     o.Selected = {false, true};
                 })},
        {"Hotbird-13.0E.ini", TListFormat::SatIni, options(true, none)},
        {"lamedb", TListFormat::Lamedb, options(true, none)},
        {"lamedb", TListFormat::Lamedb,
         options(true, [](TImportOptions& o) { o.KeepNames = true; })},
        {"lamedb5", TListFormat::Lamedb, options(false, none)},
        {"Astra-19.2E.channels.conf", TListFormat::Vdr, options(true, none)},
        {"Astra-28.2E.dvbv5", TListFormat::Dvbv5,
         options(true, [&](TImportOptions& o) { o.TargetSatellite = int(astra28); })},
        // A new satellite: the transponder that pointed past the table is now its own.
        {"Astra-28.2E.dvbv5", TListFormat::Dvbv5,
         options(true,
                 [](TImportOptions& o) {
                     o.NewTarget = true;
                     o.NewTargetPosition = 90;
                 })},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.Options.RemoveMissing ? " with removal" : ""));
        const TTransponderList list = ReadFixture(c.Name, c.Format);
        auto b = std::make_unique<TDatabase>(a);
        const TImportPlan plan = ApplyImport(*b, list, c.Options);
        // Holds one flag per satellite of the table before the import, set for those the import
        // changes.
        const std::vector<uint8_t> changed = SatellitesChanged(plan, a.SATCount);
        ASSERT_EQ(changed.size(), a.SATCount);
        // Only a dvbv5 import aimed at the 28.2E satellite flags it; one that goes to a new
        // satellite leaves it unflagged.
        EXPECT_EQ(changed[astra28], c.Format == TListFormat::Dvbv5 && !c.Options.NewTarget);
        // A new target flags none of the old satellites, the whole satellites.xml flags 19.2E and
        // 13.0E, and every other case flags one.
        EXPECT_EQ(std::count(changed.begin(), changed.end(), 1),
                  c.Options.NewTarget                                                    ? 0
                  : c.Format == TListFormat::SatellitesXml && c.Options.Selected.empty() ? 2
                                                                                         : 1);
        const TComparison full = CompareDatabases(a, *b);
        EXPECT_FALSE(full.Same());
        // A field of a transponder the import left alone changed afterwards: the comparison
        // that trusts the import does not see it, so it took the records as kept.
        const unsigned west = a.SATCount - 1;
        ASSERT_FALSE(changed[west]);
        unsigned kept = 0;
        // West has six transponders, so this loop stops at the first of them.
        while (b->TPList[kept].Satellite != west)
            ++kept;
        b->TPList[kept].Network[0] = 'X';
        // full was computed before this edit, so equal results show that the scoped comparison
        // never looked at west's records.
        ExpectSameComparison(CompareDatabases(a, *b, {changed, plan.HasChannels}), full);
    }
}

TEST(ImportComparison, WhatTheScopeKeepsIsTakenAsSameUnlessItIsNotThere) {
    const TDatabase& a = Before();
    // With no satellite flagged as changed, the scope treats all of them as kept.
    const std::vector<uint8_t> nothing(a.SATCount, 0);
    const unsigned west = a.SATCount - 1;
    // A channel of that satellite, and its transponder.
    unsigned ch = 0;
    // Skips channels on other satellites and checks the transponder index against the table before
    // using it, since the baseline's last channel points past the end.
    while (ch < a.CHCount &&
           (a.CHList[ch].TP >= a.TPCount || a.TPList[a.CHList[ch].TP].Satellite != west))
        ++ch;
    ASSERT_LT(ch, a.CHCount);
    const unsigned tp = a.CHList[ch].TP;
    struct TCase {
        const char* Name;
        void (*Change)(TDatabase&, unsigned tp, unsigned ch);
        bool TakenAsSame; // the scope said it was kept: its fields are not looked at
    } cases[] = {
        {"a network", [](TDatabase& b, unsigned t, unsigned) { b.TPList[t].Network[0] = 'X'; },
         true},
        {"a symbol rate", [](TDatabase& b, unsigned t, unsigned) { b.TPList[t].SymbolRate = 1; },
         true},
        {"a channel name", [](TDatabase& b, unsigned, unsigned c) { b.CHList[c].Channel[0] = 'X'; },
         true},
        {"an LNB", [](TDatabase& b, unsigned, unsigned) { b.LNBList[2].LO1Freq = 10600; }, true},
        {"a setting", [](TDatabase& b, unsigned, unsigned) { b.DevSettings.Volume = 3; }, true},
        // Pairing shows these are not kept: every record is compared.
        {"a frequency", [](TDatabase& b, unsigned t, unsigned) { b.TPList[t].Frequency += 1; },
         false},
        {"a SID", [](TDatabase& b, unsigned, unsigned c) { b.CHList[c].SID += 1; }, false},
        {"a transponder removed",
         [](TDatabase& b, unsigned t, unsigned) { DeleteTPs(b, std::vector<unsigned>{t}); }, false},
        {"a channel removed",
         [](TDatabase& b, unsigned, unsigned c) { DeleteChannels(b, std::vector<unsigned>{c}); },
         false},
        {"a channel appended",
         [](TDatabase& b, unsigned t, unsigned) {
             // The new slot's transponder is set before the slot is counted, then its SID, as in
             // the baseline.
             b.CHList[b.CHCount].TP = uint16_t(t);
             b.CHList[b.CHCount++].SID = 5;
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto b = std::make_unique<TDatabase>(a);
        c.Change(*b, tp, ch);
        const TComparison full = CompareDatabases(a, *b);
        ASSERT_FALSE(full.Same());
        // The result must not depend on whether the scope says the import touched channels.
        for (bool channels : {true, false}) {
            const TComparison scoped = CompareDatabases(a, *b, {nothing, channels});
            if (c.TakenAsSame) {
                EXPECT_TRUE(scoped.Same());
                for (size_t t = 0; t < TableCount; ++t) {
                    const TCompareCounts &s = scoped.Counts[t], &f = full.Counts[t];
                    // What the full comparison counts as changed, the scoped one counts as same,
                    // so its same count is the sum of both.
                    EXPECT_EQ(s.Same, f.Same + f.Changed) << KindName(TTable(t));
                }
            } else {
                // Once pairing finds a difference, the scoped comparison must give exactly what
                // the full one gives.
                ExpectSameComparison(scoped, full);
            }
        }
    }
}

} // namespace
