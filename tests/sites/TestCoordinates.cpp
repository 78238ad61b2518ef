// Coordinates as typed or pasted: decimal, degrees-minutes-seconds, geo: URIs, and the
// refusals, whose messages say what is wrong.
#include "uCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One text as typed, whether it goes to the latitude or the longitude parser, and the degrees it
// must give.
struct TAngleCase {
    const char* Text;
    bool Latitude;
    double Degrees;
};

// One second of arc in degrees, so 48°8'15" is expected as 48 + 8/60 + 15·Sec.
constexpr double Sec = 1.0 / 3600;

} // namespace

TEST(Coordinates, DecimalAndSexagesimalForms) {
    // Hemisphere letters may stand before or after the number in either case, with S and W making
    // it negative, so "33.8568S" gives -33.8568; a comma serves as decimal point, d and m serve as
    // degree and minute marks, minutes may carry a fraction, as in 11 + 34.53/60, and the bounds
    // ±90 and ±180 themselves are accepted.
    const TAngleCase cases[] = {
        {"48.1375", true, 48.1375},
        {"-33.8568", true, -33.8568},
        {"+12", true, 12},
        {"48,1375 N", true, 48.1375},
        {"33.8568S", true, -33.8568},
        {"s 33.8568", true, -33.8568},
        {"0", true, 0},
        {"90", true, 90},
        {"-90", true, -90},
        {"48°8'15\"N", true, 48 + 8.0 / 60 + 15 * Sec},
        {"48° 8′ 15.5″ N", true, 48 + 8.0 / 60 + 15.5 * Sec},
        {"N 48 8 15", true, 48 + 8.0 / 60 + 15 * Sec},
        {"48:08:15", true, 48 + 8.0 / 60 + 15 * Sec},
        {"-48 8 15", true, -(48 + 8.0 / 60 + 15 * Sec)},
        {"11° 34.53' E", false, 11 + 34.53 / 60},
        {"11d34m31.8E", false, 11 + 34.0 / 60 + 31.8 * Sec},
        {"58°57'12''W", false, -(58 + 57.0 / 60 + 12 * Sec)}, // seconds written as ''
        {"151.2093", false, 151.2093},
        {"122.4194 W", false, -122.4194},
        {"w 0° 7' 39\"", false, -(7.0 / 60 + 39 * Sec)},
        {"180", false, 180},
        {"-180", false, -180},
        {"2º 10' E", false, 2 + 10.0 / 60}, // the ordinal sign that keyboards give for °
    };
    for (const TAngleCase& c : cases) {
        SCOPED_TRACE(c.Text);
        double value = 0;
        // ASSERT_NO_THROW ends the case at a parse error; otherwise the value must lie within
        // 1e-12 of the expected degrees.
        ASSERT_NO_THROW(value = c.Latitude ? ParseLatitude(c.Text) : ParseLongitude(c.Text));
        EXPECT_NEAR(value, c.Degrees, 1e-12);
    }
}

namespace {

struct TRefusal {
    const char* Text;
    bool Latitude;
    const char* Says; // a part of the message
};

} // namespace

TEST(Coordinates, RefusalsSayWhatIsWrong) {
    // A hemisphere letter does not lift the range check (95 N is refused), a minus sign with S is
    // refused instead of being read twice, 60 is already too many minutes or seconds, only the
    // last part may carry a fraction, and exponent notation is no number.
    const TRefusal cases[] = {
        {"", true, "no latitude"},
        {"   ", false, "no longitude"},
        {"90.01", true, "within -90 and 90"},
        {"-91", true, "within -90 and 90"},
        {"95 N", true, "within -90 and 90"},
        {"180.5", false, "within -180 and 180"},
        {"200 E", false, "within -180 and 180"},
        {"48.5 E", true, "E is no hemisphere of a latitude"},
        {"N 11", false, "N is no hemisphere of a longitude"},
        {"-48 S", true, "a sign and a hemisphere letter"},
        {"abc", true, "is no latitude"},
        {"48x", true, "is no latitude"},
        {"4 8 1 5", true, "out of order"},
        {"48' 10°", true, "out of order"},
        {"48 60 0", true, "minutes must be under 60"},
        {"48 10 60", true, "seconds must be under 60"},
        {"48.5 10", true, "a decimal fraction before the last part"},
        {"48° 15\"", true, "seconds without minutes"},
        {"N", true, "no degrees"},
        {"1e5", false, "is no longitude"},
    };
    // Each text must throw ECoordinateError whose message contains the given fragment.
    for (const TRefusal& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            c.Latitude ? ParseLatitude(c.Text) : ParseLongitude(c.Text);
            // Reached only when the parse did not throw.
            ADD_FAILURE() << "taken";
        } catch (const ECoordinateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
}

TEST(Coordinates, GeoUrisAndPairs) {
    // Without a third number the result's Altitude stays empty.
    TGeoPoint p = ParseGeoPoint("geo:48.1375,11.5755");
    EXPECT_DOUBLE_EQ(p.Latitude, 48.1375);
    EXPECT_DOUBLE_EQ(p.Longitude, 11.5755);
    EXPECT_FALSE(p.Altitude);

    // The scheme's case and surrounding blanks are ignored, a third number is the altitude, and
    // parameters after a semicolon are accepted, crs only as WGS84 as the refusals below show.
    p = ParseGeoPoint("  GEO:-33.8568,151.2153,58;crs=WGS84;u=35 ");
    EXPECT_DOUBLE_EQ(p.Latitude, -33.8568);
    EXPECT_DOUBLE_EQ(p.Longitude, 151.2153);
    ASSERT_TRUE(p.Altitude);
    EXPECT_DOUBLE_EQ(*p.Altitude, 58);

    // Everything after ? is ignored.
    p = ParseGeoPoint("geo:0,0?q=0,0(Null Island)");
    EXPECT_EQ(p.Latitude, 0);
    EXPECT_EQ(p.Longitude, 0);

    // Without the geo: scheme a comma-separated pair is taken, each half in any form the
    // single-angle parsers accept.
    p = ParseGeoPoint("48°8'15\"N, 11°34'32\"E");
    EXPECT_NEAR(p.Latitude, 48 + 8.0 / 60 + 15 * Sec, 1e-12);
    EXPECT_NEAR(p.Longitude, 11 + 34.0 / 60 + 32 * Sec, 1e-12);
    // With a semicolon between the halves, commas act as decimal points.
    p = ParseGeoPoint("-33,8568; 151,2153");
    EXPECT_DOUBLE_EQ(p.Latitude, -33.8568);
    EXPECT_DOUBLE_EQ(p.Longitude, 151.2153);

    // The scheme is recognised in any case, but only when followed by a colon.
    EXPECT_TRUE(IsGeoUri("Geo:1,2"));
    EXPECT_FALSE(IsGeoUri("geo"));
    EXPECT_FALSE(IsGeoUri("48.1,11.5"));

    // Inside a URI the numbers must be plain decimals, so a degree sign or a trailing letter is
    // refused; a blank alone does not separate a pair.
    const TRefusal refusals[] = {
        {"geo:48.1", true, "latitude,longitude[,altitude]"},
        {"geo:1,2,3,4", true, "latitude,longitude[,altitude]"},
        {"geo:91,2", true, "within -90 and 90"},
        {"geo:1,-181", true, "within -180 and 180"},
        {"geo:48.1,11x", true, "longitude '11x' is no number"},
        {"geo:48.1,11.5,high", true, "altitude 'high' is no number"},
        {"geo:48°,11", true, "latitude '48°' is no number"},
        {"geo:1,2;crs=Moon-2011", true, "only WGS84"},
        {"48.1 11.5", true, "a latitude and a longitude, or a geo: URI"},
        {"48.1; 11.5 N", true, "N is no hemisphere of a longitude"},
    };
    for (const TRefusal& c : refusals) {
        SCOPED_TRACE(c.Text);
        try {
            ParseGeoPoint(c.Text);
            ADD_FAILURE() << "taken";
        } catch (const ECoordinateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
}

// Degrees, minutes and seconds to a tenth of a second, and geo: URIs, as the job card
// prints them: exact texts, and read back to the same place.
TEST(Coordinates, PrintedFormsReadBack) {
    // DmsText rounds to a tenth of a second and carries into minutes and degrees, so 89.99999
    // prints as 90°00'00.0"N, and a value that rounds to zero prints with N and no sign, as
    // -0.00001 shows.
    const struct {
        double Latitude, Longitude;
        const char* Lat;
        const char* Lon;
        const char* Geo;
    } cases[] = {
        {48.1375, 11.5755, "48°08'15.0\"N", "11°34'31.8\"E", "geo:48.1375,11.5755"},
        {-33.8568, 151.2153, "33°51'24.5\"S", "151°12'55.1\"E", "geo:-33.8568,151.2153"},
        {0, -0.5, "0°00'00.0\"N", "0°30'00.0\"W", "geo:0,-0.5"},
        {-0.00001, 180, "0°00'00.0\"N", "180°00'00.0\"E", "geo:-0.00001,180"},
        {89.99999, -179.99999, "90°00'00.0\"N", "180°00'00.0\"W", "geo:89.99999,-179.99999"},
        {51.99999999, 7.1234567, "52°00'00.0\"N", "7°07'24.4\"E", "geo:52,7.123457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Geo);
        EXPECT_EQ(DmsText(c.Latitude, true), c.Lat);
        EXPECT_EQ(DmsText(c.Longitude, false), c.Lon);
        // GeoUriText keeps at most six decimals and drops trailing zeros: 7.1234567 becomes
        // 7.123457 and 51.99999999 becomes 52.
        EXPECT_EQ(GeoUriText(c.Latitude, c.Longitude), c.Geo);
        // Rounding to a tenth of a second moves a value by at most half of it, 0.05 seconds, so
        // reading the text back must land within that.
        EXPECT_NEAR(ParseLatitude(DmsText(c.Latitude, true)), c.Latitude, 0.05 * Sec);
        EXPECT_NEAR(ParseLongitude(DmsText(c.Longitude, false)), c.Longitude, 0.05 * Sec);
        const TGeoPoint p = ParseGeoPoint(GeoUriText(c.Latitude, c.Longitude));
        // 5e-7 is half the last of the six decimals the URI keeps.
        EXPECT_NEAR(p.Latitude, c.Latitude, 5e-7);
        EXPECT_NEAR(p.Longitude, c.Longitude, 5e-7);
    }
}
