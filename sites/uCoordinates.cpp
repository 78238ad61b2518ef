/*
 * Reads and writes geographic coordinates as text. ParseAngle reads one latitude or longitude,
 * using Trim, Number and UnitAt to take apart degrees, minutes, seconds, unit marks and a sign or
 * hemisphere letter, and turns them into signed decimal degrees checked against the axis's range.
 * ParseGeoPoint either splits a pair of such angles or reads a geo: URI whose numbers go through
 * ParseDecimal. DmsText and GeoUriText turn decimal degrees back into text. Every rejected input
 * throws ECoordinateError with a message that quotes the input.
 */
#include "uCoordinates.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum class TAxis { Latitude, Longitude };

// The cast to unsigned char keeps bytes above 127 valid arguments for std::isspace.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A decimal number with '.' or ',' as separator; `length` is how many bytes it took.
std::optional<double> Number(std::string_view s, size_t& length) {
    // Digits are copied into a separate string with a comma turned into '.', because
    // std::from_chars reads only '.'. A second separator ends the number: "48,25'" copies "48.25"
    // and gives a length of 5.
    std::string digits;
    size_t i = 0;
    bool separator = false;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            anyDigit = true;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            digits += '.';
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (digits.back() == '.') { // "48." or "48," ends the number before the separator
        digits.pop_back();
        // i stood past the separator, so stepping back leaves it in the text: for "48." the length
        // is 2 and the '.' is left to the caller, which then rejects it.
        --i;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // length is written only on success.
    length = i;
    return value;
}

enum class TUnit { None, Degrees, Minutes, Seconds };

// The unit mark after a number (and how many bytes it takes): ° º d deg, ' ′ ’ m min,
// " ″ ” ''. (No "s" for seconds: a trailing S is the southern hemisphere.)
TUnit UnitAt(std::string_view s, size_t& length) {
    // Marks are tried in table order and the first match wins, so each longer mark comes before
    // its prefix: "deg" before "d", "''" before "'", "min" before "m". Input bytes are lowered
    // before the comparison, so "DEG" and "Min" match the lower-case marks.
    struct TMark {
        std::string_view Text;
        TUnit Unit;
    };
    static constexpr std::array<TMark, 14> marks{{
        {"\xC2\xB0", TUnit::Degrees},
        {"\xC2\xBA", TUnit::Degrees},
        {"deg", TUnit::Degrees},
        {"d", TUnit::Degrees},
        {"''", TUnit::Seconds},
        {"\xE2\x80\xB3", TUnit::Seconds},
        {"\xE2\x80\x9D", TUnit::Seconds},
        {"\"", TUnit::Seconds},
        {"'", TUnit::Minutes},
        {"\xE2\x80\xB2", TUnit::Minutes},
        {"\xE2\x80\x99", TUnit::Minutes},
        {"min", TUnit::Minutes},
        {"m", TUnit::Minutes},
        {"\xB0", TUnit::Degrees},
    }};
    for (const TMark& mark : marks) {
        if (s.size() >= mark.Text.size()) {
            bool same = true;
            for (size_t i = 0; i < mark.Text.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(s[i])) ==
                       static_cast<unsigned char>(mark.Text[i]);
            if (same) {
                length = mark.Text.size();
                return mark.Unit;
            }
        }
    }
    // No mark gives length 0, which ParseAngle uses to demand spaces or a colon after the number.
    length = 0;
    return TUnit::None;
}

const char* AxisName(TAxis axis) {
    return axis == TAxis::Latitude ? "latitude" : "longitude";
}

double ParseAngle(std::string_view original, TAxis axis) {
    // Example: "48°30'15\"N" for a latitude has its trailing N taken, its parts fill places 0, 1
    // and 2, and it ends as 48 + 30/60 + 15/3600 = 48.504166… degrees.
    std::string_view s = Trim(original);
    if (s.empty())
        throw ECoordinateError(std::string("no ") + AxisName(axis) + " given");

    // The hemisphere letter, before or after the number.
    char hemisphere = 0;
    auto takeLetter = [&](char c) {
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W') {
            hemisphere = upper;
            return true;
        }
        return false;
    };
    // Only the first or the last character is tested, the first one first; a letter anywhere else
    // is left to Number, which rejects it.
    if (takeLetter(s.front()))
        s = Trim(s.substr(1));
    else if (takeLetter(s.back()))
        s = Trim(s.substr(0, s.size() - 1));
    // The letter must belong to the axis, so "E" on a latitude is an error rather than a silent
    // swap of axes.
    if (hemisphere != 0) {
        const bool latitudeLetter = hemisphere == 'N' || hemisphere == 'S';
        if (latitudeLetter != (axis == TAxis::Latitude))
            throw ECoordinateError(Quoted(original) + ": " + std::string(1, hemisphere) +
                                   " is no hemisphere of a " + AxisName(axis));
    }

    int sign = 1;
    // A sign is accepted only without a hemisphere letter, and only before the first number.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (hemisphere != 0)
            throw ECoordinateError(Quoted(original) + ": a sign and a hemisphere letter together");
        sign = s.front() == '-' ? -1 : 1;
        s = Trim(s.substr(1));
    }

    // Up to three numbers: degrees, minutes, seconds, each with an optional unit mark.
    std::array<std::optional<double>, 3> parts;
    std::array<bool, 3> hasFraction{};
    int next = 0;
    while (!s.empty()) {
        size_t length = 0;
        const std::optional<double> value = Number(s, length);
        if (!value)
            throw ECoordinateError(Quoted(original) + " is no " + AxisName(axis));
        const std::string_view numberText = s.substr(0, length);
        s = s.substr(length);
        size_t markLength = 0;
        const TUnit unit = UnitAt(s, markLength);
        s = s.substr(markLength);
        // int(unit) - 1 relies on the enum order None, Degrees, Minutes, Seconds: Degrees gives
        // place 0, Minutes 1, Seconds 2, and an unmarked number takes the next free place. "48 30"
        // gives degrees 48 and minutes 30. "30' 48°" puts 30 at place 1, then 48 at place 0, below
        // next, and is rejected. A fourth unmarked number gets place 3 and is rejected too.
        const int place = unit == TUnit::None ? next : int(unit) - 1;
        if (place < next || place > 2)
            throw ECoordinateError(Quoted(original) +
                                   ": degrees, minutes and seconds out of order");
        parts[size_t(place)] = value;
        // Recorded per place for the rule below, which lets only the last given part carry a
        // fraction.
        hasFraction[size_t(place)] = numberText.find_first_of(".,") != std::string_view::npos;
        next = place + 1;
        // Between the parts: spaces, or a colon.
        const size_t before = s.size();
        s = Trim(s);
        if (!s.empty() && s.front() == ':')
            s = Trim(s.substr(1));
        // If nothing was skipped and no mark ended the number, the following text touches the
        // number directly, as in "48x", which is not an angle.
        if (!s.empty() && before == s.size() && markLength == 0)
            throw ECoordinateError(Quoted(original) + " is no " + AxisName(axis));
    }
    if (!parts[0])
        throw ECoordinateError(Quoted(original) + ": no degrees");
    if (parts[2] && !parts[1])
        throw ECoordinateError(Quoted(original) + ": seconds without minutes");
    // Example: "48.5 30" is rejected, while "48 30.5" gives 48 + 30.5/60 = 48.508333… degrees.
    for (int i = 0; i < 2; ++i)
        if (hasFraction[size_t(i)] && parts[size_t(i) + 1])
            throw ECoordinateError(Quoted(original) + ": a decimal fraction before the last part");
    // Degrees have no bound of their own here; the range check at the end covers them.
    if (parts[1] && *parts[1] >= 60)
        throw ECoordinateError(Quoted(original) + ": minutes must be under 60");
    if (parts[2] && *parts[2] >= 60)
        throw ECoordinateError(Quoted(original) + ": seconds must be under 60");

    // Missing minutes or seconds count as 0. S or W makes the value negative; a written sign was
    // already excluded when a letter is present.
    double degrees = *parts[0] + parts[1].value_or(0) / 60 + parts[2].value_or(0) / 3600;
    if (hemisphere == 'S' || hemisphere == 'W')
        sign = -1;
    degrees *= sign;
    const double limit = axis == TAxis::Latitude ? 90 : 180;
    // The bounds are inclusive: exactly 90 or -180 passes, while 90.0001 fails.
    if (!std::isfinite(degrees) || std::fabs(degrees) > limit)
        throw ECoordinateError(Quoted(original) + ": a " + AxisName(axis) + " lies within " +
                               (axis == TAxis::Latitude ? "-90 and 90" : "-180 and 180") +
                               " degrees");
    return degrees;
}

} // namespace

double ParseLatitude(std::string_view text) {
    return ParseAngle(text, TAxis::Latitude);
}

double ParseLongitude(std::string_view text) {
    return ParseAngle(text, TAxis::Longitude);
}

// The prefix test ignores case and leading spaces, so " GEO:1,2" counts.
bool IsGeoUri(std::string_view text) {
    text = Trim(text);
    if (text.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != "geo:"[i])
            return false;
    return true;
}

namespace {

// A plain decimal number of a geo: URI ("-48.5"), nothing else.
double UriNumber(std::string_view text, std::string_view uri, const char* what) {
    // Unlike ParseAngle, this accepts no comma, unit mark or letter, only what ParseDecimal takes.
    text = Trim(text);
    const std::optional<double> number = ParseDecimal(text);
    if (!number)
        throw ECoordinateError(Quoted(uri) + ": the " + std::string(what) + " " + Quoted(text) +
                               " is no number");
    return *number;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    // A leading '+' is skipped because std::from_chars does not accept one.
    if (!text.empty() && text.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // The whole text must be consumed, so an empty text, "48,5", "48.5x" or a non-finite value
    // gives nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

TGeoPoint ParseGeoPoint(std::string_view original) {
    const std::string_view text = Trim(original);
    TGeoPoint point;
    // Example: "geo:48.2,16.37;u=10?z=5" drops everything from '?', checks the parameters (u is
    // ignored, and crs must be wgs84 in any letter case), and reads latitude 48.2 and longitude
    // 16.37.
    if (IsGeoUri(text)) {
        std::string_view rest = text.substr(4);
        rest = rest.substr(0, rest.find('?'));
        const size_t semicolon = rest.find(';');
        const std::string_view coordinates = rest.substr(0, semicolon);
        // Parameters: crs must be wgs84 when given; others (u=) do not matter here.
        std::string_view params =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        while (!params.empty()) {
            const size_t end = params.find(';');
            std::string param(params.substr(0, end));
            params = end == std::string_view::npos ? std::string_view() : params.substr(end + 1);
            for (char& c : param)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            if (param.rfind("crs=", 0) == 0 && param != "crs=wgs84")
                throw ECoordinateError(Quoted(original) + ": only WGS84 coordinates (crs=wgs84)");
        }
        std::vector<std::string_view> values;
        std::string_view list = coordinates;
        // The text is split on every comma, so a fourth value makes the count check fail instead
        // of being ignored.
        while (true) {
            const size_t comma = list.find(',');
            values.push_back(list.substr(0, comma));
            if (comma == std::string_view::npos)
                break;
            list = list.substr(comma + 1);
        }
        if (values.size() < 2 || values.size() > 3)
            throw ECoordinateError(Quoted(original) +
                                   ": a geo: URI holds latitude,longitude[,altitude]");
        point.Latitude = UriNumber(values[0], original, "latitude");
        point.Longitude = UriNumber(values[1], original, "longitude");
        if (values.size() == 3)
            point.Altitude = UriNumber(values[2], original, "altitude");
        // Altitude has no range. The latitude and longitude bounds are inclusive, as in
        // ParseAngle.
        if (std::fabs(point.Latitude) > 90)
            throw ECoordinateError(Quoted(original) +
                                   ": a latitude lies within -90 and 90 degrees");
        if (std::fabs(point.Longitude) > 180)
            throw ECoordinateError(Quoted(original) +
                                   ": a longitude lies within -180 and 180 degrees");
        return point;
    }
    // Without a geo: prefix the pair is split at the first ';', else at the first ", ". A bare
    // comma cannot split because it may be a decimal separator: "48,5, 16,3" gives "48,5" and
    // "16,3".
    size_t split = text.find(';');
    size_t skip = 1;
    if (split == std::string_view::npos) {
        split = text.find(", ");
        skip = 2;
    }
    if (split == std::string_view::npos)
        throw ECoordinateError(Quoted(original) +
                               ": give a latitude and a longitude, or a geo: URI");
    point.Latitude = ParseLatitude(text.substr(0, split));
    point.Longitude = ParseLongitude(text.substr(split + skip));
    return point;
}

std::string DmsText(double degrees, bool latitude) {
    // The letter comes from the sign before rounding, so a value such as -0.00001 would get S
    // although it prints as zero.
    const char letter = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    // Example: 48.504166… becomes 1746150 tenths of a second: 48 degrees, 30 minutes and 150
    // tenths, printed as 15.0 seconds with N. Because the total is rounded before it is split,
    // 59.96 seconds carries into the next minute instead of printing 60.0.
    const long long tenths = std::llround(std::fabs(degrees) * 36000.0); // of a second
    const long long whole = tenths / 36000, minutes = tenths / 600 % 60, seconds = tenths % 600;
    char text[64];
    std::snprintf(text, sizeof text, "%lld\u00B0%02lld'%02lld.%lld\"%c", whole, minutes,
                  seconds / 10, seconds % 10, letter);
    // A value that rounds to 0 has no hemisphere of its own: N and E.
    if (tenths == 0)
        text[std::strlen(text) - 1] = latitude ? 'N' : 'E';
    return text;
}

namespace {

// Six decimals are printed, then trailing zeros and a bare point are removed: 48.5 gives
// "48.500000" and ends as "48.5", and 16 gives "16". A tiny negative such as -0.0000001 prints
// "-0.000000", shrinks to "-0" and becomes "0".
std::string ShortDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

} // namespace

// The text has no spaces and uses '.' for decimals, so it reads back through ParseGeoPoint's URI
// branch to six decimals.
std::string GeoUriText(double latitude, double longitude) {
    return "geo:" + ShortDecimal(latitude) + "," + ShortDecimal(longitude);
}
