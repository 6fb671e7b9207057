// The program's windows on the demo simulator folder, set for real weather (airport setting
// "b"), with steps that choose airports and click stations as a user does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QListWidget>

#include "airports/airport_window.h"
#include "airports/realweather_window.h"
#include "core/config.h"
#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tools/makedemo/demo_folder.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {

// windows and commands are built from state, ui, rng, clock and forms. Those members are declared
// earlier, so they are constructed first and destroyed last.
struct RealWeatherProgram {
    TempFolder program;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{2026, 12, 16, 12, 0, 0}};
    FormRegistry forms;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<RunCommands> commands;

    RealWeatherProgram()
    {
        // The shared test application is reset and pointed at this registry before any window
        // loads; the destructor detaches it again.
        testApplication().resetProgramEnd();
        testApplication().setForms(&forms);
        // makeDemoFolder builds the demo simulator folder and returns its settings. The airport
        // setting is then changed and written to the configuration file before the commands are
        // made and startup runs.
        settings = makeDemoFolder(program.path());
        settings.airportsetting = "b";
        writeConfigFile(configPath(program.path()), settings);
        state.programfolder = program.path();
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, forms);
        commands = std::make_unique<RunCommands>(state, ui, clock, *windows);
        commands->startup();
    }
    ~RealWeatherProgram()
    {
        // Every form is unloaded and pending deletions are run before the registry is detached
        // from the application.
        forms.unloadAll();
        processDeletions();
        testApplication().setForms(nullptr);
    }
    std::filesystem::path sim() const { return program.path() / "demo-fs98"; }
    // targetstnfile is a Windows-style path, resolved against the program folder.
    std::filesystem::path working() const { return resolveWinPath(settings.targetstnfile, program.path()); }

    // Chooses an airport of the directory file in the airport window.
    void chooseAirport(Form3& airports, const std::string& name, bool departure)
    {
        // The loop does not stop at a match, so the last item beginning with name is chosen. If no
        // item matches, listIndex keeps its earlier value.
        const AirportList& list = airports.selection().list();
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i).rfind(name, 0) == 0)
                airports.selection().list().listIndex = i;
        if (departure)
            airports.Command2_Click();
        else
            airports.Command3_Click();
    }
    void clickStation(Form11& window, const std::string& station)
    {
        QList<QListWidgetItem*> items = window.List1->findItems(QString::fromStdString(station), Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << station;
        // A missing station fails through ASSERT, which returns only from this helper; the calling
        // test carries on.
        window.List1->setCurrentItem(items.front());  // the selection decodes
    }
};

}  // namespace zr
