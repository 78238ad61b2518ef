// Where to point a dish at a site to a geostationary satellite, and the magnetic
// declination for reading the azimuth off a compass.
//
// - The Earth is the WGS84 ellipsoid; the site stands at its geodetic latitude, longitude
//   and height above the ellipsoid; a satellite sits on the equator 42,164.17 km from the
//   Earth's centre at its orbital position (East positive).
// - Azimuth and elevation are the direction to the satellite in the site's local
//   east-north-up frame: azimuth from true north clockwise, 0 to 360; elevation above
//   the horizontal plane, without refraction. The mechanical elevation is what an offset
//   dish's mount scale shows: elevation minus the dish's offset angle.
// - LNB skew: atan(sin dL / tan lat) in -90..90, dL = satellite longitude - site
//   longitude wrapped to -180..180; on the equator +-90 with the sign of dL (0 when dL is
//   0). Positive for a satellite east of the site in the northern hemisphere.
// - USALS motor angle: atan2(Rgeo sin dL, Rgeo cos dL - Re cos lat), positive East; a
//   motor turns at most 75 degrees either way.
// - Declination from the World Magnetic Model 2025 at the site and a date; the magnetic
//   azimuth is the azimuth minus the declination, 0 to 360. Outside the model's years
//   (2025.0 to 2030.0) there is none, and the reason says so.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TDatabase;

namespace GeographicLib {
class MagneticModel;
}

constexpr double GeostationaryRadiusKm = 42164.17;
constexpr double EquatorialRadiusKm = 6378.137;
constexpr double LowElevationDegrees = 10;
constexpr double MotorLimitDegrees = 75;

// A site's place and dish.
struct TSiteLocation {
    double Latitude = 0;  // degrees, North positive
    double Longitude = 0; // degrees, East positive
    double Altitude = 0;  // metres above the ellipsoid
    double Offset = 0;    // the dish's offset angle in degrees (0 for a prime-focus dish)
    bool operator==(const TSiteLocation&) const = default;
};

enum class TSkyState { Below, Low, Ok };
// "below", "low", "ok".
const char* SkyStateName(TSkyState state);

struct TPointing {
    double SatelliteLongitude = 0; // degrees, East positive, -180..180
    double Azimuth = 0;            // true, 0..360
    double Elevation = 0;
    double MechanicalElevation = 0;
    double Skew = 0;
    double MotorAngle = 0;
    bool BeyondMotorLimit = false; // |MotorAngle| > 75
    TSkyState State = TSkyState::Ok;
    std::optional<double> Declination;     // East positive
    std::optional<double> MagneticAzimuth; // 0..360
    // Why the two are empty is the declination's Reason (TPointingTable::Declination):
    // the same for every satellite of a site.
};

// Why a place and time has no declination.
enum class TNoDeclination : uint8_t {
    None,       // there is one
    NoModel,    // no model was given
    Unreadable, // the model's files cannot be read (Model, Detail: the reader's words)
    NoYears,    // the model names no years (Model)
    Years       // the date lies outside the model's years (FirstYear, LastYear)
};

// The declination at a place and time, or why there is none: in English in Reason (for
// qm72tr-cli), and as Why with its values for a window to say in the language in force.
struct TDeclination {
    std::optional<double> Degrees; // East positive
    std::string Reason;
    TNoDeclination Why = TNoDeclination::None;
    std::string Model, Detail;
    double FirstYear = 0, LastYear = 0;
};

// The World Magnetic Model read from its two files (NAME.wmm and NAME.wmm.cof) in a
// folder. A model that cannot be read gives no declination, with the reader's reason.
class TMagneticModel {
public:
    explicit TMagneticModel(const std::string& folder, const std::string& name = "wmm2025");
    ~TMagneticModel();
    TMagneticModel(const TMagneticModel&) = delete;
    TMagneticModel& operator=(const TMagneticModel&) = delete;

    bool Loaded() const { return Model != nullptr; }
    const std::string& LoadError() const { return Error; }
    // The years the model holds: 2025.0 to 2030.0 for WMM2025 (both ends included).
    double FirstYear() const { return MinYear; }
    double LastYear() const { return MaxYear; }
    // `year` is a fractional year (YearOfDate); altitude in metres above the ellipsoid.
    TDeclination Declination(double latitude, double longitude, double altitude, double year) const;

private:
    std::unique_ptr<GeographicLib::MagneticModel> Model;
    std::string Name;
    std::string Error;
    TNoDeclination Why = TNoDeclination::None;
    std::string Detail;
    double MinYear = 0;
    double MaxYear = 0;
};

// "YYYY-MM-DD" as a fractional year (the start of that day: 2025-07-02 is 2025.5); an
// impossible date gives nothing.
std::optional<double> YearOfDate(const std::string& text);
// Today (UTC) as "YYYY-MM-DD".
std::string TodayText();

// The site's local frame, computed once for all satellites.
class TSitePointer {
public:
    explicit TSitePointer(const TSiteLocation& site);
    ~TSitePointer();
    TSitePointer(const TSitePointer&) = delete;
    TSitePointer& operator=(const TSitePointer&) = delete;

    // Everything but the magnetic values.
    TPointing Point(double satelliteLongitude) const;
    // With the magnetic values of a declination found once for the site.
    TPointing Point(double satelliteLongitude, const TDeclination& declination) const;
    // The same for a satellite record's Orbit field (see OrbitLongitude), written into
    // `p`: what the pointing table does for each satellite.
    void PointOrbit(TPointing& p, uint16_t orbit) const;
    void AddMagnetic(TPointing& p, const TDeclination& declination) const;

private:
    void Fill(TPointing& p, double satelliteLongitude, double dL, double sinDL, double cosDL) const;
    struct TFrame;
    std::unique_ptr<TFrame> Frame;
    TSiteLocation Site;
};

// The position (degrees, East positive, -180..180) of a satellite record's Orbit field:
// bits 0-14 tenths of a degree, bit 15 East.
double OrbitLongitude(uint16_t orbit);
// Wraps an angle in degrees to -180..180.
double WrapDegrees180(double degrees);

struct TPointingRow {
    unsigned SatelliteIndex = 0; // in the database's satellite table
    TPointing Pointing;
};

struct TPointingTable {
    std::vector<TPointingRow> Rows;
    TDeclination Declination; // at the site and date: its Reason says why there is none
};

// The pointing of `site` to every satellite of `db`, in the table's order. `model` may
// be null (no declination then, with the reason); `year` is a fractional year.
TPointingTable PointingTable(const TDatabase& db, const TSiteLocation& site,
                             const TMagneticModel* model, double year);
