// Feeds arbitrary bytes to one of the list readers (chosen when building:
// QM72TR_LIST_FORMAT), and to the recognition by content. A list it accepts is merged into
// a small database: the import must do what its plan said, keep the tables dense, every
// new reference inside them and, for a channel list, count every service once.
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uTransponderList.h"

#include <cstdlib>

namespace {

void SmallDatabase() {
    SATCount = 3;
    SATList[0].Orbit = 0x8000 | 192;
    SATList[1].Orbit = 50;
    SATList[2].Orbit = 0x8000 | 130;
    TPCount = 4;
    TPList[0] = {0, {}, 11362, 22000, 1};
    TPList[1] = {1, {}, 10992, 27500, 0};
    TPList[2] = {0, {}, 11953, 27500, 1};
    TPList[3] = {2, {}, 12597, 27500, 3};
    CHCount = 3;
    CHList[0] = {};
    CHList[1] = {};
    CHList[2] = {};
    CHList[0].TP = 0;
    CHList[0].SID = 1;
    CHList[1].TP = 2;
    CHList[1].SID = 1;
    CHList[2].TP = 3;
    CHList[2].SID = 2;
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
        SmallDatabase();
        TImportOptions options;
        options.RemoveMissing = removeMissing;
        options.KeepNames = size % 2 == 0;
        options.TargetSatellite = int(size % 4); // 3: no such satellite
        options.CodePage = 1252;
        const TImportPlan plan = PlanImport(read.List, options);
        Check(SATCount == 3 && TPCount == 4 && CHCount == 3);
        const TImportPlan done = ApplyImport(read.List, options);
        Check(done == plan);
        Check(plan.Satellites.size() == read.List.Satellites.size());
        Check(SATCount == 3 + plan.SatellitesAdded && SATCount <= SATInsertLimit);
        Check(TPCount == 4 + plan.Transponders.Added - plan.Transponders.Removed);
        for (unsigned i = 0; i < TPCount; ++i)
            Check(TPList[i].Satellite < SATCount && TPList[i].Polarity < 4 &&
                  TPList[i].Frequency > 0 && TPList[i].SymbolRate > 0);
        for (unsigned i = 0; i < CHCount; ++i)
            Check(CHList[i].TP < TPCount);
        // Every entry of a list satellite is counted once: added, updated, unchanged,
        // skipped or merged with an earlier entry.
        for (size_t i = 0; i < plan.Satellites.size(); ++i) {
            const TImportCounts& t = plan.Satellites[i].Transponders;
            Check(t.Added + t.Updated + t.Unchanged + t.Skipped + t.Merged ==
                  read.List.Satellites[i].Transponders.size());
        }
        if (!read.List.HasChannels()) {
            Check(CHCount <= 3 && !plan.HasChannels);
            continue;
        }
        const TImportCounts& c = plan.Channels;
        Check(CHCount == 3 + c.Added - c.Removed && CHCount <= CHInsertLimit);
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
