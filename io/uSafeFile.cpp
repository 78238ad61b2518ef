#include "uSafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int err) {
    throw InOutErrorFromErrno(err);
}

std::atomic<TFileKinds> Writable{TFileKinds::RegularOnly};

// Closes on every way out unless the descriptor was closed on purpose.
struct TFd {
    int Fd = -1;
    TFd() = default;
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (Fd >= 0)
            ::close(Fd);
    }
    // Closes now and reports a failure (a write the system kept back may fail here).
    void Close() {
        const int fd = Fd;
        Fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            Fail(errno);
    }
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteAll(int fd, std::span<const uint8_t> data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = SafeFileCalls().Write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        if (n == 0) // no progress and no error: no room
            Fail(ENOSPC);
        done += size_t(n);
    }
}

// The sync of what was written in place. Pipes, terminals and most character devices
// have nothing to sync and say so (EINVAL, ENOTSUP); any other failure is one.
void SyncInPlace(int fd) {
    if (SafeFileCalls().Sync(fd) == 0)
        return;
    const int err = errno;
    if (err == EINVAL || err == ENOTSUP || err == EOPNOTSUPP || err == EROFS || err == EINTR)
        return;
    Fail(err);
}

// Refuses what nobody may write, whoever asks: root passes every permission test, so
// the mode's write bits are looked at as well.
void RequireWritable(const std::string& path, const struct stat& st, int access) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        Fail(EACCES);
    if (::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) != 0)
        Fail(errno);
}

std::string LinkTarget(const std::string& path) {
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
    if (n < 0)
        Fail(errno);
    if (size_t(n) >= sizeof link)
        Fail(ENAMETOOLONG);
    const std::string to(link, size_t(n));
    return to.starts_with('/') ? to : FolderOf(path) + "/" + to;
}

// The name a chain of symbolic links ends in when its last link names nothing yet.
std::string EndOfDanglingLinks(const std::string& fileName) {
    std::string path = fileName;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return path;
            Fail(errno);
        }
        if (!S_ISLNK(st.st_mode))
            return path;
        path = LinkTarget(path);
    }
    Fail(ELOOP);
}

// "123" as a number, or -1 for anything that is not only digits.
long Digits(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return -1;
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The descriptor of this process that `path` names as /proc/<our pid>/fd/N or
// /proc/<our pid>/task/<tid>/fd/N (where /dev/fd, /proc/self and /proc/thread-self
// lead), or -1.
int OwnDescriptorOfProcPath(const std::string& path) {
    char* real = ::realpath(FolderOf(path).c_str(), nullptr);
    if (!real)
        return -1;
    const std::string folder(real);
    std::free(real);
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/";
    if (!folder.starts_with(own))
        return -1;
    const std::string_view rest = std::string_view(folder).substr(own.size());
    // "fd" or "task/<tid>/fd"
    if (rest != "fd" && !(rest.starts_with("task/") && rest.ends_with("/fd") && rest.size() > 8 &&
                          Digits(rest.substr(5, rest.size() - 8)) >= 0))
        return -1;
    const long fd = Digits(NameOf(path));
    return fd >= 0 && fd <= INT_MAX ? int(fd) : -1;
}

// The descriptor of this process a name stands for, directly or through links
// (/dev/stdout, /dev/fd/1, /proc/self/fd/1), or -1 for any other name.
int OwnDescriptorOf(const std::string& fileName) {
    std::string path = fileName;
    for (int hops = 0; hops <= 40; ++hops) {
        if (const int fd = OwnDescriptorOfProcPath(path); fd >= 0)
            return fd;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return -1;
        path = LinkTarget(path);
    }
    return -1;
}

// One of our own descriptors: the bytes go where it points, at its offset (its end when
// it appends), and what it points to stays as it is.
void WriteToDescriptor(int fd, std::span<const uint8_t> data) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        Fail(errno);
    if (S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode))
        Fail(EACCES);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        Fail(errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        Fail(EACCES);
    WriteAll(fd, data);
    SyncInPlace(fd);
}

std::atomic<void (*)(const std::string&)> FifoWaitNotice{nullptr};

// A FIFO opened for writing, which waits for a reader: when none has come after a second,
// the program's notice is given once, then the open waits on.
int OpenFifo(const std::string& path) {
    constexpr int Flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const int fd = ::open(path.c_str(), Flags | O_NONBLOCK);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) // ENXIO: no reader yet
            return -1;
        const auto notice = FifoWaitNotice.load();
        if (notice && std::chrono::steady_clock::now() - start >= std::chrono::seconds(1)) {
            notice(path);
            return ::open(path.c_str(), Flags);
        }
        ::usleep(20000);
    }
}

// A device or FIFO takes the bytes where it is.
void WriteInPlace(const std::string& path, const struct stat& st, std::span<const uint8_t> data) {
    if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))
        Fail(EACCES); // block devices, sockets
    RequireWritable(path, st, W_OK);
    TFd f;
    f.Fd = S_ISFIFO(st.st_mode) ? OpenFifo(path)
                                : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (f.Fd < 0)
        Fail(errno);
    WriteAll(f.Fd, data);
    SyncInPlace(f.Fd);
    f.Close();
}

// The start of the temporary files' names for `target`: ".qm72tr-save-<name>.", the name
// cut to 100 bytes to leave room for the pid and the random part within 255 bytes.
std::string TempNameStart(const std::string& target) {
    return std::string(SafeFileTempPrefix) + NameOf(target).substr(0, 100) + ".";
}

// Removes the temporary files that killed saves left in `folder`: names starting with
// `start`, then "<pid>.XXXXXX" (with `anyTarget`, "<target's name>.<pid>.XXXXXX"), made by
// a process that is gone, regular files of the user's own. Anything else stays.
void RemoveLeftovers(const std::string& folder, const std::string& start, bool anyTarget) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(start))
            continue;
        // "[<name>.]<pid>.XXXXXX"
        const std::string_view rest = name.substr(start.size());
        if (rest.size() < 8 || rest[rest.size() - 7] != '.')
            continue;
        std::string_view head = rest.substr(0, rest.size() - 7);
        if (const auto dot = head.rfind('.'); dot != std::string_view::npos) {
            if (!anyTarget)
                continue;
            head.remove_prefix(dot + 1);
        }
        const long pid = Digits(head);
        if (pid <= 0 || pid == ::getpid() || !ProcessIsGone(pid))
            continue; // its process may still be saving
        const std::string path = folder + "/" + std::string(name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The leftovers of killed saves of `target`.
void RemoveLeftovers(const std::string& target) {
    RemoveLeftovers(FolderOf(target), TempNameStart(target), false);
}

// A regular file, or a new one: a complete temporary file renamed over it.
void Replace(const std::string& target, const struct stat* old, std::span<const uint8_t> data) {
    const std::string folder = FolderOf(target);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0)
        Fail(errno);
    RequireWritable(folder, folderStat, W_OK | X_OK);
    if (old)
        RequireWritable(target, *old, W_OK);

    std::string temp = SafeFileTempStem(target, ::getpid()) + "XXXXXX";
    TFd f;
    f.Fd = ::mkostemp(temp.data(), O_CLOEXEC); // O_EXCL: never an existing name or link
    if (f.Fd < 0)
        Fail(errno);
    try {
        mode_t mode;
        if (old) {
            // The owner where the user may set it; a failure keeps the user's own.
            if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
                ::fchown(f.Fd, old->st_uid, old->st_gid) != 0 &&
                ::fchown(f.Fd, uid_t(-1), old->st_gid) != 0) {
                // The new file stays the user's own.
            }
            mode = old->st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(f.Fd, mode) != 0)
            Fail(errno);
        WriteAll(f.Fd, data);
        if (SafeFileCalls().Sync(f.Fd) != 0)
            Fail(errno);
        f.Close();
        if (SafeFileCalls().Rename(temp.c_str(), target.c_str()) != 0)
            Fail(errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The new name on the disk as well. The file is complete and in place by now, so a
    // folder that cannot be synced (some file systems refuse) is no failure of the save.
    TFd dir;
    dir.Fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.Fd >= 0)
        ::fsync(dir.Fd);
    RemoveLeftovers(target);
}

ssize_t SystemWrite(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int SystemSync(int fd) {
    return ::fsync(fd);
}
int SystemRename(const char* from, const char* to) {
    return ::rename(from, to);
}

} // namespace

TSafeFileCalls& SafeFileCalls() {
    static TSafeFileCalls calls{SystemWrite, SystemSync, SystemRename};
    return calls;
}

void SetWritableFileKinds(TFileKinds kinds) {
    Writable = kinds;
}

TFileKinds WritableFileKinds() {
    return Writable;
}

void SetFifoWaitNotice(void (*notice)(const std::string& fifo)) {
    FifoWaitNotice = notice;
}

bool ProcessIsGone(long pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void RemoveSaveLeftoversIn(const std::string& folder) {
    RemoveLeftovers(folder, std::string(SafeFileTempPrefix), true);
}

std::string SafeFileTempStem(const std::string& target, pid_t pid) {
    return FolderOf(target) + "/" + TempNameStart(target) + std::to_string(pid) + ".";
}

void SafeWriteFile(const std::string& fileName, std::span<const uint8_t> data, TFileKinds kinds) {
    if (fileName.empty())
        Fail(ENOENT);
    const bool any = kinds == TFileKinds::Any;
    if (const int fd = OwnDescriptorOf(fileName); fd >= 0) {
        if (!any)
            RaiseNotRegularFile();
        WriteToDescriptor(fd, data);
        return;
    }
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            if (S_ISDIR(st.st_mode))
                Fail(EISDIR);
            if (!any)
                RaiseNotRegularFile();
            // Through the name as given: a device node that links lead to.
            WriteInPlace(fileName, st, data);
            return;
        }
        char* real = ::realpath(fileName.c_str(), nullptr);
        if (!real)
            Fail(errno);
        const std::string target(real);
        std::free(real);
        Replace(target, &st, data);
        return;
    }
    if (errno != ENOENT)
        Fail(errno);
    Replace(EndOfDanglingLinks(fileName), nullptr, data);
}

void SafeWriteFile(const std::string& fileName, std::span<const uint8_t> data) {
    SafeWriteFile(fileName, data, WritableFileKinds());
}

void SafeWriteFile(const std::string& fileName, std::string_view text) {
    SafeWriteFile(fileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()),
                                                     text.size()));
}
