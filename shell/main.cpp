// Zirrak26: the main program. No command line; Form1 is the start-up window.
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/qt/application.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "shell/main_window.h"
#include "shell/program_windows_window.h"

int main(int argc, char** argv)
{
    zr::Application app(argc, argv);
    zr::AppState state;
    state.programfolder = zr::programFolder();
    zr::QtUi ui;
    zr::SystemClock clock;
    zr::VbRandom rng;
    zr::FormRegistry forms;
    // forms is declared after app, so it is destroyed first on return; the pointer is cleared
    // after exec so the application does not hold a registry that is already gone.
    app.setForms(&forms);
    zr::ProgramWindows windows(state, ui, rng, clock, forms);
    // Form1 is built only when first shown, and its factory holds state, ui, clock and windows by
    // reference.
    forms.add<zr::Form1>([&] { return new zr::Form1(state, ui, clock, windows); });

    // The first window is shown before the event loop starts.
    zr::runHandler([&] { forms.show<zr::Form1>(); });
    int code = app.exec();
    app.setForms(nullptr);
    return code;
}
