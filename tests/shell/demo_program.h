// The program's windows on the demo simulator folder, as main builds them, with the real
// random generator and a scripted Ui.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "core/config.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/demo_folder.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {

struct DemoProgram {
    TempFolder program;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    FormRegistry forms;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<RunCommands> commands;

    // make writes the demo folder and gives its settings (makeDemoFolder by default).
    explicit DemoProgram(const std::string& areasetting, const std::function<void(DemoProgram&)>& prepare = {},
                         const std::function<SettingsRecord(const std::filesystem::path&)>& make = {})
    {
        testApplication();
        settings = make ? make(program.path()) : makeDemoFolder(program.path());
        settings.areasetting = areasetting;
        writeConfigFile(configPath(program.path()), settings);
        if (prepare)
            prepare(*this);
        state.programfolder = program.path();
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, forms);
        commands = std::make_unique<RunCommands>(state, ui, clock, *windows);
        commands->startup();
    }
    std::filesystem::path source() const { return resolveWinPath(settings.sourcestnfile, program.path()); }
    std::filesystem::path working() const { return resolveWinPath(settings.targetstnfile, program.path()); }

    ~DemoProgram()
    {
        forms.unloadAll();
        processDeletions();
    }
};

}  // namespace zr
