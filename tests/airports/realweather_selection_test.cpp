/*
 * Drives RealWeatherSelection through its window steps. Each run works in a temp folder holding a
 * demo airport name file and a three-line working report. The tests check the area count, step
 * titles, button visibility, decodes, message boxes and which seams are called. The fixture's
 * selection() helper writes the area setting and range into state before load runs.
 * RecordingRealWeatherSeams logs every hand-over and, at each area generation, the pressure that
 * area held in state at that moment, so a test sees what a generation read even after a later
 * decode has cleared it.
 */
#include "airports/realweather_selection.h"

#include <gtest/gtest.h>

#include "airports/airport_names.h"
#include "airports/report_import.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Generations share the CallRecorder log with the other hand-overs, so tests compare one ordered
// list of calls.
class RecordingRealWeatherSeams : public RealWeatherSeams, public CallRecorder {
public:
    // Must point at the fixture's state before any area is generated, because generated reads
    // through it without a check; SetUp sets it.
    const AppState* state = nullptr;
    std::vector<double> pressures;  // the area's report pressure at each generation

    void generatearea1AndShow() override { generated("generatearea1", 1); }
    void generatearea2AndShow() override { generated("generatearea2", 2); }
    void generatearea3AndShow() override { generated("generatearea3", 3); }
    void showCreateNewWeather(bool visible) override { record(visible ? "showCreateNewWeather" : "hideCreateNewWeather"); }
    void openHelp() override { record("help"); }

private:
    // The pressure is pushed before the name is recorded, so pressures[i] belongs to the i-th
    // generate entry in calls.
    void generated(const std::string& name, int area)
    {
        pressures.push_back(state->weather.report.area(area).rwpressure);
        record(name);
    }
};

// Lines for the three stations listed in SetUp; LOWW's Q9999 is the one line here whose decode
// fails.
const char* const reports = "CEDL 161150Z 31015G25KT 4000 -SN BKN008 OVC015 M05/M07 Q0998\r\n"
                            "KALD 161150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013\r\n"
                            "LOWW 161150Z 24010KT 9999 BKN030 12/08 Q9999\r\n";

class RealWeatherSelectionTest : public ::testing::Test {
protected:
    // Serves as the program folder: airporta.zda and temp.rwx are written into it, and a finished
    // OK is expected to delete temp.rwx.
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{2026, 12, 16, 12, 0, 0}};
    RecordingRealWeatherSeams seams;

    void SetUp() override
    {
        state.programfolder = tmp.path();
        state.airportdbfile = "airporta.zda";
        tmp.file("airporta.zda", fixtures::demoAirportNames());
        tmp.file("temp.rwx", reports);
        // The time-group layout matches the 161150Z groups in reports.
        state.report.reportformat = ReportFormat::MetarTimeGroupFormat;
        state.report.stations = {"CEDL", "KALD", "LOWW"};
        state.run.realweather = 1;
        seams.state = &state;
    }
    // Area setting and range are written before construction because load() derives
    // realweatherareas and the first step's title and buttons from them.
    RealWeatherSelection selection(const std::string& areasetting, int distancekm = 100)
    {
        state.settings.areasetting = areasetting;
        state.weather.airports.distancekm = distancekm;
        RealWeatherSelection s(state, ui, rng, clock, seams);
        s.load();
        return s;
    }
};

TEST_F(RealWeatherSelectionTest, LoadCountsTheAreasAndTitlesTheFirstStep)
{
    // Each row gives the setting and range in, then the area count, the first step's title, and
    // whether OK (command1) or Next (command3) shows; only the single-area row offers OK at once.
    struct Case {
        const char* areasetting;
        int distancekm, areas;
        std::string_view title;
        bool ok, next;
    };
    for (Case c : {Case{"a", 50, 1, destinationTitle, true, false}, Case{"b", 100, 2, destinationTitle, false, true},
                   Case{"c", 400, 3, enrouteTitle, false, true}, Case{"a", 300, 3, enrouteTitle, false, true}}) {
        RealWeatherSelection s = selection(c.areasetting, c.distancekm);
        EXPECT_EQ(state.report.realweatherareas, c.areas) << c.areasetting << c.distancekm;
        EXPECT_EQ(s.view().Label9, c.title);
        EXPECT_EQ(s.view().command1Visible, c.ok);
        EXPECT_EQ(s.view().command3Visible, c.next);
    }
}

// Three areas are walked en route, departure, destination, and each Next generates the area just
// chosen.
TEST_F(RealWeatherSelectionTest, AThreeAreaRunGeneratesEachAreaFromItsStation)
{
    RealWeatherSelection s = selection("c");
    s.stationClicked(1);  // KALD for the en-route area 1
    EXPECT_EQ(s.view().Text[1], "KALD - Alder Field        ");
    // Q1013 is stored as 1013 × 16 = 16208.
    EXPECT_EQ(state.weather.report.area(1).rwpressure, 16208);
    s.nextAirport();
    EXPECT_EQ(s.view().Label9, departureTitle);
    s.stationClicked(0);  // CEDL for the departure, area 2
    EXPECT_EQ(state.weather.report.area(2).rwpressure, 998 * 16);
    EXPECT_EQ(state.weather.report.area(1).rwpressure, 0);  // a decode clears the other areas
    s.nextAirport();
    EXPECT_EQ(s.view().Label9, destinationTitle);
    EXPECT_TRUE(s.view().command1Visible);
    EXPECT_FALSE(s.view().command3Visible);
    s.stationClicked(1);
    int unloaded = 0;
    // ok() generates the last area, calls the unload callback once, hides the create-new-weather
    // window, deletes temp.rwx and closes the station file.
    EXPECT_TRUE(s.ok([&] { ++unloaded; }));
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(seams.calls,
              (std::vector<std::string>{"generatearea1", "generatearea2", "generatearea3", "hideCreateNewWeather"}));
    // Each value is the pressure at its generation: area 1 still held 16208 when Next generated
    // it, before the CEDL decode cleared it, and area 3 reuses KALD.
    EXPECT_EQ(seams.pressures, (std::vector<double>{16208, 998 * 16, 16208}));
    EXPECT_FALSE(fs::exists(tmp.path() / "temp.rwx"));
    EXPECT_FALSE(state.files.stnopen);
}

TEST_F(RealWeatherSelectionTest, OneAreaTakesTheDestinationOnOk)
{
    RealWeatherSelection s = selection("a");
    s.stationClicked(0);
    EXPECT_EQ(state.report.realweatherareas, 1);
    EXPECT_TRUE(s.ok({}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"generatearea1", "hideCreateNewWeather"}));
}

// A failed decode shows decodeErrorMessage in an information box; Next and OK then each show one
// more box and generate nothing, and realweatherarea stays 0.
TEST_F(RealWeatherSelectionTest, AFailedDecodeStopsNextAndOkUntilAStationDecodes)
{
    RealWeatherSelection s = selection("b");
    s.stationClicked(2);  // Q9999
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, decodeErrorMessage);
    EXPECT_EQ(ui.shown[0].icon, Icon::Information);
    EXPECT_EQ(ui.shown[0].title, decodeErrorTitle);
    s.nextAirport();
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_FALSE(s.ok({}));
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_EQ(state.run.realweatherarea, 0);

    // One good decode is enough to let Next generate area 1.
    s.stationClicked(1);
    s.nextAirport();
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"generatearea1"}));
    EXPECT_EQ(seams.pressures, (std::vector<double>{16208}));
}

TEST_F(RealWeatherSelectionTest, EachAreaNeedsAStationOfItsOwnBeforeNextOrOk)
{
    // Without a decode the area would be generated from no report at all (pressure 0).
    RealWeatherSelection s = selection("b");
    s.nextAirport();
    EXPECT_FALSE(s.ok({}));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, chooseStationMessage);
    EXPECT_EQ(ui.shown[1].text, chooseStationMessage);
    EXPECT_TRUE(seams.calls.empty());

    s.stationClicked(1);
    s.nextAirport();
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"generatearea1"}));
    EXPECT_FALSE(s.ok({}));  // area 2 has no station yet
    EXPECT_EQ(ui.shown.back().text, chooseStationMessage);
    s.stationClicked(0);
    EXPECT_TRUE(s.ok({}));
    // 15968 is CEDL's Q0998 × 16.
    EXPECT_EQ(seams.pressures, (std::vector<double>{16208, 15968}));
}

TEST_F(RealWeatherSelectionTest, ADecodeKeepsTheVisibilityStepsOfOtherAreas)
{
    // Area 2's values are set before load so the test can see which fields a decode for area 1
    // wipes and which it keeps.
    state.weather.report.area(2).rwvisclass = 7;
    state.weather.report.area(2).rwtemperature = 30;
    RealWeatherSelection s = selection("b");
    s.stationClicked(1);
    EXPECT_EQ(state.weather.report.area(2).rwvisclass, 7);
    EXPECT_EQ(state.weather.report.area(2).rwtemperature, 0);
    // rwhour comes from the 1150Z time group of KALD's line.
    EXPECT_EQ(state.weather.report.rwhour, "11");
    // The current visibility index follows the area just decoded.
    EXPECT_EQ(state.weather.current.visibilityindex, state.weather.report.area(1).rwvisclass);
}

TEST_F(RealWeatherSelectionTest, AStationMissingFromTheNameFileIsMarked)
{
    // Cut to 60 characters, the name file no longer holds LOWW, the third station.
    tmp.file("airporta.zda", fixtures::demoAirportNames().substr(0, 60));
    RealWeatherSelection s = selection("a");
    // LOWW's line fails to decode, yet its name box is still filled, so the name lookup does not
    // wait for a good decode.
    s.stationClicked(2);
    EXPECT_EQ(s.view().Text[1], noNameText);
}

TEST_F(RealWeatherSelectionTest, SearchRunsThroughTheHitsAndStartsOver)
{
    RealWeatherSelection s = selection("a");
    // Text[2] holds the search term and Text[18] the current hit; command2's caption turns to Next
    // while a search is under way.
    s.view().Text[2] = "field";
    s.search();
    EXPECT_EQ(s.view().Text[18], "KALD - Alder Field        ");
    EXPECT_EQ(s.view().command2Caption, "Next");
    // With no further hit, the second search shows noMoreAirports and resets the caption; the
    // third starts over at the first hit.
    s.search();
    EXPECT_EQ(ui.shown.back().text, noMoreAirports);
    EXPECT_EQ(s.view().command2Caption, "Search");
    s.search();
    EXPECT_EQ(s.view().Text[18], "KALD - Alder Field        ");
}

TEST_F(RealWeatherSelectionTest, AFileOfMixedLineEndsKeepsEveryStationAtItsPosition)
{
    // A bare line feed in a CR LF file ends its line: KALD stands on a line of its own.
    ImportedReport imported = importReport("A\r\n\nKALD 24010KT 9999 Q1015\nCEDL 24010KT 9999 Q1001\r\n",
                                           ReportFormat::MetarNoTimeFormat);
    // The stations come back as CEDL, KALD although the file lists KALD first, so clicking index 1
    // must still reach KALD's Q1015 line (1015 × 16 = 16240).
    ASSERT_EQ(imported.stations, (std::vector<std::string>{"CEDL", "KALD"}));
    tmp.file("temp.rwx", workingCopyText(imported.lines));
    state.report.stations = imported.stations;
    state.report.reportformat = ReportFormat::MetarNoTimeFormat;
    RealWeatherSelection s = selection("a");
    s.stationClicked(1);
    EXPECT_EQ(state.weather.report.area(1).rwpressure, 1015 * 16);
    s.stationClicked(0);
    EXPECT_EQ(state.weather.report.area(1).rwpressure, 1001 * 16);
}

TEST_F(RealWeatherSelectionTest, HelpTopicEight)
{
    RealWeatherSelection s = selection("a");
    s.help();
    // help() sets topic 8 before handing over to openHelp.
    EXPECT_EQ(state.helptopic, 8);
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"help"}));
}

}  // namespace
}  // namespace zr
