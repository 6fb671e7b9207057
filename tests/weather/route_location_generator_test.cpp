/*
 * Tests the route location generator by running generatelocation on an AppState built around a
 * sentinel situation file, with a fixed clock, a recording airspeed link and random sources that
 * return chosen values. Each test adjusts settings, modes or live ramps, generates one or more
 * locations, and checks the weather and location values, the route entry the generator fills, the
 * bytes changed in the working file, and the calls made to the link or to injected seams.
 * Parameterized suites cover header writes for both layouts, cloud bases and covers, live pressure
 * and visibility steps, and winds during en-route changes.
 */
#include "weather/route_location_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/binaryfile.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/weather/generator_cases.h"
#include "weather/units.h"

namespace zr {
namespace {

// One route in the making: a sentinel situation file as the working file, the settings of
// the generator cases, every location 430 m high in Central Europe.
struct Route {
    // Owns the temporary program folder; both the working file and app.programfolder point into
    // it, and it lives as long as the Route.
    TempFolder folder;
    AppState app;
    // Records every library call the generator makes; tests set its airspeed to steer the wind
    // rule and inspect calls or count() afterwards.
    AirspeedLink link;
    FixedClock clock{testNow};
    std::filesystem::path file;
    // The fixture's bytes as written, so changedBytes can report exactly which positions a
    // generate call touched.
    std::vector<std::uint8_t> before;
    // Picks both the fixture written at construction and the byte positions returned by layout(),
    // keeping the two consistent.
    bool fs98;

    explicit Route(bool fs98Layout = false) : fs98(fs98Layout)
    {
        // Settings come from the shared generator cases first, so each test only overrides the
        // fields it is about.
        app.settings = baseSettings();
        app.programfolder = folder.path();
        app.modes.fs98 = fs98 ? 1 : 0;
        app.modes.moreareas = 1;
        // The fixture is written to ZIRRAK.STN in the temp folder and its path kept in file for
        // later reads.
        const SituationFixture fixture = fs98 ? fs98Situation() : fs95Situation();
        file = fixture.writeTo(folder.path() / "ZIRRAK.STN");
        before = fixture.bytes();
        app.weather.current.regionname = "Central Europe";
        // Every route entry gets elevation 430, which is why ground elevation and most expected
        // bases in these tests start from 430.
        for (auto& e : app.live.route)
            e.elevationtext = "430";
    }

    // Uses at(), so an index outside the route throws std::out_of_range instead of reading past
    // it.
    RouteLocation& entry(int index) { return app.live.route.at(static_cast<std::size_t>(index)); }
    const WeatherAreaValues& v() const { return app.weather.current; }
    const LocationValues& l() const { return app.weather.location; }

    // Sets the route index and the header flag that generatelocation reads, then runs it with this
    // route's clock and link; seams default to empty.
    void generate(Random& rng, int routecount, int header, const LocationSeams& seams = {})
    {
        app.airportchoice.routecount = routecount;
        app.run.writestnheader = header;
        generatelocation(app, rng, clock, link, seams);
    }
    // Builds a SteadyRandom holding rnd; the expected numbers in the tests are traced with that
    // single value for every draw.
    void generate(double rnd, int routecount = 0, int header = 0)
    {
        SteadyRandom rng;
        rng.value = rnd;
        generate(rng, routecount, header);
    }
    // Byte positions of the working file for this route's layout, used to build the expected
    // header bytes.
    SituationLayout layout() const { return SituationLayout(fs98, 0); }
};

// Pairs a value with its field name so a failing comparison reports which field differed.
struct Named {
    const char* name;
    double actual, expected;
};

// Compares each pair with EXPECT_DOUBLE_EQ, so integer fields are cast to double at the call site
// and every mismatch is reported, not just the first.
void expectAll(const std::vector<Named>& values)
{
    for (const auto& n : values)
        EXPECT_DOUBLE_EQ(n.actual, n.expected) << n.name;
}

// ---- One location, every value -------------------------------------------------------------

TEST(RouteLocationGenerator, BaselineLocationWithRndAlwaysHalf)
{
    Route r;
    // Seeded with stale text so the final check proves the generator overwrites the entry text for
    // this location.
    r.entry(0).visibilitytext = "old";
    r.generate(0.5, 0, 0);
    const auto& v = r.v();
    const auto& l = r.l();
    // With every draw 0.5 and ground at 430, each expected value can be traced by hand, as the
    // trailing notes do for the less obvious ones.
    expectAll({
        {"surfacetemp", v.surfacetemp, 12},        // spring Int(0.5 x 14 + 5), kept signed
        {"temp1alt", v.temp1alt, 3500},            // Int(0.5 x 1000 + 3000), not above ground
        {"temp1", v.temp1, -5},                    // 12 - Int(3500 / 200)
        {"temp2alt", v.temp2alt, 6500},
        {"temp2", v.temp2, -31},                   // -5 - Int(6500 / 250)
        {"temp3alt", v.temp3alt, 9500},
        {"temp3", v.temp3, -62},                   // -31 - Int(9500 / 300): no replacement
        {"groundelevation", v.groundelevation, 430},
        {"lowertype", double(v.lowertype), 7},             // two layers: Int(0.5 x 3 + 6)
        {"lowerbase", v.lowerbase, 1230},          // 430 + Int(0.5 x 1400 + 100)
        {"lowertop", v.lowertop, 1980},            // + Int(0.5 x 900 + 300)
        {"lowercover", v.lowercover, 224},         // nimbostratus: full only with FSClouds textures
        {"lowerdeviation", v.lowerdeviation, 50},
        {"stormtop", v.stormtop, 0},
        {"uppertype", double(v.uppertype), 3},
        {"upperbase", v.upperbase, 5830},
        {"uppertop", v.uppertop, 5982},
        {"uppercover", v.uppercover, 128},
        {"upperdeviation", v.upperdeviation, 50},
        {"pressure", v.pressure, 16160},
        {"wind0dir", l.wind0dir, 179},             // Int(0.5 x 359) degrees
        {"wind1dir", l.wind1dir, 184},
        {"wind2dir", l.wind2dir, 189},
        {"wind3dir", l.wind3dir, 194},
        {"wind0top", l.wind0top, 383},             // Int(0.5 x 255) + 256 x Int(48 / 25.6)
        {"wind1top", l.wind1top, 1711},            // 175 + 256 x Int(175 / 25.6)
        {"wind2top", l.wind2top, 4807},            // 455 + 256 x 17
        {"wind3top", l.wind3top, 10437},           // 965 + 256 x 37
        {"wind0turb", v.wind0turb, 27},
        {"wind2turb", v.wind2turb, 40},            // Int(189 degrees / 4.7)
        {"wind3turb", v.wind3turb, 38},            // Int(194 / 5)
        {"wind0gust", double(l.wind0gust), 1},             // draw 51
        {"wind2gust", double(l.wind2gust), 1},
        {"speed0", v.windspeed0area1, 4},
        {"speed3", v.windspeed3area1, 30},
        {"visibility", v.visibility, 4},           // step Int(0.5 x 17) = 8, in statute miles
    });
    EXPECT_EQ(v.cloudtexture, "nimbostratus");
    EXPECT_EQ(l.uppertexture, "cirrocumulus");
    // After a single location the prev texture, base and cover fields hold this location's own
    // values.
    EXPECT_EQ(l.prevlowertexture, "nimbostratus");
    EXPECT_EQ(l.prevuppertexture, "cirrocumulus");
    EXPECT_DOUBLE_EQ(l.prevlowerbase, 1230);
    EXPECT_DOUBLE_EQ(l.prevuppercover, 128);
    // The fields of the entry the generator writes itself.
    EXPECT_DOUBLE_EQ(r.entry(0).lowertype, 7);
    EXPECT_DOUBLE_EQ(r.entry(0).lowerlevel, 3);  // nimbostratus: Int(0.5 x 4 + 1)
    EXPECT_DOUBLE_EQ(r.entry(0).uppertype, 3);
    // The 4-mile visibility is rendered in both kilometres and miles into the entry text.
    EXPECT_EQ(r.entry(0).visibilitytext, "Visibility 6.4 km (4 mi)");
    EXPECT_TRUE(r.link.calls.empty()) << "route planning never asks the library";
}

// ---- The working situation file --------------------------------------------------------------

struct HeaderCase {
    const char* name;
    bool fs98;
    const char* season;
};

class HeaderWrites : public ::testing::TestWithParam<HeaderCase> {};

// Runs once per layout and season setting; the header must change only the title, description,
// time and, for a random season, the season byte.
TEST_P(HeaderWrites, OnlyTheFirstLocationWritesTitleDescriptionTimeAndRandomSeason)
{
    const HeaderCase& c = GetParam();
    Route r(c.fs98);
    // The test treats season letter "e" as the random season and "b" as a fixed spring.
    r.app.settings.seasonsetting = c.season;
    // These names are passed to situationDescription below, so the expected description depends on
    // them.
    r.app.weather.airports.depname = "Alpha";
    r.app.weather.airports.destname = "Bravo";
    r.generate(0.5, 0, 1);

    const SituationLayout l = r.layout();
    // Maps 1-based file position to expected byte; because std::map is ordered, its keys also give
    // the sorted list compared with changedBytes.
    std::map<FilePosition, std::uint8_t> expected;
    // Writes each character of text at consecutive positions starting from p.
    auto put = [&](FilePosition p, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            expected[p + i] = static_cast<std::uint8_t>(text[i]);
    };
    put(SituationLayout::title, situationTitle);
    // Expected description bytes stop at descriptionRoom(), so a longer generated text is checked
    // only as far as the layout leaves room.
    put(SituationLayout::description,
        situationDescription(c.fs98, testNow, "Alpha", "Bravo").substr(0, l.descriptionRoom()));
    expected[l.hour()] = 12;    // day: Int(0.5 x 12 + 6)
    expected[l.minute()] = 29;  // Int(0.5 x 59)
    // Only the random season writes the season byte; a fixed season leaves it as in the fixture.
    const bool random = std::string(c.season) == "e";
    if (random)
        expected[l.season()] = 2;  // Int(0.5 x 4)

    const auto after = readWholeFile(r.file);
    std::vector<std::uint64_t> wanted;
    for (const auto& [p, byte] : expected) {
        // p - 1 because the positions are 1-based while the file vector is indexed from 0.
        EXPECT_EQ(after.at(p - 1), byte) << "position " << p;
        wanted.push_back(p);
    }
    // Exact equality means any stray write outside the expected positions fails the test.
    EXPECT_EQ(changedBytes(r.before, r.file), wanted);
    // After writing, the generator clears the header flag and leaves the working file closed.
    EXPECT_EQ(r.app.run.writestnheader, 0);
    EXPECT_FALSE(r.app.files.stnopen);
    // The stored hour and minute match the bytes written, so later locations can reuse them.
    EXPECT_EQ(r.l().stnhour, 12);
    EXPECT_EQ(r.l().stnminute, 29);

    // A second location leaves the file alone; a random season stays the first one's.
    r.generate(0.9, 1, 0);
    EXPECT_EQ(readWholeFile(r.file), after);
    if (random) {
        // Season index 2 is the one drawn for the first location, not a new draw from 0.9.
        EXPECT_DOUBLE_EQ(r.v().seasonindex, 2);
        EXPECT_DOUBLE_EQ(r.v().surfacetemp, 27);  // summer Int(0.9 x 14 + 15), not autumn's 17
    } else {
        EXPECT_DOUBLE_EQ(r.v().seasonindex, 1);
        EXPECT_DOUBLE_EQ(r.v().surfacetemp, 17);  // spring Int(0.9 x 14 + 5)
    }
}

// Each instance is named after its case so failures read as Layouts/HeaderWrites.Fs98Random and
// the like.
INSTANTIATE_TEST_SUITE_P(Layouts, HeaderWrites,
                         ::testing::Values(HeaderCase{"Fs95Spring", false, "b"}, HeaderCase{"Fs95Random", false, "e"},
                                           HeaderCase{"Fs98Spring", true, "b"}, HeaderCase{"Fs98Random", true, "e"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteLocationGenerator, LaterLocationsNeverOpenTheWorkingFile)
{
    Route r;
    // With the file removed, opening it would fail, so a clean run proves a later location without
    // a header write never touches it even with a random season.
    std::filesystem::remove(r.file);
    r.app.settings.seasonsetting = "e";
    EXPECT_NO_THROW(r.generate(0.5, 1, 0));
    EXPECT_FALSE(std::filesystem::exists(r.file));
}

TEST(RouteLocationGenerator, TooShortAFileIsRefusedBeforeAnythingChanges)
{
    Route r;
    SituationFixture shortFile = fs95Situation();
    shortFile.length = 600;  // ends before the season byte
    shortFile.writeTo(r.file);
    // Sentinel value: it surviving the thrown error shows the entry was not written before the
    // length check.
    r.entry(0).lowertype = 99;
    // A scripted source whose remaining() count lets the test prove no draw happened before the
    // refusal.
    ScriptedRandom rng = constantRandom(0.5);
    // The short file is rejected with SituationFileError before any draw, entry write or file
    // write.
    EXPECT_THROW(r.generate(rng, 0, 1), SituationFileError);
    EXPECT_EQ(readWholeFile(r.file), shortFile.bytes());
    EXPECT_DOUBLE_EQ(r.entry(0).lowertype, 99);
    EXPECT_EQ(rng.remaining(), 400u) << "nothing was drawn";
}

// ---- Clouds ------------------------------------------------------------------------------------

struct BaseCase {
    const char* name;
    const char* clouds;
    const char* conditions;
    const char* snow;
    double rnd;
    double lowerbase;
    int lowertype;  // as it stands after the base rules
};

class LowerBase : public ::testing::TestWithParam<BaseCase> {};

// Each case sets the cloud, condition and snow settings and checks the lower base and the type
// left after the base rules.
TEST_P(LowerBase, RulesApplyInTheLocationOrder)
{
    const BaseCase& c = GetParam();
    Route r;
    r.app.settings.cloudsetting = c.clouds;
    r.app.settings.conditionsetting = c.conditions;
    r.app.settings.snowdensity = c.snow;
    r.generate(c.rnd);
    EXPECT_DOUBLE_EQ(r.v().lowerbase, c.lowerbase);
    EXPECT_EQ(r.v().lowertype, c.lowertype);
}

// Bases add the 430 m ground except in the cirrus case; SnowLast shares VeryLowCeiling's settings
// apart from snow and ends at 1030, so the snow rule applies after the conditions rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowerBase,
    ::testing::Values(
        BaseCase{"CirrusIgnoresTheGround", "d", "a", "0", 0.15, 6180, 1},        // Int(0.15 x 9200 + 4800)
        BaseCase{"AltocumulusAboveGround", "d", "a", "0", 0.4, 4310, 5},         // 430 + Int(0.4 x 5200 + 1800)
        BaseCase{"LowTypesUpTo1499AboveGround", "c", "a", "0", 0.99, 1916, 8},   // 430 + Int(0.99 x 1400 + 100)
        BaseCase{"VeryLowCeiling", "c", "e", "0", 0.5, 540, 7},                  // 430 + Int(0.5 x 100 + 60)
        BaseCase{"Severe", "c", "c", "0", 0.5, 760, 7},                          // Int(430 + 250 + 80)
        BaseCase{"StayAtHome", "c", "d", "0", 0.5, 530, 7},                      // Int(430 + 50 + 50)
        BaseCase{"SnowLast", "c", "e", "2", 0.5, 1030, 7}),                      // 430 + Int(0.5 x 800 + 200)
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteLocationGenerator, ThunderstormIsStoredAsTypeTenWithItsHigherTop)
{
    Route r;
    // Thunder setting "d" turns the lower layer into the storm layer checked below.
    r.app.settings.thundersetting = "d";
    r.generate(0.5);
    EXPECT_DOUBLE_EQ(r.entry(0).lowertype, 10);
    // The type name carries a trailing space, and the comparison includes it.
    EXPECT_EQ(r.v().lowertypename, "cumulonimbus ");
    EXPECT_DOUBLE_EQ(r.v().stormtop, 12501);  // 12000 + Int(0.5 x 1000 + 1)
    EXPECT_DOUBLE_EQ(r.v().stormcover, 170);
    EXPECT_DOUBLE_EQ(r.v().stormintensity, 180);
}

TEST(RouteLocationGenerator, SnowRedrawKeepsTheStoredTypeAndSetsTheLevelFromTheNewOne)
{
    Route r;
    r.app.settings.cloudsetting = "d";
    r.app.settings.snowdensity = "1";
    // Preset level 4 shows the generator overwrites it from the redrawn type rather than keeping
    // it.
    r.entry(0).lowerlevel = 4;
    r.generate(0.2);
    EXPECT_DOUBLE_EQ(r.entry(0).lowertype, 2);  // cirrostratus, Int(0.2 x 84) = 16
    EXPECT_EQ(r.v().lowertypename, "cirrostratus ");
    EXPECT_EQ(r.v().lowertype, 6);              // snow: Int(0.2 x 3 + 6)
    // The level follows the snow type 6, while the stored lowertype above keeps the first draw.
    EXPECT_DOUBLE_EQ(r.entry(0).lowerlevel, 0);  // stratocumulus: Int(0.2 x 3)
    EXPECT_DOUBLE_EQ(r.v().lowerbase, 790);      // 430 + Int(0.2 x 800 + 200)
}

struct CoverCase {
    const char* name;
    const char* conditions;
    int fscloudson;
    int live;
    double current;  // octas
    int weatherchanges;
    double rnd;
    double lowercover;
};

class LowerCover : public ::testing::TestWithParam<CoverCase> {};

// Expected covers are octas times 32, so 8 octas is the full 256 and values outside 0 to 8 octas
// are redrawn toward the range.
TEST_P(LowerCover, FullIs256AndLiveStepsFromTheCurrentCover)
{
    const CoverCase& c = GetParam();
    Route r;
    r.app.settings.conditionsetting = c.conditions;
    r.app.modes.fscloudson = c.fscloudson;
    r.app.run.liveupdating = c.live;
    r.app.live.ramps.currentlowercover = c.current;
    // Any weatherchanges value other than 1 maps to the setting "0".
    r.app.settings.weatherchanges = c.weatherchanges == 1 ? "1" : "0";
    r.generate(c.rnd);
    EXPECT_DOUBLE_EQ(r.v().lowercover, c.lowercover);
}

// Live cases step from the current cover; a step that leaves 0 to 8 octas is redrawn from the
// current cover, and weatherchanges 1 gives the larger significant steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowerCover,
    ::testing::Values(
        CoverCase{"NimbostratusWithoutFsClouds", "a", 0, 0, 0, 0, 0.5, 224},
        CoverCase{"NimbostratusWithFsCloudsIsFull", "a", 1, 0, 0, 0, 0.5, 256},
        CoverCase{"CapIs256", "d", 0, 0, 0, 0, 0.5, 256},                 // 224 + 128
        CoverCase{"LiveStepDown", "a", 0, 1, 8, 0, 0.0, 192},             // 8 - 2 octas
        CoverCase{"LiveStepStays", "a", 0, 1, 8, 0, 0.5, 256},            // 8 + 0: not above 256
        CoverCase{"LiveAboveFullIsRedrawnDown", "a", 0, 1, 8, 0, 0.99, 224},  // 9 octas, then 8 - 1
        CoverCase{"LiveBelowZeroIsRedrawnUp", "a", 0, 1, 0, 0, 0.0, 32},      // -2 octas, then 0 + 1
        CoverCase{"SignificantStepBelowZero", "a", 0, 1, 2, 1, 0.0, 96},      // 2 - 4, then 2 + 1
        CoverCase{"SignificantStepAboveFull", "a", 0, 1, 8, 1, 0.99, 224}),   // 8 + 3, then 8 - 1
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteLocationGenerator, FsCloudsSettingsKeepTheUpperLayer)
{
    Route r;
    // With cloud setting "f" the upper layer matches the baseline values, and the lower cover
    // stays 224 without the textures mode.
    r.app.settings.cloudsetting = "f";
    r.generate(0.5);
    EXPECT_EQ(r.v().uppertype, 3);
    EXPECT_DOUBLE_EQ(r.v().upperbase, 5830);
    EXPECT_DOUBLE_EQ(r.v().uppertop, 5982);
    EXPECT_DOUBLE_EQ(r.v().lowercover, 224);
}

TEST(RouteLocationGenerator, NoLowerLayerMeansUnlimitedVisibilityAndTheEntryKeepsItsText)
{
    Route r;
    // Cloud setting "a" gives no lower layer, so base and cover stay 0 and visibility ends
    // unlimited.
    r.app.settings.cloudsetting = "a";
    r.entry(0).visibilitytext = "old";
    r.generate(0.5);
    EXPECT_DOUBLE_EQ(r.v().lowerbase, 0);
    EXPECT_DOUBLE_EQ(r.v().lowercover, 0);
    EXPECT_DOUBLE_EQ(r.v().visibility, 40);  // 0 becomes 40 at the end
    EXPECT_EQ(r.v().visibilitytext, "Unlimited visibility");
    // Unlike the baseline, the entry text is left as it was when there is no lower layer.
    EXPECT_EQ(r.entry(0).visibilitytext, "old");
}

// ---- Pressure --------------------------------------------------------------------------------

struct PressureCase {
    const char* name;
    double current;  // mb
    int weatherchanges;
    double rnd;
    double pressure;
};

class LivePressure : public ::testing::TestWithParam<PressureCase> {};

// Pressure is stored as millibars times 16; a live step from the current value that leaves 940 to
// 1050 is redrawn.
TEST_P(LivePressure, StepsFromTheCurrentPressureWithin940To1050)
{
    const PressureCase& c = GetParam();
    Route r;
    r.app.run.liveupdating = 1;
    r.app.live.ramps.currentpressure = c.current;
    r.app.settings.weatherchanges = c.weatherchanges == 1 ? "1" : "0";
    r.generate(c.rnd);
    EXPECT_DOUBLE_EQ(r.v().pressure, c.pressure);
}

// Steps are in whole millibars: 0.5 keeps the current value, 0.0 drops it by 3, or by 6 with
// weatherchanges set.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivePressure,
    ::testing::Values(PressureCase{"Same", 1013, 0, 0.5, 1013 * 16},
                      PressureCase{"ThreeDown", 1013, 0, 0.0, 1010 * 16},
                      PressureCase{"SignificantSixDown", 1013, 1, 0.0, 1007 * 16},
                      PressureCase{"AboveTheTopGoesDown", 1049, 0, 0.99, 1047 * 16},   // 1051, then 1049 - 2
                      PressureCase{"BelowTheBottomGoesUp", 941, 0, 0.0, 941 * 16},     // 938, then 941 + 0
                      PressureCase{"BelowTheBottomDrawsUpward", 940, 0, 0.4, 941 * 16}),  // 939, then 940 + 1
    [](const auto& info) { return std::string(info.param.name); });

// ---- Visibility ------------------------------------------------------------------------------

struct VisibilityCase {
    const char* name;
    int live;
    double current;  // miles
    int weatherchanges;
    double minimum;  // "[Minimum visibility]"
    const char* snow;
    double rnd;
    double miles;
};

class Visibility : public ::testing::TestWithParam<VisibilityCase> {};

// Covers the setting-based floor, the live step from the current visibility in miles, and redraws
// that must stay within bounds.
TEST_P(Visibility, FloorLiveStepAndBoundedRedraw)
{
    const VisibilityCase& c = GetParam();
    Route r;
    r.app.run.liveupdating = c.live;
    r.app.live.ramps.currentvisibility = c.current;
    r.app.settings.weatherchanges = c.weatherchanges == 1 ? "1" : "0";
    // minimum is the stored setting; visibilityFloorMiles at the end shows how it becomes a floor
    // in miles.
    r.app.settings.minimumvisibility = SettingValue::number(c.minimum);
    r.app.settings.snowdensity = c.snow;
    r.generate(c.rnd);
    EXPECT_DOUBLE_EQ(r.v().visibility, c.miles);
}

// Per the floor test, 100 gives a 1-mile floor, 300 gives 3 miles, and 6, 60 and 6000 give no
// floor at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, Visibility,
    ::testing::Values(
        // Drawn: the first draw is Int(Rnd x 17); step 15 is 0.37 miles.
        VisibilityCase{"DrawnStep", 0, 0, 0, 0, "0", 0.9, 0.37},
        VisibilityCase{"FloorOfOneMile", 0, 0, 0, 100, "0", 0.9, 1},
        VisibilityCase{"RandomAsSixThousandHasNoFloor", 0, 0, 0, 6000, "0", 0.9, 0.37},
        VisibilityCase{"RandomAsSixtyHasNoFloor", 0, 0, 0, 60, "0", 0.9, 0.37},
        VisibilityCase{"RandomAsSixHasNoFloor", 0, 0, 0, 6, "0", 0.9, 0.37},
        VisibilityCase{"FloorNeverAbove40Miles", 0, 0, 0, 99999, "0", 0.9, 40},
        VisibilityCase{"SnowStillMeetsTheSecondFloor", 0, 0, 0, 300, "1", 0.9, 3},  // snow step 9: 2.58
        // Live: a step from the current visibility.
        VisibilityCase{"LiveSame", 1, 5, 0, 0, "0", 0.5, 5},
        VisibilityCase{"LiveThreeDown", 1, 5, 0, 0, "0", 0.0, 2},
        VisibilityCase{"LiveSignificant", 1, 5, 1, 0, "0", 0.99, 10},
        VisibilityCase{"LiveClearDown", 1, 40, 0, 0, "0", 0.0, 35},
        VisibilityCase{"LiveBelowOneMile", 1, 0.5, 0, 0, "0", 0.5, 5.5},
        // Redraws that can never succeed with one number end within the bounds.
        VisibilityCase{"LiveAbove41IsBounded", 1, 40, 0, 0, "0", 0.99, 41},
        VisibilityCase{"LiveBelowThickestIsBounded", 1, 2, 0, 0, "0", 0.0, 0.06},
        VisibilityCase{"LiveFloor40", 1, 40, 0, 4000, "0", 0.0, 40},
        VisibilityCase{"LiveStoredSixThousandDoesNotHang", 1, 40, 0, 6000, "0", 0.99, 41},
        VisibilityCase{"LiveHugeFloorIs40", 1, 40, 0, 99999, "0", 0.0, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs VbRandom from 300 seeds so the redraw loop sees varied draws; every result must lie in 35
// to 41 and each of those seven whole values must appear.
TEST(RouteLocationGenerator, LiveVisibilityOf40MilesIsRedrawnUntilAtMost41)
{
    std::set<double> seen;
    Route r;
    r.app.run.liveupdating = 1;
    r.app.live.ramps.currentvisibility = 40;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        VbRandom rng;
        rng.setState(seed * 40503u);
        r.generate(rng, 1, 0);
        seen.insert(r.v().visibility);
    }
    EXPECT_EQ(seen, (std::set<double>{35, 36, 37, 38, 39, 40, 41}));
}

// The entry text describes the drawn step of 3/8 mile even though the floor from setting 100
// raises the visibility value to 1 mile.
TEST(RouteLocationGenerator, VisibilityTextOfTheStepGoesIntoTheEntry)
{
    Route r;
    r.app.settings.minimumvisibility = SettingValue::number(100);
    r.generate(0.9, 0, 0);
    EXPECT_EQ(r.entry(0).visibilitytext, "Visibility 600 m (3/8 mi)");
    EXPECT_DOUBLE_EQ(r.v().visibility, 1);
}

// ---- Winds -------------------------------------------------------------------------------------

struct WindCase {
    const char* name;
    int changecount;
    double airspeed;
    int libraryCalls;
    bool kept;
};

class Winds : public ::testing::TestWithParam<WindCase> {};

// With changecount above zero the link is asked once for true airspeed; below 200 the previous
// winds are kept, otherwise they are redrawn to the baseline values.
TEST_P(Winds, EnRouteChangesBelow200KnotsKeepTheWinds)
{
    const WindCase& c = GetParam();
    Route r;
    r.app.live.changecount = c.changecount;
    r.link.airspeed = c.airspeed;
    // Sentinel winds 7, 1 and 77 tell kept values apart from the redrawn 179, 10437 and 20.
    r.app.weather.location.wind0dir = 7;
    r.app.weather.location.wind3top = 1;
    r.app.weather.current.windspeed2area1 = 77;
    r.generate(0.5, 1, 0);
    EXPECT_EQ(r.link.count("get_TAS"), c.libraryCalls);
    // get_TAS must be the only library call made.
    EXPECT_EQ(static_cast<int>(r.link.calls.size()), c.libraryCalls) << "no other library call";
    EXPECT_DOUBLE_EQ(r.l().wind0dir, c.kept ? 7 : 179);
    EXPECT_DOUBLE_EQ(r.l().wind3top, c.kept ? 1 : 10437);
    EXPECT_DOUBLE_EQ(r.v().windspeed2area1, c.kept ? 77 : 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, Winds,
                         ::testing::Values(WindCase{"PlanningNeverAsks", 0, 1.0, 0, false},
                                           WindCase{"Slow", 1, 150, 1, true},
                                           WindCase{"JustBelow200", 3, 199.9, 1, true},
                                           WindCase{"At200", 1, 200, 1, false},
                                           WindCase{"Fast", 1, 250, 1, false},
                                           WindCase{"NoAnswerIsNotSlow", 2, 9992.0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteLocationGenerator, DirectionsWrapWith359)
{
    Route r;
    // A draw just below 1 pushes each layer direction past 359 so the wrap is exercised.
    r.generate(0.999);
    EXPECT_DOUBLE_EQ(r.l().wind0dir, 358);  // Int(0.999 x 359)
    EXPECT_DOUBLE_EQ(r.l().wind1dir, 8);    // 358 + 9 = 367, less 359
    EXPECT_DOUBLE_EQ(r.l().wind2dir, 17);
    EXPECT_DOUBLE_EQ(r.l().wind3dir, 26);
    EXPECT_DOUBLE_EQ(r.v().wind2turb, 3);   // Int(17 / 4.7)
}

// ---- En-route changes ------------------------------------------------------------------------

TEST(RouteLocationGenerator, EnRouteChangeWritesTheEntryAfterTheLastLocation)
{
    Route r;
    // Sentinels in entries 0 to 3 show which entry the generator writes.
    for (int i = 0; i < 4; ++i) {
        r.entry(i).lowertype = 99;
        r.entry(i).visibilitytext = "kept";
    }
    r.app.run.liveupdating = 1;
    r.app.live.changecount = 1;
    r.link.airspeed = 250;
    r.app.live.ramps.currentvisibility = 5;
    // Route index 3 with an en-route change at 250 knots: entries 0 to 2 stay as they were and
    // entry 3 receives this location.
    r.generate(0.5, 3, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(r.entry(i).lowertype, 99) << i;
        EXPECT_EQ(r.entry(i).visibilitytext, "kept") << i;
    }
    EXPECT_DOUBLE_EQ(r.entry(3).lowertype, 7);
    EXPECT_DOUBLE_EQ(r.entry(3).uppertype, 3);
    EXPECT_DOUBLE_EQ(r.entry(3).lowerlevel, 3);
    EXPECT_EQ(r.entry(3).visibilitytext, "Visibility 6.4 km (4 mi)");
}

TEST(RouteLocationGenerator, EntriesEndAtFifty)
{
    Route r;
    // Route index 50 is accepted, while 51 and -1 make the generator throw std::out_of_range.
    EXPECT_NO_THROW(r.generate(0.5, 50, 0));
    EXPECT_THROW(r.generate(0.5, 51, 0), std::out_of_range);
    EXPECT_THROW(r.generate(0.5, -1, 0), std::out_of_range);
}

TEST(RouteLocationGenerator, TextureSwitcherAndFadesOfAnEnRouteChange)
{
    Route r;
    r.app.settings.fscloudsdir = "C:\\FSCLOUDS";
    r.app.modes.fscloudson = 1;
    // Textures mode, live clouds ready and a cloud folder set together make the generator call the
    // texture seams.
    r.app.run.livecloudsready = 1;
    std::vector<std::string> calls;
    LocationSeams seams;
    // Each swap lambda records cloudtexture at the moment of its call, so the list shows which
    // texture is current when each layer is swapped.
    seams.setcloudtexture = [&](const std::string& t) { calls.push_back("texture " + t); };
    seams.swapcloud1layer = [&] { calls.push_back("swap1 " + r.app.weather.current.cloudtexture); };
    seams.swapcloud2layer = [&] { calls.push_back("swap2 " + r.app.weather.current.cloudtexture); };
    ScriptedRandom rng = constantRandom(0.5);
    r.generate(rng, 1, 0, seams);
    EXPECT_EQ(calls, (std::vector<std::string>{"texture nimbostratus", "swap1 nimbostratus", "swap2 cirrocumulus"}));
    // After the swaps both prev texture fields hold cirrocumulus, unlike the baseline where the
    // lower one stayed nimbostratus.
    EXPECT_EQ(r.l().prevlowertexture, "cirrocumulus");
    EXPECT_EQ(r.l().prevuppertexture, "cirrocumulus");
}

TEST(RouteLocationGenerator, VisibilityFloorFromTheSetting)
{
    struct Case {
        double stored, miles;
    };
    // The stored setting in hundredths of a mile becomes the floor, capped at 40 miles; zero,
    // negative values and 6, 60 and 6000 give no floor.
    for (const Case& c : {Case{6, 0}, Case{60, 0}, Case{6000, 0}, Case{0, 0}, Case{-40, 0}, Case{13, 0.13},
                          Case{258, 2.58}, Case{4000, 40}, Case{4100, 40}, Case{1e300, 40}})
        EXPECT_DOUBLE_EQ(visibilityFloorMiles(c.stored), c.miles) << c.stored;
}

}  // namespace
}  // namespace zr
