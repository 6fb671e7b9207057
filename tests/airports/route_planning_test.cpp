/*
 * Tests RoutePlanning, which builds a route of locations from airport lines chosen in the airport
 * window. It generates weather for each location and updates AppState, the window view and the
 * working situation file. The fixture wires it to a scripted UI, a fixed clock, a random source, a
 * link and seams that record each call by name. The tests then check the messages shown, the seam
 * calls in order, the stored route entries and the leg captions. Airport lines are
 * comma-separated, with the name, latitude, longitude and elevation first. The last test checks
 * the unit conversions storegeneratedweather makes into a RouteLocation.
 */
#include "airports/route_planning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "airports/airport_line.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/weather/generator_cases.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

const std::string alpha = "Alpha,N500000,E0080000,100,128.40,90";
const std::string bravo = "bravo,N510000,E0080000,200,118.05,";  // 111 km north of Alpha

// Records each seam call by name in call order; placesnowscenery also records the snow airport
// number held in the state at the moment of the call.
class RecordingPlanningSeams : public RoutePlanningSeams, public CallRecorder {
public:
    const AppState* state = nullptr;
    std::vector<int> snowairports;

    void locationListChanged() override { record("locationListChanged"); }
    void placesnowscenery() override
    {
        // Reads the shared state through the pointer that SetUp sets before any call can arrive.
        snowairports.push_back(state->run.snowairport);
        record("placesnowscenery");
    }
    void unloadAirportWindow() override { record("unloadAirportWindow"); }
    void openLiveWindow() override { record("openLiveWindow"); }
};

class RoutePlanningTest : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{testNow};
    AirspeedLink link;
    RecordingPlanningSeams seams;
    AirportWindowView view;
    SituationFixture aircraft = fs98Situation();  // N4744 E00833, 430 m
    fs::path working;
    std::unique_ptr<RoutePlanning> planning;

    // Selects airport setting "c" and the fs98 mode, and writes the aircraft's situation to
    // ZIRRAK.STN as the working file. The seams get the state before RoutePlanning is built.
    void SetUp() override
    {
        state.programfolder = tmp.path();
        state.settings = baseSettings();
        state.settings.airportsetting = "c";
        state.settings.ipcsetting = "yes";
        state.modes.moreareas = 1;
        state.modes.fs98 = 1;
        working = aircraft.writeTo(tmp.path() / "ZIRRAK.STN");
        seams.state = &state;
        planning = std::make_unique<RoutePlanning>(state, ui, rng, clock, link, seams);
        view.command8Enabled = false;  // as the window's load leaves it in route mode
    }

    // Simulates choosing one airport line in the window.
    void press(const std::string& line) { planning->selectAirport(view, line); }
    // at() throws for a position past the route table, so a test reading too far fails loudly.
    const RouteLocation& entry(int i) const { return state.live.route.at(static_cast<std::size_t>(i)); }
    int routecount() const { return state.airportchoice.routecount; }
};

TEST_F(RoutePlanningTest, FirstPressAddsTheDepartureAndTheAirport)
{
    press(alpha);
    // Two entries: a departure placeholder for the aircraft, then the chosen airport, each
    // announced by its own locationListChanged.
    EXPECT_EQ(routecount(), 2);
    EXPECT_EQ(state.live.locationlines, (std::vector<std::string>{"Departure Airport", alpha}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"locationListChanged", "locationListChanged"}));
    EXPECT_TRUE(ui.shown.empty());

    // Entry 0 holds the first chosen airport's position texts and entry 1 none.
    EXPECT_EQ(entry(0).lat, "N500000");
    EXPECT_EQ(entry(0).lon, "E0080000");
    EXPECT_EQ(entry(1).lat, "");
    EXPECT_EQ(entry(1).lon, "");

    // Location 0 is the aircraft, location 1 the airport.
    EXPECT_EQ(entry(0).nsletter, "N");
    EXPECT_EQ(entry(0).latdeg, "47");
    EXPECT_EQ(entry(0).ewletter, "E");
    EXPECT_EQ(entry(0).londeg, "008");
    EXPECT_EQ(entry(0).elevationtext, "430");
    EXPECT_EQ(entry(1).nsletter, "N");
    EXPECT_EQ(entry(1).latdeg, "50");
    EXPECT_EQ(entry(1).londeg, "008");
    EXPECT_EQ(entry(1).elevationtext, "100");
    EXPECT_EQ(entry(0).regionname, "Central Europe");
    EXPECT_EQ(entry(1).regionname, "Central Europe");

    // Both locations carry generated weather.
    for (int i : {0, 1}) {
        EXPECT_GE(entry(i).pressuremb, 980) << i;
        EXPECT_FALSE(entry(i).visibilitytext.empty()) << i;
        EXPECT_GT(entry(i).visibilitymiles, 0) << i;
    }

    // The first leg runs from the aircraft near N47 to Alpha at N50, well over 250 km. It is
    // stored once as firstlegdistance, and the link and the situation header are left untouched.
    const AirportChoice& c = state.airportchoice;
    EXPECT_EQ(c.firstlegset, 1);
    EXPECT_GT(c.legdistance, 250);  // the aircraft to Alpha
    EXPECT_DOUBLE_EQ(state.live.firstlegdistance, c.legdistance);
    EXPECT_EQ(view.Label7, distanceCaption(c.legdistance));
    EXPECT_EQ(view.destination.name, "Alpha");
    EXPECT_EQ(view.departure.elevation, "430");
    EXPECT_EQ(view.departure.latDeg, "47");
    EXPECT_TRUE(view.command8Enabled);
    EXPECT_EQ(state.run.writestnheader, 0);
    EXPECT_TRUE(link.calls.empty());

    // The departure's generation wrote the situation's title.
    const auto title = readBytes(working, SituationLayout::title, situationTitle.size());
    EXPECT_EQ(std::string(title.begin(), title.end()), situationTitle);
}

TEST_F(RoutePlanningTest, DuplicateIsRefusedAndTheNextAirportMeasuresFromThePreviousOne)
{
    press(alpha);
    const auto afterFirst = readWholeFile(working);
    const double firstleg = state.live.firstlegdistance;

    // Pressing the same line again shows a message and sets duplicateairport, but adds no entry
    // and sends no list change.
    press(alpha);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "You have already created weather for this airport!");
    EXPECT_EQ(ui.shown[0].title, "Hey!");
    EXPECT_EQ(ui.shown[0].icon, Icon::Information);
    EXPECT_EQ(state.live.duplicateairport, 1);
    EXPECT_EQ(routecount(), 2);
    EXPECT_EQ(seams.count("locationListChanged"), 2);

    // The next accepted airport clears the duplicate flag and measures its leg from Alpha: one
    // degree of latitude gives 111 km, captioned as 68 miles.
    press(bravo);
    EXPECT_EQ(state.live.duplicateairport, 0);
    EXPECT_EQ(routecount(), 3);
    EXPECT_EQ(state.live.locationlines.back(), bravo);
    EXPECT_EQ(entry(2).lat, "N510000");
    EXPECT_EQ(entry(2).elevationtext, "200");
    EXPECT_EQ(state.airportchoice.legdistance, 111);
    EXPECT_EQ(view.Label7, "111  km / 68  miles");
    EXPECT_EQ(view.Label5, "Previous Airport");
    EXPECT_EQ(view.departure.name, "Alpha");
    EXPECT_EQ(view.departure.latDeg, "50");
    EXPECT_EQ(view.destination.name, "bravo");
    // Only the first leg sets firstlegdistance; later legs leave it alone.
    EXPECT_DOUBLE_EQ(state.live.firstlegdistance, firstleg);
    // Later locations leave the working file alone.
    EXPECT_EQ(readWholeFile(working), afterFirst);
}

TEST_F(RoutePlanningTest, ElevationIsStoredInMetresWhateverTheBoxesShow)
{
    // Setting "b" shows feet in the boxes: 100 m shows as 328 and 430 m as Int(3.28 x 430) = 1410,
    // while the entries keep metres.
    state.settings.unitsetting = "b";
    press(alpha);
    EXPECT_EQ(entry(1).elevationtext, "100");
    EXPECT_EQ(view.destination.elevation, "328");
    EXPECT_EQ(entry(0).elevationtext, "430");
    EXPECT_EQ(view.departure.elevation, "1410");  // Int(3.28 x 430)
}

TEST_F(RoutePlanningTest, SettingAStartsWithTheDepartureAndThePlaceholder)
{
    // Setting "a" builds the route without a press: the departure and an empty placeholder placed
    // at S89 W179. The live window then opens at once and the selection is ended.
    state.settings.airportsetting = "a";
    state.settings.snowdensity = "2";
    planning->beidepaira(view);
    EXPECT_EQ(routecount(), 2);
    EXPECT_EQ(state.live.locationlines, (std::vector<std::string>{"Departure Airport", ""}));
    EXPECT_EQ(entry(0).lat, "S890000");
    EXPECT_EQ(entry(0).lon, "W1790000");
    EXPECT_EQ(entry(1).lat, "");
    EXPECT_EQ(entry(1).nsletter, "S");
    EXPECT_EQ(entry(1).latdeg, "89");
    EXPECT_EQ(entry(1).ewletter, "W");
    EXPECT_EQ(entry(1).londeg, "179");
    EXPECT_EQ(entry(1).elevationtext, "0");
    EXPECT_EQ(entry(0).latdeg, "47");
    EXPECT_EQ(entry(0).elevationtext, "0");  // no departure line: Val("") is 0
    EXPECT_EQ(view.destination.name, "NOWHERE");
    EXPECT_EQ(seams.calls,
              (std::vector<std::string>{"locationListChanged", "locationListChanged", "openLiveWindow"}));
    EXPECT_EQ(state.live.selectionended, 1);
    EXPECT_DOUBLE_EQ(state.live.firstlegdistance, 0);
    EXPECT_FALSE(view.command8Enabled);
}

TEST_F(RoutePlanningTest, PressWithoutSelectionAddsNothing)
{
    // An empty selection shows the no-destination message and leaves the route, the seams and the
    // first leg untouched.
    press("");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, std::string(noDestinationMessage));
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(routecount(), 0);
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_FALSE(view.command8Enabled);
    EXPECT_EQ(state.airportchoice.firstlegset, 0);
}

TEST_F(RoutePlanningTest, ALineWhoseValuesDoNotFitAddsNothing)
{
    // Each line has a value that does not fit: a longitude with letters among its digits, an
    // elevation of 99999, or fields missing before an exponent. Each shows its unusable-airport
    // message and adds nothing, even after a route exists.
    const std::string evil = "Evil Field,N472000,E5E60000,1000,118.10,";
    const std::string high = "High,N500000,E0080000,99999,128.40,";
    for (const std::string& line : {evil, high, std::string(",,25E6")}) {
        ui.shown.clear();
        press(line);
        ASSERT_EQ(ui.shown.size(), 1u) << line;
        EXPECT_EQ(ui.shown[0].text, unusableAirportMessage(line));
        EXPECT_EQ(routecount(), 0);
    }
    press(alpha);
    ui.shown.clear();
    press(evil);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unusableAirportMessage(evil));
    EXPECT_EQ(routecount(), 2);
    EXPECT_EQ(state.live.locationlines.back(), alpha);
    EXPECT_EQ(view.destination.name, "Alpha");
}

TEST_F(RoutePlanningTest, SnowIsPlacedAroundEachAddedAirportOnly)
{
    // With snow density "1", scenery is placed for each added airport; the duplicate press places
    // none, so Alpha and bravo give two calls.
    state.settings.snowdensity = "1";
    press(alpha);
    press(alpha);  // duplicate
    press(bravo);
    EXPECT_EQ(seams.count("placesnowscenery"), 2);
    EXPECT_EQ(seams.snowairports, (std::vector<int>{2, 2}));
}

TEST_F(RoutePlanningTest, EndSelectionNeedsAnAirport)
{
    // With no airport chosen, ending the selection shows a message and enables both buttons again,
    // and it neither calls a seam nor writes zirrak26.cfg.
    view.command3Enabled = false;
    planning->endSelection(view);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "HEY! You need to choose an airport!");
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_TRUE(view.command3Enabled);
    EXPECT_TRUE(view.command8Enabled);
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_EQ(routecount(), 0);
    EXPECT_EQ(state.live.selectionended, 0);
    EXPECT_FALSE(fs::exists(tmp.path() / "zirrak26.cfg"));

    press(alpha);
    seams.calls.clear();
    planning->endSelection(view);
    // With an airport chosen, the window is unloaded before the live window opens, and the
    // configuration file is written.
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"unloadAirportWindow", "openLiveWindow"}));
    EXPECT_EQ(state.live.selectionended, 1);
    EXPECT_TRUE(fs::exists(tmp.path() / "zirrak26.cfg"));
    EXPECT_EQ(routecount(), 2);
}

TEST_F(RoutePlanningTest, RouteStopsAtFiftyLocationsKeepingEntryFiftyFree)
{
    char line[64];
    // 49 airports at N4000 to N4048 plus the departure make 50 locations.
    for (int i = 0; i < 49; ++i) {
        std::snprintf(line, sizeof line, "Apt%02d,N40%02d00,E0080000,10,,", i, i);
        press(line);
    }
    ASSERT_TRUE(ui.shown.empty());
    EXPECT_EQ(routecount(), 50);
    EXPECT_EQ(state.live.locationlines.size(), 50u);

    // Entry 50 exists in the table but must stay as it was when the 51st location is refused.
    const RouteLocation untouched = entry(50);
    press("Last,N410000,E0080000,10,,");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, std::string(routeFullMessage));
    EXPECT_EQ(routecount(), 50);
    EXPECT_EQ(state.live.locationlines.size(), 50u);
    EXPECT_EQ(entry(50).lat, untouched.lat);
    EXPECT_EQ(entry(50).visibilitytext, untouched.visibilitytext);
}

TEST_F(RoutePlanningTest, ANewRouteStartsFromEmptyTables)
{
    press(alpha);
    press(bravo);
    // Clearing both counters acts as a reload of the window, so the next press starts a new route
    // from entry 0. Entry 2 from the old route is cleared as well.
    state.airportchoice.routecount = 0;  // the airport window loads again
    state.airportchoice.firstlegset = 0;
    press(bravo);
    EXPECT_EQ(routecount(), 2);
    EXPECT_EQ(state.live.locationlines, (std::vector<std::string>{"Departure Airport", bravo}));
    EXPECT_EQ(entry(0).lat, "N510000");
    EXPECT_EQ(entry(1).lat, "");
    EXPECT_EQ(entry(2).lat, "");
    EXPECT_EQ(entry(2).visibilitytext, "");
}

// ---- Storing the generated weather -------------------------------------------------------------

TEST(StoreGeneratedWeather, ConvertsToTheUnitsTheLiveLoopSends)
{
    // Fills the generated values in their own units so that each conversion below has a worked
    // number.
    WeatherState w;
    auto& v = w.current;
    auto& l = w.location;
    v.surfacetemp = -3;
    v.temp1 = 12;
    v.temp2 = -31;
    v.temp3 = -62;
    v.temp1alt = 3500;
    v.temp2alt = 6500;
    v.temp3alt = 9500;
    v.pressure = 16175;  // 1010.94 mb
    v.lowerbase = 1230;
    v.lowertop = 1980;
    v.lowercover = 255;
    v.uppercover = 192;
    v.upperbase = 5830;
    v.uppertop = 5982;
    v.lowerdeviation = 12;
    v.upperdeviation = 99;
    v.lowertypename = "nimbostratus ";
    v.uppertypename = "cirrocumulus ";
    v.stormcover = 170;
    v.stormintensity = 180;
    v.windspeed0area1 = 4;
    v.windspeed3area1 = 30;
    v.wind0turb = 27;
    v.wind3turb = 38;
    v.visibility = 2.58;
    l.wind0top = 383;
    l.wind3top = 10437;
    l.wind0dir = 179;
    l.wind3dir = 194;
    l.wind0gust = 1;
    l.wind3gust = 0;

    // Fields set here that the store must not overwrite, such as the position texts, the region
    // and the generator's cloud type and level.
    RouteLocation e;
    e.lat = "N500000";
    e.elevationtext = "100";
    e.regionname = "Central Europe";
    e.lowertype = 10;
    e.lowerlevel = 3;
    e.visibilitytext = "kept";
    storegeneratedweather(w, e);

    // Temperatures use F = C x 1.8 + 32 taken with Int, which floors, so -23.8 becomes -24.
    // Heights are metres x 3.28 and cover is in 256ths divided by 32.
    const std::vector<std::pair<const char*, std::pair<double, double>>> values{
        {"surfacetempc2", {e.surfacetempc2, -3}},
        {"surfacetempf", {e.surfacetempf, 26}},  // Int(26.6)
        {"temp1f", {e.temp1f, 53}},              // Int(53.6)
        {"temp2f", {e.temp2f, -24}},             // Int(-23.8)
        {"temp3f", {e.temp3f, -80}},             // Int(-79.6)
        {"temp1altft", {e.temp1altft, 11480}},
        {"temp2altft", {e.temp2altft, 21320}},
        {"temp3altft", {e.temp3altft, 31159}},  // 9500 x 3.28 falls just short of 31160
        {"pressuremb", {e.pressuremb, 1010}},
        {"lowerbaseft", {e.lowerbaseft, 4034}},  // Int(4034.4)
        {"lowertopft", {e.lowertopft, 6494}},
        {"lowercoveroctas", {e.lowercoveroctas, 7}},  // overcast 255 is Int(255 / 32)
        {"uppercoveroctas", {e.uppercoveroctas, 6}},
        {"upperbaseft", {e.upperbaseft, 19122}},
        {"uppertopft", {e.uppertopft, 19620}},
        {"lowerdeviation", {e.lowerdeviation, 12}},
        {"upperdeviation", {e.upperdeviation, 99}},
        {"stormcover", {e.stormcover, 170}},
        {"stormintensity", {e.stormintensity, 180}},
        {"wind0topft", {e.wind0topft, 1256}},  // Int(1256.24)
        {"wind3topft", {e.wind3topft, 34233}},
        {"wind0speed", {e.wind0speed, 4}},
        {"wind3speed", {e.wind3speed, 30}},
        {"wind0dir", {e.wind0dir, 179}},
        {"wind3dir", {e.wind3dir, 194}},
        {"wind0turb", {e.wind0turb, 27}},
        {"wind3turb", {e.wind3turb, 38}},
        {"wind0gust", {e.wind0gust, 1}},
        {"wind3gust", {e.wind3gust, 0}},
        {"visibilitymiles", {e.visibilitymiles, 2.58}},
        // Left to the generator.
        {"lowertype", {e.lowertype, 10}},
        {"lowerlevel", {e.lowerlevel, 3}},
    };
    // Every value is compared as a double, including those that hold whole numbers.
    for (const auto& [name, pair] : values)
        EXPECT_DOUBLE_EQ(pair.first, pair.second) << name;
    EXPECT_EQ(e.lowertypename, "nimbostratus ");
    EXPECT_EQ(e.uppertypename, "cirrocumulus ");
    EXPECT_EQ(e.lat, "N500000");
    EXPECT_EQ(e.elevationtext, "100");
    EXPECT_EQ(e.regionname, "Central Europe");
    EXPECT_EQ(e.visibilitytext, "kept");

    // A full 256 gives Int(256 / 32) = 8 octas, one more than 255 gives.
    v.lowercover = 256;
    storegeneratedweather(w, e);
    EXPECT_DOUBLE_EQ(e.lowercoveroctas, 8);
}

}  // namespace
}  // namespace zr
