// Data quality: checking a full database beside sorting its transponder table once, and
// the worst shape of tables (full of empty records) beside the full database.
#include "BenchHarness.h"
#include "uDataQuality.h"
#include "uDatabase.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The database these figures work on.
TDatabase& Db() {
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

// A full database as a meter holds it after years of imports: every satellite at its
// own position on a universal LNB, 24 transponders a satellite, channels with names
// and PIDs, and one channel in a hundred listed twice.
void FillFullCleanDatabase() {
    Db().Clear();
    Db().LNBCount = MaxLNB;
    for (unsigned i = 0; i < MaxLNB; ++i) {
        Db().LNBList[i].LO1Freq = 9750;
        Db().LNBList[i].LO2Freq = 10600;
    }
    Db().SATCount = uint8_t(SATInsertLimit);
    for (unsigned i = 0; i < Db().SATCount; ++i) {
        StrToName16("SAT " + std::to_string(i), Db().SATList[i].Descr);
        Db().SATList[i].LNB = uint8_t(i % MaxLNB);
        Db().SATList[i].Orbit = uint16_t(i * 7);
    }
    Db().TPCount = uint16_t(TPInsertLimit);
    for (unsigned i = 0; i < Db().TPCount; ++i) {
        TTPRec& t = Db().TPList[i];
        t = {};
        t.Satellite = uint8_t(i % Db().SATCount);
        t.Frequency = uint16_t(10700 + (i / Db().SATCount) * 80);
        t.Polarity = uint8_t(i % 2);
        t.SymbolRate = 27500;
    }
    Db().CHCount = uint16_t(CHInsertLimit);
    for (unsigned i = 0; i < Db().CHCount; ++i) {
        TChannelRec& c = Db().CHList[i];
        c = {};
        c.TP = uint16_t(i % Db().TPCount);
        c.SID = uint16_t(i % 100 == 99 ? i - 1 : i);
        if (i % 100 == 99)
            c.TP = Db().CHList[i - 1].TP;
        StrToName16("Kanal " + std::to_string(i), c.Channel);
        c.VideoPID = uint16_t(100 + i % 8000);
        c.AudioPID = uint16_t(c.VideoPID + 1);
        c.PCRPID = c.VideoPID;
    }
}

std::vector<TTPRec> Sorted;

void SortTranspondersOnce() {
    Sorted.assign(Db().TPList.begin(), Db().TPList.begin() + Db().TPCount);
    std::sort(Sorted.begin(), Sorted.end(), [](const TTPRec& a, const TTPRec& b) {
        if (a.Satellite != b.Satellite)
            return a.Satellite < b.Satellite;
        if (a.Polarity != b.Polarity)
            return a.Polarity < b.Polarity;
        return a.Frequency < b.Frequency;
    });
    BenchKeep(Sorted.data());
}

// The worst shape found: every table at its room, every record empty. Each channel is
// dangling, nameless and a TV channel without PIDs, each transponder has frequency 0 and
// no channel, and all of them are one duplicate group: about 38,000 problems.
void FillEmptyRecords() {
    Db().Clear();
    Db().LNBCount = MaxLNB;
    Db().SATCount = MaxSAT;
    Db().TPCount = MaxTP;
    Db().CHCount = MaxCH;
}

void CheckOnce() {
    const std::vector<TProblem> problems = CheckDatabase(Db());
    BenchKeep(problems.data());
}

TRegisterBench WorstFigure({"check full tables of empty records", FillEmptyRecords, CheckOnce,
                            FillFullCleanDatabase, CheckOnce});

TRegisterBench CheckFigure({"check full database (vs one TP sort)", FillFullCleanDatabase,
                            [] {
                                const std::vector<TProblem> problems = CheckDatabase(Db());
                                BenchKeep(problems.data());
                            },
                            FillFullCleanDatabase, SortTranspondersOnce});

} // namespace
