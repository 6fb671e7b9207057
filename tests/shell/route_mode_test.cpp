// Live route mode with the program's own windows on the demo folder: GO! opens the airport
// window in route mode, chosen airports become locations listed in Form19, End Selection hands
// the route on, and closing the list never starts the route again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "airports/airport_window.h"
#include "live/live_window.h"
#include "live/location_weather_window.h"
#include "scenery/cloud_texture_window.h"
#include "live/route_list_window.h"
#include "shell/main_window.h"
#include "scenery/cloud_textures.h"
#include "tests/fixtures/recording_live_link.h"
#include "tests/shell/demo_program.h"

namespace zr {
namespace {

const std::string alpha = "Alpha,N500000,E0080000,100,128.40,90";
const std::string bravo = "Bravo,N510000,E0080000,200,118.05,";

// The demo program in live mode with the main window shown, as after start-up; with
// fsclouds, the demo's FSClouds folder is set.
struct LiveProgram : DemoProgram {
    explicit LiveProgram(const char* airportsetting, bool fsclouds = false)
        : DemoProgram("a", [airportsetting, fsclouds](DemoProgram& d) {
              d.settings.ipcsetting = "yes";
              d.settings.airportsetting = airportsetting;
              if (fsclouds)
                  d.settings.fscloudsdir = toWinPath(resolveWinPath(d.settings.fsdirectory, d.program.path()) /
                                                     "FSCLOUDS");
              writeConfigFile(configPath(d.program.path()), d.settings);
          })
    {
        forms.add<Form1>([this] { return new Form1(state, ui, clock, *windows); });
        forms.show<Form1>();
    }

    Form3& airports() { return *forms.find<Form3>(); }
    // Highlights a line of the airport list and clicks "Select this airport".
    void select(const std::string& line)
    {
        Form3& f = airports();
        AirportList& list = f.selection().list();
        if (list.count() == 0)
            list.add(std::vector<std::string>{alpha, bravo});
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i) == line)
                list.listIndex = i;
        f.Command3_Click();
    }
};

TEST(RouteMode, PlanningARouteListsItsLocationsAndEndSelectionHandsItOn)
{
    LiveProgram p("c");
    p.commands->go();
    ASSERT_TRUE(p.forms.isVisible<Form3>());
    Form3& f = p.airports();
    EXPECT_EQ(f.Command3->text(), "Select this airport");
    EXPECT_FALSE(f.Command1->isVisible());
    EXPECT_FALSE(f.Command8->isEnabled());
    EXPECT_TRUE(p.forms.isLoaded<Form1>());

    p.select(alpha);
    // The first location loads the list without showing it, and the list closes the main window.
    ASSERT_TRUE(p.forms.isLoaded<Form19>());
    EXPECT_FALSE(p.forms.isVisible<Form19>());
    EXPECT_FALSE(p.forms.isLoaded<Form1>());
    EXPECT_TRUE(f.Command8->isEnabled());
    EXPECT_EQ(f.Text15->text(), "Alpha");
    EXPECT_TRUE(p.ui.shown.empty());

    p.select(bravo);
    EXPECT_EQ(p.state.airportchoice.routecount, 3);
    EXPECT_EQ(f.Label5->text(), "Previous Airport");
    EXPECT_EQ(f.Text3->text(), "Alpha");
    EXPECT_EQ(f.Label7->text(), "111  km / 68  miles");

    f.Command8_Click();
    Form19& list = *p.forms.find<Form19>();
    ASSERT_TRUE(p.forms.isVisible<Form19>());
    ASSERT_EQ(list.List1->count(), 3);
    EXPECT_EQ(list.List1->item(0)->text(), "Departure Airport");
    EXPECT_EQ(list.List1->item(2)->text().toStdString(), bravo);
    EXPECT_FALSE(list.Command1->isEnabled());

    // Close before End Selection: back to the airport window, which can only end the route now.
    list.Command2_Click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form19>());
    ASSERT_TRUE(p.forms.isVisible<Form3>());
    EXPECT_FALSE(f.Command3->isEnabled());
    EXPECT_FALSE(f.Command8->isEnabled());
    EXPECT_EQ(p.state.airportchoice.routecount, 3);

    EXPECT_FALSE(p.forms.isLoaded<Form17>());
    f.Command7_Click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form3>());
    EXPECT_TRUE(p.forms.isVisible<Form17>());
    EXPECT_EQ(p.state.live.selectionended, 1);
    EXPECT_EQ(p.state.airportchoice.routecount, 3);
    EXPECT_TRUE(std::filesystem::exists(configPath(p.program.path())));
}

TEST(RouteMode, ClosingTheListAfterEndSelectionLeavesTheRouteAlone)
{
    LiveProgram p("c");
    p.commands->go();
    p.select(alpha);
    p.airports().Command8_Click();
    p.airports().Command7_Click();
    processDeletions();
    ASSERT_FALSE(p.forms.isLoaded<Form3>());
    const RouteLocation before = p.state.live.route[0];

    Form19& list = *p.forms.find<Form19>();
    list.close();  // the close box
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form19>());
    EXPECT_FALSE(p.forms.isLoaded<Form3>());
    EXPECT_TRUE(p.forms.isVisible<Form17>());
    EXPECT_EQ(p.state.airportchoice.routecount, 2);
    EXPECT_EQ(p.state.live.route[0].lat, "N500000");
    EXPECT_EQ(p.state.live.route[0].pressuremb, before.pressuremb);
}

TEST(RouteMode, ShowingALocationHidesTheAirportWindow)
{
    LiveProgram p("c");
    p.commands->go();
    p.select(alpha);
    p.airports().Command8_Click();
    Form19& list = *p.forms.find<Form19>();
    list.List1->setCurrentRow(1);
    EXPECT_TRUE(list.Command1->isEnabled());
    EXPECT_EQ(p.state.live.selectedlocation, 1);
    list.Command1_Click();
    EXPECT_FALSE(p.forms.isVisible<Form3>());
    EXPECT_TRUE(p.forms.isLoaded<Form3>());
}

// Highlights a line of the route list and clicks its Show button.
Form18& showLocation(LiveProgram& p, int row)
{
    Form19& list = *p.forms.find<Form19>();
    list.List1->setCurrentRow(row);
    list.Command1_Click();
    return *p.forms.find<Form18>();
}

TEST(RouteMode, TheLocationWindowEditsAndPrintsItsOwnLocationAndClosesWithTheList)
{
    LiveProgram p("c");
    p.commands->go();
    p.select(alpha);
    p.select(bravo);
    p.airports().Command8_Click();

    Form18& bravoWindow = showLocation(p, 2);
    EXPECT_TRUE(p.forms.isVisible<Form18>());
    EXPECT_FALSE(p.forms.isVisible<Form3>());
    EXPECT_EQ(bravoWindow.Text[38]->text().toStdString(), "Bravo,  " + p.state.live.route[2].regionname);

    // Another line highlighted in the list: the window still edits Bravo.
    p.forms.find<Form19>()->List1->setCurrentRow(1);
    const RouteLocation alphaBefore = p.state.live.route[1];
    bravoWindow.Command2_Click();
    bravoWindow.HScroll[5]->setValue(123);
    bravoWindow.HScroll[26]->setValue(9);
    EXPECT_EQ(p.state.live.route[2].wind0dir, 123);
    EXPECT_EQ(p.state.live.route[2].visibilitymiles, 2.58);
    EXPECT_EQ(p.state.live.route[1].wind0dir, alphaBefore.wind0dir);
    EXPECT_EQ(p.state.live.route[1].visibilitymiles, alphaBefore.visibilitymiles);

    bravoWindow.Command3_Click();
    EXPECT_EQ(p.state.run.printjobopen, 1);
    ASSERT_TRUE(p.printed.isOpen());
    EXPECT_EQ(p.printed.open[1], "AIRPORT: Bravo,  " + p.state.live.route[2].regionname);
    EXPECT_NE(std::find(p.printed.open.begin(), p.printed.open.end(), "    Surface winds from 123\xB0 at " +
                        bravoWindow.Text[8]->text().toStdString() + " knots, " +
                        bravoWindow.Text[18]->text().toStdString() + ", Turb.: " +
                        bravoWindow.Text[22]->text().toStdString()),
              p.printed.open.end());

    // Showing Alpha is a new showing, which prints again into the same document.
    Form18& alphaWindow = showLocation(p, 1);
    processDeletions();
    EXPECT_EQ(alphaWindow.locationIndex(), 1);
    EXPECT_TRUE(alphaWindow.Command3->isEnabled());
    alphaWindow.Command3_Click();
    const std::size_t reports = std::count(p.printed.open.begin(), p.printed.open.end(),
                                           "              *********** W E A T H E R   R E P O R T *********** ");
    EXPECT_EQ(reports, 2u);
    EXPECT_TRUE(p.printed.ended.empty());

    // Closing the list closes the location window and ends the document, without closing lines.
    p.forms.find<Form19>()->close();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form18>());
    EXPECT_FALSE(p.forms.isLoaded<Form19>());
    ASSERT_EQ(p.printed.ended.size(), 1u);
    EXPECT_FALSE(p.printed.isOpen());
    EXPECT_EQ(std::count(p.printed.ended[0].begin(), p.printed.ended[0].end(),
                         "             *********** P L E A S A N T   F L I G H T *********** "),
              0);
    EXPECT_TRUE(p.forms.isVisible<Form3>());
    EXPECT_EQ(p.state.live.route[2].wind0dir, 123);
}

TEST(RouteMode, ClosingTheListDuringTheLiveRunClosesTheLocationWindowOnly)
{
    LiveProgram p("c");
    p.commands->go();
    p.select(alpha);
    p.airports().Command8_Click();
    p.airports().Command7_Click();
    processDeletions();
    ASSERT_TRUE(p.forms.isVisible<Form17>());

    p.state.modes.fscloudson = 1;
    Form18& f = showLocation(p, 1);
    ASSERT_TRUE(f.Command5->isVisible());
    f.Command5_Click();
    EXPECT_TRUE(p.forms.isVisible<Form16>());
    f.Command2_Click();
    f.HScroll[24]->setValue(8);
    EXPECT_EQ(p.state.live.route[1].lowercoveroctas, 8);
    p.forms.find<Form19>()->Command2_Click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form18>());
    EXPECT_FALSE(p.forms.isLoaded<Form3>());
    EXPECT_TRUE(p.forms.isVisible<Form17>());
    EXPECT_TRUE(p.printed.ended.empty());  // nothing was printed
    EXPECT_EQ(p.state.live.route[1].lowercoveroctas, 8);
}

TEST(RouteMode, SettingAStartsTheRouteWhenTheAirportWindowLoads)
{
    LiveProgram p("a");
    p.commands->go();
    EXPECT_TRUE(p.forms.isLoaded<Form3>());
    EXPECT_FALSE(p.forms.isVisible<Form3>());
    EXPECT_EQ(p.state.airportchoice.routecount, 2);
    EXPECT_EQ(p.state.live.locationlines, (std::vector<std::string>{"Departure Airport", ""}));
    EXPECT_EQ(p.state.live.route[0].lat, "S890000");
    EXPECT_EQ(p.state.live.selectionended, 1);
    EXPECT_TRUE(p.forms.isVisible<Form17>());
    EXPECT_TRUE(p.forms.isLoaded<Form19>());
    EXPECT_FALSE(p.forms.isLoaded<Form1>());
    EXPECT_TRUE(p.ui.shown.empty());
}

// The live window's side of a run the test drives: Stop or Exit is clicked in one yield.
class ClickingWindow final : public LiveWindowHooks {
public:
    LiveRun* run = nullptr;
    int yields = 0;
    int clickAt = 0;
    bool exit = false;
    std::function<void()> beforeClick;
    void refresh() override {}
    void yield() override
    {
        if (++yields != clickAt)
            return;
        if (beforeClick)
            beforeClick();
        if (exit)
            run->exit();
        else
            run->stop();
    }
};

// With FSClouds textures the first pass of a live run starts the cloud layers, with two waits
// of 30 seconds; whether the per-location window was used during planning or not, Stop and
// Exit in those waits end the run after the 3 seconds of the pass they fall into, with the
// simulator's own texture back.
TEST(RouteMode, StopAndExitAnswerWithinAPassInTheCloudStartUpWithOrWithoutTheLocationWindow)
{
    for (bool locationWindow : {false, true})
        for (bool exit : {false, true})
            for (int clickAt : {1, 10, 15}) {
                SCOPED_TRACE(std::string(locationWindow ? "location window used, " : "") +
                             (exit ? "Exit" : "Stop") + " in yield " + std::to_string(clickAt));
                LiveProgram p("c", true);
                p.commands->go();
                const std::filesystem::path texture =
                    resolveWinPath(p.state.settings.fstexturedir, p.program.path()) / "CLOUDS.R8";
                const std::string original = readFile(texture);
                p.select(alpha);
                p.select(bravo);
                if (locationWindow) {
                    p.airports().Command8_Click();
                    showLocation(p, 1).Command1_Click();
                    p.forms.find<Form19>()->Command2_Click();
                    processDeletions();
                }
                p.airports().Command7_Click();
                processDeletions();
                ASSERT_TRUE(p.forms.isVisible<Form17>());
                ASSERT_EQ(p.state.modes.fscloudson, 1);

                // The aircraft stands at the departure, 255 km from Alpha: the en-route routine
                // takes the first pass, and its cloud start-up waits.
                RecordingLiveLink link;
                link.clock = &p.clock;
                link.answers = {{"get_curr_lat", 47.74}, {"get_curr_lon", 8.56}, {"get_alt", 3000.0}};
                ClickingWindow window;
                window.clickAt = clickAt;
                window.exit = exit;
                std::string textureAtClick;
                window.beforeClick = [&] { textureAtClick = readFile(texture); };
                LiveRun run(p.state, link, p.rng, p.clock, window, *p.windows);
                window.run = &run;
                run.load();
                EXPECT_THROW(run.start(), ProgramEnd);

                EXPECT_EQ(window.yields, clickAt);
                const auto waits = link.callsOf("sleep_secs");
                ASSERT_EQ(waits.size(), static_cast<std::size_t>(clickAt));
                for (const auto& wait : waits)
                    EXPECT_EQ(wait.args, std::vector<double>{3});
                EXPECT_EQ(link.count("upd_cloud2"), 1);  // the departure's, before the start-up
                EXPECT_NE(textureAtClick, original);  // an FSClouds texture was in place
                EXPECT_EQ(readFile(texture), original);
                ASSERT_FALSE(p.ui.shown.empty());
                EXPECT_EQ(p.ui.shown.back().text, restoredAfterLiveMessage);
            }
}

}  // namespace
}  // namespace zr
