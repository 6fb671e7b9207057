// Zirrak26: the main program. No command line; Form1 is the start-up window.
#include <cstdint>

#include "live/live_link.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/qt/application.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "shell/main_window.h"
#include "shell/program_windows_window.h"

namespace {

// Stands for the live-weather library until the program loads it: any routine asked reports
// that the library is not connected (route planning asks none).
class UnconnectedLiveLink final : public zr::LiveLink {
public:
    double get_MagVar() override { return fail(); }
    double get_TAS() override { return fail(); }
    double get_alt() override { return fail(); }
    double get_curr_hdg() override { return fail(); }
    double get_curr_lat() override { return fail(); }
    double get_curr_lon() override { return fail(); }
    double get_data() override { return fail(); }
    double get_wind0Dir() override { return fail(); }
    double get_wind0Spd() override { return fail(); }
    double get_wind1Dir() override { return fail(); }
    double get_wind1Floor() override { return fail(); }
    double get_wind1Spd() override { return fail(); }
    double get_wind2Dir() override { return fail(); }
    double get_wind2Floor() override { return fail(); }
    double get_wind2Spd() override { return fail(); }
    double get_wind3Dir() override { return fail(); }
    double get_wind3Floor() override { return fail(); }
    double get_wind3Spd() override { return fail(); }
    std::int32_t sleep_secs(std::int32_t) override { return fail(); }
    std::int32_t upd_APAlt(double) override { return fail(); }
    std::int32_t upd_APHead(double) override { return fail(); }
    std::int32_t upd_Tstorm(std::int32_t, std::int32_t, double, std::int32_t, std::int32_t, std::int32_t,
                            double) override
    {
        return fail();
    }
    std::int32_t upd_cloud1(std::int32_t, std::int32_t, double, std::int32_t, std::int32_t, std::int32_t,
                            double) override
    {
        return fail();
    }
    std::int32_t upd_cloud2(std::int32_t, std::int32_t, double, std::int32_t, std::int32_t, std::int32_t,
                            double) override
    {
        return fail();
    }
    std::int32_t upd_temps(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t, double) override
    {
        return fail();
    }
    std::int32_t upd_test(std::int32_t) override { return fail(); }
    std::int32_t upd_visib(double) override { return fail(); }
    std::int32_t upd_wind0(std::int32_t, std::int32_t, double, double, std::int32_t) override { return fail(); }
    std::int32_t upd_wind1(std::int32_t, double, std::int32_t, double, double, std::int32_t) override
    {
        return fail();
    }
    std::int32_t upd_wind2(std::int32_t, double, std::int32_t, double, double, std::int32_t) override
    {
        return fail();
    }
    std::int32_t upd_wind3(std::int32_t, double, std::int32_t, double, double, std::int32_t) override
    {
        return fail();
    }

private:
    [[noreturn]] static int fail() { throw zr::FileError("The live-weather library ORVALINK is not connected."); }
};

}  // namespace

int main(int argc, char** argv)
{
    zr::Application app(argc, argv);
    zr::AppState state;
    state.programfolder = zr::programFolder();
    zr::QtUi ui;
    zr::SystemClock clock;
    zr::VbRandom rng;
    zr::FormRegistry forms;
    app.setForms(&forms);
    UnconnectedLiveLink link;
    zr::ProgramWindows windows(state, ui, rng, clock, forms, link);
    forms.add<zr::Form1>([&] { return new zr::Form1(state, ui, clock, windows); });

    zr::runHandler([&] { forms.show<zr::Form1>(); });
    int code = app.exec();
    app.setForms(nullptr);
    return code;
}
