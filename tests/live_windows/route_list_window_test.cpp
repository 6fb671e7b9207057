/*
 * Tests the route list window (Form19) against seams that only record their calls. Loading it
 * unloads the main window and fills List1 from state.live.locationlines. Highlighting a row
 * enables Command1 and stores the row. Closing it by Command2 or by the close box calls seams
 * chosen by selectionended and printjobopen. SetUp points the shared test application at a fresh
 * FormRegistry, and TearDown unloads every form and processes deletions, so no form outlives its
 * test.
 */
#include "live/route_list_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/qt_app.h"

namespace zr {
namespace {

// Each override records a fixed name so tests can compare seams.calls with an expected sequence;
// openHelp records "help", not its own name.
class RecordingListSeams : public RouteListSeams, public CallRecorder {
public:
    void unloadMainWindow() override { record("unloadMainWindow"); }
    void showLocationWeather() override { record("showLocationWeather"); }
    void closeLocationWeather() override { record("closeLocationWeather"); }
    void endPrintDocument() override { record("endPrintDocument"); }
    void returnToAirportWindow() override { record("returnToAirportWindow"); }
    void openHelp() override { record("help"); }
};

class RouteListWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    AppState state;
    RecordingListSeams seams;
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        // The second line holds a Latin-1 byte for the umlaut, which the list must show as the
        // Unicode character. The empty third line still counts as a row.
        state.live.locationlines = {"Departure Airport", "Z\xFCrich,N472700,E0083300,432,118.10,", ""};
        // Registration comes before any test loads Form19, so load, show and find in the tests
        // resolve through this registry and these seams.
        registerRouteListWindow(*forms, state, seams);
    }
    void TearDown() override
    {
        // Unload and process the deferred deletions before detaching, so the shared app is never
        // left pointing at the registry destroyed with the fixture.
        forms->unloadAll();
        processDeletions();
        app.setForms(nullptr);
    }
    // find's result is dereferenced unchecked, so this is only valid while Form19 is loaded.
    Form19& list() { return *forms->find<Form19>(); }
};

TEST_F(RouteListWindowTest, LoadClosesTheMainWindowAndListsTheLocations)
{
    forms->load<Form19>();
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"unloadMainWindow"}));
    Form19& f = list();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Airport Weather");
    // Loading alone leaves the form hidden, and Command1 stays disabled until a row is
    // highlighted.
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Command1->isEnabled());
    ASSERT_EQ(f.List1->count(), 3);
    EXPECT_EQ(f.List1->item(1)->text(), QString::fromUtf8("Z\u00fcrich,N472700,E0083300,432,118.10,"));
    EXPECT_EQ(f.List1->item(2)->text(), "");
    EXPECT_EQ(f.Command2->toolTip(), "Leave this window.");

    // refresh rereads locationlines: three rows plus the one pushed gives 4.
    state.live.locationlines.push_back("Next,N480000,E0090000,0,,");
    f.refresh();
    EXPECT_EQ(f.List1->count(), 4);
}

TEST_F(RouteListWindowTest, AHighlightedLocationCanBeShown)
{
    Form19& f = forms->show<Form19>();
    // Row 2 is the empty line; even that enables Command1 and sets selectedlocation to 2.
    f.List1->setCurrentRow(2);
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(state.live.selectedlocation, 2);
    f.Command1->click();
    EXPECT_EQ(seams.calls.back(), "showLocationWeather");
    f.Command3->click();
    // Help sets the topic to 13 before calling the openHelp seam.
    EXPECT_EQ(state.helptopic, 13);
    EXPECT_EQ(seams.calls.back(), "help");
}

TEST_F(RouteListWindowTest, CloseAndTheCloseBoxDoTheSame)
{
    // closeLocationWeather comes first in every case, endPrintDocument is called only while
    // printjobopen is 1, and returnToAirportWindow only while selectionended is 0. printjobopen is
    // expected unchanged afterwards, so ending the print document is left to the seam.
    struct Case {
        const char* name;
        bool closeBox;
        int selectionended;
        int printjobopen;
        std::vector<std::string> calls;
    } cases[] = {
        {"Close while planning", false, 0, 0, {"closeLocationWeather", "returnToAirportWindow"}},
        {"Close box while planning", true, 0, 0, {"closeLocationWeather", "returnToAirportWindow"}},
        {"Close with reports printed", false, 0, 1,
         {"closeLocationWeather", "endPrintDocument", "returnToAirportWindow"}},
        {"Close during the live run", false, 1, 0, {"closeLocationWeather"}},
        {"Close box during the live run", true, 1, 1, {"closeLocationWeather", "endPrintDocument"}},
    };
    for (const Case& c : cases) {
        state.live.selectionended = c.selectionended;
        state.run.printjobopen = c.printjobopen;
        Form19& f = forms->show<Form19>();
        // Cleared after show so that only the calls made by closing are compared.
        seams.calls.clear();
        if (c.closeBox)
            f.close();
        else
            f.Command2->click();
        // The form goes away by deferred deletion, so isLoaded only turns false after this.
        processDeletions();
        EXPECT_EQ(seams.calls, c.calls) << c.name;
        EXPECT_FALSE(forms->isLoaded<Form19>()) << c.name;
        EXPECT_EQ(state.run.printjobopen, c.printjobopen) << c.name;
    }
}

TEST_F(RouteListWindowTest, UnloadedByTheProgramItClosesQuietly)
{
    forms->show<Form19>();
    seams.calls.clear();
    // Unloading by the program, unlike Command2 or the close box, must call no seam at all.
    app.endProgram();
    processDeletions();
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_FALSE(forms->isLoaded<Form19>());
}

}  // namespace
}  // namespace zr
