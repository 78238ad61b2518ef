#include "uSafeFile.h"

#include "uDatabase.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int err) {
    throw InOutErrorFromErrno(err);
}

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

void WriteAll(int fd, std::span<const uint8_t> data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        if (n == 0)
            Fail(ENOSPC);
        done += size_t(n);
    }
}

// Refuses what nobody may write, whoever asks: root passes every permission test, so
// the mode's write bits are looked at as well.
void RequireWritable(const std::string& path, const struct stat& st, int access) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        Fail(EACCES);
    if (::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) != 0)
        Fail(errno);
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
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0)
            Fail(errno);
        if (size_t(n) >= sizeof link)
            Fail(ENAMETOOLONG);
        const std::string to(link, size_t(n));
        path = to.starts_with('/') ? to : FolderOf(path) + "/" + to;
    }
    Fail(ELOOP);
}

// A device or FIFO takes the bytes where it is; there is nothing to sync.
void WriteInPlace(const std::string& path, const struct stat& st, std::span<const uint8_t> data) {
    if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))
        Fail(EACCES); // folders, block devices, sockets
    RequireWritable(path, st, W_OK);
    TFd f;
    f.Fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (f.Fd < 0)
        Fail(errno);
    WriteAll(f.Fd, data);
    f.Close();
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

    std::string temp = folder + "/" + std::string(SafeFileTempPrefix) + "XXXXXX";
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
        if (::fsync(f.Fd) != 0)
            Fail(errno);
        f.Close();
        if (::rename(temp.c_str(), target.c_str()) != 0)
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
}

} // namespace

void SafeWriteFile(const std::string& fileName, std::span<const uint8_t> data) {
    if (fileName.empty())
        Fail(ENOENT);
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            // Through the name as given: /dev/stdout reaches a pipe that has no path.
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

void SafeWriteFile(const std::string& fileName, std::string_view text) {
    SafeWriteFile(fileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()),
                                                     text.size()));
}
