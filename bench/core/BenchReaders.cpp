// Readers on files far larger than anything valid: a 4 GB database file (sparse, the
// full database at its start) beside the full database itself, and the start-up scan
// of the translation files with a 4 GB *.lng among them beside the scan without it.
// Bounded readers keep both ratios near 1.
#include "BenchHarness.h"
#include "DatabaseState.h"
#include "uDatabase.h"
#include "uLangManager.h"
#include "uSafeFile.h"
#include "uTranslationFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace {

// The database these figures work on.
TDatabase& Db() {
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        fs::path dir =
            fs::path(tmp ? tmp : "/tmp") / ("qm72tr-bench-readers-" + std::to_string(::getpid()));
        fs::create_directories(dir / "plain");
        fs::create_directories(dir / "huge");
        return dir;
    }();
    return folder;
}

constexpr uintmax_t HugeSize = uintmax_t(4) << 30;

// Made once, so that every run reads files in the same state.
void MakeDatabases() {
    static bool made = false;
    if (std::exchange(made, true))
        return;
    FillRandomDatabase(Db(), MaxSAT, MaxTP, MaxCH, 7, false);
    const std::vector<uint8_t> full = SaveDatabaseToBuffer(Db());
    SafeWriteFile((Folder() / "full.db5").string(), full);
    SafeWriteFile((Folder() / "huge.db5").string(), full);
    fs::resize_file(Folder() / "huge.db5", HugeSize);
}

// Two translation files in each folder; the second folder also holds a huge one.
void MakeTranslations() {
    static bool made = false;
    if (std::exchange(made, true))
        return;
    TTranslationFile file = BuiltInTranslation();
    for (const char* sub : {"plain", "huge"}) {
        file.SetHeader(QStringLiteral("LANGID"), QStringLiteral("1055"));
        WriteTranslationFile(file, (Folder() / sub / "Turkish.lng").string());
        file.SetHeader(QStringLiteral("LANGID"), QStringLiteral("1031"));
        WriteTranslationFile(file, (Folder() / sub / "German.lng").string());
    }
    file.SetHeader(QStringLiteral("LANGID"), QStringLiteral("1049"));
    WriteTranslationFile(file, (Folder() / "huge" / "Russian.lng").string());
    fs::resize_file(Folder() / "huge" / "Russian.lng", HugeSize);
}

void Load(const char* name) {
    const TLoadOutcome outcome = LoadDatabase(Db(), (Folder() / name).string());
    BenchKeep(&outcome);
}

void Scan(const char* sub) {
    TLangManager manager;
    const int accepted = manager.FindLangFiles(
        QFile::decodeName(QByteArray::fromStdString((Folder() / sub).string())),
        QStringLiteral("*.lng"), false);
    BenchKeep(&accepted);
}

TRegisterBench HugeDatabase({"load a 4 GB database file (full database at its start)",
                             MakeDatabases, [] { Load("huge.db5"); }, nullptr,
                             [] { Load("full.db5"); }});
TRegisterBench HugeTranslation({"scan translation files with a 4 GB *.lng among them",
                                MakeTranslations, [] { Scan("huge"); }, nullptr,
                                [] { Scan("plain"); }});

struct TCleanUp {
    ~TCleanUp() {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    }
} CleanUp;

} // namespace
