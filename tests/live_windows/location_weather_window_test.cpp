/*
 * Tests the window that shows and edits the weather of one route location (Form18). Each test
 * shows the window through a FormRegistry and then calls showLocation with a route index, where -1
 * means none. The window fills its boxes from state.live.route and its labels from the location
 * lines. Print, help and the cloud textures go through LocationWeatherSeams callbacks that the
 * fixture records in calls and printed. Change Values reveals the sliders, and slider moves or
 * typed values write back only into the shown location's route entry.
 */
#include "live/location_weather_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

class LocationWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    ScriptedRandom rng;
    LocationWeatherSeams seams;
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    std::vector<std::string> calls;
    std::vector<AreaBoxes> printed;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        fixtures::fillTwoLocationRoute(state);
        // The second line names the location whose text, with its region, appears in box 38.
        state.live.locationlines = {"Departure Airport", "Alpha,N475000,E0080000,500,128.40,"};
        state.settings.unitsetting = "a";
        state.programfolder = tmp.path();
        state.settings.targetstnfile = "ZIRRAK.STN";
        state.modes.fs98 = 1;
        // The working situation file is written under the name in targetstnfile, so that the
        // season slider has a file to write into.
        fs98Situation().writeTo(tmp.path() / "ZIRRAK.STN");
        seams.print = [this](int index, const AreaBoxes& boxes, const std::string& unitlabel) {
            calls.push_back("print " + std::to_string(index) + " " + unitlabel);
            printed.push_back(boxes);
        };
        seams.openHelp = [this] { calls.push_back("help " + std::to_string(state.helptopic)); };
        seams.openCloudTextures = [this] { calls.push_back("textures"); };
        registerLocationWeatherWindow(*forms, state, ui, rng, seams);
    }
    void TearDown() override
    {
        forms->unloadAll();
        processDeletions();
        app.setForms(nullptr);
    }
    Form18& shown(int index)
    {
        Form18& f = forms->show<Form18>();
        // The index picks the route entry the window shows and edits, and it stays fixed while the
        // window is open.
        f.showLocation(index);
        return f;
    }
    // Both helpers index the control arrays by their number, as the window names its controls.
    static std::string box(Form18& f, int n) { return f.Text[static_cast<std::size_t>(n)]->text().toStdString(); }
    static QScrollBar& slider(Form18& f, int n) { return *f.HScroll[static_cast<std::size_t>(n)]; }
};

TEST_F(LocationWindowTest, LoadsWithTheAreaOneDesignAndShowsTheLocation)
{
    // The cloud textures button is visible only when fscloudson is 1. Each pass unloads the window
    // so that the next pass loads it fresh.
    for (int fscloudson : {0, 1}) {
        state.modes.fscloudson = fscloudson;
        Form18& f = shown(1);
        EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Weather for current location");
        EXPECT_EQ(f.Command5->isVisibleTo(&f), fscloudson == 1);
        EXPECT_EQ(f.Command1->toolTip(), "Go to next window");
        EXPECT_EQ(f.Command3->text(), "&Print");
        EXPECT_EQ(f.Label[29]->text(), "m");
        for (int n = 1; n <= 27; ++n) {
            EXPECT_FALSE(slider(f, n).isVisible()) << n;
            EXPECT_FALSE(slider(f, n).isEnabled()) << n;
        }
        // Before Change Values every slider is hidden and disabled, but each already holds its
        // range and value.
        EXPECT_EQ(slider(f, 20).maximum(), 32000);
        EXPECT_EQ(slider(f, 14).value(), 2000);
        EXPECT_EQ(box(f, 38), "Alpha,  Central Europe");
        EXPECT_EQ(box(f, 26), "609");  // 2000 ft
        EXPECT_EQ(box(f, 29), "cumulonimbus");
        EXPECT_EQ(f.locationIndex(), 1);
        forms->unload<Form18>();
        processDeletions();
    }
}

TEST_F(LocationWindowTest, ChangeValuesShowsTheSlidersAndTheyStoreIntoTheLocation)
{
    Form18& f = shown(1);
    f.Command2->click();
    // Change Values can be used only once, and it clears the text of boxes 29 and 33.
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_TRUE(slider(f, 27).isVisible());
    EXPECT_TRUE(slider(f, 5).isEnabled());
    EXPECT_EQ(box(f, 29), "");
    EXPECT_EQ(box(f, 33), "");

    slider(f, 5).setValue(270);
    slider(f, 20).setValue(1000);
    // With metres selected, 1000 on slider 20 is stored as 3280 ft (1000 times 3.28), and only
    // route[1] changes.
    EXPECT_EQ(state.live.route[1].wind0dir, 270);
    EXPECT_EQ(state.live.route[1].lowerbaseft, 3280);
    EXPECT_EQ(box(f, 7), "270");
    EXPECT_EQ(box(f, 26), "1000");
    EXPECT_EQ(state.live.route[0].wind0dir, 270);  // the departure's own, as it was
    EXPECT_EQ(state.live.route[0].lowerbaseft, 3000);

    // The route list highlights another line: the window goes on with its own location.
    state.live.selectedlocation = 0;
    slider(f, 24).setValue(8);
    EXPECT_EQ(state.live.route[1].lowercoveroctas, 8);
    EXPECT_EQ(state.live.route[0].lowercoveroctas, 2);
    // No slider move in this test shows a message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LocationWindowTest, ATypedValueIsKeptOnlyWhenItIsANumberOfItsBox)
{
    Form18& f = shown(0);
    f.Command2->click();
    const auto type = [&f](int n, const char* text) {
        QLineEdit& t = *f.Text[static_cast<std::size_t>(n)];
        t.setText(text);
        // setText alone does not emit textEdited, so both signals are emitted as real typing
        // would.
        emit t.textEdited(text);
        emit t.editingFinished();
    };
    type(10, "999");
    // A value outside the box's numbers is not kept, and the box shows 20.
    EXPECT_EQ(box(f, 10), "20");
    type(14, "3000");
    slider(f, 13).setValue(510);
    EXPECT_EQ(state.live.route[0].wind1topft, 9840);  // 3000 m
    EXPECT_EQ(state.live.route[0].wind0topft, 1672);  // Int(510 x 3.28)
}

TEST_F(LocationWindowTest, PrintWorksOncePerShowingHelpAndTexturesHandOver)
{
    state.modes.fscloudson = 1;
    Form18& f = shown(1);
    f.Command3->click();
    // Print is disabled after one use and stays so until the window is shown again.
    EXPECT_FALSE(f.Command3->isEnabled());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][38], "Alpha,  Central Europe");
    f.Command4->click();
    f.Command5->click();
    // The unit label passed to print is "m ", and help is opened with topic 5.
    EXPECT_EQ(calls, (std::vector<std::string>{"print 1 m ", "help 5", "textures"}));
}

TEST_F(LocationWindowTest, TheSeasonSliderWritesTheWorkingFileAndAFailureIsReportedOnce)
{
    Form18& f = shown(1);
    f.Command2->click();
    // Season 3 shows "Autumn" and writes 3 into the byte at 1-based position 487 of the working
    // situation file.
    slider(f, 27).setValue(3);
    EXPECT_EQ(box(f, 1), "Autumn");
    EXPECT_EQ(readWholeFile(tmp.path() / "ZIRRAK.STN")[487 - 1], 3);

    // Once the file is removed, the next write fails. That failure is reported in one message, and
    // box 37 still shows the new value.
    std::filesystem::remove(tmp.path() / "ZIRRAK.STN");
    slider(f, 1).setValue(7);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("The working situation file could not be written"), std::string::npos);
    EXPECT_EQ(box(f, 37), "7");
}

TEST_F(LocationWindowTest, OkAndTheCloseBoxUnloadTheWindow)
{
    for (bool closeBox : {false, true}) {
        Form18& f = shown(0);
        // close() goes through the window's close handling, and Command1 is its OK button. Both
        // must unload the form.
        if (closeBox)
            f.close();
        else
            f.Command1->click();
        processDeletions();
        EXPECT_FALSE(forms->isLoaded<Form18>()) << closeBox;
    }
}

TEST_F(LocationWindowTest, NoLocationNoFillAndNoEdits)
{
    // With no location, nothing is filled, and Change Values, the sliders and Print neither change
    // the route nor print.
    Form18& f = shown(-1);
    EXPECT_EQ(f.locationIndex(), -1);
    EXPECT_EQ(box(f, 38), "");
    f.Command2->click();
    slider(f, 5).setValue(10);
    f.Command3->click();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(state.live.route[0].wind0dir, 270);
}

}  // namespace
}  // namespace zr
