// The pointing table of a site over a full satellite table (248 satellites, with the
// magnetic declination) beside one sort of the satellite list by name, as the list's
// sorting would do it.
#include "BenchHarness.h"
#include "uDatabase.h"
#include "uPointing.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Built once on first call: SATInsertLimit satellites named "SAT 0", "SAT 1" and so on, shared by
// the setup and every timed run.
const TDatabase& FullSatellites() {
    static const std::unique_ptr<TDatabase> db = [] {
        auto d = std::make_unique<TDatabase>();
        for (unsigned s = 0; s < SATInsertLimit; ++s) {
            TSATRec sat;
            StrToName16("SAT " + std::to_string(s), sat.Descr);
            // The low bits hold s * 7 % 1800 and bit 0x8000 is set for odd s; for example s = 3
            // gives 21 | 0x8000.
            sat.Orbit = uint16_t(s * 7 % 1800 | (s % 2 ? 0x8000 : 0));
            d->SATList[d->SATCount++] = sat;
        }
        return d;
    }();
    return *db;
}

const TMagneticModel& Model() {
    static const TMagneticModel model(QM72TR_MAGNETIC_DIR);
    return model;
}

struct TRow {
    std::string Name;
    unsigned Index;
};
// Shared by the baseline's setup and its timed sort, so each sort starts from a freshly shuffled
// list rather than the order left by the previous run.
std::vector<TRow> rows;

void ShuffledRows() {
    const TDatabase& db = FullSatellites();
    rows.clear();
    for (unsigned i = 0; i < db.SATCount; ++i)
        rows.push_back({Name16ToStr(db.SATList[i].Descr), i});
    // A fixed seed gives every run the same starting order.
    std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
}

TRegisterBench
    PointingFigure({"pointing table, 248 sats (vs one SAT sort)",
                    [] {
                        FullSatellites();
                        // A load failure is only reported on stderr; setup still goes on.
                        if (!Model().Loaded())
                            std::fprintf(stderr, "%s\n", Model().LoadError().c_str());
                    },
                    [] {
                        // The table is recomputed on every run, while the satellites and the model
                        // come from the statics built in setup.
                        const TPointingTable table = PointingTable(
                            FullSatellites(), {48.1375, 11.5755, 520, 26.5}, &Model(), 2026.5);
                        BenchKeep(table.Rows.data());
                    },
                    ShuffledRows,
                    [] {
                        std::sort(rows.begin(), rows.end(),
                                  [](const TRow& a, const TRow& b) { return a.Name < b.Name; });
                        BenchKeep(rows.data());
                    },
                    15});

} // namespace
