// The program's windows on the demo simulator folder, as main builds them, for tests that run
// whole commands: a printout is recorded instead of printed, a started program is recorded
// instead of run, and random numbers come from a script first, then from the real generator.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/config.h"
#include "platform/clock.h"
#include "platform/print_document.h"
#include "platform/program_starter.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/recorded_print_document.h"
#include "tests/fixtures/recorded_program_starter.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"

namespace zr {

// Hands out the scripted values first, then the system's generator.
class ScriptThenRandom final : public Random {
public:
    std::deque<double> script;
    int reseeds = 0;

    double Rnd() override
    {
        if (script.empty())
            return real_.Rnd();
        double v = script.front();
        script.pop_front();
        return v;
    }
    void Randomize(double x) override
    {
        ++reseeds;
        real_.Randomize(x);
    }

private:
    VbRandom real_;
};

struct DemoProgram {
    TempFolder program;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    ScriptThenRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    RecordedPrintDocument printed;
    RecordedProgramStarter starter;
    AirspeedLink link;
    PrintDocument* print = &printed;  // prepare may point it elsewhere
    FormRegistry forms;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<RunCommands> commands;

    // prepare runs after the folder and its configuration are written, before the windows exist;
    // make writes the demo folder and gives its settings (makeDemoFolder by default).
    explicit DemoProgram(const std::string& areasetting, const std::function<void(DemoProgram&)>& prepare = {},
                         const std::function<SettingsRecord(const std::filesystem::path&)>& make = {})
    {
        testApplication().resetProgramEnd();
        testApplication().setForms(&forms);
        settings = make ? make(program.path()) : makeDemoFolder(program.path());
        settings.areasetting = areasetting;
        writeConfigFile(configPath(program.path()), settings);
        if (prepare)
            prepare(*this);
        state.programfolder = program.path();
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, forms, ProgramServices{print, &starter, &link});
        commands = std::make_unique<RunCommands>(state, ui, clock, *windows);
        commands->startup();
    }
    std::filesystem::path source() const { return resolveWinPath(settings.sourcestnfile, program.path()); }
    std::filesystem::path working() const { return resolveWinPath(settings.targetstnfile, program.path()); }
    void saveSettings() { writeConfigFile(configPath(program.path()), settings); }

    ~DemoProgram()
    {
        forms.unloadAll();
        processDeletions();
        testApplication().setForms(nullptr);
    }
};

}  // namespace zr
