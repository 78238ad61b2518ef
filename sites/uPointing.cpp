#include "uPointing.h"

#include "uDatabase.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/MagneticModel.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double Degree = M_PI / 180;
constexpr double ToDegrees = 180 / M_PI;

// Arc tangents, a table of 248 satellites takes four a satellite: atan(n / d) for
// 0 <= n <= d is atan(c) + atan(t) with c the eighth nearest to n / d (a division in
// single precision is enough to pick it) and t = (n - c d) / (d + c n), |t| <= 1/16
// (a little more when the pick is off by one), whose series is summed to t^11 (the next
// term is below 2e-17). Within a few units in the last place of the C library's atan2,
// in about half its time.
constexpr std::array<double, 9> AtanOfEighths{
    0.0,
    0.12435499454676144,
    0.24497866312686414,
    0.35877067027057225,
    0.4636476090008061,
    0.5585993153435624,
    0.6435011087932844,
    0.7188299996216245,
    0.7853981633974483,
};

[[gnu::always_inline]] inline double AtanOfRatio(double n, double d) {
    const int k = std::clamp(int(float(n) / float(d) * 8.0f + 0.5f), 0, 8);
    const double t = (8 * n - k * d) / (8 * d + k * n);
    const double t2 = t * t, t4 = t2 * t2;
    constexpr double c3 = 1.0 / 3, c5 = 1.0 / 5, c7 = 1.0 / 7, c9 = 1.0 / 9, c11 = 1.0 / 11;
    const double p01 = 1 - t2 * c3, p23 = c5 - t2 * c7, p45 = c9 - t2 * c11;
    return AtanOfEighths[size_t(k)] + t * (p01 + t4 * (p23 + t4 * p45));
}

// atan2(y, x) in radians, -pi..pi.
[[gnu::always_inline]] inline double Atan2(double y, double x) {
    const double ay = std::fabs(y), ax = std::fabs(x);
    const bool swap = ay > ax;
    const double n = swap ? ax : ay, d = swap ? ay : ax;
    if (d == 0)
        return 0;
    double a = AtanOfRatio(n, d);
    a = swap ? M_PI_2 - a : a;
    a = x < 0 ? M_PI - a : a;
    return y < 0 ? -a : a;
}

// atan(n / d) in radians, -pi/2..pi/2 (d not 0).
[[gnu::always_inline]] inline double AtanOf(double n, double d) {
    const double a = Atan2(std::fabs(n), std::fabs(d));
    return (n < 0) != (d < 0) ? -a : a;
}

double Wrap360(double degrees) {
    if (degrees >= 0 && degrees < 360)
        return degrees;
    if (degrees < 0 && degrees >= -360)
        return degrees + 360 < 360 ? degrees + 360 : 0;
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360;
    return d >= 360 ? 0 : d;
}

} // namespace

const char* SkyStateName(TSkyState state) {
    switch (state) {
    case TSkyState::Below:
        return "below";
    case TSkyState::Low:
        return "low";
    case TSkyState::Ok:
        break;
    }
    return "ok";
}

double WrapDegrees180(double degrees) {
    if (degrees >= -180 && degrees <= 180)
        return degrees;
    double d = std::fmod(degrees, 360.0);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

double OrbitLongitude(uint16_t orbit) {
    const double degrees = (orbit & 0x7FFF) / 10.0;
    return WrapDegrees180(orbit & 0x8000 ? degrees : -degrees);
}

// ---------------------------------------------------------------------------

TMagneticModel::TMagneticModel(const std::string& folder, const std::string& name) : Name(name) {
    try {
        Model = std::make_unique<GeographicLib::MagneticModel>(name, folder);
        MinYear = Model->MinTime();
        MaxYear = Model->MaxTime();
        if (!(MinYear < MaxYear)) {
            Model.reset();
            Why = TNoDeclination::NoYears;
            Error = "the magnetic model " + name + " names no years";
        }
    } catch (const std::exception& e) {
        Model.reset();
        Why = TNoDeclination::Unreadable;
        Detail = e.what();
        Error = "the magnetic model " + name + " cannot be read: " + Detail;
    }
}

TMagneticModel::~TMagneticModel() = default;

TDeclination TMagneticModel::Declination(double latitude, double longitude, double altitude,
                                         double year) const {
    TDeclination result;
    if (!Model) {
        result.Reason = Error;
        result.Why = Why;
        result.Model = Name;
        result.Detail = Detail;
        return result;
    }
    if (!(year >= MinYear && year <= MaxYear)) {
        char text[160];
        std::snprintf(text, sizeof text, "the magnetic model holds the years %.1f to %.1f only",
                      MinYear, MaxYear);
        result.Reason = text;
        result.Why = TNoDeclination::Years;
        result.Model = Name;
        result.FirstYear = MinYear;
        result.LastYear = MaxYear;
        return result;
    }
    double east = 0, north = 0, up = 0;
    (*Model)(year, latitude, longitude, altitude, east, north, up);
    double horizontal = 0, total = 0, declination = 0, inclination = 0;
    GeographicLib::MagneticModel::FieldComponents(east, north, up, horizontal, total, declination,
                                                  inclination);
    result.Degrees = declination;
    return result;
}

std::optional<double> YearOfDate(const std::string& text) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    int used = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used) != 3 || used != 10)
        return std::nullopt;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const year_month_day date{year{y}, month{m}, day{d}};
    if (!date.ok())
        return std::nullopt;
    const sys_days first{year{y} / January / 1};
    const sys_days next{year{y + 1} / January / 1};
    const double days = double((sys_days(date) - first).count());
    return y + days / double((next - first).count());
}

std::string TodayText() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(today.year()), unsigned(today.month()),
                  unsigned(today.day()));
    return text;
}

// ---------------------------------------------------------------------------

// The site's frame, set up once with GeographicLib's geocentric conversion: the site's
// Earth-centred coordinates and the rotation from its east-north-up axes, both taken at
// longitude 0, so that a satellite needs only its longitude difference to the site (one
// sine and cosine) and the rotation. This is what LocalCartesian does for each point.
struct TSitePointer::TFrame {
    double X = 0, Z = 0; // metres; Y is 0 at longitude 0
    std::vector<double> Rotate =
        std::vector<double>(9); // 3x3, row by row: local axes to Earth-centred
    double SinLat = 0, CosLat = 0, SinLon = 0, CosLon = 0;
};

TSitePointer::TSitePointer(const TSiteLocation& site)
    : Frame(std::make_unique<TFrame>()), Site(site) {
    double y = 0;
    GeographicLib::Geocentric::WGS84().Forward(site.Latitude, 0, site.Altitude, Frame->X, y,
                                               Frame->Z, Frame->Rotate);
    if (Frame->Rotate.size() != 9) // the library fills a vector of nine only
        throw std::logic_error("no rotation matrix for the site");
    Frame->SinLat = std::sin(site.Latitude * Degree);
    Frame->CosLat = std::cos(site.Latitude * Degree);
    Frame->SinLon = std::sin(site.Longitude * Degree);
    Frame->CosLon = std::cos(site.Longitude * Degree);
}

TSitePointer::~TSitePointer() = default;

TPointing TSitePointer::Point(double satelliteLongitude) const {
    TPointing p;
    const double longitude = WrapDegrees180(satelliteLongitude);
    const double dL = WrapDegrees180(longitude - Site.Longitude) * Degree;
    Fill(p, longitude, dL, std::sin(dL), std::cos(dL));
    return p;
}

void TSitePointer::Fill(TPointing& p, double satelliteLongitude, double dL, double sinDL,
                        double cosDL) const {
    p.SatelliteLongitude = satelliteLongitude;
    // The satellite in the Earth-centred frame turned by the site's longitude, less the
    // site, in the site's east, north and up.
    const double r = GeostationaryRadiusKm * 1000;
    const double dx = r * cosDL - Frame->X, dy = r * sinDL, dz = -Frame->Z;
    const std::vector<double>& m = Frame->Rotate;
    const double east = m[0] * dx + m[3] * dy + m[6] * dz;
    const double north = m[1] * dx + m[4] * dy + m[7] * dz;
    const double up = m[2] * dx + m[5] * dy + m[8] * dz;
    p.Azimuth = Atan2(east, north) * ToDegrees;
    if (p.Azimuth < 0)
        p.Azimuth += 360;
    if (p.Azimuth >= 360)
        p.Azimuth = 0;
    p.Elevation = Atan2(up, std::sqrt(east * east + north * north)) * ToDegrees;
    p.MechanicalElevation = p.Elevation - Site.Offset;

    if (Site.Latitude == 0)
        p.Skew = dL == 0 ? 0 : std::copysign(90.0, dL);
    else
        p.Skew = AtanOf(sinDL * Frame->CosLat, Frame->SinLat) * ToDegrees;
    p.MotorAngle = Atan2(GeostationaryRadiusKm * sinDL,
                         GeostationaryRadiusKm * cosDL - EquatorialRadiusKm * Frame->CosLat) *
                   ToDegrees;
    p.BeyondMotorLimit = std::fabs(p.MotorAngle) > MotorLimitDegrees;
    p.State = p.Elevation < 0                     ? TSkyState::Below
              : p.Elevation < LowElevationDegrees ? TSkyState::Low
                                                  : TSkyState::Ok;
}

void TSitePointer::PointOrbit(TPointing& p, uint16_t orbit) const {
    // Sine and cosine of every position the meter can store, tenths of a degree from
    // 180 West to 180 East, made once: the difference to the site's longitude then
    // costs four multiplications instead of a sine and a cosine.
    struct TSinCos {
        double Sin, Cos;
    };
    static const std::vector<TSinCos> tenths = [] {
        std::vector<TSinCos> table(3601);
        for (int t = -1800; t <= 1800; ++t)
            table[size_t(t + 1800)] = {std::sin(t / 10.0 * Degree), std::cos(t / 10.0 * Degree)};
        return table;
    }();
    int t = orbit & 0x7FFF;
    if (!(orbit & 0x8000))
        t = -t;
    t = (t + 1800) % 3600;
    t = (t < 0 ? t + 3600 : t) - 1800; // -1800..1799: 180 East is 180 West
    if (t == -1800 && (orbit & 0x8000))
        t = 1800;
    const double longitude = t / 10.0;
    const double dL = WrapDegrees180(longitude - Site.Longitude) * Degree;
    const TSinCos& s = tenths[size_t(t + 1800)];
    Fill(p, longitude, dL, s.Sin * Frame->CosLon - s.Cos * Frame->SinLon,
         s.Cos * Frame->CosLon + s.Sin * Frame->SinLon);
}

TPointing TSitePointer::Point(double satelliteLongitude, const TDeclination& declination) const {
    TPointing p = Point(satelliteLongitude);
    AddMagnetic(p, declination);
    return p;
}

void TSitePointer::AddMagnetic(TPointing& p, const TDeclination& declination) const {
    if (declination.Degrees) {
        p.Declination = declination.Degrees;
        p.MagneticAzimuth = Wrap360(p.Azimuth - *declination.Degrees);
    }
}

TPointingTable PointingTable(const TDatabase& db, const TSiteLocation& site,
                             const TMagneticModel* model, double year) {
    TPointingTable table;
    if (model) {
        table.Declination = model->Declination(site.Latitude, site.Longitude, site.Altitude, year);
    } else {
        table.Declination.Reason = "no magnetic model";
        table.Declination.Why = TNoDeclination::NoModel;
    }
    const TSitePointer pointer(site);
    const unsigned count = std::min<unsigned>(db.SATCount, unsigned(db.SATList.size()));
    table.Rows.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        TPointingRow& row = table.Rows[i];
        row.SatelliteIndex = i;
        pointer.PointOrbit(row.Pointing, db.SATList[i].Orbit);
        pointer.AddMagnetic(row.Pointing, table.Declination);
    }
    return table;
}
