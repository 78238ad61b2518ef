// qm72tr-cli diff: what differs between two database files, per table the numbers, then
// one line per difference. Exit codes as diff(1): 0 the same data, 1 they differ, 2 an
// error.
#include "CliCommands.h"
#include "Json.h"

#include "uCompare.h"
#include "uDatabase.h"
#include "uFileIO.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>

namespace cli {
namespace {

// Diff returns this when CompareDatabases reports any difference. RunDiff returns ExitTrouble
// after it prints a message for any failure that is not a usage error.
constexpr int ExitDiffer = 1;
constexpr int ExitTrouble = 2;

// The tables' names in the order the counts are printed (TablesInFileOrder).
constexpr const char* TableNames[TableCount] = {
    "LNBs", "satellites", "transponders", "channels", "settings", "spectra", "encrypt list"};

// Only a TFormatError gets the file's path put in front of its message. Any other exception from
// ReadDatabaseFile reaches RunDiff unchanged.
std::unique_ptr<TDatabase> ReadDatabase(const std::string& path) {
    auto db = std::make_unique<TDatabase>();
    try {
        ReadDatabaseFile(*db, path, TReader::ByContent);
    } catch (const TFormatError& e) {
        throw TFormatError(path + ": " + e.what()); // which of the two files
    }
    return db;
}

// Record texts and difference lines pass through here before they are printed, in both the text
// and the JSON output.
std::string Utf8(const std::string& bytes) {
    return Windows1252ToUtf8(bytes);
}

// Prints a header row and then one row per table, taking table k from TablesInFileOrder and its
// label from TableNames[k], so both arrays must list the tables in the same order. After the
// counts come the difference lines, each converted to UTF-8.
void PrintText(const TComparison& cmp, const TDatabase& a, const TDatabase& b) {
    // The widest row is about 52 characters plus the newline, so 96 bytes leave room for larger
    // counts. Anything longer would be cut short by snprintf rather than overflow.
    char line[96];
    std::snprintf(line, sizeof line, "%-13s %6s %8s %10s %10s\n", "table", "same", "changed",
                  "only in A", "only in B");
    std::cout << line;
    for (int k = 0; k < TableCount; ++k) {
        const TCompareCounts& c = cmp.CountsOf(TablesInFileOrder[size_t(k)]);
        std::snprintf(line, sizeof line, "%-13s %6u %8u %10u %10u\n", TableNames[k], c.Same,
                      c.Changed, c.OnlyInA, c.OnlyInB);
        std::cout << line;
    }
    // The blank line is written only when the comparison is not the same, and it separates the
    // count table from the difference lines.
    if (!cmp.Same())
        std::cout << '\n';
    for (const TDifference& d : cmp.Differences)
        std::cout << Utf8(DifferenceLine(d, a, b)) << '\n';
}

// Builds one JSON object per field: values[0] is the A side and values[1] the B side, each
// converted to UTF-8 and escaped by JsonString.
std::string FieldJson(const char* name, const std::array<std::string, 2>& values) {
    return "{\"field\": " + JsonString(name) + ", \"a\": " + JsonString(Utf8(values[0])) +
           ", \"b\": " + JsonString(Utf8(values[1])) + "}";
}

std::string DifferenceJson(const TDifference& d, const TDatabase& a, const TDatabase& b) {
    // A negative index means the record is absent on that side, so it becomes JSON null. For
    // example, A = -1 and B = 4 gives "a": null, "b": 4.
    std::string out = "{\"kind\": " + JsonString(KindName(d.Kind)) +
                      ", \"status\": " + JsonString(StatusName(d.Status)) +
                      ", \"a\": " + (d.A >= 0 ? std::to_string(d.A) : "null") +
                      ", \"b\": " + (d.B >= 0 ? std::to_string(d.B) : "null") +
                      ", \"record\": " + JsonString(Utf8(RecordText(d, a, b))) +
                      ", \"text\": " + JsonString(Utf8(DifferenceLine(d, a, b)));
    if (d.Status == TCompareStatus::Changed) {
        std::vector<std::string> fields;
        // For a settings difference, d.A is read as the number of the changed setting. That
        // setting's entry comes first, before any record fields flagged in d.Fields.
        if (d.Kind == TTable::Settings) {
            const unsigned f = unsigned(d.A);
            fields.push_back(FieldJson(SettingsFieldName(f).c_str(), FieldChangeTexts(d, f, a, b)));
        }
        const auto names = RecordFields(d.Kind);
        // Bit f of d.Fields marks field f as changed. For example, Fields = 5 (binary 101) adds
        // fields 0 and 2 in that order.
        for (unsigned f = 0; f < names.size(); ++f)
            if (d.Fields >> f & 1)
                fields.push_back(FieldJson(names[f].Name, FieldChangeTexts(d, f, a, b)));
        out += ", \"fields\": [";
        for (size_t i = 0; i < fields.size(); ++i)
            out += (i ? ", " : "") + fields[i];
        out += "]";
    }
    return out + "}";
}

void PrintJson(const TComparison& cmp, const TDatabase& a, const TDatabase& b) {
    // The JSON is written by hand: each element after the first is preceded by a comma and a
    // newline, so the output is never left with a trailing comma.
    std::cout << "{\n  \"same\": " << (cmp.Same() ? "true" : "false") << ",\n  \"tables\": {";
    for (int k = 0; k < TableCount; ++k) {
        const TCompareCounts& c = cmp.CountsOf(TablesInFileOrder[size_t(k)]);
        std::cout << (k ? ",\n    " : "\n    ") << JsonString(TableNames[k])
                  << ": {\"same\": " << c.Same << ", \"changed\": " << c.Changed
                  << ", \"only in A\": " << c.OnlyInA << ", \"only in B\": " << c.OnlyInB << "}";
    }
    std::cout << "\n  },\n  \"differences\": [";
    for (size_t i = 0; i < cmp.Differences.size(); ++i)
        std::cout << (i ? ",\n    " : "\n    ") << DifferenceJson(cmp.Differences[i], a, b);
    // With no differences the array closes on the same line, giving "differences": [].
    std::cout << (cmp.Differences.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

// Whether `path` is a list rather than a database: a regular file whose first byte
// names no database format. A file that cannot be read, a pipe or a device is left to
// the database reader (which says why).
bool IsList(const std::string& path) {
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    try {
        // Only the first byte is read. Any exception counts as "not a list", so the database
        // reader can report the real problem.
        return !DatabaseFormatOf(ReadFileStart(path, 1, TFileKinds::RegularOnly)).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

int Diff(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    // Only the first "--json" is removed. A second one would stay in the list as an option.
    const auto json = std::find(args.begin(), args.end(), "--json");
    const bool asJson = json != args.end();
    if (asJson)
        args.erase(json);
    std::vector<std::string> files, options;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool takesValue =
            args[i] == "--format" || args[i] == "--only" || args[i] == "--satellite";
        // A lone "-" counts as a file. An option that takes a value consumes the next argument
        // even if it starts with '-', so the value stays paired with its option when
        // ImportAsCommanded parses the options again.
        if (args[i].size() > 1 && args[i][0] == '-') {
            options.push_back(args[i]);
            if (takesValue && i + 1 < args.size())
                options.push_back(args[++i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2)
        throw TUsageError("expects two database files, or a database and a list");
    const std::unique_ptr<TDatabase> a = ReadDatabase(files[0]);
    std::unique_ptr<TDatabase> b;
    // Import mode starts when any import option is given, or when the second file's first byte
    // names no database format. A stays untouched, and the import is made on a copy of it.
    if (HasImportOption(options) || IsList(files[1])) {
        // What importing the list with these options would change: A against A with the
        // list imported, as `import` writes it and this command reads it back.
        auto imported = std::make_unique<TDatabase>(*a);
        try {
            ImportAsCommanded(*imported, files[0], files[1], options);
        } catch (const TFormatError& e) {
            // When the options forced import mode, the list's own error is enough. Otherwise the
            // file was taken for a list only because of its first byte, so the message adds that
            // it is not a database either.
            if (HasImportOption(options))
                throw;
            throw TFormatError(std::string(e.what()) +
                               " (nor a database: its first byte names no database format)");
        }
        // B is saved and read back rather than used directly, so the comparison also shows what
        // saving would change. Any load outcome other than Loaded ends with exit code 2.
        b = std::make_unique<TDatabase>();
        const TLoadOutcome read =
            ReadWholeDatabase(SaveDatabaseToBuffer(*imported), TDatabaseFormat::Current, *b);
        if (read.Kind != TLoadOutcome::Loaded)
            throw std::runtime_error(files[1] + ": the imported database does not read back");
    } else {
        // Comparing two databases accepts no options except --json; the first stray option is the
        // one named.
        if (!options.empty())
            throw TUsageError("unknown option '" + options.front() + "'");
        b = ReadDatabase(files[1]);
    }
    const TComparison cmp = CompareDatabases(*a, *b);
    asJson ? PrintJson(cmp, *a, *b) : PrintText(cmp, *a, *b);
    // Flushing and checking the stream turns a failed write into exit code 2 instead of reporting
    // 0 or 1 for output that never arrived.
    std::cout.flush();
    if (!std::cout)
        throw std::runtime_error("cannot write the output");
    return cmp.Same() ? ExitOk : ExitDiffer;
}

// Every failure is exit code 2 here (1 means "they differ"); the message names the file.
int RunDiff(const std::vector<std::string>& args) {
    try {
        return Diff(args);
    } catch (const TUsageError&) {
        throw; // the usage line, exit code 2
    } catch (const std::bad_alloc&) {
        std::cerr << "qm72tr-cli diff: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    return ExitTrouble;
}

// The exit codes in the help text must match ExitOk, ExitDiffer and ExitTrouble.
TRegisterCommand RegDiff(
    {"diff",
     "A B [--json] | DB LIST [--json] [--format F] [--only POS[,POS...]] [--satellite INDEX] "
     "[--remove-missing] [--keep-names]",
     "what differs between two databases: per table the numbers, then one line per "
     "difference; with a list (told by its content) as the second file, what importing it "
     "with the same options as import would change; exit 0 same (the database is current "
     "with the list), 1 different, 2 error",
     RunDiff});

} // namespace
} // namespace cli
