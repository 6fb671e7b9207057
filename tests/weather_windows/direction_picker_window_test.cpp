/*
 * Tests the direction picker Form5: its controls and centred placement, and the direction and
 * distance choices it writes into state.weather.picker. It also covers how OK, the close box,
 * Escape, Return, Enter and Help end the window or keep it open. The registry builds Form5 through
 * a factory. RecordingSeams stands in for generating area 1 and opening help, and counts those
 * calls. The seams object is built before the registry exists, so it holds a reference to
 * formsPtr, which SetUp fills; the seam can then ask whether Form5 is still loaded.
 */
#include "weather/direction_picker_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <set>

#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_random.h"

namespace zr {
namespace {

// Records what the picker hands over; whether the picker is still loaded when area 1 is made.
class RecordingSeams final : public DirectionPickerSeams {
public:
    // Keeps a reference to the pointer rather than its value, because the pointer is only assigned
    // in SetUp, after this constructor runs.
    explicit RecordingSeams(FormRegistry*& forms) : forms_(forms) {}
    void generatearea1AndShow() override
    {
        ++generated;
        // Captured at call time; the OK test expects the picker to be loaded while area 1 is
        // generated and unloaded afterwards.
        pickerLoadedWhileGenerating = forms_->isLoaded<Form5>();
    }
    void openHelp() override { ++helps; }
    int generated = 0, helps = 0;
    bool pickerLoadedWhileGenerating = false;

private:
    FormRegistry*& forms_;
};

// Returns count queued draws of 0.5; the close-box test checks that all 40 are still there.
ScriptedRandom halves(int count = 40)
{
    ScriptedRandom r;
    for (int i = 0; i < count; ++i)
        r.push(0.5);
    return r;
}

class DirectionPickerWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    AppState state;
    ScriptedRandom rng = halves();
    FixedClock clock{DateTime{2024, 4, 15, 10, 20, 30}};
    FormRegistry* formsPtr = nullptr;
    // Declared after formsPtr, so the reference it takes is to an already constructed member.
    RecordingSeams seams{formsPtr};
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        formsPtr = forms.get();
        state.settings.areasetting = "c";
        // Factory the registry uses to build Form5 over the fixture's state, random source, clock,
        // seams and registry.
        forms->add<Form5>([this] { return new Form5(state, rng, clock, seams, *forms); });
    }
    void TearDown() override
    {
        // Detaches and destroys the registry, then runs deferred deletions, so closed pickers are
        // freed within the test.
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
};

TEST_F(DirectionPickerWindowTest, ShowsItsControlsCentredWithoutMinimiseOrMaximise)
{
    Form5& f = forms->show<Form5>();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6)");
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.Label9->text(), "Which direction do you want to go?");
    const char* names[] = {"North", "NE", "East", "SE", "South", "SW", "West", "NW"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.Label[static_cast<std::size_t>(i)]->text(), names[i]);
        EXPECT_TRUE(f.Option[static_cast<std::size_t>(i)]->text().isEmpty());
        EXPECT_FALSE(f.Option[static_cast<std::size_t>(i)]->isChecked());
    }
    EXPECT_EQ(f.Label10->text(), "Second or third weather area");
    EXPECT_EQ(f.DistanceOption[0]->text(), "close");
    EXPECT_EQ(f.DistanceOption[1]->text(), "far");
    EXPECT_EQ(f.DistanceOption[2]->text(), "very far");
    EXPECT_EQ(f.DistanceOption[0]->parentWidget(), f.Frame1);
    EXPECT_EQ(f.Command1->text(), "&OK");
    EXPECT_EQ(f.Command1->toolTip(), "Starts creating weather file");
    EXPECT_EQ(f.Command2->text(), "?");
    EXPECT_EQ(f.Command2->toolTip(), "Help");

    // The picker is centred on the primary screen, with integer division rounding down.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f.x(), (screen.width() - f.width()) / 2);
    EXPECT_EQ(f.y(), (screen.height() - f.height()) / 2);
}

TEST_F(DirectionPickerWindowTest, ClicksSetTheChoicesAndTheTwoGroupsAreIndependent)
{
    Form5& f = forms->show<Form5>();
    f.Option[6]->click();  // West
    f.DistanceOption[2]->click();
    // Option indices start at 0 and stored directions at "1", so West at index 6 is stored as "7"
    // and NE at 1 as "2"; distance index 2 is stored as "c".
    EXPECT_EQ(state.weather.picker.pickerdirection, "7");
    EXPECT_EQ(state.weather.picker.pickerdistance, "c");
    EXPECT_TRUE(f.Option[6]->isChecked());
    EXPECT_TRUE(f.DistanceOption[2]->isChecked());
    f.Option[1]->click();  // NE
    EXPECT_EQ(state.weather.picker.pickerdirection, "2");
    // The direction buttons exclude each other, while the distance group keeps its own choice.
    EXPECT_FALSE(f.Option[6]->isChecked());
    EXPECT_TRUE(f.DistanceOption[2]->isChecked());
}

TEST_F(DirectionPickerWindowTest, OkDrawsTheOffsetsGeneratesAreaOneAndUnloadsThePicker)
{
    state.weather.airports.distancekm = 450;  // left by an earlier run with airports
    Form5& f = forms->show<Form5>();
    f.Option[2]->click();  // East
    // OK with no distance clicked stores "a", draws the offsets, resets the airport distance to 0,
    // calls the generate seam and then unloads the picker.
    f.Command1->click();
    EXPECT_EQ(seams.generated, 1);
    EXPECT_TRUE(seams.pickerLoadedWhileGenerating);
    EXPECT_FALSE(forms->isLoaded<Form5>());
    EXPECT_EQ(state.weather.picker.pickerdistance, "a");
    EXPECT_EQ(state.weather.picker.nearlat2, 0);
    EXPECT_EQ(state.weather.picker.nearlon2, 2);  // Int(0.5 x 2 + 1)
    EXPECT_EQ(state.weather.airports.distancekm, 0);
    processDeletions();
}

TEST_F(DirectionPickerWindowTest, TheCloseBoxGeneratesNothingAndKeepsTheOffsets)
{
    // Sentinel offset that OK would overwrite; closing must keep it and draw no random number.
    state.weather.picker.nearlat2 = 123456;
    Form5& f = forms->show<Form5>();
    f.Option[4]->click();
    f.close();
    processDeletions();
    EXPECT_EQ(seams.generated, 0);
    EXPECT_FALSE(forms->isLoaded<Form5>());
    EXPECT_EQ(state.weather.picker.nearlat2, 123456);
    EXPECT_EQ(rng.remaining(), 40u);
}

TEST_F(DirectionPickerWindowTest, ReopenedPickerShowsTheChoicesThatStillApply)
{
    // Stored "5" and "b" are shown again on Option[4] and DistanceOption[1].
    state.weather.picker.pickerdirection = "5";
    state.weather.picker.pickerdistance = "b";
    Form5& f = forms->show<Form5>();
    EXPECT_TRUE(f.Option[4]->isChecked());
    EXPECT_TRUE(f.DistanceOption[1]->isChecked());
}

TEST_F(DirectionPickerWindowTest, HelpOpensTopicFour)
{
    Form5& f = forms->show<Form5>();
    // Help sets topic 4 and calls the seam, and the picker stays loaded.
    f.Command2->click();
    EXPECT_EQ(state.helptopic, 4);
    EXPECT_EQ(seams.helps, 1);
    EXPECT_TRUE(forms->isLoaded<Form5>());
}

// Tab enters each group of option buttons at one of its buttons (the arrow keys move within the
// group) and reaches the two buttons.
TEST_F(DirectionPickerWindowTest, TabReachesTheDirectionsTheDistancesAndBothButtons)
{
    state.weather.picker.pickerdirection = "7";  // West, chosen in an earlier run
    Form5& f = forms->show<Form5>();
    activate(f);
    std::set<QWidget*> reached;
    // Twelve Tab presses; each widget that receives focus is collected.
    for (int i = 0; i < 12; ++i) {
        pressKey(f, Qt::Key_Tab);
        reached.insert(f.focusWidget());
    }
    const auto reachedOneOf = [&](const auto& group) {
        return std::any_of(group.begin(), group.end(), [&](QWidget* w) { return reached.count(w) > 0; });
    };
    EXPECT_TRUE(reachedOneOf(f.Option));
    EXPECT_TRUE(reachedOneOf(f.DistanceOption));
    EXPECT_TRUE(reached.count(f.Command1));
    EXPECT_TRUE(reached.count(f.Command2));
}

TEST_F(DirectionPickerWindowTest, EscapeClosesThePickerAsItsCloseBoxAndEnterDoesNotStartTheRun)
{
    struct Case {
        int key;
        bool stays;
    } cases[] = {{Qt::Key_Escape, false}, {Qt::Key_Return, true}, {Qt::Key_Enter, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Form5& f = forms->show<Form5>();
        activate(f);
        f.Option[2]->setFocus();
        pressKey(f, c.key);
        processDeletions();
        EXPECT_EQ(forms->isLoaded<Form5>(), c.stays);
        EXPECT_EQ(seams.generated, 0);
        // Unloads any picker still open, so the next case shows a new one.
        forms->unload<Form5>();
        processDeletions();
    }
}

}  // namespace
}  // namespace zr
