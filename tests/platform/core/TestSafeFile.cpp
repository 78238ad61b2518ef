// The one writer of every file, over the targets a user (or a mistake) can hand it.
// Each case asserts the bytes of every file it involves afterwards and that no
// temporary file is left. The tests may run as root, who passes every permission test:
// read-only means a mode without write bits, which the writer refuses for everyone.
// Failures of the disk (a sync or a rename that fails, a write that makes no progress)
// come through the writer's system-call seam.
#include "uSafeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The bytes of a file against what it should hold, without printing 20000 bytes.
::testing::AssertionResult Holds(const fs::path& path, const std::string& expected) {
    const std::string actual = Content(path);
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path << " holds " << actual.size() << " other bytes than the " << expected.size()
           << " expected";
}

// Where a link points, or "" for anything that is no link.
std::string LinkOf(const fs::path& path) {
    std::error_code ec;
    return fs::read_symlink(path, ec).string();
}

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// A file size limit that makes any write past it fail with EFBIG, as a full disk does.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = Old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    struct rlimit Old {};
    void (*OldHandler)(int);
};

// What a case leaves to check: the folder's entries after the write.
struct TWriteCase {
    const char* What;
    // Makes the files of the case in `dir`; returns the name handed to the writer.
    std::function<fs::path(const fs::path& dir)> Setup;
    std::optional<std::string> Error; // the EInOutError text, or success
    // Checks every file involved, given the folder and the new content.
    std::function<void(const fs::path& dir, const std::string& data)> Check;
    rlim_t FileSizeLimit = 0; // 0: none
    bool ReadFifo = false;    // a reader takes what the writer sends to the FIFO
    // The kinds of target the writer takes; none: the program's setting (regular files
    // only, as nothing in this test program says otherwise).
    std::optional<TFileKinds> Kinds = TFileKinds::Any;
    // System calls that fail as a broken or full disk does; none: the system's own.
    std::optional<TSafeFileCalls> Calls = std::nullopt;
};

// The system's calls with one of them failing.
TSafeFileCalls SyncFails() {
    TSafeFileCalls calls = SafeFileCalls();
    calls.Sync = [](int) {
        errno = EIO;
        return -1;
    };
    return calls;
}
TSafeFileCalls RenameFails() {
    TSafeFileCalls calls = SafeFileCalls();
    calls.Rename = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    return calls;
}
TSafeFileCalls WriteMakesNoProgress() {
    TSafeFileCalls calls = SafeFileCalls();
    calls.Write = [](int, const void*, size_t) -> ssize_t { return 0; };
    return calls;
}

// Puts the system's calls back on every way out of a case.
class TCallsOverride {
public:
    explicit TCallsOverride(const std::optional<TSafeFileCalls>& calls) : Saved(SafeFileCalls()) {
        if (calls)
            SafeFileCalls() = *calls;
    }
    ~TCallsOverride() { SafeFileCalls() = Saved; }

private:
    TSafeFileCalls Saved;
};

const std::string OldBytes = "the installer's work of days";

// An existing file that a failed write must leave as it was.
fs::path OldFile(const fs::path& dir) {
    Put(dir / "old.db5", OldBytes);
    return dir / "old.db5";
}
void OldFileKept(const fs::path& dir, const std::string&) {
    EXPECT_TRUE(Holds(dir / "old.db5", OldBytes));
}

std::string NewBytes() {
    std::string data(20000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 3);
    return data;
}

} // namespace

TEST(SafeFile, EveryKindOfTargetKeepsOrReplacesExactlyWhatItShould) {
    const mode_t mask = ::umask(022);
    const TWriteCase cases[] = {
        {"a new file", [](const fs::path& d) { return d / "new.db5"; }, std::nullopt,
         [](const fs::path& d, const std::string& data) {
             EXPECT_TRUE(Holds(d / "new.db5", data));
             EXPECT_EQ(ModeOf(d / "new.db5") & 07777, 0644u);
         }},
        {"an existing file keeps its mode",
         [](const fs::path& d) {
             Put(d / "old.db5", OldBytes);
             ::chmod((d / "old.db5").c_str(), 0604);
             return d / "old.db5";
         },
         std::nullopt,
         [](const fs::path& d, const std::string& data) {
             EXPECT_TRUE(Holds(d / "old.db5", data));
             EXPECT_EQ(ModeOf(d / "old.db5") & 07777, 0604u);
         }},
        {"a full disk over an existing file",
         [](const fs::path& d) {
             Put(d / "old.db5", OldBytes);
             return d / "old.db5";
         },
         "Disk full",
         [](const fs::path& d, const std::string&) { EXPECT_TRUE(Holds(d / "old.db5", OldBytes)); },
         4096},
        {"a full disk for a new file", [](const fs::path& d) { return d / "new.db5"; }, "Disk full",
         [](const fs::path& d, const std::string&) { EXPECT_FALSE(fs::exists(d / "new.db5")); },
         4096},
        {"a read-only file",
         [](const fs::path& d) {
             Put(d / "old.db5", OldBytes);
             ::chmod((d / "old.db5").c_str(), 0444);
             return d / "old.db5";
         },
         "File access denied",
         [](const fs::path& d, const std::string&) {
             EXPECT_TRUE(Holds(d / "old.db5", OldBytes));
             EXPECT_EQ(ModeOf(d / "old.db5") & 07777, 0444u);
         }},
        {"a file in a read-only folder",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             Put(d / "ro" / "old.db5", OldBytes);
             ::chmod((d / "ro").c_str(), 0555);
             return d / "ro" / "old.db5";
         },
         "File access denied",
         [](const fs::path& d, const std::string&) {
             EXPECT_TRUE(Holds(d / "ro" / "old.db5", OldBytes));
             EXPECT_EQ(std::distance(fs::directory_iterator(d / "ro"), {}), 1);
             ::chmod((d / "ro").c_str(), 0755);
         }},
        {"a folder as the target",
         [](const fs::path& d) {
             fs::create_directory(d / "folder.db5");
             return d / "folder.db5";
         },
         "File access denied",
         [](const fs::path& d, const std::string&) {
             EXPECT_TRUE(fs::is_directory(d / "folder.db5"));
             EXPECT_TRUE(fs::is_empty(d / "folder.db5"));
         }},
        {"a folder that does not exist",
         [](const fs::path& d) { return d / "missing" / "new.db5"; }, "File not found",
         [](const fs::path& d, const std::string&) { EXPECT_FALSE(fs::exists(d / "missing")); }},
        {"a FIFO is written in place",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe").c_str(), 0600);
             return d / "pipe";
         },
         std::nullopt,
         [](const fs::path& d, const std::string&) { EXPECT_TRUE(S_ISFIFO(ModeOf(d / "pipe"))); },
         0, true},
        {"a link to a character device stays a link to it",
         [](const fs::path& d) {
             fs::create_symlink("/dev/null", d / "null.db5");
             return d / "null.db5";
         },
         std::nullopt,
         [](const fs::path& d, const std::string&) {
             EXPECT_EQ(LinkOf(d / "null.db5"), "/dev/null");
             EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
         }},
        {"a link to a regular file replaces the file, the link stays",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             Put(d / "real" / "file.db5", OldBytes);
             fs::create_symlink("real/file.db5", d / "link.db5");
             return d / "link.db5";
         },
         std::nullopt,
         [](const fs::path& d, const std::string& data) {
             EXPECT_EQ(LinkOf(d / "link.db5"), "real/file.db5");
             EXPECT_TRUE(Holds(d / "real" / "file.db5", data));
             EXPECT_EQ(std::distance(fs::directory_iterator(d / "real"), {}), 1);
         }},
        {"a dangling link gets the file it points to",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             fs::create_symlink("real/new.db5", d / "link.db5");
             return d / "link.db5";
         },
         std::nullopt,
         [](const fs::path& d, const std::string& data) {
             EXPECT_EQ(LinkOf(d / "link.db5"), "real/new.db5");
             EXPECT_TRUE(Holds(d / "real" / "new.db5", data));
         }},
        {"a second hard link keeps the old content: a save writes a new file",
         [](const fs::path& d) {
             Put(d / "old.db5", OldBytes);
             fs::create_hard_link(d / "old.db5", d / "other.db5");
             return d / "old.db5";
         },
         std::nullopt,
         [](const fs::path& d, const std::string& data) {
             EXPECT_TRUE(Holds(d / "old.db5", data));
             EXPECT_TRUE(Holds(d / "other.db5", OldBytes));
         }},
        {.What = "a FIFO where only regular files are written: refused, nothing waits for a "
                 "reader",
         .Setup =
             [](const fs::path& d) {
                 ::mkfifo((d / "pipe").c_str(), 0600);
                 return d / "pipe";
             },
         .Error = "Not a regular file",
         .Check = [](const fs::path& d,
                     const std::string&) { EXPECT_TRUE(S_ISFIFO(ModeOf(d / "pipe"))); },
         .Kinds = std::nullopt},
        {.What = "a link to a character device where only regular files are written",
         .Setup =
             [](const fs::path& d) {
                 fs::create_symlink("/dev/null", d / "null.db5");
                 return d / "null.db5";
             },
         .Error = "Not a regular file",
         .Check = [](const fs::path& d,
                     const std::string&) { EXPECT_EQ(LinkOf(d / "null.db5"), "/dev/null"); },
         .Kinds = TFileKinds::RegularOnly},
        {.What = "a folder where only regular files are written: access denied as ever",
         .Setup =
             [](const fs::path& d) {
                 fs::create_directory(d / "folder.db5");
                 return d / "folder.db5";
             },
         .Error = "File access denied",
         .Check = [](const fs::path& d,
                     const std::string&) { EXPECT_TRUE(fs::is_directory(d / "folder.db5")); },
         .Kinds = TFileKinds::RegularOnly},
        {.What = "a device written in place is synced: a failed sync is reported",
         .Setup = [](const fs::path&) { return fs::path("/dev/null"); },
         .Error = "I/O error 5",
         .Check = [](const fs::path&, const std::string&) {},
         .Calls = SyncFails()},
        {.What = "a failed sync of the temporary file keeps the old file",
         .Setup = OldFile,
         .Error = "I/O error 5",
         .Check = OldFileKept,
         .Calls = SyncFails()},
        {.What = "a failed rename keeps the old file",
         .Setup = OldFile,
         .Error = "I/O error 5",
         .Check = OldFileKept,
         .Calls = RenameFails()},
        {.What = "a write that makes no progress ends as a full disk, not in a loop",
         .Setup = [](const fs::path& d) { return d / "new.db5"; },
         .Error = "Disk full",
         .Check = [](const fs::path& d,
                     const std::string&) { EXPECT_FALSE(fs::exists(d / "new.db5")); },
         .Calls = WriteMakesNoProgress()},
        {"a name that is not UTF-8 keeps its bytes",
         [](const fs::path& d) { return d / "caf\xe9.db5"; }, std::nullopt,
         [](const fs::path& d, const std::string& data) {
             ASSERT_EQ(std::distance(fs::directory_iterator(d), {}), 1);
             EXPECT_EQ(fs::directory_iterator(d)->path().filename().native(), "caf\xe9.db5");
             EXPECT_TRUE(Holds(d / "caf\xe9.db5", data));
         }},
    };
    const std::string data = NewBytes();
    for (const TWriteCase& c : cases) {
        SCOPED_TRACE(c.What);
        char tmpl[] = "/tmp/qm72tr-safe-XXXXXX";
        const fs::path dir = ::mkdtemp(tmpl);
        const fs::path target = c.Setup(dir);

        std::string fromFifo;
        std::thread reader;
        if (c.ReadFifo)
            reader = std::thread([&] { fromFifo = Content(target); });
        std::optional<std::string> error;
        {
            std::optional<TFileSizeLimit> limit;
            if (c.FileSizeLimit)
                limit.emplace(c.FileSizeLimit);
            const TCallsOverride calls(c.Calls);
            const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()),
                                                 data.size());
            try {
                if (c.Kinds)
                    SafeWriteFile(target.string(), bytes, *c.Kinds);
                else
                    SafeWriteFile(target.string(), bytes);
            } catch (const EInOutError& e) {
                error = e.what();
            }
        }
        if (reader.joinable())
            reader.join();
        EXPECT_EQ(error, c.Error);
        if (c.ReadFifo) {
            EXPECT_TRUE(fromFifo == data) << fromFifo.size() << " bytes through the FIFO";
        }
        c.Check(dir, data);
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            EXPECT_FALSE(entry.path().filename().string().starts_with(SafeFileTempPrefix))
                << entry.path();
        fs::remove_all(dir);
    }
    ::umask(mask);
}

// A name for one of the program's own descriptors (what /dev/stdout is) is written to
// that descriptor: a file it appends to gets the bytes at its end and stays the same
// file, never renamed over. Where only regular files are written, it is refused.
TEST(SafeFile, OwnDescriptorsAreWrittenWhereTheyPoint) {
    char tmpl[] = "/tmp/qm72tr-safe-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    const fs::path file = dir / "log.txt";
    Put(file, OldBytes);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    fs::create_symlink("/dev/fd/" + std::to_string(fd), dir / "out.db5");
    const std::string names[] = {"/proc/self/fd/" + std::to_string(fd),
                                 "/dev/fd/" + std::to_string(fd), (dir / "out.db5").string()};
    std::string expected = OldBytes;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SafeWriteFile(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("data;"), 5),
                      TFileKinds::Any);
        expected += "data;";
        EXPECT_TRUE(Holds(file, expected));
        try {
            SafeWriteFile(name, std::string_view("never"));
            ADD_FAILURE() << "written where only regular files are";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "Not a regular file");
            EXPECT_EQ(e.ErrorCode, IOErrNotRegularFile);
        }
        EXPECT_TRUE(Holds(file, expected));
    }
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(LinkOf(dir / "out.db5"), "/dev/fd/" + std::to_string(fd));
    ::close(fd);
    fs::remove_all(dir);
}

// A save killed in the middle leaves its temporary file; the next successful write to
// the same target removes it, and nothing else: not the leftovers of another target,
// not a temporary file whose process still runs, not a file of the user's that merely
// looks alike.
TEST(SafeFile, ALaterSaveRemovesTheLeftoversOfKilledSavesOfItsTarget) {
    char tmpl[] = "/tmp/qm72tr-safe-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    const fs::path target = dir / "backup.db5";
    Put(target, OldBytes);
    const std::string data = NewBytes();

    // A save killed while it writes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SafeFileCalls().Write = [](int, const void*, size_t) -> ssize_t {
            ::raise(SIGKILL);
            return -1;
        };
        try {
            SafeWriteFile(target.string(), std::string_view(data));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(SafeFileTempPrefix))
            leftovers.push_back(entry.path());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_TRUE(leftovers[0].string().starts_with(SafeFileTempStem(target.string(), child)));
    EXPECT_TRUE(Holds(target, OldBytes));

    // What must stay: the same pattern for another target, a live process's file (ours),
    // a name that is not of the pattern, and a link of the pattern.
    const std::vector<fs::path> others = {
        SafeFileTempStem((dir / "other.db5").string(), child) + "abcdef",
        SafeFileTempStem(target.string(), ::getpid()) + "abcdef",
        SafeFileTempStem(target.string(), child) + "notes.txt",
        std::string(dir / SafeFileTempPrefix) + "backup.db5",
    };
    for (const fs::path& other : others)
        Put(other, "mine");
    const fs::path link = SafeFileTempStem(target.string(), child) + "linkto";
    fs::create_symlink(others[0], link);

    SafeWriteFile(target.string(), std::string_view(data));
    EXPECT_TRUE(Holds(target, data));
    EXPECT_FALSE(fs::exists(leftovers[0]));
    for (const fs::path& other : others)
        EXPECT_TRUE(Holds(other, "mine")) << other;
    EXPECT_EQ(LinkOf(link), others[0].string());
    fs::remove_all(dir);
}
