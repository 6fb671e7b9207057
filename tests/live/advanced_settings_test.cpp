/*
 * Tests for the advanced-settings window, driven against a real zirrak26.cfg in a temporary
 * program folder. Each test writes a SettingsRecord to the file and calls load(). It then drives
 * boxes through click(box, ticked) and sliders through the HScroll*_Change calls. Finally it
 * checks the settings in AppState, the view's ticks, texts and slider positions, the bytes save()
 * writes, and the messages and seam calls that were recorded. Most tests call load() first, so the
 * window works from the file's values rather than from what AppState held before.
 */
#include "live/advanced_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/app_config.h"
#include "platform/ui.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Serves as both the help seam and the update-dialog seam, recording each call by name so tests
// can assert which one the window triggered, and how often.
class RecordingAdvancedSeams final : public AdvancedSettingsSeams, public UpdateDialog, public CallRecorder {
public:
    void openHelp() override { record("help"); }
    void openUpdateDialog() override { record("updateDialog"); }
};

// A program folder whose zirrak26.cfg holds a live-mode configuration.
class AdvancedSettingsTest : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    RecordingAdvancedSeams seams;
    // Declared after state, ui and seams, so those are built before the window takes references to
    // them; the same recorder is passed for both seam parameters.
    AdvancedSettings settings{state, ui, seams, seams};
    // The fixture's copy of the file contents; tests edit a field and call save() to rewrite the
    // file before load().
    SettingsRecord file;

    void SetUp() override
    {
        state.programfolder = tmp.path();
        state.modes.moreareas = 1;
        file.timesetting = "a";
        file.airportsetting = "a";
        file.fs98setting = "yes";
        file.ipcsetting = "yes";
        file.showersetting = "yes";
        // The numbers are padded with blanks the way the file stores them; a later test checks
        // that an untouched save writes them back byte for byte.
        file.updateminutes = " 10 ";
        file.weatherchanges = " 1 ";
        file.barometerupdate = " 0 ";
        file.showercover = " 5 ";
        file.minimumvisibility = " 6 ";
        file.fsdirectory = "C:\\FS98";
        save();
    }
    // Writes the whole record to the path configPath derives from the program folder; written()
    // reads the raw bytes back for comparison.
    void save() { writeConfigFile(configPath(tmp.path()), file); }
    std::string written() const { return tmp.read("zirrak26.cfg"); }
    const AdvancedSettingsView& view() const { return settings.view(); }
};

TEST_F(AdvancedSettingsTest, LoadReadsTheFileAgainAndShowsIt)
{
    state.settings.updateminutes = SettingValue::number(30);  // unsaved: the reading replaces it
    // Reads the file again and replaces the unsaved number 30 set just above.
    settings.load();
    EXPECT_EQ(state.settings.updateminutes.text(), " 10 ");
    const AdvancedSettingsView& v = view();
    EXPECT_TRUE(v.Check1);
    EXPECT_FALSE(v.Check2);
    EXPECT_TRUE(v.coverEnabled);
    EXPECT_FALSE(v.Check3);
    EXPECT_TRUE(v.HScroll1Enabled);
    EXPECT_EQ(v.Text1, "10");
    EXPECT_FALSE(v.Check4);
    EXPECT_TRUE(v.Check5);
    EXPECT_FALSE(v.Check6);
    // Five octas shown as a percentage: 5 / 8 × 100 = 62.5.
    EXPECT_EQ(v.Text2, "62.5");
    EXPECT_EQ(v.Text3, "100 m (1/16 mi)");
    // The sliders stand where the settings say.
    EXPECT_EQ(v.HScroll1, 10);
    EXPECT_EQ(v.HScroll2, 5);
    // A stored visibility of 6 maps to the last slider position, 18, whose text is the 100 m step.
    EXPECT_EQ(v.HScroll3, 18);
    // A complete file opens no update dialog and shows no message.
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(AdvancedSettingsTest, LoadOpensTheUpdateDialogForMissingEntries)
{
    file.showercover = "";
    save();
    settings.load();
    EXPECT_EQ(seams.calls, std::vector<std::string>{"updateDialog"});
    // An empty shower cover is treated as missing: the update dialog opens once and the cover is
    // set to 0, shown as "0" with the slider at its lowest.
    EXPECT_EQ(state.settings.showercover, SettingValue::number(0));  // an empty cover becomes 0
    EXPECT_EQ(view().Text2, "0");
    EXPECT_EQ(view().HScroll2, coverLowest);
}

TEST_F(AdvancedSettingsTest, SaveWithoutTouchingKeepsEveryValueAsStored)
{
    // Numbers with and without blanks, as the setup program and a hand edit leave them.
    for (const char* minutes : {" 10 ", "10", " 4 ", "45", " 0 ", "0"}) {
        file.updateminutes = minutes;
        save();
        const std::string before = written();
        // A new window for each value, so each iteration loads and saves independently of the one
        // before.
        AdvancedSettings window{state, ui, seams, seams};
        window.load();
        ASSERT_TRUE(window.save());
        EXPECT_EQ(written(), before) << minutes;
    }
}

TEST_F(AdvancedSettingsTest, ClicksAndSlidersSetTheirValues)
{
    using S = SettingsRecord;
    struct Case {
        const char* why;
        std::function<void(AdvancedSettings&)> act;
        SettingValue S::*field;
        // Compared with value(), so the case passes only when the field holds this number after
        // the action.
        double value;
    } cases[] = {
        {"normal changes", [](AdvancedSettings& a) { a.click(4, true); }, &S::weatherchanges, 0},
        {"significant changes", [](AdvancedSettings& a) { a.click(5, true); }, &S::weatherchanges,
         1},
        {"the ticked one stays", [](AdvancedSettings& a) { a.click(5, false); }, &S::weatherchanges,
         1},
        {"barometer ticked", [](AdvancedSettings& a) { a.click(6, true); }, &S::barometerupdate,
         1},
        {"barometer cleared", [](AdvancedSettings& a) { a.click(6, true), a.click(6, false); }, &S::barometerupdate,
         0},
        {"coverage 6 octas", [](AdvancedSettings& a) { a.HScroll2_Change(6); }, &S::showercover,
         6},
        {"coverage beyond the slider", [](AdvancedSettings& a) { a.HScroll2_Change(99); }, &S::showercover,
         8},
        {"interval slider, then Save", [](AdvancedSettings& a) { a.HScroll1_Change(20), a.save(); },
         &S::updateminutes, 20},
        {"random interval, then Save", [](AdvancedSettings& a) { a.click(3, true), a.save(); }, &S::updateminutes,
         0},
        {"random, cleared again, then Save", [](AdvancedSettings& a) { a.click(3, true), a.click(3, false), a.save(); },
         &S::updateminutes, 10},
    };
    for (const Case& c : cases) {
        // Each case rewrites the file and loads into a fresh AppState, because earlier cases may
        // have saved their own changes over it.
        save();
        AppState fresh;
        fresh.programfolder = tmp.path();
        AdvancedSettings a{fresh, ui, seams, seams};
        a.load();
        c.act(a);
        // Reads the case's field through the pointer to member on the fresh state.
        EXPECT_EQ((fresh.settings.*c.field).value(), c.value) << c.why;
    }
}

TEST_F(AdvancedSettingsTest, ShowerBoxesActAsAPairAndFreeTheCoverage)
{
    settings.load();
    // Ticking the second shower box stores "no", turns showers off, unticks the first box and
    // disables the coverage slider.
    settings.click(2, true);
    EXPECT_EQ(state.settings.showersetting, "no");
    EXPECT_EQ(state.modes.showers, 0);
    EXPECT_TRUE(view().Check2);
    EXPECT_FALSE(view().Check1);
    EXPECT_FALSE(view().coverEnabled);
    settings.click(2, false);  // the ticked one stays ticked
    EXPECT_TRUE(view().Check2);
    EXPECT_EQ(state.settings.showersetting, "no");
    settings.click(1, true);
    EXPECT_EQ(state.settings.showersetting, "yes");
    EXPECT_EQ(state.modes.showers, 1);
    EXPECT_TRUE(view().Check1);
    EXPECT_FALSE(view().Check2);
    EXPECT_TRUE(view().coverEnabled);
}

TEST_F(AdvancedSettingsTest, NoShowersStoredShowsTheCoverageDisabled)
{
    file.showersetting = "no";
    save();
    settings.load();
    EXPECT_TRUE(view().Check2);
    EXPECT_FALSE(view().coverEnabled);
    EXPECT_EQ(state.settings.showersetting, "no");
}

TEST_F(AdvancedSettingsTest, CoverageSliderShowsPercent)
{
    settings.load();
    // Each octa step adds 12.5 percent, for example 7 octas gives 87.5.
    const std::pair<int, const char*> cases[] = {{4, "50"}, {5, "62.5"}, {6, "75"}, {7, "87.5"}, {8, "100"}};
    for (auto [octas, percent] : cases) {
        settings.HScroll2_Change(octas);
        EXPECT_EQ(view().Text2, percent) << octas;
        EXPECT_EQ(state.settings.showercover, SettingValue::number(octas));
    }
}

TEST_F(AdvancedSettingsTest, ARandomIntervalShowsBlankAndClearingItShowsWhatSaveStores)
{
    file.updateminutes = " 0 ";
    save();
    settings.load();
    EXPECT_TRUE(view().Check3);
    EXPECT_FALSE(view().HScroll1Enabled);
    // An interval of 0 means random: the text is a single blank and the slider sits at
    // randomIntervalPosition, disabled.
    EXPECT_EQ(view().Text1, " ");
    EXPECT_EQ(view().HScroll1, randomIntervalPosition);

    // Clearing the random box enables the slider again and shows 10, the value that save() then
    // stores.
    settings.click(3, false);
    EXPECT_TRUE(view().HScroll1Enabled);
    EXPECT_EQ(view().Text1, "10");
    // Another box's click shows the boxes again but leaves the user's choice of interval.
    settings.click(4, true);
    EXPECT_FALSE(view().Check3);
    EXPECT_EQ(view().Text1, "10");
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(state.settings.updateminutes, SettingValue::number(10));
}

TEST_F(AdvancedSettingsTest, TheIntervalSliderSwitchesToTheSituationDepartureOnce)
{
    file.airportsetting = "c";
    save();
    settings.load();
    EXPECT_TRUE(ui.shown.empty());  // positioning the slider at load is no move
    settings.HScroll1_Change(12);
    EXPECT_EQ(view().Text1, "12");
    // The first move of the interval slider switches the departure setting from "c" to "a" and
    // shows one exclamation message.
    EXPECT_EQ(state.settings.airportsetting, "a");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Configuration is set to 'DEPARTURE FROM .STN-File' (see Configuration Menu).");
    EXPECT_EQ(ui.shown[0].title, "ZIRRAK (Version 2.6)");
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    // The setting is already "a" now, so a second move shows no further message.
    settings.HScroll1_Change(13);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(AdvancedSettingsTest, TheVisibilitySliderStoresAndShowsEachStep)
{
    settings.load();
    const std::pair<int, const char*> steps[] = {
        {6, "random"},         {4000, "64 km (40 mi)"},  {3000, "48 km (30 mi)"},   {2000, "32 km (20 mi)"},
        {1500, "24 km (15 mi)"}, {1000, "16 km (10 mi)"}, {700, "12 km (7 mi)"},     {500, "8 km (5 mi)"},
        {400, "6.4 km (4 mi)"},  {258, "4.8 km (3 mi)"},  {200, "3.2 km (2 mi)"},    {150, "2.4 km (1.5 mi)"},
        {100, "1.6 km (1 mi)"},  {75, "1.2 km (3/4 mi)"}, {50, "800 m (1/2 mi)"},    {37, "600 m (3/8 mi)"},
        {25, "400 m (1/4 mi)"},  {13, "200 m (1/8 mi)"},  {6, "100 m (1/16 mi)"},
    };
    // The steps table holds one entry per position; position 0 also stores 6, but shows "random".
    for (int position = 0; position < visibilityPositions; ++position) {
        settings.HScroll3_Change(position);
        const auto [stored, text] = steps[position];
        EXPECT_EQ(state.settings.minimumvisibility, SettingValue::number(stored)) << position;
        EXPECT_EQ(view().Text3, text) << position;
    }
    ASSERT_TRUE(settings.save());
    // The last step stores 6, and the file holds it blank-padded on its own CRLF-terminated line
    // under its heading.
    EXPECT_NE(written().find("[Minimum visibility]\r\n 6 \r\n"), std::string::npos);
}

TEST_F(AdvancedSettingsTest, AStoredMinimumVisibilityFindsItsPosition)
{
    const double huge = std::numeric_limits<double>::max();
    // Covers step values, values between steps, values beyond both ends, the largest doubles and
    // NaN; NaN and negative values land on position 0.
    const std::pair<double, int> cases[] = {
        {6, 18},    {6000, 0}, {60, 0},   {0, 0},    {-5, 0},    {4000, 1}, {258, 9},
        {13, 17},   {1234, 5}, {5000, 1}, {huge, 1}, {-huge, 0}, {7, 18},   {std::nan(""), 0},
    };
    for (auto [stored, position] : cases)
        EXPECT_EQ(minimumVisibilityPosition(stored), position) << stored;
}

TEST_F(AdvancedSettingsTest, OddStoredValuesStandAtTheSlidersEnds)
{
    file.updateminutes = "90";
    file.showercover = "junk";
    file.minimumvisibility = "6000";
    save();
    settings.load();
    // A 90-minute interval stands at the slider's highest position and shows 45.
    EXPECT_EQ(view().HScroll1, intervalHighest);
    EXPECT_EQ(view().Text1, "45");
    EXPECT_EQ(view().HScroll2, coverLowest);
    EXPECT_EQ(view().Text2, "0");
    EXPECT_EQ(view().HScroll3, 0);
    EXPECT_EQ(view().Text3, "random");
    ASSERT_TRUE(settings.save());
    // On save only the interval takes the shown value; the unreadable cover and the out-of-range
    // visibility keep what was read.
    EXPECT_EQ(state.settings.updateminutes, SettingValue::number(45));  // what the window showed
    EXPECT_EQ(state.settings.showercover.text(), "junk");
    EXPECT_EQ(state.settings.minimumvisibility, SettingValue::number(6000));
}

TEST_F(AdvancedSettingsTest, ASaveThatCannotWriteSaysSo)
{
    settings.load();
    // Replacing the file with a folder of the same name makes the write fail.
    fs::remove(configPath(tmp.path()));
    fs::create_directories(configPath(tmp.path()));
    // A failed write returns false and shows exactly one exclamation message.
    EXPECT_FALSE(settings.save());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
}

TEST_F(AdvancedSettingsTest, HelpShowsTopicEleven)
{
    // Help sets topic 11 in AppState and then calls the help seam once.
    settings.help();
    EXPECT_EQ(state.helptopic, 11);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"help"});
}

}  // namespace
}  // namespace zr
