/*
 * Tests the live weather window (Form17). Its Start button runs passes against a RecordingLiveLink
 * until Stop or Exit ends the run, and the program with it. The link records each call by name,
 * answers position queries from its answers map and calls onSleep at each sleep_secs. The tests
 * use that hook to inspect the window mid-run and to queue a click or key press, which the run's
 * next yield through QtUi delivers. The last two tests check that ProgramWindows uses a given
 * link, or loads its own from the program folder and reports a failure to do so.
 */
#include "live/live_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/clock.h"
#include "platform/qt/qt_ui.h"
#include "platform/vbrandom.h"
#include "shell/program_windows_window.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/qt_keys.h"
#include "tests/fixtures/recording_live_link.h"
#include "tests/fixtures/scripted_ui.h"

namespace zr {
namespace {

// These seams forward to the link's note, so the window's own calls appear in the same calls list
// as the library calls, in order.
class RecordingRunSeams final : public LiveRunSeams {
public:
    explicit RecordingRunSeams(RecordingLiveLink& link) : link_(link) {}
    void setcloudtexture() override { link_.note("setcloudtexture"); }
    void ipenroutechanges(LiveRun&) override { link_.note("ipenroutechanges"); }
    void openHelp() override { link_.note("help"); }

private:
    RecordingLiveLink& link_;
};

class LiveWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    AppState state;
    QtUi ui;  // its yield lets the clicks of a run through
    VbRandom rng;
    // A fixed date and time make each pass's output the same in every run.
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    RecordingLiveLink link;
    RecordingRunSeams seams{link};
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        fixtures::fillTwoLocationRoute(state);
        link.clock = &clock;
        // The link answers these three queries with fixed values. Any other query falls back to
        // the link's own behaviour.
        link.answers = {{"get_curr_lat", 47.5}, {"get_curr_lon", 8.0 + 1e-9}, {"get_alt", 3500}};
        forms->add<Form17>([this] { return new Form17(state, link, ui, rng, clock, seams); });
    }
    void TearDown() override
    {
        // Unloading first lets the forms queue their deletions, which are carried out before the
        // registry is detached.
        forms->unloadAll();
        processDeletions();
        app.setForms(nullptr);
        app.resetProgramEnd();
    }

    // Clicks a button from inside the run's next yield, as a user would.
    static void clickDuringYield(QPushButton* button)
    {
        // A queued call runs only when events are next processed, which during a run happens in
        // the yield after the current sleep, not inside the link call.
        QMetaObject::invokeMethod(button, [button] { button->click(); }, Qt::QueuedConnection);
    }
};

TEST_F(LiveWindowTest, LoadsReadyWithStopDisabledAndTheWorkingBoxesOutOfSight)
{
    Form17& form = forms->show<Form17>();
    EXPECT_EQ(form.windowTitle(), "ZIRRAK (Version 2.6) ");
    EXPECT_EQ(form.size(), QSize(543, 130));
    // Without close or minimize buttons, the run can be ended only through the window's own
    // buttons or from outside.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.Command2->isEnabled());
    EXPECT_FALSE(form.Command1->isEnabled());
    EXPECT_EQ(form.Label16->text(), "Press button START CREATING WEATHER.....");
    EXPECT_EQ(form.Command2->text(), "&Start Creating Weather");
    EXPECT_EQ(form.Command1->text(), "St&op Creating Weather");
    EXPECT_EQ(form.Command3->text(), "&Exit ZIRRAK");
    EXPECT_EQ(form.Command4->toolTip(), "Help button");
    EXPECT_EQ(form.Command2->toolTip(), "Clich here to use changing weather in FS. Start FS after clicking here.");
    EXPECT_FALSE(form.noAnswerLabel->isVisible());
    // Text1 to Text22 exist but sit below the 130-pixel height, so the window's size keeps them
    // out of sight.
    for (std::size_t i = 1; i <= 22; ++i) {
        ASSERT_NE(form.Text[i], nullptr) << i;
        EXPECT_GE(form.Text[i]->y(), form.height()) << "Text" << i << " must lie below the visible part";
    }
    EXPECT_TRUE(link.calls.empty());  // nothing is sent before Start
}

TEST_F(LiveWindowTest, StartRunsPassesUntilStopIsClickedThenTheProgramEnds)
{
    Form17& form = forms->show<Form17>();
    bool startDisabledDuringRun = false;
    QString latitudeShown;
    // The hook runs at every sleep, and the Stop click is queued at the third. Three passes
    // therefore each send upd_temps once.
    link.onSleep = [&](int) {
        startDisabledDuringRun = !form.Command2->isEnabled() && form.Command1->isEnabled();
        latitudeShown = form.Text[10]->text();
        if (link.count("sleep_secs") == 3)
            clickDuringYield(form.Command1);
    };
    form.Command2->click();
    EXPECT_TRUE(startDisabledDuringRun);
    // A latitude of 47.5 degrees is shown as 47 degrees 30 minutes 00 seconds north.
    EXPECT_EQ(latitudeShown, "N473000");
    EXPECT_EQ(link.count("upd_temps"), 3);
    EXPECT_EQ(link.calls.back(), "sleep_secs");  // nothing after the yield of Stop's click
    EXPECT_TRUE(app.programEnded());
}

TEST_F(LiveWindowTest, TheRunningTextStandsClearOfTheTopEdgeAndOfTheLineBelow)
{
    Form17& form = forms->show<Form17>();
    QString shown;
    QRect text;  // where the label's lines stand in the window
    link.onSleep = [&](int) {
        const QLabel& l = *form.Label16;
        shown = l.text();
        // The rectangle is measured inside the label's contents with word wrap and then moved by
        // the label's position, so it is in window coordinates.
        text = l.fontMetrics()
                   .boundingRect(l.contentsRect(), static_cast<int>(l.alignment()) | Qt::TextWordWrap, l.text())
                   .translated(l.pos());
        clickDuringYield(form.Command1);
    };
    form.Command2->click();
    ASSERT_TRUE(shown.startsWith("Please start Flight Simulator now."));
    // The text must keep at least 6 pixels from the window's top and end above the no-answer
    // label.
    EXPECT_GE(text.top(), 6);
    EXPECT_LE(text.bottom(), form.noAnswerLabel->y());
}

TEST_F(LiveWindowTest, ExitDuringTheRunEndsItAfterItsYield)
{
    Form17& form = forms->show<Form17>();
    // Exit is queued at the first sleep, so the run ends after a single pass.
    link.onSleep = [&](int) { clickDuringYield(form.Command3); };
    form.Command2->click();
    EXPECT_EQ(link.count("upd_temps"), 1);
    EXPECT_EQ(link.calls.back(), "sleep_secs");
    EXPECT_TRUE(app.programEnded());
}

// Stop and Exit from the keyboard, and Stop clicked for comparison.
struct EndingPress {
    const char* name;
    Qt::Key key;  // with Alt; Qt::Key_unknown: a click on Stop instead
};

// The fixture is parameterised by EndingPress, so one test body covers a Stop click and both Alt
// accelerators.
class LiveWindowEndingTest : public LiveWindowTest, public ::testing::WithParamInterface<EndingPress> {};

// Pressed during a wait, an accelerator ends the run at the yield after that wait, as a click
// does: nothing more is sent, even when the next wait would last as long as a real one.
TEST_P(LiveWindowEndingTest, EndsTheRunAtTheYieldAfterThePress)
{
    Form17& form = forms->show<Form17>();
    activate(form);
    const EndingPress press = GetParam();
    link.onSleep = [&](int) {
        // The count includes the sleep now in progress.
        const int sleeps = link.count("sleep_secs");
        // From the fourth sleep on, each wait takes 200 ms, so a press that failed to end the run
        // would show up as further calls.
        if (sleeps > 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a wait takes time
        if (sleeps != 3)
            return;
        // Queued on the window, the press arrives in the yield after the third sleep. A click goes
        // through the window as a mouse would, and a key is typed with Alt.
        QMetaObject::invokeMethod(
            &form,
            [&form, press] {
                if (press.key == Qt::Key_unknown)
                    clickThroughWindow(*form.Command1);
                else
                    ASSERT_TRUE(typeKey(press.key, Qt::AltModifier));
            },
            Qt::QueuedConnection);
    };
    form.Command2->click();
    EXPECT_EQ(link.count("upd_temps"), 3);
    EXPECT_EQ(link.calls.back(), "sleep_secs");
    // Exactly three sleeps means that the run sent nothing after the yield in which the press
    // arrived.
    EXPECT_EQ(link.count("sleep_secs"), 3);
    EXPECT_TRUE(app.programEnded());
}

// Each instance is named after its EndingPress, so gtest's output tells the three apart.
INSTANTIATE_TEST_SUITE_P(StopAndExit, LiveWindowEndingTest,
                         ::testing::Values(EndingPress{"StopClicked", Qt::Key_unknown},
                                           EndingPress{"AltO_Stop", Qt::Key_O},
                                           EndingPress{"AltE_Exit", Qt::Key_E}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveWindowTest, ExitOrAnOutsideCloseBeforeStartEndsTheProgram)
{
    Form17& form = forms->show<Form17>();
    form.Command3->click();
    EXPECT_TRUE(app.programEnded());
    processDeletions();
    // The ended flag is cleared so that the same registry can show the window a second time.
    app.resetProgramEnd();

    Form17& again = forms->show<Form17>();
    QCloseEvent close;
    // The close event is sent from outside, as the system would send it.
    QCoreApplication::sendEvent(&again, &close);
    EXPECT_FALSE(close.isAccepted());  // the window goes with the program, not by itself
    EXPECT_TRUE(app.programEnded());
    // Neither way of ending before Start touches the library.
    EXPECT_TRUE(link.calls.empty());
}

TEST_F(LiveWindowTest, HelpButtonOpensHelpTopicTwelve)
{
    Form17& form = forms->show<Form17>();
    form.Command4->click();
    EXPECT_EQ(state.helptopic, 12);
    EXPECT_EQ(link.calls, std::vector<std::string>{"help"});
}

TEST_F(LiveWindowTest, ShowsWhenTheSimulatorDoesNotAnswer)
{
    Form17& form = forms->show<Form17>();
    // With this latitude answer, the window shows the no-answer label during the run.
    link.answers["get_curr_lat"] = 9992.0;
    bool shown = false;
    link.onSleep = [&](int) {
        shown = form.noAnswerLabel->isVisible();
        clickDuringYield(form.Command1);
    };
    form.Command2->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(form.noAnswerLabel->text(),
              "Flight Simulator does not answer: ZIRRAK keeps the last known aircraft position.");
}

TEST(ProgramLiveWindow, OpenLiveWindowShowsFormSeventeenWithTheGivenLibrary)
{
    TestApplication& app = testApplication();
    app.resetProgramEnd();
    AppState state;
    fixtures::fillTwoLocationRoute(state);
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock;
    FormRegistry forms;
    app.setForms(&forms);
    RecordingLiveLink link;
    // A link given through ProgramServices is used as it is, and the liveLink call returns that
    // same object.
    ProgramWindows windows(state, ui, rng, clock, forms, ProgramServices{.link = &link});
    EXPECT_EQ(&windows.liveLink(), &link);
    windows.openLiveWindow();
    EXPECT_TRUE(forms.isVisible<Form17>());
    forms.unloadAll();
    processDeletions();
    app.setForms(nullptr);
}

TEST(ProgramLiveWindow, WithoutAGivenLibraryTheProgramLoadsItsOwnFromTheProgramFolder)
{
    AppState state;
    state.programfolder = "/nonexistent-program-folder";
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock;
    FormRegistry forms;
    ProgramWindows windows(state, ui, rng, clock, forms);
    // When the library can't be loaded from the program folder, the latitude query still answers
    // 1.0. One message names the library's full path.
    EXPECT_EQ(windows.liveLink().get_curr_lat(), 1.0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("/nonexistent-program-folder/libORVALINK.so"), std::string::npos);
}

}  // namespace
}  // namespace zr
