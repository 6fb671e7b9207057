/*
 * Tests how one route location is shown and edited, and that the live loop flies the edits. Route
 * builds a two-location route in either unit setting. fillLocationView turns one entry into the
 * text boxes the window shows. Editing loads those texts into a LocationEditor and feeds its
 * Change handlers through a setter that re-enters as the window's sliders do. Writes to the
 * situation go to a sentinel-filled working file in a temporary folder, so each test can tell
 * route-entry edits from working-file edits.
 */
#include "live/location_weather.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "live/live_loop.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/live_window_doubles.h"
#include "tests/fixtures/recording_live_link.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

// The second location's line; its airport box shows the text up to the first comma.
const std::string alphaLine = "Alpha,N475000,E0080000,500,128.40,";

// A two-location route as route planning leaves it, with the working file's time and season.
struct Route {
    AppState app;
    // Setting "b" shows heights in feet and "a" in metres, as the fill test's unit labels confirm.
    explicit Route(const char* unitsetting = "b")
    {
        fixtures::fillTwoLocationRoute(app);
        app.live.locationlines = {"Departure Airport", alphaLine};
        app.settings.unitsetting = unitsetting;
        app.live.route[0].visibilitytext = "Visibility 16 km (10 mi)";
        app.weather.location.stnhour = 14;
        app.weather.location.stnminute = 5;
        app.weather.current.seasonindex = 2;
    }
    RouteLocation& entry(int i) { return app.live.route[static_cast<std::size_t>(i)]; }
};

// ---- The fill ---------------------------------------------------------------------------------

TEST(LocationFill, ShowsTheEntryInTheUnitsOfTheSettings)
{
    // Each box number with the text expected in metres and in feet. Only heights differ: for
    // example 3000 ft shows as 914 m.
    struct Box {
        int box;
        const char* metres;
        const char* feet;
    } boxes[] = {
        {3, "15", "15"},          {4, "59", "59"},          {5, "1013", "1013"},
        {6, "29.9", "29.9"},      {26, "914", "3000"},      {27, "1524", "5000"},
        {30, "6097", "20000"},    {31, "6707", "22000"},    {28, "25", "25"},
        {32, "12", "12"},         {29, "cumulus", "cumulus"}, {33, "cirrus", "cirrus"},
        {11, "457", "1500"},      {14, "2743", "9000"},     {17, "5487", "18000"},
        {8, "8", "8"},            {10, "20", "20"},         {13, "35", "35"},
        {16, "50", "50"},         {7, "270", "270"},        {9, "280", "280"},
        {12, "290", "290"},       {15, "300", "300"},       {18, "steady", "steady"},
        {19, "steady", "steady"}, {20, "gusty", "gusty"},   {21, "steady", "steady"},
        {22, "1", "1"},           {23, "0", "0"},           {24, "2", "2"},
        {25, "0", "0"},           {34, " 16 km (10 mi)", " 16 km (10 mi)"},
        {38, "Departure Airport , Central Europe", "Departure Airport , Central Europe"},
        {36, "N", "N"},           {39, "47", "47"},         {40, "20", "20"},
        {41, "00", "00"},         {42, "E", "E"},           {43, "007", "007"},
        {44, "54", "54"},         {45, "00", "00"},         {37, "14", "14"},
        {2, "5", "5"},            {1, "Summer", "Summer"},  {35, "", ""},
    };
    // The same entry is filled under both settings, so every difference comes from the unit
    // setting alone.
    for (bool feet : {false, true}) {
        Route r(feet ? "b" : "a");
        const auto view = fillLocationView(r.app, 0);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->unitLabel, feet ? "ft" : "m");
        // Two label fields are checked, and only one of them carries a trailing space.
        EXPECT_EQ(view->unitlabel, feet ? "ft " : "m ");
        for (const Box& b : boxes)
            EXPECT_EQ(view->text[static_cast<std::size_t>(b.box)], feet ? b.feet : b.metres)
                << "Text" << b.box << (feet ? " feet" : " metres");
    }
}

TEST(LocationFill, AirportBoxTakesTheLineUpToItsFirstComma)
{
    struct Case {
        std::string line;
        const char* shown;
    } cases[] = {
        {alphaLine, "Alpha,  Central Europe"},
        {"Departure Airport", "Departure Airport , Central Europe"},
        {"", " , Central Europe"},  // the placeholder location's empty line in setting "a"
        {",N1,E1", ",  Central Europe"},
    };
    // No comma keeps the whole line and adds " , Central Europe". With a comma, the text up to and
    // including it is followed by two spaces.
    for (const Case& c : cases) {
        Route r;
        r.app.live.locationlines[1] = c.line;
        EXPECT_EQ(fillLocationView(r.app, 1)->text[38], c.shown) << c.line;
    }
}

// 100 turbulence shows as Int(100 / 32) = 3. A gust code that is neither steady nor gusty and a
// season index past the known seasons both leave their boxes empty.
TEST(LocationFill, TurbulenceGustAndSeasonEdges)
{
    Route r;
    r.entry(1).wind0turb = 100;  // shows Int(100 / 32)
    r.entry(1).wind1gust = 2;    // neither steady nor gusty: the box stays empty
    r.app.weather.current.seasonindex = 7;
    const auto view = fillLocationView(r.app, 1);
    EXPECT_EQ(view->text[22], "3");
    EXPECT_EQ(view->text[18], "gusty");
    EXPECT_EQ(view->text[19], "");
    EXPECT_EQ(view->text[1], "");
    // The visibility box shows the text from its 11th character on: "Visibility 16 km (10 mi)"
    // gives " 16 km (10 mi)".
    EXPECT_EQ(view->text[34], "");  // "3 miles" has no 11th character
}

TEST(LocationFill, NothingForAnIndexThatIsNoLocation)
{
    Route r;
    // Indices 50 and below need a line to exist. Index 51 and above give nothing even when more
    // lines exist, as the resize to 60 below shows.
    for (int index : {-1, 2, 50, 51, 1000})
        EXPECT_FALSE(fillLocationView(r.app, index)) << index;
    r.app.live.locationlines.resize(60, "X,");
    EXPECT_TRUE(fillLocationView(r.app, 50));
    EXPECT_FALSE(fillLocationView(r.app, 51));
}

// ---- The edit mode --------------------------------------------------------------------------

// An editor on one location whose Change handlers re-enter as the window's sliders do, and
// whose situation writes go to a sentinel-filled working file.
struct Editing {
    // Holds the working file; it is declared before route and editor so it outlives both.
    TempFolder tmp;
    Route route;
    // Supplies the random draws the editor takes when it makes a new temperature profile; tests
    // push exactly what they expect to be used.
    ScriptedRandom rng;
    // Optional so the editor is built only after the working file exists and the write callback
    // can capture this.
    std::optional<LocationEditor> editor;
    LocationEditor::SetSlider set;
    // Counts situation writes; slider edits of the route entry must leave it at 0.
    int writes = 0;

    // The fs98 flag picks which situation layout is written, and therefore which byte offsets a
    // later edit patches.
    Editing(const char* unitsetting, int index, bool fs98 = true) : route(unitsetting)
    {
        AppState& app = route.app;
        app.modes.fs98 = fs98 ? 1 : 0;
        app.programfolder = tmp.path();
        app.settings.targetstnfile = "ZIRRAK.STN";
        (fs98 ? fs98Situation() : fs95Situation()).writeTo(file());
        editor.emplace(app, index, rng, [this](const PatchSet& p) {
            ++writes;
            p.applyTo(file());
        });
        editor->load(fillLocationView(app, index)->text);
        // Calls change only when the slider would really move, as a real slider raises Change only
        // on a new value. This stops cascading edits from looping forever.
        set = [this](int n, int v) {
            if (editor->sliderValue(n) != v)
                editor->change(n, v, set);
        };
    }
    std::filesystem::path file() const { return tmp.path() / "ZIRRAK.STN"; }
    RouteLocation& entry(int i) { return route.entry(i); }
};

TEST(LocationEdit, EachSliderStoresIntoTheEntryInItsUnits)
{
    struct Case {
        const char* name;
        const char* units;
        int slider, value;
        std::function<double(const RouteLocation&)> field;
        double stored;
        int box;
        const char* shown;
    } cases[] = {
        {"pressure", "b", 4, 1020, [](auto& e) { return e.pressuremb; }, 1020, 6, "30.1"},
        {"surface direction", "b", 5, 270, [](auto& e) { return e.wind0dir; }, 270, 7, "270"},
        {"layer 3 direction", "b", 8, 359, [](auto& e) { return e.wind3dir; }, 359, 15, "359"},
        {"surface speed", "b", 9, 17, [](auto& e) { return e.wind0speed; }, 17, 8, "17"},
        {"layer 2 speed", "b", 11, 80, [](auto& e) { return e.wind2speed; }, 80, 13, "80"},
        {"turbulence 3 is 96", "b", 16, 3, [](auto& e) { return e.wind0turb; }, 96, 22, "3"},
        {"turbulence 7", "b", 19, 7, [](auto& e) { return e.wind3turb; }, 224, 25, "7"},
        {"lower base in feet", "b", 20, 1000, [](auto& e) { return e.lowerbaseft; }, 1000, 26, "1000"},
        {"lower base 1000 m is 3280 ft", "a", 20, 1000, [](auto& e) { return e.lowerbaseft; }, 3280, 26, "1000"},
        {"lower base above the top raises it", "b", 20, 6000, [](auto& e) { return e.lowertopft; }, 6001, 27,
         "6001"},
        // 2000 ft show as 609 m, which store as Int(609 x 3.28) ft.
        {"lower top in metres stores the base from its box", "a", 22, 2000, [](auto& e) { return e.lowerbaseft; },
         1997, 26, "609"},
        {"lower top below the base lowers it", "b", 22, 100, [](auto& e) { return e.lowerbaseft; }, 99, 26, "99"},
        {"upper base", "b", 21, 21000, [](auto& e) { return e.upperbaseft; }, 21000, 30, "21000"},
        {"upper top", "b", 23, 30000, [](auto& e) { return e.uppertopft; }, 30000, 31, "30000"},
        {"lower cover 8", "b", 24, 8, [](auto& e) { return e.lowercoveroctas; }, 8, 28, "100"},
        {"upper cover 7", "b", 25, 7, [](auto& e) { return e.uppercoveroctas; }, 7, 32, "87"},
        // Int(600 x 3.28) is 1967 in double arithmetic.
        {"surface top in metres", "a", 13, 600, [](auto& e) { return e.wind0topft; }, 1967, 11, "600"},
        {"layer 2 top", "b", 15, 20000, [](auto& e) { return e.wind2topft; }, 20000, 17, "20000"},
        {"visibility step 0 is 40 miles", "b", 26, 0, [](auto& e) { return e.visibilitymiles; }, 40, 34,
         "unlimited"},
        {"visibility step 1 is 40 miles too", "b", 26, 1, [](auto& e) { return e.visibilitymiles; }, 40, 34,
         "64 km (40 mi)"},
        {"visibility step 9", "b", 26, 9, [](auto& e) { return e.visibilitymiles; }, 2.58, 34, "4.8 km (3 mi)"},
        {"visibility step 18", "b", 26, 18, [](auto& e) { return e.visibilitymiles; }, 0.06, 34,
         "100 m (1/16 mi)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh editor on location 1, so cascades from one case cannot leak
        // into the next.
        Editing e(c.units, 1);
        const RouteLocation before = e.entry(1);
        // Passing set lets the handler move other sliders, such as a top raised above a new base,
        // through the same Change path.
        e.editor->change(c.slider, c.value, e.set);
        EXPECT_DOUBLE_EQ(c.field(e.entry(1)), c.stored);
        EXPECT_EQ(e.editor->text(c.box), c.shown);
        // The other location and the working file are left alone; texts the window shows but
        // does not store stay as generated.
        EXPECT_EQ(e.entry(0).pressuremb, 1013);
        // Location 0 keeps its fixture values of 1013 mb and 3000 ft.
        EXPECT_EQ(e.entry(0).lowerbaseft, 3000);
        EXPECT_EQ(e.entry(1).visibilitytext, before.visibilitytext);
        EXPECT_EQ(e.entry(1).surfacetempc2, before.surfacetempc2);
        EXPECT_EQ(e.writes, 0);
    }
}

TEST(LocationEdit, AStoredChangeShowsWhenTheLocationIsShownAgain)
{
    Editing e("a", 1);
    e.editor->change(5, 270, e.set);
    e.editor->change(20, 1000, e.set);
    e.editor->change(16, 3, e.set);
    // Refilling from the entry shows the stored values: 3280 ft comes back as 1000 in metres and
    // 96 turbulence as 3.
    const auto again = fillLocationView(e.route.app, 1);
    EXPECT_EQ(again->text[7], "270");
    EXPECT_EQ(again->text[26], "1000");  // 3280 ft
    EXPECT_EQ(again->text[22], "3");     // 96
}

TEST(LocationEdit, RaisingTheSurfaceTopCarriesBothLayers)
{
    Editing e("b", 0);
    // Raising the surface top to 21000 pushes the layer 1 and layer 2 sliders up through set, and
    // all three tops are stored.
    e.editor->change(13, 21000, e.set);
    EXPECT_EQ(e.editor->sliderValue(14), 21000);
    EXPECT_EQ(e.editor->sliderValue(15), 21000);
    EXPECT_EQ(e.entry(0).wind0topft, 21000);
    EXPECT_EQ(e.entry(0).wind1topft, 21000);
    EXPECT_EQ(e.entry(0).wind2topft, 21000);
}

TEST(LocationEdit, TemperatureStoresDegreesFAndDrawsANewProfile)
{
    Editing e("b", 1);
    // Six draws are queued, and remaining() must reach 0 afterwards, so the temperature change
    // uses exactly six.
    for (double r : {0.125, 0.25, 0.375, 0.5, 0.625, 0.75})
        e.rng.push(r);
    // -5 C shows 23 F in its box and is stored as degrees F.
    e.editor->change(3, -5, e.set);
    const RouteLocation& l = e.entry(1);
    EXPECT_EQ(e.editor->text(3), "-5");
    EXPECT_EQ(e.editor->text(4), "23");
    EXPECT_EQ(l.surfacetempf, 23);
    EXPECT_EQ(l.temp1altft, 3125);
    EXPECT_EQ(l.temp1f, 19);
    EXPECT_EQ(l.temp2altft, 5875);
    EXPECT_EQ(l.temp2f, 11);
    EXPECT_EQ(l.temp3altft, 9125);
    EXPECT_EQ(l.temp3f, -1);
    // The stored Celsius value is not recomputed from the new temperature.
    EXPECT_EQ(l.surfacetempc2, 10);  // the degrees C stay as generated
    EXPECT_EQ(e.rng.remaining(), 0u);
}

TEST(LocationEdit, SeasonHourAndMinuteGoToTheWorkingFileOnly)
{
    struct Case {
        int slider, value;
        FilePosition fs95, fs98;
        int box;
        const char* shown;
    } cases[] = {{27, 3, 663, 487, 1, "Autumn"}, {1, 7, 586, 422, 37, "7"}, {2, 45, 587, 423, 2, "45"}};
    // Each case runs against both situation layouts, because the byte offsets differ between them.
    for (bool fs98 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.slider) + (fs98 ? " FS98" : " FS95"));
            Editing e("b", 1, fs98);
            const auto before = readWholeFile(e.file());
            const RouteLocation entry = e.entry(1);
            e.editor->change(c.slider, c.value, e.set);
            const FilePosition at = fs98 ? c.fs98 : c.fs95;
            // Exactly one byte of the working file changes. It sits at at - 1, so the FilePosition
            // values are 1-based.
            EXPECT_EQ(changedBytes(before, e.file()), std::vector<std::uint64_t>{at});
            EXPECT_EQ(readWholeFile(e.file())[at - 1], c.value);
            EXPECT_EQ(e.editor->text(c.box), c.shown);
            EXPECT_EQ(e.entry(1).pressuremb, entry.pressuremb);
            // Season and hour in memory keep their values; only the working file carries the
            // change.
            EXPECT_EQ(e.route.app.weather.current.seasonindex, 2);
            EXPECT_EQ(e.route.app.weather.location.stnhour, 14);
        }
    }
}

TEST(LocationEdit, ABadTypedValueIsNotStoredAndTheLastGoodOneIsShown)
{
    struct Case {
        int box;
        const char* typed;
        int slider;
        // The typed value only reaches wind1topft once slider 13 has moved. Valid text up to
        // 107479 is stored; non-numeric, negative, exponent and 107480 text leave the previous
        // 9000, which the box then shows again.
        double stored;  // wind1topft after HScroll13 moved to 1600, or wind1speed
        const char* shown;
    } cases[] = {
        {14, "9500", 13, 9500, "9500"},   {14, "x", 13, 9000, "9000"},         {14, "-1", 13, 9000, "9000"},
        {14, "1e9", 13, 9000, "9000"},    {14, "107479", 13, 107479, "107479"}, {14, "107480", 13, 9000, "9000"},
        {10, "300", 10, 0, "0"},  // the speed box takes the slider's value on its own Change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        Editing e("b", 0);
        e.editor->typed(c.box, c.typed);
        e.editor->change(c.slider, c.slider == 13 ? 1600 : 0, e.set);
        EXPECT_EQ(c.slider == 13 ? e.entry(0).wind1topft : e.entry(0).wind1speed, c.stored);
        EXPECT_EQ(e.editor->text(c.box), c.shown);
    }
}

TEST(LocationEdit, TheEditorKeepsItsOwnLocation)
{
    Editing e("b", 1);
    // The editor was built for index 1, and changing the route list's selection must not redirect
    // its writes.
    e.route.app.live.selectedlocation = 0;  // another line highlighted in the route list
    e.editor->change(20, 1200, e.set);
    EXPECT_EQ(e.entry(1).lowerbaseft, 1200);
    // The top stays at the fixture's 4500 because 1200 is still below it.
    EXPECT_EQ(e.entry(1).lowertopft, 4500);
    EXPECT_EQ(e.entry(0).lowerbaseft, 3000);
    EXPECT_EQ(e.entry(0).lowertopft, 5000);
}

// ---- The live loop flies what was edited ------------------------------------------------------

TEST(LocationEdit, TheLiveLoopSendsTheEditedValues)
{
    // Metres setting, so the lower base 1000 reaches the link as 3280 ft. Pressure 999 is set
    // before the temperature change, and the draws for its new profile are queued just before it.
    Editing e("a", 0);
    e.editor->change(6, 123, e.set);    // layer 1 direction
    e.editor->change(10, 44, e.set);    // layer 1 speed
    e.editor->change(17, 2, e.set);     // layer 1 turbulence
    e.editor->change(20, 1000, e.set);  // lower base 1000 m
    e.editor->change(26, 9, e.set);     // 2.58 miles
    e.editor->change(4, 999, e.set);
    for (int i = 0; i < 6; ++i)
        e.rng.push(0.5);
    e.editor->change(3, 20, e.set);     // 68 F and a new profile

    AppState& app = e.route.app;
    RecordingLiveLink link;
    // A fixed clock and a scripted position near the route airport make the run's choices
    // repeatable.
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    link.clock = &clock;
    link.answerFor = [](const std::string& name) {
        if (name == "get_curr_lat")
            return fixtures::routeAirportLatDeg - 0.1;
        if (name == "get_curr_lon")
            return fixtures::routeAirportLonDeg;
        return 1000.0;
    };
    // All-zero draws, which the name takes to mean no showers are added to what is sent.
    ScriptedRandom noShowers{0, 0, 0, 0, 0, 0, 0, 0};
    YieldingWindow window;
    NoRunSeams seams;
    LiveRun run(app, link, noShowers, clock, window, seams);
    // The first yield stops the run, and start() then ends with ProgramEnd, so one pass of updates
    // is recorded.
    window.onYield = [&run] { run.stop(); };
    run.load();
    EXPECT_THROW(run.start(), ProgramEnd);

    const RouteLocation& l = e.entry(0);
    // The layer 1 speed 44 and direction 123 appear as edited, so the loop reads the edited entry
    // rather than a copy made earlier.
    EXPECT_EQ(link.lastOf("upd_wind1").args, (std::vector<double>{1500, 9000, 44, 123, 64, 0}));
    EXPECT_EQ(link.lastOf("upd_cloud1").args, (std::vector<double>{3280, 4998, 2, 30, 0, 0, 1}));
    EXPECT_EQ(link.lastOf("upd_visib").args, std::vector<double>{2.58});
    EXPECT_EQ(link.lastOf("upd_temps").args,
              (std::vector<double>{0, 68, l.temp1altft, l.temp1f, l.temp2altft, l.temp2f, l.temp3altft, l.temp3f, 999}));
}

}  // namespace
}  // namespace zr
