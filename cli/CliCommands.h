// The subcommands of qm72tr-cli. Each command registers itself with a name, a usage
// line and a handler; handlers return the process exit code.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct TDatabase;
class QPageSize;

namespace cli {

enum TExitCode { ExitOk = 0, ExitIoError = 1, ExitFormatError = 2 };

// A wrong call: the message and the usage line go to stderr, exit code 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the reader rejected or content that cannot be used: exit code 2.
class TFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened, read or written, the message naming it: exit code 1.
class TIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TCommand {
    std::string Name;
    std::string Usage;   // arguments after the name
    std::string Summary; // one line for --help
    int (*Run)(const std::vector<std::string>& args);
};

std::vector<TCommand>& Commands();

struct TRegisterCommand {
    explicit TRegisterCommand(TCommand command) { Commands().push_back(std::move(command)); }
};

// Splits "-o OUT" (or "--output OUT", "--output=OUT") out of the arguments. "-" is
// standard output ("/dev/stdout"); when OUT is where standard output goes, what the
// command prints on standard output goes to standard error from now on.
std::string TakeOutputOption(std::vector<std::string>& args);
// Splits "--page SIZE" (or "--page=SIZE") out of the arguments: a4 or letter, in any
// letter case, into `size` (left as it is when none is given). Gives whether it was given.
bool TakePageOption(std::vector<std::string>& args, QPageSize& size);
// A 0-based index argument; anything else is a usage error.
unsigned ParseIndex(const std::string& text);

// Reads a database into `db` with the reader its first byte picks (the current format's header
// byte 160, the old format's "E"; for any other first byte the extension: ".qmd" in any
// case is the old format), the same way for every command. Pipes and devices are read
// too. A reader message raises TFormatError, so no command works on a rejected file.
// Returns true when the old-format reader was used.
enum class TReader { ByContent };
bool ReadDatabaseFile(TDatabase& db, const std::string& path, TReader reader);
// Writes `db` as a current-format database through the safe writer; a failure
// raises EInOutError with the file's name before the run-time library's text.
void WriteDatabaseFile(const TDatabase& db, const std::string& path);
bool HasOldExtension(const std::string& path);
// Whether two paths name one existing file.
bool SameFile(const std::string& a, const std::string& b);
// Names are read and written in the code page of the window program's built-in
// language (English), as the window program does before a translation is chosen.
void UseBuiltInCodePage();

// What `import DB LIST` with these options (--format, --only, --satellite,
// --remove-missing, --keep-names; no -o, no --dry-run) makes of `db`, which is changed as
// the import's output file would hold it; its notes go to standard error as import's do.
// `options` are the command line's words other than DB and LIST. The counts go nowhere.
void ImportAsCommanded(TDatabase& db, const std::string& databaseFile, const std::string& list,
                       const std::vector<std::string>& options);
// Whether `args` holds an option only an import takes (the words above).
bool HasImportOption(const std::vector<std::string>& args);

} // namespace cli
