/*
 * Tests the switch that turns live mode with more weather areas on and off. Each press flips the
 * mode, saves the flag in the program's settings file, may change the airport setting, and, when
 * the settings allow, rewrites the simulator's configuration to load or stop loading its own
 * weather. SwitchScene builds a simulator folder and settings file in a temporary folder and
 * records every message shown. The tests cover the on and off paths, the reminders, and what each
 * failure leaves behind: a missing folder ends the program, and a failed replacement leaves live
 * mode and both files as they were.
 */
#include "live/more_areas_switch.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <cerrno>
#include <optional>
#include <set>

#include "core/app_config.h"
#include "live/sim_config_edit.h"
#include "platform/ui.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/sim_folder.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// The simulator's file before any switch.
const std::string simConfigBefore = "[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=LAST\r\n";
// After switching on: the simulator's weather load is off and the situation names zirrak.
const std::string simConfigOn = "[Weather]\r\nLOADWEATHER=0\r\n[Situation]\r\nSITUATION=PILOTS\\zirrak\r\n";
// After switching off, only the weather load returns to 1; the situation line stays.
const std::string simConfigOff = "[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=PILOTS\\zirrak\r\n";

// Counts requests to open the update dialog instead of showing one, so readconfig can run
// unattended.
class NoUpdateDialog : public UpdateDialog {
public:
    int opened = 0;
    void openUpdateDialog() override { ++opened; }
};

struct SwitchScene {
    TempFolder tmp;
    SimFolder sim;
    AppState app;
    ScriptedUi ui;
    NoUpdateDialog dialog;
    SettingsRecord file;

    explicit SwitchScene(bool fs98 = true)
    {
        // The fs98 flag picks whether the simulator folder holds the FS98 or the FS95
        // configuration file.
        sim = makeSimFolder(tmp.path(), fs98);
        app.programfolder = tmp.path() / "program";
        fs::create_directories(app.programfolder);
        file.fs98setting = fs98 ? "yes" : "no";
        file.ipcsetting = "no";
        file.changefscfg = "yes";
        file.airportsetting = "a";
        file.showersetting = "yes";
        // These values keep their surrounding spaces, as they are written to and read back from
        // the settings file.
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = sim.winRoot();
    }
    fs::path configFile() const { return configPath(app.programfolder); }
    // Saves the file settings and starts with them in memory, as after start-up.
    void save()
    {
        // Writing and then reading back puts in memory exactly what the file holds, so later
        // comparisons with the file are meaningful.
        writeConfigFile(configFile(), file);
        readconfig(app, dialog);
    }
    SettingsRecord saved() const
    {
        SettingsRecord s;
        readConfigFile(configFile(), s);
        return s;
    }
    // true or false is the live mode after the press; nullopt means nothing was switched.
    std::optional<bool> press() { return switchMoreAreas(app, ui, dialog); }
};

// The reminder names the live-weather library by its file name here and points to the README.
constexpr const char* offReminder =
    "DON'T FORGET TO SWITCH OPTIONS-PREFERENCES-FLIGHT OPTIONS-WEATHER in your FS menu to OFF!!!  Select ZIRRAK.STN "
    "form FS menu to have an unlimited amount of weather areas. You must have libORVALINK.so in your ZIRRAK "
    "directory! Read the README how to install the modules for FS!";

TEST(MoreAreasSwitch, SwitchesAndEditsAsTheSettingsAllow)
{
    struct Case {
        const char* name;
        std::string ipc, changefscfg, airport;
        bool liveOn;
        std::string airportAfter;
        const char* reminder;  // nullptr: none
        // The content the simulator's file must hold after the press.
        std::string simConfigAfter;
    } cases[] = {
        {"on, edit allowed, airports from the list become destination only", "no", "yes", "b", true, "c", nullptr,
         simConfigOn},
        {"off, edit allowed, airport setting stays", "yes", "yes", "c", false, "c", nullptr, simConfigOff},
        {"on, edit not allowed: reminder only", "no", "no", "b", true, "c", offReminder,
         simConfigBefore},
        {"off, empty edit entry means no", "yes", "", "a", false, "a", switchWeatherOnReminder.data(),
         simConfigBefore},
        {"off airports stay b when switching off", "yes", "yes", "b", false, "b", nullptr, simConfigOff},
        {"a value neither yes nor no shows OFF, so the switch turns it on", "maybe", "yes", "a", true, "a", nullptr,
         simConfigOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchScene s;
        s.file.ipcsetting = c.ipc;
        s.file.changefscfg = c.changefscfg;
        s.file.airportsetting = c.airport;
        s.save();
        // The mode before the press is the opposite of the expected result. The ipc setting "no"
        // (or any value other than yes) counts as off, and a press turns it on.
        s.app.modes.moreareas = c.liveOn ? 0 : 1;
        EXPECT_EQ(s.press(), std::optional<bool>(c.liveOn));
        EXPECT_EQ(s.app.modes.moreareas, c.liveOn ? 1 : 0);
        SettingsRecord saved = s.saved();
        EXPECT_EQ(saved.ipcsetting, c.liveOn ? "yes" : "no");
        // Switching on with airport setting "b" saves "c". Switching off keeps whatever setting
        // was there.
        EXPECT_EQ(saved.airportsetting, c.airportAfter);
        EXPECT_EQ(readFile(s.sim.simConfig), c.simConfigAfter);
        // A reminder appears only when editing the simulator's file is not allowed, and an empty
        // entry counts as not allowed. The simulator's file is then untouched.
        if (c.reminder) {
            ASSERT_EQ(s.ui.shown.size(), 1u);
            EXPECT_EQ(s.ui.shown[0].text, c.reminder);
            EXPECT_EQ(s.ui.shown[0].icon, Icon::Exclamation);
            EXPECT_EQ(s.ui.shown[0].title, "ZIRRAK (Version 2.6)");
        } else {
            EXPECT_TRUE(s.ui.shown.empty());
        }
    }
}

TEST(MoreAreasSwitch, OnOffOnGivesTheFileOfOneOn)
{
    SwitchScene s;
    s.save();
    s.press();
    // The file after one switch on is kept to compare with the second.
    const std::string once = readFile(s.sim.simConfig);
    s.press();
    EXPECT_EQ(readFile(s.sim.simConfig), simConfigOff);
    s.press();
    // Switching back on yields the same file as the first time, so repeated presses do not pile up
    // edits.
    EXPECT_EQ(readFile(s.sim.simConfig), once);
    EXPECT_EQ(once, simConfigOn);
}

TEST(MoreAreasSwitch, FS95EditsItsOwnFile)
{
    SwitchScene s(false);
    s.save();
    s.press();
    // The FS95 folder's file gets the same edit as the FS98 one.
    EXPECT_EQ(s.sim.simConfig.filename(), "fltsim95.cfg");
    EXPECT_EQ(readFile(s.sim.simConfig), simConfigOn);
}

TEST(MoreAreasSwitch, WithoutTheSimulatorFolderOrItsFileTheProgramEndsWithNothingSaved)
{
    struct Case {
        const char* name;
        std::function<void(SwitchScene&)> prepare;
    } cases[] = {
        {"folder a single blank", [](SwitchScene& s) { s.app.settings.fsdirectory = " "; }},
        {"folder empty", [](SwitchScene& s) { s.app.settings.fsdirectory = ""; }},
        {"configuration file missing", [](SwitchScene& s) { fs::remove(s.sim.simConfig); }},
        {"folder missing", [](SwitchScene& s) { fs::remove_all(s.sim.root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchScene s;
        s.save();
        // Saved before the failure so the test can show the settings file is byte for byte
        // untouched.
        const std::string configBefore = readFile(s.configFile());
        c.prepare(s);
        // A blank or empty folder setting, a missing configuration file and a missing folder all
        // end the program in the same way.
        EXPECT_THROW(s.press(), ProgramEnd);
        ASSERT_EQ(s.ui.shown.size(), 1u);
        EXPECT_EQ(s.ui.shown[0].text, "ZIRRAK can't find the path to your FS directory! ZIRRAK will terminate now. "
                                      "Please run setupzir again and re-run ZIRRAK then!");
        EXPECT_EQ(s.ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(s.ui.shown[0].title, "ZIRRAK");
        EXPECT_EQ(readFile(s.configFile()), configBefore);
    }
}

TEST(MoreAreasSwitch, WithEditingNotAllowedTheSimulatorFileIsNeverOpened)
{
    SwitchScene s;
    s.file.changefscfg = "no";
    s.save();
    // The file is removed to prove it is never needed: the switch still succeeds and nothing
    // recreates it.
    fs::remove(s.sim.simConfig);
    EXPECT_EQ(s.press(), std::optional<bool>(true));
    EXPECT_FALSE(fs::exists(s.sim.simConfig));
    EXPECT_EQ(s.saved().ipcsetting, "yes");
}

TEST(MoreAreasSwitch, AFileThatCannotBeEditedLeavesLiveModeAsItWas)
{
    SwitchScene s;
    s.save();
    fs::remove(s.sim.simConfig);
    // A directory under the file's name makes the edit fail while the path still exists.
    fs::create_directory(s.sim.simConfig);  // exists, but cannot be read as a file
    const std::string configBefore = readFile(s.configFile());
    EXPECT_EQ(s.press(), std::nullopt);
    ASSERT_EQ(s.ui.shown.size(), 1u);
    // The message names the file by the Windows-style path built from the folder setting.
    EXPECT_EQ(s.ui.shown[0].text, simConfigNotChangedMessage(s.file.fsdirectory + "\\fltsim98.cfg", true));
    EXPECT_EQ(s.app.settings.ipcsetting, "no");
    EXPECT_EQ(s.app.modes.moreareas, 0);
    EXPECT_EQ(readFile(s.configFile()), configBefore);
}

TEST(MoreAreasSwitch, WhenTheSettingCannotBeSavedTheSimulatorFileGoesBack)
{
    SwitchScene s;
    s.file.airportsetting = "b";
    s.save();
    // zirrak26.cfg cannot be replaced while a folder stands in its place.
    fs::remove(s.configFile());
    // A directory in its place makes saving fail after the simulator's file has already been
    // switched on.
    fs::create_directory(s.configFile());
    EXPECT_EQ(s.press(), std::nullopt);
    // The simulator's file is put back to its earlier content, and the airport setting in memory
    // stays "b" rather than becoming "c".
    EXPECT_EQ(readFile(s.sim.simConfig), simConfigBefore);
    EXPECT_EQ(s.app.settings.ipcsetting, "no");
    EXPECT_EQ(s.app.settings.airportsetting, "b");
    EXPECT_EQ(s.app.modes.moreareas, 0);
    ASSERT_FALSE(s.ui.shown.empty());  // writeconfig says why
}

// The replacements of the switch fail in the system: the simulator's file, the settings, and
// putting the simulator's file back. Each failure is told, live mode stays as it was, and
// the program goes on.
TEST(MoreAreasSwitch, ReplacementsThatTheSystemFailsAreToldAndLiveModeStaysAsItWas)
{
    struct Case {
        const char* name;
        // The numbers are the order in which the switch makes its rename calls, and the listed
        // ones fail with EIO.
        std::set<int> failedRenames;  // 1 the simulator's file, 2 the settings, 3 putting the first back
        std::string simConfig;        // what the simulator's file holds afterwards
        int messages;
    } cases[] = {
        {"the simulator's file", {1}, simConfigBefore, 1},
        {"the settings", {2}, simConfigBefore, 1},
        {"the settings, and putting the simulator's file back", {2, 3}, simConfigOn, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchScene s;
        s.save();
        const std::string configBefore = readFile(s.configFile());
        // The lambda turns the outcome into text, whether the switch happened, the messages shown
        // and whether the program ended, so one string comparison checks them all.
        const FailedCallRun run = runWithFailingCalls(
            [&] {
                std::string said;
                try {
                    said = s.press() ? "switched" : "not switched";
                } catch (const ProgramEnd&) {
                    return std::string("ended");
                }
                for (const auto& shown : s.ui.shown)
                    said += "\n" + shown.text;
                return said;
            },
            {SYS_rename, SYS_renameat, SYS_renameat2}, c.failedRenames, EIO);
        // The test requires that an injected failure actually took place, so a case cannot pass
        // without reaching the failing rename.
        EXPECT_TRUE(run.failed);
        const std::string name = s.file.fsdirectory + "\\fltsim98.cfg";
        std::string expected = "not switched";
        // A failure on the simulator's own file is reported as not changed. Otherwise the settings
        // file failed, and its message carries the system's text for EIO.
        if (c.failedRenames.count(1) == 1)
            expected += "\n" + simConfigNotChangedMessage(name, true);
        else
            expected += "\nCannot write " + s.configFile().string() +
                        ": Input/output error! Your settings are not saved.";
        // When putting the simulator's file back also fails, a second message says it was not
        // restored, and the file keeps its switched-on content.
        if (c.messages == 2)
            expected += "\n" + simConfigNotRestoredMessage(name, true);
        EXPECT_EQ(run.result, expected);
        EXPECT_EQ(readFile(s.sim.simConfig), c.simConfig);
        // In every case the settings file keeps its earlier bytes.
        EXPECT_EQ(readFile(s.configFile()), configBefore);
    }
}

}  // namespace
}  // namespace zr
