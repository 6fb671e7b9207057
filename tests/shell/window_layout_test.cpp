// Every window of the program on the smallest screen pilots use: it fits 1024 x 740 with its
// frame, every control lies inside it, and every caption shows whole. And every Alt+letter of a
// window names one control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

#include "airports/airport_window.h"
#include "airports/file_picker_window.h"
#include "airports/import_notice_window.h"
#include "airports/range_window.h"
#include "airports/realweather_window.h"
#include "airports/wait_window.h"
#include "live/advanced_settings_window.h"
#include "live/live_window.h"
#include "live/location_weather_window.h"
#include "live/route_list_window.h"
#include "scenery/cloud_texture_window.h"
#include "scenery/snow_options_window.h"
#include "shell/about_window.h"
#include "shell/basic_settings_window.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/update_dialog_window.h"
#include "tests/fixtures/window_accelerators.h"
#include "tests/fixtures/window_layout.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace zr {
namespace {

// A window as shown, with the controls that lie outside it on purpose.
using WindowCheck =
    std::function<void(const std::string& name, const QWidget& window, const std::vector<const QWidget*>& outOfSight)>;

template <class F>
void showAndCheck(DemoProgram& demo, const char* name, const WindowCheck& check,
                  const std::vector<const QWidget*>& outOfSight = {})
{
    F& form = demo.forms.show<F>();
    check(name, form.widget(), outOfSight);
}

// Shows every window of the program in turn, in each form its captions take, and checks it.
void checkEveryWindow(const WindowCheck& check)
{
    // FSClouds in use, so that the area windows show their texture button.
    DemoProgram demo("c");
    demo.forms.add<Form1>([&demo] { return new Form1(demo.state, demo.ui, demo.clock, *demo.windows); });
    demo.state.modes.fscloudson = 1;

    showAndCheck<Form1>(demo, "Form1 main window", check);
    showAndCheck<Form3>(demo, "Form3 airport window", check);
    // A Random Airports run captions the airport buttons otherwise.
    demo.forms.unload<Form3>();
    processDeletions();
    demo.state.run.randomairports = 1;
    showAndCheck<Form3>(demo, "Form3 airport window, Random Airports run", check);
    demo.state.run.randomairports = 0;
    showAndCheck<Form4>(demo, "Form4 Basic Weather Settings", check);
    showAndCheck<Form5>(demo, "Form5 direction picker", check);
    showAndCheck<Form6>(demo, "Form6 area 1", check);
    showAndCheck<Form7>(demo, "Form7 picker", check);
    showAndCheck<Form8>(demo, "Form8 area 2", check);
    showAndCheck<Form9>(demo, "Form9 area 3", check);
    showAndCheck<Form10>(demo, "Form10 range window", check);
    showAndCheck<Form11>(demo, "Form11 real-weather window", check);
    showAndCheck<Form12>(demo, "Form12 wait notice", check);
    showAndCheck<Form13>(demo, "Form13 import notice", check);
    showAndCheck<Form14>(demo, "Form14 about", check);
    showAndCheck<Form15>(demo, "Form15 help", check);
    showAndCheck<Form16>(demo, "Form16 cloud textures", check);
    showAndCheck<Form18>(demo, "Form18 per-location window", check);
    showAndCheck<Form20>(demo, "Form20 Advanced Weather Settings", check);
    showAndCheck<Form22>(demo, "Form22 Snow Options", check);

    // The live window's working boxes lie below its visible part on purpose.
    Form17& live = demo.forms.show<Form17>();
    std::vector<const QWidget*> working;
    for (QWidget* w : live.findChildren<QWidget*>())
        if (w->y() >= live.height())
            working.push_back(w);
    ASSERT_FALSE(working.empty());
    showAndCheck<Form17>(demo, "Form17 live window", check, working);

    // Last, as each hides or unloads the main window.
    showAndCheck<Form19>(demo, "Form19 route list", check);
    showAndCheck<Form21>(demo, "Form21 update dialog", check);
}

TEST(WindowLayoutTest, EveryWindowFitsTheSmallScreenWithEveryControlAndCaptionWhole)
{
    checkEveryWindow([](const std::string& name, const QWidget& window, const std::vector<const QWidget*>& outOfSight) {
        for (const std::string& fault : layoutFaults(window, outOfSight))
            ADD_FAILURE() << name << ": " << fault;
    });
}

// Alt+P in the airport window presses Departure; were it also Print Airport List's, it would
// only move the focus between the two.
TEST(WindowLayoutTest, EveryAltLetterOfAWindowNamesOneControl)
{
    checkEveryWindow([](const std::string& name, const QWidget& window, const std::vector<const QWidget*>&) {
        for (const std::string& fault : acceleratorClashes(window))
            ADD_FAILURE() << name << ": " << fault;
    });
}

}  // namespace
}  // namespace zr
