// Feeds arbitrary bytes to the old-format reader; whatever it accepted must save and
// load back unchanged in the current format.
#include "uDatabase.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        SetFileErrorReporter([](const std::string&) {});
        return true;
    }();
    (void)once;
    ClearDatabase();
    try {
        LoadOldDatabaseFromBuffer({data, size});
    } catch (const EInOutError&) {
        return 0;
    }
    std::vector<uint8_t> first = SaveDatabaseToBuffer();
    LoadDatabaseFromBuffer(first);
    if (SaveDatabaseToBuffer() != first)
        std::abort();
    return 0;
}
