// GO! on the demo simulator folder, with the program's own windows object and the real
// random generator: the working file afterwards holds the generated area 1.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/config.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/demo_program.h"
#include "tools/makedemo/demo_folder.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"
#include "weather/situation_file.h"
#include "weather/units.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Area setting "a" means one area. The test reads both files whole and checks each written field
// against the values the run kept in state.weather.current, at offsets taken from the situation's
// layout rather than fixed numbers.
TEST(GoOnDemoFolder, WritesAreaOneThatReadsBackAsGenerated)
{
    DemoProgram p("a");
    p.commands->go();
    const AppState& state = p.state;
    const ScriptedUi& ui = p.ui;
    EXPECT_TRUE(ui.shown.empty());
    auto before = readWholeFile(p.source());
    auto after = readWholeFile(p.working());
    // The run writes fields into a copy of the source, so both files must have the same length;
    // the assertion stops the test before any read could run past the end.
    ASSERT_EQ(before.size(), after.size());

    SituationLayout layout = currentLayout(state.weather.situation, true);
    const WeatherAreaValues& v = state.weather.current;
    // FilePosition is one-based and words are little-endian: for pos 10 the low byte is after[9]
    // and the high byte after[10], so bytes 0x34 and 0x12 there read as 0x1234.
    auto word = [&](FilePosition pos) { return static_cast<int>(after[pos - 1] | (after[pos] << 8)); };
    FilePosition rec = layout.record(1);
    EXPECT_EQ(std::string(after.begin() + 4, after.begin() + 20), "ZIRRAK - weather");
    EXPECT_EQ(after[layout.hour() - 1], static_cast<int>(Int(v.weatherhour)));
    EXPECT_EQ(word(rec + WeatherAreaRecord::lowerbase), v.lowerbase);
    EXPECT_EQ(word(rec + WeatherAreaRecord::upperbase), v.upperbase);
    EXPECT_EQ(after[rec + WeatherAreaRecord::lowercover], v.lowercover);  // the cover byte is +13
    EXPECT_EQ(word(rec + WeatherAreaRecord::pressure), v.pressure);
    // The pressure is written twice, into the area record and at the layout's separate pressure98
    // position, and both must match.
    EXPECT_EQ(word(layout.pressure98()), v.pressure);
    EXPECT_EQ(after[rec + WeatherAreaRecord::surfacetemp - 1], v.surfacetemp);
    EXPECT_EQ(word(layout.extraEntry(1) + AreaExtraEntry::visibility), v.visibility);
    // Only area 1 is generated, so the enabled byte of the headers of areas 2 and 3 stays 0.
    EXPECT_EQ(after[layout.header(2) + WeatherAreaHeader::enabled - 1], 0);
    EXPECT_EQ(after[layout.header(3) + WeatherAreaHeader::enabled - 1], 0);
}

TEST(GoOnDemoFolder, ASituationFileTooShortForItsLayoutIsExplainedAndLeftAlone)
{
    // Whatever step of the run meets the end of the file, the message names the configured
    // file, its length and the length of the FS98 layout, which this file needs whole.
    const std::uint64_t needed = SituationLayout(true, 0).lastWritten();
    for (std::size_t length : {std::size_t{10}, std::size_t{40}, std::size_t{300}, std::size_t{400},
                               std::size_t{1000}, std::size_t{needed - 1}}) {
        SCOPED_TRACE(length);
        std::string cut;
        // The callback cuts the source situation file in the prepared folder before GO! runs, and
        // cut keeps those bytes for the later comparisons.
        DemoProgram p("a", [&](DemoProgram& d) {
            cut = readFile(d.source()).substr(0, length);
            writeFile(d.source(), cut);
        });
        EXPECT_THROW(p.commands->go(), ProgramEnd);
        const ScriptedUi& ui = p.ui;
        ASSERT_EQ(ui.shown.size(), 2u);
        // Two messages in this order: the explanation of the short file, then the general failure
        // message.
        EXPECT_EQ(ui.shown[0].text, situationTooShortText(p.settings.sourcestnfile, length, needed, true));
        EXPECT_EQ(ui.shown[0].text.find("position"), std::string::npos);
        EXPECT_EQ(ui.shown[1].text, goFailureMessage());
        // Both files hold exactly the cut bytes afterwards, so the run wrote no field into either.
        EXPECT_EQ(readFile(p.working()), cut);
        EXPECT_EQ(readFile(p.source()), cut);
    }
}

TEST(GoOnDemoFolder, ASimulatorInAWinePrefixIsFoundOnItsDriveC)
{
    // A temporary prefix as Wine makes it: dosdevices/c: -> ../drive_c. No Wine is needed.
    TempFolder prefix;
    ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
    // The folder maker builds the demo simulator inside the prefix's drive_c instead of beside the
    // program.
    DemoProgram p("a", {}, [&](const fs::path& program) { return makeDemoFolderInPrefix(prefix.path(), program); });
    EXPECT_EQ(p.settings.sourcestnfile, "C:\\demo-fs98\\PILOTS\\LAST.STN");
    EXPECT_EQ(fs::read_symlink(prefix.path() / "dosdevices" / "c:"), "../drive_c");

    p.commands->go();
    EXPECT_TRUE(p.ui.shown.empty());
    EXPECT_TRUE(p.forms.isVisible<Form6>());
    const fs::path working = prefix.path() / "drive_c" / "demo-fs98" / "PILOTS" / "ZIRRAK.STN";
    ASSERT_TRUE(fs::exists(working));
    // equivalent compares the files themselves, so the check holds whatever spelling of the path
    // p.working() returns.
    EXPECT_TRUE(fs::equivalent(p.working(), working));
    const std::string after = readFile(working);
    EXPECT_EQ(after.substr(4, 16), "ZIRRAK - weather");
    EXPECT_EQ(after.size(), readFile(p.source()).size());
    EXPECT_FALSE(fs::exists(p.program.path() / "demo-fs98"));  // nothing beside the program
}

TEST(GoOnDemoFolder, OneAreaShowsTheAreaOneWindow)
{
    // With one area GO! opens the area-1 window directly and never loads the direction picker.
    DemoProgram p("a");
    p.commands->go();
    EXPECT_TRUE(p.forms.isVisible<Form6>());
    EXPECT_FALSE(p.forms.isLoaded<Form5>());
}

TEST(GoOnDemoFolder, TwoAreasAskForTheDirectionFirst)
{
    DemoProgram p("b");
    p.commands->go();
    EXPECT_TRUE(p.forms.isVisible<Form5>());
    EXPECT_FALSE(p.forms.isLoaded<Form6>());
}

TEST(GoOnDemoFolder, AirportsOfAnEarlierRunDoNotShapeARunFromTheSituationFile)
{
    DemoProgram p("a");
    AirportData& old = p.state.weather.airports;
    old.depname = "OLD DEPARTURE";
    old.destname = "OLD DESTINATION";
    old.destelevationtext = "2000";
    old.distancekm = 700;
    // GO! clears the airports left from an earlier run before it shapes the weather from the
    // situation file.
    p.commands->go();
    EXPECT_TRUE(old.depname.empty());
    EXPECT_TRUE(old.destelevationtext.empty());
    EXPECT_EQ(old.distancekm, 0);
    // With one area and no destination, level 1 lies at elevation 0 (not the old 2000 m).
    EXPECT_EQ(p.state.weather.current.temp1alt, 0);
    std::string file = readFile(p.working());
    EXPECT_NE(file.find("This will be a flight from the current position to anywhere in the FS world"),
              std::string::npos);
}

TEST(GoOnDemoFolder, ANewRunClosesTheAreaWindowsOfTheLastOne)
{
    DemoProgram p("a");
    p.commands->go();
    ASSERT_TRUE(p.forms.isVisible<Form6>());
    p.settings.areasetting = "b";
    writeConfigFile(configPath(p.program.path()), p.settings);
    // Pending deletions are processed before the check, so the registry is seen after the old
    // area-1 window is gone.
    p.commands->go();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form6>());
    EXPECT_TRUE(p.forms.isVisible<Form5>());
}

}  // namespace
}  // namespace zr
