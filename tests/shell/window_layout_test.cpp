// Every window of the program on the smallest screen pilots use: it fits 1024 x 740 with its
// frame, every control lies inside it, and every caption shows whole.
#include <gtest/gtest.h>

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
#include "tests/fixtures/window_layout.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace zr {
namespace {

template <class F>
void expectShowsWhole(DemoProgram& demo, const char* name, const std::vector<const QWidget*>& outOfSight = {})
{
    F& form = demo.forms.show<F>();
    for (const std::string& fault : layoutFaults(form.widget(), outOfSight))
        ADD_FAILURE() << name << ": " << fault;
}

TEST(WindowLayoutTest, EveryWindowFitsTheSmallScreenWithEveryControlAndCaptionWhole)
{
    // FSClouds in use, so that the area windows show their texture button.
    DemoProgram demo("c");
    demo.forms.add<Form1>([&demo] { return new Form1(demo.state, demo.ui, demo.clock, *demo.windows); });
    demo.state.modes.fscloudson = 1;

    expectShowsWhole<Form1>(demo, "Form1 main window");
    expectShowsWhole<Form3>(demo, "Form3 airport window");
    expectShowsWhole<Form4>(demo, "Form4 Basic Weather Settings");
    expectShowsWhole<Form5>(demo, "Form5 direction picker");
    expectShowsWhole<Form6>(demo, "Form6 area 1");
    expectShowsWhole<Form7>(demo, "Form7 picker");
    expectShowsWhole<Form8>(demo, "Form8 area 2");
    expectShowsWhole<Form9>(demo, "Form9 area 3");
    expectShowsWhole<Form10>(demo, "Form10 range window");
    expectShowsWhole<Form11>(demo, "Form11 real-weather window");
    expectShowsWhole<Form12>(demo, "Form12 wait notice");
    expectShowsWhole<Form13>(demo, "Form13 import notice");
    expectShowsWhole<Form14>(demo, "Form14 about");
    expectShowsWhole<Form15>(demo, "Form15 help");
    expectShowsWhole<Form16>(demo, "Form16 cloud textures");
    expectShowsWhole<Form18>(demo, "Form18 per-location window");
    expectShowsWhole<Form20>(demo, "Form20 Advanced Weather Settings");
    expectShowsWhole<Form22>(demo, "Form22 Snow Options");

    // The live window's working boxes lie below its visible part on purpose.
    Form17& live = demo.forms.show<Form17>();
    std::vector<const QWidget*> working;
    for (QWidget* w : live.findChildren<QWidget*>())
        if (w->y() >= live.height())
            working.push_back(w);
    ASSERT_FALSE(working.empty());
    expectShowsWhole<Form17>(demo, "Form17 live window", working);

    // Last, as each hides or unloads the main window.
    expectShowsWhole<Form19>(demo, "Form19 route list");
    expectShowsWhole<Form21>(demo, "Form21 update dialog");
}

}  // namespace
}  // namespace zr
