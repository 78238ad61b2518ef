/*
 * Shared helpers for the qm72tr-cli commands. Commands register themselves into one list, and each
 * handler uses the same few steps: split off "-o OUT" and send the command's own messages to
 * standard error when OUT is standard output, check index words, read a database with the reader
 * its content picks, and write the current format through the safe writer. Read and write failures
 * are raised again with the file's path in front of the message, so each handler can report them
 * as they come.
 */
#include "CliCommands.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uLangManager.h"
#include "uSafeFile.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

// A function-local static is built on first use, so TRegisterCommand objects in other files can
// push into it during static initialisation whatever order those files are initialised in.
std::vector<TCommand>& Commands() {
    static std::vector<TCommand> commands;
    return commands;
}

namespace {

// Whether `path` is where standard output goes: "/dev/stdout" and its like, or the file
// standard output was pointed at.
bool NamesStandardOutput(const std::string& path) {
    // Same device and inode means the same file. The result is false when standard output cannot
    // be examined or when `path` does not exist yet, so a new output file is never taken for
    // standard output.
    struct stat target {
    }, standardOutput{};
    return ::fstat(STDOUT_FILENO, &standardOutput) == 0 && ::stat(path.c_str(), &target) == 0 &&
           target.st_dev == standardOutput.st_dev && target.st_ino == standardOutput.st_ino;
}

std::string OutputOptionOf(std::vector<std::string>& args) {
    std::string out;
    // `i` only advances past words that are kept; an erased option shifts the next word into place
    // `i`. When the option appears more than once, the last one wins: "-o a -o b" gives "b".
    for (size_t i = 0; i < args.size();) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            // A trailing "-o" with nothing after it is a usage error rather than an empty name.
            if (i + 1 >= args.size())
                throw TUsageError("option " + a + " needs a file name");
            out = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else if (a.rfind("--output=", 0) == 0) {
            // The 9 characters of "--output=" are dropped: "--output=x.bin" gives "x.bin". A bare
            // "--output=" gives an empty name, which callers treat as no -o at all.
            out = a.substr(9);
            args.erase(args.begin() + long(i));
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

std::string TakeOutputOption(std::vector<std::string>& args) {
    std::string out = OutputOptionOf(args);
    // "-" maps to "/dev/stdout", which the device-and-inode check below then recognises as
    // standard output.
    if (out == "-")
        out = "/dev/stdout";
    // The file goes to standard output: what the command tells goes to standard error,
    // so that standard output holds the file alone.
    if (!out.empty() && NamesStandardOutput(out))
        std::cout.rdbuf(std::cerr.rdbuf());
    return out;
}

// At most six digits and nothing but digits, so std::stoul can never overflow or throw and the
// value is at most 999999. Signs, spaces and empty text are rejected; "007" gives 7.
unsigned ParseIndex(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        throw TUsageError("not an index: '" + text + "'");
    return unsigned(std::stoul(text));
}

// False when either path cannot be stat'ed, so a missing file is never the same as another.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool HasOldExtension(const std::string& path) {
    return DatabaseFormatOfName(path) == TDatabaseFormat::Old;
}

bool ReadDatabaseFile(TDatabase& db, const std::string& path, TReader) {
    std::vector<uint8_t> data;
    try {
        data = ReadFileStart(path, DatabaseReadLimit);
    } catch (const EInOutError& e) {
        // The run-time library's text, with the file it is about.
        throw EInOutError(e.ErrorCode, path + ": " + e.what());
    }
    // The content decides when DatabaseFormatOf recognises it; only when it gives no answer does
    // the name decide. A ".qmd" file that starts like a current-format file is therefore read as
    // current.
    const TDatabaseFormat format = DatabaseFormatOf(data).value_or(DatabaseFormatOfName(path));
    const bool old = format == TDatabaseFormat::Old;
    const TLoadOutcome outcome =
        old ? LoadOldDatabaseFromBuffer(db, data) : LoadDatabaseFromBuffer(db, data);
    // Only a successful load falls through to the return. Both failure outcomes become exceptions
    // carrying the path, so no command continues on a partly loaded `db`.
    switch (outcome.Kind) {
    case TLoadOutcome::Loaded:
        break;
    case TLoadOutcome::FormatError: // the reader's words, with the file they are about
        throw TFormatError(path + ": " + outcome.Message);
    case TLoadOutcome::InOutError:
        throw EInOutError(outcome.ErrorCode, path + ": " + outcome.Message);
    }
    return old;
}

void WriteDatabaseFile(const TDatabase& db, const std::string& path) {
    try {
        // SaveDatabaseToBuffer always produces the current format, whichever reader loaded `db`.
        SafeWriteFile(path, SaveDatabaseToBuffer(db));
    } catch (const EInOutError& e) {
        throw EInOutError(e.ErrorCode, path + ": " + e.what());
    }
}

void UseBuiltInCodePage() {
    SetAnsiCodePage(AnsiCodePageOfLanguage(TLangManager::DefaultLangID));
}

} // namespace cli
