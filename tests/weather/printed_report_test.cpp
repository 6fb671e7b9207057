/*
 * Checks the printed weather reports built from the windows' box texts. areaReport takes the boxes
 * of an area, the values its fill remembered and the printing inputs; locationReport takes the
 * boxes of the per-location window. Output lines are compared with UTF-8 golden files in both
 * metres and feet, and ZIRRAK_UPDATE_GOLDEN=1 rewrites those files. Further tests pin rules the
 * goldens leave implicit, such as haze versus a lower layer, storm lines and the destination
 * naming. printAreaReport and the location printing gather a chain of reports in one print
 * document until the last report ends it.
 */
#include "weather/printed_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "live/location_weather.h"
#include "platform/cp1252.h"
#include "platform/print_document.h"
#include "platform/vbmath.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/recorded_print_document.h"

namespace zr {
namespace {

// ---- Boxes as the windows' fills leave them ---------------------------------------------------

std::string alt(double metres, bool feet) { return shownNumber(feet ? Int(metres * 3.28) : metres); }

// Writes texts into boxes by number; boxes not named keep their text, and later pairs overwrite
// earlier ones.
void set(AreaBoxes& t, std::initializer_list<std::pair<int, std::string>> values)
{
    for (const auto& [box, text] : values)
        t.at(static_cast<std::size_t>(box)) = text;
}

// Boxes 7 to 25 hold the four wind layers' direction, speed, top, gust word and layer number.
// Altitudes are given in metres and, in feet, become Int(m x 3.28); 612 m shows as 2007.
void winds(AreaBoxes& t, bool feet)
{
    set(t, {{7, "270"}, {8, "12"}, {18, "gusty "}, {22, "1"},
            {9, "275"}, {10, "20"}, {11, alt(612, feet)}, {19, "steady"}, {23, "2"},
            {12, "280"}, {13, "30"}, {14, alt(1792, feet)}, {20, "steady"}, {24, "3"},
            {15, "290"}, {16, "45"}, {17, alt(3840, feet)}, {21, "steady"}, {25, "4"}});
}

// Boxes 36 and 39 to 45 hold the destination's latitude and longitude.
void destinationPosition(AreaBoxes& t)
{
    set(t, {{36, "N"}, {39, "47"}, {40, "27"}, {41, "29"}, {42, "E"}, {43, "008"}, {44, "32"}, {45, "57"}});
}

struct Area {
    AreaBoxes boxes;
    // The values the fill saw, which the report prefers over the boxes for clouds and storms (see
    // CloudAndStormLinesFollowTheFillNotTheBoxes).
    AreaShown remembered;
};

// Area 1: a thunderstorm under a lower layer (its cover shows as "scattered") and an upper layer.
// Area 2: haze and no upper layer. Area 3: no lower layer, an upper layer.
Area areaShown(int area, char mode, bool feet)
{
    Area a;
    AreaBoxes& t = a.boxes;
    set(t, {{1, "Spring"}, {37, "14"}, {2, "07"}, {5, "1013"}, {6, "29.9"}});
    winds(t, feet);
    if (area == 1) {
        set(t, {{3, "11"}, {4, "51"}, {26, alt(1200, feet)}, {27, alt(2400, feet)}, {28, "scattered"},
                {29, "   cumulus   "}, {30, alt(6000, feet)}, {31, alt(6500, feet)}, {32, "50"},
                {33, "cirrostratus"}, {34, "16 km (10 mi)"}});
        // The tops are read back with Val from boxes 27 and 31, so in feet the remembered numbers
        // are feet as well.
        a.remembered = {Val(t[27]), Val(t[31]), 37, 1, "med"};
        // Mode "a" has no airports, so area 1 shows the aircraft position and region; the other
        // modes show the destination.
        if (mode == 'a') {
            set(t, {{35, alt(432, feet)}, {38, "Central Europe"}, {36, "N"}, {39, "47"}, {40, "27"}, {41, "29"},
                    {42, "E"}, {43, "8"}, {44, "32"}, {45, "57"}});
        } else {
            set(t, {{35, alt(75, feet)}, {38, "DESTINATION:  Zirrak Field,  Central Europe"}});
            destinationPosition(t);
        }
        return a;
    }
    set(t, {{46, "N"}, {47, "46"}, {48, "50"}, {49, "N"}, {50, "48"}, {51, "10"}, {52, "E"}, {53, "8"},
            {54, "12"}, {55, "150"}});
    if (area == 2) {
        set(t, {{3, "9"}, {4, "48"}, {5, "1008"}, {6, "29.75"}, {26, alt(300, feet)}, {27, alt(900, feet)},
                {28, "------------"}, {29, " HAZE"}, {30, "--------"}, {31, "--------"}, {32, "------"},
                {33, "------"}, {34, "4.8 km (3 mi)"}});
        // No upper layer here, so the remembered upper top is 0.
        a.remembered = {Val(t[27]), 0, 0, 0, "clr"};
        // Without airports, box 38 only refers to the situation file.
        if (mode == 'a') {
            set(t, {{38, "(see input .STN-file)"}});
        } else {
            set(t, {{35, alt(111, feet)}, {38, "DEPARTURE:  Alder Field (KALD) , Central Europe"}, {36, "N"},
                    {39, "47"}, {40, "27"}, {41, "29"}, {42, "E"}, {43, "008"}, {44, "32"}, {45, "57"}});
        }
        return a;
    }
    set(t, {{3, "-3"}, {4, "26"}, {5, "1021"}, {6, "30.13"}, {26, "--------"}, {27, "--------"}, {28, "------"},
            {30, alt(7000, feet)}, {31, alt(7600, feet)}, {32, "25"}, {33, "  cirrus  "}, {34, "unlimited"}});
    a.remembered = {0, Val(t[31]), 0, 0, "clr"};
    // Area 3 names the destination only when airports are in use; mode "a" leaves it without a
    // name.
    if (mode != 'a') {
        set(t, {{35, alt(75, feet)}, {38, "DESTINATION:  Zirrak Field,  Central Europe"}});
        destinationPosition(t);
    }
    return a;
}

// Mode "a" has no airports, "b" both departure and destination, "c" the destination only; the
// ATIS, titles and hemisphere follow that.
PrintedReportInputs inputs(char mode, bool feet, const char* areasetting, int distancekm)
{
    PrintedReportInputs in;
    in.seasonname = "Spring";
    in.unitlabel = feet ? "ft " : "m ";
    in.depatis = mode == 'b' ? "128.40" : "";
    in.destatis = mode == 'a' ? "" : "118.05";
    in.departuretitle = mode == 'b' ? "Alder Field (KALD) " : "";
    in.destinationtitle = mode == 'a' ? "" : "Zirrak Field";
    in.regionname = "Central Europe";
    in.airportsetting = std::string(1, mode);
    in.areasetting = areasetting;
    in.cloudsetting = "c";
    in.distancekm = distancekm;
    in.deplathemi = mode == 'a' ? "" : "N";
    return in;
}

// ---- Golden files ------------------------------------------------------------------------------

// The printed lines as UTF-8 text, one line per line.
std::string text(const std::vector<std::string>& lines)
{
    // Lines are converted from cp1252 so the golden files are UTF-8.
    std::string s;
    for (const std::string& line : lines)
        s += cp1252ToUtf8(line) + "\n";
    return s;
}

// ZIRRAK_GOLDEN_DIR comes from the build, so golden files resolve the same way whatever the
// working directory.
std::string goldenPath(const std::string& name) { return std::string(ZIRRAK_GOLDEN_DIR) + "/" + name + ".txt"; }

// Compares with the golden file; ZIRRAK_UPDATE_GOLDEN=1 writes the file instead.
void expectGolden(const std::string& name, const std::vector<std::string>& lines)
{
    const std::string actual = text(lines);
    // Update mode writes in binary so line endings stay "\n", and returns without comparing.
    if (const char* update = std::getenv("ZIRRAK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(goldenPath(name), std::ios::binary) << actual;
        return;
    }
    std::ifstream in(goldenPath(name), std::ios::binary);
    // A failed ASSERT here only returns from this helper; the test is still marked failed.
    ASSERT_TRUE(in) << "missing golden file " << goldenPath(name);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << name;
}

TEST(PrintedReport, AreaReportsInEveryAirportModeMatchTheirGoldenText)
{
    // ends is whether this report should finish the print document.
    struct Case {
        const char* name;
        int area;
        char mode;
        const char* areasetting;
        int distancekm;
        bool ends;
    } cases[] = {
        // Three areas in each airport mode (420 km between the airports in modes b and c).
        {"area1_mode_a", 1, 'a', "c", 0, false},     {"area2_mode_a", 2, 'a', "c", 0, false},
        {"area3_mode_a", 3, 'a', "c", 0, true},      {"area1_mode_b", 1, 'b', "c", 420, false},
        {"area2_mode_b", 2, 'b', "c", 420, false},   {"area3_mode_b", 3, 'b', "c", 420, true},
        {"area1_mode_c", 1, 'c', "c", 420, false},   {"area2_mode_c", 2, 'c', "c", 420, false},
        {"area3_mode_c", 3, 'c', "c", 420, true},
        // Area 1 as the destination's area: two areas from the list, one area near the aircraft.
        {"area1_mode_b_two_areas", 1, 'b', "b", 150, false},
        {"area1_mode_c_one_area", 1, 'c', "a", 45, true},
    };
    // 11 cases in two units give 22 golden files, named with the suffix _metres or _feet.
    for (const Case& c : cases) {
        for (bool feet : {false, true}) {
            const std::string name = std::string(c.name) + (feet ? "_feet" : "_metres");
            SCOPED_TRACE(name);
            const Area a = areaShown(c.area, c.mode, feet);
            const PrintedReport report =
                areaReport(c.area, a.boxes, a.remembered, inputs(c.mode, feet, c.areasetting, c.distancekm));
            expectGolden(name, report.lines);
            EXPECT_EQ(report.endsDocument, c.ends);
        }
    }
}

// The per-location window's boxes: the location's list line and region, no elevation.
AreaBoxes locationBoxes(bool feet)
{
    // Starts from area 1 in mode "c" and then adapts it: no elevation, the list line as box 38,
    // and a numeric cover 37 in box 28.
    AreaBoxes t = areaShown(1, 'c', feet).boxes;
    set(t, {{35, ""}, {38, "Zirrak Field,  Central Europe"}, {18, "gusty"}, {28, "37"}});
    return t;
}

TEST(PrintedReport, LocationReportsMatchTheirGoldenText)
{
    expectGolden("location_mode_a_one_area_metres",
                 locationReport(locationBoxes(false), inputs('a', false, "a", 0), false));
    expectGolden("location_mode_c_thunderstorm_feet",
                 locationReport(locationBoxes(true), inputs('c', true, "c", 45), true));
}

TEST(PrintedReport, ARouteLocationPrintsWhatItsWindowShows)
{
    // The planned airport of a route (a thunderstorm below an upper layer, a gusty surface
    // wind), shown by the per-location window and printed with its elevation, in metres and
    // in feet.
    for (bool feet : {false, true}) {
        AppState app;
        fixtures::fillTwoLocationRoute(app);
        // Unit setting "b" selects feet.
        app.settings.unitsetting = feet ? "b" : "a";
        // The second entry is a comma-separated list line: name, latitude, longitude, elevation,
        // ATIS.
        app.live.locationlines = {"Departure Airport", "Zirrak Field,N475000,E0080000,500,118.05,"};
        app.live.route[1].visibilitytext = "Visibility 4.8 km (3 mi)";
        app.weather.location.stnhour = 9;
        app.weather.location.stnminute = 30;
        const auto view = fillLocationView(app, 1);
        ASSERT_TRUE(view);
        PrintedReportInputs in = inputs('c', feet, "c", 45);
        // The unit label comes from the view, so it matches the units the window filled in.
        in.unitlabel = view->unitlabel;
        expectGolden(std::string("location_route_entry_") + (feet ? "feet" : "metres"),
                     locationReport(locationReportBoxes(app, 1, view->text), in,
                                    locationThunderstorm(app.live.route[1])));
    }
}

// ---- Rules the goldens do not show -----------------------------------------------------------

TEST(PrintedReport, HazeNeedsATopAboveOneExceptInAreaThree)
{
    // Haze needs a remembered lower top above 1 in areas 1 and 2, while in area 3 any top above 0
    // gives haze. A top of 0 in area 3 means no lower clouds.
    struct Case {
        int area;
        double top;
        const char* first;  // the first lower-cloud line
    } cases[] = {
        {1, 1, "    Lower cloud layer from 0 m  up to 1 m "},
        {2, 1, "    Lower cloud layer from 0 m  up to 1 m "},
        {3, 1, "    Haze from 0 m  up to 1 m "},
        {1, 2, "    Haze from 0 m  up to 1 m "},
        {3, 0, "    No lower clouds!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        Area a = areaShown(c.area, 'a', false);
        set(a.boxes, {{26, "0"}, {27, "1"}});
        // The cloud line choice depends on these remembered values; the box texts "0" and "1" only
        // supply the printed heights.
        a.remembered.lowertopshown = c.top;
        a.remembered.lowercoverpercent = 0;
        const auto lines = areaReport(c.area, a.boxes, a.remembered, inputs('a', false, "c", 0)).lines;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.first), lines.end()) << text(lines);
    }
}

TEST(PrintedReport, CloudAndStormLinesFollowTheFillNotTheBoxes)
{
    // The sliders added a lower layer and took the storm away after the fill: the report still
    // says what the fill saw, with the texts of the boxes.
    Area a = areaShown(3, 'a', false);
    set(a.boxes, {{26, "800"}, {27, "1500"}, {28, "50"}});
    // Area 3 remembered a lower top of 0, so the boxes' new layer is not printed.
    auto lines = areaReport(3, a.boxes, a.remembered, inputs('a', false, "c", 0)).lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    No lower clouds!"), lines.end());

    a = areaShown(1, 'a', false);
    set(a.boxes, {{28, "37"}});
    // With the storm remembered as gone, the thunderstorm line disappears and the coverage comes
    // from box 28.
    a.remembered.stormshown = 0;
    lines = areaReport(1, a.boxes, a.remembered, inputs('a', false, "a", 0)).lines;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "    Thunderstorms in area!"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    Coverage 37%"), lines.end());
}

TEST(PrintedReport, CloudTexturesPrintTheAreasCoverWord)
{
    // In both texture settings the coverage line prints the remembered cover word "med".
    for (const char* setting : {"e", "f"}) {
        Area a = areaShown(1, 'a', false);
        PrintedReportInputs in = inputs('a', false, "a", 0);
        in.cloudsetting = setting;
        const auto lines = areaReport(1, a.boxes, a.remembered, in).lines;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "    Coverage: med"), lines.end()) << setting;
    }
}

TEST(PrintedReport, AreaOneNamesTheDestinationUpTo60Km)
{
    // 60 km is the last distance at which area 1 is titled for the destination and prints its
    // elevation; 61 km is the first at which it is not.
    for (int km : {60, 61}) {
        SCOPED_TRACE(km);
        Area a = areaShown(1, 'c', false);
        const auto lines = areaReport(1, a.boxes, a.remembered, inputs('c', false, "b", km)).lines;
        const bool named = km == 60;
        EXPECT_EQ(lines[1] == "                         FOR DESTINATION AIRPORT", named);
        const bool elevation =
            std::find(lines.begin(), lines.end(),
                      "    Airport elevation: 75 m above MSL       Zirrak Field/Central Europe") != lines.end();
        EXPECT_EQ(elevation, named);
    }
}

TEST(PrintedReport, TheLastReportOfTheChainEndsTheDocument)
{
    struct Case {
        int area;
        const char* areasetting;
        bool ends;
    } cases[] = {{1, "a", true},  {1, "b", false}, {1, "c", false}, {2, "a", true},
                 {2, "b", true},  {2, "c", false}, {3, "c", true}};
    for (const Case& c : cases) {
        Area a = areaShown(c.area, 'a', false);
        const PrintedReport report = areaReport(c.area, a.boxes, a.remembered, inputs('a', false, c.areasetting, 0));
        EXPECT_EQ(report.endsDocument, c.ends) << c.area << c.areasetting;
        const bool closing = report.lines.back() ==
                             "             *********** P L E A S A N T   F L I G H T *********** ";
        EXPECT_EQ(closing, c.ends) << c.area << c.areasetting;
    }
}

TEST(PrintedReport, ReportsOfAChainCollectInOneDocument)
{
    auto print = [](PrintDocument& doc, int area, const char* areasetting) {
        Area a = areaShown(area, 'a', false);
        printAreaReport(doc, areaReport(area, a.boxes, a.remembered, inputs('a', false, areasetting, 0)));
    };
    RecordedPrintDocument one;
    // A one-area chain prints and ends its document at once.
    print(one, 1, "a");
    ASSERT_EQ(one.ended.size(), 1u);
    EXPECT_FALSE(one.isOpen());

    RecordedPrintDocument two;
    print(two, 1, "b");
    EXPECT_TRUE(two.isOpen());
    // Area 1 of two left the document open; area 2 ends it with both reports inside, starting with
    // area 1's heading.
    print(two, 2, "b");
    ASSERT_EQ(two.ended.size(), 1u);
    EXPECT_EQ(two.ended[0].front(), "              *********** W E A T H E R   R E P O R T *********** ");
    EXPECT_NE(std::find(two.ended[0].begin(), two.ended[0].end(),
                        "              ---------- WEATHER IN WEATHER AREA 2 ----------"),
              two.ended[0].end());

    RecordedPrintDocument three;
    print(three, 2, "c");  // only area 2 of three: the printout waits for area 3
    EXPECT_TRUE(three.isOpen());
    EXPECT_TRUE(three.ended.empty());
}

TEST(PrintedReport, LocationReportsCollectUntilTheListCloses)
{
    RecordedPrintDocument doc;
    RunFlags run;
    // Ending with nothing printed ends no document.
    endLocationReports(doc, run);  // nothing printed: nothing to end
    EXPECT_TRUE(doc.ended.empty());

    const auto lines = locationReport(locationBoxes(false), inputs('c', false, "c", 420), false);
    printLocationReport(doc, run, lines);
    printLocationReport(doc, run, lines);
    EXPECT_EQ(run.printjobopen, 1);
    EXPECT_TRUE(doc.ended.empty());
    endLocationReports(doc, run);
    ASSERT_EQ(doc.ended.size(), 1u);
    // Both copies land in one document, and none of the location lines is the closing line.
    EXPECT_EQ(doc.ended[0].size(), 2 * lines.size());
    for (const std::string& line : doc.ended[0])
        EXPECT_EQ(line.find("P L E A S A N T"), std::string::npos);
    EXPECT_EQ(run.printjobopen, 1);
}

TEST(PrintedReport, LocationCloudLinesReadTheBoxes)
{
    struct Case {
        const char* top;
        const char* cover;
        const char* uppertop;
        std::vector<std::string> expected;
    } cases[] = {
        {"0", "0", "0", {"    No lower clouds!", "", "    No upper clouds!"}},
        {"2400", "0", "0", {"    Haze from 1200 m  up to 2400 m ", "", "    No upper clouds!"}},
        {"1", "0", "6500",
         {"    Lower cloud layer from 1200 m  up to 1 m ", "    Coverage 0%", "",
          "    Upper cloud layer from 6000 m  up to 6500 m ", "    Coverage 50%"}},
    };
    for (const Case& c : cases) {
        AreaBoxes t = locationBoxes(false);
        set(t, {{27, c.top}, {28, c.cover}, {31, c.uppertop}});
        const auto lines = locationReport(t, inputs('c', false, "c", 420), false);
        // Finds the first expected line, then compares the whole run of lines that follows it.
        auto start = std::find(lines.begin(), lines.end(), c.expected.front());
        ASSERT_NE(start, lines.end()) << text(lines);
        EXPECT_EQ(std::vector<std::string>(start, start + static_cast<long>(c.expected.size())), c.expected);
    }
}

TEST(PrintedReport, ALocationHasAThunderstormWhenItsLowerTypeIsOne)
{
    RouteLocation l;
    // A default location has no thunderstorm; lowertype 10 together with stormcover 170 gives one.
    EXPECT_FALSE(locationThunderstorm(l));
    l.lowertype = 10;
    l.stormcover = 170;
    EXPECT_TRUE(locationThunderstorm(l));
}

}  // namespace
}  // namespace zr
