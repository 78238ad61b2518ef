// import: a public transponder list merged into a database; export-satxml: the database
// as a satellites.xml list.
#include "CliCommands.h"

#include "uDatabase.h"
#include "uImportMerge.h"
#include "uSatellitesXml.h"
#include "uTransponderList.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace cli {
namespace {

// Names are matched exactly and case-sensitively; anything else is a usage error that lists the
// accepted names.
TListFormat ParseFormat(const std::string& text) {
    if (text == "satxml")
        return TListFormat::SatellitesXml;
    if (text == "ini")
        return TListFormat::SatIni;
    if (text == "dvbv5")
        return TListFormat::Dvbv5;
    if (text == "lamedb")
        return TListFormat::Lamedb;
    if (text == "vdr")
        return TListFormat::Vdr;
    if (text == "neutrino")
        return TListFormat::Neutrino;
    if (text == "dvbv5-channels")
        return TListFormat::Dvbv5Channels;
    throw TUsageError("unknown format '" + text +
                      "' (satxml, ini, dvbv5, lamedb, vdr, neutrino or dvbv5-channels)");
}

// The Has flags tell an option that was not given apart from its default value, because Format
// defaults to Dvbv5 and Satellite to 0, and both are valid values.
struct TImportArgs {
    std::string Database;
    std::string Source;
    std::string Output;
    bool HasFormat = false;
    TListFormat Format = TListFormat::Dvbv5;
    std::vector<std::string> Only;
    bool HasSatellite = false;
    unsigned Satellite = 0;
    bool RemoveMissing = false;
    bool KeepNames = false;
    bool DryRun = false;
};

// The arguments are taken by value because TakeOutputOption removes -o and its value from them
// first. If --format or --satellite is repeated, the later one wins, while each --only adds to the
// list.
TImportArgs ParseImportArgs(std::vector<std::string> args) {
    TImportArgs a;
    a.Output = TakeOutputOption(args);
    std::vector<std::string> files;
    // Moves i onto the value so the loop skips it. An option given as the last argument, with no
    // value after it, is a usage error.
    auto value = [&](size_t& i) -> const std::string& {
        if (i + 1 >= args.size())
            throw TUsageError("option " + args[i] + " needs a value");
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--format") {
            a.Format = ParseFormat(value(i));
            a.HasFormat = true;
        } else if (arg == "--only") {
            const std::string& list = value(i);
            size_t start = 0;
            // Splits at every comma: "19.2E,5.0W" gives "19.2E" and "5.0W". An empty piece, such
            // as the one after a trailing comma, is kept and passed on to SelectedByPosition.
            for (size_t comma; (comma = list.find(',', start)) != std::string::npos;
                 start = comma + 1)
                a.Only.push_back(list.substr(start, comma - start));
            a.Only.push_back(list.substr(start));
        } else if (arg == "--satellite") {
            a.Satellite = ParseIndex(value(i));
            a.HasSatellite = true;
        } else if (arg == "--remove-missing") {
            a.RemoveMissing = true;
        } else if (arg == "--keep-names") {
            a.KeepNames = true;
        } else if (arg == "--dry-run") {
            a.DryRun = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw TUsageError("unknown option '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        throw TUsageError("expects a database file and a transponder list");
    // Without --dry-run an output file is required; with it, -o may still be given but nothing is
    // written.
    if (a.Output.empty() && !a.DryRun)
        throw TUsageError("expects -o OUT (or --dry-run)");
    a.Database = files[0];
    a.Source = files[1];
    return a;
}

// The list satellites that --only names; each position given must name one.
std::vector<bool> SelectedByPosition(const TTransponderList& list,
                                     const std::vector<std::string>& only) {
    std::vector<bool> selected(list.Satellites.size(), false);
    for (const std::string& text : only) {
        int tenths = 0;
        bool west = false;
        if (!ParsePositionText(text, tenths, west))
            throw TUsageError("not a position: '" + text + "' (for example 19.2E or 5.0W)");
        // The west flag is passed only for a zero position, matching the WestZero that list
        // satellites carry, so both sides of the comparison go through OrbitOfPosition in the same
        // way.
        const uint16_t orbit = OrbitOfPosition(tenths, west && tenths == 0);
        bool found = false;
        // Every list satellite at that orbit is selected, not just the first. A satellite without
        // a position is never selected.
        for (size_t i = 0; i < list.Satellites.size(); ++i) {
            const TSourceSatellite& s = list.Satellites[i];
            if (s.HasPosition && OrbitOfPosition(s.Position, s.WestZero) == orbit) {
                selected[i] = true;
                found = true;
            }
        }
        if (!found)
            throw TUsageError("the list has no satellite at " + text);
    }
    return selected;
}

// The list read and the import planned or made on `db` as the arguments say, with the
// notes a user needs on standard error (the list's encoding, where a dvbv5 file goes).
struct TCommandedImport {
    TTransponderList List;
    TImportPlan Plan;
};
// With apply set, ApplyImport changes db; without it, PlanImport only produces the counts. Either
// way the options are checked against the list's format first.
TCommandedImport CommandedImport(TDatabase& db, const TImportArgs& a, bool apply) {
    // Without --format the content tells the format (the transponder lists: the extension).
    TListReadResult read =
        ReadListFile(a.Source, a.HasFormat ? std::optional(a.Format) : std::nullopt);
    if (!read.Ok())
        throw TFormatError(a.Source + ": " + ListErrorText(read.Error));
    const TTransponderList& list = read.List;
    if (!list.Utf8DespiteDeclared.empty())
        std::cerr << "note: the list declares the encoding " << list.Utf8DespiteDeclared
                  << ", but its text is UTF-8: it is read as UTF-8\n";

    TImportOptions options;
    options.RemoveMissing = a.RemoveMissing;
    options.KeepNames = a.KeepNames;
    // Both dvbv5 formats carry no orbital positions, so their transponders need a single target
    // satellite in the database.
    const bool positions =
        list.Format != TListFormat::Dvbv5 && list.Format != TListFormat::Dvbv5Channels;
    if (!positions) {
        if (!a.Only.empty())
            throw TUsageError("--only takes positions, which a dvbv5 file does not have");
        if (a.HasSatellite) {
            // The index must be below db.SATCount: with 3 satellites, 0 to 2 are accepted and 3 is
            // rejected.
            if (a.Satellite >= db.SATCount)
                throw TUsageError("satellite " + std::to_string(a.Satellite) +
                                  " is not below the count " + std::to_string(db.SATCount));
            options.TargetSatellite = int(a.Satellite);
        } else {
            // As the import preview offers it: the position in the file's name, else in
            // its comments.
            int tenths = 0;
            bool west = false;
            const std::string name = std::filesystem::path(a.Source).filename().string();
            // On success this fills in options (TargetSatellite, or NewTarget for a satellite
            // still to be made) along with the position it found, which the note below prints.
            if (!TargetFromListName(db, list, name, options, tenths, west))
                throw TUsageError("a dvbv5 file gives no position in its name or comments: "
                                  "give the target with --satellite");
            std::cerr << "note: the list goes to "
                      << (options.NewTarget
                              ? std::string("a new satellite")
                              : "satellite " + std::to_string(options.TargetSatellite))
                      << " at " << PositionText(tenths)
                      << ", the position its name or comments give (--satellite INDEX "
                         "chooses another)\n";
        }
    } else if (a.HasSatellite) {
        throw TUsageError("--satellite is for a dvbv5 file; this list gives positions");
    }
    // Selected is set only when --only is given; otherwise the import options keep their default.
    if (!a.Only.empty())
        options.Selected = SelectedByPosition(list, a.Only);
    TImportPlan plan = apply ? ApplyImport(db, list, options) : PlanImport(db, list, options);
    return {std::move(read.List), std::move(plan)};
}

// A satellite the list gives no usable position is skipped, not the list: say which.
void TellSkippedSatellites(const TTransponderList& list, const TImportPlan& plan) {
    // Entry i of plan.Satellites belongs to list.Satellites[i], so the plan must come from this
    // same list.
    for (size_t i = 0; i < plan.Satellites.size(); ++i)
        if (plan.Satellites[i].NoPosition) {
            const TSourceSatellite& s = list.Satellites[i];
            std::cerr << "note: satellite \"" << s.Name.toStdString() << "\" (line " << s.Line
                      << ") has no usable position \"" << s.PositionWritten
                      << "\": skipped with its " << s.Transponders.size() << " transponder(s)\n";
        }
}

int RunImport(const std::vector<std::string>& argsIn) {
    // The arguments are parsed before the database is read, so a usage error is reported without
    // touching any file.
    const TImportArgs a = ParseImportArgs(argsIn);
    UseBuiltInCodePage();
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, a.Database, TReader::ByContent);
    const auto [list, plan] = CommandedImport(*db, a, !a.DryRun);
    // The database is written before the notes and counts are printed; with --dry-run the same
    // counts describe the planned import.
    if (!a.DryRun)
        WriteDatabaseFile(*db, a.Output);
    TellSkippedSatellites(list, plan);
    const TImportCounts& t = plan.Transponders;
    std::cout << "satellites: " << plan.SatellitesAdded << " added, " << plan.SatellitesMatched
              << " matched, " << plan.SatellitesSkipped << " skipped\n"
              << "transponders: " << t.Added << " added, " << t.Updated << " updated, "
              << t.Unchanged << " unchanged, " << t.Removed << " removed, " << t.Skipped
              << " skipped, " << t.Merged << " merged with an earlier entry\n";
    if (plan.HasChannels) {
        const TImportCounts& c = plan.Channels;
        std::cout << "channels: " << c.Added << " added, " << c.Updated << " updated, "
                  << c.Unchanged << " unchanged, " << c.Removed << " removed, " << c.Skipped
                  << " skipped\n";
    }
    if (list.PidsOutOfRange > 0)
        std::cout << "PIDs out of range taken as absent: " << list.PidsOutOfRange << '\n';
    return ExitOk;
}

int RunExportSatXml(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    // TakeOutputOption removes -o and its value, so exactly the database file must remain.
    const std::string out = TakeOutputOption(args);
    if (out.empty() || args.size() != 1)
        throw TUsageError("expects a database file and -o OUT.xml");
    // Writing the list over the database it came from would lose the database.
    if (SameFile(args[0], out))
        throw TUsageError("the output file is the database file itself");
    UseBuiltInCodePage();
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    // Notes from the writer go to standard error, so standard output stays free for other use.
    const TSatXmlExport result = WriteSatellitesXml(*db, out);
    for (const std::string& note : result.Notes)
        std::cerr << "note: " << note << '\n';
    return ExitOk;
}

// The help text lists the same formats ParseFormat accepts and the same options ParseImportArgs
// handles.
TRegisterCommand RegImport(
    {"import",
     "DB SOURCE -o OUT [--format satxml|ini|dvbv5|lamedb|vdr|neutrino|dvbv5-channels] "
     "[--only POS[,POS...]] [--satellite INDEX] [--remove-missing] [--keep-names] [--dry-run]",
     "merges a transponder list (satellites.xml, satellite .ini, dvbv5 scan table) or a "
     "receiver's channel list (lamedb, channels.conf, Neutrino services.xml, dvbv5 channel "
     "file) into DB and writes OUT; the format by the content (the transponder lists: by the "
     "extension) unless --format; a dvbv5 file goes to the satellite at the position its "
     "name or comments give unless --satellite; --dry-run only counts",
     RunImport});
TRegisterCommand RegExportSatXml({"export-satxml", "DB -o OUT.xml",
                                  "writes the satellites and transponders of DB as a UTF-8 "
                                  "satellites.xml list",
                                  RunExportSatXml});

} // namespace

// Rebuilds an import command line so that diff's options go through the same parser and checks as
// import. "--dry-run" only satisfies the -o rule, because the import is still applied to db.
void ImportAsCommanded(TDatabase& db, const std::string& databaseFile, const std::string& list,
                       const std::vector<std::string>& options) {
    std::vector<std::string> args{databaseFile, list};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("--dry-run"); // no output file: the database stays in memory
    const TImportArgs a = ParseImportArgs(args);
    // A -o among the options would otherwise be accepted silently, since no file is written here.
    if (!a.Output.empty())
        throw TUsageError("-o is for import, not here");
    UseBuiltInCodePage();
    const auto [read, plan] = CommandedImport(db, a, true);
    TellSkippedSatellites(read, plan);
}

// Returns at the first import-only option it finds. --dry-run and -o do not count here.
bool HasImportOption(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--format" || arg == "--only" || arg == "--satellite" ||
            arg == "--remove-missing" || arg == "--keep-names")
            return true;
    return false;
}

} // namespace cli
