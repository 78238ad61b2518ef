// Feeds arbitrary bytes to one of the list readers (chosen when building:
// QM72TR_LIST_FORMAT), and to the recognition by content. A list it accepts is merged into
// a small database: the import must do what its plan said, keep the tables dense, every
// new reference inside them and, for a channel list, count every service once.
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uTransponderList.h"

#include <cstdlib>
#include <memory>

namespace {

void SmallDatabase(TDatabase& db) {
    db.SATCount = 3;
    db.SATList[0].Orbit = 0x8000 | 192;
    db.SATList[1].Orbit = 50;
    db.SATList[2].Orbit = 0x8000 | 130;
    db.TPCount = 4;
    db.TPList[0] = {0, {}, 11362, 22000, 1};
    db.TPList[1] = {1, {}, 10992, 27500, 0};
    db.TPList[2] = {0, {}, 11953, 27500, 1};
    db.TPList[3] = {2, {}, 12597, 27500, 3};
    db.CHCount = 3;
    db.CHList[0] = {};
    db.CHList[1] = {};
    db.CHList[2] = {};
    db.CHList[0].TP = 0;
    db.CHList[0].SID = 1;
    db.CHList[1].TP = 2;
    db.CHList[1].SID = 1;
    db.CHList[2].TP = 3;
    db.CHList[2].SID = 2;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)ListFormatOfContent(std::span<const uint8_t>(data, size));
    const TListReadResult read =
        ReadTransponderList(std::span<const uint8_t>(data, size), QM72TR_LIST_FORMAT);
    if (!read.Ok()) {
        Check(!ListErrorText(read.Error).empty() && read.List.Satellites.empty());
        return 0;
    }
    for (bool removeMissing : {false, true}) {
        // One database for every input, cleared first: a new half-megabyte value for each
        // input would cost the fuzzer most of its speed under the address sanitizer.
        static const auto database = std::make_unique<TDatabase>();
        TDatabase& db = *database;
        db.Clear();
        SmallDatabase(db);
        TImportOptions options;
        options.RemoveMissing = removeMissing;
        options.KeepNames = size % 2 == 0;
        options.TargetSatellite = int(size % 4); // 3: no such satellite
        options.CodePage = 1252;
        const TImportPlan plan = PlanImport(db, read.List, options);
        Check(db.SATCount == 3 && db.TPCount == 4 && db.CHCount == 3);
        const TImportPlan done = ApplyImport(db, read.List, options);
        Check(done == plan);
        Check(plan.Satellites.size() == read.List.Satellites.size());
        Check(db.SATCount == 3 + plan.SatellitesAdded && db.SATCount <= SATInsertLimit);
        Check(db.TPCount == 4 + plan.Transponders.Added - plan.Transponders.Removed);
        for (unsigned i = 0; i < db.TPCount; ++i)
            Check(db.TPList[i].Satellite < db.SATCount && db.TPList[i].Polarity < 4 &&
                  db.TPList[i].Frequency > 0 && db.TPList[i].SymbolRate > 0);
        for (unsigned i = 0; i < db.CHCount; ++i)
            Check(db.CHList[i].TP < db.TPCount);
        // Every entry of a list satellite is counted once: added, updated, unchanged,
        // skipped or merged with an earlier entry.
        for (size_t i = 0; i < plan.Satellites.size(); ++i) {
            const TImportCounts& t = plan.Satellites[i].Transponders;
            Check(t.Added + t.Updated + t.Unchanged + t.Skipped + t.Merged ==
                  read.List.Satellites[i].Transponders.size());
        }
        if (!read.List.HasChannels()) {
            Check(db.CHCount <= 3 && !plan.HasChannels);
            continue;
        }
        const TImportCounts& c = plan.Channels;
        Check(db.CHCount == 3 + c.Added - c.Removed && db.CHCount <= CHInsertLimit);
        Check(c.Skipped == plan.SkippedServices.size());
        unsigned counted = 0;
        for (const TSatellitePlan& row : plan.Satellites)
            counted += row.Channels.Added + row.Channels.Updated + row.Channels.Unchanged +
                       row.Channels.Skipped;
        // Every service is counted once: added, updated, unchanged or skipped.
        Check(c.Added + c.Updated + c.Unchanged + c.Skipped == read.List.Services.size());
        Check(counted <= read.List.Services.size());
    }
    return 0;
}
