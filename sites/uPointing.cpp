#include "uPointing.h"

#include "uDatabase.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/LocalCartesian.hpp>
#include <GeographicLib/MagneticModel.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Degree = M_PI / 180;

double Wrap360(double degrees) {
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

TMagneticModel::TMagneticModel(const std::string& folder, const std::string& name) {
    try {
        Model = std::make_unique<GeographicLib::MagneticModel>(name, folder);
        MinYear = Model->MinTime();
        MaxYear = Model->MaxTime();
        if (!(MinYear < MaxYear)) {
            Model.reset();
            Error = "the magnetic model " + name + " names no years";
        }
    } catch (const std::exception& e) {
        Model.reset();
        Error = "the magnetic model " + name + " cannot be read: " + e.what();
    }
}

TMagneticModel::~TMagneticModel() = default;

TDeclination TMagneticModel::Declination(double latitude, double longitude, double altitude,
                                         double year) const {
    TDeclination result;
    if (!Model) {
        result.Reason = Error;
        return result;
    }
    if (!(year >= MinYear && year <= MaxYear)) {
        char text[160];
        std::snprintf(text, sizeof text, "the magnetic model holds the years %.1f to %.1f only",
                      MinYear, MaxYear);
        result.Reason = text;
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

struct TSitePointer::TFrame {
    GeographicLib::LocalCartesian Local;
};

TSitePointer::TSitePointer(const TSiteLocation& site)
    : Frame(std::make_unique<TFrame>(TFrame{GeographicLib::LocalCartesian(
          site.Latitude, site.Longitude, site.Altitude, GeographicLib::Geocentric::WGS84())})),
      Site(site) {}

TSitePointer::~TSitePointer() = default;

TPointing TSitePointer::Point(double satelliteLongitude) const {
    TPointing p;
    p.SatelliteLongitude = WrapDegrees180(satelliteLongitude);
    // On the equator the geodetic and the geocentric view agree: the satellite is at
    // latitude 0, its longitude, and its distance less the equatorial radius as height.
    const double height = (GeostationaryRadiusKm - EquatorialRadiusKm) * 1000;
    double east = 0, north = 0, up = 0;
    Frame->Local.Forward(0, p.SatelliteLongitude, height, east, north, up);
    p.Azimuth = Wrap360(std::atan2(east, north) / Degree);
    p.Elevation = std::atan2(up, std::hypot(east, north)) / Degree;
    p.MechanicalElevation = p.Elevation - Site.Offset;

    const double dL = WrapDegrees180(p.SatelliteLongitude - Site.Longitude) * Degree;
    const double lat = Site.Latitude * Degree;
    if (Site.Latitude == 0)
        p.Skew = dL == 0 ? 0 : std::copysign(90.0, dL);
    else
        p.Skew = std::atan(std::sin(dL) / std::tan(lat)) / Degree;
    p.MotorAngle =
        std::atan2(GeostationaryRadiusKm * std::sin(dL),
                   GeostationaryRadiusKm * std::cos(dL) - EquatorialRadiusKm * std::cos(lat)) /
        Degree;
    p.BeyondMotorLimit = std::fabs(p.MotorAngle) > MotorLimitDegrees;
    p.State = p.Elevation < 0                     ? TSkyState::Below
              : p.Elevation < LowElevationDegrees ? TSkyState::Low
                                                  : TSkyState::Ok;
    return p;
}

TPointing TSitePointer::Point(double satelliteLongitude, const TDeclination& declination) const {
    TPointing p = Point(satelliteLongitude);
    if (declination.Degrees) {
        p.Declination = declination.Degrees;
        p.MagneticAzimuth = Wrap360(p.Azimuth - *declination.Degrees);
    } else {
        p.NoMagneticReason = declination.Reason;
    }
    return p;
}

std::vector<TPointingRow> PointingTable(const TDatabase& db, const TSiteLocation& site,
                                        const TMagneticModel* model, double year) {
    TDeclination declination;
    if (model)
        declination = model->Declination(site.Latitude, site.Longitude, site.Altitude, year);
    else
        declination.Reason = "no magnetic model";
    const TSitePointer pointer(site);
    std::vector<TPointingRow> rows;
    const unsigned count = std::min<unsigned>(db.SATCount, unsigned(db.SATList.size()));
    rows.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        rows.push_back({i, pointer.Point(OrbitLongitude(db.SATList[i].Orbit), declination)});
    return rows;
}
