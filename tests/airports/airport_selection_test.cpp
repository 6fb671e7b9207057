/*
 * Tests AirportSelection, which runs the airport window. It keeps a sorted AirportList, reads
 * scenery and list files into it and fills the departure and destination rows from chosen lines.
 * It works out the distance and zone between them, checks the choice when OK is pressed and stores
 * the scenery drive and folder in the configuration. The fixture gives it an AppState, an
 * AirportChoice, a scripted UI recording each message, scripted random numbers, a fixed clock and
 * recording seams that stand for the other windows and procedures it calls. Tests select a line,
 * press a button, then check the view, the choice, the state and the recorded calls.
 */
#include "airports/airport_selection.h"

#include <gtest/gtest.h>

#include <optional>

#include "airports/airport_line.h"
#include "airports/list_file.h"
#include "core/app_config.h"
#include "core/config.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "tests/airports/recording_seams.h"
#include "tests/fixtures/awkward_names.h"
#include "tests/fixtures/airport_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Fields are name, latitude, longitude, elevation in metres, ATIS frequency and heading; only
// Alpha gives a heading.
const std::string alpha = "Alpha,N500000,E0080000,100,128.40,90";
const std::string bravo = "bravo,N510000,E0080000,200,118.05,";       // 111 km north of Alpha
const std::string faraway = "Faraway,N600000,E0080000,50,120.00,";    // 1113 km
const std::string nearby = "Nearby,N500000,E0083000,10,121.00,";      // 36 km (the quarter circle of 1.57085 adds 0.34 km)
// The line a replacing read shows when a file holds no airports.
const std::string notice(noAirportNotice);

// The names on disk of a folder's file list, as the window hands them to list-all.
std::vector<fs::path> listed(const fs::path& folder)
{
    std::vector<fs::path> names;
    // Moves each entry's name on disk out of the listing, keeping the listing's order.
    for (FileListEntry& e : airportFileEntries(folder))
        names.push_back(std::move(e.name));
    return names;
}

TEST(AirportList, SortsWithoutRegardToCaseAndKeepsDuplicates)
{
    AirportList list;
    for (const char* item : {"b", "A", "a", "C", "b", "B"})
        list.add(item);
    // Items equal without regard to case keep the order added: "A" before "a", both "b" before
    // "B".
    EXPECT_EQ(list.items(), (std::vector<std::string>{"A", "a", "b", "b", "B", "C"}));
    // An index outside 0 to count-1 gives an empty string.
    EXPECT_EQ(list.item(-1), "");
    EXPECT_EQ(list.item(6), "");
    EXPECT_EQ(list.item(2), "b");

    // Adding many at once gives the order of adding them one by one.
    AirportList bulk;
    bulk.add("b");
    // The vector is added after "b" is already there, and the result matches six single adds.
    bulk.add(std::vector<std::string>{"B", "a", "C", "A", "b"});
    AirportList single;
    for (const char* item : {"b", "B", "a", "C", "A", "b"})
        single.add(item);
    EXPECT_EQ(bulk.items(), single.items());
}

TEST(AirportList, AnyChangeClearsTheSelection)
{
    AirportList list;
    list.add("x");
    list.listIndex = 0;
    list.add("y");
    // listIndex -1 means nothing is selected; both adding and clearing reset it.
    EXPECT_EQ(list.listIndex, -1);
    list.listIndex = 1;
    list.clear();
    EXPECT_EQ(list.listIndex, -1);
    EXPECT_EQ(list.count(), 0);
}

class AirportSelectionTest : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    AirportChoice choice;
    ScriptedUi ui;
    ScriptedRandom rng;
    FixedClock clock{DateTime{1998, 12, 24, 9, 0, 0}};
    // The seams record each call to other windows and procedures by name, with values such as snow
    // airports, the route line and printed lines.
    RecordingSeams seams;
    // Setting "c" takes the departure from this aircraft position.
    SituationFixture aircraft = fs98Situation();  // N4744 E00833, 430 m
    // Built last in SetUp, since it is handed every member above.
    std::unique_ptr<AirportSelection> sel;

    void SetUp() override
    {
        // The program folder holds the working situation file and the configuration.
        state.programfolder = tmp.path();
        aircraft.writeTo(tmp.path() / "ZIRRAK.STN");
        state.settings.targetstnfile = "ZIRRAK.STN";
        // Setting "b" takes both airports from the list; ipcsetting "no" keeps the window out of
        // route mode.
        state.settings.airportsetting = "b";
        state.settings.unitsetting = "a";
        state.settings.ipcsetting = "no";
        state.modes.fs98 = 1;
        seams.state = &state;
        sel = std::make_unique<AirportSelection>(state, choice, ui, rng, clock, seams);
    }

    void loadWith(std::initializer_list<std::string> lines)
    {
        // The window is loaded first, then the lines are added in one call, which sorts them.
        sel->load();
        sel->list().add(std::vector<std::string>(lines));
    }
    // Selects a line and presses a button.
    void select(const std::string& line)
    {
        const auto& items = sel->list().items();
        auto it = std::find(items.begin(), items.end(), line);
        // A line not in the list, such as "(none)" or "", leaves nothing selected.
        sel->list().listIndex = it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    void departure(const std::string& line)
    {
        // A random value of 0 is queued before each press, so a press in a random run draws index
        // 0.
        rng.push(0);
        select(line);
        sel->departure();
    }
    void destination(const std::string& line)
    {
        rng.push(0);
        select(line);
        sel->destination();
    }
    // The texts of all messages shown so far, in order.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& s : ui.shown)
            texts.push_back(s.text);
        return texts;
    }
};

TEST_F(AirportSelectionTest, DepartureFillsItsRowAndKeepsMetresBehindFeet)
{
    // Unit setting "b" shows the elevation in feet, while the metres text is kept behind it.
    state.settings.unitsetting = "b";
    loadWith({alpha, bravo});
    departure(alpha);
    const AirportRow& row = sel->view().departure;
    EXPECT_EQ(row.name, "Alpha");
    EXPECT_EQ((std::vector<std::string>{row.latLetter, row.latDeg, row.latMin, row.latSec, row.lonLetter, row.lonDeg,
                                        row.lonMin, row.lonSec}),
              (std::vector<std::string>{"N", "50", "00", "00", "E", "008", "00", "00"}));
    EXPECT_EQ(row.elevation, "328");  // Int(3.28 x 100)
    EXPECT_EQ(choice.distance.depelevationtext, "100");
    EXPECT_EQ(state.weather.airports.depelevationtext, "100");
    EXPECT_EQ(row.atis, "128.40");
    EXPECT_EQ(row.heading, "90");
    EXPECT_EQ(sel->view().elevationUnit, "ft");
    EXPECT_EQ(choice.departureline, alpha);
    EXPECT_EQ(sel->view().Text1, alpha);
    // The distance caption shows only once both airports are chosen.
    EXPECT_FALSE(sel->view().label7Visible);  // no destination yet

    departure(bravo);  // a line without heading empties the heading box
    EXPECT_EQ(sel->view().departure.heading, "");
    EXPECT_EQ(choice.distance.depheading, "");
    // None of these presses shows a message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(AirportSelectionTest, DepartureWithoutAUsableLineWarnsAndKeepsTheChoice)
{
    // Snow density "2" would place snow around each accepted airport, so the checks below show
    // that a refused press places none.
    state.settings.snowdensity = "2";
    // The third line has an empty name.
    loadWith({alpha, bravo, ",N500000,E0080000,1,128.40,"});
    departure(alpha);
    destination(bravo);
    const std::string caption = sel->view().Label7;
    seams.calls.clear();

    struct Case {
        const char* why;
        std::string line;
    } cases[] = {{"nothing selected", "(none)"}, {"empty name", ",N500000,E0080000,1,128.40,"}};
    for (const Case& c : cases) {
        ui.shown.clear();
        departure(c.line);
        ASSERT_EQ(ui.shown.size(), 1u) << c.why;
        EXPECT_EQ(ui.shown[0].text, noDepartureMessage);
        EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(ui.shown[0].title, defaultTitle);
        // A refused press keeps the earlier departure and the distance caption.
        EXPECT_EQ(sel->view().departure.name, "Alpha") << c.why;
        EXPECT_EQ(sel->view().Label7, caption) << c.why;
        EXPECT_EQ(seams.count("placesnowscenery"), 0) << c.why;
        EXPECT_EQ(state.run.snowairport, 0) << c.why;
    }
}

TEST_F(AirportSelectionTest, ALineWhoseValuesDoNotFitIsRefusedWithItsReason)
{
    // Evil's longitude field cannot be used; High's elevation 99999 is above 32767.
    const std::string evil = "Evil Field,N472000,E5E60000,1000,118.10,";
    const std::string high = "High,N500000,E0080000,99999,128.40,";
    // Both settings refuse these lines, on the departure and on the destination button.
    for (const char* setting : {"b", "c"}) {
        state.settings.airportsetting = setting;
        loadWith({alpha, bravo, evil, high});
        departure(alpha);
        destination(bravo);
        const std::string caption = sel->view().Label7;
        for (const std::string& line : {evil, high}) {
            ui.shown.clear();
            departure(line);
            destination(line);
            // Each press shows the same message with the line's reason, so two per line.
            ASSERT_EQ(messages(), (std::vector<std::string>(2, unusableAirportMessage(line)))) << setting;
            EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
            EXPECT_EQ(sel->view().departure.name, "Alpha") << setting;
            EXPECT_EQ(sel->view().destination.name, "bravo") << setting;
            EXPECT_EQ(sel->view().Label7, caption) << setting;
        }
    }
    // The message gives the reason, then CRLF and the line.
    EXPECT_EQ(unusableAirportMessage(evil),
              "ZIRRAK cannot use this airport (position outside 90 degrees of latitude or 180 degrees of "
              "longitude):\r\n" + evil);
}

TEST_F(AirportSelectionTest, SettingBSetsTheZonesAndTheAirportDataFromBothLines)
{
    // Alpha stays the departure; each new destination recomputes the distance, the zone and the
    // leg distance.
    loadWith({alpha, bravo, faraway, nearby});
    departure(alpha);
    struct Case {
        const std::string& destination;
        int km;
        const char* zone;
    } cases[] = {{bravo, 111, "b"}, {faraway, 1113, "c"}, {nearby, 36, "a"}};
    for (const Case& c : cases) {
        destination(c.destination);
        EXPECT_EQ(choice.distance.distancekm, c.km) << c.destination;
        EXPECT_EQ(state.settings.areasetting, c.zone) << c.destination;
        EXPECT_EQ(choice.legdistance, c.km);
    }
    destination(bravo);
    // 111 km is 68 miles; each number is followed by two spaces.
    EXPECT_EQ(sel->view().Label7, "111  km / 68  miles");
    EXPECT_TRUE(sel->view().label7Visible);
    const AirportData& a = state.weather.airports;
    EXPECT_EQ(a.depname, "Alpha");
    EXPECT_EQ(a.destname, "bravo");
    EXPECT_EQ(a.poslatfs, 5556528);  // Nearest(50 x 111130.554)
    EXPECT_EQ(a.poslonfs, 372827);   // Nearest(8 x 46603.377)
    // Nearest(51 x 111130.554) = 5667658 for bravo's N51.
    EXPECT_EQ(a.destlatfs, 5667658);
    EXPECT_EQ(a.depelevation, 100);
    EXPECT_EQ(a.destelevationtext, "200");
    EXPECT_EQ(a.distancekm, 111);
    // destlatfs - poslatfs: 5667658 - 5556528 = 111130.
    EXPECT_EQ(a.latdiff, 111130);
    // Set because the departure, Alpha, gives a heading; bravo's empty heading leaves its box
    // empty.
    EXPECT_EQ(a.depheadinggiven, 1);
    EXPECT_EQ(sel->view().destination.heading, "");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(AirportSelectionTest, SettingCTakesTheDepartureFromTheSituationFile)
{
    state.settings.airportsetting = "c";
    loadWith({bravo});
    // Setting "c" hides the departure details and the departure button, and points to the
    // situation file instead.
    EXPECT_FALSE(sel->view().departureDetailsVisible);
    EXPECT_FALSE(sel->view().command2Visible);
    EXPECT_EQ(sel->view().Text1, "see input .STN-file!");

    destination(bravo);
    const AirportRow& dep = sel->view().departure;
    // depairbeic cuts every part to its integer part.
    EXPECT_EQ(choice.distance.deplat, "N474420");
    EXPECT_EQ(choice.distance.deplon, "E0083349");
    EXPECT_EQ((std::vector<std::string>{dep.latLetter, dep.latDeg, dep.latMin, dep.latSec, dep.lonLetter, dep.lonDeg,
                                        dep.lonMin, dep.lonSec}),
              (std::vector<std::string>{"N", "47", "44", "20", "E", "008", "33", "49"}));
    EXPECT_EQ(choice.deplatmintext, "44");
    EXPECT_EQ(dep.name, "");
    const AirportData& a = state.weather.airports;
    EXPECT_EQ(a.poslatfs, aircraft.latitude);
    EXPECT_EQ(a.poslonfs, aircraft.longitude);
    EXPECT_EQ(a.depelevation, 430);  // the aircraft altitude
    EXPECT_EQ(state.settings.areasetting, zoneSetting(choice.distance.distancekm));
    EXPECT_GT(choice.distance.distancekm, 299);  // N4744 to N5100 is about 360 km

    ASSERT_TRUE(sel->ok({}));  // only the destination is needed
    EXPECT_EQ(choice.departuretitle, "");
    EXPECT_EQ(choice.destinationtitle, "bravo");
    // Outside a real weather run, OK ends with the generatearea1 call.
    EXPECT_EQ(seams.calls.back(), "generatearea1");
}

TEST_F(AirportSelectionTest, OkNeedsTheAirportsOfTheSetting)
{
    // Each case gives the setting, which airports were chosen and the message expected; an empty
    // message means OK goes on.
    struct Case {
        const char* setting;
        bool withDeparture, withDestination;
        std::string_view message;  // empty: goes on
    } cases[] = {
        {"b", false, false, departureRequired}, {"b", false, true, departureRequired},
        {"b", true, false, destinationRequired}, {"c", false, false, destinationRequired},
        {"b", true, true, ""},                   {"c", false, true, ""},
    };
    for (const Case& c : cases) {
        // SetUp runs again per case for a fresh selection on the fixture's settings, then the
        // case's setting is applied.
        SetUp();
        state.settings.airportsetting = c.setting;
        ui.shown.clear();
        seams.calls.clear();
        loadWith({alpha, bravo});
        if (c.withDeparture)
            departure(alpha);
        if (c.withDestination)
            destination(bravo);
        seams.calls.clear();
        bool unloaded = false;
        // The callback stands for unloading the window and is recorded so its place among the
        // calls can be checked.
        bool went = sel->ok([&] {
            unloaded = true;
            seams.calls.push_back("unload");
        });
        std::string why = std::string(c.setting) + (c.withDeparture ? " dep" : "") + (c.withDestination ? " dest" : "");
        if (c.message.empty()) {
            EXPECT_TRUE(went) << why;
            EXPECT_TRUE(ui.shown.empty()) << why;
            // On success the window is unloaded first and the area generated after it.
            EXPECT_EQ(seams.calls, (std::vector<std::string>{"unload", "generatearea1"})) << why;
            EXPECT_TRUE(fs::exists(configPath(tmp.path()))) << why;  // writeconfig ran
        } else {
            EXPECT_FALSE(went) << why;
            ASSERT_EQ(ui.shown.size(), 1u) << why;
            EXPECT_EQ(ui.shown[0].text, c.message) << why;
            EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
            EXPECT_FALSE(unloaded) << why;
            // A refusal unloads nothing and calls nothing.
            EXPECT_TRUE(seams.calls.empty()) << why;
        }
    }
}

TEST_F(AirportSelectionTest, OkInARealWeatherRunOpensTheReportPicker)
{
    state.run.realweather = 1;
    loadWith({alpha, bravo});
    departure(alpha);
    destination(bravo);
    ASSERT_TRUE(sel->ok({}));
    // OK opens the report picker instead of generating the area, and still writes the
    // configuration.
    EXPECT_EQ(seams.calls.back(), "filePicker");
    EXPECT_EQ(seams.count("generatearea1"), 0);
    EXPECT_EQ(choice.departuretitle, "Alpha");
    SettingsRecord written;
    readConfigFile(configPath(tmp.path()), written);
    EXPECT_EQ(written.areasetting, "b");  // the zone of the chosen airports
}

TEST_F(AirportSelectionTest, SnowIsPlacedAroundEachNewAirport)
{
    // Snow density "1" places snow for each accepted airport.
    state.settings.snowdensity = "1";
    loadWith({alpha, bravo});
    departure(alpha);
    destination(bravo);
    destination("(none)");  // refused: no snow
    // The departure is snow airport 1 and the destination 2; the refused press adds none, and
    // snowairport is 0 again afterwards.
    EXPECT_EQ(seams.snowairports, (std::vector<int>{1, 2}));
    EXPECT_EQ(state.run.snowairport, 0);

    state.settings.snowdensity = "0";
    departure(alpha);
    // With density "0" a new departure places no snow: the count stays 2.
    EXPECT_EQ(seams.count("placesnowscenery"), 2);
}

TEST_F(AirportSelectionTest, RandomRunRefusesTheNoticeLine)
{
    state.run.randomairports = 1;
    // The notice is the only line, so each random press draws it.
    loadWith({notice});
    departure("");
    destination("");
    // Both presses refuse the notice, each with its own message.
    EXPECT_EQ(messages(), (std::vector<std::string>{std::string(noDepartureMessage), std::string(noDestinationMessage)}));
}

TEST_F(AirportSelectionTest, RandomDestinationIsDrawnUntilInRangeWithInclusiveBounds)
{
    state.run.randomairports = 1;
    loadWith({alpha, bravo});
    // Minimum and maximum are both 111 km and only bravo lies at 111 km, so the bounds must be
    // inclusive.
    choice.mindistance = choice.maxdistance = 111;
    choice.mindistancetext = choice.maxdistancetext = "111";
    rng.push(0.0);  // departure: Alpha (index 0)
    sel->departure();
    // Three draws come out as Alpha and are refused before the fourth.
    for (int i = 0; i < 3; ++i)
        rng.push(0.0);  // Alpha again: 0 km, out of range
    // With two lines, 0.99 takes the second.
    rng.push(0.99);     // bravo: 111 km
    sel->destination();
    EXPECT_EQ(choice.destinationline, bravo);
    // The try count is reset after a hit.
    EXPECT_EQ(choice.randomtries, 0);
    EXPECT_EQ(rng.remaining(), 0u);
    // Five draws: one for the departure, four for the destination.
    EXPECT_EQ(rng.reseeds(), 5);  // one per draw
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(sel->view().command2Caption, "Random De&parture");
    EXPECT_EQ(sel->view().command3Caption, "Random D&estination");
}

TEST_F(AirportSelectionTest, RandomDestinationGivesUpAfter201Draws)
{
    state.run.randomairports = 1;
    // With Alpha alone every draw gives 0 km, below the minimum of 10.
    loadWith({alpha});
    choice.mindistance = 10;
    choice.maxdistance = 500;
    choice.mindistancetext = "10";
    choice.maxdistancetext = "500";
    rng.push(0.0);
    sel->departure();
    // More values than the limit are queued, so an extra draw would show as fewer left.
    for (int i = 0; i < 205; ++i)
        rng.push(0.0);
    sel->destination();
    // 205 queued minus 4 left.
    EXPECT_EQ(rng.remaining(), 4u);  // 201 draws
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "SORRY! Can't find an airport within a distance between 10 km and 500 km! Please "
                                "create another airport list, or change the distance!");
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    // After the message the range dialog opens, and the try count is reset.
    EXPECT_EQ(seams.calls.back(), "rangeDialog");
    EXPECT_EQ(choice.randomtries, 0);
}

TEST_F(AirportSelectionTest, LoadSetsTheWindowUpForTheRun)
{
    struct Case {
        const char* ipcsetting;
        int moreareas;  // as the main window left it
        const char* airportsetting;
        // ok, dep, end and report are the visibility of buttons 1, 2, 7 and 8; details that of the
        // departure details.
        bool ok, dep, end, report, details;
        const char* command3;
        const char* label6;
        std::vector<std::string> calls;
    } cases[] = {
        {"no", 0, "b", true, true, false, false, true, "D&estination", "Destination Airport:", {"showCreateNewWeather"}},
        {"no", 0, "c", true, false, false, false, false, "D&estination", "Destination Airport:",
         {"showCreateNewWeather"}},
        {"yes", 1, "c", false, false, true, true, true, "Select this airport", "Next airport",
         {"hideCreateNewWeather"}},
        {"yes", 1, "a", false, false, true, true, true, "Select this airport", "Next airport",
         {"hideCreateNewWeather", "startRoute"}},
    };
    // In route mode (ipcsetting "yes") OK and departure hide while end and report show, report
    // disabled whenever end shows; setting "a" with moreareas 1 also starts the route.
    for (const Case& c : cases) {
        SetUp();
        seams.calls.clear();
        // routecount and firstlegset start nonzero so that their reset by load shows.
        choice.routecount = 5;
        choice.firstlegset = 1;
        state.settings.ipcsetting = c.ipcsetting;
        state.modes.moreareas = c.moreareas;
        state.settings.airportsetting = c.airportsetting;
        sel->load();
        const AirportWindowView& v = sel->view();
        std::string why = std::string(c.ipcsetting) + " " + c.airportsetting;
        EXPECT_EQ(v.command1Visible, c.ok) << why;
        EXPECT_EQ(v.command2Visible, c.dep) << why;
        EXPECT_EQ(v.command7Visible, c.end) << why;
        EXPECT_EQ(v.command8Visible, c.report) << why;
        EXPECT_EQ(v.command8Enabled, !c.end) << why;
        EXPECT_EQ(v.departureDetailsVisible, c.details) << why;
        EXPECT_EQ(v.command3Caption, c.command3) << why;
        EXPECT_EQ(v.Label6, c.label6) << why;
        EXPECT_EQ(seams.calls, c.calls) << why;
        EXPECT_EQ(choice.routecount, 0);
        EXPECT_EQ(choice.firstlegset, 0);
        // load leaves moreareas as the main window set it.
        EXPECT_EQ(state.modes.moreareas, c.moreareas);
    }
}

TEST_F(AirportSelectionTest, LoadReadsTheLayoutShiftOfTheWorkingFile)
{
    // A situation file with layout shift 3, which load reads into the weather situation.
    fs98Situation(3).writeTo(tmp.path() / "ZIRRAK.STN");
    sel->load();
    EXPECT_EQ(state.weather.situation.filebase, 3);

    state.settings.targetstnfile = "missing.stn";  // skipped: the load goes on
    sel->load();
    // The missing file leaves the shift read before.
    EXPECT_EQ(state.weather.situation.filebase, 3);
}

TEST_F(AirportSelectionTest, RouteModeDestinationGoesToTheRoute)
{
    state.settings.ipcsetting = "yes";
    state.settings.airportsetting = "c";
    loadWith({alpha, bravo});
    destination(bravo);
    EXPECT_EQ(seams.calls.back(), "selectRouteAirport");
    EXPECT_EQ(seams.routeLine, bravo);
    // In route mode the destination line goes to the route call, not into the choice.
    EXPECT_EQ(choice.destinationline, "");
}

TEST_F(AirportSelectionTest, FileReadsReplaceOrAddAndTheNoticeDisablesTheList)
{
    tmp.file("scenery/area.bgl", fixtures::fixtureSceneryFile());
    // No airports in this scenery, so a replacing read gives the notice and disables the list.
    tmp.file("scenery/empty.bgl", fixtures::sceneryFile({}, 0, 128));
    tmp.file("scenery/mine.zlt", "Zeta,N1,E1,0, ,\r\nend\r\n");
    const fs::path folder = tmp.path() / "scenery";
    loadWith({});

    sel->readFile(folder / "empty.bgl", {false, true});
    EXPECT_EQ(sel->list().items(), (std::vector<std::string>{notice}));
    EXPECT_FALSE(sel->list().enabled);

    // A replacing read with airports drops the notice, sorts the lines and enables the list; the
    // file read becomes lastFile.
    sel->readFile(folder / "area.bgl", {false, true});
    std::vector<std::string> lines = fixtures::fixtureSceneryLines(false, false);
    AirportList expected;
    expected.add(lines);
    EXPECT_EQ(sel->list().items(), expected.items());
    EXPECT_TRUE(sel->list().enabled);
    EXPECT_EQ(sel->lastFile(), (folder / "area.bgl").string());

    // The adding read keeps the scenery lines and adds the one item.
    sel->readFile(folder / "mine.zlt", {true, true});
    EXPECT_EQ(sel->list().count(), static_cast<int>(lines.size()) + 1);

    sel->readFile(folder / "gone.bgl", {false, true});  // unreadable: a warning, the list as it was
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    // The count is as before.
    EXPECT_EQ(sel->list().count(), static_cast<int>(lines.size()) + 1);
}

TEST_F(AirportSelectionTest, ListAllKeepsTheListDisabledInARandomRun)
{
    tmp.file("scenery/area.bgl", fixtures::fixtureSceneryFile());
    tmp.file("scenery/worldafd.bgl", fixtures::fixtureDirectoryFile());
    const fs::path folder = tmp.path() / "scenery";
    // The list starts enabled, as the window's load leaves it, or disabled by a notice line.
    for (int random : {0, 1}) {
        for (bool enabledBefore : {true, false}) {
            state.run.randomairports = random;
            loadWith({"old line"});
            sel->list().enabled = enabledBefore;
            // After list-all the list is enabled only outside a random run, whatever it was
            // before.
            sel->listAll(folder, listed(folder), {false, true});
            EXPECT_EQ(sel->list().enabled, random == 0) << enabledBefore;
            // The old line is gone because these options replace the list.
            EXPECT_EQ(sel->list().item(0).find("old line"), std::string::npos);
            // lastFile is worldafd.bgl, the last of the two files listed.
            EXPECT_EQ(sel->lastFile(), (folder / "worldafd.bgl").string());
        }
    }
}

TEST_F(AirportSelectionTest, FileReadsListWhatFitsAndNameWhatWasLeftOut)
{
    // One usable line and one whose longitude cannot be used.
    const fs::path list = tmp.file("scenery/evil.zlt", alpha + "\r\nEvil Field,N472000,E5E60000,1000,118.10,\r\nend\r\n");
    const fs::path folder = tmp.path() / "scenery";
    tmp.file("scenery/pole.bgl", fixtures::sceneryFile({{"Beyond North", 5000876, 0, 0, 0, 0}}, 80, 80));
    loadWith({});
    sel->readFile(list, {false, true});
    EXPECT_EQ(sel->list().items(), std::vector<std::string>{alpha});
    EXPECT_TRUE(sel->list().enabled);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The message shown is the left-out text readAirportFile builds for this file.
    EXPECT_EQ(ui.shown[0].text, readAirportFile(list, {false, true}).leftOut);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);

    ui.shown.clear();
    // An adding list-all: alpha stays, evil.zlt is not read, and pole.bgl's airport is named as
    // left out.
    sel->listAll(folder, listed(folder), {true, true});
    EXPECT_EQ(sel->list().items(), std::vector<std::string>{alpha});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("pole.bgl, airport 1: Beyond North"), std::string::npos);
}

TEST_F(AirportSelectionTest, SaveWritesBesideTheLastFileAndPrintListsEveryItem)
{
    tmp.file("list/mine.zlt", "B,N1,E1,0, ,\r\nA,N1,E1,0, ,\r\nend\r\n");
    loadWith({});
    // No file read yet, so the save warns.
    sel->save();  // nothing read yet
    EXPECT_EQ(ui.shown.back().icon, Icon::Exclamation);

    sel->readFile(tmp.path() / "list/mine.zlt", {false, true});
    // The last file is a ".zlt", so the save overwrites it with the sorted list.
    sel->save();
    EXPECT_EQ(ui.shown.back().text, "ZLT-file written to " + (tmp.path() / "list/mine.zlt").string());
    EXPECT_EQ(ui.shown.back().icon, Icon::Information);
    // B came before A in the file; the save writes them sorted.
    EXPECT_EQ(tmp.read("list/mine.zlt"), "A,N1,E1,0, ,\r\nB,N1,E1,0, ,\r\nend\r\n");

    sel->print();
    // Printing gives two empty lines, then every item.
    EXPECT_EQ(seams.printed, (std::vector<std::string>{"", "", "A,N1,E1,0, ,", "B,N1,E1,0, ,"}));
    sel->help();
    EXPECT_EQ(state.helptopic, 2);
    EXPECT_EQ(seams.calls.back(), "help");
}

TEST_F(AirportSelectionTest, DriveAndFolderAreStoredInTheConfiguration)
{
    fs::create_directories(tmp.path() / "Scenery");
    state.settings.bglpath = utf8ToCp1252(folderSettingTextUtf8("c:", tmp.path() / "SCENERY"));  // found without regard to case
    // A drive text with a label after the letter is cut to letter and colon, and the setting is
    // rewritten so.
    state.settings.bgldrive = "D: [DATA]";
    InitialFolder start = sel->initialFolder();
    EXPECT_EQ(start.drive, "d:");
    EXPECT_EQ(start.folder, tmp.path() / "Scenery");
    EXPECT_EQ(state.settings.bgldrive, "d:");

    // A folder that does not exist falls back to the program folder, an empty drive to "c:".
    state.settings.bglpath = "c:\\no\\such\\folder";
    state.settings.bgldrive = "";
    start = sel->initialFolder();
    EXPECT_EQ(start.drive, "c:");
    EXPECT_EQ(start.folder, tmp.path());

    // Changing to drive c: gives its root.
    EXPECT_EQ(sel->driveChanged("c:"), fs::path("/"));
    sel->folderChanged("c:", tmp.path() / "Scenery");
    SettingsRecord written;
    readConfigFile(configPath(tmp.path()), written);
    EXPECT_EQ(written.bgldrive, "c:");
    // The stored path is the drive followed by the Windows form of the folder.
    EXPECT_EQ(written.bglpath, "c:" + toWinPath(tmp.path() / "Scenery"));
    EXPECT_TRUE(ui.shown.empty());
}

// Scenery folders of awkward names: "[BGL-Path]" is stored only when it leads back to the folder,
// so that the window opens there again; otherwise the user is told why, nothing is stored and
// the last folder that could be stored stays.
TEST_F(AirportSelectionTest, AFolderIsStoredOnlyWhenItsStoredNameLeadsBackToIt)
{
    loadWith({});
    const fs::path plain = tmp.path() / "plain";
    fs::create_directories(plain);
    int n = 0;
    for (const fixtures::AwkwardName& a : fixtures::awkwardNames("")) {
        SCOPED_TRACE(a.why);
        // Each awkward name gets its own numbered parent folder, so no two collide.
        const fs::path folder = tmp.path() / std::to_string(++n) / a.name;
        fixtures::makeAwkwardName(folder.parent_path(), a, true);
        // A plain folder is stored first, giving a known setting and configuration to compare
        // against.
        sel->folderChanged("c:", plain);
        const std::string config = readFile(configPath(tmp.path()));
        const std::string bglpath = state.settings.bglpath;
        ui.shown.clear();
        sel->folderChanged("c:", folder);
        // A name without fault is stored, and a selection built from the configuration read again
        // opens in it.
        if (a.fault == NameFault::None) {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
            AppState again;
            again.programfolder = tmp.path();
            readConfigFile(configPath(tmp.path()), again.settings);
            AirportSelection reopened(again, choice, ui, rng, clock, seams);
            EXPECT_EQ(reopened.initialFolder().folder, folder);
            continue;
        }
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text,
                  unstorableNameMessage(folderSettingTextUtf8("c:", folder), a.fault, ChosenKind::Folder));
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
        EXPECT_EQ(state.settings.bglpath, bglpath);
        // Neither the setting nor the configuration file changed.
        EXPECT_EQ(readFile(configPath(tmp.path())), config);
        // A folder inside it is not stored either, and the user is not told again.
        fs::create_directories(folder / "inner");
        sel->folderChanged("c:", folder / "inner");
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(state.settings.bglpath, bglpath);
    }
}

TEST_F(AirportSelectionTest, AccentedFolderAndFileNamesAreFoundAndTheFolderIsStoredInWindows1252)
{
    // A folder "Übung" holding "Zürich.bgl" (UTF-8 on disk) whose first airport is "München".
    const fs::path folder = tmp.path() / "\xC3\x9C" "bung";
    const fs::path file = folder / "Z\xC3\xBC" "rich.bgl";
    std::vector<fixtures::SceneryAirport> airports = fixtures::fixtureSceneryAirports();
    airports[0].name = "M\xFC" "nchen";
    fs::create_directories(folder);
    // Both layout arguments are the fixture's section offset.
    writeFile(file, fixtures::sceneryFile(airports, fixtures::fixtureSectionOffset, fixtures::fixtureSectionOffset));
    fs::create_directories(tmp.path() / "a");
    fs::create_directories(tmp.path() / "z");
    auto expected = [](bool listAll) {
        std::vector<std::string> lines = fixtures::fixtureSceneryLines(false, listAll);
        // The first line's name, up to its first comma, becomes the Windows-1252 "München"; the
        // list then sorts the lines as the window does.
        lines[0].replace(0, lines[0].find(','), "M\xFC" "nchen");
        AirportList list;
        list.add(lines);
        return list.items();
    };

    // The lists show the names as they are (UTF-8), sorted by their Windows-1252 letters ("ü"
    // is past "z").
    FolderListing listing = folderListing(tmp.path());
    std::vector<std::string> names;
    for (const FolderEntry& sub : listing.subfolders)
        names.push_back(sub.name);
    // Sorted by Windows-1252 letters the "Ü" folder comes after "z", though its name shows in
    // UTF-8.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "z", "\xC3\x9C" "bung"}));
    EXPECT_EQ(listing.subfolders[2].folder, folder);
    // The ancestors run from the root, whose name is empty, down to the listed folder itself.
    EXPECT_EQ(listing.ancestors.front().name, "");
    EXPECT_EQ(listing.ancestors.back().name, tmp.path().filename().string());
    const std::vector<fs::path> entries = listed(folder);
    // The file is listed by its UTF-8 name on disk.
    ASSERT_EQ(entries, std::vector<fs::path>{"Z\xC3\xBC" "rich.bgl"});

    loadWith({});
    sel->readFile(folder / entries[0], {false, true});
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(sel->list().items(), expected(false));
    EXPECT_EQ(sel->lastFile(), file);
    sel->listAll(folder, entries, {false, true});
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(sel->list().items(), expected(true));
    EXPECT_EQ(sel->lastFile(), file);

    // The list is saved beside the file; the message names it as it is.
    sel->save();
    // The saved ".zlt" keeps the file's stem, and the message is marked UTF-8.
    EXPECT_EQ(ui.shown.back().text, "ZLT-file written to " + (folder / "Z\xC3\xBC" "rich.zlt").string());
    EXPECT_TRUE(ui.shown.back().utf8);
    EXPECT_EQ(ui.shown.back().icon, Icon::Information);
    EXPECT_EQ(parseAirportListFile(readFile(folder / "Z\xC3\xBC" "rich.zlt")), expected(true));

    // "[BGL-Path]" is stored in Windows-1252 and leads back to the folder.
    sel->folderChanged("c:", folder);
    // The setting holds the folder in Windows-1252, byte 0xDC for "Ü", after the drive.
    EXPECT_EQ(state.settings.bglpath, "c:" + toWinPath(tmp.path()) + "\\\xDC" "bung");
    std::string config = readFile(configPath(tmp.path()));
    EXPECT_NE(config.find("\\\xDC" "bung\r\n"), std::string::npos);
    // The configuration holds no UTF-8 bytes of the name.
    EXPECT_EQ(config.find("\xC3\x9C"), std::string::npos);
    AppState again;
    again.programfolder = tmp.path();
    readConfigFile(configPath(tmp.path()), again.settings);
    EXPECT_EQ(again.settings.bglpath, state.settings.bglpath);
    AirportSelection reopened(again, choice, ui, rng, clock, seams);
    // Reopening from the configuration read again finds the UTF-8 folder on disk.
    EXPECT_EQ(reopened.initialFolder().folder, folder);
}

// A pilot's scenery in C:\\Полёт\\Scenery, a Chinese-named list beside it, inside a Wine prefix
// and without one: the files are read and saved through their names on disk and named as they
// are, while no folder whose name the configuration cannot hold is stored.
TEST_F(AirportSelectionTest, NamesInAnyLettersAreReadAndSavedButNotStoredInTheConfiguration)
{
    // Two passes: drive C is the temporary folder itself, or the drive_c of a Wine prefix named by
    // WINEPREFIX.
    for (bool inPrefix : {false, true}) {
        SCOPED_TRACE(inPrefix ? "in a Wine prefix" : "without a prefix");
        TempFolder prefix;
        std::optional<ScopedEnvironment> wine;
        fs::path driveC = tmp.path();
        if (inPrefix) {
            driveC = prefix.path() / "drive_c";
            fs::create_directories(prefix.path() / "dosdevices");
            fs::create_directories(driveC);
            // In a prefix, dosdevices/c: links to drive_c, which maps the drive letter to a
            // folder.
            fs::create_directory_symlink("../drive_c", prefix.path() / "dosdevices" / "c:");
            wine.emplace("WINEPREFIX", prefix.path().string());
        }
        const fs::path top = driveC / "Полёт", scenery = top / "Scenery", chinese = scenery / "天气.bgl";
        fs::create_directories(scenery / "Deeper");
        fs::create_directories(driveC / "飞行");
        fs::create_directories(driveC / "plain");
        writeFile(chinese, fixtures::fixtureSceneryFile());
        ui.shown.clear();
        // A fresh selection for each pass, on the same state and seams.
        sel = std::make_unique<AirportSelection>(state, choice, ui, rng, clock, seams);
        loadWith({});
        state.settings.bgldrive = "c:";  // as the window's load takes it
        // A storable plain folder first, giving the setting and configuration to compare against.
        sel->folderChanged("c:", driveC / "plain");
        const std::string before = readFile(configPath(tmp.path()));
        const std::string bglpath = state.settings.bglpath;
        // The stored setting resolves back to the plain folder.
        ASSERT_TRUE(fs::equivalent(resolveWinPath(bglpath, tmp.path()), driveC / "plain")) << bglpath;

        // Walking into the Cyrillic folder and down in it: the user is told once, nothing is stored.
        for (const fs::path& folder : {top, scenery, fs::path(scenery / "Deeper"), scenery}) {
            SCOPED_TRACE(folder.string());
            sel->folderChanged("c:", folder);
            EXPECT_EQ(state.settings.bglpath, bglpath);
            EXPECT_EQ(readFile(configPath(tmp.path())), before);
        }
        const std::string topShown = folderSettingTextUtf8("c:", top);
        // In a prefix the folder shows with upper-case drive and the path from drive_c; otherwise
        // as "c:" and the Windows form of the real path.
        EXPECT_EQ(topShown, inPrefix ? "C:\\Полёт" : "c:" + toWinPathUtf8(top));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(topShown));
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(ui.shown[0].title, "ZIRRAK");

        // The files there are read and saved all the same, and named as they are.
        sel->readFile(chinese, {false, true});
        EXPECT_EQ(sel->list().items().size(), fixtures::fixtureSceneryLines(false, false).size());
        EXPECT_EQ(sel->lastFile(), chinese);
        sel->save();
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].text, "ZLT-file written to " + folderSettingTextUtf8("c:", scenery / "天气.zlt"));
        EXPECT_TRUE(ui.shown[1].utf8);
        EXPECT_EQ(parseAirportListFile(readFile(scenery / "天气.zlt")), sel->list().items());
        sel->readFile(scenery / "天气.zlt", {false, true});
        // Reading the saved list back adds no message.
        EXPECT_EQ(ui.shown.size(), 2u);
        sel->readFile(scenery / "нет.bgl", {false, true});
        ASSERT_EQ(ui.shown.size(), 3u);
        EXPECT_EQ(ui.shown[2].text, "The file " + folderSettingTextUtf8("c:", scenery / "нет.bgl") + " cannot be read.");
        // The warning for a missing file is marked UTF-8 too.
        EXPECT_TRUE(ui.shown[2].utf8);

        // A folder that can be stored is stored again; another that cannot is refused anew.
        sel->folderChanged("c:", driveC);
        // Storing drive C's folder again resolves back to it.
        EXPECT_TRUE(fs::equivalent(resolveWinPath(state.settings.bglpath, tmp.path()), driveC));
        ui.shown.clear();
        const std::string after = readFile(configPath(tmp.path()));
        sel->folderChanged("c:", driveC / "飞行");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(folderSettingTextUtf8("c:", driveC / "飞行")));
        EXPECT_EQ(readFile(configPath(tmp.path())), after);
        // The configuration holds no '?', so no letter was replaced.
        EXPECT_EQ(after.find('?'), std::string::npos);
        sel->folderChanged("c:", top);
        // Returning to the Cyrillic folder after a storable one tells the user again, and still
        // stores nothing.
        EXPECT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(readFile(configPath(tmp.path())), after);
        fs::remove_all(top);
        fs::remove_all(driveC / "飞行");
    }
}

}  // namespace
}  // namespace zr
