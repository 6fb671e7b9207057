/*
 * Checks generatearea1, which rewrites the first weather area of a situation file in place.
 * generate writes a fixture as the working file, runs the generator with a scripted random source
 * and a fixed clock, and reads the file back. expectedFile lays per-case bytes over the baseline
 * (every Rnd 0.5) and adds the bytes every run writes, and expectExactly then compares every
 * position, so an unexpected write fails too. The letter table runs each setting letter on both
 * FS95 and FS98 layouts and also counts the draws. Later tests pin single rules and helper
 * functions, then run the real generator over 600 seeds to check value ranges.
 */
#include "weather/area_generator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/vbmath.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/weather/generator_cases.h"
#include "weather/units.h"

namespace zr {
namespace {

using R = WeatherAreaRecord;

// One run's file as it was written and as the generator left it, with the layout that maps field
// names to 1-based file positions.
struct Generation {
    std::vector<std::uint8_t> before, after;
    SituationLayout layout{false, 0};
    int draws = 0;
    int reseeds = 0;
};

// Writes the fixture as the working file and runs generatearea1 on it.
Generation generate(const SituationFixture& fixture, AppState& app, Random& rng,
                    const Clock& clock, const CloudTextureSwitcher& switcher = {})
{
    // The folder is deleted when generate returns, but the bytes have been read into the result by
    // then.
    TempFolder folder;
    // The generator finds its working file through programfolder, so this points it at the fresh
    // folder.
    app.programfolder = folder.path();
    // The FS98 mode must agree with the fixture's layout, or the generator would look for fields
    // at the other layout's positions.
    app.modes.fs98 = fixture.fs98 ? 1 : 0;
    const auto file = fixture.writeTo(folder.path() / "ZIRRAK.STN");
    Generation g;
    // before comes from the fixture itself, not from a read of the file, so it is the reference
    // for every byte that must stay unchanged.
    g.before = fixture.bytes();
    generatearea1(app, rng, clock, switcher);
    g.after = readWholeFile(file);
    // The layout comes from the fixture, not the file, so the test places the fields on its own
    // and does not depend on what the generator detected.
    g.layout = SituationLayout(fixture.fs98, fixture.filebase());
    return g;
}

// ---- Expected bytes ------------------------------------------------------------------------

enum class Where { Record, Extra, Hour, Minute, Season, Year, DayOfYear };

// One expected run of bytes: a place (area 1's record, its extra entry or one of the file-wide
// fields), an offset from that place, and the bytes in file order.
struct Bytes {
    Where where;
    int offset;
    std::vector<std::uint8_t> bytes;
};

// A 16-bit little-endian word, low byte first: w(3930) gives {90, 15}, since 3930 = 15 x 256 + 90.
std::vector<std::uint8_t> w(int v) { return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)}; }
std::vector<std::uint8_t> b(int v) { return {static_cast<std::uint8_t>(v)}; }
// Two equal bytes, as each wind direction field stores its value twice.
std::vector<std::uint8_t> twice(int v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)}; }
Bytes rec(int offset, std::vector<std::uint8_t> bytes) { return {Where::Record, offset, std::move(bytes)}; }

// Turns a Bytes entry into its absolute position in this layout, so the same expected list fits
// every shifted fixture.
FilePosition positionOf(const SituationLayout& l, const Bytes& x)
{
    switch (x.where) {
    // Record and Extra offsets are relative to area 1, the only area generatearea1 fills.
    case Where::Record: return l.record(1) + static_cast<FilePosition>(x.offset);
    case Where::Extra: return l.extraEntry(1) + static_cast<FilePosition>(x.offset);
    case Where::Hour: return l.hour();
    case Where::Minute: return l.minute();
    case Where::Season: return l.season();
    case Where::Year: return l.year();
    case Where::DayOfYear: return l.dayofyear();
    }
    // Reached only if where holds a value outside the enumeration.
    return 0;
}

// Every byte of the baseline run with Rnd always 0.5 (see the derivations in the comments).
std::vector<Bytes> baselineBytes()
{
    // The derivations trace the constant 0.5 through each formula. For temp1, for example: 12 -
    // Int(3930 / 200) = 12 - 19 = -7, and -7 + 255 = 248.
    return {
        {Where::Hour, 0, b(12)},       // day: Int(0.5 x 12 + 6)
        {Where::Minute, 0, b(29)},     // Int(0.5 x 59)
        {Where::Season, 0, b(1)},      // spring
        rec(R::surfacetemp, b(12)),    // spring Int(0.5 x 14 + 5), Central Europe has no rule
        rec(R::temp1, b(248)),         // 12 - Int(3930 / 200) + 255
        rec(R::surfacealt, w(0)),
        rec(R::temp1alt, w(3930)),     // ground 430 + 3500
        rec(R::temp2, b(221)),         // 248 - 27 + 255 - 255
        rec(R::temp2alt, w(6930)),
        rec(R::temp3, b(203)),         // 188 is below 200: 200 + Int(0.5 x 5 + 1)
        rec(R::temp3alt, w(9930)),
        rec(R::lowerbase, w(1180)),    // two layers: type 7, 430 + Int(0.5 x 1300 + 100)
        rec(R::lowertop, w(1930)),     // + Int(0.5 x 900 + 300)
        rec(R::stormbase, w(0)),
        rec(R::stormtop, w(0)),
        rec(R::stormcover, {0, 0}),
        {Where::Extra, AreaExtraEntry::stormintensity, b(0)},
        rec(R::lowercover, {255, 255}),  // nimbostratus is overcast
        rec(R::lowerdeviation, b(50)),
        rec(R::upperbase, w(5830)),    // type 3: 430 + Int(0.5 x 9200 + 800)
        rec(R::uppertop, w(5982)),     // + Int(0.5 x 295 + 5)
        rec(R::uppercover, {0, 128}),  // type 3: Int(0.5 x 5 + 2) x 32
        rec(R::upperdeviation, {50, 0}),
        rec(R::pressure, w(16160)),    // 1010 mb
        rec(R::wind0dir, twice(127)),
        rec(R::wind0turb, b(27)),
        rec(R::wind0gust, b(1)),       // draw 51
        rec(R::wind0speed, b(4)),
        rec(R::wind0top, {127, 1}),    // Int(0.5 x 255), Int(48 / 25.6)
        rec(R::wind1dir, twice(132)),  // 127 + 5
        rec(R::wind1turb, b(27)),
        rec(R::wind1gust, b(1)),
        rec(R::wind1speed, b(12)),
        rec(R::wind1top, {0, 6}),      // Int(175 / 25.6)
        rec(R::wind1base, {127, 1}),
        rec(R::wind2dir, twice(137)),
        rec(R::wind2turb, b(29)),      // Int(137 / 4.7)
        rec(R::wind2gust, b(1)),       // 60 x dirsign
        rec(R::wind2speed, b(20)),
        rec(R::wind2top, {0, 17}),     // Int(455 / 25.6)
        rec(R::wind2base, {0, 6}),
        rec(R::wind3dir, twice(142)),
        rec(R::wind3turb, b(28)),      // Int(142 / 5)
        rec(R::wind3gust, b(1)),
        rec(R::wind3speed, b(30)),
        rec(R::wind3top, {0, 37}),     // Int(965 / 25.6)
        rec(R::wind3base, {0, 17}),
        {Where::Extra, AreaExtraEntry::visibility, w(700)},  // step Int(0.5 x 13) = 6
    };
}

// What a run must leave in the file: the baseline with the case's bytes over it, the title,
// the description and the bytes every run writes the same way.
std::map<FilePosition, std::uint8_t> expectedFile(const SituationLayout& l, const std::vector<Bytes>& changes)
{
    // Keyed by absolute position. A later put at the same position overwrites an earlier one,
    // which is how a case's changes replace baseline bytes.
    std::map<FilePosition, std::uint8_t> out;
    auto put = [&](FilePosition p, const std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            out[p + i] = bytes[i];
    };
    // The baseline goes first and the case's changes second, so a change always wins over the
    // baseline byte at the same position.
    for (const auto& list : {baselineBytes(), changes})
        for (const auto& x : list)
            put(positionOf(l, x), x.bytes);
    // The title and description are whole texts. The description is rebuilt from the layout kind
    // and testNow, so it must match what the generator composed from the same clock.
    put(SituationLayout::title, std::vector<std::uint8_t>(situationTitle.begin(), situationTitle.end()));
    std::string description = situationDescription(l.fs98(), testNow, "", "");
    put(SituationLayout::description, std::vector<std::uint8_t>(description.begin(), description.end()));
    // Every run clears the enabled byte of areas 2 and 3, whatever the settings.
    put(l.header(2) + WeatherAreaHeader::enabled, {0});
    put(l.header(3) + WeatherAreaHeader::enabled, {0});
    put(l.record(1) + R::layoutflag, {static_cast<std::uint8_t>(l.fs98() ? 1 : 0)});
    // This must come after the record bytes are in place, because the FS98 second pressure field
    // is built from the pressure bytes already stored in out.
    if (l.fs98())
        put(l.pressure98(), out.at(l.record(1) + R::pressure) == 0 ? w(0) : std::vector<std::uint8_t>{
            out.at(l.record(1) + R::pressure), out.at(l.record(1) + R::pressure + 1)});
    return out;
}

// Compares every position of the file. Positions named in expected must hold that byte, and all
// others must keep the fixture's original byte.
void expectExactly(const Generation& g, const std::map<FilePosition, std::uint8_t>& expected)
{
    // An ASSERT so that a file that grew or shrank stops the test before the loop indexes past the
    // end of before.
    ASSERT_EQ(g.before.size(), g.after.size());
    // Positions are 1-based, so byte p sits at vector index p - 1.
    for (FilePosition p = 1; p <= g.after.size(); ++p) {
        auto it = expected.find(p);
        std::uint8_t want = it == expected.end() ? g.before[p - 1] : it->second;
        // The offset from record 1 is printed as a signed value, so positions before the record
        // show as negative and do not wrap as unsigned numbers.
        EXPECT_EQ(int(g.after[p - 1]), int(want)) << "position " << p << " (record +"
                                                  << (long long)p - (long long)g.layout.record(1) << ")";
    }
}

// ---- One letter at a time -------------------------------------------------------------------

struct LetterCase {
    // Name used as the gtest parameter name, together with a suffix for the layout.
    const char* name;
    // Applied after baseSettings, so it changes only the setting under test.
    std::function<void(SettingsRecord&, AppState&)> set;
    std::vector<Bytes> changes;  // over the baseline
    // Every scripted draw is 0.5, so a draw added or dropped leaves the values unchanged; only
    // this count notices it.
    int draws;                   // random numbers taken
};

std::vector<LetterCase> letterCases()
{
    // Builds a setter from a pointer to a SettingsRecord member and a letter. Most cases use it;
    // the FSClouds case writes its own lambda because it also changes AppState.
    auto setting = [](std::string SettingsRecord::*field, std::string letter) {
        return [field, letter](SettingsRecord& s, AppState&) { s.*field = letter; };
    };
    using S = SettingsRecord;
    // The upper layer fully cleared: base, top and both cover bytes.
    const std::vector<Bytes> noUpper{rec(R::upperbase, w(0)), rec(R::uppertop, w(0)), rec(R::uppercover, {0, 0})};
    // Gust flag 0 on all four wind layers, the bytes the steady letters write.
    const std::vector<Bytes> steady{rec(R::wind0gust, b(0)), rec(R::wind1gust, b(0)), rec(R::wind2gust, b(0)),
                                    rec(R::wind3gust, b(0))};
    // Takes the first list by value, so the shared constant lists are never changed by a join.
    auto join = [](std::vector<Bytes> a, const std::vector<Bytes>& more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // Lower type 6 (stratocumulus) when no setting redraws the type.
    const std::vector<Bytes> stratocumulus{rec(R::lowertop, w(1730)), rec(R::lowercover, {0, 160})};
    // Moderate and strong speeds: surface Int(0.5 x 5 + 10) or + 15, layer 2 from its own range.
    const std::vector<Bytes> moderate{rec(R::wind0speed, b(12)), rec(R::wind1speed, b(20)), rec(R::wind2speed, b(42)),
                                      rec(R::wind3speed, b(52))};
    const std::vector<Bytes> strong{rec(R::wind0speed, b(17)), rec(R::wind1speed, b(25)), rec(R::wind2speed, b(53)),
                                    rec(R::wind3speed, b(63))};
    // Storm base equals the baseline lower base 1180, cover is 170 in both bytes and intensity is
    // 180, as every storm run writes with Rnd 0.5.
    const std::vector<Bytes> storm{rec(R::stormbase, w(1180)), rec(R::stormtop, w(11501)), rec(R::stormcover, {170, 170}),
                                   {Where::Extra, AreaExtraEntry::stormintensity, b(180)}};
    // Night or winter or summer temperatures (surface, then levels 1 and 2; level 3 stays 203).
    auto temperatures = [](int surface, int t1, int t2) {
        // Temperature bytes follow the same chain as the baseline. For summer: surface 22, level 1
        // is 22 - 19 = 3, and level 2 is 3 - 27 = -24, which becomes -24 + 255 = 231.
        return std::vector<Bytes>{rec(R::surfacetemp, b(surface)), rec(R::temp1, b(t1)), rec(R::temp2, b(t2))};
    };

    // Draw counts differ by letter. For example, the system-time letter c takes 46 draws where a
    // takes 47, and fine conditions take 58.
    return {
        // Time of day.
        {"time_a_day", setting(&S::timesetting, "a"), {}, 47},
        {"time_b_night_is_5_degrees_colder", setting(&S::timesetting, "b"),
         join({{Where::Hour, 0, b(20)}}, temperatures(7, 243, 216)), 47},
        {"time_c_system_time", setting(&S::timesetting, "c"), {{Where::Hour, 0, b(10)}, {Where::Minute, 0, b(20)}}, 46},
        {"time_d_random", setting(&S::timesetting, "d"), {}, 47},
        {"time_e_system_hour_random_minute", setting(&S::timesetting, "e"), {{Where::Hour, 0, b(10)}}, 46},
        // Season.
        {"season_a_winter", setting(&S::seasonsetting, "a"), join({{Where::Season, 0, b(0)}}, temperatures(0, 236, 209)),
         47},
        {"season_b_spring", setting(&S::seasonsetting, "b"), {}, 47},
        {"season_c_summer", setting(&S::seasonsetting, "c"), join({{Where::Season, 0, b(2)}}, temperatures(22, 3, 231)),
         47},
        {"season_d_autumn", setting(&S::seasonsetting, "d"), {{Where::Season, 0, b(3)}}, 47},
        {"season_e_random_draws_summer", setting(&S::seasonsetting, "e"),
         join({{Where::Season, 0, b(2)}}, temperatures(22, 3, 231)), 48},
        {"season_f_system_date_writes_year_and_day", setting(&S::seasonsetting, "f"),
         {{Where::Year, 0, w(2024)}, {Where::DayOfYear, 0, w(105)}}, 47},
        // Clouds.
        {"clouds_a_none_and_empty_sky_marker", setting(&S::cloudsetting, "a"),
         join({rec(R::lowerbase, w(0)), rec(R::lowertop, w(7526)), rec(R::lowercover, {0, 0}), rec(R::lowerdeviation, b(0)),
               rec(R::upperdeviation, {0, 0}), rec(R::pressure, w(15936)), {Where::Extra, AreaExtraEntry::visibility, w(0)}},
              noUpper),
         46},
        {"clouds_b_one_layer", setting(&S::cloudsetting, "b"), join({rec(R::upperdeviation, {0, 0})}, noUpper), 46},
        {"clouds_c_two_layers", setting(&S::cloudsetting, "c"), {}, 47},
        {"clouds_d_random_keeps_upper_at_drop_draw_51", setting(&S::cloudsetting, "d"), stratocumulus, 46},
        {"clouds_e_acts_as_f", setting(&S::cloudsetting, "e"),
         join({rec(R::lowertop, w(1730)), rec(R::lowercover, {0, 224}), {Where::Extra, AreaExtraEntry::visibility, w(3000)}},
              noUpper),
         45},
        {"clouds_f_fsclouds_one_layer_seven_eighths", setting(&S::cloudsetting, "f"),
         join({rec(R::lowertop, w(1730)), rec(R::lowercover, {0, 224}), {Where::Extra, AreaExtraEntry::visibility, w(3000)}},
              noUpper),
         45},
        // Visibility.
        {"visibility_a_very_good_has_no_rule", setting(&S::visibilitysetting, "a"), {}, 47},
        {"visibility_b_moderate", setting(&S::visibilitysetting, "b"), {{Where::Extra, AreaExtraEntry::visibility, w(1500)}},
         48},
        {"visibility_c_poor", setting(&S::visibilitysetting, "c"), {{Where::Extra, AreaExtraEntry::visibility, w(100)}}, 48},
        {"visibility_d_random", setting(&S::visibilitysetting, "d"), {}, 47},
        {"visibility_a_with_fsclouds_folder", [](S& s, AppState& app) {
             // A visibility letter a together with an FSClouds folder and FSClouds mode gives the
             // same visibility word and draw count as letter b.
             s.visibilitysetting = "a";
             s.fscloudsdir = "C:\\FSCLOUDS";
             app.modes.fscloudson = 1;
         },
         {{Where::Extra, AreaExtraEntry::visibility, w(1500)}}, 48},
        // Conditions.
        {"conditions_a_random", setting(&S::conditionsetting, "a"), {}, 47},
        {"conditions_b_fine", setting(&S::conditionsetting, "b"),
         {rec(R::lowerbase, w(7230)), rec(R::lowertop, w(7480)), rec(R::lowercover, {0, 64}), rec(R::upperbase, w(7555)),
          rec(R::uppertop, w(7855)), rec(R::uppercover, {0, 64}), rec(R::pressure, w(15936)),
          {Where::Extra, AreaExtraEntry::visibility, w(3000)}},
         58},
        {"conditions_c_severe", setting(&S::conditionsetting, "c"),
         {rec(R::lowerbase, w(760)), rec(R::lowertop, w(1510)), rec(R::uppercover, {0, 192}), rec(R::wind0turb, b(36)),
          rec(R::wind0speed, b(7)), rec(R::wind1turb, b(36)), rec(R::wind1speed, b(15)), rec(R::wind2turb, b(36)),
          rec(R::wind2speed, b(23)), rec(R::wind3turb, b(36)), rec(R::wind3speed, b(33))},
         53},
        {"conditions_d_stay_at_home", setting(&S::conditionsetting, "d"),
         {rec(R::lowerbase, w(530)), rec(R::lowertop, w(1280)), rec(R::uppercover, {255, 255}), rec(R::wind0turb, b(63)),
          rec(R::wind0speed, b(16)), rec(R::wind1turb, b(117)), rec(R::wind1speed, b(24)), rec(R::wind2turb, b(117)),
          rec(R::wind2speed, b(32)), rec(R::wind3turb, b(117)), rec(R::wind3speed, b(42))},
         52},
        {"conditions_e_very_low_ceiling", setting(&S::conditionsetting, "e"),
         {rec(R::lowerbase, w(540)), rec(R::lowertop, w(1290))}, 48},
        // Wind.
        {"wind_a_steady", setting(&S::windsetting, "a"), steady, 47},
        {"wind_b_gusty", setting(&S::windsetting, "b"), {}, 47},
        {"wind_c_random_kind", setting(&S::windsetting, "c"), {}, 47},
        {"wind_d_moderate_steady", setting(&S::windsetting, "d"), join(moderate, steady), 49},
        {"wind_e_moderate_gusty", setting(&S::windsetting, "e"), moderate, 49},
        {"wind_f_moderate_random_kind", setting(&S::windsetting, "f"), moderate, 49},
        {"wind_g_strong_steady", setting(&S::windsetting, "g"), join(strong, steady), 49},
        {"wind_h_strong_gusty", setting(&S::windsetting, "h"), strong, 49},
        {"wind_i_strong_random_kind", setting(&S::windsetting, "i"), strong, 49},
        // Turbulence.
        {"turbulence_a_none", setting(&S::turbulencesetting, "a"),
         {rec(R::wind0turb, b(0)), rec(R::wind1turb, b(0)), rec(R::wind2turb, b(0)), rec(R::wind3turb, b(0))}, 47},
        {"turbulence_b_light", setting(&S::turbulencesetting, "b"),
         {rec(R::wind0turb, b(36)), rec(R::wind1turb, b(54)), rec(R::wind2turb, b(54)), rec(R::wind3turb, b(54))}, 51},
        {"turbulence_c_heavy", setting(&S::turbulencesetting, "c"),
         {rec(R::wind0turb, b(63)), rec(R::wind1turb, b(90)), rec(R::wind2turb, b(90)), rec(R::wind3turb, b(90))}, 51},
        {"turbulence_d_random", setting(&S::turbulencesetting, "d"), {}, 47},
        // Thunderstorm.
        {"thunder_a_none", setting(&S::thundersetting, "a"), {}, 47},
        {"thunder_b_sometimes_draw_6_is_no_storm", setting(&S::thundersetting, "b"), {}, 48},
        {"thunder_c_often_draw_6_is_a_storm", setting(&S::thundersetting, "c"), storm, 50},
        {"thunder_d_always", setting(&S::thundersetting, "d"), storm, 50},
    };
}

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

// Each parameter is a letter case paired with the layout flag, where true means FS98.
class LetterTable : public ::testing::TestWithParam<std::tuple<LetterCase, bool>> {};

TEST_P(LetterTable, WritesExactlyTheseBytes)
{
    // Structured bindings over the parameter tuple; the case is a reference into it, not a copy.
    const auto& [c, fs98] = GetParam();
    AppState app;
    app.settings = baseSettings();
    c.set(app.settings, app);
    // constantRandom(0.5) is taken to script 400 draws, since the draw count below is 400 minus
    // what remains.
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    SituationFixture fixture = fs98 ? fs98Situation() : fs95Situation();
    Generation g = generate(fixture, app, rng, clock);
    expectExactly(g, expectedFile(g.layout, c.changes));
    EXPECT_EQ(400 - static_cast<int>(rng.remaining()), c.draws);
}

// Combine runs every letter case on both layouts, so the same expected bytes are checked at FS95
// and FS98 positions.
INSTANTIATE_TEST_SUITE_P(Letters, LetterTable,
                         ::testing::Combine(::testing::ValuesIn(letterCases()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_FS98" : "_FS95");
                         });

// ---- Baseline details: shifts, reseeds, values kept ----------------------------------------

TEST(AreaGenerator, ShiftedLayoutsWriteAtTheShiftedRecord)
{
    // Fixtures whose area data starts at a shifted file base. expectedFile places every byte
    // through g.layout, so the same baseline must appear at the shifted positions.
    for (const SituationFixture& fixture : {fs95Situation(-1), fs95Situation(8), fs98Situation(2, -2), fs98Situation(3, 1)}) {
        AppState app;
        app.settings = baseSettings();
        WeatherState& weather = app.weather;
        ScriptedRandom rng = constantRandom(0.5);
        FixedClock clock(testNow);
        Generation g = generate(fixture, app, rng, clock);
        expectExactly(g, expectedFile(g.layout, {}));
        // The generator's detected file base must match the one the fixture was built with.
        EXPECT_EQ(weather.situation.filebase, fixture.filebase());
    }
}

TEST(AreaGenerator, ReseedsWhereTheStepsSayAndKeepsTheValues)
{
    AppState app;
    app.settings = baseSettings();
    WeatherState& weather = app.weather;
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    generate(fs95Situation(), app, rng, clock);
    // Time, season, temperature, lower type, pressure, and turbulence, gust and speed of the surface wind.
    EXPECT_EQ(rng.reseeds(), 8);
    // The last seed is a seconds-of-day value: 10 x 3600 + 20 x 60 + 30 = 37230. It agrees with
    // the system-time case, which writes hour 10 and minute 20 from testNow.
    EXPECT_DOUBLE_EQ(rng.lastSeed(), 10 * 3600 + 20 * 60 + 30);
    const auto& v = weather.current;
    EXPECT_EQ(v.regionname, "Central Europe");
    EXPECT_EQ(v.cloudmode, "c");
    EXPECT_EQ(v.lowertype, 7);
    EXPECT_EQ(v.lowertypename, "nimbostratus ");
    EXPECT_EQ(v.cloudtexture, "nimbostratus");
    EXPECT_EQ(v.coverword, "ovc");
    EXPECT_EQ(v.uppertypename, "cirrocumulus ");
    EXPECT_EQ(v.visibilityindex, 6);
    EXPECT_EQ(v.visibilitytext, "Visibility 12 km (7 mi)");
    EXPECT_EQ(v.groundelevation, 430);
    EXPECT_EQ(weather.regions.regioncallcount, 1);
    // The generator must close the working file before it returns.
    EXPECT_FALSE(app.files.stnopen);
}

TEST(AreaGenerator, SystemTimeAt134530WritesHour13Minute45)
{
    for (const char* letter : {"c", "e"}) {
        AppState app;
        app.settings = baseSettings();
        app.settings.timesetting = letter;
        ScriptedRandom rng = constantRandom(0.5);
        FixedClock clock(DateTime{2024, 4, 15, 13, 45, 30, 0});
        Generation g = generate(fs95Situation(), app, rng, clock);
        EXPECT_EQ(g.after[g.layout.hour() - 1], 13);
        // Letter c takes the clock's minute, 45. Letter e takes only the hour from the clock and
        // draws the minute: Int(0.5 x 59) = 29.
        EXPECT_EQ(g.after[g.layout.minute() - 1], std::string(letter) == "c" ? 45 : 29) << letter;
    }
}

// Snow density "2" rewrites the season letter in the settings record itself, not only in the file.
TEST(AreaGenerator, SnowForcesWinterInMemory)
{
    AppState app;
    app.settings = baseSettings();
    app.settings.snowdensity = "2";
    WeatherState& weather = app.weather;
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    Generation g = generate(fs95Situation(), app, rng, clock);
    EXPECT_EQ(app.settings.seasonsetting, "a");
    EXPECT_EQ(g.after[g.layout.season() - 1], 0);
    // Snow type Int(0.5 x 3 + 6) = 7; base 430 + Int(0.5 x 800 + 200); visibility step Int(0.5 x 9 + 1) = 5.
    EXPECT_EQ(weather.current.lowertype, 7);
    EXPECT_EQ(weather.current.lowerbase, 1030);
    EXPECT_EQ(weather.current.visibility, 1000);
}

TEST(AreaGenerator, UnknownSeasonLetterKeepsTheFileSeason)
{
    AppState app;
    app.settings = baseSettings();
    app.settings.seasonsetting = "x";
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    Generation g = generate(fs95Situation(), app, rng, clock);
    // An unknown letter writes nothing to the season byte, so it keeps the fixture's own value.
    EXPECT_EQ(g.after[g.layout.season() - 1], situationSentinel);
}

// Reads a signed 32-bit little-endian value starting at 1-based position p. The loop starts at the
// most significant byte and shifts each earlier byte in below it.
std::int32_t longAt(const std::vector<std::uint8_t>& bytes, FilePosition p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | bytes[p - 1 + static_cast<FilePosition>(i)];
    return static_cast<std::int32_t>(v);
}
// Unsigned 16-bit little-endian word at 1-based position p: bytes[p - 1] is the low byte and
// bytes[p] the high byte.
int wordAt(const std::vector<std::uint8_t>& bytes, FilePosition p) { return bytes[p - 1] | bytes[p] << 8; }
int integerAt(const std::vector<std::uint8_t>& bytes, FilePosition p)
{
    // The same two bytes read as a signed 16-bit value, so {255, 255} gives -1 rather than 65535.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(wordAt(bytes, p)));
}

// With airports from a list, the departure elevation and position are written into the situation,
// and the region is looked up from that position.
TEST(AreaGenerator, AirportsFromListWriteDepartureElevationAndPosition)
{
    AppState app;
    app.settings = baseSettings();
    app.settings.airportsetting = "b";
    app.run.departurefromlist = 1;
    WeatherState& weather = app.weather;
    weather.airports.depelevation = 300;
    weather.airports.poslatfs = fsLatitude('N', 20, 0, 0);  // Northern Africa
    weather.airports.poslonfs = fsLongitude('E', 10, 0, 0);
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    Generation g = generate(fs98Situation(), app, rng, clock);
    const auto p = g.layout.situationPosition();
    // The latitude and longitude read back must equal the FS-encoded values set above, and the
    // altitude must equal the departure elevation of 300.
    EXPECT_EQ(longAt(g.after, p.latitude), weather.airports.poslatfs);
    EXPECT_EQ(longAt(g.after, p.longitude), weather.airports.poslonfs);  // with the 0 after the three bytes
    EXPECT_EQ(integerAt(g.after, p.altitude), 300);
    EXPECT_EQ(weather.current.regionname, "Northern Africa");
    EXPECT_EQ(weather.current.groundelevation, 300);
    // Spring 12 + 15 + 10 for Northern Africa.
    EXPECT_EQ(g.after[g.layout.record(1) + R::surfacetemp - 1], 37);
    // Cloud bases are measured from the written elevation: 300 + Int(0.5 x 1300 + 100).
    EXPECT_EQ(integerAt(g.after, g.layout.record(1) + R::lowerbase), 1050);
}

TEST(AreaGenerator, RealWeatherTakesTheReportAndClampsAnExtremeWind)
{
    AppState app;
    app.settings = baseSettings();
    app.settings.thundersetting = "d";
    app.run.realweather = 1;
    WeatherState& weather = app.weather;
    weather.airports.depelevation = 300;
    AreaReport& r = weather.report.area(1);
    r.rwupperbase = 1200;  // one reported layer, given as the upper one
    r.rwuppercover = 192;
    r.rwwindlo = 0;
    r.rwwindhi = 64;
    r.rwwindspeed = 300;
    r.rwvisclass = 5;
    r.rwpressure = 16208;
    r.rwtemperature = -3;
    weather.report.rwhour = "07";
    weather.report.rwminute = "05";
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    Generation g = generate(fs95Situation(), app, rng, clock);
    const FilePosition rec1 = g.layout.record(1);
    auto at = [&](int offset) { return int(g.after[rec1 + static_cast<FilePosition>(offset) - 1]); };

    EXPECT_EQ(g.after[g.layout.hour() - 1], 7);
    EXPECT_EQ(g.after[g.layout.minute() - 1], 5);
    // The reported -3 is stored with the same wrap as the generated temperatures: -3 + 255 = 252.
    EXPECT_EQ(at(R::surfacetemp), 252);
    // The single reported layer, given in the upper fields, is written as the lower layer above
    // the 300 departure ground, and the upper layer is cleared.
    EXPECT_EQ(integerAt(g.after, rec1 + R::lowerbase), 1500);  // 300 + 1200
    EXPECT_EQ(integerAt(g.after, rec1 + R::lowertop), 1700);   // + Int(0.5 x 200 + 100)
    EXPECT_EQ(at(R::lowercover + 1), 192);
    EXPECT_EQ(integerAt(g.after, rec1 + R::upperbase), 0);
    EXPECT_EQ(integerAt(g.after, rec1 + R::uppertop), 0);
    EXPECT_EQ(at(R::uppercover + 1), 0);
    // thundersetting d would always make a storm, but a report run writes none.
    EXPECT_EQ(integerAt(g.after, rec1 + R::stormtop), 0);  // no thunderstorm from a report
    EXPECT_EQ(weather.current.thunderstorm, 0);
    EXPECT_EQ(wordAt(g.after, rec1 + R::pressure), 16208);
    // The two direction bytes take the reported low and high values 0 and 64 as they stand, where
    // generated winds store one value twice.
    EXPECT_EQ(at(R::wind0dir), 0);
    EXPECT_EQ(at(R::wind0dir + 1), 64);
    // The turbulence and gust bytes of the surface wind keep the fixture's value in a report run.
    EXPECT_EQ(at(R::wind0turb), situationSentinel);  // kept from the source file
    EXPECT_EQ(at(R::wind0gust), situationSentinel);
    // A reported 300 kt does not fit a byte, so the speed is clamped to 255 on both checked
    // layers.
    EXPECT_EQ(at(R::wind0speed), 255);  // 300 kt clamped to the byte
    EXPECT_EQ(at(R::wind1speed), 255);
    EXPECT_EQ(at(R::wind1dir), 69);  // 64 + 5
    // Reported visibility class 5 is written as the word 1000.
    EXPECT_EQ(wordAt(g.after, g.layout.extraEntry(1) + AreaExtraEntry::visibility), 1000);
    EXPECT_EQ(weather.current.lowertypename, "-------------");
    EXPECT_EQ(weather.current.uppertypename, "-------------");
}

// The ground for reported layers is the departure elevation, or, with one area, the destination
// elevation text. Layers given in either order are sorted so that the lower base is the lower one.
TEST(AreaGenerator, RealWeatherLayersBothStandOnTheReportedGround)
{
    struct Case {
        const char* name;
        const char* areasetting;
        double depelevation;
        const char* destelevationtext;
        double rwlowerbase, rwupperbase;  // as decoded, in either order
    };
    const Case cases[] = {
        {"DepartureGround", "c", 1400, "", 500, 1000},
        {"DepartureGroundLayersGivenUpperFirst", "c", 1400, "", 1000, 500},
        {"DestinationGroundWithOneArea", "a", 200, "1400", 500, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState app;
        app.settings = baseSettings();
        app.settings.areasetting = c.areasetting;
        app.run.realweather = 1;
        app.weather.airports.depelevation = c.depelevation;
        app.weather.airports.destelevationtext = c.destelevationtext;
        AreaReport& r = app.weather.report.area(1);
        r.rwlowerbase = c.rwlowerbase;
        r.rwupperbase = c.rwupperbase;
        // The covers follow the bases, so after sorting the 500 layer always carries 192 and the
        // 1000 layer carries 255, whichever order the report gave.
        r.rwlowercover = c.rwlowerbase < c.rwupperbase ? 192 : 255;
        r.rwuppercover = c.rwlowerbase < c.rwupperbase ? 255 : 192;
        ScriptedRandom rng = constantRandom(0.5);
        FixedClock clock(testNow);
        Generation g = generate(fs98Situation(), app, rng, clock);
        const FilePosition rec1 = g.layout.record(1);
        // Each case has 1400 as its ground: the departure elevation in the first two and the
        // destination text in the third, where departure is only 200.
        EXPECT_EQ(integerAt(g.after, rec1 + R::lowerbase), 1400 + 500);
        EXPECT_EQ(integerAt(g.after, rec1 + R::lowertop), 1400 + 500 + 200);   // + Int(0.5 x 200 + 100)
        EXPECT_EQ(integerAt(g.after, rec1 + R::upperbase), 1400 + 1000);
        EXPECT_EQ(integerAt(g.after, rec1 + R::uppertop), 1400 + 1000 + 300);  // + Int(0.5 x 200 + 200)
        // Indexing after with a position rather than position - 1 reads the byte that follows,
        // here the second cover byte that holds the eighths value.
        EXPECT_EQ(g.after[rec1 + R::lowercover], 192);
        EXPECT_EQ(g.after[rec1 + R::uppercover], 255);
    }
}

TEST(AreaGenerator, NoLowerLayerIsVisibilityStepZero)
{
    AppState app;
    app.settings = baseSettings();
    app.settings.cloudsetting = "a";
    WeatherState& weather = app.weather;
    // Values left by an earlier area must be reset rather than kept when there is no lower layer.
    weather.current.visibilityindex = 9;  // left by an earlier area
    weather.current.visibility = 258;
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    generate(fs95Situation(), app, rng, clock);
    EXPECT_EQ(weather.current.visibilityindex, 0);
    EXPECT_EQ(weather.current.visibility, 0);
    EXPECT_EQ(weather.current.visibilitytext, "Unlimited visibility");
}

TEST(AreaGenerator, VisibilityLoopThatDrawsOnlyZeroEndsAtStepOne)
{
    AppState app;
    app.settings = baseSettings();
    // The comment's claim is borne out by the result: with every draw 0 the lower base is 430 +
    // 100 = 530.
    app.settings.cloudsetting = "b";  // lower type 6 even with Rnd 0, so a lower layer exists
    WeatherState& weather = app.weather;
    // 500 zero draws, more than the visibility loop could use if it retried without end.
    ScriptedRandom rng = constantRandom(0.0, 500);
    FixedClock clock(testNow);
    Generation g = generate(fs95Situation(), app, rng, clock);
    EXPECT_EQ(weather.current.lowerbase, 530);
    EXPECT_EQ(weather.current.visibilityindex, 1);
    EXPECT_EQ(wordAt(g.after, g.layout.extraEntry(1) + AreaExtraEntry::visibility), 4000);
    // drawUntil returns the first draw its predicate accepts. When none is accepted it returns its
    // last argument, here 18.
    EXPECT_EQ(drawUntil(3, [] { return 0; }, [](int s) { return s > 0; }, 18), 18);
    int calls = 0;
    // The counter draws 1, then 2, and the predicate accepts 2 on the second call.
    EXPECT_EQ(drawUntil(3, [&] { return ++calls; }, [](int s) { return s == 2; }, 18), 2);
}

// The cloud mode lives in the shared weather state, so a run with letter d after a run with letter
// a keeps mode a and clears both layers.
TEST(AreaGenerator, NoCloudsThenRandomCloudsKeepsCloudMode)
{
    AppState app;
    app.settings = baseSettings();
    app.settings.cloudsetting = "a";
    WeatherState& weather = app.weather;
    FixedClock clock(testNow);
    ScriptedRandom first = constantRandom(0.5);
    generate(fs95Situation(), app, first, clock);
    app.settings.cloudsetting = "d";
    ScriptedRandom second = constantRandom(0.5);
    Generation g = generate(fs95Situation(), app, second, clock);
    EXPECT_EQ(weather.current.cloudmode, "a");
    EXPECT_EQ(integerAt(g.after, g.layout.record(1) + R::lowerbase), 0);
    EXPECT_EQ(integerAt(g.after, g.layout.record(1) + R::upperbase), 0);
}

// The switcher is called with the texture name only when an FSClouds folder is set. The
// multi-layer flag is cleared and the texture name recorded either way.
TEST(AreaGenerator, TextureSwitcherRunsOnlyWithAnFsCloudsFolder)
{
    for (bool folder : {false, true}) {
        AppState app;
        app.settings = baseSettings();
        if (folder)
            app.settings.fscloudsdir = "C:\\FSCLOUDS";
        WeatherState& weather = app.weather;
        weather.multilayertexture = 1;
        std::vector<std::string> switched;
        ScriptedRandom rng = constantRandom(0.5);
        FixedClock clock(testNow);
        generate(fs95Situation(), app, rng, clock, [&](const std::string& t) { switched.push_back(t); });
        EXPECT_EQ(switched, folder ? std::vector<std::string>{"multi"} : std::vector<std::string>{});
        EXPECT_EQ(weather.multilayertexture, 0);
        EXPECT_EQ(weather.current.cloudtexture, "multi");
    }
}

TEST(AreaGenerator, FileTooShortIsRefusedUntouched)
{
    TempFolder folder;
    AppState app;
    app.settings = baseSettings();
    app.programfolder = folder.path();
    SituationFixture fixture = fs95Situation();
    // The fixture's length and the bytes written both stop at 1500, which is too short for the
    // generator.
    fixture.length = 1500;
    auto bytes = fixture.bytes();
    bytes.resize(1500);
    writeFile(folder.path() / "ZIRRAK.STN", std::string(bytes.begin(), bytes.end()));
    ScriptedRandom rng = constantRandom(0.5);
    FixedClock clock(testNow);
    // The generator throws FileError and must leave the file byte for byte as written.
    EXPECT_THROW(generatearea1(app, rng, clock), FileError);
    EXPECT_EQ(readWholeFile(folder.path() / "ZIRRAK.STN"), bytes);
}

// The gust threshold lies between draws 50 and 51. The baseline's surface gust flag 1 comes from
// draw 51.
TEST(AreaGeneratorParts, GustDrawOf50IsSteady51Gusty)
{
    EXPECT_EQ(gustFlag(50), 0);
    EXPECT_EQ(gustFlag(51), 1);
}

// Both ends of each lower-type range, so a boundary moved by one in either direction fails. For
// example, 9 is type 0 and 10 is type 1.
TEST(AreaGeneratorParts, LowerTypeRanges)
{
    const std::vector<std::pair<int, int>> bounds{{0, 0},  {9, 0},  {10, 1}, {13, 1}, {14, 2}, {19, 2}, {20, 3},
                                                  {24, 3}, {25, 4}, {30, 4}, {31, 5}, {41, 5}, {42, 6}, {52, 6},
                                                  {53, 7}, {63, 7}, {64, 8}, {73, 8}, {74, 9}, {83, 9}};
    for (auto [draw, type] : bounds)
        EXPECT_EQ(lowerTypeFromDraw(draw), type) << draw;
}

TEST(AreaGeneratorParts, StoredValuesAreClampedToTheField)
{
    EXPECT_EQ(clampedByte(300), 255);
    EXPECT_EQ(clampedByte(-5), 0);
    EXPECT_EQ(clampedByte(2.5), 2);  // half to even
    EXPECT_EQ(clampedByte(std::nan("")), 0);
    EXPECT_EQ(clampedInteger(40000), 32767);
    EXPECT_EQ(clampedInteger(-40000), -32768);
    EXPECT_EQ(clampedWord(-1), 0);
    EXPECT_EQ(clampedWord(70000), 65535);
}

// ---- The real generator over many seeds ----------------------------------------------------

// Record bytes the generator never writes.
const std::set<int> neverWritten{15, 22, 23, 26, 30, 34, 38, 40, 41, 42, 43, 47,
                                 53, 65, 77, 87, 57, 69, 81, 91, 59, 71, 83, 93};

// A valid cover byte is overcast 255 or a whole number of eighths in steps of 32. For example, 160
// is five eighths.
bool isCover(int c) { return c == 255 || (c % 32 == 0 && c <= 224); }

TEST(AreaGeneratorRanges, EveryWrittenValueStaysInItsRange)
{
    // A fixed seed for picking letters keeps the 600 runs the same each time, so any failure
    // repeats.
    std::mt19937 pick(20240415);
    auto letter = [&](std::string_view letters) { return std::string(1, letters[pick() % letters.size()]); };
    // The weather state is copied into each run and copied back out after it, so state such as
    // cloud mode carries from run to run as it does in the program.
    WeatherState weather;  // kept across runs, as in the program (cloud mode carries over)
    std::set<int> visibilityWords;
    for (int step = 0; step < visibilityStepCount; ++step)
        visibilityWords.insert(visibilityStep(step).word);

    for (int run = 0; run < 600; ++run) {
        AppState app;
        app.weather = weather;
        SettingsRecord& s = app.settings;
        s = baseSettings();
        s.timesetting = letter("abcde");
        s.seasonsetting = letter("abcdef");
        s.cloudsetting = letter("abcdef");
        s.visibilitysetting = letter("abcd");
        s.conditionsetting = letter("abcde");
        s.windsetting = letter("abcdefghi");
        s.turbulencesetting = letter("abcd");
        s.thundersetting = letter("abcd");
        s.areasetting = letter("ac");
        // Snow in about one run in four, with density 1 to 3; FSClouds in about one in five.
        s.snowdensity = pick() % 4 == 0 ? letter("123") : "0";
        if (pick() % 5 == 0) {
            s.fscloudsdir = "C:\\FSCLOUDS";
            app.modes.fscloudson = 1;
        }
        const bool snow = s.snowdensity.value() > 0;
        // Odd runs use FS98 layouts with varied shifts. Even runs use FS95 layouts shifted from -1
        // to 7 by run % 9 - 1.
        SituationFixture fixture = run % 2 ? fs98Situation(run % 3, -(run % 2)) : fs95Situation(run % 9 - 1);
        // Ground altitudes of 0, 700 or 1400, so the range checks below are measured from a
        // non-zero ground too.
        fixture.altitude = static_cast<std::int16_t>((run % 3) * 700);
        if (run % 4 == 0) {  // Northern Africa, a dry region
            fixture.latitude = fsLatitude('N', 20, 0, 0);
            fixture.longitude = fsLongitude('E', 10, 0, 0);
        }
        VbRandom rng;
        rng.setState(static_cast<std::uint32_t>(run) * 2654435761u);
        // Month 1 to 12 and day 1 to 28 always form a valid date, and the hour, minute and second
        // cover their full ranges across runs.
        FixedClock clock(DateTime{2024, 1 + run % 12, 1 + run % 28, run % 24, run % 60, (run * 7) % 60, 0});
        Generation g = generate(fixture, app, rng, clock);
        // Copied back so the next run starts from the state this run left.
        weather = app.weather;
        const auto& l = g.layout;
        const auto& v = weather.current;
        const FilePosition rec1 = l.record(1);
        auto at = [&](int offset) { return int(g.after[rec1 + static_cast<FilePosition>(offset) - 1]); };
        auto word = [&](int offset) { return wordAt(g.after, rec1 + static_cast<FilePosition>(offset)); };
        auto integer = [&](int offset) { return integerAt(g.after, rec1 + static_cast<FilePosition>(offset)); };
        const int ground = fixture.altitude;
        SCOPED_TRACE("run " + std::to_string(run) + " settings " + s.timesetting + s.seasonsetting + s.cloudsetting +
                     s.visibilitysetting + s.conditionsetting + s.windsetting + s.turbulencesetting + s.thundersetting +
                     " snow " + s.snowdensity.text());

        // Only the fields of the area, its extra entry and the fixed fields change.
        std::set<FilePosition> allowed;
        // Every record offset of area 1 may change except those in neverWritten.
        for (int o = 0; o < R::size; ++o)
            if (!neverWritten.count(o))
                allowed.insert(rec1 + static_cast<FilePosition>(o));
        // Three bytes of the extra entry, the area 2 and 3 headers, and the time and date fields.
        // The year and day of year are two-byte words, so both of their bytes are allowed.
        for (FilePosition p : {l.extraEntry(1) + 16, l.extraEntry(1) + 18, l.extraEntry(1) + 19, l.header(2), l.header(3),
                               l.hour(), l.minute(), l.season(), l.year(), l.year() + 1, l.dayofyear(), l.dayofyear() + 1})
            allowed.insert(p);
        if (l.fs98()) {
            allowed.insert(l.pressure98());
            allowed.insert(l.pressure98() + 1);
        }
        // The title and description texts, with 200 bytes allowed past the description's start.
        for (FilePosition p = SituationLayout::title; p < SituationLayout::description + 200; ++p)
            allowed.insert(p);
        // Any change outside the allowed set stops this run at the first such position.
        for (auto p : changedBytes(g.before, g.after))
            ASSERT_TRUE(allowed.count(p)) << "unexpected write at " << p;

        // Time and season.
        const int hour = g.after[l.hour() - 1], minute = g.after[l.minute() - 1];
        if (s.timesetting == "a") {
            // Letter a draws a day hour from 6 to 17; the baseline's Int(0.5 x 12 + 6) = 12 falls
            // inside.
            EXPECT_TRUE(hour >= 6 && hour <= 17) << hour;
        }
        if (s.timesetting == "b") {
            EXPECT_TRUE(hour >= 18 && hour <= 22) << hour;
        }
        if (s.timesetting == "d") {
            EXPECT_TRUE(hour >= 3 && hour <= 21) << hour;
        }
        if (s.timesetting == "c" || s.timesetting == "e") {
            EXPECT_EQ(hour, clock.now().hour);
        }
        if (s.timesetting == "c") {
            EXPECT_EQ(minute, clock.now().minute);
        } else {
            // A drawn minute is Int(Rnd x 59), so it never exceeds 58.
            EXPECT_LE(minute, 58);
        }
        // Snow forces winter, season 0; otherwise the season lies from 0 to 3.
        EXPECT_LE(g.after[l.season() - 1], snow ? 0 : 3);

        // Temperature levels.
        const int t1alt = integer(R::temp1alt), t2alt = integer(R::temp2alt), t3alt = integer(R::temp3alt);
        if (s.areasetting == "c") {
            // Only area letter c writes a first temperature level, 3000 to 3999 above ground; the
            // baseline's 3930 is 430 + 3500.
            EXPECT_TRUE(t1alt - ground >= 3000 && t1alt - ground <= 3999) << t1alt;
        } else {
            EXPECT_EQ(t1alt, 0);
        }
        EXPECT_TRUE(t2alt - t1alt >= 2000 && t2alt - t1alt <= 3999);
        EXPECT_TRUE(t3alt - t2alt >= 2000 && t3alt - t2alt <= 3999);
        // A third level below 200 is raised, as in the baseline where 188 became 203.
        EXPECT_GE(at(R::temp3), 200);
        EXPECT_EQ(integer(R::surfacealt), 0);

        // Lower layer.
        const int lb = integer(R::lowerbase), lt = integer(R::lowertop), lc = at(R::lowercover + 1);
        EXPECT_TRUE(isCover(lc)) << lc;
        // The first cover byte is 255 only when overcast and 0 otherwise.
        EXPECT_EQ(at(R::lowercover), lc == 255 ? 255 : 0);
        EXPECT_LE(at(R::lowerdeviation), 99);
        if (lb == 0) {
            EXPECT_EQ(lc, 0);
            // With no lower base, the top carries the empty-sky marker between 7501 and 7550; the
            // none case writes 7526.
            EXPECT_TRUE(lt == 0 || (lt >= 7501 && lt <= 7550)) << lt;
            EXPECT_TRUE(lt != 0) << "the empty sky gets its marker";
        } else {
            // A lower layer lies 50 to 9799 above ground and is at least 3 thick; under snow its
            // base is 200 to 999 above ground.
            EXPECT_TRUE(lb - ground >= 50 && lb - ground <= 9799) << lb;
            EXPECT_TRUE(lt - lb >= 3 && lt - lb <= 4999) << lt - lb;
            if (snow) {
                EXPECT_TRUE(lb - ground >= 200 && lb - ground <= 999) << lb;
            }
        }
        if (snow) {
            EXPECT_TRUE(v.lowertype >= 6 && v.lowertype <= 8);
        }

        // Thunderstorm.
        const int stormtop = integer(R::stormtop);
        // The storm cover is written twice as one value, a third, two thirds or all of 255.
        EXPECT_EQ(at(R::stormcover), at(R::stormcover + 1));
        const int intensity = g.after[l.extraEntry(1) + AreaExtraEntry::stormintensity - 1];
        // A storm's base is the lower layer's base, and its top lies from 11001 to 12000. Without
        // snow it comes with a lower type from 5 to 8.
        if (v.thunderstorm == 1) {
            EXPECT_TRUE(stormtop >= 11001 && stormtop <= 12000) << stormtop;
            EXPECT_EQ(integer(R::stormbase), lb);
            EXPECT_TRUE(at(R::stormcover) == 85 || at(R::stormcover) == 170 || at(R::stormcover) == 255);
            EXPECT_TRUE(intensity == 108 || intensity == 144 || intensity == 180 || intensity == 216);
            if (!snow) {
                EXPECT_TRUE(v.lowertype >= 5 && v.lowertype <= 8);
            }
        } else {
            EXPECT_EQ(stormtop, 0);
            EXPECT_EQ(integer(R::stormbase), 0);
            EXPECT_EQ(at(R::stormcover), 0);
            EXPECT_EQ(intensity, 0);
        }
        if (s.thundersetting == "a") {
            EXPECT_EQ(v.thunderstorm, 0);
        }
        if (s.thundersetting == "d") {
            EXPECT_EQ(v.thunderstorm, 1);
        }

        // Upper layer.
        const int ub = integer(R::upperbase), ut = integer(R::uppertop), uc = at(R::uppercover + 1);
        EXPECT_TRUE(isCover(uc)) << uc;
        EXPECT_EQ(at(R::uppercover), uc == 255 ? 255 : 0);
        EXPECT_LE(at(R::upperdeviation), 99);
        EXPECT_EQ(at(R::upperdeviation + 1), 0);
        if (ub == 0) {
            EXPECT_EQ(ut, 0);
            EXPECT_EQ(uc, 0);
        } else {
            // An upper base lies either 800 to 9999 above ground or 50 to 99 above the lower top,
            // and always above that top.
            EXPECT_TRUE((ub - ground >= 800 && ub - ground <= 9999) || (ub - lt >= 50 && ub - lt <= 99)) << ub;
            EXPECT_GT(ub, lt);
            EXPECT_TRUE(ut - ub >= 3 && ut - ub <= 999) << ut - ub;
        }
        // Severe and stay-at-home conditions turn the cloud mode into two layers.
        if (v.cloudmode == "a" || v.cloudmode == "b" || s.cloudsetting == "e" || s.cloudsetting == "f") {
            EXPECT_EQ(ub, 0);
        }
        if (v.cloudmode == "a") {
            EXPECT_EQ(lb, 0);
            EXPECT_EQ(wordAt(g.after, l.extraEntry(1) + AreaExtraEntry::visibility), 0);
        }

        // Pressure and layout flag.
        const int pressure = word(R::pressure);
        // The pressure word is millibars x 16, so it is a multiple of 16: 16160 is 1010 mb.
        EXPECT_EQ(pressure % 16, 0);
        EXPECT_TRUE(pressure / 16 >= 980 && pressure / 16 <= 1039) << pressure;
        // With both covers at four eighths (128) or less, pressure stays at or below 1012 mb.
        if (lc < 129 && uc < 129) {
            EXPECT_LE(pressure / 16, 1012);
        }
        EXPECT_EQ(at(R::layoutflag), l.fs98() ? 1 : 0);
        if (l.fs98()) {
            // FS98 files hold a second pressure field that must equal the record's word.
            EXPECT_EQ(wordAt(g.after, l.pressure98()), pressure);
        }

        // Winds.
        const std::array<int, 4> dir{R::wind0dir, R::wind1dir, R::wind2dir, R::wind3dir};
        const std::array<int, 4> turb{R::wind0turb, R::wind1turb, R::wind2turb, R::wind3turb};
        const std::array<int, 4> gust{R::wind0gust, R::wind1gust, R::wind2gust, R::wind3gust};
        const std::array<int, 4> speed{R::wind0speed, R::wind1speed, R::wind2speed, R::wind3speed};
        EXPECT_LE(at(R::wind0dir), 254);
        for (int layer = 0; layer < 4; ++layer) {
            // Each direction is stored twice. Neighbouring layers differ by at most 9 after
            // wrapping at 255, so 250 followed by 4 passes as 4 - 250 + 255 = 9.
            EXPECT_EQ(at(dir[layer]), at(dir[layer] + 1));
            if (layer > 0) {
                int d = at(dir[layer]) - at(dir[layer - 1]);
                EXPECT_TRUE(std::abs(d) <= 9 || std::abs(d - 255) <= 9 || std::abs(d + 255) <= 9) << d;
            }
            // The surface layer's turbulence is capped lower than that of the upper layers.
            EXPECT_LE(at(turb[layer]), layer == 0 ? 89 : 161);
            EXPECT_LE(at(gust[layer]), 1);
            // Letters a, d and g are steady, so every gust flag is 0; b, e and h are gusty, so
            // every flag is 1.
            if (std::string_view("adg").find(s.windsetting) != std::string_view::npos) {
                EXPECT_EQ(at(gust[layer]), 0);
            }
            if (std::string_view("beh").find(s.windsetting) != std::string_view::npos) {
                EXPECT_EQ(at(gust[layer]), 1);
            }
            // Turbulence letter a clears every layer unless severe or stay-at-home conditions,
            // which set their own turbulence.
            if (s.turbulencesetting == "a" && s.conditionsetting != "c" && s.conditionsetting != "d") {
                EXPECT_EQ(at(turb[layer]), 0);
            }
        }
        const int s0 = at(R::wind0speed);
        if (std::string_view("def").find(s.windsetting) != std::string_view::npos) {
            EXPECT_TRUE(s0 >= 10 && s0 <= 14) << s0;
        } else if (std::string_view("ghi").find(s.windsetting) != std::string_view::npos) {
            EXPECT_TRUE(s0 >= 15 && s0 <= 19) << s0;
        } else {
            EXPECT_LE(s0, 19);
        }
        // Speeds never fall with height, and each step has its own cap. The baseline's 4, 12, 20
        // and 30 step by 8, 8 and 10.
        EXPECT_TRUE(at(speed[1]) - s0 >= 0 && at(speed[1]) - s0 <= 16);
        const int up2 = at(speed[2]) - at(speed[1]);
        EXPECT_TRUE(up2 >= 0 && up2 <= 32) << up2;
        EXPECT_TRUE(at(speed[3]) - at(speed[2]) >= 0 && at(speed[3]) - at(speed[2]) <= 19);
        // Top heights sit mainly in the high byte. Layers 1 to 3 have a zero low byte, and each
        // base above the surface repeats the top of the layer below.
        EXPECT_TRUE(at(R::wind0top + 1) >= 1 && at(R::wind0top + 1) <= 2);
        EXPECT_LE(at(R::wind0top), 254);
        EXPECT_EQ(at(R::wind1top), 0);
        EXPECT_TRUE(at(R::wind1top + 1) >= 2 && at(R::wind1top + 1) <= 10);
        EXPECT_EQ(at(R::wind2top), 0);
        EXPECT_TRUE(at(R::wind2top + 1) >= 10 && at(R::wind2top + 1) <= 24);
        EXPECT_EQ(at(R::wind3top), 0);
        EXPECT_TRUE(at(R::wind3top + 1) >= 24 && at(R::wind3top + 1) <= 50);
        EXPECT_EQ(word(R::wind1base), word(R::wind0top));
        EXPECT_EQ(word(R::wind2base), word(R::wind1top));
        EXPECT_EQ(word(R::wind3base), word(R::wind2top));

        // Visibility.
        const int vis = wordAt(g.after, l.extraEntry(1) + AreaExtraEntry::visibility);
        // The visibility word must be one of the step table's words, and 0 exactly when there is
        // no lower layer; memory must match the file.
        EXPECT_TRUE(visibilityWords.count(vis)) << vis;
        EXPECT_EQ(vis == 0, lb == 0);
        EXPECT_EQ(v.visibility, vis);
        if (lb != 0) {
            // With a lower layer the step lies from 1 to 18, and snow keeps it at 9 or below.
            EXPECT_TRUE(v.visibilityindex >= 1 && v.visibilityindex <= 18);
            if (snow) {
                EXPECT_LE(v.visibilityindex, 9);
            }
        }

        // Fine conditions without storm, snow or FSClouds textures.
        const bool dryRandom = v.regionname == "Northern Africa" && s.visibilitysetting == "d";
        if (s.conditionsetting == "b" && v.thunderstorm == 0 && !snow && app.modes.fscloudson == 0 &&
            s.cloudsetting != "e" && s.cloudsetting != "f" && !dryRandom) {
            // Fine conditions keep the lower type at 3 or below, both covers at three eighths (96)
            // or less, and the visibility step from 1 to 4.
            EXPECT_LE(v.lowertype, 3);
            EXPECT_LE(lc, 96);
            EXPECT_LE(uc, 96);
            if (lb != 0) {
                EXPECT_TRUE(v.visibilityindex >= 1 && v.visibilityindex <= 4);
            }
        }
    }
}

}  // namespace
}  // namespace zr
