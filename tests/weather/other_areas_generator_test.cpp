/*
 * Exercises generatearea2 and generatearea3, which write weather areas 2 and 3 into a situation
 * file, under both file layouts. The OtherAreas fixture follows a fixed sequence. It writes a
 * situation fixture, generates area 1 with every draw 0.5, sets the picker's offsets, and then
 * snapshots the whole file before and after each later generation. expectExactly compares every
 * byte of the two snapshots, so any write outside the expected records, extra entries and headers
 * fails. Later groups check the weather steps, the header corners and widths in each airport
 * setting, and the bounds texts that readareabounds reads back from a header.
 */
#include "weather/other_areas_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/binaryfile.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/weather/generator_cases.h"
#include "weather/units.h"

namespace zr {
namespace {

using R = WeatherAreaRecord;
using H = WeatherAreaHeader;
using Bytes = std::vector<std::uint8_t>;

// Two bytes, low byte first, of the low 16 bits; w(1180) gives {0x9C, 0x04}.
Bytes w(int v) { return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)}; }
// One byte; the cast keeps only the low 8 bits.
Bytes b(int v) { return {static_cast<std::uint8_t>(v)}; }
// Four bytes, low byte first; the conversion to uint32 is modular, so a negative latitude such as
// -4470222 comes out in two's complement.
Bytes l(std::int64_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}
// The characters' bytes with no terminator, for comparing fixed-width header names.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The aircraft longitude of the fixtures, 399106, low byte first.
const Bytes aircraftLon{0x02, 0x17, 0x06};

// Area 1 generated with every Rnd 0.5, then the areas under test on the same working file.
class OtherAreas : public ::testing::TestWithParam<bool> {
protected:
    // Holds both the program folder and the working situation file, so each test starts from a
    // fresh file.
    TempFolder folder;
    AppState app;
    // Pins generation to testNow so season and time of day stay the same in every run.
    FixedClock clock{testNow};
    std::filesystem::path file;
    // Placeholder only; start replaces it with the layout of the fixture actually written.
    SituationLayout layout{false, 0};
    // Whole-file snapshots around the latest generate call; expectExactly and the readers use
    // them.
    Bytes before, after;

    // Settings changed before start reach area 1 too, as in ClearSkyStillDrawsAVisibilityStep;
    // settings changed after start affect only areas 2 and 3.
    void SetUp() override { app.settings = baseSettings(); }
    // Order matters: the file must exist and the layout must match it before generatearea1 runs,
    // and the picker is assigned afterwards. Areas 2 and 3 therefore see these offsets whatever
    // area 1 left there.
    void start(const SituationFixture& fixture)
    {
        app.programfolder = folder.path();
        app.modes.fs98 = fixture.fs98 ? 1 : 0;
        file = fixture.writeTo(folder.path() / "ZIRRAK.STN");
        layout = SituationLayout(fixture.fs98, fixture.filebase());
        ScriptedRandom rng = constantRandom(0.5);
        generatearea1(app, rng, clock);
        auto& p = app.weather.picker;  // North, close, every draw 0.5
        // Area 2 spans latitude offsets 205002 to 435004 and area 3 continues from 435004 to
        // 885008, so area 3's first corner meets area 2's second. The longitude offsets end up on
        // the high byte, for example 6 + 2 = 8 for area 3's first corner.
        p.nearlat2 = 205002, p.farlat2 = 435004, p.nearlon2 = 0, p.farlon2 = 2;
        p.nearlat3 = 435004, p.farlat3 = 885008, p.nearlon3 = 2, p.farlon3 = 6;
    }
    // Only for TEST_P tests: true selects the FS98 fixture. TEST_F fixtures must call start with a
    // fixture instead.
    void start() { start(GetParam() ? fs98Situation() : fs95Situation()); }
    // Any area other than 2 runs the area 3 generator.
    void generate(int area, Random& rng)
    {
        before = readWholeFile(file);
        area == 2 ? generatearea2(app, rng, clock) : generatearea3(app, rng, clock);
        after = readWholeFile(file);
    }
    // Uses the default 400 draws of 0.5, enough for a full area (41 are used in the area 2 case).
    void generate(int area)
    {
        ScriptedRandom rng = constantRandom(0.5);
        generate(area, rng);
    }

    // Positions are 1-based, matching the file positions the layout hands out; at and wordAt
    // subtract 1 when indexing.
    FilePosition rec(int area, int offset) const { return layout.record(area) + static_cast<FilePosition>(offset); }
    FilePosition hdr(int area, int offset) const { return layout.header(area) + static_cast<FilePosition>(offset); }
    FilePosition ext(int area, int offset) const { return layout.extraEntry(area) + static_cast<FilePosition>(offset); }
    // n bytes starting at the 1-based position p of the after snapshot.
    Bytes at(FilePosition p, std::size_t n) const { return Bytes(after.begin() + long(p - 1), after.begin() + long(p - 1 + n)); }
    std::int32_t longAt(FilePosition p) const
    {
        const Bytes x = at(p, 4);
        // The top byte is shifted as uint32 so the shift cannot overflow an int; the result is
        // then read as signed, so bytes FF FF FF FF give -1.
        return static_cast<std::int32_t>(x[0] | x[1] << 8 | x[2] << 16 | static_cast<std::uint32_t>(x[3]) << 24);
    }
    // Signed 16-bit read, low byte first; 0xFFFF reads as -1.
    int wordAt(FilePosition p) const { return static_cast<std::int16_t>(after[p - 1] | after[p] << 8); }

    // Every byte is the expected one, or the one before the generation.
    void expectExactly(const std::map<FilePosition, Bytes>& expected) const
    {
        // Flattens the ranges into single bytes, so an entry can cover part of a field, such as
        // only the high byte of a longitude.
        std::map<FilePosition, std::uint8_t> want;
        for (const auto& [p, bytes] : expected)
            for (std::size_t i = 0; i < bytes.size(); ++i)
                want[p + i] = bytes[i];
        // Stops before indexing if generation changed the file's length.
        ASSERT_EQ(before.size(), after.size());
        // Checks every byte of the file, and the message names the failing position.
        for (FilePosition p = 1; p <= after.size(); ++p) {
            auto it = want.find(p);
            EXPECT_EQ(int(after[p - 1]), int(it == want.end() ? before[p - 1] : it->second)) << "position " << p;
        }
    }

    // The weather of the area with every Rnd 0.5 and the baseline settings (the same numbers as
    // area 1: stratocumulus redrawn to nimbostratus, cirrocumulus above, visibility step 6).
    std::map<FilePosition, Bytes> baselineWeather(int area, int pressure) const
    {
        auto r = [&](int o) { return rec(area, o); };
        // Paired single-byte fields are given as two-byte arrays; pressure is a parameter because
        // areas 2 and 3 write different values (16000 and 16160).
        return {
            {r(R::lowerbase), w(1180)},   {r(R::lowertop), w(1930)},     {r(R::stormbase), w(0)},
            {r(R::stormtop), w(0)},       {r(R::stormcover), {0, 0}},    {r(R::lowercover), {255, 255}},
            {r(R::lowerdeviation), b(50)}, {r(R::upperbase), w(5830)},   {r(R::uppertop), w(5982)},
            {r(R::uppercover), {0, 128}}, {r(R::upperdeviation), {50, 0}}, {r(R::pressure), w(pressure)},
            {r(R::layoutflag), b(layout.fs98() ? 1 : 0)},
            {r(R::wind0dir), {127, 127}}, {r(R::wind0turb), b(27)},     {r(R::wind0gust), b(1)},
            {r(R::wind0speed), b(4)},     {r(R::wind0top), {127, 1}},
            {r(R::wind1dir), {132, 132}}, {r(R::wind1turb), b(27)},     {r(R::wind1gust), b(1)},
            {r(R::wind1speed), b(12)},    {r(R::wind1top), {0, 6}},      {r(R::wind1base), {127, 1}},
            {r(R::wind2dir), {137, 137}}, {r(R::wind2turb), b(29)},     {r(R::wind2gust), b(1)},
            {r(R::wind2speed), b(20)},    {r(R::wind2top), {0, 17}},     {r(R::wind2base), {0, 6}},
            {r(R::wind3dir), {142, 142}}, {r(R::wind3turb), b(28)},     {r(R::wind3gust), b(1)},
            {r(R::wind3speed), b(30)},    {r(R::wind3top), {0, 37}},     {r(R::wind3base), {0, 17}},
            {ext(area, AreaExtraEntry::stormintensity), b(0)},
            {ext(area, AreaExtraEntry::visibility), w(700)},
        };
    }
};

TEST_P(OtherAreas, AreaTwoWritesItsRecordExtraEntryAndHeaderOnly)
{
    start();
    // The record is expected to carry this pressure, 1000 x 16 = 16000.
    app.weather.current.pressure = 1000 * 16;  // area 1's pressure as its window may have left it
    ScriptedRandom rng = constantRandom(0.5);
    generate(2, rng);

    auto expected = baselineWeather(2, 16000);
    expected[hdr(2, H::enabled)] = b(1);
    // Corner latitude is the fixture's aircraft latitude 5305280 plus the picker's near offset
    // 205002.
    expected[hdr(2, H::corner1lat)] = l(5305280 + 205002);
    expected[hdr(2, H::corner1lon)] = aircraftLon;
    expected[hdr(2, H::corner2lat)] = l(5305280 + 435004);
    expected[hdr(2, H::corner2lon)] = aircraftLon;  // the far offset is overwritten by the copy
    expected[hdr(2, H::width)] = w(1200);           // no distance: extent 0 is below 100000
    expected[hdr(2, H::areafield)] = w(21999);      // Int(0.5 x 20000 + 11999)
    expected[hdr(2, H::areaname)] = text("Weather Area 2");
    expectExactly(expected);
    // 41 of the 400 scripted draws are consumed.
    EXPECT_EQ(400 - static_cast<int>(rng.remaining()), 41);
    EXPECT_EQ(rng.reseeds(), 7);  // lower type, pressure, surface turbulence, gust, speed, field, width
}

TEST_P(OtherAreas, AreaThreeWritesItsWeatherTemperaturesAndHeaderOnly)
{
    start();
    // Area 2 has to come first: area 3's width builds on area 2's, and this snapshot must hold
    // only area 3's writes.
    generate(2);
    generate(3);

    auto expected = baselineWeather(3, 16160);
    // The destination region of a run without airports is the aircraft's; spring 12 degrees.
    expected[rec(3, R::surfacetemp)] = b(12);
    // Temperatures below zero are stored as 255 plus the value: 12 - 17 = -5 becomes 250.
    expected[rec(3, R::temp1)] = b(250);  // 12 - Int(3500 / 200) + 255
    expected[rec(3, R::surfacealt)] = w(0);
    expected[rec(3, R::temp1alt)] = w(3500);  // Int(0.5 x 1000 + 3000), no elevation
    expected[rec(3, R::temp2)] = b(224);
    expected[rec(3, R::temp2alt)] = w(6500);
    expected[rec(3, R::temp3)] = b(203);  // 193 is below 200
    expected[rec(3, R::temp3alt)] = w(9500);
    expected[hdr(3, H::enabled)] = b(1);
    expected[hdr(3, H::corner1lat)] = l(5305280 + 435004);
    // Only the high byte of the corner longitude changes: the source's 6 plus nearlon3 2.
    expected[hdr(3, H::corner1lon + 2)] = b(6 + 2);  // low and middle bytes keep the source's
    expected[hdr(3, H::corner2lat)] = l(5305280 + 885008);
    expected[hdr(3, H::corner2lon + 2)] = b(6 + 6);
    expected[hdr(3, H::width)] = w(1200);  // area 2's + Int(0.5 x 200 - 100)
    expected[hdr(3, H::areafield)] = w(21999);
    expected[hdr(3, H::areaname)] = text("Weather Area 3");
    expectExactly(expected);
    // The low byte still holds the fixture's sentinel value, so area 3 never wrote it.
    EXPECT_EQ(after[hdr(3, H::corner1lon) - 1], situationSentinel);
    EXPECT_EQ(after[hdr(3, H::corner2lon + 1) - 1], situationSentinel);
    EXPECT_EQ(app.weather.current.regionname, "Central Europe");
    // Counts region lookups over the whole start-then-generate sequence, not only area 3's.
    EXPECT_EQ(app.weather.regions.regioncallcount, 2);
    EXPECT_EQ(app.weather.current.basetemperature, 12);
}

TEST_P(OtherAreas, AreaValuesGoToTheirOwnNamesAndAreaOnesStay)
{
    start();
    // A copy taken before area 2, so the checks below can show that area 1's values were not
    // overwritten.
    const WeatherAreaValues areaOne = app.weather.current;
    generate(2);
    const auto& o = app.weather.otherareas;
    const auto& v = app.weather.current;
    EXPECT_EQ(o.windspeed0area2, 4);
    EXPECT_EQ(o.windspeed1area2, 12);
    EXPECT_EQ(o.windspeed2area2, 20);
    EXPECT_EQ(o.windspeed3area2, 30);
    EXPECT_EQ(o.wind0gustdraw2, 51);
    EXPECT_EQ(o.visibilitytext2, "Visibility 12 km (7 mi)");
    EXPECT_EQ(o.lowertypename23, "nimbostratus ");
    EXPECT_EQ(o.uppertypename23, "cirrocumulus ");
    EXPECT_EQ(o.coverword2, "ovc");
    EXPECT_EQ(o.areawidth2, 1200);
    // These three values in current equal the baseline numbers for nimbostratus, base 1180 and
    // visibility 700.
    EXPECT_EQ(v.lowertype, 7);
    EXPECT_EQ(v.lowerbase, 1180);
    EXPECT_EQ(v.visibility, 700);
    EXPECT_EQ(v.windspeed0area1, areaOne.windspeed0area1);
    EXPECT_EQ(v.wind0gustdraw, areaOne.wind0gustdraw);
    EXPECT_EQ(v.lowertypename, areaOne.lowertypename);
    EXPECT_EQ(v.cloudtexture, areaOne.cloudtexture);
    EXPECT_EQ(v.coverword, areaOne.coverword);
    EXPECT_EQ(v.pressure, areaOne.pressure);
    // The situation file is expected to be closed again after generation.
    EXPECT_FALSE(app.files.stnopen);

    generate(3);
    EXPECT_EQ(o.windspeed3area3, 30);
    EXPECT_EQ(o.wind0gustdraw3, 51);
    EXPECT_EQ(o.visibilitytext3, "Visibility 12 km (7 mi)");
    EXPECT_EQ(o.coverword3, "ovc");
    EXPECT_EQ(o.areawidth3, 1200);
    // Area 3's generation leaves area 2's stored values alone.
    EXPECT_EQ(o.windspeed0area2, 4);  // area 2's stay
}

// Decided: with "Very good" visibility both areas are unlimited in word and text alike, not
// the previous area's visibility word under an "unlimited" text.
TEST_P(OtherAreas, VeryGoodVisibilityIsUnlimitedInWordAndText)
{
    start();
    // Set after start, so area 1 keeps its 700 (checked next) while areas 2 and 3 see "Very good".
    app.settings.visibilitysetting = "a";
    ASSERT_EQ(app.weather.current.visibility, 700);
    generate(2);
    EXPECT_EQ(wordAt(ext(2, AreaExtraEntry::visibility)), 0);
    EXPECT_EQ(app.weather.otherareas.visibilitytext2, "Visibility unlimited");
    EXPECT_EQ(app.weather.current.visibility, 0);
    // Restores area 1's 700 so area 3's unlimited result cannot come from the 0 that area 2 left
    // in current.
    app.weather.current.visibility = 700;
    generate(3);
    EXPECT_EQ(wordAt(ext(3, AreaExtraEntry::visibility)), 0);
    EXPECT_EQ(app.weather.otherareas.visibilitytext3, "Unlimited visibility");
}

TEST_P(OtherAreas, ClearSkyStillDrawsAVisibilityStep)
{
    // Set before start so area 1 is clear as well.
    app.settings.cloudsetting = "a";
    start();
    ASSERT_EQ(app.weather.current.visibility, 0);  // area 1: no lower layer, unlimited
    generate(2);
    EXPECT_EQ(wordAt(rec(2, R::lowerbase)), 0);
    // The draw Int(0.5 x 13) = 6 is the step that maps to 700, the same as area 1 with clouds.
    EXPECT_EQ(wordAt(ext(2, AreaExtraEntry::visibility)), 700);  // step Int(0.5 x 13)
    EXPECT_EQ(app.weather.otherareas.visibilitytext2, "Visibility 12 km (7 mi)");
}

// Decided: with cloud textures each area's coverage word comes from its own lower type.
TEST_P(OtherAreas, CloudTexturesAreaTwoTakesAreaOnesTypeAreaThreeDrawsFine)
{
    // Cloud textures and "Fine" conditions are set after start, so only areas 2 and 3 see them;
    // fscloudstype 8 stands for area 1's texture type.
    start();
    app.settings.cloudsetting = "e";
    app.settings.conditionsetting = "b";
    app.weather.current.fscloudstype = 8;
    app.weather.current.coverword = "lig";
    generate(2);
    EXPECT_EQ(app.weather.current.lowertype, 8);
    EXPECT_EQ(app.weather.otherareas.coverword2, "dns");
    EXPECT_EQ(app.weather.otherareas.lowertypename23, "   stratus   ");
    generate(3);
    EXPECT_EQ(app.weather.current.lowertype, 2);  // Fine: Int(0.5 x 4) after the texture type
    EXPECT_EQ(app.weather.otherareas.coverword3, "lig");
    EXPECT_EQ(app.weather.current.coverword, "lig");  // area 1's
    EXPECT_EQ(app.weather.current.fscloudstype, 8);
}

// With moreareas set, both headers are written with their enabled byte 0.
TEST_P(OtherAreas, MoreAreasModeWritesTheAreasDisabled)
{
    start();
    app.modes.moreareas = 1;
    generate(2);
    generate(3);
    EXPECT_EQ(after[hdr(2, H::enabled) - 1], 0);
    EXPECT_EQ(after[hdr(3, H::enabled) - 1], 0);
}

// Names each instance FS98 or FS95 after its layout.
INSTANTIATE_TEST_SUITE_P(Layouts, OtherAreas, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FS98" : "FS95"; });

// ---- Differences in the weather steps --------------------------------------------------------

class OtherAreasSteps : public OtherAreas {};

TEST_F(OtherAreasSteps, DepartureHeadingTurnsAreaTwosSurfaceWindOnly)
{
    // These tests pass a fixture to start, because a TEST_F test has no parameter for the
    // no-argument start to read.
    start(fs95Situation());
    app.settings.airportsetting = "b";
    app.weather.airports.depheadinggiven = 1;
    app.weather.airports.depheadingbyte = 2;
    ScriptedRandom low = constantRandom(0);
    generate(2, low);
    // A draw of 0 turns the heading byte 2 by -5 and wraps to 252; both bytes of the direction
    // field get it.
    EXPECT_EQ(after[rec(2, R::wind0dir) - 1], 252);  // 2 - 5 + 255
    EXPECT_EQ(after[rec(2, R::wind0dir)], 252);
    ScriptedRandom high = constantRandom(0.99);
    generate(2, high);
    EXPECT_EQ(after[rec(2, R::wind0dir) - 1], 6);  // 2 + 4
    ScriptedRandom three = constantRandom(0);
    generate(3, three);
    EXPECT_EQ(after[rec(3, R::wind0dir) - 1], 0);  // Int(0 x 255): no heading
}

TEST_F(OtherAreasSteps, SevereConditionsAddUpToSevenKnotsInAreaTwoFiveInAreaThree)
{
    start(fs95Situation());
    app.settings.conditionsetting = "c";
    ScriptedRandom a2 = constantRandom(0.99);
    generate(2, a2);
    ScriptedRandom a3 = constantRandom(0.99);
    // Read before generate(3), which replaces the after snapshot.
    const int area2 = after[rec(2, R::wind0speed) - 1];
    generate(3, a3);
    EXPECT_EQ(area2, 7 + 7);  // Int(0.99 x 8) + Int(0.99 x 8)
    EXPECT_EQ(after[rec(3, R::wind0speed) - 1], 7 + 5);
}

TEST_F(OtherAreasSteps, FineCoversDrawFiveEighthsAndVeryLowCeilingAddsMoreInAreaThree)
{
    start(fs95Situation());
    app.settings.conditionsetting = "b";
    app.weather.current.cloudtexture = "cirrus";
    ScriptedRandom fine = constantRandom(0.9);
    generate(2, fine);
    // High byte of the cover: Int(0.9 x 5) = 4 eighths, times 32 = 128.
    EXPECT_EQ(after[rec(2, R::lowercover + 1) - 1], 128);  // Int(0.9 x 5) x 32
    EXPECT_EQ(after[rec(2, R::uppercover + 1) - 1], 128);

    app.settings.conditionsetting = "e";
    generate(2);
    // Condition "e" adds 160 to 224; the byte is capped at 255.
    EXPECT_EQ(after[rec(2, R::lowercover + 1) - 1], 255);  // 224 + 160, capped
    app.settings.cloudsetting = "a";  // no clouds: cover 0 either way
    generate(3);
    EXPECT_EQ(after[rec(3, R::lowercover + 1) - 1], 0);
}

TEST_F(OtherAreasSteps, RealWeatherPressureIsAreaOnesAndBasesStandOnTheirElevations)
{
    start(fs95Situation());
    app.run.realweather = 1;
    app.settings.airportsetting = "c";
    app.weather.airports.destelevationtext = "300";
    app.weather.current.pressure = 1013 * 16;
    // Area 2's layers are given upper first; both bases add the same elevation as the lower.
    app.weather.report.area(2) = {2000, 1200, 64, 128, 0, 64, 90, 8, 6, 1030 * 16, 20};
    app.weather.report.area(3) = {900, 2500, 96, 64, 0, 128, 180, 12, 9, 995 * 16, 15};
    generate(2);
    EXPECT_EQ(wordAt(rec(2, R::pressure)), 1013 * 16);
    // Area 2's bases add 430 and area 3's add the destination elevation text 300.
    EXPECT_EQ(wordAt(rec(2, R::lowerbase)), 430 + 1200);
    EXPECT_EQ(wordAt(rec(2, R::upperbase)), 430 + 2000);
    EXPECT_EQ(wordAt(rec(2, R::uppertop)), 430 + 2000 + 300);  // + Int(0.5 x 200 + 200)
    EXPECT_EQ(app.weather.otherareas.lowertypename23, "-------------");
    generate(3);
    EXPECT_EQ(wordAt(rec(3, R::pressure)), 1013 * 16);
    EXPECT_EQ(wordAt(rec(3, R::lowerbase)), 300 + 900);
    EXPECT_EQ(wordAt(rec(3, R::upperbase)), 300 + 2500);
    EXPECT_EQ(after[rec(3, R::surfacetemp) - 1], 15);
    EXPECT_EQ(wordAt(rec(3, R::surfacealt)), 300);
}

// ---- Headers in the airport settings -----------------------------------------------------------

struct HeaderCase {
    // name labels the trace; the next eight fields are the airport inputs; the last six are the
    // expected corner latitudes and widths of areas 2 and 3.
    const char* name;
    std::string airportsetting, areasetting;
    double poslatfs, destlatfs, latdiff, londiff, areaextent;
    int distancekm;
    std::int64_t area2c1, area2c2;
    int area2width;
    std::int64_t area3c1, area3c2;
    int area3width;
};

class Headers : public OtherAreas {};

TEST_F(Headers, CornersAndWidthsInEveryAirportSetting)
{
    // In setting b, area 2 is centred on the departure latitude and area 3 on the destination's;
    // for example 4000000 plus or minus 100000 gives 3900000 and 4100000. In "a", area 2 is
    // 5305280 + 205002 = 5510282.
    const HeaderCase cases[] = {
        // No distance computed: width Int(0 / 100) with two areas, 1200 with three.
        {"a two areas", "a", "b", 0, 0, 0, 0, 0, 0, 5510282, 5740284, 0, 5740284, 6190288, 150},
        {"a three areas", "a", "c", 0, 0, 0, 0, 0, 0, 5510282, 5740284, 1200, 5740284, 6190288, 1200},
        {"b spread below 30000", "b", "b", 4000000, 4020000, 20000, 80000, 200000, 150, 3970000, 4030000, 200,
         3990000, 4050000, 200},
        {"b three areas 700 km", "b", "c", 4000000, 4400000, 400000, 600000, 500000, 700, 3900000, 4100000, 1900,
         4300000, 4500000, 1900},
        {"b three areas 400 km", "b", "c", 4000000, 4300000, 300000, 450000, 400000, 400, 3900000, 4100000, 1600,
         4200000, 4400000, 1600},
        {"c 40 degrees south two areas", "c", "b", -4445222, -4395222, 50000, 90000, 120000, 120, -4470222,
         -4420222, 880, 5740284, 6190288, 880},
        {"c 40 degrees south three areas 650 km", "c", "c", -4445222, -5045222, 600000, 90000, 700000, 650,
         -4595222, -4295222, 880, -5195222, -4895222, 880},
        {"width capped", "c", "c", 0, 0, 400000, 20000000, 700000, 500, -200000, 200000, 32000, -133333, 133333,
         32000},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the whole state. The area setting is applied before start so area 1
        // sees it; the airport setting is applied after start so area 1 stays in setting "a".
        app = AppState{};
        app.settings = baseSettings();
        app.settings.areasetting = c.areasetting;
        start(fs95Situation());
        app.settings.airportsetting = c.airportsetting;
        auto& a = app.weather.airports;
        a.poslatfs = c.poslatfs, a.destlatfs = c.destlatfs, a.latdiff = c.latdiff, a.londiff = c.londiff;
        a.areaextent = c.areaextent, a.distancekm = c.distancekm;
        // Distinct longitudes, so the departure corners can be told apart: 0x123456 gives bytes 56
        // 34 12, low byte first.
        a.poslonfs = 0x123456, a.destlonfs = 0x654321;
        generate(2);
        EXPECT_EQ(longAt(hdr(2, H::corner1lat)), c.area2c1);
        EXPECT_EQ(longAt(hdr(2, H::corner2lat)), c.area2c2);
        EXPECT_EQ(wordAt(hdr(2, H::width)), c.area2width);
        const bool departure = c.airportsetting == "b";
        EXPECT_EQ(at(hdr(2, H::areaname), 14), text(departure ? "Departure     " : "Weather Area 2"));
        const Bytes departureLon{0x56, 0x34, 0x12};
        EXPECT_EQ(at(hdr(2, H::corner1lon), 3), departure ? departureLon : aircraftLon);
        EXPECT_EQ(at(hdr(2, H::corner2lon), 3), departure ? departureLon : aircraftLon);
        if (departure) {
            EXPECT_EQ(after[hdr(2, 18) - 1], 0);
        }

        generate(3);
        EXPECT_EQ(longAt(hdr(3, H::corner1lat)), c.area3c1);
        EXPECT_EQ(longAt(hdr(3, H::corner2lat)), c.area3c2);
        EXPECT_EQ(wordAt(hdr(3, H::width)), c.area3width);
        EXPECT_EQ(at(hdr(3, H::areaname), 14), text(departure ? "Destination   " : "Weather Area 3"));
        // Area 3's second corner takes the destination longitude 0x654321, with a zero top byte,
        // either with departure data or when the distance exceeds 299 km.
        if (departure || c.distancekm > 299) {
            EXPECT_EQ(at(hdr(3, H::corner2lon), 4), (Bytes{0x21, 0x43, 0x65, 0}));
        }
    }
}

TEST(OtherAreasHeader, LongitudeHighByteWrapsWith255)
{
    // The wrap is by 255, not 256: 250 + 10 = 260 gives 5, and 3 - 5 = -2 gives 253.
    EXPECT_EQ(shiftedLongitudeHighByte(250, 10), 5);
    EXPECT_EQ(shiftedLongitudeHighByte(3, -5), 253);
    EXPECT_EQ(shiftedLongitudeHighByte(6, 2), 8);
}

// Decided: a run from the situation file starts without the airports of an earlier run, so a
// two-area run's area 3 is placed by the picker's offsets, not around the old destination.
TEST_F(Headers, ClearedAirportDataPlacesAreaThreeByTheOffsets)
{
    start(fs95Situation());
    app.weather.airports.distancekm = 450;
    app.weather.airports.destlatfs = 9000000;
    app.weather.airports.latdiff = 90000;
    // The values set above would move area 3 if they survived; after clearing, the corner is
    // 5305280 + 435004 from the picker.
    clearAirportData(app.weather);
    generate(3);
    EXPECT_EQ(longAt(hdr(3, H::corner1lat)), 5305280 + 435004);
}

// ---- Bounds read back for the windows ----------------------------------------------------------

TEST_P(OtherAreas, BoundsTextsOfTheHeader)
{
    start();
    app.settings.airportsetting = "c";
    auto& a = app.weather.airports;
    a.poslatfs = -4445222, a.latdiff = 50000, a.londiff = 90000, a.areaextent = 120000, a.distancekm = 320;
    // 2^24 minus a value is a negative 24-bit longitude, which reads as west.
    a.destlatfs = -4395222, a.destlonfs = 16777216 - 466034;  // 10 degrees west
    generate(2);
    generate(3);
    // Texts come in the order hemisphere, degrees, minutes: twice for latitude, then once for
    // longitude.
    const AreaBoundsTexts two = readareabounds(layout, file, 2);
    // -4470222 is 40.2250 degrees south, -4420222 39.7751; the centre is the aircraft's meridian.
    EXPECT_EQ(two.texts, (std::array<std::string, 9>{"S", "40", "13", "S", "39", "46", "E", "8", "33"}));
    // 880 / 3.9028 = 225.47, truncated to 225.
    EXPECT_EQ(two.widthkm, 225);  // Int(880 / 3.9028)
    const AreaBoundsTexts three = readareabounds(layout, file, 3);
    // Around the destination above 299 km: -4395222 -+ Int(50000 / 3).
    EXPECT_EQ(three.texts, (std::array<std::string, 9>{"S", "39", "42", "S", "39", "24", "W", "10", "0"}));
    EXPECT_EQ(three.firstlonletter, "W");
}

}  // namespace
}  // namespace zr
