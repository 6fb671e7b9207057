#include "live/enroute_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/live_window_doubles.h"
#include "tests/fixtures/recording_live_link.h"
#include "tests/fixtures/scripted_random.h"

namespace zr {
namespace {

// The generator's stand-in: notes its calls and hands out scripted weather.
class ScriptedEnroute final : public EnrouteSeams {
public:
    ScriptedEnroute(RecordingLiveLink& link, AppState& state) : link_(link), state_(state) {}
    GeneratedWeather weather;
    std::function<void(LiveRun&)> onGenerate;
    std::vector<int> generatedAtYield;  // the window's yield count at each generation
    const RecordingWindow* window = nullptr;

    void setcloudtexture() override { link_.note("setcloudtexture " + state_.weather.current.cloudtexture); }
    void generatelocation(LiveRun& run) override
    {
        link_.note("generatelocation " + state_.weather.current.regionname);
        generatedAtYield.push_back(window ? window->yields : 0);
        if (onGenerate)
            onGenerate(run);
    }
    GeneratedWeather generated() override { return weather; }

private:
    RecordingLiveLink& link_;
    AppState& state_;
};

// A new weather with every value distinct, in the generator's units.
GeneratedWeather newWeather()
{
    GeneratedWeather g;
    g.lowerbase = 1000;  // 3280 ft
    g.lowertop = 2000;   // 6560 ft
    g.lowercover = 192;  // 6 octas
    g.lowerdeviation = 44;
    g.upperbase = 6000;  // 19680 ft
    g.uppertop = 6500;   // 21320 ft
    g.uppercover = 96;   // 3 octas
    g.upperdeviation = 55;
    g.uppertexture = "cirrostratus";
    g.visibility = 7;
    g.wind0top = 500;    // 1640 ft
    g.windspeed0area1 = 12;
    g.wind0dir = 230;
    g.surfacetemp = -5;  // 23 F
    g.temp1alt = 3500;   // 11480 ft
    g.temp1 = -12;       // 10.4 F -> 10
    g.temp2 = -30;       // -22 F
    g.temp3 = -45;       // -49 F
    g.pressure = 16200;  // 1012.5 mb -> 1012
    return g;
}

class EnrouteTest : public ::testing::Test {
protected:
    AppState state;
    RecordingLiveLink link;
    SteadyRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    RecordingWindow window{link};
    NoRunSeams runSeams;
    LiveRun run{state, link, rng, clock, window, runSeams};
    ScriptedEnroute seams{link, state};
    double aircraftLat = 1.0, aircraftLon = 1.0;

    void SetUp() override
    {
        fixtures::fillTwoLocationRoute(state);
        state.settings.updateminutes = SettingValue::number(5);
        state.live.run.legdistance = 300;  // as the live pass measured it before the call
        seams.window = &window;
        link.clock = &clock;
        link.answerAircraft(aircraftLat, aircraftLon, 3000.0, 250.0);
        aircraftSouth(120);  // about 220 km from the route's airport
        run.load();
    }

    void aircraftSouth(double minutes)
    {
        aircraftLat = fixtures::routeAirportLatDeg - minutes / 60 + 1e-9;
        aircraftLon = fixtures::routeAirportLonDeg + 1e-9;
    }

    // Runs the routine until the yield numbered stopAt, where Stop is clicked.
    void runUntilYield(int stopAt, const std::function<void(int yield)>& atYield = {})
    {
        state.live.run.stopcreating = 0;
        window.yields = 0;
        window.onYield = [this, stopAt, atYield](int yield) {
            if (atYield)
                atYield(yield);
            if (yield >= stopAt)
                run.stop();
        };
        EXPECT_THROW(ipenroutechanges(run, seams), LiveRunStopped);
    }

    // The names recorded between yield n and yield n + 1 (pass n's work after its wait).
    std::vector<std::string> afterYield(int n) const
    {
        std::vector<std::string> names;
        int yields = 0;
        for (const auto& c : link.detail) {
            if (c.name == "yield") {
                if (++yields > n)
                    break;
                continue;
            }
            if (yields == n)
                names.push_back(c.name);
        }
        return names;
    }
    std::vector<std::vector<double>> argsOf(const std::string& name) const
    {
        std::vector<std::vector<double>> all;
        for (const auto& c : link.callsOf(name))
            all.push_back(c.args);
        return all;
    }
};

// Change interval U minutes with 3-second passes: the change falls due in pass 20 U; the pass
// after it starts the next interval, so the next change comes 20 U passes later.
TEST_F(EnrouteTest, FixedIntervalsFallDueEveryTwentyPassesPerMinute)
{
    struct Case {
        double minutes;
        std::vector<int> changes;
    };
    for (const Case& c : std::vector<Case>{{1, {20, 41, 62}}, {5, {100, 201}}, {45, {900}}}) {
        SCOPED_TRACE(c.minutes);
        state.settings.updateminutes = SettingValue::number(c.minutes);
        seams.generatedAtYield.clear();
        runUntilYield(c.changes.back() + 1);
        EXPECT_EQ(seams.generatedAtYield, c.changes);
        state.run.livecloudsready = 0;
    }
}

TEST_F(EnrouteTest, RandomIntervalsAreDrawnAfreshEachPassFromFiveToTwelveMinutes)
{
    state.settings.updateminutes = SettingValue::number(0);
    struct Case {
        double rnd;
        int firstChange;    // Int(rnd x 8 + 5) minutes of 20 passes
        std::string shown;  // Text15: another draw, in seconds
    };
    for (const Case& c : std::vector<Case>{{0, 100, "300"}, {0.5, 180, "540"}, {0.999, 240, "720"}}) {
        SCOPED_TRACE(c.rnd);
        rng.value = c.rnd;
        seams.generatedAtYield.clear();
        runUntilYield(c.firstChange + 1);
        EXPECT_EQ(seams.generatedAtYield, std::vector<int>{c.firstChange});
        EXPECT_EQ(run.view().Text[15], c.shown);
    }
}

// Past midnight the elapsed time turns negative: a change is made at once.
TEST_F(EnrouteTest, PassingMidnightMakesAChangeAtOnce)
{
    for (double minutes : {5.0, 0.0}) {
        SCOPED_TRACE(minutes);
        state.settings.updateminutes = SettingValue::number(minutes);
        clock.set(DateTime{1998, 7, 14, 23, 59, 0});  // midnight after 20 passes
        seams.generatedAtYield.clear();
        runUntilYield(122);
        // The change at midnight, then a full interval from the pass after it.
        EXPECT_EQ(seams.generatedAtYield, (std::vector<int>{20, 121}));
    }
}

TEST_F(EnrouteTest, EachChangeIsMadeForTheAircraftsRegion)
{
    aircraftLat = 47 + 1e-9;  // 47 N, 5 E
    aircraftLon = 5 + 1e-9;
    state.settings.updateminutes = SettingValue::number(1);
    runUntilYield(21);
    EXPECT_EQ(link.count("generatelocation Western Europe"), 1);
    EXPECT_EQ(state.weather.current.regionname, "Western Europe");
}

TEST_F(EnrouteTest, OnLegZeroThePassesSendTheDepartureAsStoredUntilTheFirstChange)
{
    runUntilYield(2);
    const std::vector<std::string> expected = {
        "upd_temps", "upd_cloud1", "upd_visib", "upd_cloud2", "upd_Tstorm", "upd_wind0", "upd_wind1", "upd_wind2",
        "upd_wind3", "get_TAS", "get_curr_lat", "get_curr_lon", "get_alt", "get_curr_lon", "get_curr_lat",
        "get_data", "sleep_secs"};
    EXPECT_EQ(afterYield(1), expected);
    const RouteLocation& d = state.live.route[0];
    EXPECT_EQ(argsOf("upd_temps")[0], (std::vector<double>{0, 59, 9840, 41, 19680, 14, 29520, -13, 1013}));
    EXPECT_EQ(argsOf("upd_cloud1")[0], (std::vector<double>{3000, 5000, 2, 30, 0, 0, 1}));
    EXPECT_EQ(argsOf("upd_visib")[0], std::vector<double>{10});
    EXPECT_EQ(argsOf("upd_wind0")[0], (std::vector<double>{1500, 8, 270, 36, 0}));
    EXPECT_EQ(state.live.ramps.currentsurfacetemp, d.surfacetempf);
    EXPECT_EQ(argsOf("sleep_secs")[0], std::vector<double>{3});
}

TEST_F(EnrouteTest, OnALaterLegNothingRampedIsSentBeforeTheFirstChange)
{
    state.live.run.legindex = 1;
    runUntilYield(2);
    const std::vector<std::string> expected = {"upd_Tstorm", "upd_wind1", "upd_wind2", "upd_wind3", "get_TAS",
                                               "get_curr_lat", "get_curr_lon", "get_alt", "get_curr_lon",
                                               "get_curr_lat", "get_data", "sleep_secs"};
    EXPECT_EQ(afterYield(1), expected);
}

TEST_F(EnrouteTest, AChangeSetsNewTargetsAndTheRampsMoveFromThePassAfterIt)
{
    state.settings.updateminutes = SettingValue::number(1);
    seams.weather = newWeather();
    runUntilYield(23);
    const RampValues& r = state.live.ramps;
    EXPECT_EQ(r.targetlowerbase, 3280);
    EXPECT_EQ(r.targetlowertop, 6560);
    EXPECT_EQ(r.targetlowercover, 6);
    EXPECT_EQ(r.targetvisibility, 7);
    EXPECT_EQ(r.targetupperbase, 19680);
    EXPECT_EQ(r.targetuppertop, 21320);
    EXPECT_EQ(r.targetuppercover, 3);
    EXPECT_EQ(r.targetwind0depth, 1640);
    EXPECT_EQ(r.targetwind0speed, 12);
    EXPECT_EQ(r.targetwind0dir, 230);
    EXPECT_EQ(r.targetsurfacetemp, 23);
    EXPECT_EQ(r.targettemp1alt, 11480);
    EXPECT_EQ(r.targettemp1, 10);
    EXPECT_EQ(r.targettemp2, -22);
    EXPECT_EQ(r.targettemp3, -49);
    EXPECT_EQ(r.targetpressure, 1012);
    EXPECT_EQ(state.live.changecount, 1);
    // Pass 21 still sends the departure as stored and then counts the change; pass 22 sends
    // the first ramp step, cloud layer 1 in whole octas (2.1 -> 2), temperatures rounded down.
    EXPECT_EQ(argsOf("upd_cloud1")[20], (std::vector<double>{3000, 5000, 2, 30, 0, 0, 1}));
    EXPECT_EQ(argsOf("upd_cloud1")[21], (std::vector<double>{3100, 5100, 2, 30, 0, 0, 1}));
    EXPECT_EQ(argsOf("upd_temps")[21], (std::vector<double>{0, 58, 9940, 40, 19680, 13, 29520, -14, 1012}));
    EXPECT_EQ(argsOf("upd_visib")[21], std::vector<double>{9});
    EXPECT_EQ(run.view().Text[8], "1");
}

TEST_F(EnrouteTest, TheSecondChangeOfAStretchResetsTheCurrentValuesToTheLegs)
{
    state.settings.updateminutes = SettingValue::number(1);
    seams.weather = newWeather();
    for (const char* setting : {"c", "a"}) {
        SCOPED_TRACE(setting);
        state.settings.airportsetting = setting;
        state.live.route[1].lat = fixtures::routeAirportLat;  // setting "a" takes no position from entry 0
        state.live.route[1].lon = fixtures::routeAirportLon;
        state.live.run.legindex = 1;
        state.live.ramps = {};
        state.live.run.legdistance = 300;
        double currentAtSecondChange = -1;
        seams.onGenerate = [&](LiveRun&) { currentAtSecondChange = state.live.ramps.currentlowerbase; };
        runUntilYield(42);  // changes in passes 20 and 41
        const RouteLocation& e = state.live.route[1];
        // Nothing goes out on leg 1 before the first change is counted (pass 21); passes 22
        // to 41 ramp from 0 towards 3280 ft and 6 octas ...
        EXPECT_EQ(currentAtSecondChange, 2000);
        // ... and the second change (pass 41) resets the current values to the leg's stored
        // ones in setting "c" (6 octas), not in setting "a" (2.0 octas ramped).
        if (std::string(setting) == "c")
            EXPECT_EQ(state.live.ramps.currentlowercover, e.lowercoveroctas);
        else
            EXPECT_NEAR(state.live.ramps.currentlowercover, 2.0, 1e-9);
        EXPECT_EQ(state.live.changecount, 1);  // the pass after the change counts it
    }
}

TEST_F(EnrouteTest, WithFsCloudsTheFirstCallPushesBothLayersAtSevenOctasOnce)
{
    state.modes.fscloudson = 1;
    state.weather.current.cloudtexture = "stratus";
    seams.weather = newWeather();
    state.live.route[2].lowerlevel = 3;  // entry routecount
    state.live.route[2].upperlevel = 4;
    runUntilYield(21);
    // Each 30-second wait is waited a pass at a time, with a yield after every 3 seconds.
    std::vector<std::string> thirtySeconds;
    for (int wait = 0; wait < 10; ++wait) {
        thirtySeconds.push_back("sleep_secs");
        thirtySeconds.push_back("yield");
    }
    std::vector<std::string> start = {"setcloudtexture stratus"};
    start.insert(start.end(), thirtySeconds.begin(), thirtySeconds.end());
    start.push_back("upd_cloud1");
    start.insert(start.end(), thirtySeconds.begin(), thirtySeconds.end());
    start.push_back("setcloudtexture cirrostratus");
    start.push_back("upd_cloud2");
    ASSERT_GT(link.calls.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(link.calls.begin(), link.calls.begin() + static_cast<long>(start.size())),
              start);
    for (int wait = 0; wait < 20; ++wait)
        EXPECT_EQ(argsOf("sleep_secs")[static_cast<std::size_t>(wait)], std::vector<double>{3}) << wait;
    EXPECT_EQ(argsOf("upd_cloud1")[0], (std::vector<double>{3280, 6560, 7, 44, 0, 0, 3}));
    EXPECT_EQ(argsOf("upd_cloud2")[0], (std::vector<double>{19680, 21320, 7, 55, 0, 0, 4}));
    // The en-route passes send no cloud layers with FSClouds textures.
    EXPECT_EQ(link.count("upd_cloud1"), 1);
    EXPECT_EQ(link.count("upd_cloud2"), 1);
    EXPECT_EQ(state.run.livecloudsready, 1);

    // A later call of the same run goes straight to the passes.
    link.clear();
    runUntilYield(1);
    EXPECT_EQ(link.calls.front(), "get_data");
}

TEST_F(EnrouteTest, WithAPrecipitationTextureEveryPassSendsAShowerVisibility)
{
    state.modes.fscloudson = 1;
    state.run.livecloudsready = 1;
    state.modes.showers = 1;
    state.scenery.precipitationtexture = 1;
    rng.value = 0;  // the ordinary shower draw fails; Int(31 x 0 + 1) / 10 = 0.1 mile
    runUntilYield(4);
    EXPECT_EQ(argsOf("upd_visib"), (std::vector<std::vector<double>>{{10}, {0.1}, {10}, {0.1}, {10}, {0.1}}));
    EXPECT_EQ(run.view().Text[19], "0.1");
    EXPECT_EQ(run.view().Text[18], "6");

    // With the ordinary shower due as well both go out: 3.1 miles each (Rnd 0.99).
    link.clear();
    rng.value = 0.99;
    // (With FSClouds textures cloud layer 1 is neither sent nor ramped: its current cover
    // stays where it was.)
    state.live.ramps.currentlowercover = 6;
    state.settings.showercover = SettingValue::number(1);
    runUntilYield(2);
    EXPECT_EQ(argsOf("upd_visib"), (std::vector<std::vector<double>>{{10}, {3.1}, {3.1}}));

    // Without the precipitation texture only the ordinary rule.
    link.clear();
    rng.value = 0;
    state.scenery.precipitationtexture = 0;
    runUntilYield(2);
    EXPECT_EQ(argsOf("upd_visib"), (std::vector<std::vector<double>>{{10}}));
}

TEST_F(EnrouteTest, TheRoutineReturnsOnceTheNextLocationIsNearerThanOneHundredKilometres)
{
    int passes = 0;
    window.onYield = [&](int yield) {
        passes = yield;
        if (yield == 3)
            aircraftSouth(40);  // about 74 km
    };
    ipenroutechanges(run, seams);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(state.live.run.enrouteran, 1);
    EXPECT_LT(state.live.run.legdistance, 100);
}

TEST_F(EnrouteTest, SettingCBetweenHalfTheFirstLegAndOneHundredKilometresRunsOnePassPerCall)
{
    aircraftSouth(40);
    state.live.run.legdistance = 74;
    for (int call = 1; call <= 3; ++call) {
        ipenroutechanges(run, seams);
        EXPECT_EQ(window.yields, call);
    }
    EXPECT_TRUE(seams.generatedAtYield.empty());
}

TEST_F(EnrouteTest, SettingAMeasuresAfreshAndStartsOnlyWhenFarFromTheDeparture)
{
    state.settings.airportsetting = "a";
    state.live.run.legdistance = 0;
    aircraftSouth(20);
    ipenroutechanges(run, seams);
    EXPECT_EQ(window.yields, 0);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"get_curr_lat", "get_curr_lon"}));
    EXPECT_EQ(state.live.run.legdistance, 37);

    aircraftSouth(120);
    runUntilYield(2);
    EXPECT_EQ(window.yields, 2);
}

// What the run calls between two of its yields: reads of the library, writes, and changes.
struct Stretch {
    int reads = 0, writes = 0, changes = 0;
};
std::vector<Stretch> stretchesBetweenYields(const RecordingLiveLink& link)
{
    std::vector<Stretch> stretches(1);
    for (const auto& c : link.detail) {
        if (c.name == "yield")
            stretches.emplace_back();
        else if (c.name.starts_with("get_"))
            ++stretches.back().reads;
        else if (c.name.starts_with("upd_"))
            ++stretches.back().writes;
        else if (c.name.starts_with("generatelocation"))
            ++stretches.back().changes;
    }
    return stretches;
}

// With a simulator whose window is there but never answers, each read holds the run up to
// 25.1 s (12 tries of 2 s, 11 pauses of 0.1 s) and each write 2 s, and Stop and Exit are
// answered in the next yield. An en-route pass calls at most 7 reads and 10 writes before it,
// and a change besides, whose generation reads the airspeed once (after the first change): with
// the 3-second wait at most 8 x 25.1 + 10 x 2 + 3 = 223.8 seconds.
TEST_F(EnrouteTest, WithASilentSimulatorAPassCallsAtMostSevenReadsTenWritesAndAChange)
{
    state.settings.updateminutes = SettingValue::number(1);
    state.settings.showercover = SettingValue::number(0);  // a shower in every pass
    state.modes.showers = 1;
    rng.value = 0.9;
    seams.weather = newWeather();  // clouds to shower from after the change
    bool silent = false;
    link.answerFor = [&](const std::string& name) {
        if (silent)
            return 9992.0;
        return name == "get_curr_lat" ? aircraftLat : name == "get_curr_lon" ? aircraftLon : 3000.0;
    };
    // The position and altitude of the first pass stay.
    runUntilYield(45, [&](int yield) { silent = yield >= 2; });
    ASSERT_EQ(seams.generatedAtYield, (std::vector<int>{20, 41}));
    EXPECT_EQ(state.live.changecount, 2);
    const std::vector<Stretch> stretches = stretchesBetweenYields(link);
    int most = 0;
    for (std::size_t n = 2; n < stretches.size(); ++n) {
        const Stretch& s = stretches[n];
        EXPECT_LE(s.reads, 7) << "after yield " << n;
        EXPECT_LE(s.writes, 10) << "after yield " << n;
        EXPECT_LE(s.changes, 1) << "after yield " << n;
        if (s.reads == 7 && s.writes == 10)
            ++most;
    }
    // Every silent pass reaches the most, the two with a change among them.
    EXPECT_EQ(most, 43);
    EXPECT_EQ(stretches[41].changes, 1);
    EXPECT_EQ(stretches[41].reads, 7);
}

TEST_F(EnrouteTest, StopDuringAPassEndsTheRoutineAfterThatWait)
{
    runUntilYield(5);
    EXPECT_EQ(link.calls.back(), "yield");
    EXPECT_EQ(link.count("sleep_secs"), 5);
}

// ---- Every wait of a live run ---------------------------------------------------------------

// The live run as the program connects it: the Start loop, its passes and the en-route routine
// with its FSClouds start-up, an en-route change whose generation ends with both fades, then
// live passes once the aircraft is near the next location.
struct WholeLiveRun {
    AppState state;
    RecordingLiveLink link;
    SteadyRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    RecordingWindow window{link};
    ScriptedEnroute enroute{link, state};
    double aircraftLat = 0, aircraftLon = 0;

    class Seams final : public LiveRunSeams {
    public:
        explicit Seams(WholeLiveRun& rig) : rig_(rig) {}
        void setcloudtexture() override { rig_.enroute.setcloudtexture(); }
        void ipenroutechanges(LiveRun& run) override { zr::ipenroutechanges(run, rig_.enroute); }
        void openHelp() override {}

    private:
        WholeLiveRun& rig_;
    } seams{*this};
    LiveRun run{state, link, rng, clock, window, seams};

    WholeLiveRun()
    {
        fixtures::fillTwoLocationRoute(state);
        state.modes.fscloudson = 1;
        state.weather.current.cloudtexture = "stratus";
        state.settings.updateminutes = SettingValue::number(1);
        enroute.weather = newWeather();
        enroute.weather.prevlowercover = 256;
        enroute.weather.prevlowertexture = "nimbostratus";
        enroute.weather.prevuppercover = 64;
        enroute.weather.prevuppertexture = "cirrus";
        enroute.onGenerate = [this](LiveRun& r) {
            swapcloud1layer(r, enroute);
            state.weather.current.cloudtexture = enroute.weather.uppertexture;
            swapcloud2layer(r, enroute);
        };
        enroute.window = &window;
        link.clock = &clock;
        link.answerAircraft(aircraftLat, aircraftLon, 3000.0);
        placeAircraft(120);  // about 220 km from the route's airport: the en-route routine runs
        run.load();
    }
    void placeAircraft(double minutesSouth)
    {
        aircraftLat = fixtures::routeAirportLatDeg - minutesSouth / 60 + 1e-9;
        aircraftLon = fixtures::routeAirportLonDeg + 1e-9;
    }
};

// The yields of the run above: 20 in the start-up's two 30-second waits, the change due in
// the 20th en-route pass, 31 + 19 in the fades, then the aircraft comes near (5 minutes of
// latitude, about 9 km) and the en-route routine hands back to the live passes.
constexpr int startupYields = 20;
constexpr int fadeStartYield = startupYields + 20;
constexpr int nearYield = fadeStartYield + 31 + 19 + 2;
constexpr int lastYield = nearYield + 4;

enum class Click { Stop, Exit };

// Runs the live run and clicks Stop or Exit in the given yield; false when the run did not end.
bool clickDuringRun(WholeLiveRun& rig, Click click, int atYield)
{
    rig.window.onYield = [&rig, click, atYield](int yield) {
        if (yield == nearYield)
            rig.placeAircraft(5);
        if (yield != atYield)
            return;
        if (click == Click::Stop)
            rig.run.stop();
        else
            rig.run.exit();
    };
    try {
        rig.run.start();
    } catch (const ProgramEnd&) {
        return true;
    }
    return false;
}

TEST(LiveRunWaits, EveryWaitIsOnePassAtMostAndEndsInAYield)
{
    WholeLiveRun rig;
    ASSERT_TRUE(clickDuringRun(rig, Click::Stop, lastYield));
    ASSERT_EQ(rig.window.yields, lastYield);
    // The run went through every kind of wait: the start-up, en-route passes, both fades and
    // live passes.
    EXPECT_EQ(rig.enroute.generatedAtYield, std::vector<int>{fadeStartYield});
    EXPECT_EQ(rig.link.count("upd_cloud1"), 1 + 31 + 4);  // start-up, fade, live passes
    const auto& calls = rig.link.detail;
    int sleeps = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name != "sleep_secs")
            continue;
        ++sleeps;
        EXPECT_LE(calls[i].args.at(0), 3) << "wait " << sleeps;
        ASSERT_LT(i + 1, calls.size());
        EXPECT_EQ(calls[i + 1].name, "yield") << "wait " << sleeps;
    }
    EXPECT_EQ(sleeps, lastYield);
}

TEST(LiveRunWaits, StopAndExitEndTheRunInTheYieldOfTheWaitTheyFallInto)
{
    struct Case {
        const char* wait;
        int yield;
    };
    const Case cases[] = {{"first start-up wait", 1},
                          {"end of the first start-up wait", 10},
                          {"second start-up wait", 15},
                          {"en-route pass", startupYields + 5},
                          {"fade of layer 1", fadeStartYield + 10},
                          {"fade of layer 2", fadeStartYield + 40},
                          {"live pass", nearYield + 2}};
    for (Click click : {Click::Stop, Click::Exit}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(click == Click::Stop ? "Stop in " : "Exit in ") + c.wait);
            WholeLiveRun rig;
            ASSERT_TRUE(clickDuringRun(rig, click, c.yield));
            // Every yield so far came after one wait of 3 seconds: a click is answered at most
            // a pass after it was made.
            EXPECT_EQ(rig.window.yields, c.yield);
            double seconds = 0;
            for (const auto& wait : rig.link.callsOf("sleep_secs"))
                seconds += wait.args.at(0);
            EXPECT_EQ(seconds, 3.0 * c.yield);
            // The texture is put back in the click; after it nothing is sent or waited.
            ASSERT_GE(rig.link.calls.size(), 2u);
            EXPECT_EQ(rig.link.calls[rig.link.calls.size() - 2], "yield");
            EXPECT_EQ(rig.link.calls.back(), "setcloudtexture wiederherstnachip");
        }
    }
}

// ---- The fades ----------------------------------------------------------------------------

class FadeTest : public EnrouteTest {
protected:
    void SetUp() override
    {
        EnrouteTest::SetUp();
        seams.weather = newWeather();
        seams.weather.prevlowerbase = 800;   // 2624 ft
        seams.weather.prevlowertop = 1500;   // 4920 ft
        seams.weather.prevlowercover = 256;  // 8 octas
        seams.weather.prevlowertexture = "nimbostratus";
        seams.weather.prevupperbase = 7000;  // 22960 ft
        seams.weather.prevuppertop = 7500;   // 24600 ft
        seams.weather.prevuppercover = 64;
        seams.weather.prevuppertexture = "cirrus";
        state.live.route[2].lowerlevel = 2;
        state.live.route[2].upperlevel = 1;
        state.weather.current.cloudtexture = "stratus";
    }
    std::vector<double> covers(const std::string& name) const
    {
        std::vector<double> all;
        for (const auto& args : argsOf(name))
            all.push_back(args[2]);
        return all;
    }
};

TEST_F(FadeTest, LayerOneFadesOutUnderItsOwnTextureAndTheNewLayerFadesInToSeven)
{
    state.scenery.precipitationtexture = 1;
    swapcloud1layer(run, seams);
    EXPECT_EQ(state.scenery.precipitationtexture, 0);
    EXPECT_EQ(covers("upd_cloud1"), (std::vector<double>{7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1,  // fade-out
                                                         1,                                          // once more
                                                         0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7,  // fade-in
                                                         7}));
    const auto sends = argsOf("upd_cloud1");
    for (std::size_t i = 0; i < sends.size(); ++i) {
        const bool old = i < 15;
        EXPECT_EQ(sends[i][0], old ? 2624 : 3280) << i;
        EXPECT_EQ(sends[i][1], old ? 4920 : 6560) << i;
        EXPECT_EQ(sends[i][3], 44) << i;
        EXPECT_EQ(sends[i][6], 2) << i;
    }
    EXPECT_EQ(link.count("sleep_secs"), 31);  // 15 x 3 s out, 16 x 3 s in
    EXPECT_EQ(link.count("yield"), 31);
    // The old texture goes in before the fade-out; the new one (the name the caller left)
    // between the last old send and the first new one, and the name stays.
    EXPECT_EQ(link.calls.front(), "setcloudtexture nimbostratus");
    std::vector<std::string> around;
    for (std::size_t i = 1; i < link.calls.size(); ++i)
        if (link.calls[i].rfind("setcloudtexture", 0) == 0)
            around.push_back(link.calls[i - 1] + " | " + link.calls[i] + " | " + link.calls[i + 1]);
    EXPECT_EQ(around, std::vector<std::string>{"upd_cloud1 | setcloudtexture stratus | sleep_secs"});
    EXPECT_EQ(state.weather.current.cloudtexture, "stratus");
    EXPECT_EQ(state.live.run.fadelowercover, 7);
}

TEST_F(FadeTest, LayerTwoFadesTheSameWayAndLeavesThePrecipitationFlag)
{
    state.scenery.precipitationtexture = 1;
    state.weather.current.cloudtexture = "cirrostratus";
    swapcloud2layer(run, seams);
    EXPECT_EQ(state.scenery.precipitationtexture, 1);
    EXPECT_EQ(covers("upd_cloud2"),
              (std::vector<double>{1, 1, 1, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7}));  // from 2 octas
    EXPECT_EQ(argsOf("upd_cloud2").front(), (std::vector<double>{22960, 24600, 1, 55, 0, 0, 1}));
    EXPECT_EQ(argsOf("upd_cloud2").back(), (std::vector<double>{19680, 21320, 7, 55, 0, 0, 1}));
    EXPECT_EQ(link.count("upd_cloud1"), 0);
    EXPECT_EQ(link.calls.front(), "setcloudtexture cirrus");
    EXPECT_EQ(link.count("setcloudtexture cirrostratus"), 1);
}

// Without a previous cover there is no fade-out: the previous layer goes out once with the
// cover the fade variable holds (0 before any fade, 7 after one), under the caller's texture.
TEST_F(FadeTest, WithoutAPreviousCoverTheNewLayerOnlyFadesIn)
{
    seams.weather.prevlowercover = 0;
    for (double held : {0.0, 7.0}) {
        SCOPED_TRACE(held);
        link.clear();
        state.live.run.fadelowercover = held;
        swapcloud1layer(run, seams);
        EXPECT_EQ(link.calls[0], "upd_cloud1");
        EXPECT_EQ(argsOf("upd_cloud1")[0], (std::vector<double>{2624, 4920, held, 44, 0, 0, 2}));
        EXPECT_EQ(link.calls[1], "setcloudtexture stratus");
        EXPECT_EQ(covers("upd_cloud1").size(), 1u + 15 + 1);
        EXPECT_EQ(link.count("sleep_secs"), 16);
    }
}

TEST_F(FadeTest, WithoutAPreviousTextureNameTheFadeOutKeepsTheTextureInPlace)
{
    seams.weather.prevlowertexture = "";
    swapcloud1layer(run, seams);
    EXPECT_EQ(link.calls[0], "sleep_secs");
    EXPECT_EQ(link.count("setcloudtexture stratus"), 1);
}

TEST_F(FadeTest, StopDuringAFadeEndsItAfterThatWait)
{
    window.onYield = [this](int yield) {
        if (yield == 4)
            run.stop();
    };
    EXPECT_THROW(swapcloud1layer(run, seams), LiveRunStopped);
    EXPECT_EQ(covers("upd_cloud1"), (std::vector<double>{7, 7, 6}));
    EXPECT_EQ(link.calls.back(), "yield");
}

// A change during an en-route stretch with FSClouds textures: the generator ends with both
// fades, layer 1 first, and the texture name of the upper layer between them.
TEST_F(FadeTest, AnEnrouteChangeWithFsCloudsRunsBothFadesInsideTheGeneration)
{
    state.modes.fscloudson = 1;
    state.run.livecloudsready = 1;
    state.settings.updateminutes = SettingValue::number(1);
    seams.onGenerate = [this](LiveRun& r) {
        swapcloud1layer(r, seams);
        state.weather.current.cloudtexture = seams.weather.uppertexture;
        swapcloud2layer(r, seams);
    };
    runUntilYield(20 + 31 + 19 + 1);
    EXPECT_EQ(seams.generatedAtYield, std::vector<int>{20});
    EXPECT_EQ(link.count("upd_cloud1"), 31);
    EXPECT_EQ(link.count("upd_cloud2"), 19);
    // Nothing else is sent while the fades run.
    int firstFade = -1, lastFade = -1;
    for (int i = 0; i < static_cast<int>(link.calls.size()); ++i)
        if (link.calls[static_cast<std::size_t>(i)].rfind("upd_cloud", 0) == 0) {
            if (firstFade < 0)
                firstFade = i;
            lastFade = i;
        }
    for (int i = firstFade; i <= lastFade; ++i) {
        const std::string& name = link.calls[static_cast<std::size_t>(i)];
        EXPECT_TRUE(name.rfind("upd_cloud", 0) == 0 || name == "sleep_secs" || name == "yield" ||
                    name.rfind("setcloudtexture", 0) == 0)
            << name;
    }
}

}  // namespace
}  // namespace zr
