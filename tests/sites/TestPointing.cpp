// Pointing against a computation of our own here (plain ellipsoid trigonometry, no
// GeographicLib), the pointing table over a database's satellites, and the World
// Magnetic Model against NOAA's test values.
#include "uDatabase.h"
#include "uPointing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180;

struct TExpected {
    double Azimuth, Elevation, Skew, Motor;
};

double Wrap180(double d) {
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}

// The site on the WGS84 ellipsoid and the satellite on the equator, both in Earth-centred
// coordinates; the difference turned into the site's east, north and up.
TExpected Independent(double latDeg, double lonDeg, double heightM, double satLonDeg) {
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double phi = latDeg * Rad, lambda = lonDeg * Rad, sat = satLonDeg * Rad;
    const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    const double sx = (n + heightM) * std::cos(phi) * std::cos(lambda);
    const double sy = (n + heightM) * std::cos(phi) * std::sin(lambda);
    const double sz = (n * (1 - e2) + heightM) * std::sin(phi);
    const double r = 42164170.0;
    const double dx = r * std::cos(sat) - sx, dy = r * std::sin(sat) - sy, dz = -sz;
    const double east = -std::sin(lambda) * dx + std::cos(lambda) * dy;
    const double north = -std::sin(phi) * std::cos(lambda) * dx -
                         std::sin(phi) * std::sin(lambda) * dy + std::cos(phi) * dz;
    const double up = std::cos(phi) * std::cos(lambda) * dx +
                      std::cos(phi) * std::sin(lambda) * dy + std::sin(phi) * dz;
    TExpected x{};
    x.Azimuth = std::atan2(east, north) / Rad;
    if (x.Azimuth < 0)
        x.Azimuth += 360;
    x.Elevation = std::asin(up / std::sqrt(dx * dx + dy * dy + dz * dz)) / Rad;
    // Skew: the tilt of the plane through the site and the geostationary arc, as
    // atan(sin dL / tan lat); the equator is the limit, +-90 with the side of dL.
    const double dL = Wrap180(satLonDeg - lonDeg) * Rad;
    x.Skew = latDeg == 0 ? (dL == 0 ? 0 : (dL > 0 ? 90 : -90))
                         : std::atan(std::sin(dL) * std::cos(phi) / std::sin(phi)) / Rad;
    // Motor: the satellite seen from the site's foot on the equatorial plane's axis,
    // in the plane of the equator (x towards the site's meridian).
    const double footX = 6378.137 * std::cos(phi);
    x.Motor = std::atan2(42164.17 * std::sin(dL), 42164.17 * std::cos(dL) - footX) / Rad;
    return x;
}

struct TCase {
    const char* What;
    double Latitude, Longitude, Height, Satellite;
};

double AngleDifference(double a, double b) {
    return std::fabs(Wrap180(a - b));
}

} // namespace

TEST(Pointing, AgreesWithAnIndependentComputation) {
    const TCase cases[] = {
        {"Munich to 19.2E", 48.1375, 11.5755, 520, 19.2},
        {"Munich to 5W", 48.1375, 11.5755, 520, -5},
        {"Istanbul to 42E", 41.0082, 28.9784, 40, 42},
        {"Reykjavik to 30W", 64.1466, -21.9426, 0, -30},
        {"Quito, equator, to 61W", -0.1807, -78.4678, 2850, -61},
        {"on the equator, east of the satellite", 0, 10, 0, 5},
        {"on the equator, west of the satellite", 0, 10, 0, 20},
        {"Sydney, south, to 156E", -33.8688, 151.2093, 58, 156},
        {"Cape Town, south, to 36E", -33.9249, 18.4241, 0, 36},
        {"Buenos Aires to 61W", -34.6037, -58.3816, 25, -61},
        {"Fiji 178E to 177W across the date line", -17.7134, 178.065, 0, -177},
        {"Kamchatka 172E to 178W", 53.0452, 172.6, 0, -178},
        {"Alaska 170W to 177E", 64.5, -170.5, 0, 177},
        {"on the equator at 178E to 177W", 0, 178, 0, -177},
        {"Munich to 150W, below the horizon", 48.1375, 11.5755, 520, -150},
        {"the north pole", 90, 0, 0, 19.2},
        {"the south pole", -90, 40, 2835, -30},
        {"far north, near the horizon", 78.2232, 15.6267, 0, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TSitePointer pointer({c.Latitude, c.Longitude, c.Height, 0});
        const TPointing p = pointer.Point(c.Satellite);
        const TExpected x = Independent(c.Latitude, c.Longitude, c.Height, c.Satellite);
        EXPECT_LT(AngleDifference(p.Azimuth, x.Azimuth), 1e-6) << p.Azimuth << " " << x.Azimuth;
        EXPECT_GE(p.Azimuth, 0);
        EXPECT_LT(p.Azimuth, 360);
        EXPECT_NEAR(p.Elevation, x.Elevation, 1e-6);
        EXPECT_NEAR(p.Skew, x.Skew, 1e-9);
        EXPECT_NEAR(p.MotorAngle, x.Motor, 1e-9);
        EXPECT_EQ(p.State, x.Elevation < 0    ? TSkyState::Below
                           : x.Elevation < 10 ? TSkyState::Low
                                              : TSkyState::Ok);
    }
}

TEST(Pointing, FiguresAnInstallerKnows) {
    // Munich to Astra 19.2E: a little east of south, about 34 degrees up; the satellite
    // east of the site (north): skew and motor positive. Sydney to 156E (south): the
    // satellite east, the skew negative.
    TPointing p = TSitePointer({48.1375, 11.5755, 0, 26}).Point(19.2);
    EXPECT_NEAR(p.Azimuth, 169.8, 0.05);
    EXPECT_NEAR(p.Elevation, 34.26, 0.05);
    EXPECT_NEAR(p.MechanicalElevation, p.Elevation - 26, 1e-12);
    EXPECT_GT(p.Skew, 0);
    EXPECT_GT(p.MotorAngle, 0);
    EXPECT_EQ(p.State, TSkyState::Ok);

    p = TSitePointer({-33.8688, 151.2093, 0, 0}).Point(156);
    EXPECT_LT(p.Skew, 0);
    EXPECT_GT(p.MotorAngle, 0);
    EXPECT_LT(p.Azimuth, 90); // north-east, the sun's side down under

    // Straight overhead on the equator: elevation 90, no skew, no motor turn.
    p = TSitePointer({0, -61, 0, 0}).Point(-61);
    EXPECT_NEAR(p.Elevation, 90, 1e-9);
    EXPECT_EQ(p.Skew, 0);
    EXPECT_NEAR(p.MotorAngle, 0, 1e-12);
    // On the equator the skew is 90 with the side of the satellite.
    EXPECT_EQ(TSitePointer({0, 0, 0, 0}).Point(3).Skew, 90);
    EXPECT_EQ(TSitePointer({0, 0, 0, 0}).Point(-3).Skew, -90);
}

TEST(Pointing, StatesAndTheMotorMark) {
    // Reykjavik: 60E is below the horizon, 30W well above; Longyearbyen sees 10E low.
    const TSitePointer reykjavik({64.1466, -21.9426, 0, 0});
    EXPECT_EQ(reykjavik.Point(60).State, TSkyState::Below);
    EXPECT_EQ(reykjavik.Point(-30).State, TSkyState::Ok);
    EXPECT_EQ(TSitePointer({78.2232, 15.6267, 0, 0}).Point(10).State, TSkyState::Low);
    const TSitePointer munich({48.1375, 11.5755, 0, 0});
    EXPECT_EQ(munich.Point(19.2).State, TSkyState::Ok);
    EXPECT_STREQ(SkyStateName(TSkyState::Below), "below");
    EXPECT_STREQ(SkyStateName(TSkyState::Low), "low");
    EXPECT_STREQ(SkyStateName(TSkyState::Ok), "ok");

    // Munich, motor angles either side of 75 degrees.
    for (double sat = -80; sat <= 100; sat += 0.5) {
        const TPointing p = munich.Point(sat);
        EXPECT_EQ(p.BeyondMotorLimit, std::fabs(p.MotorAngle) > 75) << sat;
    }
    EXPECT_TRUE(munich.Point(-70).BeyondMotorLimit);
    EXPECT_FALSE(munich.Point(-40).BeyondMotorLimit);
}

TEST(Pointing, OrbitFieldPositions) {
    EXPECT_DOUBLE_EQ(OrbitLongitude(0x8000 | 192), 19.2);
    EXPECT_DOUBLE_EQ(OrbitLongitude(300), -30.0);
    EXPECT_DOUBLE_EQ(OrbitLongitude(0), 0);
    EXPECT_DOUBLE_EQ(OrbitLongitude(0x8000 | 1800), 180);
    // A stored position beyond 180 degrees wraps: 190 West is 170 East.
    EXPECT_DOUBLE_EQ(OrbitLongitude(1900), 170);
}

TEST(Pointing, TableOverTheDatabasesSatellites) {
    const auto db = std::make_unique<TDatabase>();
    // Stored positions as the meter keeps them, 180 degrees either way and beyond.
    const uint16_t orbits[] = {0x8000 | 192,  0x8000 | 130, 300,  0x8000 | 1700, 1770,
                               0x8000 | 1800, 1800,         1900, 0x8000 | 3000, 0x7FFF};
    for (uint16_t orbit : orbits) {
        TSATRec s;
        s.Orbit = orbit;
        db->SATList[db->SATCount++] = s;
    }
    db->SATList[db->SATCount].Orbit = 0x8000 | 500; // beyond the count: not in the table
    const TSiteLocation site{52.52, 13.405, 34, 22};
    const TMagneticModel model(std::string(QM72TR_SOURCE_DIR) + "/resources/magnetic");
    ASSERT_TRUE(model.Loaded()) << model.LoadError();

    const TPointingTable table = PointingTable(*db, site, &model, 2026.25);
    const std::vector<TPointingRow>& rows = table.Rows;
    ASSERT_EQ(rows.size(), std::size(orbits));
    const TSitePointer pointer(site);
    const TDeclination declination = model.Declination(52.52, 13.405, 34, 2026.25);
    ASSERT_TRUE(declination.Degrees);
    EXPECT_EQ(table.Declination.Degrees, declination.Degrees);
    for (unsigned i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].SatelliteIndex, i);
        const TPointing& p = rows[i].Pointing;
        EXPECT_NEAR(p.SatelliteLongitude, OrbitLongitude(orbits[i]), 1e-9);
        const TPointing single = pointer.Point(OrbitLongitude(orbits[i]));
        EXPECT_NEAR(p.Azimuth, single.Azimuth, 1e-9);
        EXPECT_NEAR(p.Elevation, single.Elevation, 1e-9);
        EXPECT_NEAR(p.Skew, single.Skew, 1e-9);
        EXPECT_NEAR(p.MotorAngle, single.MotorAngle, 1e-9);
        EXPECT_EQ(p.State, single.State);
        EXPECT_NEAR(p.MechanicalElevation, p.Elevation - 22, 1e-12);
        ASSERT_TRUE(p.Declination);
        EXPECT_DOUBLE_EQ(*p.Declination, *declination.Degrees);
        ASSERT_TRUE(p.MagneticAzimuth);
        double expected = p.Azimuth - *declination.Degrees;
        expected += expected < 0 ? 360 : expected >= 360 ? -360 : 0;
        EXPECT_NEAR(*p.MagneticAzimuth, expected, 1e-12);
    }
    // Berlin: 170E and 177W are below the horizon.
    EXPECT_EQ(rows[3].Pointing.State, TSkyState::Below);
    EXPECT_EQ(rows[4].Pointing.State, TSkyState::Below);

    // Outside the model's years the magnetic values are empty and say why.
    for (double year : {2024.99, 2030.01}) {
        const TPointingTable outside = PointingTable(*db, site, &model, year);
        ASSERT_EQ(outside.Rows.size(), rows.size());
        EXPECT_FALSE(outside.Rows[0].Pointing.Declination);
        EXPECT_FALSE(outside.Rows[0].Pointing.MagneticAzimuth);
        EXPECT_FALSE(outside.Declination.Degrees);
        EXPECT_NE(outside.Declination.Reason.find("2025.0 to 2030.0"), std::string::npos)
            << outside.Declination.Reason;
        EXPECT_EQ(outside.Declination.Why, TNoDeclination::Years);
        EXPECT_EQ(outside.Declination.FirstYear, 2025.0);
        EXPECT_EQ(outside.Declination.LastYear, 2030.0);
        EXPECT_DOUBLE_EQ(outside.Rows[0].Pointing.Azimuth, rows[0].Pointing.Azimuth);
    }
    // Both ends of the model's years are inside.
    EXPECT_TRUE(model.Declination(0, 0, 0, 2025.0).Degrees);
    EXPECT_TRUE(model.Declination(0, 0, 0, 2030.0).Degrees);

    // A model that cannot be read: no magnetic values, and the reason names the file.
    const TMagneticModel missing("/nonexistent-folder");
    EXPECT_FALSE(missing.Loaded());
    const TPointingTable none = PointingTable(*db, site, &missing, 2026.25);
    EXPECT_FALSE(none.Rows[0].Pointing.Declination);
    EXPECT_NE(none.Declination.Reason.find("wmm2025"), std::string::npos);
    // Why, for a window to say it in its language.
    EXPECT_EQ(none.Declination.Why, TNoDeclination::Unreadable);
    EXPECT_EQ(none.Declination.Model, "wmm2025");
    EXPECT_FALSE(none.Declination.Detail.empty());
    EXPECT_EQ(PointingTable(*db, site, nullptr, 2026.25).Declination.Why, TNoDeclination::NoModel);

    db->SATCount = 0;
    EXPECT_TRUE(PointingTable(*db, site, &model, 2026.25).Rows.empty());
}

TEST(Pointing, DatesAsFractionalYears) {
    EXPECT_DOUBLE_EQ(*YearOfDate("2025-01-01"), 2025.0);
    EXPECT_DOUBLE_EQ(*YearOfDate("2025-07-02"), 2025.0 + 182.0 / 365);
    EXPECT_DOUBLE_EQ(*YearOfDate("2028-12-31"), 2028.0 + 365.0 / 366);
    EXPECT_DOUBLE_EQ(*YearOfDate("2030-01-01"), 2030.0);
    for (const char* bad : {"2025-13-01", "2025-02-29", "2025-1-01", "20250101", "2025-01-01x",
                            "x025-01-01", "2025-00-10", "", "2025-+1-01"})
        EXPECT_FALSE(YearOfDate(bad)) << bad;
    EXPECT_TRUE(YearOfDate("2028-02-29"));
    EXPECT_TRUE(YearOfDate(TodayText())) << TodayText();
}

TEST(MagneticModel, Wmm2025TestValues) {
    const TMagneticModel model(std::string(QM72TR_SOURCE_DIR) + "/resources/magnetic");
    ASSERT_TRUE(model.Loaded()) << model.LoadError();
    EXPECT_EQ(model.FirstYear(), 2025.0);
    EXPECT_EQ(model.LastYear(), 2030.0);
    std::ifstream file(std::string(QM72TR_FIXTURES) + "/magnetic/wmm2025-test-values.csv");
    ASSERT_TRUE(file);
    std::string line;
    unsigned checked = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        double year, heightKm, lat, lon, declination;
        char comma;
        ASSERT_TRUE(fields >> year >> comma >> heightKm >> comma >> lat >> comma >> lon >> comma >>
                    declination)
            << line;
        const TDeclination d = model.Declination(lat, lon, heightKm * 1000, year);
        ASSERT_TRUE(d.Degrees) << line << ": " << d.Reason;
        EXPECT_NEAR(*d.Degrees, declination, 0.01) << line;
        ++checked;
    }
    EXPECT_GT(checked, 0u); // the fixture was read at all
}
