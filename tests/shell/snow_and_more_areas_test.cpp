// Snow with GO! and the More Areas button, on the demo simulator folder with the program's own
// windows object, as main builds them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "airports/airport_window.h"
#include "core/app_config.h"
#include "core/config.h"
#include "live/more_areas_switch.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "scenery/snow_options_window.h"
#include "scenery/snow_placement.h"
#include "shell/main_window.h"
#include "shell/program_windows_window.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"
#include "tools/makedemo/snow_files.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"
#include "weather/situation_file.h"
#include "weather/units.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Builds the demo folder with its configuration file, then the program's windows object and a
// shown main window on it. Members initialise in declaration order, so forms exists before the
// constructor body hands it to the windows object.
struct DemoWithMainWindow {
    TestApplication& qtApp = testApplication();
    TempFolder program;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    // Held by pointer so the destructor can drop all windows at a chosen point, while state, ui
    // and the windows object still live.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    // Made in the constructor body, only after the configuration file is written and
    // state.programfolder is set.
    std::unique_ptr<ProgramWindows> windows;
    // Points into forms; valid only until the destructor resets forms.
    Form1* main = nullptr;

    explicit DemoWithMainWindow(const std::function<void(SettingsRecord&)>& change = {})
    {
        // The application object is shared by all tests, so an ended program left by an earlier
        // test is cleared here; tests below check programEnded.
        qtApp.resetProgramEnd();
        qtApp.setForms(forms.get());
        // makeDemoFolder returns the settings of the folder it wrote, and change edits that copy
        // before it is written back, so the program reads the edited values.
        settings = makeDemoFolder(program.path());
        if (change)
            change(settings);
        writeConfigFile(configPath(program.path()), settings);
        state.programfolder = program.path();
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, *forms);
        // The factory captures this and uses windows, so it must be registered after windows is
        // made.
        forms->add<Form1>([this] { return new Form1(state, ui, clock, *windows); });
        main = &forms->show<Form1>();
    }
    ~DemoWithMainWindow()
    {
        // The registry is unhooked from the application before it is destroyed, and
        // processDeletions runs only once the windows are gone.
        qtApp.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
    // Both paths come from the settings as written and are resolved against the program folder.
    fs::path sim() const { return resolveWinPath(settings.fsdirectory, program.path()); }
    fs::path working() const { return resolveWinPath(settings.targetstnfile, program.path()); }
};

TEST(SnowWithGo, GoPlacesTheDepartureGroupAroundTheAircraftInWinter)
{
    // Two areas: the direction picker opens, and the snow is placed before any area is made.
    DemoWithMainWindow p([](SettingsRecord& s) {
        s.snowdensity = SettingValue::number(2);
        s.seasonsetting = "c";
        s.areasetting = "b";
    });
    // Drops anything shown while the main window opened, so the counts below cover GO! alone.
    p.ui.shown.clear();
    p.main->Command1->click();
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, winterForSnowMessage);
    EXPECT_TRUE(p.forms->isVisible<Form5>());

    // The demo aircraft stands at N474420 E0083349 (as the position strings truncate it).
    const std::int64_t lat = parseLatString("N474420");
    const std::int64_t lon = parseLonString("E0083349");
    const fs::path tile1 = snowFile(p.sim(), 1);
    // The first tile holds a signed 32-bit latitude at byte 3 and a little-endian 24-bit longitude
    // at bytes 12 to 14: byte 12 | byte 13 << 8 | byte 14 << 16.
    EXPECT_EQ(static_cast<std::int32_t>(readDword(tile1, 3)), lat + 3704);
    EXPECT_EQ(readByte(tile1, 12) | (readByte(tile1, 13) << 8) | (readByte(tile1, 14) << 16), lon - 3108);
    // The fourth file's latitude at byte 202 is the aircraft's plus 14000 + 3 * 926, that is plus
    // 16778.
    EXPECT_EQ(static_cast<std::int32_t>(readDword(snowFile(p.sim(), 4), 202)), lat + 14000 + 3 * 926);
    const std::vector<std::uint8_t> untouched(snowFileMinimumLength, snowFixtureFill);
    // Files 7 to 12 must still hold only the fixture fill after GO!.
    for (int n = 7; n <= 12; ++n)
        EXPECT_EQ(readWholeFile(snowFile(p.sim(), n)), untouched) << "schnee" << n;

    // The season byte of the working file and the saved season setting are both checked after GO!,
    // so the file and the configuration agree.
    EXPECT_EQ(readByte(p.working(), currentLayout(p.state.weather.situation, true).season()), 0);
    EXPECT_EQ(readFile(p.sim() / "texture" / "regen1.pat"), "medium rain texture");
    SettingsRecord saved;
    readConfigFile(configPath(p.program.path()), saved);
    EXPECT_EQ(saved.seasonsetting, "a");
}

// GO! with snow run by root on a demo folder that belongs wholly to an ordinary user: every
// file it replaces or makes is the user's afterwards, and the user can save the settings and
// place the snow as before.
TEST(SnowWithGo, AsRootGoLeavesTheUsersFilesTheUsers)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand files to another user";
    DemoWithMainWindow p([](SettingsRecord& s) {
        s.snowdensity = SettingValue::number(2);
        s.seasonsetting = "c";
    });
    ::chmod(p.program.path().c_str(), 0755);
    ::chmod((p.sim() / "texture" / "regen1.pat").c_str(), 0664);
    // The whole tree goes to the other user; the checks below then show whether GO! keeps that
    // ownership.
    chownTree(p.program.path(), otherUser, otherGroup);
    const auto before = ownersAndModes(p.program.path());
    p.ui.shown.clear();
    p.main->Command1->click();
    EXPECT_TRUE(p.ui.shown.empty()) << p.ui.shown[0].text;
    EXPECT_EQ(readFile(p.sim() / "texture" / "regen1.pat"), "medium rain texture");
    EXPECT_EQ(readByte(p.working(), currentLayout(p.state.weather.situation, true).season()), 0);

    const std::string users = std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " ";
    // Every entry, new or replaced, must start with the user's owner:group; entries that existed
    // before must also keep their exact owner and mode.
    for (const auto& [name, now] : ownersAndModes(p.program.path())) {
        SCOPED_TRACE(name);
        EXPECT_EQ(now.substr(0, users.size()), users);
        if (before.count(name)) {
            EXPECT_EQ(now, before.at(name));
        }
    }
    // The same state is reused under the other user's identity; the return value 1 or 2 tells
    // which step failed.
    const int result = runAsUser(otherUser, otherGroup, [&] {
        ScriptedUi ui;
        if (!writeconfig(p.state, ui))
            return 1;
        p.state.run.snowairport = 1;
        placesnowscenery(p.state, ui);
        return ui.shown.empty() ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: the settings were not saved, 2: the snow was not placed";
}

TEST(SnowWithGo, AMissingSnowFileIsNamedAndTheRunGoesOn)
{
    DemoWithMainWindow p([](SettingsRecord& s) {
        s.snowdensity = SettingValue::number(1);
        s.seasonsetting = "a";
    });
    // Only the third snow file is removed, so the message can be checked for naming that one file.
    fs::remove(snowFile(p.sim(), 3));
    p.ui.shown.clear();
    p.main->Command1->click();
    EXPECT_FALSE(p.qtApp.programEnded());
    ASSERT_EQ(p.ui.shown.size(), 1u);
    // The message names the file with backslashes, as a Windows-style path relative to the
    // simulator folder.
    EXPECT_NE(p.ui.shown[0].text.find("\\scenery\\snow\\scenery\\schnee3.bgl"), std::string::npos)
        << p.ui.shown[0].text;
    EXPECT_EQ(p.ui.shown[0].text.find("LAST.STN"), std::string::npos);
    // The first area window opens, so the run carries on after the message.
    EXPECT_TRUE(p.forms->isVisible<Form6>());
    const std::vector<std::uint8_t> untouched(snowFileMinimumLength, snowFixtureFill);
    EXPECT_EQ(readWholeFile(snowFile(p.sim(), 1)), untouched);
}

TEST(SnowWithGo, TheAirportWindowsButtonsPlaceEachGroupAroundItsAirport)
{
    DemoWithMainWindow p([](SettingsRecord& s) {
        s.snowdensity = SettingValue::number(3);
        s.seasonsetting = "a";
        s.airportsetting = "b";
    });
    p.main->Command1->click();
    Form3* airports = p.forms->find<Form3>();
    ASSERT_NE(airports, nullptr);
    AirportList& list = airports->selection().list();
    // listIndex counts in the list's own order, in which Hill Strip stands before Zirrak Field
    // though added after it.
    list.add("Zirrak Field,N472729,E0083257,75,128.40,90");
    list.add("Hill Strip,S335610,W1182430,-1,118.05,269");
    list.listIndex = 1;  // Zirrak Field
    // Command2_Click takes the selected airport as departure, Command3_Click the next selection as
    // destination.
    airports->Command2_Click();
    list.listIndex = 0;  // Hill Strip
    airports->Command3_Click();
    EXPECT_TRUE(p.ui.shown.empty());

    const fs::path departure = snowFile(p.sim(), 1);
    EXPECT_EQ(static_cast<std::int32_t>(readDword(departure, 3)), parseLatString("N472729") + 3704);
    EXPECT_EQ(readByte(departure, 12) | (readByte(departure, 13) << 8) | (readByte(departure, 14) << 16),
              parseLonString("E0083257") - 3108);
    const fs::path destination = snowFile(p.sim(), 7);
    // For the southern destination the two latitude fields at bytes 3 and 7 lie 3704 below and
    // above its latitude.
    EXPECT_EQ(static_cast<std::int32_t>(readDword(destination, 3)), parseLatString("S335610") - 3704);
    EXPECT_EQ(static_cast<std::int32_t>(readDword(destination, 7)), parseLatString("S335610") + 3704);
    // The signed 16-bit word at byte 192 is the negated latitude band less 9.
    EXPECT_EQ(static_cast<std::int16_t>(readWord(destination, 192)), -(snowLatitudeBand("S335610") - 9));
    // The departure keeps its hemisphere letters for the area windows.
    EXPECT_EQ(p.state.airportchoice.distance.deplathemi, "N");
    EXPECT_EQ(p.state.airportchoice.distance.deplonhemi, "E");
}

TEST(SnowWithGo, SnowOptionsButtonOpensTheSnowOptions)
{
    DemoWithMainWindow p;
    p.main->Command11->click();
    EXPECT_TRUE(p.forms->isVisible<Form22>());
}

TEST(MoreAreasButton, SwitchesTheIndicatorTheButtonsAndTheSimulatorFile)
{
    DemoWithMainWindow p([](SettingsRecord& s) {
        s.changefscfg = "yes";
        s.airportsetting = "b";
    });
    Form1& f = *p.main;
    const fs::path simConfig = p.sim() / "fltsim98.cfg";
    ASSERT_EQ(f.Label2->text(), "OFF");
    // On, off, on: each click flips the state, so the loop checks both directions and a second
    // switch on.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        f.Command7->click();
        EXPECT_EQ(f.Label2->text(), on ? "ON" : "OFF");
        EXPECT_EQ(f.Image3->isVisible(), on);
        EXPECT_EQ(f.Image2->isVisible(), !on);
        EXPECT_EQ(f.Command5->isEnabled(), !on);
        EXPECT_EQ(f.Command4->isEnabled(), !on);
        EXPECT_EQ(f.Command10->isEnabled(), on);
        EXPECT_EQ(p.state.modes.moreareas, on ? 1 : 0);
        // With changefscfg "yes" each switch rewrites the simulator's file whole, with LOADWEATHER
        // 0 while more areas are on and 1 while off.
        EXPECT_EQ(readFile(simConfig), std::string("[Weather]\r\nLOADWEATHER=") + (on ? "0" : "1") +
                                           "\r\n[Situation]\r\nSITUATION=PILOTS\\zirrak\r\n");
    }
    SettingsRecord saved;
    readConfigFile(configPath(p.program.path()), saved);
    // The settings saved after the last switch, which leaves more areas on.
    EXPECT_EQ(saved.ipcsetting, "yes");
    EXPECT_EQ(saved.airportsetting, "c");
}

// Without editing the simulator's file the switch reminds the user to change the simulator's
// weather option; the indicator, the buttons and zirrak26.cfg already show the new state then.
TEST(MoreAreasButton, TheReminderAppearsOverTheNewStateInBothDirections)
{
    DemoWithMainWindow p([](SettingsRecord& s) { s.changefscfg = "no"; });
    Form1& f = *p.main;
    struct Moment {
        std::string label;
        bool onPicture, offPicture, realWeather, randomAirports, advanced;
        std::string saved;
    };
    std::vector<Moment> atReminder;
    // Called while the reminder is shown, so it records the window and the saved configuration as
    // they stand at that moment, before the click returns.
    p.ui.onBox = [&](const std::string&) {
        SettingsRecord saved;
        readConfigFile(configPath(p.program.path()), saved);
        atReminder.push_back({f.Label2->text().toStdString(), f.Image3->isVisible(), f.Image2->isVisible(),
                              f.Command5->isEnabled(), f.Command4->isEnabled(), f.Command10->isEnabled(),
                              saved.ipcsetting});
    };
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        atReminder.clear();
        p.ui.shown.clear();
        f.Command7->click();
        ASSERT_EQ(p.ui.shown.size(), 1u);
        // The off reminder comes from a function, the on reminder from a constant string.
        EXPECT_EQ(p.ui.shown[0].text, on ? switchWeatherOffReminder() : std::string(switchWeatherOnReminder));
        ASSERT_EQ(atReminder.size(), 1u);
        const Moment& m = atReminder[0];
        EXPECT_EQ(m.label, on ? "ON" : "OFF");
        EXPECT_EQ(m.onPicture, on);
        EXPECT_EQ(m.offPicture, !on);
        EXPECT_EQ(m.realWeather, !on);
        EXPECT_EQ(m.randomAirports, !on);
        EXPECT_EQ(m.advanced, on);
        // ipcsetting is already saved as "yes" with more areas on and "no" with them off when the
        // reminder appears.
        EXPECT_EQ(m.saved, on ? "yes" : "no");
    }
}

TEST(MoreAreasButton, AFailedSwitchLeavesTheIndicator)
{
    DemoWithMainWindow p([](SettingsRecord& s) { s.changefscfg = "yes"; });
    const fs::path simConfig = p.sim() / "fltsim98.cfg";
    // A folder in the file's place makes writing the simulator's file fail.
    fs::remove(simConfig);
    fs::create_directory(simConfig);
    p.main->Command7->click();
    // After the failed write the indicator still reads OFF and Command5 stays enabled, and the
    // program has not ended.
    EXPECT_EQ(p.main->Label2->text(), "OFF");
    EXPECT_TRUE(p.main->Command5->isEnabled());
    EXPECT_FALSE(p.qtApp.programEnded());
}

}  // namespace
}  // namespace zr
