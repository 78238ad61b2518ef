// Document figures: undoing a large delete beside the delete itself, and the memory the
// history takes for many small steps.
#include "BenchHarness.h"
#include "BenchTables.h"
#include "uDocument.h"

#include <QUndoStack>

#include <malloc.h>

#include <memory>

namespace {

TDocument& Document() {
    static TDocument document;
    return document;
}

// The database the baseline works on.
TDatabase& Db() {
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

// A database built by `fill` becomes the document's, with no history.
void OpenInDocument(void (*fill)(TDatabase&)) {
    const auto db = std::make_unique<TDatabase>();
    fill(*db);
    Document().Replace(*db);
}

TRegisterBench UndoDeleteSatFigure({"undo DeleteSatellite owning half",
                                    [] {
                                        OpenInDocument(FillHalfOwnedBySatellite0);
                                        Document().DeleteSatellite(0);
                                    },
                                    [] { Document().Undo(); },
                                    [] { FillHalfOwnedBySatellite0(Db()); },
                                    [] { DeleteSatellite(Db(), 0); }, 3});

// The heap in use grows by what 100 steps keep; shown in MB beside the 64 MB allowed.
TRegisterBench HistoryMemoryFigure({"history of 100 channel deletes, MB", nullptr, nullptr, nullptr,
                                    nullptr, 1, [] {
                                        OpenInDocument(FillFullDatabase);
                                        const size_t before = mallinfo2().uordblks;
                                        const int channels = Document().Database().CHCount;
                                        for (int step = 0; step < 100; ++step) {
                                            const int one[] = {step * 97 % channels};
                                            Document().DeleteChannels(one);
                                        }
                                        const size_t after = mallinfo2().uordblks;
                                        return std::pair<double, double>(
                                            double(after - before) / (1024.0 * 1024.0), 64.0);
                                    }});

} // namespace
