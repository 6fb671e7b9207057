/*
 * Checks the climate region lookup, starting from its table. It covers findclimateregion on
 * hemisphere letters plus unsigned degrees, regionforwaypoint on degree texts, and regionforarea
 * and regionfordestination, which turn stored positions into those letters and degrees and leave
 * them in a ClimateRegionState. A lookup that matches no row returns a single space. Where several
 * rows match, the cases show the last matching row in table order deciding the result. The last
 * tests cover the dry region list and the visibility step drawn for dry regions from
 * ScriptedRandom, which hands back its listed draws in order.
 */
#include "tests/fixtures/scripted_random.h"
#include "weather/climate_regions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace zr {
namespace {

// Latitude scale of the stored position: aircraftAt multiplies degrees by it, so 35 degrees
// becomes 35 × 111130.554, which regionforarea must turn back into 35.
constexpr double metresPerDegree = 111130.554;
// Longitude units per degree; 360 × 46603.377 is about 16777216, the full circle that west
// longitudes are wrapped into below.
constexpr double unitsPerDegree = 46603.377;
// The largest draw short of 1, used to reach the bottom of the visibility step's range.
constexpr double justBelowOne = 0.99999994;

// A lookup input as findclimateregion takes it: one letter each for north/south and east/west, and
// unsigned degrees whose sign those letters carry.
struct Position {
    const char* ns;
    const char* ew;
    double lat, lon;
};

// why is streamed into the failure message, so a failing case names the table rows it was meant to
// hit.
struct LookupCase {
    const char* why;
    Position p;
    const char* expected;
};

// EXPECT_EQ rather than ASSERT_EQ, so every case in the list is checked and reported even after
// one fails.
void expectLookups(const std::vector<LookupCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(findclimateregion(c.p.ns, c.p.ew, c.p.lat, c.p.lon), c.expected) << c.why;
}

TEST(ClimateRegionTableTest, FiftyTwoRowsNameFiftyRegions)
{
    // Counting rows per name: 50 distinct names, two of them on two rows each, means the table
    // holds at least 52 rows.
    std::map<std::string_view, int> rows;
    for (const auto& r : ClimateRegionTable)
        ++rows[r.name];
    EXPECT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows["Great Lakes Area"], 2);
    EXPECT_EQ(rows["tropical Africa"], 2);
    // Two names the temperature rules test are never produced.
    EXPECT_EQ(rows.count("Southern Asia"), 0u);
    EXPECT_EQ(rows.count("Florida/U.S.A"), 0u);
    // The forms the table does hold are South Asia and Florida/U.S.A. with its trailing full stop,
    // one row each; these checks pin the exact spellings.
    EXPECT_EQ(rows.count("South Asia"), 1u);
    EXPECT_EQ(rows.count("Florida/U.S.A."), 1u);
}

// One position per region that ends on it; the comment names the rows that match.
TEST(FindClimateRegionTest, EveryRegionIsReachedByAPosition)
{
    // Where several rows contain a position, the expected region is that of the highest-numbered
    // row listed. 40 N 5 W lies in rows 2 and 5 and yields row 5's South-western Europe. 45 N 85 W
    // lies in rows 8, 10, 11 and 13 and yields Great Lakes Area. Rows marked any N/S match under
    // either latitude letter.
    expectLookups({
        {"rows 1", {"N", "E", 50, 10}, "Central Europe"},
        {"rows 2", {"N", "E", 40, 15}, "Southern Europe"},
        {"rows 3", {"N", "E", 62, 10}, "Northern Europe"},
        {"rows 4", {"N", "E", 40, 25}, "South-eastern Europe"},
        {"rows 2, 5", {"N", "W", 40, 5}, "South-western Europe"},
        {"rows 1, 6", {"N", "E", 47, 5}, "Western Europe"},
        {"rows 7", {"N", "E", 55, 30}, "Eastern Europe"},
        {"rows 8", {"N", "W", 52, 145}, "North America"},
        {"rows 8, 9", {"N", "W", 60, 100}, "Canada"},
        {"rows 8, 10", {"N", "W", 42, 66}, "North-Eastern U.S.A./South-eastern Canada"},
        {"rows 8, 9, 11", {"N", "W", 52, 70}, "South-eastern Canada"},
        {"rows 8, 10, 12", {"N", "W", 42, 72}, "North-Eastern U.S.A."},
        {"rows 8, 10, 11, 13", {"N", "W", 45, 85}, "Great Lakes Area"},
        {"rows 8, 10, 12, 14", {"N", "W", 43, 78}, "Great Lakes Area"},
        {"rows 8, 15", {"N", "W", 45, 100}, "Northern U.S.A."},
        {"rows 8, 16", {"N", "W", 45, 120}, "North-western U.S.A."},
        {"rows 8, 17", {"N", "W", 35, 115}, "South-western U.S.A."},
        {"rows 8, 18", {"N", "W", 35, 100}, "Southern U.S.A."},
        {"rows 8, 19", {"N", "W", 36, 85}, "Eastern U.S.A."},
        {"rows 8, 20", {"N", "W", 26, 95}, "South-eastern U.S.A."},
        {"rows 8, 20, 21", {"N", "W", 27, 81}, "Florida/U.S.A."},
        {"rows 8, 20, 21, 22", {"N", "W", 30, 85}, "Gulf Coast"},
        {"rows 8, 17, 23", {"N", "W", 33, 118}, "South California coast"},
        {"rows 8, 17, 23, 24", {"N", "W", 35, 120}, "North California coast"},
        {"rows 25", {"N", "W", 15, 40}, "Northern South America"},
        {"rows 26", {"S", "W", 45, 70}, "Southern South America"},
        {"rows 25, 27", {"N", "W", 18, 70}, "Caribbean"},
        {"rows 28", {"N", "W", 15, 90}, "Central America"},
        {"rows 29 (any N/S)", {"S", "W", 5, 60}, "Tropical South America"},
        {"rows 25, 29", {"N", "W", 5, 60}, "Tropical South America"},
        {"rows 30", {"S", "W", 20, 50}, "Central South America"},
        {"rows 31", {"S", "E", 15, 130}, "Northern Australia"},
        {"rows 32", {"S", "E", 25, 130}, "Central Australia"},
        {"rows 33", {"S", "E", 35, 120}, "Southern Australia"},
        {"rows 34", {"S", "E", 35, 149}, "South-eastern Australia"},
        {"rows 35", {"S", "E", 41, 175}, "New Zealand"},
        {"rows 36", {"N", "E", 25, 20}, "Northern Africa"},
        {"rows 37", {"N", "W", 25, 10}, "North-western Africa"},
        {"rows 37, 38", {"N", "W", 10, 5}, "tropical Africa"},
        {"rows 36, 39", {"N", "E", 10, 20}, "tropical Africa"},
        {"rows 39 (any N/S)", {"S", "E", 10, 20}, "tropical Africa"},
        {"rows 40", {"S", "E", 30, 25}, "Southern Africa"},
        {"rows 37, 41", {"N", "W", 28, 15}, "Canary Islands"},
        {"rows 3, 42", {"N", "W", 65, 18}, "Greenland/Iceland"},
        {"rows 8, 43", {"N", "W", 62, 150}, "Alaska"},
        {"rows 44", {"N", "W", 20, 155}, "Pacific Islands"},
        {"rows 44 (any N/S)", {"S", "W", 10, 160}, "Pacific Islands"},
        {"rows 45", {"N", "E", 45, 45}, "Asia"},
        {"rows 45, 46", {"N", "E", 20, 80}, "South Asia"},
        {"rows 45, 46, 47", {"N", "E", 5, 100}, "South Asian Islands"},
        {"rows 47 (any N/S)", {"S", "E", 5, 100}, "South Asian Islands"},
        {"rows 45, 48", {"N", "E", 35, 135}, "Eastern Asia"},
        {"rows 45, 49", {"N", "E", 60, 100}, "Northern Asia"},
        {"rows 45, 50", {"N", "E", 40, 80}, "Central Asia"},
        {"rows 36, 45, 51", {"N", "E", 25, 50}, "Near East desert"},
        {"rows 52", {"N", "E", 38, 35}, "Near East / Eastern Mediterranean"},
    });
}

TEST(FindClimateRegionTest, BoundsAreStrictUnlessIncluded)
{
    // Bounds are strict unless a row includes them. 45 N 10 E sits exactly on a strict bound of 45
    // and gets the no-match space, while 45.5 N matches. Latitude 0 fails even rows 29 and 39,
    // which accept either latitude letter.
    expectLookups({
        {"whole degrees on a strict bound of 45 match nothing", {"N", "E", 45, 10}, " "},
        {"the same place in fractional degrees", {"N", "E", 45.5, 10}, "Central Europe"},
        {"strict upper longitude of row 1", {"N", "E", 50, 20}, "Eastern Europe"},
        {"row 1 has no lower longitude bound: a western 15 counts", {"N", "W", 50, 15}, "Central Europe"},
        {"row 11 includes its upper corner", {"N", "W", 55, 85}, "South-eastern Canada"},
        {"just above row 11's latitude", {"N", "W", 55.5, 85}, "Canada"},
        {"just beyond row 11's longitude", {"N", "W", 55, 85.5}, "Canada"},
        {"row 12 includes its lower corner", {"N", "W", 35, 68}, "North-Eastern U.S.A."},
        {"just outside row 12", {"N", "W", 35, 67.9}, "North America"},
        {"row 14 includes longitude 75", {"N", "W", 43, 75}, "Great Lakes Area"},
        {"just outside row 14", {"N", "W", 43, 74.9}, "North-Eastern U.S.A."},
        {"row 21 includes its lower corner", {"N", "W", 25, 80}, "Florida/U.S.A."},
        {"just outside row 21", {"N", "W", 24.9, 80}, "South-eastern U.S.A."},
        {"row 22 includes its upper corner", {"N", "W", 31, 98}, "Gulf Coast"},
        {"just outside row 22", {"N", "W", 31, 98.1}, "South-eastern U.S.A."},
        {"row 23 includes longitude 117", {"N", "W", 33, 117}, "South California coast"},
        {"row 23's upper longitude 125 is strict", {"N", "W", 33, 125}, "South-western U.S.A."},
        {"row 24 includes latitude 40", {"N", "W", 40, 120}, "North California coast"},
        {"just above row 24", {"N", "W", 40.1, 120}, "North-western U.S.A."},
        {"latitude 0 matches no row", {"N", "E", 0, 30}, " "},
        {"latitude 0 west", {"S", "W", 0, 60}, " "},
        {"longitude 179.5 east is past every Asian row", {"N", "E", 40, 179.5}, " "},
        {"latitude 89 is past Asia's strict bound", {"N", "E", 89, 100}, " "},
        {"whole 33 south is on row 34's strict bound", {"S", "E", 33, 151}, " "},
        {"33.9 south is inside row 34", {"S", "E", 33.9, 151}, "South-eastern Australia"},
    });
}

TEST(FindClimateRegionTest, HemisphereLettersChooseTheRows)
{
    // The letters alone switch rows: 35 degrees, 120 east reads as Asia with N and as Southern
    // Australia with S. With empty letters only rows without a letter condition can match, and 50,
    // 10 lies in none of them.
    expectLookups({
        {"north", {"N", "E", 35, 120}, "Asia"},
        {"south", {"S", "E", 35, 120}, "Southern Australia"},
        {"east of the prime meridian", {"N", "E", 25, 10}, "Northern Africa"},
        {"west of it", {"N", "W", 25, 10}, "North-western Africa"},
        {"no letters: only rows without a letter condition", {"", "", 50, 10}, " "},
    });
}

TEST(RegionForWaypointTest, WholeDegreeTextsCompareAsNumbers)
{
    // Degree texts are read as numbers, so leading zeros change nothing. "010" is 10, putting 45 N
    // on the same strict bound as the numeric case, and "005" gives the same Western Europe as 47
    // N 5 E. Empty texts give the no-match space.
    EXPECT_EQ(regionforwaypoint("S", "E", "35", "149"), "South-eastern Australia");
    EXPECT_EQ(regionforwaypoint("N", "E", "45", "010"), " ");
    EXPECT_EQ(regionforwaypoint("N", "E", "47", "005"), "Western Europe");
    EXPECT_EQ(regionforwaypoint("", "", "", ""), " ");
}

// Builds inputs in the stored form. Latitude is multiplied by metresPerDegree and east longitude
// by unitsPerDegree. A west longitude is counted back from the full circle of 16777216, so 80 W
// becomes 16777216 − 80 × 46603.377.
AreaLookupInputs aircraftAt(double latDegrees, double lonDegreesEast)
{
    AreaLookupInputs in;
    in.aircraftlat = latDegrees * metresPerDegree;
    in.aircraftlon = lonDegreesEast >= 0 ? lonDegreesEast * unitsPerDegree : 16777216 + lonDegreesEast * unitsPerDegree;
    return in;
}

TEST(RegionForAreaTest, FoldsTheFilePositionIntoLettersAndUnsignedDegrees)
{
    // regionforarea undoes that encoding. A negative latitude becomes S with 35 unsigned degrees,
    // and a wrapped longitude becomes W with 80, while regionlatfs and regionlonfs keep the
    // unsigned values in stored units. Each call raises regioncallcount by one on the same state.
    ClimateRegionState state;
    // 35 degrees south, 80 degrees west.
    EXPECT_EQ(regionforarea(state, aircraftAt(-35, -80)), "Central South America");
    EXPECT_EQ(state.regionns, "S");
    EXPECT_EQ(state.regionew, "W");
    EXPECT_NEAR(state.regionlat, 35, 1e-9);
    EXPECT_NEAR(state.regionlon, 80, 1e-9);
    EXPECT_NEAR(state.regionlatfs, 35 * metresPerDegree, 1e-6);
    EXPECT_NEAR(state.regionlonfs, 80 * unitsPerDegree, 1e-6);
    EXPECT_EQ(state.regioncallcount, 1);

    EXPECT_EQ(regionforarea(state, aircraftAt(45.5, 10)), "Central Europe");
    EXPECT_EQ(state.regionns, "N");
    EXPECT_EQ(state.regionew, "E");
    EXPECT_EQ(state.regioncallcount, 2);
}

TEST(RegionForAreaTest, HalfCircleReadsAsEast)
{
    ClimateRegionState state;
    AreaLookupInputs in;
    // 8388608 is half of 16777216. The exact half circle still reads east and keeps its value. One
    // unit more reads west and is measured back from the full circle: 16777216 − 8388609 =
    // 8388607.
    in.aircraftlon = 8388608;
    regionforarea(state, in);
    EXPECT_EQ(state.regionew, "E");
    EXPECT_EQ(state.regionlonfs, 8388608);
    in.aircraftlon = 8388609;
    regionforarea(state, in);
    EXPECT_EQ(state.regionew, "W");
    EXPECT_EQ(state.regionlonfs, 8388607);
}

TEST(RegionForAreaTest, MinutesAndSecondsOfBothDegrees)
{
    ClimateRegionState state;
    // 47 degrees 15' 30" north, 8 degrees 33' 45" east.
    regionforarea(state, aircraftAt(47 + 15.5 / 60, 8 + 33.75 / 60));
    // The minutes hold the fraction of a degree times 60 and the seconds the fraction of a minute
    // times 60: 15.5' leaves 0.5 × 60 = 30", and 33.75' leaves 0.75 × 60 = 45". The seconds
    // tolerance is wider because scaling errors are multiplied by a further 60.
    EXPECT_NEAR(state.regionlatminutes, 15.5, 1e-6);
    EXPECT_NEAR(state.regionlatseconds, 30, 1e-4);
    EXPECT_NEAR(state.regionlonminutes, 33.75, 1e-6);
    EXPECT_NEAR(state.regionlonseconds, 45, 1e-4);
}

TEST(RegionForAreaTest, SplitsTheDepartureLongitudeIntoBytes)
{
    ClimateRegionState state;
    AreaLookupInputs in;
    // poslonfs is split into three bytes from high to low, so 0x123456 gives 0x12, 0x34 and 0x56.
    in.poslonfs = 0x123456;
    regionforarea(state, in);
    EXPECT_EQ(state.lonhibyte, 0x12);
    EXPECT_EQ(state.lonmidbyte, 0x34);
    EXPECT_EQ(state.lonlobyte, 0x56);
}

// Both airports from the list: the first two lookups after a reset classify the departure,
// later ones the destination; at count 0 the longitude read from the file stands.
TEST(RegionForAreaTest, AirportModeBClassifiesDepartureThenDestination)
{
    AreaLookupInputs in = aircraftAt(60, 5);  // the file: its latitude is never used in mode b
    in.airportsetting = 'b';
    in.poslatfs = 47.5 * metresPerDegree;  // departure 47.5 N 8.5 E
    in.poslonfs = 8.5 * unitsPerDegree;
    in.destlatfs = 40.7 * metresPerDegree;  // destination 40.7 N 74 W
    // 74 W is wrapped back from the full circle the same way aircraftAt does it.
    in.destlonfs = 16777216 - 74 * unitsPerDegree;

    struct Case { int count; const char* expected; } cases[] = {
        {0, "Western Europe"},  // departure latitude, file longitude 5 E
        {1, "Central Europe"},  // departure
        {2, "North-Eastern U.S.A."},
        {3, "North-Eastern U.S.A."},
    };
    // A fresh state per case means only the preset count decides which position is classified; the
    // count still rises by one afterwards.
    for (auto c : cases) {
        ClimateRegionState state;
        state.regioncallcount = c.count;
        EXPECT_EQ(regionforarea(state, in), c.expected) << c.count;
        EXPECT_EQ(state.regioncallcount, c.count + 1);
    }
}

TEST(RegionForAreaTest, OtherAirportModesAlwaysUseTheFilePosition)
{
    // Departure and destination both sit at 35 N 100 E here. Yet in modes a and c all three calls
    // on one state classify the file position 47 N 5 E as Western Europe, whatever the call count.
    for (char mode : {'a', 'c'}) {
        AreaLookupInputs in = aircraftAt(47, 5);
        in.airportsetting = mode;
        in.poslatfs = in.destlatfs = 35 * metresPerDegree;
        in.poslonfs = in.destlonfs = 100 * unitsPerDegree;
        ClimateRegionState state;
        for (int call = 0; call < 3; ++call)
            EXPECT_EQ(regionforarea(state, in), "Western Europe") << mode << call;
    }
}

TEST(RegionForDestinationTest, DestinationStringsInModesBAndC)
{
    // Each destination text is a hemisphere letter followed by digits, and only the whole degrees
    // decide the lookup. So S335959 counts as 33 south and lands on row 34's strict bound, and
    // N450000 lands on the strict 45 like the numeric case.
    struct Case { char mode; const char* lat; const char* lon; const char* expected; } cases[] = {
        {'b', "S350000", "E1490000", "South-eastern Australia"},
        {'c', "S335959", "E1511200", " "},  // whole degrees: 33 is on row 34's strict bound
        {'b', "N450000", "E0100000", " "},
        {'c', "", "", " "},                 // no destination
    };
    for (auto c : cases) {
        ClimateRegionState state;
        regionforarea(state, aircraftAt(47, 5));
        EXPECT_EQ(regionfordestination(state, c.mode, c.lat, c.lon), c.expected) << c.lat;
    }
    // On a fresh state, mode b fills the same letter and degree fields that regionforarea fills.
    ClimateRegionState state;
    regionfordestination(state, 'b', "S350000", "E1490000");
    EXPECT_EQ(state.regionns, "S");
    EXPECT_EQ(state.regionew, "E");
    EXPECT_EQ(state.regionlat, 35);
    EXPECT_EQ(state.regionlon, 149);
}

TEST(RegionForDestinationTest, ModeAKeepsTheAreaLookupInputs)
{
    ClimateRegionState state;
    regionforarea(state, aircraftAt(47, 5));
    // Mode a does not read the destination texts. The result and state are still those of the
    // preceding regionforarea call, and regioncallcount does not rise.
    EXPECT_EQ(regionfordestination(state, 'a', "S350000", "E1490000"), "Western Europe");
    EXPECT_EQ(state.regionns, "N");
    EXPECT_EQ(state.regioncallcount, 1);
}

TEST(DryRegionsTest, SevenTableNamesAreDry)
{
    std::set<std::string_view> names;
    for (const auto& r : ClimateRegionTable)
        names.insert(r.name);
    // Each listed dry name must also be an exact table name, so any spelling mismatch between the
    // list and the table fails here.
    for (std::string_view dry : dryregions) {
        EXPECT_TRUE(isDryRegion(dry)) << dry;
        EXPECT_EQ(names.count(dry), 1u) << dry;
    }
    // The wet examples include the no-match space and the empty string, neither of which may count
    // as dry.
    for (std::string_view wet : {"Southern Europe", "South-eastern U.S.A.", "Asia", " ", ""})
        EXPECT_FALSE(isDryRegion(wet)) << wet;
}

TEST(DryRegionsTest, VisibilityStepRunsFromSevenDownToTwo)
{
    // The step falls as the draw rises: draw 0 gives the top value 7, the largest draw short of 1
    // gives the bottom value 2, and 0.5 gives 4.
    ScriptedRandom rnd{0.0, justBelowOne, 0.5};
    EXPECT_EQ(dryRegionVisibilityStep(rnd), 7);
    EXPECT_EQ(dryRegionVisibilityStep(rnd), 2);
    EXPECT_EQ(dryRegionVisibilityStep(rnd), 4);
}

}  // namespace
}  // namespace zr
