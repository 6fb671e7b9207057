/*
 * Checks the window that picks a distance range in kilometres with two scroll bars and two
 * read-only number boxes. Each test gets a new Form10 from the form registry, built by the factory
 * set in SetUp, which hands it the shared AppState and a callback that counts openings of the
 * airport window. Tests move the bars, press buttons or send keys, then read the bars, the boxes,
 * the stored range and that counter. Closing only takes effect after processDeletions, so each
 * test runs it before asking whether the window is still loaded.
 */
#include "airports/range_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "tests/fixtures/qt_app.h"

namespace zr {
namespace {

class RangeWindowTest : public ::testing::Test {
protected:
    // The application object is shared by all tests, so SetUp clears its program-end flag and
    // points it at this test's registry, and TearDown points it away again.
    TestApplication& app = testApplication();
    AppState state;
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    // Counts calls of the callback given to each Form10 in SetUp; tests read it to see that OK
    // leads on to the airport window and Escape does not.
    int airportWindowOpened = 0;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        // Set before the factory is registered, so every Form10 built in these tests sees the same
        // airport setting in the shared state.
        state.settings.airportsetting = "b";
        forms->add<Form10>([this] { return new Form10(state, *forms, [this] { ++airportWindowOpened; }); });
    }
    void TearDown() override
    {
        // The application stops pointing at the registry before the registry is freed, and pending
        // deletions then run, so no window queued for deletion outlives the test.
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
};

TEST_F(RangeWindowTest, LoadsWithItsDesign)
{
    Form10& f = forms->show<Form10>();
    EXPECT_EQ(f.windowTitle(), "Random Airports");
    EXPECT_EQ(f.Label1->text(), "Range between:");
    EXPECT_EQ(f.Label2->text(), "and");
    EXPECT_EQ(f.Label3->text(), "km");
    EXPECT_EQ(f.Label4->text(), "km");
    EXPECT_EQ(f.Command1->text(), "&OK");
    EXPECT_EQ(f.Text1->text(), "10");
    EXPECT_EQ(f.Text2->text(), "500");
    // The minimum bar runs 10 to 6000 and the maximum bar 20 to 15000; both move 10 per arrow and
    // 100 per page and start at the values the boxes show.
    struct Bar {
        QScrollBar* bar;
        int min, max, value;
    } bars[] = {{f.HScroll1, 10, 6000, 10}, {f.HScroll2, 20, 15000, 500}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->minimum(), b.min);
        EXPECT_EQ(b.bar->maximum(), b.max);
        EXPECT_EQ(b.bar->value(), b.value);
        EXPECT_EQ(b.bar->singleStep(), 10);
        EXPECT_EQ(b.bar->pageStep(), 100);
    }
}

TEST_F(RangeWindowTest, TheMaximumBarFollowsTheMinimum)
{
    Form10& f = forms->show<Form10>();
    // Raising the minimum to 800 drags the maximum bar from 500 up to 800, and both boxes follow
    // their bars.
    f.HScroll1->setValue(800);
    EXPECT_EQ(f.HScroll2->value(), 800);
    EXPECT_EQ(f.Text1->text(), "800");
    EXPECT_EQ(f.Text2->text(), "800");
    // One page step down from 800 would give 700, below the minimum bar's 800, so the window holds
    // the maximum at 800 and its box stays at 800.
    f.HScroll2->triggerAction(QAbstractSlider::SliderPageStepSub);  // the user pages it down to 700
    EXPECT_EQ(f.HScroll2->value(), 800);
    EXPECT_EQ(f.Text2->text(), "800");
    // Lowering the minimum never pulls the maximum down: it stays at 800 while only the first box
    // changes.
    f.HScroll1->setValue(100);
    EXPECT_EQ(f.HScroll2->value(), 800);
    EXPECT_EQ(f.Text1->text(), "100");
}

TEST_F(RangeWindowTest, OkStoresTheRangeOpensTheAirportWindowAndCloses)
{
    Form10& f = forms->show<Form10>();
    f.HScroll1->setValue(300);
    f.HScroll2->setValue(1200);
    // OK copies both bar values into airportchoice, the maximum also as text, calls the
    // airport-window callback once and closes the window.
    f.Command1->click();
    processDeletions();
    EXPECT_EQ(state.airportchoice.mindistance, 300);
    EXPECT_EQ(state.airportchoice.maxdistance, 1200);
    EXPECT_EQ(state.airportchoice.maxdistancetext, "1200");
    EXPECT_EQ(airportWindowOpened, 1);
    EXPECT_FALSE(forms->isLoaded<Form10>());
}

TEST_F(RangeWindowTest, StartsAgainAt10And500WhenLoadedAgain)
{
    Form10& f = forms->show<Form10>();
    f.HScroll1->setValue(900);
    f.Command1->click();
    processDeletions();
    // The window was unloaded by OK, so this show builds a new one and the values set before do
    // not carry over.
    Form10& again = forms->show<Form10>();
    EXPECT_EQ(again.HScroll1->value(), 10);
    EXPECT_EQ(again.HScroll2->value(), 500);
    EXPECT_EQ(again.Text2->text(), "500");
}

// The boxes only show the bars' values: they take no typing and look so, on the window's own
// background; Tab passes them by.
TEST_F(RangeWindowTest, TheNumberBoxesShowReadOnly)
{
    Form10& f = forms->show<Form10>();
    activate(f);
    // Six Tab presses; after each one focus must be on neither box.
    for (int i = 0; i < 6; ++i) {
        pressKey(f, Qt::Key_Tab);
        EXPECT_NE(f.focusWidget(), f.Text1);
        EXPECT_NE(f.focusWidget(), f.Text2);
    }
    for (QLineEdit* box : {f.Text1, f.Text2}) {
        EXPECT_TRUE(box->isReadOnly());
        // The field colour must equal the window's background colour in both the active and
        // inactive groups, so a box looks like part of the window.
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), f.palette().color(QPalette::Active, QPalette::Window));
        EXPECT_EQ(box->palette().color(QPalette::Inactive, QPalette::Base),
                  f.palette().color(QPalette::Inactive, QPalette::Window));
    }
}

// The window has no Cancel: Escape closes it as its close box does; nothing goes on.
TEST_F(RangeWindowTest, EscapeClosesTheWindowAndOpensNothing)
{
    Form10& f = forms->show<Form10>();
    activate(f);
    // Escape is sent while a bar has focus; it must still close the window, and the callback must
    // never be called.
    f.HScroll1->setFocus();
    pressKey(f, Qt::Key_Escape);
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form10>());
    EXPECT_EQ(airportWindowOpened, 0);
}

}  // namespace
}  // namespace zr
