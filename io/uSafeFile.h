// The one way the programs write a file: the database and its working copy, the copy
// to the chosen target, backups, workbooks, CSV, satellites.xml, translation files and
// QM72TR.ini all go through it.
//
// A regular file (or a new one) is written through a temporary file with a unique name,
// created exclusively in the target's folder; every write and the sync are checked, and
// only a complete file is renamed over the target. A failure therefore leaves the old
// file exactly as it was and no temporary file behind. Beyond that:
// - Symbolic links are followed to the file they name, and that file is replaced; the
//   links stay links. A dangling link gets the file it points to created.
// - What a target may be besides a regular file is the program's choice (TFileKinds):
//   - The window program (and any program that says nothing) writes regular files only:
//     a FIFO, a device, a socket or a descriptor of its own is refused with
//     IOErrNotRegularFile ("Not a regular file"), so nothing can hold it up.
//   - The command-line companion (TFileKinds::Any) writes a character device such as
//     /dev/null or a FIFO in place, without a temporary file, so such a node is never
//     replaced; and a name for one of its own descriptors (/dev/stdout, /dev/fd/N,
//     /proc/self/fd/N, also through links) is written to that descriptor, so standard
//     output appended to a file (>>) gets the bytes at its end and the file is never
//     renamed over. Block devices and sockets are refused ("File access denied").
//   Whatever is written in place is synced too; a node that has nothing to sync (a pipe,
//   a terminal) is no failure.
// - Folders are refused ("File access denied").
// - A read-only target is refused with "File access denied" and left untouched, also
//   for a user who may write anything (root): a file whose mode grants nobody write
//   access, or that the effective user may not write (faccessat with AT_EACCESS), is
//   read-only. The same holds for the folder that must take the temporary file.
// - The new file keeps the old file's mode (and, where the user may set them, its owner
//   and group); a new file gets 0666 less the umask.
// - A save writes a new file: further hard links to the old file keep the old content
//   (the usual safe-save behaviour; writing in place would risk the content of every
//   link on a failed write).
// - The temporary file's name tells the target and the process that made it. A process
//   killed in the middle of a save leaves its temporary file behind; the next successful
//   write to the same target removes such leftovers of that target whose process is
//   gone (only names of that pattern, only regular files of the user's own).
// File names are byte strings, used as they are (no change of encoding).
#pragma once

#include "uFileIO.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

// Writes `data` as the whole content of `fileName`, taking the targets that
// WritableFileKinds() allows. Failures raise EInOutError with the run-time library's
// text: "File not found", "File access denied", "Disk full", "Not a regular file", or
// "I/O error N".
void SafeWriteFile(const std::string& fileName, std::span<const uint8_t> data);
void SafeWriteFile(const std::string& fileName, std::string_view text);
// The same with the kinds of target given.
void SafeWriteFile(const std::string& fileName, std::span<const uint8_t> data, TFileKinds kinds);

// What SafeWriteFile takes besides regular files in this program: RegularOnly unless the
// program sets Any at its start (the command-line companion does).
void SetWritableFileKinds(TFileKinds kinds);
TFileKinds WritableFileKinds();

// Removes what killed saves left in `folder` whatever their target: temporary files of
// the writer's pattern made by a process that is gone (only regular files of the user's
// own). For a folder of files with changing names (backups), where the next write to the
// same target, which removes its own leftovers, never comes.
void RemoveSaveLeftoversIn(const std::string& folder);
// True when no process `pid` exists (a process of another user still counts as there).
bool ProcessIsGone(long pid);

// What a program that writes FIFOs (TFileKinds::Any) says when a FIFO has had no reader
// for a second: called once per write, which then waits on for the reader. Without a
// notice the write waits silently.
void SetFifoWaitNotice(void (*notice)(const std::string& fifo));

// The name prefix of the temporary files, for tests that look for leftovers.
inline constexpr std::string_view SafeFileTempPrefix = ".qm72tr-save-";
// The temporary file name that process `pid` uses for `target` before its six random
// characters: "<folder>/.qm72tr-save-<target's name, at most 100 bytes>.<pid>.".
std::string SafeFileTempStem(const std::string& target, pid_t pid);

// The system calls through which the writer puts bytes on the disk, for tests that make
// one of them fail as a full or broken disk does. The programs never change them.
struct TSafeFileCalls {
    ssize_t (*Write)(int fd, const void* data, size_t size);
    int (*Sync)(int fd);
    int (*Rename)(const char* from, const char* to);
};
TSafeFileCalls& SafeFileCalls();
