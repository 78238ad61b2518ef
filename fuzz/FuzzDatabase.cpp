// Feeds arbitrary bytes to the current-format reader, then writes and re-reads what it
// accepted: the second read must give the same file again.
#include "uDatabase.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClearDatabase();
    if (LoadDatabaseFromBuffer({data, size}).Kind == TLoadOutcome::InOutError)
        return 0;
    std::vector<uint8_t> first = SaveDatabaseToBuffer();
    if (LoadDatabaseFromBuffer(first) != TLoadOutcome{} || SaveDatabaseToBuffer() != first)
        std::abort();
    return 0;
}
