// The file layer's errors and its bounded reader. Every reader and writer of the
// programs reports a failure of the system as an EInOutError carrying the run-time
// library's text ("File not found", "File access denied", "Disk full", ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// An input/output failure; the message is the run-time library's text.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int errorCode, const std::string& message)
        : std::runtime_error(message), ErrorCode(errorCode) {}
    int ErrorCode;
};

// Error numbers of the run-time library that have a text of their own.
constexpr int IOErrFileNotFound = 2;
constexpr int IOErrAccessDenied = 5;
constexpr int IOErrReadBeyondEnd = 100;
constexpr int IOErrDiskFull = 101;
// Our own: a pipe, a device, a socket or a folder where the window program wants a
// regular file ("Not a regular file"). Above every error number of the system.
constexpr int IOErrNotRegularFile = 1001;
inline constexpr const char* NotRegularFileText = "Not a regular file";

// The exception for an error number: "File not found", ... or "I/O error N".
EInOutError InOutErrorFromErrno(int err);
[[noreturn]] void RaiseReadBeyondEnd();
[[noreturn]] void RaiseNotRegularFile();

// Which files a reader or writer takes. The command-line companion reads from pipes
// and writes to devices and FIFOs; the window program takes regular files only, so that
// a FIFO nobody feeds or reads can never hold it up.
enum class TFileKinds { Any, RegularOnly };

// The first `limit` bytes of a file (all of a shorter one), with the run-time library's
// errors. A pipe or device is read until its end or the limit. With RegularOnly the file
// is opened without blocking and anything but a regular file is refused
// (IOErrNotRegularFile) before a byte is read.
std::vector<uint8_t> ReadFileStart(const std::string& fileName, size_t limit,
                                   TFileKinds kinds = TFileKinds::Any);
// What the readers of files the user names (transponder and channel lists, databases to
// compare, translation files) take: RegularOnly unless the program sets Any at its start,
// as the command-line companion does, which reads pipes and standard input.
void SetReadableFileKinds(TFileKinds kinds);
TFileKinds ReadableFileKinds();

// The whole file in memory, with the run-time library's errors.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName);
