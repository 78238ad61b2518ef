// The pointing command of qm72tr-cli: where to point a dish at a site to each of the
// database's satellites.
#include "CliCommands.h"
#include "Json.h"

#include "uCoordinates.h"
#include "uDatabase.h"
#include "uJobCard.h"
#include "uListPrint.h"
#include "uPointing.h"
#include "uProgramFolder.h"
#include "uSites.h"

#include <QFile>
#include <QLocale>
#include <QPageSize>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace cli {
namespace {

// Two decimals, without a minus sign on a value that rounds to zero.
std::string Fixed2(double value) {
    // Anything under half a hundredth either way becomes 0, because to_chars would print -0.004 as
    // "-0.00".
    if (std::fabs(value) < 0.005)
        value = 0;
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    // If the text does not fit the 64-byte buffer, to_chars reports an error and the value prints
    // as "?".
    return error == std::errc() ? std::string(text, end) : "?";
}

// An absent value becomes the JSON literal null, and a present one the two-decimal text.
std::string JsonNumber(const std::optional<double>& value) {
    return value ? Fixed2(*value) : "null";
}

// Pads UTF-8 text to `width` characters.
std::string Padded(const std::string& text, size_t width, bool right = false) {
    // Characters are counted as bytes that are not UTF-8 continuation bytes (10xxxxxx): "Türksat"
    // is 8 bytes but 7 characters.
    size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Text as wide as `width` or wider gets no fill and is not cut, so it pushes the following
    // columns to the right.
    const std::string fill(characters < width ? width - characters : 0, ' ');
    // With `right`, the fill goes in front, which right-aligns the text.
    return right ? fill + text : text + fill;
}

// `limit` bounds the magnitude: --offset 95 against a limit of 90 fails, and the message shows the
// bounds as whole numbers.
double NumberArgument(const std::string& option, const std::string& text, double limit) {
    const std::optional<double> number = ParseDecimal(text);
    if (!number)
        throw TUsageError(option + ": '" + text + "' is no number");
    const double value = *number;
    if (std::fabs(value) > limit)
        throw TUsageError(option + ": " + text + " lies beyond -" + std::to_string(long(limit)) +
                          " to " + std::to_string(long(limit)));
    return value;
}

// The program has no application object: its folder is the executable's, where the
// build and the package place magnetic/ and where the configuration folder is decided.
void UseExecutableFolder() {
    // The error_code overload does not throw: if /proc/self/exe cannot be read, the program folder
    // stays as it was.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        SetProgramFolder(QString::fromStdString(exe.parent_path().string()));
}

// Each optional is set only when its option was given; the texts are parsed later, in SiteOf and
// RunPoint.
struct TPointOptions {
    std::string Database;
    std::optional<std::string> Site, SitesFile, Latitude, Longitude, Altitude, Offset, Date;
    bool Json = false;
    std::string Card; // -o: the job card's PDF instead of the table
    QPageSize Page{QPageSize::A4};
};

TPointOptions ParseOptions(const std::vector<std::string>& arguments) {
    TPointOptions o;
    // A working copy: the output and page options are read from it by the calls below, and the
    // loop sees what remains.
    std::vector<std::string> args = arguments;
    o.Card = TakeOutputOption(args);
    const bool pageGiven = TakePageOption(args, o.Page);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.Json = true;
            continue;
        }
        std::optional<std::string>* target = nullptr;
        std::string name = a;
        std::optional<std::string> inlineValue;
        // The --name=value form splits at the first '=', and only for arguments that begin with
        // "--": "--lat=48.2" gives name "--lat" and value "48.2".
        if (const size_t equals = a.find('=');
            a.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = a.substr(0, equals);
            inlineValue = a.substr(equals + 1);
        }
        if (name == "--site")
            target = &o.Site;
        else if (name == "--sites")
            target = &o.SitesFile;
        else if (name == "--lat")
            target = &o.Latitude;
        else if (name == "--lon")
            target = &o.Longitude;
        else if (name == "--alt")
            target = &o.Altitude;
        else if (name == "--offset")
            target = &o.Offset;
        else if (name == "--date")
            target = &o.Date;
        // Each value option may appear once, in either form: "--lat 1 --lat=2" fails as given
        // twice.
        if (target) {
            if (*target)
                throw TUsageError(name + " given twice");
            if (inlineValue) {
                *target = *inlineValue;
            } else {
                // A value option as the last argument has nothing to take.
                if (i + 1 >= args.size())
                    throw TUsageError(name + " needs a value");
                *target = args[++i]; // may start with '-': "--lon -0.5"
            }
            continue;
        }
        // A lone "-" is not treated as an option, so it can stand as the database name.
        if (a.size() > 1 && a.front() == '-')
            throw TUsageError("unknown option " + a);
        // Exactly one positional argument is allowed: the database.
        if (!o.Database.empty())
            throw TUsageError("expects one database file");
        o.Database = a;
    }
    if (o.Database.empty())
        throw TUsageError("expects a database file");
    // The combinations are checked only after the loop, so the order of the options does not
    // matter.
    if (o.Site && (o.Latitude || o.Longitude || o.Altitude || o.Offset))
        throw TUsageError("--site takes its place from the sites file: no --lat, --lon, --alt "
                          "or --offset with it");
    if (o.SitesFile && !o.Site)
        throw TUsageError("--sites goes with --site");
    // Without --site, both --lat and --lon are required, while --alt and --offset stay optional.
    if (!o.Site && !(o.Latitude && o.Longitude))
        throw TUsageError(o.Latitude || o.Longitude ? "--lat and --lon go together"
                                                    : "give --site NAME or --lat and --lon");
    if (pageGiven && o.Card.empty())
        throw TUsageError("--page is for the job card (-o CARD.pdf)");
    if (!o.Card.empty()) {
        if (o.Json)
            throw TUsageError("-o writes the job card as a PDF: no --json with it");
        // decodeName converts the 8-bit file name to a QString for the extension test.
        if (!IsPdfFileName(QFile::decodeName(o.Card.c_str())))
            throw TUsageError("-o: the job card is written as a PDF: '" + o.Card +
                              "' does not end in .pdf");
        // This check refuses to write the card over the database it reads.
        if (SameFile(o.Database, o.Card))
            throw TUsageError("the output file is the database file itself");
    }
    return o;
}

// The site: from the sites file, or its place from the arguments (named by it then, with
// no customer, notes or switching profile).
TSite SiteOf(const TPointOptions& o) {
    // Without --sites, the site is looked up in sites.ini in the configuration folder.
    if (o.Site) {
        const std::string file =
            o.SitesFile ? *o.SitesFile : LocalPath(ConfigFile(QStringLiteral("sites.ini")));
        std::vector<TSite> sites;
        // A sites-file content error becomes a format error and a read failure becomes an
        // input/output error with the file's name; main turns these into exit codes 2 and 1.
        try {
            sites = ReadSitesFile(file);
        } catch (const ESitesFileError& e) {
            throw TFormatError(e.what());
        } catch (const EInOutError& e) {
            throw TIoError(file + ": " + e.what());
        }
        const TSite* site = FindSite(sites, *o.Site);
        if (!site)
            throw TFormatError(file + ": no site named '" + *o.Site + "'");
        return *site;
    }
    // A site built from coordinates has only its location set, and its name is made from them
    // below.
    TSite named;
    TSiteLocation& l = named.Location;
    try {
        l.Latitude = ParseLatitude(*o.Latitude);
    } catch (const ECoordinateError& e) {
        throw TUsageError(std::string("--lat: ") + e.what());
    }
    try {
        l.Longitude = ParseLongitude(*o.Longitude);
    } catch (const ECoordinateError& e) {
        throw TUsageError(std::string("--lon: ") + e.what());
    }
    // Altitude is limited to ±100000 (printed in metres) and offset to ±90; if omitted, they keep
    // TSiteLocation's defaults.
    if (o.Altitude)
        l.Altitude = NumberArgument("--alt", *o.Altitude, 100000);
    if (o.Offset)
        l.Offset = NumberArgument("--offset", *o.Offset, 90);
    named.Name = DmsText(l.Latitude, true) + " " + DmsText(l.Longitude, false);
    return named;
}

// The job card of the site to `o.Card`: the transponders of the visible satellites its
// switching profile names (none without a profile).
int WriteCard(const TPointOptions& o, const TSite& site, const TDatabase& db,
              const TPointingTable& table, const std::string& date) {
    // Fonts need an application object: one on the offscreen platform, for this only.
    const TPrintingApplication printing;
    // QLocale objects made from here on default to English (United States), whatever the system
    // locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TJobCardSource source;
    source.Site = site;
    source.Pointing = table;
    source.Date = date;
    source.Transponders = ProfileTransponders(db, site, table);
    // Only the database's file name, without its folders, goes on the card.
    source.DatabaseName =
        QFile::decodeName(std::filesystem::path(o.Database).filename().string().c_str());
    WriteJobCardPdf(o.Card, db, source, o.Page);
    return ExitOk;
}

// Options and date are checked before any file is read, so a wrong call fails before any file is
// touched.
int RunPoint(const std::vector<std::string>& args) {
    const TPointOptions o = ParseOptions(args);
    // This must precede SiteOf and the magnetic model, because both look up files in folders
    // resolved from the program folder.
    UseExecutableFolder();
    // Without --date, today's date is used; either way it must yield a year for the magnetic
    // model.
    const std::string date = o.Date ? *o.Date : TodayText();
    const std::optional<double> year = YearOfDate(date);
    if (!year)
        throw TUsageError("--date: '" + date + "' is no date (YYYY-MM-DD)");
    const TSite namedSite = SiteOf(o);
    const TSiteLocation& site = namedSite.Location;

    UseBuiltInCodePage();
    const auto database = std::make_unique<TDatabase>();
    ReadDatabaseFile(*database, o.Database, TReader::ByContent);
    const TMagneticModel model(LocalPath(ProgramFile(QStringLiteral("magnetic"))));
    // One row per satellite the table covers; the model supplies the declination, and
    // table.Declination carries the reason when it cannot.
    const TPointingTable table = PointingTable(*database, site, &model, *year);
    const std::vector<TPointingRow>& rows = table.Rows;
    const TDeclination& declination = table.Declination;
    // With -o, the job card replaces the table, and nothing is written to standard output.
    if (!o.Card.empty())
        return WriteCard(o, namedSite, *database, table, date);

    std::ostream& out = std::cout;
    if (o.Json) {
        // The warning goes to standard error so that standard output stays valid JSON; the
        // magnetic fields are null then.
        if (!declination.Degrees)
            std::cerr << "qm72tr-cli point: no magnetic values: " << declination.Reason << '\n';
        out << "[";
        // One object per line, each separator written before its object; "no" is the satellite's
        // index in the database plus one.
        for (size_t i = 0; i < rows.size(); ++i) {
            const TPointing& p = rows[i].Pointing;
            const TSATRec& sat = database->SATList[rows[i].SatelliteIndex];
            out << (i ? ",\n  " : "\n  ") << "{\"no\": " << rows[i].SatelliteIndex + 1
                << ", \"satellite\": " << JsonString(Windows1252ToUtf8(Name16ToStr(sat.Descr)))
                << ", \"position\": " << Fixed2(p.SatelliteLongitude)
                << ", \"azimuth\": " << Fixed2(p.Azimuth)
                << ", \"declination\": " << JsonNumber(p.Declination)
                << ", \"magneticAzimuth\": " << JsonNumber(p.MagneticAzimuth)
                << ", \"elevation\": " << Fixed2(p.Elevation)
                << ", \"mechanicalElevation\": " << Fixed2(p.MechanicalElevation)
                << ", \"skew\": " << Fixed2(p.Skew) << ", \"motorAngle\": " << Fixed2(p.MotorAngle)
                << ", \"motorBeyondLimit\": " << (p.BeyondMotorLimit ? "true" : "false")
                << ", \"state\": \"" << SkyStateName(p.State) << "\"}";
        }
        // No rows gives "[]", otherwise the closing bracket sits on a line of its own.
        out << (rows.empty() ? "]\n" : "\n]\n");
        return ExitOk;
    }

    // The declination is shown with its model, or as "none" with the reason.
    out << "site: latitude " << Fixed2(site.Latitude) << ", longitude " << Fixed2(site.Longitude)
        << ", altitude " << Fixed2(site.Altitude) << " m, dish offset " << Fixed2(site.Offset)
        << "\ndate: " << date << ", declination "
        << (declination.Degrees ? Fixed2(*declination.Degrees) + " (WMM2025)"
                                : "none: " + declination.Reason)
        << "\n\n";
    // The header uses the same widths as the rows: 4 for No, 16 for the name, then numeric columns
    // of 8 or 9 right-aligned.
    out << Padded("No", 4, true) << "  " << Padded("Satellite", 16) << Padded("Position", 9, true)
        << Padded("Azimuth", 9, true) << Padded("Decl.", 8, true) << Padded("Mag.az.", 9, true)
        << Padded("Elev.", 8, true) << Padded("Mech.el.", 9, true) << Padded("Skew", 8, true)
        << Padded("Motor", 9, true) << "  State\n";
    // This flag records whether any row is past the motor limit, so the footnote is printed only
    // then.
    bool anyBeyond = false;
    for (const TPointingRow& row : rows) {
        const TPointing& p = row.Pointing;
        const TSATRec& sat = database->SATList[row.SatelliteIndex];
        anyBeyond = anyBeyond || p.BeyondMotorLimit;
        // Anything other than Below and Low prints as "ok".
        const char* state = p.State == TSkyState::Below ? "below the horizon"
                            : p.State == TSkyState::Low ? "under 10 degrees"
                                                        : "ok";
        // The motor angle carries "!" or a space, so its digits line up either way, e.g. "76.20!"
        // right-aligned in 9.
        out << Padded(std::to_string(row.SatelliteIndex + 1), 4, true) << "  "
            << Padded(Windows1252ToUtf8(Name16ToStr(sat.Descr)), 16)
            << Padded(Fixed2(p.SatelliteLongitude), 9, true) << Padded(Fixed2(p.Azimuth), 9, true)
            << Padded(p.Declination ? Fixed2(*p.Declination) : "-", 8, true)
            << Padded(p.MagneticAzimuth ? Fixed2(*p.MagneticAzimuth) : "-", 9, true)
            << Padded(Fixed2(p.Elevation), 8, true)
            << Padded(Fixed2(p.MechanicalElevation), 9, true) << Padded(Fixed2(p.Skew), 8, true)
            << Padded(Fixed2(p.MotorAngle) + (p.BeyondMotorLimit ? "!" : " "), 9, true) << "  "
            << state << '\n';
    }
    if (anyBeyond)
        out << "\n! beyond a motor's 75 degrees either way\n";
    return ExitOk;
}

// site apply DB SITES NAME -o OUT: the site's switching profile applied to the database.
int RunSite(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const std::string out = TakeOutputOption(args);
    // The subcommand comes first, then exactly the database, the sites file and the site's name.
    if (args.empty() || args[0] != "apply")
        throw TUsageError("expects 'apply'");
    if (args.size() != 4)
        throw TUsageError("apply expects a database file, a sites file and a site's name");
    // The result must go to an output file named with -o.
    if (out.empty())
        throw TUsageError("apply needs -o OUT");
    const std::string& sitesFile = args[2];
    std::vector<TSite> sites;
    try {
        sites = ReadSitesFile(sitesFile);
    } catch (const ESitesFileError& e) {
        throw TFormatError(e.what());
    } catch (const EInOutError& e) {
        throw TIoError(sitesFile + ": " + e.what());
    }
    const TSite* site = FindSite(sites, args[3]);
    if (!site)
        throw TFormatError(sitesFile + ": no site named '" + args[3] + "'");

    UseBuiltInCodePage();
    const auto database = std::make_unique<TDatabase>();
    ReadDatabaseFile(*database, args[1], TReader::ByContent);
    TSwitchingApplied applied;
    try {
        // A profile that cannot be applied is reported as a format error naming the sites file and
        // the site.
        applied = ApplySwitching(*database, site->Profile);
    } catch (const ESwitchingError& e) {
        throw TFormatError(sitesFile + ": " + site->Name + ": " + e.what());
    }
    // The changed database goes to the -o file; the database read at args[1] is not written here.
    WriteDatabaseFile(*database, out);
    // Changed satellites are listed by database position plus one, then the profile's orbit
    // positions that the database lacks.
    std::cout << "satellites changed: " << applied.Changed.size() << '\n';
    for (const unsigned index : applied.Changed)
        std::cout << "  " << index + 1 << ' '
                  << Windows1252ToUtf8(Name16ToStr(database->SATList[index].Descr)) << '\n';
    for (const uint16_t orbit : applied.Missing)
        std::cout << "not in the database: " << OrbitPositionText(orbit) << '\n';
    return ExitOk;
}

// These objects are built at namespace scope, before main runs, and hand each command's name,
// usage, summary and handler to the registry, which main searches through cli::Commands().
const TRegisterCommand siteCommand({"site", "apply DB SITES NAME -o OUT",
                                    "gives the database's satellites the switching (LNB, "
                                    "DiSEqC, port, LNB power) of a site in the sites file",
                                    RunSite});

const TRegisterCommand
    pointCommand({"point",
                  "DB (--site NAME [--sites FILE] | --lat LAT --lon LON [--alt M] "
                  "[--offset DEG]) [--date YYYY-MM-DD] [--json | -o CARD.pdf [--page a4|letter]]",
                  "where to point a dish at a site to each satellite: azimuth "
                  "(true and magnetic), elevation, skew, USALS motor angle; with -o the "
                  "site's job card as a PDF (A4 unless --page letter): the site, the "
                  "pointing and switching of the satellites above the horizon and, to "
                  "measure, the transponders of those its switching profile names (none "
                  "without a profile)",
                  RunPoint});

} // namespace
} // namespace cli
