#include "live/live_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "livelib/live_conversions.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/live_window_doubles.h"
#include "tests/fixtures/recording_live_link.h"
#include "tests/fixtures/scripted_random.h"

namespace zr {
namespace {

using fixtures::routeAirportLat;

class RecordingRunSeams final : public LiveRunSeams {
public:
    explicit RecordingRunSeams(RecordingLiveLink& link, AppState& state) : link_(link), state_(state) {}
    std::function<void(LiveRun&)> enroute;  // the en-route routine's stand-in
    int enrouteCalls = 0;
    void setcloudtexture() override { link_.note("setcloudtexture " + state_.weather.current.cloudtexture); }
    void ipenroutechanges(LiveRun& run) override
    {
        link_.note("ipenroutechanges");
        ++enrouteCalls;
        if (enroute)
            enroute(run);
    }
    void openHelp() override { link_.note("help " + std::to_string(state_.helptopic)); }

private:
    RecordingLiveLink& link_;
    AppState& state_;
};

class LiveRunTest : public ::testing::Test {
protected:
    AppState state;
    RecordingLiveLink link;
    SteadyRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    RecordingWindow window{link};
    RecordingRunSeams seams{link, state};
    LiveRun run{state, link, rng, clock, window, seams};
    double aircraftLat = 1.0, aircraftLon = 1.0;  // no simulator until a test places the aircraft

    void SetUp() override
    {
        fixtures::fillTwoLocationRoute(state);
        link.clock = &clock;
        link.answerAircraft(aircraftLat, aircraftLon, 3000.0);
        run.load();
    }

    // The aircraft on the airport's meridian, minutes of latitude south of it (about 1.85 km
    // each); a hair north of the minute so that the minute text is exact.
    void aircraftSouth(double minutes)
    {
        aircraftLat = fixtures::routeAirportLatDeg - minutes / 60 + 1e-9;
        aircraftLon = fixtures::routeAirportLonDeg + 1e-9;
    }

    // Runs the live run until the yield of pass n, where Stop is clicked; before each pass
    // after the first, place(pass) may move the aircraft.
    void runPasses(int n, const std::function<void(int pass)>& place = {})
    {
        window.onYield = [this, n, place](int yield) {
            if (yield == n)
                run.stop();
            else if (place)
                place(yield + 1);
        };
        EXPECT_THROW(run.start(), ProgramEnd);
    }

    // The names recorded from the start of pass `pass` (1-based) up to its yield.
    std::vector<std::string> passCalls(int pass) const
    {
        std::vector<std::string> names;
        int yields = 0;
        for (const auto& c : link.detail) {
            if (yields == pass - 1)
                names.push_back(c.name);
            if (c.name == "yield" && ++yields == pass)
                break;
        }
        return names;
    }

    // The arguments of the nth call of a name.
    std::vector<double> argsOf(const std::string& name, int nth) const
    {
        auto all = link.callsOf(name);
        return nth < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(nth)].args : std::vector<double>{};
    }
    std::vector<double> lastArgs(const std::string& name) const { return link.lastOf(name).args; }
};

const std::vector<std::string> passSends = {"upd_temps", "upd_cloud1", "upd_visib", "upd_cloud2", "upd_Tstorm",
                                            "upd_wind0", "upd_wind1", "upd_wind2", "upd_wind3"};
const std::vector<std::string> passReads = {"get_alt", "get_curr_lon", "get_curr_lat", "get_curr_lat",
                                            "get_curr_lon", "sleep_secs", "yield"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(LiveRunTest, LoadAsksForStartAndStartSwitchesTheButtons)
{
    EXPECT_FALSE(run.view().command1Enabled);
    EXPECT_TRUE(run.view().command2Enabled);
    EXPECT_EQ(run.view().Label16, "Press button START CREATING WEATHER.....");
    aircraftSouth(5);
    runPasses(1);
    EXPECT_TRUE(run.view().command1Enabled);
    EXPECT_FALSE(run.view().command2Enabled);
    EXPECT_EQ(run.view().Label16,
              "Please start Flight Simulator now. Don't forget to save your flight file at the end of your flight. "
              "Exit ZIRRAK  AFTER  your Flight Simulator session!");
    EXPECT_EQ(state.run.liveupdating, 1);
}

TEST_F(LiveRunTest, OnePassSendsInItsOrderThenReadsWaitsAndYields)
{
    aircraftSouth(5);
    runPasses(2);
    EXPECT_EQ(passCalls(1), joined(passSends, passReads));
    EXPECT_EQ(passCalls(2), joined(passSends, passReads));
    EXPECT_EQ(argsOf("sleep_secs", 0), std::vector<double>{3});
}

TEST_F(LiveRunTest, WithFsCloudsTexturesTheSwitcherRunsBeforeEachCloudLayer)
{
    state.modes.fscloudson = 1;
    state.weather.current.cloudtexture = "cumulus";
    aircraftSouth(5);
    runPasses(1);
    std::vector<std::string> expected = {"upd_temps", "setcloudtexture cumulus", "upd_cloud1", "upd_visib",
                                         "setcloudtexture cumulus", "upd_cloud2", "upd_Tstorm", "upd_wind0",
                                         "upd_wind1", "upd_wind2", "upd_wind3"};
    EXPECT_EQ(passCalls(1), joined(expected, passReads));
}

TEST_F(LiveRunTest, LegZeroSendsTheDepartureAsStoredWithWholeNumbersRoundedHalfToEven)
{
    state.live.route[0].temp1altft = 9840.5;   // halves go to the even neighbour
    state.live.route[0].wind0speed = 8.5;
    state.live.route[0].lowerbaseft = 2999.5;
    state.live.route[0].pressuremb = 1013.25;  // the pressure is a double: passed as it is
    aircraftSouth(5);
    runPasses(1);
    EXPECT_EQ(lastArgs("upd_temps"), (std::vector<double>{0, 59, 9840, 41, 19680, 14, 29520, -13, 1013.25}));
    EXPECT_EQ(lastArgs("upd_cloud1"), (std::vector<double>{3000, 5000, 2, 30, 0, 0, 1}));
    EXPECT_EQ(lastArgs("upd_visib"), (std::vector<double>{10}));
    EXPECT_EQ(lastArgs("upd_cloud2"), (std::vector<double>{20000, 22000, 1, 10, 0, 0, 0}));
    EXPECT_EQ(lastArgs("upd_Tstorm"), (std::vector<double>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lastArgs("upd_wind0"), (std::vector<double>{1500, 8, 270, 36, 0}));
    EXPECT_EQ(lastArgs("upd_wind1"), (std::vector<double>{1500, 9000, 20, 280, 0, 0}));
    EXPECT_EQ(lastArgs("upd_wind2"), (std::vector<double>{9000, 18000, 35, 290, 72, 1}));
    EXPECT_EQ(lastArgs("upd_wind3"), (std::vector<double>{18000, 30000, 50, 300, 0, 0}));
    // The current values follow the departure on every pass of leg 0.
    EXPECT_EQ(state.live.ramps.currentlowercover, 2);
    EXPECT_EQ(state.live.ramps.currentpressure, 1013.25);
}

// The aircraft starts 20 minutes (about 37 km) south of the airport and is 8 minutes south
// from pass 2: more than half the leg is flown, so pass 2 advances to leg 1 and pass 3 is
// the first ramp step from the departure's weather towards the airport's.
TEST_F(LiveRunTest, LegAdvanceReseedsTheRampsAndLaterPassesSendOneStepEach)
{
    aircraftSouth(20);
    runPasses(140, [this](int) { aircraftSouth(8); });
    EXPECT_EQ(state.live.run.legindex, 1);

    // Pass 2 still sends leg 0; pass 3 the first step.
    EXPECT_EQ(argsOf("upd_visib", 1), std::vector<double>{10});
    EXPECT_EQ(argsOf("upd_temps", 2), (std::vector<double>{0, 58, 9940, 40, 20500, 13, 31000, -14, 1012}));
    EXPECT_EQ(argsOf("upd_cloud1", 2), (std::vector<double>{2900, 4900, 2.1, 60, 0, 0, 3}));
    EXPECT_EQ(argsOf("upd_visib", 2), std::vector<double>{9});
    EXPECT_EQ(argsOf("upd_cloud2", 2), (std::vector<double>{20100, 22100, 1.1, 20, 0, 0, 2}));
    EXPECT_EQ(argsOf("upd_Tstorm", 2), (std::vector<double>{2000, 35000, 255, 60, 10, 1, 216}));
    EXPECT_EQ(argsOf("upd_wind0", 2), (std::vector<double>{1400, 9, 267, 72, 1}));
    // Wind layers 1 to 3 are the next location's as stored.
    EXPECT_EQ(argsOf("upd_wind1", 2), (std::vector<double>{1200, 8000, 25, 210, 36, 1}));
    EXPECT_EQ(argsOf("upd_wind3", 2), (std::vector<double>{17000, 32000, 60, 230, 36, 1}));

    // After ten ramp passes: cover 2 + 10 tenths, base and visibility at their targets.
    std::vector<double> cloud = argsOf("upd_cloud1", 11);
    EXPECT_NEAR(cloud[2], 3.0, 1e-9);
    EXPECT_EQ(cloud[0], 2000);
    EXPECT_EQ(argsOf("upd_visib", 11), std::vector<double>{3});

    // Once the airport's weather is reached it is sent as stored.
    EXPECT_EQ(lastArgs("upd_temps"), (std::vector<double>{0, 50, 10500, 36, 20500, 10, 31000, -20, 1005}));
    EXPECT_EQ(lastArgs("upd_cloud1"), (std::vector<double>{2000, 4500, 6, 60, 0, 0, 3}));
    EXPECT_EQ(lastArgs("upd_cloud2"), (std::vector<double>{24000, 25000, 3, 20, 0, 0, 2}));
    EXPECT_EQ(lastArgs("upd_wind0"), (std::vector<double>{1200, 15, 200, 72, 1}));
}

// A ramped temperature moves a tenth of a degree Fahrenheit a pass and goes out in whole degrees
// Fahrenheit, cut down: what the library gets changes every 10 passes. The library writes whole
// degrees Celsius, cut toward zero, so what the simulator holds changes every 20 passes, and after
// 10 where a degree Celsius takes a single whole degree Fahrenheit (one degree in five).
TEST_F(LiveRunTest, ARampedTemperatureChangesInTheSimulatorEveryTwentyPasses)
{
    // The surface temperature ramps from the departure's 59 F to the airport's 50 F.
    aircraftSouth(20);
    runPasses(100, [this](int) { aircraftSouth(8); });
    std::vector<int> fahrenheitChanges, celsiusChanges;  // passes since the last change
    int lastFahrenheit = 0, lastCelsius = 0, sinceFahrenheit = 0, sinceCelsius = 0;
    for (const auto& temps : link.callsOf("upd_temps")) {
        const int fahrenheit = static_cast<int>(temps.args.at(1));
        const int celsius = static_cast<std::int16_t>(livelib::temperatureWord(fahrenheit)) / 256;
        ++sinceFahrenheit;
        ++sinceCelsius;
        if (fahrenheit != lastFahrenheit) {
            fahrenheitChanges.push_back(sinceFahrenheit);
            sinceFahrenheit = 0;
        }
        if (celsius != lastCelsius) {
            celsiusChanges.push_back(sinceCelsius);
            sinceCelsius = 0;
        }
        lastFahrenheit = fahrenheit;
        lastCelsius = celsius;
    }
    EXPECT_EQ(lastFahrenheit, 50);
    // The departure's 59 F as stored in the two passes of leg 0, then 58.9 F in the first step;
    // the tenths added collect a rounding error, so that 59 - 10 x 0.1 lands just below 58.
    EXPECT_EQ(fahrenheitChanges, (std::vector<int>{1, 2, 9, 10, 10, 10, 10, 10, 10, 10}));
    // 15 C (59 F), 14 C (58 F alone), 13 C (57 and 56 F), 12 C (55 and 54 F), 11 C (53 and
    // 52 F), 10 C (51 and 50 F).
    EXPECT_EQ(celsiusChanges, (std::vector<int>{1, 2, 9, 20, 20, 20}));
}

TEST_F(LiveRunTest, WithoutBarometerUpdatesThePressureJumpsToTheLegsOwn)
{
    state.settings.barometerupdate = SettingValue::number(0);
    aircraftSouth(20);
    runPasses(3, [this](int) { aircraftSouth(8); });
    EXPECT_EQ(argsOf("upd_temps", 2).back(), 1005);
}

TEST_F(LiveRunTest, StopEndsTheRunWithNoCallAfterTheYieldInWhichItWasClicked)
{
    aircraftSouth(20);
    runPasses(5, [this](int) { aircraftSouth(8); });
    EXPECT_EQ(link.calls.back(), "yield");
    EXPECT_EQ(link.count("yield"), 5);
    EXPECT_EQ(link.count("upd_temps"), 5);
    EXPECT_EQ(state.live.run.stopcreating, 1);
    EXPECT_FALSE(run.running());
}

TEST_F(LiveRunTest, StopDuringTheEnRouteRoutinesWaitEndsTheRunAfterThatYield)
{
    aircraftSouth(20);
    int waits = 0;
    seams.enroute = [&](LiveRun& r) {
        for (;;) {
            r.link().upd_Tstorm(0, 0, 0, 0, 0, 0, 0);
            ++waits;
            r.waitAndYield();
        }
    };
    state.live.firstlegdistance = 10;  // the en-route routine runs beyond 5 km
    window.onYield = [this](int yield) {
        if (yield == 3)
            run.stop();
    };
    EXPECT_THROW(run.start(), ProgramEnd);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(link.calls.back(), "yield");
}

TEST_F(LiveRunTest, StopAndExitPutBackTheTextureFirstWithFsCloudsTextures)
{
    state.modes.fscloudson = 1;
    aircraftSouth(5);
    runPasses(1);
    // Stop was clicked in the yield; the restore is the last thing the run does.
    EXPECT_EQ(link.calls[link.calls.size() - 2], "yield");
    EXPECT_EQ(link.calls.back(), "setcloudtexture wiederherstnachip");

    // Exit in the yield of a running run does the same before the run ends the program.
    state.weather.current.cloudtexture = "cumulus";
    state.live.run.stopcreating = 0;
    LiveRun second{state, link, rng, clock, window, seams};
    second.load();
    link.clear();
    window.yields = 0;
    window.onYield = [&second](int yield) {
        if (yield == 2)
            second.exit();
    };
    EXPECT_THROW(second.start(), ProgramEnd);
    EXPECT_EQ(link.count("yield"), 2);
    EXPECT_EQ(link.calls[link.calls.size() - 2], "yield");
    EXPECT_EQ(link.calls.back(), "setcloudtexture wiederherstnachip");
    EXPECT_EQ(link.count("setcloudtexture wiederherstnachip"), 1);
}

TEST_F(LiveRunTest, ExitDuringTheRunEndsItAfterTheYieldAndBeforeItEndsTheProgramAtOnce)
{
    aircraftSouth(5);
    window.onYield = [this](int yield) {
        if (yield == 2)
            run.exit();
    };
    EXPECT_THROW(run.start(), ProgramEnd);
    EXPECT_EQ(link.count("yield"), 2);
    EXPECT_EQ(link.calls.back(), "yield");

    LiveRun ready{state, link, rng, clock, window, seams};
    ready.load();
    link.clear();
    EXPECT_THROW(ready.exit(), ProgramEnd);
    EXPECT_TRUE(link.calls.empty());
}

TEST_F(LiveRunTest, HelpShowsTopicTwelve)
{
    run.help();
    EXPECT_EQ(link.calls, std::vector<std::string>{"help 12"});
}

TEST_F(LiveRunTest, WithoutSimulatorThePositionReadsOneNorthOneEast)
{
    runPasses(1);
    EXPECT_EQ(state.live.run.deplat, "N010000");
    EXPECT_EQ(state.live.run.deplon, "E0010000");
    EXPECT_EQ(run.view().Text[10], "N010000");
    EXPECT_EQ(run.view().Text[11], "E0010000");
    EXPECT_GT(state.live.run.legdistance, 5000);
    EXPECT_FALSE(run.view().simulatornoanswer);  // 1.0 is a value, not a missing answer
}

// 9992 is what a getter gives after its attempts went unanswered.
TEST_F(LiveRunTest, UnansweredPositionKeepsTheLastGoodOneShowsItAndAdvancesNoLeg)
{
    aircraftSouth(20);
    runPasses(4, [this](int pass) {
        if (pass == 2) {
            aircraftLat = 9992.0;
            aircraftLon = 9992.0;
        } else {
            aircraftSouth(8);
        }
        if (pass == 3) {
            // The pass with no answer kept the old position and stayed on leg 0.
            EXPECT_EQ(state.live.run.legindex, 0);
            EXPECT_EQ(state.live.run.deplat, "N473000");
            EXPECT_TRUE(run.view().simulatornoanswer);
        }
    });
    EXPECT_EQ(state.live.run.legindex, 1);
    EXPECT_EQ(state.live.run.deplat, "N474200");
    EXPECT_FALSE(run.view().simulatornoanswer);
}

TEST_F(LiveRunTest, UnansweredFirstReadLeavesTheLegStartToTheFirstAnswer)
{
    aircraftLat = 9992.0;
    runPasses(3, [this](int pass) {
        if (pass == 2)
            aircraftSouth(15);
        else
            aircraftSouth(5);
    });
    // Pass 2 measured the start of leg 0 (15 minutes out), pass 3 flew more than half of it.
    EXPECT_EQ(state.live.run.legindex, 1);
    EXPECT_EQ(link.count("ipenroutechanges"), 0);
}

TEST_F(LiveRunTest, ShowerRuleSendsASecondVisibilityOnlyWhenEveryConditionHolds)
{
    struct Case {
        const char* why;
        int showers;
        double draw, cover, base, altitude;
        bool shower;
    };
    const Case cases[] = {
        {"all hold", 1, 0.6, 7, 3000, 3000, true},
        {"showers off", 0, 0.6, 7, 3000, 3000, false},
        {"draw of 6 is not above 6", 1, 0.5, 7, 3000, 3000, false},
        {"cover not above the possibility", 1, 0.6, 6, 3000, 3000, false},
        {"base at 20000 ft", 1, 0.6, 7, 20000, 3000, false},
        {"aircraft at 12000 ft", 1, 0.6, 7, 3000, 12000, false},
        {"altitude unanswered and none known", 1, 0.6, 7, 3000, 9992, false},
    };
    for (const Case& c : cases) {
        AppState s;
        fixtures::fillTwoLocationRoute(s);
        s.modes.showers = c.showers;
        s.live.route[0].lowercoveroctas = c.cover;
        s.live.route[0].lowerbaseft = c.base;
        RecordingLiveLink l;
        l.answers = {{"get_alt", c.altitude}};
        ScriptedRandom r{c.draw, 0.5};
        RecordingWindow w{l};
        RecordingRunSeams seam{l, s};
        LiveRun one{s, l, r, clock, w, seam};
        w.onYield = [&](int) { one.stop(); };
        EXPECT_THROW(one.start(), ProgramEnd);
        auto visibilities = l.callsOf("upd_visib");
        ASSERT_EQ(visibilities.size(), c.shower ? 2u : 1u) << c.why;
        if (c.shower) {
            EXPECT_DOUBLE_EQ(visibilities[1].args[0], 0.5 * 5 + 0.1) << c.why;
        }
    }
}

TEST_F(LiveRunTest, UnansweredAltitudeUsesTheLastGoodOneForShowers)
{
    state.modes.showers = 1;
    state.live.route[0].lowercoveroctas = 7;
    ScriptedRandom draws{0.6, 0.2, 0.6, 0.4};
    LiveRun showery{state, link, draws, clock, window, seams};
    aircraftSouth(5);
    int pass = 0;
    link.answerFor = [&](const std::string& name) {
        if (name == "get_alt")
            return pass == 0 ? 4000.0 : 9992.0;
        return name == "get_curr_lat" ? aircraftLat : aircraftLon;
    };
    window.onYield = [&](int yield) {
        pass = yield;
        if (yield == 2)
            showery.stop();
    };
    EXPECT_THROW(showery.start(), ProgramEnd);
    EXPECT_EQ(link.count("upd_visib"), 4);
    EXPECT_TRUE(showery.view().simulatornoanswer == false);  // the position answered last
}

// With a simulator whose window is there but never answers, a live pass calls at most 5 reads
// (the shower's altitude, the altitude and position shown, the latitude of the position read
// back) and 10 writes between two yields: with each read up to 25.1 s, each write 2 s and the
// 3-second wait, Stop and Exit are answered within 5 x 25.1 + 10 x 2 + 3 = 148.5 seconds.
TEST_F(LiveRunTest, WithASilentSimulatorAPassCallsAtMostFiveReadsAndTenWrites)
{
    state.modes.showers = 1;
    state.live.route[0].lowercoveroctas = 7;
    state.live.route[1].lowercoveroctas = 7;
    rng.value = 0.9;  // a shower in every pass
    aircraftSouth(5);
    int pass = 1;
    link.answerFor = [&](const std::string& name) {
        if (pass > 1)
            return 9992.0;
        return name == "get_curr_lat" ? aircraftLat : name == "get_curr_lon" ? aircraftLon : 3000.0;
    };
    runPasses(20, [&](int next) { pass = next; });
    int yields = 0, reads = 0, writes = 0, most = 0;
    for (const auto& c : link.detail) {
        if (c.name == "yield") {
            if (++yields > 1) {
                EXPECT_LE(reads, 5) << "pass " << yields;
                EXPECT_LE(writes, 10) << "pass " << yields;
                most += reads == 5 && writes == 10 ? 1 : 0;
            }
            reads = writes = 0;
        } else if (c.name.starts_with("get_")) {
            ++reads;
        } else if (c.name.starts_with("upd_")) {
            ++writes;
        }
    }
    EXPECT_EQ(yields, 20);
    EXPECT_EQ(most, 19);  // every silent pass
}

TEST_F(LiveRunTest, EntryOnesEmptyPositionFallsBackToEntryZero)
{
    aircraftSouth(20);
    runPasses(3, [this](int) { aircraftSouth(8); });
    ASSERT_EQ(state.live.run.legindex, 1);
    EXPECT_EQ(state.live.run.destlat, routeAirportLat);
    EXPECT_EQ(run.view().Text[13], std::string("1") + routeAirportLat);
}

TEST_F(LiveRunTest, TheAircraftOnTheLocationIsNoKilometresAway)
{
    aircraftLat = fixtures::routeAirportLatDeg;
    aircraftLon = fixtures::routeAirportLonDeg;
    runPasses(1);
    EXPECT_EQ(state.live.run.deplat, routeAirportLat);
    EXPECT_EQ(state.live.run.legdistance, 0);
    EXPECT_EQ(run.view().Text[12], "0  km / 0  miles");
}

TEST_F(LiveRunTest, PassShowsItsValuesInTheWorkingBoxes)
{
    aircraftSouth(20);
    runPasses(1);
    const auto& t = run.view().Text;
    EXPECT_EQ(t[1], "10");
    EXPECT_EQ(t[5], "1013");
    EXPECT_EQ(t[9], "0");
    EXPECT_EQ(t[10], "N473000");
    EXPECT_EQ(t[11], "E0080000");
    EXPECT_EQ(t[12], std::to_string(state.live.run.legdistance) + "  km / " +
                         std::to_string(int(state.live.run.legdistance / 1.609)) + "  miles");
    EXPECT_EQ(t[13], std::string("0") + routeAirportLat);
    EXPECT_EQ(t[22], "60");
    EXPECT_EQ(t[4], "3000");
    EXPECT_NEAR(Val(t[2]), 8.0, 1e-6);   // get_curr_lon
    EXPECT_NEAR(Val(t[3]), 47.5, 1e-6);  // get_curr_lat
}

TEST_F(LiveRunTest, ZeroVisibilityOfTheGeneratorBecomesFortyMiles)
{
    state.weather.current.visibility = 0;
    aircraftSouth(5);
    runPasses(1);
    EXPECT_EQ(state.weather.current.visibility, 40);
}

// The thunderstorm layer comes from each location's own storm, whatever the flag of the
// last generation says.
TEST_F(LiveRunTest, ThunderstormLayerIsEachLocationsOwn)
{
    state.weather.current.thunderstorm = 1;
    aircraftSouth(20);
    runPasses(3, [this](int pass) {
        if (pass == 2)
            state.weather.current.thunderstorm = 0;
        aircraftSouth(8);
    });
    EXPECT_EQ(argsOf("upd_Tstorm", 0), (std::vector<double>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(argsOf("upd_Tstorm", 2), (std::vector<double>{2000, 35000, 255, 60, 10, 1, 216}));
}

TEST(ReadPosition, FormatsDegreesMinutesAndSecondsWithTheirZeros)
{
    struct Case {
        double lat, lon;
        const char* deplat;
        const char* deplon;
    };
    const Case cases[] = {
        {47.5, -122.25, "N473000", "W1221500"},
        {-0.5, 5.0 + 1e-9, "S003000", "E0050000"},
        {1.0, 1.0, "N010000", "E0010000"},
        {9.0 + 1.0 / 60 + 1.0 / 3600 + 1e-9, -179.99, "N090101", "W1795924"},
        {0.0, 0.0, "N000000", "E0000000"},
    };
    for (const Case& c : cases) {
        AppState state;
        RecordingLiveLink link;
        link.answers = {{"get_curr_lat", c.lat}, {"get_curr_lon", c.lon}};
        SteadyRandom rng;
        FixedClock clock;
        RecordingWindow window{link};
        RecordingRunSeams seams{link, state};
        LiveRun run{state, link, rng, clock, window, seams};
        EXPECT_TRUE(run.ipreadposition());
        EXPECT_EQ(state.live.run.deplat, c.deplat) << c.lat;
        EXPECT_EQ(state.live.run.deplon, c.deplon) << c.lon;
    }
}

TEST_F(LiveRunTest, ThreeLocationsAreFlownLegByLegAndTheLastLegStays)
{
    // Entry 2: a second airport 40 minutes east of the first.
    RouteLocation b = fixtures::departureLocation();
    b.lat = "N475000";
    b.lon = "E0084000";
    state.live.route[2] = b;
    state.airportchoice.routecount = 3;
    std::vector<int> legs;
    aircraftSouth(20);
    runPasses(8, [&](int pass) {
        legs.push_back(state.live.run.legindex);
        if (pass == 2)
            aircraftSouth(8);  // leg 0 more than half flown
        if (pass == 4) {
            aircraftLat = fixtures::routeAirportLatDeg + 1e-9;  // over the first airport
            aircraftLon = 8.0 + 1e-9;
        }
        if (pass == 6)
            aircraftLon = 8 + 35.0 / 60 + 1e-9;  // most of the way to the second
    });
    legs.push_back(state.live.run.legindex);
    // Leg 1 measures towards the first airport again; leg 2 towards the second and stays.
    EXPECT_EQ(legs, (std::vector<int>{0, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(state.live.run.destlon, "E0084000");
}

TEST_F(LiveRunTest, OneLocationRouteSendsEntryZeroOnEveryPass)
{
    state.airportchoice.routecount = 1;
    aircraftSouth(20);
    runPasses(4, [this](int) { aircraftSouth(1); });
    EXPECT_EQ(state.live.run.legindex, 0);
    for (const auto& c : link.callsOf("upd_cloud1"))
        EXPECT_EQ(c.args, (std::vector<double>{3000, 5000, 2, 30, 0, 0, 1}));
}

// Airport setting "a": every turn of the run is one call of the en-route routine; no live
// pass is ever run, whereever the aircraft is.
TEST_F(LiveRunTest, SettingAStaysInTheEnRouteRoutineForTheWholeFlight)
{
    state.settings.airportsetting = "a";
    aircraftSouth(20);
    runPasses(6, [this](int pass) { aircraftSouth(20 - 3 * pass); });
    EXPECT_EQ(seams.enrouteCalls, 6);
    for (const std::string& send : passSends)
        EXPECT_EQ(link.count(send), 0) << send;
    EXPECT_EQ(link.count("sleep_secs"), 6);
    EXPECT_EQ(state.live.run.legindex, 0);
    EXPECT_EQ(passCalls(1), (std::vector<std::string>{"ipenroutechanges", "sleep_secs", "yield"}));
}

// Airport setting "c", next location between half the first leg and 100 km: the measurement
// calls the en-route routine again after each of its passes, and the routine (one pass per
// call there) sends no ramped values on legs from 1 on, so the ramps stand still.
TEST_F(LiveRunTest, SettingCBetweenHalfTheFirstLegAndOneHundredKilometresRampsNothing)
{
    seams.enroute = [this](LiveRun& r) {
        // Stand-in for the en-route routine's one pass at this distance.
        r.waitAndYield();
        r.sendThunderstormLayer();
        r.sendWindLayers();
        state.live.run.enrouteran = 1;
        r.ipreadposition();
        r.measureDistance(true);
    };
    aircraftSouth(15);
    window.onYield = [this](int yield) {
        if (yield == 1)
            aircraftSouth(5);   // pass 2 advances to leg 1; passes 3 and 4 ramp
        if (yield == 4)
            aircraftSouth(20);  // about 37 km out: beyond half the 60 km first leg
        if (yield == 7)
            aircraftSouth(10);  // back within 30 km in the third en-route pass
        if (yield == 9)
            run.stop();
    };
    EXPECT_THROW(run.start(), ProgramEnd);
    EXPECT_EQ(seams.enrouteCalls, 3);
    // Passes 3, 4 and 5 stepped the cover; while the routine ran pass by pass, nothing.
    auto covers = link.callsOf("upd_cloud1");
    ASSERT_EQ(covers.size(), 6u);
    EXPECT_NEAR(covers[2].args[2], 2.1, 1e-9);
    EXPECT_NEAR(covers[3].args[2], 2.2, 1e-9);
    EXPECT_NEAR(covers[4].args[2], 2.3, 1e-9);
    EXPECT_NEAR(covers[5].args[2], 2.4, 1e-9);  // the next live pass takes up the ramp
    EXPECT_EQ(link.count("upd_temps"), 6);
    EXPECT_EQ(link.count("upd_Tstorm"), 6 + 3);
}

}  // namespace
}  // namespace zr
