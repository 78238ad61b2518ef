/*
 * Reads and writes the sites text format, and moves switching profiles between sites and a
 * satellite database. SitesFileText writes each site as a [site] section through Escaped,
 * NumberText and SwitchingText. ParseSitesFile walks the text line by line, fills the last TSite
 * in the vector, tracks the keys and positions seen in the current site, and checks each finished
 * site in finishSite; it refuses the whole text at the first fault with ESitesFileError.
 * ReadSitesFile caps the size, parses, and rethrows with the file name. ApplySwitching and
 * SwitchingOfDatabase match satellites by PositionTenths, so 0.0E and 0.0W are one position.
 */
#include "uSites.h"

#include "uCoordinates.h"
#include "uFileIO.h"
#include "uSafeFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

ESitesFileError::ESitesFileError(unsigned line, const std::string& message,
                                 const std::string& fileName)
    : std::runtime_error((fileName.empty() ? "" : fileName + ": ") +
                         (line ? "line " + std::to_string(line) + ": " : "") + message),
      Detail(message), LineNumber(line) {}

namespace {

// A trailing '\r' is stripped as well, so CRLF lines parse like LF lines.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A value must stay on one line, so backslash, newline, CR and tab are escaped. A space becomes \s
// only as the first or last character, because Trim would drop it on reading: " a b " is written
// "\sa b\s".
std::string Escaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == ' ' && (i == 0 || i + 1 == text.size()))
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// Undoes Escaped; text with an unknown escape letter such as "\x", or with a lone backslash at the
// end, gives nothing.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Lead bytes C0, C1 and F5..FF are refused, which also rules out two-byte overlong forms.
// Continuation bytes must be 10xxxxxx. Three-byte values below 0x800 or in the surrogate range are
// refused, and so are four-byte values outside 0x10000..0x10FFFF.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // s.size() - i counts the lead byte too, so a count no larger than extra means the
        // sequence runs past the end.
        if (s.size() - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = code << 6 | (d & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

// to_chars gives the shortest text that reads back as the same double, e.g. "48.1375"; if it
// fails, "0" is written.
std::string NumberText(double value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

// The whole text must be plain decimal digits. "12x", an empty text, a sign, an overflowing value
// and "256" with limit 255 all give nothing.
std::optional<unsigned> ParseCode(std::string_view text, unsigned limit) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit)
        return std::nullopt;
    return value;
}

// The five words in the order ParseSwitching demands, e.g. "19.2E lnb=0 diseqc=1 port=0 power=0".
std::string SwitchingText(const TSwitching& s) {
    return OrbitPositionText(s.Orbit) + " lnb=" + std::to_string(s.LNB) +
           " diseqc=" + std::to_string(s.DiseqcType) + " port=" + std::to_string(s.DiseqcPort) +
           " power=" + std::to_string(s.LNBPower);
}

// Words are split on spaces and tabs. There must be exactly five: a position, then lnb=, diseqc=,
// port= and power= in that fixed order, each with a value from 0 to 255.
TSwitching ParseSwitching(std::string_view value, unsigned line) {
    TSwitching s;
    std::vector<std::string_view> words;
    while (!(value = Trim(value)).empty()) {
        const size_t end = value.find_first_of(" \t");
        words.push_back(value.substr(0, end));
        value = end == std::string_view::npos ? std::string_view() : value.substr(end);
    }
    if (words.size() != 5)
        throw ESitesFileError(line, "a switch line holds a position, lnb=, diseqc=, port= and "
                                    "power=");
    const std::optional<uint16_t> orbit = ParseOrbitPosition(words[0]);
    if (!orbit)
        throw ESitesFileError(line, "'" + std::string(words[0]) +
                                        "' is no satellite position (such as 19.2E)");
    s.Orbit = *orbit;
    // names and fields are paired by index, and their order must match SwitchingText.
    const char* names[] = {"lnb", "diseqc", "port", "power"};
    uint8_t* fields[] = {&s.LNB, &s.DiseqcType, &s.DiseqcPort, &s.LNBPower};
    for (size_t i = 0; i < 4; ++i) {
        const std::string_view word = words[i + 1];
        const std::string prefix = std::string(names[i]) + "=";
        if (word.substr(0, prefix.size()) != prefix)
            throw ESitesFileError(line, "expected " + prefix + " where '" + std::string(word) +
                                            "' stands");
        const std::optional<unsigned> code = ParseCode(word.substr(prefix.size()), 255);
        if (!code)
            throw ESitesFileError(line, "'" + std::string(word) + "' needs a number from 0 to 255");
        *fields[i] = uint8_t(*code);
    }
    return s;
}

// names is shared across the whole file, so a name used by two sites is caught. The comparison is
// byte for byte, so names differing only in case both pass.
void CheckSite(const TSite& site, unsigned line, std::set<std::string>& names) {
    if (site.Name.empty())
        throw ESitesFileError(line, "the site has no name");
    if (!names.insert(site.Name).second)
        throw ESitesFileError(line, "a second site named '" + site.Name + "'");
}

} // namespace

// Bit 15 marks East and the low 15 bits hold tenths: 0x8000|192 gives "19.2E", and 50 gives
// "5.0W".
std::string OrbitPositionText(uint16_t orbit) {
    const unsigned tenths = orbit & 0x7FFF;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
           (orbit & 0x8000 ? "E" : "W");
}

// Takes degrees with at most one decimal digit and E or W in either case. "19.2E" gives 0x8000|192
// and "5W" gives 50. "19.25E", "19.E", "E" and "180.1W" are refused.
std::optional<uint16_t> ParseOrbitPosition(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    const char side = text.back();
    if (side != 'E' && side != 'W' && side != 'e' && side != 'w')
        return std::nullopt;
    text.remove_suffix(1);
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view tenth = dot == std::string_view::npos ? "0" : text.substr(dot + 1);
    const std::optional<unsigned> degrees = ParseCode(whole, 180);
    const std::optional<unsigned> fraction = tenth.size() == 1 ? ParseCode(tenth, 9) : std::nullopt;
    // The degrees must not exceed 180 and the total must not exceed 1800 tenths, so 180.0 is the
    // largest position.
    if (!degrees || !fraction || *degrees * 10 + *fraction > 1800)
        return std::nullopt;
    return uint16_t((*degrees * 10 + *fraction) | (side == 'E' || side == 'e' ? 0x8000 : 0));
}

// Empty customer and notes are left out and parse back as empty. Latitude and longitude are always
// written, so every site in a written file passes the check in finishSite.
std::string SitesFileText(const std::vector<TSite>& sites) {
    std::string out = "# qm72tr sites\n";
    for (const TSite& site : sites) {
        out += "\n[site]\n";
        out += "name = " + Escaped(site.Name) + "\n";
        if (!site.Customer.empty())
            out += "customer = " + Escaped(site.Customer) + "\n";
        out += "latitude = " + NumberText(site.Location.Latitude) + "\n";
        out += "longitude = " + NumberText(site.Location.Longitude) + "\n";
        out += "altitude = " + NumberText(site.Location.Altitude) + "\n";
        out += "offset = " + NumberText(site.Location.Offset) + "\n";
        if (!site.Notes.empty())
            out += "notes = " + Escaped(site.Notes) + "\n";
        for (const TSwitching& s : site.Profile)
            out += "switch = " + SwitchingText(s) + "\n";
    }
    return out;
}

std::vector<TSite> ParseSitesFile(std::string_view text) {
    if (!ValidUtf8(text))
        throw ESitesFileError(0, "the file is not UTF-8 text");
    std::vector<TSite> sites;
    std::set<std::string> names;
    std::set<std::string> keysSeen;
    std::set<int> positionsSeen;
    unsigned siteLine = 0;
    unsigned lineNumber = 0;
    size_t start = 0;
    // A UTF-8 byte order mark is skipped; ValidUtf8 has already accepted it, since it is valid
    // UTF-8.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        start = 3;
    // Checks the previous site before a new one starts, and once more at the end. keysSeen must
    // still hold that site's keys, so this runs before the clear, and siteLine names its [site]
    // line.
    auto finishSite = [&] {
        if (!sites.empty()) {
            if (!keysSeen.count("latitude") || !keysSeen.count("longitude"))
                throw ESitesFileError(siteLine, "the site has no latitude and longitude");
            CheckSite(sites.back(), siteLine, names);
        }
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        // After a last line with no newline, start passes the size and the loop ends.
        start = end + 1;
        ++lineNumber;
        // Blank and comment lines still count, so reported line numbers match an editor's.
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line != "[site]")
                throw ESitesFileError(lineNumber,
                                      "unknown section " + std::string(line) + " (only [site])");
            finishSite();
            sites.emplace_back();
            keysSeen.clear();
            positionsSeen.clear();
            siteLine = lineNumber;
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw ESitesFileError(lineNumber, "expected 'key = value'");
        // The equals check comes first, so a line without '=' before any [site] is reported as not
        // being 'key = value'.
        if (sites.empty())
            throw ESitesFileError(lineNumber, "a value before the first [site]");
        const std::string key(Trim(line.substr(0, equals)));
        const std::string_view value = Trim(line.substr(equals + 1));
        TSite& site = sites.back();
        // Every key except switch may appear once in a site. Repeated switch lines are checked by
        // position instead.
        if (key != "switch" && !keysSeen.insert(key).second)
            throw ESitesFileError(lineNumber, "a second '" + key + "' in the site");
        if (key == "name" || key == "customer" || key == "notes") {
            const std::optional<std::string> unescaped = Unescaped(value);
            if (!unescaped)
                throw ESitesFileError(lineNumber,
                                      "a backslash that is none of \\\\ \\n \\r \\t \\s");
            (key == "name"       ? site.Name
             : key == "customer" ? site.Customer
                                 : site.Notes) = *unescaped;
        } else if (key == "latitude" || key == "longitude" || key == "altitude" ||
                   key == "offset") {
            const std::optional<double> number = ParseDecimal(value);
            if (!number)
                throw ESitesFileError(lineNumber,
                                      key + ": '" + std::string(value) + "' is no number");
            // The allowed magnitudes are latitude 90, longitude 180, offset 90 and altitude
            // 100000.
            const double limit = key == "latitude"    ? 90
                                 : key == "longitude" ? 180
                                 : key == "offset"    ? 90
                                                      : 100000;
            if (std::fabs(*number) > limit)
                throw ESitesFileError(lineNumber, key + " " + std::string(value) + " is beyond " +
                                                      NumberText(limit));
            TSiteLocation& l = site.Location;
            (key == "latitude"    ? l.Latitude
             : key == "longitude" ? l.Longitude
             : key == "altitude"  ? l.Altitude
                                  : l.Offset) = *number;
        } else if (key == "switch") {
            const TSwitching s = ParseSwitching(value, lineNumber);
            // The comparison goes through PositionTenths, so "0.0E" and "0.0W" in one site count
            // as a second line for one position.
            if (!positionsSeen.insert(PositionTenths(s.Orbit)).second)
                throw ESitesFileError(lineNumber,
                                      "a second switch line for " + OrbitPositionText(s.Orbit));
            site.Profile.push_back(s);
        } else {
            throw ESitesFileError(lineNumber, "unknown key '" + key + "'");
        }
    }
    // Closes the last site; a text with no [site] gives an empty vector.
    finishSite();
    return sites;
}

// Asks for one byte more than the limit, so a result above MaxSitesFileSize (16 MiB) shows that
// the file is too large.
std::vector<TSite> ReadSitesFile(const std::string& fileName) {
    const std::vector<uint8_t> bytes =
        ReadFileStart(fileName, MaxSitesFileSize + 1, ReadableFileKinds());
    if (bytes.size() > MaxSitesFileSize)
        throw ESitesFileError(0, "a sites file larger than 16 MiB", fileName);
    try {
        return ParseSitesFile(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const ESitesFileError& e) {
        // The line and Detail are kept, and the file name now starts the message.
        throw ESitesFileError(e.Line(), e.Detail, fileName);
    }
}

void WriteSitesFile(const std::string& fileName, const std::vector<TSite>& sites) {
    SafeWriteFile(fileName, SitesFileText(sites));
}

// Gives -1799..1800 with East positive: 0x8000|192 gives 192, 5.0W gives -50, and both 0.0E and
// 0.0W give 0. 180.0W gives -1800, which becomes 1800, the same as 180.0E. Low bits past a full
// turn fold back: 32767 East gives 367.
int PositionTenths(uint16_t orbit) {
    int t = orbit & 0x7FFF;
    if (!(orbit & 0x8000))
        t = -t;
    t %= 3600;
    if (t > 1800)
        t -= 3600;
    else if (t <= -1800)
        t += 3600;
    return t;
}

// The first loop checks every entry before anything is written, so a bad LNB leaves db as it was.
// Every satellite at a profile's position is set, not just the first. changed records a difference
// in the whole record, so each index appears once in Changed, in table order, even when several
// entries hit it. Missing follows profile order.
TSwitchingApplied ApplySwitching(TDatabase& db, const std::vector<TSwitching>& profile) {
    for (const TSwitching& s : profile)
        if (s.LNB >= db.LNBCount)
            throw ESwitchingError("the switching for " + OrbitPositionText(s.Orbit) +
                                  " names LNB " + std::to_string(s.LNB) + ", the database has " +
                                  std::to_string(db.LNBCount));
    TSwitchingApplied result;
    // Only records that SATCount counts and SATList actually holds are looked at.
    const unsigned count = std::min<unsigned>(db.SATCount, unsigned(db.SATList.size()));
    std::vector<bool> changed(count, false);
    for (const TSwitching& s : profile) {
        bool found = false;
        for (unsigned i = 0; i < count; ++i) {
            TSATRec& sat = db.SATList[i];
            if (PositionTenths(sat.Orbit) != PositionTenths(s.Orbit))
                continue;
            found = true;
            const TSATRec before = sat;
            sat.LNB = s.LNB;
            sat.DiseqcType = s.DiseqcType;
            sat.DiseqcPort = s.DiseqcPort;
            sat.LNBPower = s.LNBPower;
            if (!(sat == before))
                changed[i] = true;
        }
        if (!found)
            result.Missing.push_back(s.Orbit);
    }
    for (unsigned i = 0; i < count; ++i)
        if (changed[i])
            result.Changed.push_back(i);
    return result;
}

// The first satellite at each position wins, with E/W aliases counted as one. The result therefore
// passes the duplicate-position check in ParseSitesFile.
std::vector<TSwitching> SwitchingOfDatabase(const TDatabase& db) {
    std::vector<TSwitching> profile;
    std::set<int> seen;
    const unsigned count = std::min<unsigned>(db.SATCount, unsigned(db.SATList.size()));
    for (unsigned i = 0; i < count; ++i) {
        const TSATRec& sat = db.SATList[i];
        if (seen.insert(PositionTenths(sat.Orbit)).second)
            profile.push_back({sat.Orbit, sat.LNB, sat.DiseqcType, sat.DiseqcPort, sat.LNBPower});
    }
    return profile;
}

// Returns the first exact match; the pointer is valid only while sites is not changed.
const TSite* FindSite(const std::vector<TSite>& sites, std::string_view name) {
    for (const TSite& site : sites)
        if (site.Name == name)
            return &site;
    return nullptr;
}
