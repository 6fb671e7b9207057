/*
 * Tests the three weather-area windows against a real situation file written into a temporary
 * folder. AreaFixture writes known weather into one area's record and sets matching application
 * values. The fill functions turn file and application state into box texts, and the tests compare
 * those texts one box at a time. Editing wraps an AreaEditor whose write callback applies each
 * patch to the file, so a test can compare the bytes that changed against an exact list of
 * positions. The remaining tests cover the OK step, which picks the areas to disable and the next
 * window, and the patch that disables areas.
 */
#include "weather/area_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/numparse.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "weather/area_chain.h"
#include "weather/area_editor.h"
#include "weather/units.h"

namespace zr {
namespace {

using R = WeatherAreaRecord;
using Boxes = std::map<int, std::string>;

// A working file of one layout with known weather in the record of one area.
class AreaFixture {
public:
    // The fs98 flag picks the situation fixture, the layout and app.modes.fs98. The feet flag
    // picks unit setting "b" instead of "a". Airport mode "a", areas "c" and clouds "c" are only
    // starting values, and single cases override them.
    AreaFixture(bool fs98, bool feet)
    {
        const SituationFixture fixture = fs98 ? fs98Situation() : fs95Situation();
        // tmp is declared first among the members, so it already exists when the constructor body
        // uses tmp.path().
        file = fixture.writeTo(tmp.path() / "ZIRRAK.STN");
        app.programfolder = tmp.path();
        app.settings.targetstnfile = "ZIRRAK.STN";
        app.settings.unitsetting = feet ? "b" : "a";
        app.settings.airportsetting = "a";
        app.settings.areasetting = "c";
        app.settings.cloudsetting = "c";
        app.modes.fs98 = fs98 ? 1 : 0;
        // Replaces the member's default layout{false, 0} with the layout that matches the fixture
        // just written.
        layout = SituationLayout(fs98, 0);
    }

    // The weather every fill test reads back.
    void writeWeather(int area)
    {
        // All record bytes are collected in one PatchSet and applied together on the applyTo line.
        PatchSet p;
        const FilePosition r = layout.record(area);
        // Season byte 2 reads back as "Summer". Hour 9 and minute 5 read back as "09" and "05" in
        // boxes 37 and 2.
        p.byte(layout.season(), 2).byte(layout.hour(), 9).byte(layout.minute(), 5);
        // 16208 is 1013 × 16, and box 5 shows "1013". The Pressure1020 slider case writes 0x3FC0 =
        // 16320 = 1020 × 16 in the same way.
        p.word(r + R::pressure, 16208);
        // The expected boxes match word × 360 / 65536 truncated. For example, 32896 gives 180.7,
        // shown as "180"; 49152 gives "270", 182 gives "0" and 65354 gives "359".
        p.word(r + R::wind0dir, 32896).word(r + R::wind1dir, 49152).word(r + R::wind2dir, 182).word(r + R::wind3dir, 65354);
        // A word written a byte at a time is low byte first: 100 + 2 × 256 = 612, the "612" of box
        // 11. 0x0700 is 1792 and 0x0F00 is 3840.
        p.byte(r + R::wind0top, 100).byte(r + R::wind0top + 1, 2);
        p.word(r + R::wind1top, 0x0700).word(r + R::wind2top, 0x0F00);
        p.byte(r + R::wind0turb, 36).byte(r + R::wind1turb, 0).byte(r + R::wind2turb, 161).byte(r + R::wind3turb, 90);
        // Cover 0x6000 is 24576 / 65535, about 37.5 %, and box 28 shows "37". 0xFFFF shows "100".
        // Storm cover 0xAAAA appears only in the storm case, as "scattered".
        p.word(r + R::lowerbase, 1200).word(r + R::lowertop, 1500).word(r + R::lowercover, 0x6000);
        p.word(r + R::upperbase, 6000).word(r + R::uppertop, 6400).word(r + R::uppercover, 0xFFFF);
        p.word(r + R::stormtop, 11500).word(r + R::stormcover, 0xAAAA);
        // Only areas 2 and 3 get a header width. Their windows show it in box 55 as "307".
        if (area > 1)
            p.word(layout.header(area) + WeatherAreaHeader::width, 1200);
        p.applyTo(file);

        // These values come from the application rather than the file. Base temperature -3 shows
        // as "-3" and as "26" °F, because -3 × 1.8 + 32 = 26.6 is truncated.
        WeatherAreaValues& v = app.weather.current;
        OtherAreasValues& o = app.weather.otherareas;
        v.basetemperature = -3;
        // The chained assignments give area 1 (current) and areas 2 and 3 (otherareas) the same
        // speeds, so one commonBoxes table fits every window.
        v.windspeed0area1 = o.windspeed0area2 = o.windspeed0area3 = 5;
        v.windspeed1area1 = o.windspeed1area2 = o.windspeed1area3 = 12;
        v.windspeed2area1 = o.windspeed2area2 = o.windspeed2area3 = 25;
        v.windspeed3area1 = o.windspeed3area2 = o.windspeed3area3 = 40;
        // Boxes 18 to 21 read these: 50 and 0 show "steady", while 51 and 100 show "gusty " with a
        // trailing space.
        v.wind0gustdraw = o.wind0gustdraw2 = o.wind0gustdraw3 = 50;
        v.wind1gust = 51;
        v.wind2gust = 0;
        v.wind3gust = 100;
        v.lowertypename = o.lowertypename23 = "stratocumulus";
        v.uppertypename = o.uppertypename23 = " altostratus ";
        v.coverword = o.coverword2 = o.coverword3 = "med";
        v.visibility = 258;
        // The box shows this text with its leading "Visibility " removed.
        v.visibilitytext = o.visibilitytext2 = o.visibilitytext3 = "Visibility 4.8 km (3 mi)";
        v.groundelevation = 430;
        v.regionname = "Central Europe";
        // Box 39 shows the degrees truncated: 47.739 gives "47". Boxes 40 and 41 truncate the
        // minutes 44.34 to "44" and the seconds 20.4 to "20".
        ClimateRegionState& r2 = app.weather.regions;
        r2.regionns = "N";
        r2.regionlat = 47.739;
        r2.regionlatminutes = 44.34;
        r2.regionlatseconds = 20.4;
        r2.regionew = "E";
        r2.regionlon = 8.56;
        r2.regionlonminutes = 33.9;
        r2.regionlonseconds = 50.2;
    }

    TempFolder tmp;
    std::filesystem::path file;
    AppState app;
    SituationLayout layout{false, 0};
    // Window state that the fill functions and the editor write back: the unit label, the season
    // name and the per-area shown values. Some tests preset it, for example seasonname.
    AreaWindowValues shared;
};

// Checks only the boxes named in expected. The failure message carries the box number.
void expectBoxes(const AreaView& view, const Boxes& expected)
{
    for (const auto& [box, text] : expected)
        EXPECT_EQ(view.text[static_cast<std::size_t>(box)], text) << "Text" << box;
}

// The boxes every window fills the same way from the record above.
Boxes commonBoxes(bool feet)
{
    // The type names pass through unchanged, so " altostratus " keeps its spaces in box 33.
    Boxes b{{37, "09"}, {2, "05"},  {5, "1013"}, {6, "29.9"},     {7, "180"},    {8, "5"},   {18, "steady"},
            {22, "1"},  {9, "270"}, {10, "12"},  {19, "gusty "},  {23, "0"},     {12, "0"},  {13, "25"},
            {20, "steady"}, {24, "8"}, {15, "359"}, {16, "40"}, {21, "gusty "}, {25, "4"}, {28, "37"},
            {29, "stratocumulus"}, {32, "100"}, {33, " altostratus "}};
    // Heights in feet are metres × 3.28 truncated. For example, 612 gives 2007, 1792 gives 5877
    // and 3840 gives 12595.
    const Boxes metres{{11, "612"}, {14, "1792"}, {17, "3840"}, {26, "1200"}, {27, "1500"}, {30, "6000"}, {31, "6400"}};
    const Boxes inFeet{{11, "2007"},  {14, "5877"},  {17, "12595"}, {26, "3935"},
                       {27, "4920"},  {30, "19680"}, {31, "20992"}};
    // Overwrites nothing already in b, because the height boxes exist only in these two tables.
    for (const auto& [box, text] : feet ? inFeet : metres)
        b[box] = text;
    return b;
}

struct LayoutCase {
    const char* name;
    bool fs98;
    bool feet;
};
// Each fill test runs once for every combination of layout and units.
const LayoutCase layoutCases[] = {{"Fs95Metres", false, false}, {"Fs98Feet", true, true},
                                  {"Fs95Feet", false, true},    {"Fs98Metres", true, false}};

class AreaFillTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AreaFillTest, Area1ShowsTheRecordAndTheAircraftPosition)
{
    AreaFixture f(GetParam().fs98, GetParam().feet);
    f.writeWeather(1);
    // Passes empty airport texts because mode "a" shows the region instead.
    const AreaView view = fillArea1View(f.app, f.shared, {});
    Boxes expected = commonBoxes(GetParam().feet);
    // map::insert adds only keys that are absent, and none of these boxes is in commonBoxes.
    expected.insert({{1, "Summer"}, {3, "-3"}, {4, "26"}, {34, "4.8 km (3 mi)"}, {35, GetParam().feet ? "1410" : "430"},
                     {38, "Central Europe"}, {36, "N"}, {39, "47"}, {40, "44"}, {41, "20"}, {42, "E"}, {43, "8"},
                     {44, "33"}, {45, "50"}});
    expectBoxes(view, expected);
    EXPECT_EQ(view.caption, "ZIRRAK (Version 2.6) - Global Weather Area");
    EXPECT_EQ(view.unitLabel, GetParam().feet ? "ft" : "m");
    // The shared label ends with a space, while the view's label does not.
    EXPECT_EQ(f.shared.unitlabel, GetParam().feet ? "ft " : "m ");
    EXPECT_EQ(f.shared.seasonname, "Summer");
    EXPECT_FALSE(view.positionHidden);
    // The shared values repeat the box figures in display units: 37 % cover and, in feet, 1500 ×
    // 3.28 = 4920.
    EXPECT_EQ(f.shared.area(1).lowercoverpercent, 37);
    EXPECT_EQ(f.shared.area(1).lowertopshown, GetParam().feet ? 4920 : 1500);
    EXPECT_EQ(f.shared.area(1).uppertopshown, GetParam().feet ? 20992 : 6400);
}

TEST_P(AreaFillTest, Area2WritesItsTemperatureLevelsAndShowsItsBounds)
{
    AreaFixture f(GetParam().fs98, GetParam().feet);
    f.writeWeather(2);
    // Airport mode "c" with real weather on makes box 3 show the area-2 report temperature of 12
    // instead of -3. Box 4 then shows 12 × 1.8 + 32 = 53.6, truncated to 53.
    f.app.settings.airportsetting = "c";
    f.app.run.realweather = 1;
    f.app.weather.report.area(2).rwtemperature = 12;
    f.app.weather.airports.depelevation = 200;
    f.shared.seasonname = "Autumn";
    // A snapshot taken before the fill, so changedBytes can show every byte the fill writes.
    const auto before = readWholeFile(f.file);
    ScriptedRandom rng;
    // The scripted source answers the fill's random draws with 0.5, which keeps the written
    // temperatures fixed.
    for (int i = 0; i < 20; ++i)
        rng.push(0.5);
    FixedClock clock;

    const AreaView view = fillArea2View(f.app, f.shared, {}, rng, clock);

    Boxes expected = commonBoxes(GetParam().feet);
    expected.insert({{1, "Autumn"}, {3, "12"}, {4, "53"}, {34, "4.8 km (3 mi)"}, {38, "(see input .STN-file)"},
                     {55, "307"}});
    expectBoxes(view, expected);
    EXPECT_EQ(view.caption, "ZIRRAK (Version 2.6) - Weather Area 2");
    EXPECT_FALSE(view.airportHidden);

    // Surface 12, levels at 3700, 6700 and 9700 m: 249, 223 and 191, which becomes 203.
    const FilePosition r = f.layout.record(2);
    // The altitude words are low byte first: 0x0E74 = 3700, 0x1A2C = 6700 and 0x25E4 = 9700. The
    // temperatures are signed bytes, so 249 is -7. A map keeps the positions ascending, in the
    // same order as changedBytes.
    const std::map<FilePosition, int> written{
        {r + R::surfacetemp, 12}, {r + R::temp1, 249},      {r + R::surfacealt, 0},      {r + R::surfacealt + 1, 0},
        {r + R::temp1alt, 0x74},  {r + R::temp1alt + 1, 0x0E}, {r + R::temp2, 223},      {r + R::temp2alt, 0x2C},
        {r + R::temp2alt + 1, 0x1A}, {r + R::temp3, 203},   {r + R::temp3alt, 0xE4},     {r + R::temp3alt + 1, 0x25}};
    const auto after = readWholeFile(f.file);
    std::vector<std::uint64_t> positions;
    for (const auto& [position, value] : written) {
        positions.push_back(position);
        // File positions count from 1, but the vector from readWholeFile counts from 0.
        EXPECT_EQ(after[position - 1], value) << position;
    }
    // The fill must touch no byte outside this list.
    EXPECT_EQ(changedBytes(before, after), positions);
}

TEST_P(AreaFillTest, Area3ShowsFourteenCharactersOfItsVisibility)
{
    AreaFixture f(GetParam().fs98, GetParam().feet);
    f.writeWeather(3);
    // Box 34 ignores this number and takes its text from visibilitytext3.
    f.app.weather.current.visibility = 150;
    f.app.weather.otherareas.visibilitytext3 = "Visibility 2.4 km (1.5 mi)";
    f.shared.seasonname = "Winter";
    const AreaView view = fillArea3View(f.app, f.shared, {});
    Boxes expected = commonBoxes(GetParam().feet);
    // "2.4 km (1.5 mi)" is 15 characters, so the area-3 box cuts it to 14.
    expected.insert({{1, "Winter"}, {3, "-3"}, {4, "26"}, {34, "2.4 km (1.5 mi"}, {55, "307"}});
    expectBoxes(view, expected);
    EXPECT_TRUE(view.airportHidden);
    EXPECT_EQ(view.regionLabel, "Region");
}

INSTANTIATE_TEST_SUITE_P(Layouts, AreaFillTest, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaFill, UnlimitedTextShowsUnlimitedWhateverTheWord)
{
    // A value of 0, or a text containing "nlimited" in either case, gives "unlimited". Otherwise
    // the text after "Visibility " is cut to the width given as the third argument.
    EXPECT_EQ(visibilityBoxText(0, "Visibility 4.8 km (3 mi)", 17), "unlimited");
    EXPECT_EQ(visibilityBoxText(258, "Unlimited visibility", 14), "unlimited");
    EXPECT_EQ(visibilityBoxText(258, "Visibility unlimited", 17), "unlimited");
    EXPECT_EQ(visibilityBoxText(4000, "Visibility 64 km (40 mi)", 17), "64 km (40 mi)");
}

TEST(AreaFill, CloudBoxesFollowHazeNoLayerStormAndTextures)
{
    struct Case {
        const char* name;
        int lowerbase, lowercover;
        int thunderstorm;
        const char* cloudsetting;
        Boxes expected;
    } cases[] = {
        {"Haze", 1200, 0, 0, "c", {{26, "1200"}, {27, "1500"}, {28, "------------"}, {29, " HAZE"}}},
        {"NoLowerLayer", 0, 0x6000, 0, "c", {{26, "--------"}, {27, "--------"}, {28, "------"}, {29, ""}}},
        {"StormShowsItsTopAndCover", 1200, 0x6000, 1, "c",
         {{26, "1200"}, {27, "11500"}, {28, "scattered"}, {29, "stratocumulus"}}},
        {"TexturesShowTheCoverWord", 1200, 0x6000, 0, "f", {{28, "med"}}},
    };
    // Each case builds a fresh fixture and then overrides only the lower base and cover written by
    // writeWeather.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFixture f(false, false);
        f.writeWeather(1);
        PatchSet().word(f.layout.record(1) + R::lowerbase, static_cast<std::uint16_t>(c.lowerbase))
            .word(f.layout.record(1) + R::lowercover, static_cast<std::uint16_t>(c.lowercover))
            .applyTo(f.file);
        f.app.weather.current.thunderstorm = c.thunderstorm;
        f.app.settings.cloudsetting = c.cloudsetting;
        const AreaView view = fillArea1View(f.app, f.shared, {});
        expectBoxes(view, c.expected);
        EXPECT_EQ(f.shared.area(1).stormshown, c.thunderstorm);
        EXPECT_EQ(f.app.weather.current.thunderstorm, 0);  // the area-1 window clears it
    }
}

TEST(AreaFill, Area1CaptionsAndBoxesByAirportModeAndDistance)
{
    // Destination texts for the airport modes. Box 38 shows the title cut to 18 characters.
    AreaAirportTexts airports;
    airports.destinationtitle = "Zurich-Kloten International";
    airports.destinationline = " LSZH";
    airports.destlathemi = "N";
    airports.destlatdegtext = "47";
    airports.destlatmintext = "27";
    airports.destlatsectext = "29";
    airports.destlonhemi = "E";
    airports.destlondegtext = "008";
    airports.destlonmintext = "32";
    airports.destlonsectext = "57";
    struct Case {
        const char* mode;
        const char* areas;
        int distancekm;
        const char* caption;
        bool positionHidden;
        std::string text38Start;
    } cases[] = {
        {"a", "c", 0, "ZIRRAK (Version 2.6) - Global Weather Area", false, "Central Europe"},
        {"c", "b", 59, "ZIRRAK (Version 2.6) - Destination / GLOBAL Weather Area", false,
         "DESTINATION:  Zurich-Kloten Inte,  "},
        {"c", "b", 60, "ZIRRAK (Version 2.6) - Destination Weather Area", false,
         "DESTINATION:  Zurich-Kloten Inte,  "},
        {"c", "c", 300, "ZIRRAK (Version 2.6) - Global Weather Area", true, "ENROUTE  / GLOBAL WEATHER AREA"},
        {"b", "b", 100, "ZIRRAK (Version 2.6) - Destination Weather Area", false,
         "DESTINATION:  Zurich-Kloten Inte LSZH, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + c.areas + std::to_string(c.distancekm));
        AreaFixture f(true, false);
        f.writeWeather(1);
        f.app.settings.airportsetting = c.mode;
        f.app.settings.areasetting = c.areas;
        f.app.weather.airports.distancekm = c.distancekm;
        f.app.weather.airports.destelevation = 432;
        // Reading the counter before the fill lets the test count region lookups made by this one
        // call.
        const int calls = f.app.weather.regions.regioncallcount;
        const AreaView view = fillArea1View(f.app, f.shared, airports);
        EXPECT_EQ(view.caption, c.caption);
        EXPECT_EQ(view.positionHidden, c.positionHidden);
        // Compares only the start of box 38, because its tail differs by mode.
        EXPECT_EQ(view.text[38].substr(0, c.text38Start.size()), c.text38Start);
        // Across the cases, a lookup happens only when the mode is not "a" and the destination is
        // under 300 km away. When it happens, boxes 35 and 43 take the destination's elevation and
        // longitude text.
        const bool lookedUp = std::string(c.mode) != "a" && c.distancekm < 300;
        EXPECT_EQ(f.app.weather.regions.regioncallcount, calls + (lookedUp ? 1 : 0));
        if (lookedUp) {
            EXPECT_EQ(view.text[35], "432");
            EXPECT_EQ(view.text[43], "008");
        }
    }
}

// ---- Sliders ----------------------------------------------------------------------------------

// Where a slider writes: a record offset of the window's area, or a fixed field.
enum class At { Record, Season, Hour, Minute, Visibility };
// A word-sized field lists its values low byte first at consecutive positions. The offset is used
// only for At::Record.
struct Bytes {
    At at;
    int offset;
    std::vector<int> values;
};

struct Editing {
    Editing(bool fs98, int area, bool feet = false) : f(fs98, feet)
    {
        // The snapshot is taken before the editor exists, so even a write made while loading would
        // show up in changedBytes.
        before = readWholeFile(f.file);
        for (int i = 0; i < 10; ++i)
            rng.push(0.5);
        // Every patch the editor emits is counted in writes and applied to the working file at
        // once.
        editor.emplace(f.app, f.shared, areaFileOf(f.app, area), rng,
                       [this](const PatchSet& p) {
                           ++writes;
                           p.applyTo(f.file);
                       });
        // Only the height boxes are loaded: tops 500, 2000 and 4000; lower layer 100 to 200; upper
        // layer 3000 to 3500. All other boxes start empty.
        AreaBoxes boxes;
        boxes[11] = "500";
        boxes[14] = "2000";
        boxes[17] = "4000";
        boxes[26] = "100";
        boxes[27] = "200";
        boxes[30] = "3000";
        boxes[31] = "3500";
        editor->load(boxes);
        // Setting a slider raises its Change only when the value changes, as a scroll bar does.
        set = [this](int n, int v) {
            if (editor->sliderValue(n) != v) {
                ++changes;
                editor->change(n, v, set);
            }
        };
    }
    FilePosition position(const Bytes& b, int area) const
    {
        switch (b.at) {
        case At::Record: return f.layout.record(area) + static_cast<FilePosition>(b.offset);
        case At::Season: return f.layout.season();
        case At::Hour: return f.layout.hour();
        case At::Minute: return f.layout.minute();
        case At::Visibility: return f.layout.extraEntry(area) + AreaExtraEntry::visibility;
        }
        return 0;
    }

    AreaFixture f;
    std::vector<std::uint8_t> before;
    ScriptedRandom rng;
    // Held in an optional so it can be built in the constructor body, after the snapshot and the
    // random values are ready.
    std::optional<AreaEditor> editor;
    AreaEditor::SetSlider set;
    int writes = 0;
    int changes = 0;
};

// area1Only marks sliders that the area-2 and area-3 windows lack: season, hour, minute and
// pressure.
struct SliderCase {
    const char* name;
    int slider, value;
    std::vector<Bytes> bytes;
    Boxes boxes;
    bool area1Only = false;
};

// Cover eighths are written as n × 0x2000, so 7 gives 0xE000, shown as "87", while 8 gives 0xFFFF.
// Turbulence is written as 36 × n, so 7 gives 252. When a cloud bound would cross the other bound,
// the other bound moves to one metre beyond it, so 300 over top 200 gives a top of 301.
const SliderCase sliderCases[] = {
    {"SeasonAutumn", 27, 3, {{At::Season, 0, {3}}}, {{1, "Autumn"}}, true},
    {"Hour", 1, 7, {{At::Hour, 0, {7}}}, {{37, "7"}}, true},
    {"Minute", 2, 45, {{At::Minute, 0, {45}}}, {{2, "45"}}, true},
    {"TemperatureMinus5GivesByte250AndItsProfile",
     3,
     -5,
     {{At::Record, R::temp3alt, {0x1C, 0x25}},
      {At::Record, R::temp3, {203}},
      {At::Record, R::temp2alt, {0x64, 0x19}},
      {At::Record, R::temp2, {207}},
      {At::Record, R::temp1alt, {0xAC, 0x0D}},
      {At::Record, R::temp1, {233}},
      {At::Record, R::surfacealt, {0, 0}},
      {At::Record, R::surfacetemp, {250}}},
     {{3, "-5"}, {4, "23"}}},
    {"Pressure1020", 4, 1020, {{At::Record, R::pressure, {0xC0, 0x3F}}}, {{5, "1020"}, {6, "30.1"}}, true},
    {"Direction181IsNegative", 5, 181, {{At::Record, R::wind0dir, {0xB7, 0x80}}}, {{7, "181"}}},
    {"Direction180Is32767", 6, 180, {{At::Record, R::wind1dir, {0xFF, 0x7F}}}, {{9, "180"}}},
    {"Direction359Is65354", 7, 359, {{At::Record, R::wind2dir, {0x4A, 0xFF}}}, {{12, "359"}}},
    {"Direction270Is49152", 8, 270, {{At::Record, R::wind3dir, {0x00, 0xC0}}}, {{15, "270"}}},
    {"SurfaceSpeed", 9, 17, {{At::Record, R::wind0speed, {17}}}, {{8, "17"}}},
    {"Layer3Speed", 12, 99, {{At::Record, R::wind3speed, {99}}}, {{16, "99"}}},
    {"SurfaceTopRewritesAllThree",
     13,
     600,
     {{At::Record, R::wind2top, {0xA0, 0x0F}},
      {At::Record, R::wind3base, {0xA0, 0x0F}},
      {At::Record, R::wind1top, {0xD0, 0x07}},
      {At::Record, R::wind2base, {0xD0, 0x07}},
      {At::Record, R::wind0top, {0x58, 0x02}},
      {At::Record, R::wind1base, {0x58, 0x02}}},
     {{11, "600"}}},
    {"TurbulenceSeven", 16, 7, {{At::Record, R::wind0turb, {252}}}, {{22, "7"}}},
    {"TurbulenceThree", 19, 3, {{At::Record, R::wind3turb, {108}}}, {{25, "3"}}},
    {"LowerBaseAboveTopRaisesTop",
     20,
     300,
     {{At::Record, R::lowertop, {0x2D, 0x01}}, {At::Record, R::lowerbase, {0x2C, 0x01}}},
     {{26, "300"}, {27, "301"}}},
    {"UpperBaseAboveTopRaisesTop",
     21,
     3600,
     {{At::Record, R::uppertop, {0x11, 0x0E}}, {At::Record, R::upperbase, {0x10, 0x0E}}},
     {{30, "3600"}, {31, "3601"}}},
    {"LowerTopBelowBaseLowersBase",
     22,
     50,
     {{At::Record, R::lowertop, {0x32, 0x00}}, {At::Record, R::lowerbase, {0x31, 0x00}}},
     {{26, "49"}, {27, "50"}}},
    {"LowerTopAtZeroPutsTheBaseToZero",
     22,
     0,
     {{At::Record, R::lowertop, {0, 0}}, {At::Record, R::lowerbase, {0, 0}}},
     {{26, "0"}, {27, "0"}}},
    {"UpperTopAtZeroPutsTheBaseToZero",
     23,
     0,
     {{At::Record, R::uppertop, {0, 0}}, {At::Record, R::upperbase, {0, 0}}},
     {{30, "0"}, {31, "0"}}},
    {"UpperTop",
     23,
     4000,
     {{At::Record, R::uppertop, {0xA0, 0x0F}}, {At::Record, R::upperbase, {0xB8, 0x0B}}},
     {{30, "3000"}, {31, "4000"}}},
    {"LowerCoverEightIsOvercast", 24, 8, {{At::Record, R::lowercover, {255, 255}}}, {{28, "100"}}},
    {"LowerCoverSeven", 24, 7, {{At::Record, R::lowercover, {0, 224}}}, {{28, "87"}}},
    {"UpperCoverOne", 25, 1, {{At::Record, R::uppercover, {0, 32}}}, {{32, "12"}}},
    {"VisibilityStep9Is258", 26, 9, {{At::Visibility, 0, {0x02, 0x01}}}, {{34, "4.8 km (3 mi)"}}},
};

class SliderTest : public ::testing::TestWithParam<std::tuple<SliderCase, bool, int>> {};

TEST_P(SliderTest, WritesExactlyTheBytesOfItsArea)
{
    const auto& [c, fs98, area] = GetParam();
    Editing e(fs98, area);
    // Calls change directly. Only the follow-up changes made by the ordering rule go through set.
    e.editor->change(c.slider, c.value, e.set);

    const auto after = readWholeFile(e.f.file);
    std::vector<std::uint64_t> expected;
    for (const Bytes& b : c.bytes) {
        const FilePosition at = e.position(b, area);
        for (std::size_t i = 0; i < b.values.size(); ++i) {
            expected.push_back(at + i);
            EXPECT_EQ(after[at + i - 1], b.values[i]) << "position " << at + i;
        }
    }
    // changedBytes lists positions in ascending order, while the table lists fields in write
    // order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changedBytes(e.before, after), expected);
    for (const auto& [box, text] : c.boxes)
        EXPECT_EQ(e.editor->text(box), text) << "Text" << box;
}

// Every slider of each window, in both layouts.
std::vector<std::tuple<SliderCase, bool, int>> sliderParams()
{
    // The table has 24 cases. Four are area-1 only and run in 2 layouts; the other 20 run in 2
    // layouts × 3 areas. That makes 128 tests.
    std::vector<std::tuple<SliderCase, bool, int>> params;
    for (const SliderCase& c : sliderCases)
        for (bool fs98 : {false, true})
            for (int area : {1, 2, 3})
                if (!c.area1Only || area == 1)
                    params.emplace_back(c, fs98, area);
    return params;
}

INSTANTIATE_TEST_SUITE_P(Table, SliderTest, ::testing::ValuesIn(sliderParams()),
                         [](const auto& info) {
                             // The names join the case name, the layout and the area, for example
                             // SeasonAutumn_Fs95_Area1.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Fs98" : "_Fs95") + "_Area" +
                                    std::to_string(std::get<2>(info.param));
                         });

TEST(Sliders, SliderSetsMatchTheWindows)
{
    // The difference of 4 is exactly the four area1Only sliders of the table.
    EXPECT_EQ(areaSliders(1).size(), 27u);
    EXPECT_EQ(areaSliders(2).size(), 23u);
    const auto find = [](int area, int n) {
        for (const SliderDesign& s : areaSliders(area))
            if (s.number == n)
                return s;
        // A slider that is absent comes back as an all-zero design, so its number reads 0.
        return SliderDesign{0, 0, 0, 0, 0, 0};
    };
    EXPECT_EQ(find(1, 20).max, 32000);
    EXPECT_EQ(find(2, 20).max, 32700);
    EXPECT_EQ(find(3, 22).step, 1);
    EXPECT_EQ(find(2, 22).step, 10);
    EXPECT_EQ(find(1, 13).page, 10);
    EXPECT_EQ(find(1, 14).initial, 2000);
    // Area 2 has no pressure slider.
    EXPECT_EQ(find(2, 4).number, 0);
}

TEST(Sliders, VisibilityStepZeroWritesZeroAndShowsUnlimited)
{
    Editing e(true, 2);
    // Moving to step 5 first makes step 0 a real change from the previous value.
    e.editor->change(26, 5, e.set);
    e.editor->change(26, 0, e.set);
    const FilePosition at = e.f.layout.extraEntry(2) + AreaExtraEntry::visibility;
    EXPECT_EQ(readWord(e.f.file, at), 0);
    EXPECT_EQ(e.editor->text(34), "unlimited");
    EXPECT_EQ(e.f.app.weather.otherareas.visibilitytext2, "unlimited");
}

TEST(OrderingRule, RaisingTheSurfaceTopCarriesBothLayersAndSettles)
{
    Editing e(false, 1);
    e.editor->change(13, 5000, e.set);
    // Slider 14 had been at 2000 and slider 15 at 4000, and both are pushed up to 5000.
    EXPECT_EQ(e.editor->sliderValue(14), 5000);
    EXPECT_EQ(e.editor->sliderValue(15), 5000);
    EXPECT_EQ(e.changes, 2);  // HScroll14, whose Change raises HScroll15; nothing more
    const FilePosition r = e.f.layout.record(1);
    // All three tops and the bases above them carry the new height, because each base equals the
    // top of the layer below.
    for (int offset : {R::wind0top, R::wind1top, R::wind2top, R::wind1base, R::wind2base, R::wind3base})
        EXPECT_EQ(readWord(e.f.file, r + offset), 5000) << offset;
}

TEST(OrderingRule, LoweringALayerBelowTheOneUnderItIsUndone)
{
    Editing e(false, 2);
    e.editor->change(15, 100, e.set);  // below HScroll14 at 2000
    // The rule sets slider 15 back to the slider below it instead of letting the order break.
    EXPECT_EQ(e.editor->sliderValue(15), 2000);
    e.editor->change(14, 300, e.set);  // below HScroll13 at 500
    EXPECT_EQ(e.editor->sliderValue(14), 500);
    EXPECT_EQ(e.editor->sliderValue(15), 2000);
}

TEST(OrderingRule, AFailingWriteDoesNotStopTheRule)
{
    Editing e(false, 1);
    // The setter moves the slider first and then throws, as a failed file write would.
    AreaEditor::SetSlider failing = [&](int n, int v) {
        e.set(n, v);
        throw FileError("disk gone");
    };
    // scroll has to absorb the FileError and still let the rule carry slider 15 up.
    EXPECT_NO_THROW(e.editor->scroll(13, 5000, failing));
    EXPECT_EQ(e.editor->sliderValue(15), 5000);
}

TEST(Feet, ATopShownInFeetComesBackOneMetreLess)
{
    Editing e(false, 1, true);
    // 1001 m shows as 3283 ft, since 1001 × 3.28 = 3283.28. Read back, 3283 / 3.28 = 1000.9 is
    // truncated to 1000.
    e.editor->typed(11, "3283");  // 1001 m as shown
    // Any top slider change rewrites every top from the boxes, so box 11's typed feet value
    // reaches wind0top.
    e.editor->change(14, 2000, e.set);
    EXPECT_EQ(readWord(e.f.file, e.f.layout.record(1) + R::wind0top), 1000);
}

TEST(TypedValues, LeavingABoxWithoutANumberOfItsRangeShowsTheLastGoodValue)
{
    struct Case {
        int box;
        const char* typed;
        bool kept;
    } cases[] = {
        {8, "17", true},    {8, " 17 ", true},  {8, "2.5", true},   {8, "255", true},  {8, "256", false},
        {8, "-1", false},   {8, "abc", false},  {8, "1e2", false},  {8, "", false},    {8, "12,5", false},
        {22, "7", true},    {22, "8", false},   {3, "-95", true},   {3, "-96", false}, {9, "359", true},
        {9, "360", false},  {29, "anything", true},  // a type box is free text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
        Editing e(false, 1);
        e.editor->typed(c.box, c.typed);
        e.editor->confirm(c.box);
        // Editing loads none of these boxes, so the last good value of each is the empty text.
        // Speed accepts 0 to 255, turbulence 0 to 7, temperature down to -95 and direction up to
        // 359.
        EXPECT_EQ(e.editor->text(c.box), c.kept ? c.typed : "");
        // Typing and confirming only validate the box and never write to the file.
        EXPECT_EQ(e.writes, 0);
    }
}

TEST(Sliders, ATurbulenceSliderKeepsTheByteItWrites)
{
    // Pointers to members let the loop check the application value of each layer.
    const std::array<double WeatherAreaValues::*, 4> variables{&WeatherAreaValues::wind0turb, &WeatherAreaValues::wind1turb,
                                                               &WeatherAreaValues::wind2turb, &WeatherAreaValues::wind3turb};
    const std::array<int, 4> offsets{R::wind0turb, R::wind1turb, R::wind2turb, R::wind3turb};
    for (int area : {1, 3}) {
        for (std::size_t layer = 0; layer < 4; ++layer) {
            for (int value = 0; value <= 7; ++value) {
                SCOPED_TRACE("area " + std::to_string(area) + ", layer " + std::to_string(layer) + ", " +
                             std::to_string(value));
                Editing e(false, area);
                e.editor->change(16 + static_cast<int>(layer), value, e.set);
                const std::uint8_t written = readByte(e.f.file, e.f.layout.record(area) + offsets[layer]);
                // Each step is worth 36 in the byte, so 7 writes 252, and the byte is written back
                // unchanged into current.
                EXPECT_EQ(written, 36 * value);
                EXPECT_EQ(e.f.app.weather.current.*variables[layer], written);
            }
        }
    }
}

TEST(TypedValues, ATypedSpeedIsReplacedByTheSlidersValue)
{
    Editing e(true, 3);
    // 300 is out of range for a speed, so the slider's 12 is what gets written.
    e.editor->typed(8, "300");
    e.editor->change(9, 12, e.set);
    EXPECT_EQ(readByte(e.f.file, e.f.layout.record(3) + R::wind0speed), 12);
    EXPECT_EQ(e.f.app.weather.otherareas.windspeed0area3, 12);
    // An area-3 editor updates only the area-3 speed in otherareas, so the area-1 value stays 0.
    EXPECT_EQ(e.f.app.weather.current.windspeed0area1, 0);
}

TEST(TypedValues, ABadTopIsNotWrittenAndTheLastGoodValueStands)
{
    struct Case {
        const char* typed;
        bool written;
    } cases[] = {{"2500", true}, {"x", false}, {"40000", false}, {"-10", false}, {"2500.5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Editing e(false, 2);
        e.editor->typed(14, c.typed);
        // Moving slider 13 rewrites all three tops from boxes 11, 14 and 17, so a bad entry in box
        // 14 gets tested here.
        e.editor->change(13, 510, e.set);
        const FilePosition r = e.f.layout.record(2);
        EXPECT_EQ(readWord(e.f.file, r + R::wind0top), 510);
        EXPECT_EQ(readWord(e.f.file, r + R::wind2top), 4000);
        // "2500.5" is accepted and written as 2500. "40000" is out of range, and "-10" is
        // negative.
        if (c.written) {
            EXPECT_EQ(readWord(e.f.file, r + R::wind1top), 2500);
            EXPECT_EQ(e.editor->text(14), c.typed);
        } else {
            // The box goes back to its last good value, which is what is written.
            EXPECT_EQ(readWord(e.f.file, r + R::wind1top), 2000);
            EXPECT_EQ(e.editor->text(14), "2000");
        }
    }
}

TEST(StrictNumber, ReadsOnlyPlainDecimals)
{
    // Accepts an optional sign, surrounding spaces and a decimal point that has at least one
    // digit.
    EXPECT_EQ(strictNumber("12"), 12);
    EXPECT_EQ(strictNumber("-5"), -5);
    EXPECT_EQ(strictNumber(" 2.5 "), 2.5);
    EXPECT_EQ(strictNumber(".5"), 0.5);
    EXPECT_FALSE(strictNumber("."));
    // Hex notation, inner spaces and runs of dashes are all rejected.
    EXPECT_FALSE(strictNumber("&H10"));
    EXPECT_FALSE(strictNumber("1 2"));
    EXPECT_FALSE(strictNumber("--------"));
}

// ---- OK ---------------------------------------------------------------------------------------

TEST(OkChain, EnableBytesAndNextAreaForEveryCombination)
{
    struct Case {
        int area;
        const char* areas;
        const char* airport;
        int distancekm;
        int realweather, realweatherarea;
        std::vector<int> disabled;
        NextArea next;
    } cases[] = {
        {1, "a", "a", 0, 0, 0, {2, 3}, NextArea::None},
        {1, "a", "a", 0, 1, 1, {2, 3}, NextArea::None},
        {1, "b", "a", 0, 0, 0, {3}, NextArea::Area2},
        {1, "c", "a", 0, 0, 0, {}, NextArea::Area2},
        {1, "b", "c", 100, 1, 1, {}, NextArea::None},
        {1, "c", "b", 400, 1, 2, {}, NextArea::None},
        {2, "b", "a", 0, 0, 0, {}, NextArea::None},
        {2, "c", "a", 0, 0, 0, {}, NextArea::Area3},
        {2, "c", "a", 0, 1, 0, {}, NextArea::None},
        {2, "b", "c", 299, 0, 0, {}, NextArea::None},
        {2, "c", "c", 300, 0, 0, {}, NextArea::Area3},
        {2, "c", "b", 300, 1, 0, {}, NextArea::None},
        {2, "b", "b", 299, 0, 0, {}, NextArea::None},
        {3, "c", "a", 0, 0, 0, {}, NextArea::None},
        {3, "c", "c", 500, 0, 0, {}, NextArea::None},
    };
    // Each case builds a fresh AppState, so only the fields set here steer okStep.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + c.areas + c.airport + std::to_string(c.distancekm));
        AppState app;
        app.settings.areasetting = c.areas;
        app.settings.airportsetting = c.airport;
        app.weather.airports.distancekm = c.distancekm;
        app.run.realweather = c.realweather;
        app.run.realweatherarea = c.realweatherarea;
        // disabledAreas lists the areas whose enable bytes get switched off, and next is the
        // window to open. From area 1 with areas "b", only area 3 is disabled and area 2 opens
        // next.
        const OkStep step = okStep(c.area, app);
        EXPECT_EQ(step.disabledAreas, c.disabled);
        EXPECT_EQ(step.next, c.next);
    }
}

TEST(OkChain, DisablePatchWritesTheEnableBytesOfTheLayout)
{
    for (bool fs98 : {false, true}) {
        const SituationLayout layout(fs98, 0);
        const PatchSet p = disablePatch(layout, {2, 3});
        // The patch touches one byte per area, placed at the start of that area's header.
        EXPECT_EQ(patchedPositions(p), (std::vector<std::uint64_t>{layout.header(2), layout.header(3)}));
    }
}

}  // namespace
}  // namespace zr
