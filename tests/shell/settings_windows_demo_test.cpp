// The settings windows in the program on the demo folder: opened through the main window's
// commands, saved untouched, and changed before a GO! run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <functional>
#include <memory>

#include "core/config.h"
#include "live/advanced_settings_window.h"
#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "shell/basic_settings_window.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"
#include "weather/situation_file.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// The program's windows on the demo folder, started as main starts them.
struct Program {
    TempFolder folder;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    FormRegistry forms;
    // Created in the constructor, after state.programfolder is set; commands holds a reference to
    // *windows, so windows must be made first.
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<RunCommands> commands;

    explicit Program(const std::function<void(SettingsRecord&)>& prepare = {})
    {
        // Resets the test application's program-end state before this Program's windows are made.
        testApplication().resetProgramEnd();
        settings = makeDemoFolder(folder.path());
        // An optional change to the demo settings before they are written.
        if (prepare)
            prepare(settings);
        writeConfigFile(configPath(folder.path()), settings);
        state.programfolder = folder.path();
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, forms);
        commands = std::make_unique<RunCommands>(state, ui, clock, *windows);
        // The snapshot taken by a test comes after this write, so it holds startup's own
        // formatting.
        commands->startup();  // writes the configuration once
    }
    ~Program()
    {
        // Unloads the forms and runs pending deletions before the members they refer to are
        // destroyed.
        forms.unloadAll();
        processDeletions();
    }
    std::string config() const { return readFile(configPath(folder.path())); }
    // The working file's Windows name, resolved against the demo folder.
    fs::path working() const { return resolveWinPath(settings.targetstnfile, folder.path()); }
};

// Every case is run through both the basic and the advanced window. Saving without a change must
// leave zirrak26.cfg byte for byte as startup wrote it, close the window and show no message.
TEST(SettingsWindowsInTheProgram, SaveWithoutTouchingLeavesTheConfigurationByteForByte)
{
    struct Case {
        const char* why;
        std::function<void(SettingsRecord&)> prepare;
    } cases[] = {
        {"the demo installation", {}},
        {"live mode, destination from the list",
         [](SettingsRecord& s) {
             s.ipcsetting = "yes";
             s.airportsetting = "c";
             s.updateminutes = SettingValue::number(10);
         }},
        {"live mode, a random change interval",
         [](SettingsRecord& s) {
             s.ipcsetting = "yes";
             s.airportsetting = "c";
             s.updateminutes = SettingValue::number(0);
         }},
        {"numbers as a hand edit leaves them",
         [](SettingsRecord& s) {
             s.updateminutes = "10";
             s.showercover = "6";
             s.minimumvisibility = "2000";  // read back as a number, so the start-up writes " 2000 "
             s.barometerupdate = "1";
         }},
        {"FSClouds in use",
         [](SettingsRecord& s) {
             s.fscloudsdir = s.fsdirectory + "\\FSCLOUDS";
             s.currentcloudtexture = "ovcg";
             s.cloudsetting = "f";
         }},
        {"the simulator's own texture named", [](SettingsRecord& s) { s.currentcloudtexture = "(FS default)"; }},
        {"a random minimum visibility of an older version", [](SettingsRecord& s) { s.minimumvisibility = "6000"; }},
    };
    for (const Case& c : cases) {
        for (bool advanced : {false, true}) {
            Program p(c.prepare);
            const std::string before = p.config();
            if (advanced) {
                p.commands->advancedSettings();
                Form20* f = p.forms.find<Form20>();
                ASSERT_NE(f, nullptr) << c.why;
                f->Command2->click();
            } else {
                p.commands->basicSettings();
                Form4* f = p.forms.find<Form4>();
                ASSERT_NE(f, nullptr) << c.why;
                f->cmdSave->click();
            }
            // Lets the closed windows be deleted before their loaded state is checked.
            processDeletions();
            EXPECT_FALSE(p.forms.isLoaded<Form4>() || p.forms.isLoaded<Form20>()) << c.why;
            EXPECT_EQ(p.config(), before) << c.why << (advanced ? " (advanced)" : " (basic)");
            EXPECT_TRUE(p.ui.shown.empty()) << c.why;
        }
    }
}

TEST(SettingsWindowsInTheProgram, BasicSettingsChangedAndSavedShapeTheNextGo)
{
    Program p;
    p.commands->basicSettings();
    Form4& f = *p.forms.find<Form4>();
    f.Check[2]->click();   // Night
    f.Check[5]->click();   // Winter
    f.Check[42]->click();  // No Clouds
    f.cmdSave->click();
    processDeletions();
    const std::string cfg = p.config();
    // The saved sections are checked in their order in the file.
    EXPECT_NE(cfg.find("[Time of day]\r\nb\r\n[Season]\r\na\r\n[Wind]\r\na\r\n"), std::string::npos);

    // The hour, season and area 1 fields are then read from the working file that this run
    // produced.
    p.commands->go();  // reads the configuration again and generates area 1
    ASSERT_TRUE(p.ui.shown.empty());
    const std::string stn = readFile(p.working());
    SituationLayout layout = currentLayout(p.state.weather.situation, true);
    // Layout positions count from 1, hence the minus one; the byte is read unsigned so values
    // above 127 stay positive.
    const int hour = static_cast<unsigned char>(stn[layout.hour() - 1]);
    EXPECT_GE(hour, 18);
    EXPECT_LE(hour, 22);
    EXPECT_EQ(stn[layout.season() - 1], 0);  // winter
    // Both bytes from area 1's lowerbase offset are expected to be 0.
    const FilePosition base = layout.record(1) + WeatherAreaRecord::lowerbase;
    EXPECT_EQ(stn[base - 1], 0);
    EXPECT_EQ(stn[base], 0);
}

TEST(SettingsWindowsInTheProgram, ChangeConfigurationOpensTheBasicSettingsOnce)
{
    Program p;
    p.commands->basicSettings();
    Form4* first = p.forms.find<Form4>();
    p.commands->basicSettings();
    // A second call returns the form already loaded and leaves it visible, rather than making
    // another.
    EXPECT_EQ(p.forms.find<Form4>(), first);
    EXPECT_TRUE(p.forms.isVisible<Form4>());
}

}  // namespace
}  // namespace zr
