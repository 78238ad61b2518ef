// The one way the program writes a file: the database and its working copy, the copy
// to the chosen target, workbooks, translation files and QM72TR.ini all go through it.
//
// A regular file (or a new one) is written through a temporary file with a unique name,
// created exclusively in the target's folder; every write and the sync are checked, and
// only a complete file is renamed over the target. A failure therefore leaves the old
// file exactly as it was and no temporary file behind. Beyond that:
// - Symbolic links are followed to the file they name, and that file is replaced; the
//   links stay links. A dangling link gets the file it points to created.
// - A target that exists and is no regular file after following the links (a character
//   device such as /dev/stdout or /dev/null, a FIFO) is written in place, without a
//   temporary file, so such a node is never replaced. Block devices, sockets and folders
//   are refused ("File access denied").
// - A read-only target is refused with "File access denied" and left untouched, also
//   for a user who may write anything (root): a file whose mode grants nobody write
//   access, or that the effective user may not write (faccessat with AT_EACCESS), is
//   read-only. The same holds for the folder that must take the temporary file.
// - The new file keeps the old file's mode (and, where the user may set them, its owner
//   and group); a new file gets 0666 less the umask.
// - A save writes a new file: further hard links to the old file keep the old content
//   (the usual safe-save behaviour; writing in place would risk the content of every
//   link on a failed write).
// File names are byte strings, used as they are (no change of encoding).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Writes `data` as the whole content of `fileName`. Failures raise EInOutError (see
// uDatabase.h) with the run-time library's text: "File not found", "File access
// denied", "Disk full", or "I/O error N".
void SafeWriteFile(const std::string& fileName, std::span<const uint8_t> data);
void SafeWriteFile(const std::string& fileName, std::string_view text);

// The name prefix of the temporary files, for tests that look for leftovers.
inline constexpr std::string_view SafeFileTempPrefix = ".qm72tr-save-";
