/*
 * Tests the distance routines on DistanceValues, which carries the departure and destination
 * positions as texts of a hemisphere letter followed by degrees, minutes and seconds, and receives
 * the numbers derived from them. entfernungsberechnung fills distancekm and returns a zone letter.
 * Under setting 'c' it takes the aircraft position either from an AircraftPosition or from a
 * situation file. ipentfernungsberechnung and ipdistancecalc work from the texts alone. Other
 * cases cover zone limits, the cosine at and above 1, antipodal points, conversion into simulator
 * units, heading bytes, short texts and the caption.
 */
#include "airports/distance.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

// Only the four position texts are set; every other field keeps its default.
DistanceValues between(std::string deplat, std::string deplon, std::string destlat, std::string destlon)
{
    DistanceValues v;
    v.deplat = std::move(deplat);
    v.deplon = std::move(deplon);
    v.destlat = std::move(destlat);
    v.destlon = std::move(destlon);
    return v;
}

struct DistanceCase {
    // The why text is attached to every failed check, so rows that share numbers can still be told
    // apart.
    const char* why;
    const char* deplat;
    const char* deplon;
    const char* destlat;
    const char* destlon;
    int km;
    const char* zone;
};

// Expected kilometres computed with the system's constants (57.2958, 1.57085, 6378.221).
const DistanceCase distanceCases[] = {
    {"identical points", "N472729", "E0083257", "N472729", "E0083257", 0, "a"},
    {"seconds are left out of the distance", "N500059", "E0080000", "N500000", "E0080000", 0, "a"},
    {"one degree of latitude", "N500000", "E0080000", "N510000", "E0080000", 111, "b"},
    {"across the date line, folded with 6.283", "N000000", "E1790000", "N000000", "W1790000", 221, "b"},
    {"59 km: one area", "N450000", "E0070000", "N453200", "E0070000", 59, "a"},
    {"60 km: two areas", "N450000", "E0070000", "N450000", "E0074600", 60, "b"},
    {"61 km", "N450000", "E0070000", "N453300", "E0070000", 61, "b"},
    {"299 km: still two areas", "N450000", "E0070000", "N474100", "E0070000", 299, "b"},
    {"300 km: three areas", "N450000", "E0070000", "N474200", "E0070000", 300, "c"},
    {"across the equator and the prime meridian", "S010000", "W0010000", "N010000", "E0010000", 315, "c"},
};

TEST(Distance, TableOfDistancesAndZones)
{
    for (const DistanceCase& c : distanceCases) {
        DistanceValues v = between(c.deplat, c.deplon, c.destlat, c.destlon);
        // Each row runs through entfernungsberechnung with setting 'a' and again through
        // ipdistancecalc on a fresh copy, and both must give the row's kilometres.
        std::string zone = entfernungsberechnung(v, 'a', AircraftPosition{});
        EXPECT_EQ(v.distancekm, c.km) << c.why;
        EXPECT_EQ(zone, c.zone) << c.why;

        DistanceValues leg = between(c.deplat, c.deplon, c.destlat, c.destlon);
        ipdistancecalc(leg);
        EXPECT_EQ(leg.distancekm, c.km) << c.why;
    }
}

TEST(Distance, ZoneBoundaries)
{
    // Zone 'a' runs up to 59 km, 'b' from 60 to 299 km, and 'c' from 300 km on.
    EXPECT_EQ(zoneSetting(0), "a");
    EXPECT_EQ(zoneSetting(59), "a");
    EXPECT_EQ(zoneSetting(60), "b");
    EXPECT_EQ(zoneSetting(299), "b");
    EXPECT_EQ(zoneSetting(300), "c");
}

// In setting "c" the aircraft's simulator units give the radians. These two aircraft lie one
// longitude unit east of a destination on the same latitude near the pole: the cosine x evaluates
// to exactly 1 (86 53 22) and, through rounding, to just above 1 (88 38 58), where the arc
// tangent's square root has no value.
TEST(Distance, CosineAtOrAboveOneGivesOneKilometre)
{
    struct Case {
        const char* why;
        const char* destlat;
        FsLatitude aircraftLatitude;
    } cases[] = {
        {"x exactly 1", "N865322", 9656072},
        {"x just above 1", "N883858", 9851662},
    };
    for (const Case& c : cases) {
        // The departure texts are at the origin, but setting 'c' uses the aircraft position. The
        // destination's latitude in simulator units must equal the aircraft's, and 1 km gives zone
        // 'a'.
        DistanceValues v = between("N000000", "E0000000", c.destlat, "E0000000");
        EXPECT_EQ(entfernungsberechnung(v, 'c', AircraftPosition{c.aircraftLatitude, 1, 0}), "a") << c.why;
        EXPECT_EQ(v.destlatfs, c.aircraftLatitude) << c.why;
        EXPECT_EQ(v.distancekm, 1) << c.why;
    }
}

TEST(Distance, AntipodalPointsGiveTheFormulasLimit)
{
    // x = -1: the arc tangent of minus infinity is a quarter circle below zero.
    int antipodal = static_cast<int>(std::floor((std::numbers::pi / 2 - 1.57075 + 3.1416) * 6378.221));
    EXPECT_EQ(antipodal, 20038);
    EXPECT_EQ(distanceKmFromRadians(std::numbers::pi / 2, 0, -std::numbers::pi / 2, 0), antipodal);
    // Just short of antipodal the literal formula runs up to the same value.
    int nearly = distanceKmFromRadians(0, 0, 0, 3.1414);
    EXPECT_GE(nearly, 20030);
    EXPECT_LE(nearly, antipodal);
}

TEST(Distance, SettingCTakesTheAircraftAndGivesTheSameDistance)
{
    // An aircraft at S100000 E0200000 and a destination north of the equator.
    DistanceValues outside = between("S100000", "E0200000", "N050000", "E0250000");
    // The distance from the texts alone is the reference that setting 'c' must match.
    ipentfernungsberechnung(outside);

    DistanceValues c = between("S100000", "E0200000", "N050000", "E0250000");
    c.depelevationtext = "12";
    // The aircraft's latitude, longitude and altitude match the departure text: S100000 gives -(10
    // x 111130.554), which rounds to -1111306. The altitude 345 must override the elevation text
    // "12" under setting 'c'.
    AircraftPosition aircraft{-1111306, 932068, 345};
    EXPECT_EQ(entfernungsberechnung(c, 'c', aircraft), "c");
    EXPECT_EQ(c.distancekm, outside.distancekm);
    EXPECT_EQ(c.poslatfs, -1111306);
    EXPECT_EQ(c.poslonfs, 932068u);
    EXPECT_EQ(c.depelevation, 345);

    DistanceValues b = between("S100000", "E0200000", "N050000", "E0250000");
    b.depelevationtext = "12";
    entfernungsberechnung(b, 'b', aircraft);
    EXPECT_EQ(b.depelevation, 12);
    // Under 'b' the elevation comes from the text, 12, while the latitude is computed from S100000
    // and so equals the aircraft's value.
    EXPECT_EQ(b.poslatfs, -1111306);  // from the text
}

TEST(Distance, SettingCReadsTheWorkingSituationFile)
{
    TempFolder folder;
    std::string bytes(2000, '\xCD');
    auto put = [&](std::size_t position, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[position - 1 + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Casting to uint32 keeps the two's-complement bits of the negative latitude.
    put(319, static_cast<std::uint32_t>(-1111306), 4);  // FS98: latitude at 319, longitude 326..328, altitude 331
    put(326, 932068, 3);
    put(331, 345, 2);
    auto file = folder.file("work.stn", bytes);

    DistanceValues v = between("S100000", "E0200000", "N050000", "E0250000");
    SituationState state;
    entfernungsberechnung(v, 'c', state, true, file);
    EXPECT_EQ(v.poslatfs, -1111306);
    EXPECT_EQ(v.poslonfs, 932068u);
    EXPECT_EQ(v.depelevation, 345);
}

TEST(Distance, PositionPartsAndSimulatorUnits)
{
    DistanceValues v = between("N472729", "E0083257", "S335610", "W1182430");
    v.depelevationtext = "432";
    v.destelevationtext = "-7";
    ipentfernungsberechnung(v);
    EXPECT_EQ(v.worklatdeg, 47);
    EXPECT_EQ(v.worklatmin, 27);
    EXPECT_EQ(v.worklatsec, 29);
    EXPECT_EQ(v.worklondeg, 8);
    // The text form keeps the leading zeros, "008", while worklondeg holds 8.
    EXPECT_EQ(v.worklondegtext, "008");
    EXPECT_EQ(v.worklonsectext, "57");
    EXPECT_EQ(v.destlondeg, 118);
    EXPECT_EQ(v.destlatsectext, "10");
    EXPECT_EQ(v.deplathemi, "N");
    EXPECT_EQ(v.destlonhemi, "W");
    EXPECT_EQ(v.depelevation, 432);
    EXPECT_EQ(v.destelevation, -7);
    // Nearest(47 x 111130.554 + 27 x 111130.554 / 60 + 29 x 111130.554 / 3600).
    EXPECT_EQ(v.poslatfs, 5274040);
    EXPECT_EQ(v.destlatfs, -3771339);
    EXPECT_EQ(v.poslonfs, 398420u);
    EXPECT_EQ(v.destlonfs, 11258988u);
}

TEST(Distance, WestZeroLongitudeWrapsToZero)
{
    DistanceValues v = between("N000000", "W0000000", "N000000", "W0000000");
    ipentfernungsberechnung(v);
    // West longitudes count down from 16777216, as londiff below shows, and west zero must give 0
    // rather than the full circle.
    EXPECT_EQ(v.poslonfs, 0u);
    EXPECT_EQ(v.destlonfs, 0u);
    EXPECT_EQ(v.londiff, 0);
}

TEST(Distance, ExtentUsesTheDifferenceOfTheSquaresWithoutWrap)
{
    // Two degrees apart in the distance, nearly a full circle apart in londiff.
    DistanceValues v = between("N000000", "E0010000", "N000000", "W0010000");
    ipentfernungsberechnung(v);
    EXPECT_EQ(v.distancekm, 222);
    // E001 is 46603 units and W001 is 16777216 - 46603, so their difference is nearly a full
    // circle even though the distance is 222 km.
    EXPECT_EQ(v.londiff, 16777216 - 2 * 46603);
    EXPECT_EQ(v.latdiff, 0);
    // With latdiff 0, areaextent is floor(16684010 / 2) = 8342005, and deplonwest subtracts a
    // third of it from 46603.
    EXPECT_EQ(v.areaextent, std::floor((16777216.0 - 2 * 46603) / 2));
    EXPECT_EQ(v.deplonwest, 46603 - std::floor(v.areaextent / 3));

    // |latdiff^2 - londiff^2|, not the sum: Int(Int(sqrt(111131^2 - 93207^2)) / 2).
    DistanceValues diagonal = between("N000000", "E0000000", "N010000", "E0020000");
    ipentfernungsberechnung(diagonal);
    EXPECT_EQ(diagonal.latdiff, 111131);
    EXPECT_EQ(diagonal.londiff, 93207);
    EXPECT_EQ(diagonal.areaextent, 30259);
    // floor(30259 / 3) = 10086, taken from the departure longitude of 0.
    EXPECT_EQ(diagonal.deplonwest, 0 - 10086);
}

TEST(Distance, HeadingByteAndFlag)
{
    DistanceValues v = between("N000000", "E0000000", "N000000", "E0000000");
    v.depheading = "270";
    ipentfernungsberechnung(v);
    EXPECT_EQ(v.depheadinggiven, 1);
    EXPECT_EQ(v.depheadingbyte, 191);  // Int(Int(270 x 182.04) / 256)

    // An empty heading clears both the flag and the byte, even on values that held a heading
    // before.
    v.depheading = "";
    ipentfernungsberechnung(v);
    EXPECT_EQ(v.depheadinggiven, 0);
    EXPECT_EQ(v.depheadingbyte, 0);
}

TEST(Distance, ShortTextsReadAsZero)
{
    // Missing digits read as zero, so "N01" is one degree and lies 111 km from the origin.
    DistanceValues v = between("N", "", "N01", "E");
    ipentfernungsberechnung(v);
    EXPECT_EQ(v.worklatdeg, 0);
    EXPECT_EQ(v.poslatfs, 0);
    EXPECT_EQ(v.destlatdeg, 1);
    EXPECT_EQ(v.distancekm, 111);
}

// 221 km is shown with 137 miles, and each number is followed by two spaces.
TEST(Distance, Caption) { EXPECT_EQ(distanceCaption(221), "221  km / 137  miles"); }

}  // namespace
}  // namespace zr
