/*
 * Tests the snow options window. OptionsScene writes a settings record to the config file in a
 * temporary program folder. load() reads that file into app.settings and the view, and each
 * click(n) then changes the snow density, area or airport value without writing the file. The
 * cases show three box groups: 7 sets density 1, 9 sets 2, 10 is heavy and 8 sets 0 ("don't use
 * snow"); 1 to 3 set the area; 4 to 6 set the airport value. save() writes the file and cancel()
 * puts back what load() found, so open() must come before any click. Box 8 also calls the
 * placement callback, which records app.scenery.snowremovemode at that moment.
 */
#include "scenery/snow_options.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/app_config.h"
#include "platform/ui.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// An update dialog that opens nothing, so SnowOptions can be built here.
class NoUpdateDialog : public UpdateDialog {
public:
    void openUpdateDialog() override {}
};

struct OptionsScene {
    TempFolder tmp;
    AppState app;
    ScriptedUi ui;
    NoUpdateDialog dialog;
    SettingsRecord file;
    std::vector<int> placements;  // snowremovemode at each placement
    // Declared last, so app, ui, dialog and placements are already built when options takes them;
    // the callback only records the removal mode at each call, and the tests count these calls as
    // placements.
    SnowOptions options{app, ui, dialog, [this] { placements.push_back(app.scenery.snowremovemode); }};

    // The defaults give density 1, area 1 and airport value 3, which load() shows as boxes 7, 1
    // and 6; airportsetting "b" keeps the destination boxes enabled, unlike "a" below.
    OptionsScene()
    {
        app.programfolder = tmp.path();
        file.airportsetting = "b";
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = "C:\\FS98";
        file.snowdensity = SettingValue::number(1);
        file.snowarea = SettingValue::number(1);
        file.snowatairport = SettingValue::number(3);
    }
    fs::path configFile() const { return configPath(app.programfolder); }
    void open()
    {
        // The record is written first, so load() reads the test's values rather than whatever
        // app.settings held before.
        writeConfigFile(configFile(), file);
        options.load();
    }
    std::set<int> checked() const
    {
        std::set<int> boxes;
        for (int n = 1; n <= snowBoxCount; ++n)
            if (options.view().checked[static_cast<std::size_t>(n)])
                boxes.insert(n);
        return boxes;
    }
    SettingsRecord saved() const
    {
        SettingsRecord s;
        readConfigFile(configFile(), s);
        return s;
    }
};

// Each case clicks boxes in order, then expects the three values, one checked box in each group
// and a count of placements.
TEST(SnowOptions, ClicksSetTheirValueAndShowOneBoxPerGroup)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;
        double density, area, airport;
        std::set<int> checked;
        int placements;
    } cases[] = {
        {"nothing clicked", {}, 1, 1, 3, {7, 1, 6}, 0},
        {"medium while light is checked", {9}, 2, 1, 3, {9, 1, 6}, 0},
        {"heavy, then light again", {10, 7}, 1, 1, 3, {7, 1, 6}, 0},
        {"the checked box clicked again stays checked", {7}, 1, 1, 3, {7, 1, 6}, 0},
        {"around the airport, then wide", {2, 3}, 1, 3, 3, {7, 3, 6}, 0},
        {"departure, destination", {4, 5}, 1, 1, 2, {7, 1, 5}, 0},
        {"don't use snow parks the snow", {8}, 0, 1, 3, {8, 1, 6}, 1},
        {"don't use snow twice parks it twice", {8, 8}, 0, 1, 3, {8, 1, 6}, 2},
        {"snow again after don't use snow", {8, 9}, 2, 1, 3, {9, 1, 6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsScene s;
        s.open();
        const std::string fileBefore = readFile(s.configFile());
        for (int box : c.clicks)
            s.options.click(box);
        EXPECT_EQ(s.app.settings.snowdensity.value(), c.density);
        EXPECT_EQ(s.app.settings.snowarea.value(), c.area);
        EXPECT_EQ(s.app.settings.snowatairport.value(), c.airport);
        EXPECT_EQ(s.checked(), c.checked);
        // A vector of c.placements entries, all 1: each placement callback ran while the removal
        // mode was set.
        EXPECT_EQ(s.placements, std::vector<int>(static_cast<std::size_t>(c.placements), 1));
        EXPECT_EQ(readFile(s.configFile()), fileBefore);  // nothing is written before Save
        EXPECT_TRUE(s.ui.shown.empty());
    }
}

// Clicks 9, 2 and 4 give density 2, area 2 and airport value 1; the file stores each as a
// blank-padded number on its own CRLF line under its section header, with the area section
// directly followed by the airport section.
TEST(SnowOptions, SaveWritesTheChoicesAsNumbers)
{
    OptionsScene s;
    s.open();
    s.options.click(9);
    s.options.click(2);
    s.options.click(4);
    EXPECT_TRUE(s.options.save());
    const std::string text = readFile(s.configFile());
    EXPECT_NE(text.find("[Snow]\r\n 2 \r\n"), std::string::npos);
    EXPECT_NE(text.find("[Snow Area]\r\n 2 \r\n[Snow at airport]\r\n 1 \r\n"), std::string::npos);
}

TEST(SnowOptions, CancelPutsBackWhatTheWindowFound)
{
    OptionsScene s;
    s.file.snowdensity = "2";  // as text, the way the setup program may write it
    s.open();
    // Box 8 places once before cancel; cancel restores the settings but does not undo that call.
    s.options.click(8);
    s.options.click(3);
    s.options.click(5);
    s.options.cancel();
    // Each value comes back in the form load() read: the text "2" as text, and the scene's numbers
    // as the blank-padded text the file holds, such as " 1 ".
    EXPECT_EQ(s.app.settings.snowdensity, SettingValue("2"));
    EXPECT_EQ(s.app.settings.snowarea, SettingValue(" 1 "));  // as read
    EXPECT_EQ(s.app.settings.snowatairport, SettingValue(" 3 "));
    EXPECT_EQ(s.placements.size(), 1u);  // a removal stays done
}

// Covers numbers, bare texts, a padded text and values no box stands for; in every form, saving
// untouched must rewrite exactly the bytes that were read.
TEST(SnowOptions, OpeningAndSavingUntouchedLeavesTheFileByteForByte)
{
    struct Case {
        const char* name;
        SettingValue density, area, airport;
        std::string airportsetting;
    } cases[] = {
        {"numbers", SettingValue::number(2), SettingValue::number(2), SettingValue::number(3), "b"},
        {"texts without blanks", "0", "3", "2", "c"},
        {"departure only, airport setting a", " 1 ", "1", "1", "a"},
        {"values of no box", "7", "", "x", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsScene s;
        s.file.snowdensity = c.density;
        s.file.snowarea = c.area;
        s.file.snowatairport = c.airport;
        s.file.airportsetting = c.airportsetting;
        s.open();
        const std::string before = readFile(s.configFile());
        EXPECT_TRUE(s.options.save());
        EXPECT_EQ(readFile(s.configFile()), before);
        EXPECT_TRUE(s.placements.empty());  // showing "Don't use snow" from code parks nothing
    }
}

// With airportsetting "a", load() checks box 4 although the file holds airport value 3, disables
// boxes 5 and 6 and shows the hint; save() then writes 1. The second scene, with the default "b",
// has the controls back.
TEST(SnowOptions, WithoutADestinationOnlyTheDepartureGetsSnow)
{
    OptionsScene s;
    s.file.airportsetting = "a";
    s.open();
    EXPECT_EQ(s.checked(), (std::set<int>{7, 1, 4}));
    EXPECT_FALSE(s.options.view().enabled[5]);
    EXPECT_FALSE(s.options.view().enabled[6]);
    EXPECT_TRUE(s.options.view().enabled[4]);
    EXPECT_EQ(s.options.view().Label1, snowDestinationHint);
    EXPECT_TRUE(s.options.save());
    EXPECT_EQ(s.saved().snowatairport.value(), 1);

    OptionsScene other;
    other.open();
    EXPECT_TRUE(other.options.view().enabled[5]);
    EXPECT_TRUE(other.options.view().Label1.empty());
}

// Unsaved values in app.settings and a pending removal are both replaced by load(): the file's
// density 1 wins and the removal mode returns to 0.
TEST(SnowOptions, LoadReadsTheFileAndForgetsAnEarlierRemovalRequest)
{
    OptionsScene s;
    s.app.settings.snowdensity = SettingValue::number(3);  // unsaved
    s.app.scenery.snowremovemode = 1;
    s.open();
    EXPECT_EQ(s.app.settings.snowdensity.value(), 1);
    EXPECT_EQ(s.app.scenery.snowremovemode, 0);
}

// Area 7 matches none of boxes 1 to 3, so only the density and airport groups show a check.
TEST(SnowOptions, AValueOfNoBoxChecksNothingInItsGroup)
{
    OptionsScene s;
    s.file.snowarea = "7";
    s.open();
    EXPECT_EQ(s.checked(), (std::set<int>{7, 6}));
}

}  // namespace
}  // namespace zr
