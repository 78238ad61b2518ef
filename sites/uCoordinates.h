// Coordinates as a person types or pastes them: decimal degrees ("48.1375", "-11.5",
// "48,1375 N"), degrees-minutes-seconds with a hemisphere letter ("48°8'15\"N",
// "N 48 8 15.5", "11° 34.53' E"), and a geo: URI ("geo:48.1375,11.5755,520").
// Whatever is not such a coordinate is refused with ECoordinateError, whose message says
// what is wrong with the text.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class ECoordinateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Degrees, North positive, in -90..90.
double ParseLatitude(std::string_view text);
// Degrees, East positive, in -180..180.
double ParseLongitude(std::string_view text);

struct TGeoPoint {
    double Latitude = 0;
    double Longitude = 0;
    std::optional<double> Altitude; // metres, when the text gives one
};

// A geo: URI (the WGS84 coordinate reference system only; parameters such as ";u=35"
// and an Android query "?q=..." are ignored), or a latitude and a longitude separated by
// a semicolon, or by a comma followed by a space ("48.1375, 11.5755").
TGeoPoint ParseGeoPoint(std::string_view text);
// Whether the text starts with the geo: scheme (any case).
bool IsGeoUri(std::string_view text);

// A plain decimal number with a point ("-48.5", "+3", "1e2"), the whole text and finite;
// nothing for anything else.
std::optional<double> ParseDecimal(std::string_view text);

// Degrees as degrees, minutes and seconds to a tenth of a second with the hemisphere's
// letter, UTF-8: 48.1375 as a latitude is 48°08'15.0"N, -0.5 as a longitude 0°30'00.0"W.
// ParseLatitude and ParseLongitude read it back.
std::string DmsText(double degrees, bool latitude);
// "geo:48.1375,11.5755": a place as a geo: URI, six decimals at most (a tenth of a metre),
// without trailing zeros; ParseGeoPoint reads it back.
std::string GeoUriText(double latitude, double longitude);
