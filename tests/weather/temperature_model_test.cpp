/*
 * Pins the temperature model's results to exact values by feeding it scripted random draws.
 * regiontemperature reseeds from the clock, draws a seasonal value and then adds region offsets,
 * or draws a separate range for tropical regions. correctedAreaOneTemperature applies the night
 * drop or a reported value. temperatureByte wraps that value into a byte. levelOneAltitude and
 * temperatureLevels then build three altitude and temperature levels. ScriptedRandom returns
 * queued values in order and counts those left, so the tests fix both each result and how many
 * draws it used.
 */
#include "weather/temperature_model.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "weather/climate_regions.h"

namespace zr {
namespace {

// The highest draw that reaches each range's top, as 0.0 reaches its bottom.
constexpr double justBelowOne = 0.99999994;
// A season byte outside 0..3.
constexpr int anyOtherSeason = 7;

// What the region adds to the seasonal draw in winter, spring, summer, autumn.
using SeasonOffsets = std::array<int, 4>;
// For regions whose rules add nothing in any season.
constexpr SeasonOffsets none = {0, 0, 0, 0};
// For regions that add the same amount in every season.
constexpr SeasonOffsets all(int n) { return {n, n, n, n}; }

// Worked out from the rules by hand; tropical regions replace the draw instead.
const std::map<std::string, SeasonOffsets>& expectedOffsets()
{
    // Each entry is added to seasonRange for the same season. Canary Islands in winter is -5..4
    // plus 12, which gives 7..16.
    static const std::map<std::string, SeasonOffsets> offsets = {
        {"South-eastern U.S.A.", all(17)},    // +7 and +10
        {"Southern U.S.A.", all(17)},         // +7 and +10
        {"Canary Islands", {12, 7, 7, 7}},    // +7, winter +5
        {"Central America", all(7)},
        {"South California coast", {17, 7, 7, 7}},  // +7, winter +10
        {"Southern Europe", all(7)},
        {"South-eastern Europe", all(7)},
        {"South-western Europe", all(7)},
        {"Florida/U.S.A.", all(10)},  // the winter rule names "Florida/U.S.A" and never fires
        {"Gulf Coast", all(10)},
        {"Northern Africa", all(25)},             // +15 and +10
        {"Central Australia", {25, 15, 15, 15}},  // +15, winter +10
        {"Canada", all(-10)},
        {"Eastern Europe", {-10, 0, 0, 0}},
        {"North-Eastern U.S.A./South-eastern Canada", {-10, 0, 0, 0}},
        {"Great Lakes Area", {-10, 0, 0, 0}},
        {"Northern U.S.A.", {-10, 0, 0, 0}},
        {"North California coast", {15, 5, -4, 5}},
        {"South-western U.S.A.", {15, 10, 10, 10}},
        {"Alaska", all(-8)},
        {"Greenland/Iceland", all(-8)},
        {"Southern Australia", all(8)},
        {"South-eastern Australia", all(5)},
        {"New Zealand", {7, 0, 0, 0}},
        {"Central South America", all(10)},
        {"Southern South America", all(5)},
        {"North-western Africa", {12, 7, 7, 7}},
        {"Southern Africa", {12, 7, 7, 7}},
        {"Northern Asia", {-15, -5, -5, -5}},
        {"Near East desert", {15, 10, 10, 10}},
        {"Near East / Eastern Mediterranean", all(7)},
        {"Central Europe", none},
        {"Northern Europe", none},
        {"Western Europe", none},
        {"North America", none},
        {"South-eastern Canada", none},
        {"North-Eastern U.S.A.", none},
        {"North-western U.S.A.", none},
        {"Eastern U.S.A.", none},
        {"Asia", none},
        {"South Asia", none},  // the rule names "Southern Asia" and never fires
        {"Eastern Asia", none},
        {"Central Asia", none},
        {" ", none},  // no region
    };
    return offsets;
}

// These regions draw from 23..36 in every season and use two draws instead of one.
bool isTropical(const std::string& name)
{
    for (const char* t : {"Caribbean", "South Asian Islands", "Northern South America", "tropical Africa",
                          "Pacific Islands", "Tropical South America", "Northern Australia"})
        if (name == t)
            return true;
    return false;
}

// The seasonal draw's lowest and highest value.
constexpr std::array<std::array<int, 2>, 4> seasonRange = {{{-5, 4}, {5, 18}, {15, 28}, {5, 18}}};

TEST(RegionTemperatureTest, SeasonRangesAndRegionRulesForEveryRegion)
{
    FixedClock clock;
    // Every name in ClimateRegionTable plus " ", with duplicates merged by the map.
    std::map<std::string, int> names = {{" ", 0}};
    for (const auto& r : ClimateRegionTable)
        names[std::string(r.name)] = 0;

    for (const auto& [name, unused] : names) {
        const bool tropical = isTropical(name);
        auto found = expectedOffsets().find(name);
        // A region with neither a tropical entry nor an offset would stop the test here.
        ASSERT_TRUE(tropical || found != expectedOffsets().end()) << "no expectation for " << name;
        for (int season = 0; season < 4; ++season) {
            for (int end = 0; end < 2; ++end) {
                const double r = end == 0 ? 0.0 : justBelowOne;
                ScriptedRandom rnd{r, r};
                int t = regiontemperature(rnd, clock, season, name);
                // Northern Africa in summer at the high end gives 28 + 25 = 53.
                int expected = tropical ? (end == 0 ? 23 : 36) : seasonRange[season][end] + found->second[season];
                EXPECT_EQ(t, expected) << name << " season " << season << (end == 0 ? " low" : " high");
                // Two values are queued. A one-draw region leaves one behind, and a tropical
                // region uses both.
                EXPECT_EQ(rnd.remaining(), tropical ? 0u : 1u) << name << ": one draw, two for the tropics";
            }
        }
    }
}

TEST(RegionTemperatureTest, ReseedsOnceFromTheClockFirst)
{
    FixedClock clock({2024, 5, 1, 12, 34, 56, 0.5});
    ScriptedRandom rnd{0.5};
    // Central Europe adds nothing, so draw 0.5 in the summer range 15..28 gives 22.
    EXPECT_EQ(regiontemperature(rnd, clock, 2, "Central Europe"), 22);
    EXPECT_EQ(rnd.reseeds(), 1);
    // The seed is the seconds since midnight with their fraction: 43200 + 2040 + 56.5 = 45296.5.
    EXPECT_EQ(rnd.lastSeed(), 12 * 3600 + 34 * 60 + 56.5);
}

// A season byte outside 0..3 (the file may hold any byte) draws as winter, but the rules
// for winter test the byte itself and do not apply.
TEST(RegionTemperatureTest, AnotherSeasonByteDrawsAsWinterWithoutWinterRules)
{
    FixedClock clock;
    // Each lowest value is the winter low of -5 plus the region's offset for the other seasons.
    // Northern Asia, for example, gets -5 - 5, because its winter-only part is left out. Tropical
    // regions keep their own range.
    struct Case { const char* region; int lowest; } cases[] = {
        {"Canary Islands", -5 + 7},
        {"Northern Asia", -5 - 5},
        {"North California coast", -5},
        {"Caribbean", 23},
    };
    for (auto c : cases) {
        ScriptedRandom rnd{0.0, 0.0};
        EXPECT_EQ(regiontemperature(rnd, clock, anyOtherSeason, c.region), c.lowest) << c.region;
    }
}

TEST(RegionTemperatureTest, RealGeneratorStaysInsideTheRanges)
{
    VbRandom rnd;
    for (int second = 0; second < 86400; second += 997) {
        // Every 997 seconds the clock gives another reseed value, so the ranges are checked under
        // many seeds.
        FixedClock clock({2024, 1, 1, second / 3600, second / 60 % 60, second % 60, 0});
        for (const auto& [name, offsets] : expectedOffsets()) {
            for (int season = 0; season < 4; ++season) {
                int t = regiontemperature(rnd, clock, season, name);
                EXPECT_GE(t, seasonRange[season][0] + offsets[season]) << name;
                EXPECT_LE(t, seasonRange[season][1] + offsets[season]) << name;
            }
        }
        // Tropical regions are checked against their own range, not seasonRange.
        int t = regiontemperature(rnd, clock, 0, "Caribbean");
        EXPECT_GE(t, 23);
        EXPECT_LE(t, 36);
    }
}

TEST(AreaOneTemperatureTest, NightIsColderAndAReportReplacesTheValue)
{
    // Before 07:00 and after 19:00 the value drops by 5, with both hours themselves counted as
    // day. A real report replaces the value at any hour.
    struct Case { const char* why; double hour; bool real; double expected; } cases[] = {
        {"06:59 is night", 6 + 59.0 / 60, false, 10 - 5},
        {"07:00 is day", 7, false, 10},
        {"19:00 is day", 19, false, 10},
        {"19:01 is night", 19 + 1.0 / 60, false, 10 - 5},
        {"21:00", 21, false, 10 - 5},
        {"a report replaces the night value", 21, true, -3},
        {"a report replaces the day value", 12, true, -3},
    };
    for (auto c : cases)
        EXPECT_EQ(correctedAreaOneTemperature(10, c.hour, c.real, -3), c.expected) << c.why;
}

TEST(AreaOneTemperatureTest, SpringNightWithoutRegion)
{
    FixedClock clock;
    for (double r : {0.0, justBelowOne}) {
        ScriptedRandom rnd{r};
        // " " has no offset, so the spring range 5..18 drops by 5 at 21:00, which gives 0..13.
        double t = correctedAreaOneTemperature(regiontemperature(rnd, clock, 1, " "), 21, false, 0);
        EXPECT_EQ(t, r == 0 ? 0 : 13);
    }
}

TEST(TemperatureByteTest, NegativesWrapWith255)
{
    // Negatives become 255 + t and values above 255 lose 255, so 300 gives 45. Values beyond that
    // one wrap are held at 0 or 255.
    struct Case { double t; int expected; } cases[] = {
        {-5, 250}, {-1, 254}, {-20, 235}, {0, 0}, {36, 36}, {255, 255}, {256, 1}, {300, 45},
        {-255, 0},
        {-300, 0},  // out of reach of the one wrap: held at the byte's end
        {600, 255},
    };
    for (auto c : cases)
        EXPECT_EQ(temperatureByte(c.t), c.expected) << c.t;
}

TEST(LevelOneAltitudeTest, ThreeToFourThousandMetresAboveTheElevation)
{
    ScriptedRandom rnd{0.0, justBelowOne};
    // The altitude is the elevation plus 3000 plus a draw over 0..999, so 300 gives 3300 at the
    // bottom and 4299 at the top.
    EXPECT_EQ(levelOneAltitude(rnd, 300), 3300);
    EXPECT_EQ(levelOneAltitude(rnd, 300), 4299);
}

struct LevelCase {
    const char* why;
    // Passed through a uint8_t cast, so values at or above 256 would not reach the model intact.
    int surface;      // byte form
    double temp1alt;  // metres
    // Taken in order. A third value, when present, is consumed by the redraw of level 3.
    std::vector<double> draws;
    // Levels two and three each sit 2000 + draw x 2000 metres above the one below. Draw 0 gives
    // +2000 and 0.5 gives +3000.
    std::array<double, 3> alts;
    std::array<int, 3> bytes;
};

TEST(TemperatureLevelsTest, EachLevelColderByItsOwnAltitude)
{
    // A level-3 byte that has to be redrawn ends up between 201 (draw 0) and 205 (draw just below
    // 1).
    const LevelCase cases[] = {
        {"15 C; -2, -28, then -59 is below 200 and redrawn low", 15, 3500, {0.5, 0.5, 0.0},
         {3500, 6500, 9500}, {253, 227, 201}},
        {"the same, redrawn high", 15, 3500, {0.5, 0.5, justBelowOne}, {3500, 6500, 9500}, {253, 227, 205}},
        {"35 C; a level at exactly 0 degrees is 255", 35, 3000, {0, 0}, {3000, 5000, 7000}, {20, 255, 232}},
        {"40 C", 40, 3000, {0, 0}, {3000, 5000, 7000}, {25, 5, 237}},
        {"level 3 at -55 degrees (byte 200) stays", 3, 3000, {0, 0}, {3000, 5000, 7000}, {243, 223, 200}},
        {"level 3 at -56 degrees (byte 199) is redrawn", 2, 3000, {0, 0, 0}, {3000, 5000, 7000}, {242, 222, 201}},
        {"59 C leaves level 3 at +1 degree, redrawn like a cold one", 59, 3000, {0, 0, 0.5},
         {3000, 5000, 7000}, {44, 24, 203}},
        {"-3 C at 3400 m", 252, 3400, {0, 0, justBelowOne}, {3400, 5400, 7400}, {235, 214, 205}},
        {"10 C at 0 m stays 10", 10, 0, {0, 0}, {0, 2000, 4000}, {10, 2, 244}},
        {"0 C at 0 m is 255", 0, 0, {0, 0}, {0, 2000, 4000}, {255, 247, 234}},
        {"a level computed as 256 is stored as 1", 0, -200, {0, 0}, {-200, 1800, 3800}, {1, 249, 237}},
    };
    for (const auto& c : cases) {
        ScriptedRandom rnd;
        for (double d : c.draws)
            rnd.push(d);
        TemperatureLevels l = temperatureLevels(rnd, static_cast<std::uint8_t>(c.surface), c.temp1alt);
        EXPECT_EQ(l.temp1alt, c.alts[0]) << c.why;
        EXPECT_EQ(l.temp2alt, c.alts[1]) << c.why;
        EXPECT_EQ(l.temp3alt, c.alts[2]) << c.why;
        EXPECT_EQ(l.temp1, c.bytes[0]) << c.why;
        EXPECT_EQ(l.temp2, c.bytes[1]) << c.why;
        EXPECT_EQ(l.temp3, c.bytes[2]) << c.why;
        // Every queued draw must be used, no more and no fewer.
        EXPECT_EQ(rnd.remaining(), 0u) << c.why;
    }
}

// Altitudes past a word and drops past a byte are held at the field's end, never wrapped
// into a wrong value or left to fail the store.
TEST(TemperatureLevelsTest, ValuesBeyondTheirFieldsAreHeldAtTheEnd)
{
    // Level 2 would be 65000 + 2000 = 67000, so it is held at 65535 like level 3. Level 3 still
    // takes the redraw at 201.
    ScriptedRandom rnd{0.0, 0.0, 0.0};
    TemperatureLevels l = temperatureLevels(rnd, 0, 65000);
    EXPECT_EQ(l.temp1alt, 65000);
    EXPECT_EQ(l.temp2alt, 65535);
    EXPECT_EQ(l.temp3alt, 65535);
    EXPECT_EQ(l.temp1, 0);  // 0 - 325 + 255 = -70
    EXPECT_EQ(l.temp2, 0);
    EXPECT_EQ(l.temp3, 201);
}

TEST(TemperatureLevelsTest, RealGeneratorKeepsTheDrawRanges)
{
    VbRandom rnd;
    // A fixed seed makes the run repeatable.
    rnd.Randomize(43200.5);
    for (int surface = -40; surface <= 45; ++surface) {
        for (int i = 0; i < 50; ++i) {
            double a1 = levelOneAltitude(rnd, 0);
            // Surfaces from -40 to 45 degrees go in through temperatureByte, so negatives arrive
            // wrapped.
            TemperatureLevels l = temperatureLevels(rnd, temperatureByte(surface), a1);
            EXPECT_GE(l.temp1alt, 3000);
            EXPECT_LE(l.temp1alt, 3999);
            EXPECT_GE(l.temp2alt - l.temp1alt, 2000);
            EXPECT_LE(l.temp2alt - l.temp1alt, 3999);
            EXPECT_GE(l.temp3alt - l.temp2alt, 2000);
            EXPECT_LE(l.temp3alt - l.temp2alt, 3999);
            EXPECT_GE(l.temp3, 200);  // level 3 is never warmer than 0 nor colder than -55 degrees
        }
    }
}

}  // namespace
}  // namespace zr
