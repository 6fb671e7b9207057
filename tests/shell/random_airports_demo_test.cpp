// A Random Airports run on the demo folder's airport files: the range window, the random
// departure and destination from the list, and the weather of the chosen airports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

#include "airports/airport_window.h"
#include "airports/range_window.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

struct RandomRun : DemoProgram {
    RandomRun()
        : DemoProgram("a", [](DemoProgram& d) {
              d.settings.airportsetting = "b";
              d.saveSettings();
          })
    {
    }

    // Both airport files of the demo scenery folder in one list.
    Form3& airportWindowWithDemoAirports()
    {
        Form3& f = *forms.find<Form3>();
        const fs::path scenery = resolveWinPath(settings.fsdirectory + "\\SCENERY", program.path());
        f.Check1->setChecked(true);  // add to the list
        f.selection().readFile(scenery / "demoapt.bgl", {true, true});
        f.selection().readFile(scenery / "demoafd.bgl", {true, true});
        f.refresh();
        return f;
    }
    // The Rnd that draws the list item whose name begins with name.
    double drawOf(Form3& f, const std::string& name)
    {
        const AirportList& list = f.selection().list();
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i).rfind(name, 0) == 0)
                return (i + 0.5) / list.count();
        ADD_FAILURE() << name << " is not in the list";
        return 0;
    }
};

TEST(RandomAirportsOnDemoFolder, DrawsADestinationWithinTheRangeAndMakesItsWeather)
{
    RandomRun p;
    p.commands->randomAirports();
    EXPECT_EQ(p.state.run.randomairports, 1);
    Form10* range = p.forms.find<Form10>();
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(range->isVisible());
    range->HScroll1->setValue(200);
    range->HScroll2->setValue(400);
    range->Command1->click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form10>());
    ASSERT_TRUE(p.forms.isVisible<Form3>());

    Form3& f = p.airportWindowWithDemoAirports();
    EXPECT_EQ(f.Command2->text(), "Random De&parture");
    EXPECT_EQ(f.Command3->text(), "Random D&estination");
    p.rng.script = {p.drawOf(f, "Zirrak Field")};
    f.Command2->click();
    EXPECT_EQ(f.selection().choice().depname, "Zirrak Field");

    // Round Top lies some 4000 km away and Alder Field at the same place: both are drawn again.
    p.rng.script = {p.drawOf(f, "Round Top"), p.drawOf(f, "Alder Field"), p.drawOf(f, "Elm Valley")};
    f.Command3->click();
    EXPECT_TRUE(p.rng.script.empty());
    const AirportChoice& choice = p.state.airportchoice;
    EXPECT_EQ(choice.destname, "Elm Valley (ELMV) ");
    EXPECT_GE(choice.legdistance, 200);
    EXPECT_LE(choice.legdistance, 400);
    EXPECT_EQ(choice.randomtries, 0);
    EXPECT_TRUE(p.ui.shown.empty());

    f.Command1->click();
    processDeletions();
    ASSERT_TRUE(p.forms.isVisible<Form6>());
    EXPECT_EQ(p.state.settings.areasetting, "b");  // the distance made two areas
    EXPECT_EQ(p.state.run.departurefromlist, 1);
    EXPECT_NE(readFile(p.working()), readFile(p.source()));
}

TEST(RandomAirportsOnDemoFolder, NoAirportInRangeAfter201DrawsAsksForTheRangeAgain)
{
    RandomRun p;
    p.commands->randomAirports();
    Form10* range = p.forms.find<Form10>();
    ASSERT_NE(range, nullptr);
    range->HScroll1->setValue(800);
    range->Command1->click();
    processDeletions();

    Form3& f = p.airportWindowWithDemoAirports();
    const double zirrak = p.drawOf(f, "Zirrak Field");
    p.rng.script = {zirrak};
    f.Command2->click();
    p.rng.script.assign(205, zirrak);  // every draw lands on the departure itself: 0 km
    f.Command3->click();
    EXPECT_EQ(p.rng.script.size(), 4u) << "201 draws";
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, "SORRY! Can't find an airport within a distance between 800 km and 800 km! "
                                  "Please create another airport list, or change the distance!");
    EXPECT_EQ(p.ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(p.ui.shown[0].title, "ZIRRAK");
    EXPECT_TRUE(p.forms.isVisible<Form10>());
    EXPECT_EQ(p.state.airportchoice.randomtries, 0);
}

}  // namespace
}  // namespace zr
