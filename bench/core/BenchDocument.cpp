// Document figures: undoing a large delete beside the delete itself, and the memory the
// history takes for many small steps.
#include "BenchHarness.h"
#include "BenchTables.h"
#include "uDocument.h"

#include <QUndoStack>

#include <malloc.h>

namespace {

TDocument& Document() {
    static TDocument document;
    return document;
}

TRegisterBench UndoDeleteSatFigure({"undo DeleteSatellite owning half",
                                    [] {
                                        FillHalfOwnedBySatellite0();
                                        Document().ClearHistory();
                                        Document().DeleteSatellite(0);
                                    },
                                    [] { Document().Undo(); }, FillHalfOwnedBySatellite0,
                                    [] { DeleteSatellite(0); }, 3});

// The heap in use grows by what 100 steps keep; shown in MB beside the 64 MB allowed.
TRegisterBench HistoryMemoryFigure({"history of 100 channel deletes, MB", nullptr, nullptr, nullptr,
                                    nullptr, 1, [] {
                                        FillFullDatabase();
                                        Document().ClearHistory();
                                        const size_t before = mallinfo2().uordblks;
                                        for (int step = 0; step < 100; ++step) {
                                            const int one[] = {step * 97 % int(CHCount)};
                                            Document().DeleteChannels(one);
                                        }
                                        const size_t after = mallinfo2().uordblks;
                                        return std::pair<double, double>(
                                            double(after - before) / (1024.0 * 1024.0), 64.0);
                                    }});

} // namespace
