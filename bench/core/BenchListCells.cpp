// The values of every Channel List row of a full database, as a refill writes them:
// within one batch (shared satellite and transponder texts) beside row by row alone.
#include "BenchHarness.h"
#include "DatabaseState.h"
#include "uListCells.h"

#include <memory>

namespace {

// The database these figures work on.
TDatabase& Db() {
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

void FillFull() {
    FillRandomDatabase(Db(), MaxSAT, MaxTP, MaxCH, 3, false);
    Db().LNBCount = MaxLNB;
}

void AllChannelRows() {
    for (int r = 0; r < int(Db().CHCount); ++r) {
        auto values = ListRowValues(Db(), TTable::Channel, r);
        BenchKeep(values.data());
    }
}

TRegisterBench Batched({"Channel List row values (batch)", FillFull,
                        [] {
                            TListCellBatch batch;
                            AllChannelRows();
                        },
                        FillFull, AllChannelRows});

} // namespace
