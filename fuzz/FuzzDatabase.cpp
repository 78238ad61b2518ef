// Feeds arbitrary bytes to the current-format reader, then writes and re-reads what it
// accepted: the second read must give the same file again.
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
        LoadDatabaseFromBuffer({data, size});
    } catch (const EInOutError&) {
        return 0;
    }
    std::vector<uint8_t> first = SaveDatabaseToBuffer();
    LoadDatabaseFromBuffer(first);
    if (SaveDatabaseToBuffer() != first)
        std::abort();
    return 0;
}
