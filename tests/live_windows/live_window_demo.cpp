// Opens the live window as the program does after End Selection, with a two-location route
// filled in, so that a live run against simstand can be watched and photographed.
// Not a test: run it from the program folder (build/bin), where it finds ORVALINK.
#include "core/app_state.h"
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/qt/application.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"
#include "platform/vbrandom.h"
#include "shell/program_windows_window.h"
#include "tests/fixtures/live_route.h"

int main(int argc, char** argv)
{
    zr::Application app(argc, argv);
    zr::AppState state;
    state.programfolder = zr::programFolder();
    zr::fixtures::fillTwoLocationRoute(state);
    zr::QtUi ui;
    zr::SystemClock clock;
    zr::VbRandom rng;
    zr::FormRegistry forms;
    app.setForms(&forms);
    zr::ProgramWindows windows(state, ui, rng, clock, forms);
    zr::runHandler([&] { windows.openLiveWindow(); });
    int code = app.exec();
    app.setForms(nullptr);
    return code;
}
