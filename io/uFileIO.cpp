/*
 * Turns system error numbers into EInOutError with the run-time library's texts, and reads the
 * start of a file into memory up to a limit. A process-wide atomic setting records which kinds of
 * file the readers of user-named files take. ReadFileStart opens the file, checks its kind with
 * fstat, then reads into a buffer that grows up to the limit. A small owner closes the descriptor
 * on every way out, including each throw.
 */
#include "uFileIO.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Several system numbers share one library text. Any number not listed keeps its own value as the
// error code and appears in the text as "I/O error N".
EInOutError InOutErrorFromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return EInOutError(IOErrFileNotFound, "File not found");
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return EInOutError(IOErrAccessDenied, "File access denied");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return EInOutError(IOErrDiskFull, "Disk full");
    default:
        return EInOutError(err, "I/O error " + std::to_string(err));
    }
}

void RaiseReadBeyondEnd() {
    throw EInOutError(IOErrReadBeyondEnd, "Read beyond end of file");
}

void RaiseNotRegularFile() {
    throw EInOutError(IOErrNotRegularFile, NotRegularFileText);
}

namespace {
// Atomic, so a kind set once at start is read consistently from any thread. It starts as
// RegularOnly.
std::atomic<TFileKinds> Readable{TFileKinds::RegularOnly};
} // namespace

void SetReadableFileKinds(TFileKinds kinds) {
    Readable = kinds;
}

TFileKinds ReadableFileKinds() {
    return Readable;
}

namespace {
struct TFd {
    int Fd = -1;
    ~TFd() {
        if (Fd >= 0)
            ::close(Fd);
    }
};
} // namespace

std::vector<uint8_t> ReadFileStart(const std::string& fileName, size_t limit, TFileKinds kinds) {
    const bool regularOnly = kinds == TFileKinds::RegularOnly;
    TFd f;
    // Without blocking where only a regular file will do: opening a FIFO for reading
    // otherwise waits for a writer that may never come.
    f.Fd =
        ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
    if (f.Fd < 0)
        throw InOutErrorFromErrno(errno);
    struct stat st {};
    if (::fstat(f.Fd, &st) != 0)
        throw InOutErrorFromErrno(errno);
    // A folder is refused with EISDIR even under Any, so it reports "File access denied" rather
    // than "Not a regular file".
    if (S_ISDIR(st.st_mode))
        throw InOutErrorFromErrno(EISDIR);
    if (regularOnly) {
        if (!S_ISREG(st.st_mode))
            RaiseNotRegularFile();
        // Once the file is known to be regular, O_NONBLOCK is cleared again so that the reads
        // below behave as ordinary blocking reads.
        const int flags = ::fcntl(f.Fd, F_GETFL);
        if (flags < 0 || ::fcntl(f.Fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            throw InOutErrorFromErrno(errno);
    }
    std::vector<uint8_t> data;
    // A regular file in one read, with one byte to spare so that its end is seen without
    // growing the buffer; a pipe or device in growing steps.
    size_t want = 65536;
    // A 1000-byte file with no limit gets a 1001-byte buffer: the first read returns 1000, the
    // next returns 0 into the spare byte, and the buffer never grows. The SIZE_MAX check keeps the
    // +1 from overflowing.
    if (S_ISREG(st.st_mode) && uint64_t(st.st_size) < SIZE_MAX)
        want = size_t(st.st_size) + 1;
    data.resize(std::min(want, limit));
    size_t got = 0;
    while (got < limit) {
        // The buffer doubles while below half the limit, otherwise jumps to the limit, so it never
        // exceeds it. With limit 100000, 65536 goes straight to 100000.
        if (got == data.size())
            data.resize(data.size() < limit / 2 ? data.size() * 2 : limit);
        ssize_t n = ::read(f.Fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw InOutErrorFromErrno(errno);
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    data.resize(got);
    return data;
}

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
    // The declared default kind is Any, not ReadableFileKinds(), and SIZE_MAX means the file is
    // read until read returns 0.
    return ReadFileStart(fileName, SIZE_MAX);
}
