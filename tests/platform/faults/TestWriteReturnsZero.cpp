// A write() that the system answers with 0 bytes (no error, no progress) ends every
// writer in an input/output error instead of an endless loop, and the target stays as it
// was. The executable is linked with --wrap=write, so that the writers' calls come here.
#include "uDatabase.h"
#include "uSafeFile.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

extern "C" ssize_t __real_write(int fd, const void* data, size_t size);

namespace {

bool WritesGiveZero = false;
int ZeroAnswers = 0;
// Beyond this many answers of 0 in a row the writer is looping: the real write() lets
// it finish, and the test fails on the count instead of hanging.
constexpr int LoopingAfter = 100;

} // namespace

extern "C" ssize_t __wrap_write(int fd, const void* data, size_t size) {
    if (WritesGiveZero && size > 0 && ZeroAnswers < LoopingAfter) {
        ++ZeroAnswers;
        return 0;
    }
    return __real_write(fd, data, size);
}

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(WriteReturnsZero, EveryWriterEndsInAnError) {
    const fs::path dir = fs::path(::testing::TempDir()) / "write-returns-zero";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "target.db5";
    std::ofstream(target, std::ios::binary) << "the user's file";

    struct {
        const char* What;
        std::function<void()> Write;
    } writers[] = {
        {"the safe writer, a regular file",
         [&] { SafeWriteFile(target.string(), std::string_view("new content")); }},
        {"the safe writer, a device written in place (as the CLI writes one)",
         [&] {
             const TFileKinds before = WritableFileKinds();
             SetWritableFileKinds(TFileKinds::Any);
             try {
                 SafeWriteFile("/dev/null", std::string_view("new content"));
             } catch (...) {
                 SetWritableFileKinds(before);
                 throw;
             }
             SetWritableFileKinds(before);
         }},
        {"the database writer",
         [&] {
             const auto db = std::make_unique<TDatabase>();
             SaveDatabase(*db, target.string());
         }},
    };
    for (const auto& w : writers) {
        ZeroAnswers = 0;
        WritesGiveZero = true;
        bool raised = false;
        try {
            w.Write();
        } catch (const EInOutError&) {
            raised = true;
        }
        WritesGiveZero = false;
        EXPECT_TRUE(raised) << w.What;
        EXPECT_EQ(ZeroAnswers, 1) << w.What << ": the writer asked again after an answer of 0";
        EXPECT_TRUE(Contents(target) == "the user's file") << w.What << ": the target changed";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
    fs::remove_all(dir);
}

} // namespace
