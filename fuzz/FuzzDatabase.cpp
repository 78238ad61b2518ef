// Feeds arbitrary bytes to the current-format reader, then writes and re-reads what it
// accepted: the second read must give the same file again.
#include "uDatabase.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One database for every input, cleared first: a new half-megabyte value for each
    // input would cost the fuzzer most of its speed under the address sanitizer.
    static const auto db = std::make_unique<TDatabase>();
    db->Clear();
    if (LoadDatabaseFromBuffer(*db, {data, size}).Kind == TLoadOutcome::InOutError)
        return 0;
    std::vector<uint8_t> first = SaveDatabaseToBuffer(*db);
    if (LoadDatabaseFromBuffer(*db, first) != TLoadOutcome{} || SaveDatabaseToBuffer(*db) != first)
        std::abort();
    return 0;
}
