// Feeds arbitrary bytes to the old-format reader; whatever it accepted must save and
// load back unchanged in the current format.
#include "uDatabase.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClearDatabase();
    if (LoadOldDatabaseFromBuffer({data, size}).Kind == TLoadOutcome::InOutError)
        return 0;
    std::vector<uint8_t> first = SaveDatabaseToBuffer();
    if (LoadDatabaseFromBuffer(first) != TLoadOutcome{} || SaveDatabaseToBuffer() != first)
        std::abort();
    return 0;
}
