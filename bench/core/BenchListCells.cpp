// The values of every Channel List row of a full database, as a refill writes them:
// within one batch (shared satellite and transponder texts) beside row by row alone.
#include "BenchHarness.h"
#include "DatabaseState.h"
#include "uListCells.h"

namespace {

void FillFull() {
    FillRandomDatabase(MaxSAT, MaxTP, MaxCH, 3, false);
    LNBCount = MaxLNB;
}

void AllChannelRows() {
    for (int r = 0; r < int(CHCount); ++r) {
        auto values = ListRowValues(TListKind::Channel, r);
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
