// Database figures: load and save of a full database beside a plain copy of the same
// bytes, and the one-pass removals beside the record-by-record algorithm.
#include "BenchHarness.h"
#include "BenchTables.h"
#include "DatabaseState.h"
#include "LiteralRecordOps.h"
#include "uDatabase.h"
#include "uSafeFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <unistd.h>

namespace {

// The database these figures work on.
TDatabase& Db() {
    // One database for the whole run, kept on the heap.
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

std::vector<uint8_t>& FullFile() {
    // Filled and saved once on the first call; the figures that later load into Db overwrite Db,
    // but this buffer keeps the full file.
    static std::vector<uint8_t> file = [] {
        FillFullDatabase(Db());
        return SaveDatabaseToBuffer(Db());
    }();
    return file;
}

std::string TempFile() {
    // The process id in the name keeps two runs at once from sharing the file; TMPDIR is used when
    // set.
    static std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/qm72tr-bench-" + std::to_string(::getpid()) +
               ".db5";
    }();
    return path;
}

std::vector<uint8_t> CopyTarget;

void PlainCopy() {
    const std::vector<uint8_t>& file = FullFile();
    // After the first call the size stays the same, so the timed part is little more than the
    // memcpy.
    CopyTarget.resize(file.size());
    std::memcpy(CopyTarget.data(), file.data(), file.size());
    BenchKeep(CopyTarget.data());
}

std::vector<unsigned> ShuffledChannels() {
    std::vector<unsigned> all(MaxCH);
    std::iota(all.begin(), all.end(), 0u);
    // A fixed seed gives both algorithms the same deletion order; the shuffle runs inside both
    // timed parts alike.
    std::shuffle(all.begin(), all.end(), std::mt19937(11));
    return all;
}

// With no setup, the first call of FullFile builds its buffer inside the first timed run; keeping
// the fastest run leaves that out.
TRegisterBench LoadFigure({"load full database (memory)", nullptr,
                           [] {
                               const TLoadOutcome outcome =
                                   LoadDatabaseFromBuffer(Db(), FullFile());
                               BenchKeep(&outcome);
                           },
                           nullptr, PlainCopy});
TRegisterBench SaveFigure({"save full database (memory)", [] { FillFullDatabase(Db()); },
                           [] {
                               auto out = SaveDatabaseToBuffer(Db());
                               BenchKeep(out.data());
                           },
                           nullptr, PlainCopy});
// The setup writes the file before each run, untimed, so only the load is measured.
TRegisterBench LoadFileFigure({"load full database (file)",
                               [] { SafeWriteFile(TempFile(), FullFile()); },
                               [] {
                                   const TLoadOutcome outcome = LoadDatabase(Db(), TempFile());
                                   BenchKeep(&outcome);
                               },
                               nullptr, PlainCopy});
TRegisterBench SaveFileFigure({"save full database (file, synced)", [] { FillFullDatabase(Db()); },
                               [] {
                                   // The file is removed inside the timed part, after each save.
                                   SafeWriteFile(TempFile(), SaveDatabaseToBuffer(Db()));
                                   ::unlink(TempFile().c_str());
                               },
                               nullptr, PlainCopy});
// Both setups refill, so every run deletes satellite 0 while it owns half the transponders; 3 runs
// instead of the default 7.
TRegisterBench
    DeleteSatFigure({"DeleteSatellite owning half", [] { FillHalfOwnedBySatellite0(Db()); },
                     [] { DeleteSatellite(Db(), 0); }, [] { FillHalfOwnedBySatellite0(Db()); },
                     [] { literal::DeleteSatellite(Db(), 0); }, 3});
// Each run deletes every channel index up to MaxCH, in the same shuffled order for both
// algorithms.
TRegisterBench DeleteChannelsFigure({"DeleteChannels all 10001 shuffled",
                                     [] { FillFullDatabase(Db()); },
                                     [] { DeleteChannels(Db(), ShuffledChannels()); },
                                     [] { FillFullDatabase(Db()); },
                                     [] { literal::DeleteChannels(Db(), ShuffledChannels()); }, 3});

} // namespace
