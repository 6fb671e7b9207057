/*
 * Tests the basic settings window as BasicSettings drives it. Each test starts from a program
 * folder whose zirrak26.cfg the fixture wrote and then read into the state. It clicks numbered
 * check boxes and checks the letters stored in the state's SettingsRecord, the checked and enabled
 * flags of the view's boxes, the text written back to the file and the requests recorded by the
 * seams. ScriptedUi collects message boxes, and RecordingSettingsSeams collects picker, help and
 * texture-switch requests. Tests that need another mode or letter build a fresh AppState from the
 * fixture's settings, so the fixture's own window keeps its state.
 */
#include "shell/basic_settings.h"

#include <gtest/gtest.h>

#include <map>

#include "core/app_config.h"
#include "platform/ui.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/recording_windows.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Stands in for the window's outward calls: each one is only recorded, so a test can assert which
// requests were made and in what order. Tests also set onCall to change the state at the moment
// the texture switch runs, as the real switcher would.
class RecordingSettingsSeams final : public BasicSettingsSeams, public CallRecorder {
public:
    void openFilePicker() override { record("filePicker"); }
    void openHelp() override { record("help"); }
    // setcloudtexture returns this value. Setting it to false makes the restore fail, and the stop
    // must then leave FSClouds on and write nothing.
    bool restoreDone = true;  // what the switcher answers
    bool setcloudtexture(const std::string& request) override
    {
        // The request text is part of the record, so a test can tell a restore from any other
        // switch request.
        record("setcloudtexture " + request);
        return restoreDone;
    }
};

using Field = std::string SettingsRecord::*;
using S = SettingsRecord;

// A program folder whose zirrak26.cfg holds a file-mode configuration; the state has read it.
class BasicSettingsTest : public ::testing::Test {
protected:
    // Holds the program folder; configPath and the written helper both look for zirrak26.cfg
    // inside it.
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    RecordingWindows dialog;
    RecordingSettingsSeams seams;
    // Declared after state, ui, dialog and seams because it binds to them. Members are built in
    // declaration order, so moving this line up would bind it to objects not yet constructed.
    BasicSettings settings{state, ui, dialog, seams};
    // The record SetUp writes. Tests edit it, call save and readconfig again, and later copy it as
    // the expected file contents.
    SettingsRecord file;

    // Gives one letter to each setting group, so a click that changes a group shows up as a
    // changed letter.
    void SetUp() override
    {
        // readconfig finds the configuration through the state's program folder, so this must be
        // set before the read below.
        state.programfolder = tmp.path();
        file.timesetting = "a";
        file.seasonsetting = "c";
        file.cloudsetting = "d";
        file.visibilitysetting = "a";
        file.unitsetting = "a";
        // Numbers keep the padded form the file holds. After a load, the save tests expect
        // minimumvisibility back as SettingValue::number(6), not as the padded text.
        file.snowdensity = " 0 ";
        file.areasetting = "a";
        file.conditionsetting = "a";
        file.fileentry = "kept";
        file.airportsetting = "a";
        file.windsetting = "b";
        file.turbulencesetting = "a";
        file.thundersetting = "a";
        file.bgldrive = "c:";
        file.bglpath = "c:\\FS98\\SCENERY";
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        file.updateminutes = " 10 ";
        // The chained assignment gives both entries the same padded zero.
        file.weatherchanges = file.barometerupdate = " 0 ";
        file.showercover = " 5 ";
        file.minimumvisibility = " 6 ";
        file.fsdirectory = "C:\\FS98";
        // The file is written before it is read, so state.settings matches file and the copy that
        // Cancel brings back is exactly this record.
        save();
        readconfig(state, dialog);
    }
    // Writes the fixture's record, not state.settings. A test that changes file must call
    // readconfig afterwards before the state sees the change.
    void save() { writeConfigFile(configPath(tmp.path()), file); }
    // The raw file text, compared with formatConfig of an expected record so every entry is
    // checked at once.
    std::string written() const { return tmp.read("zirrak26.cfg"); }
    const BoxView& box(int n) const { return settings.view().Check[static_cast<std::size_t>(n)]; }
    // A user's click: the toolkit turns the box over, then the handler runs.
    void click(int n) { settings.click(n, !box(n).checked); }
    // The boxes of a group that show checked.
    std::vector<int> checkedIn(BoxGroup group) const
    {
        // Walks letterBoxes, which pairs each letter box with its group. An empty result means the
        // group shows no box at all.
        std::vector<int> boxes;
        for (const LetterBox& b : letterBoxes)
            if (b.group == group && box(b.box).checked)
                boxes.push_back(b.box);
        return boxes;
    }
};

// Each case presets some letters, clicks boxes in order and checks the letters afterwards. The
// wind cases show that one windsetting letter carries both strength and kind. From b, clicking 20
// gives h, and a further click on 41 gives i. A letter the table does not know, such as z or an
// empty one, is read as a random kind or strength.
TEST_F(BasicSettingsTest, ClicksChooseTheLettersOfTheirSettings)
{
    // why labels a failure; before is applied to the copied settings, clicks run in order, and
    // after lists the letters expected.
    struct Case {
        const char* why;
        std::vector<std::pair<Field, const char*>> before;
        std::vector<int> clicks;
        std::vector<std::pair<Field, const char*>> after;
    } cases[] = {
        {"night", {}, {2}, {{&S::timesetting, "b"}, {&S::seasonsetting, "c"}}},
        {"system time", {}, {3}, {{&S::timesetting, "c"}}},
        {"random time", {}, {4}, {{&S::timesetting, "d"}}},
        {"system time, date and season sets both", {}, {49}, {{&S::timesetting, "e"}, {&S::seasonsetting, "f"}}},
        {"a season beside the system date does not stay",
         {{&S::timesetting, "e"}, {&S::seasonsetting, "f"}},
         {5},
         {{&S::timesetting, "e"}, {&S::seasonsetting, "f"}}},
        {"another time first frees the season",
         {{&S::timesetting, "e"}, {&S::seasonsetting, "f"}},
         {1, 5},
         {{&S::timesetting, "a"}, {&S::seasonsetting, "a"}}},
        {"a time leaves the system season", {{&S::timesetting, "e"}, {&S::seasonsetting, "f"}}, {2},
         {{&S::timesetting, "b"}, {&S::seasonsetting, "f"}}},
        {"system season", {}, {48}, {{&S::seasonsetting, "f"}, {&S::timesetting, "a"}}},
        {"random season", {}, {9}, {{&S::seasonsetting, "e"}}},
        {"poor visibility", {}, {12}, {{&S::visibilitysetting, "c"}}},
        {"better stay at home", {}, {17}, {{&S::conditionsetting, "d"}}},
        {"very low ceiling", {}, {18}, {{&S::conditionsetting, "e"}}},
        {"three areas", {}, {30}, {{&S::areasetting, "c"}}},
        {"strong beside gusty", {{&S::windsetting, "b"}}, {20}, {{&S::windsetting, "h"}}},
        {"strong, then a random kind", {{&S::windsetting, "b"}}, {20, 41}, {{&S::windsetting, "i"}}},
        {"moderate beside steady", {{&S::windsetting, "a"}}, {19}, {{&S::windsetting, "d"}}},
        {"random strength beside a strong random kind", {{&S::windsetting, "i"}}, {21}, {{&S::windsetting, "c"}}},
        {"steady beside strong", {{&S::windsetting, "i"}}, {22}, {{&S::windsetting, "g"}}},
        {"gusty beside moderate", {{&S::windsetting, "f"}}, {23}, {{&S::windsetting, "e"}}},
        {"a strength beside no known kind takes a random kind", {{&S::windsetting, "z"}}, {20},
         {{&S::windsetting, "i"}}},
        {"a kind beside no known strength takes a random strength", {{&S::windsetting, ""}}, {23},
         {{&S::windsetting, "b"}}},
        {"heavy turbulence", {}, {26}, {{&S::turbulencesetting, "c"}}},
        {"random turbulence", {}, {27}, {{&S::turbulencesetting, "d"}}},
        {"thunderstorms often", {}, {33}, {{&S::thundersetting, "c"}}},
        {"always", {}, {34}, {{&S::thundersetting, "d"}}},
        {"feet", {}, {36}, {{&S::unitsetting, "b"}}},
        {"both airports from the list", {}, {38}, {{&S::airportsetting, "b"}}},
        {"destination from the list", {}, {39}, {{&S::airportsetting, "c"}}},
        {"back to the situation file", {{&S::airportsetting, "c"}}, {37}, {{&S::airportsetting, "a"}}},
        {"no clouds", {}, {42}, {{&S::cloudsetting, "a"}}},
        {"two cloud layers", {}, {44}, {{&S::cloudsetting, "c"}}},
        {"the checked box stays chosen", {}, {1}, {{&S::timesetting, "a"}}},
        {"depends on airports chooses nothing", {{&S::airportsetting, "b"}}, {40},
         {{&S::airportsetting, "b"}, {&S::areasetting, "a"}}},
    };
    for (const Case& c : cases) {
        // A new state for each case, so letters set by one case cannot carry into the next.
        AppState fresh;
        fresh.programfolder = tmp.path();
        // Starts from the letters the fixture read and changes only those the case names.
        fresh.settings = state.settings;
        for (auto [field, value] : c.before)
            fresh.settings.*field = value;
        // A separate window over the fresh state. load shows boxes for the preset letters, so a
        // click can see which boxes are already checked.
        BasicSettings s{fresh, ui, dialog, seams};
        s.load();
        for (int n : c.clicks)
            s.click(n, !s.view().Check[static_cast<std::size_t>(n)].checked);
        for (auto [field, value] : c.after)
            EXPECT_EQ(fresh.settings.*field, value) << c.why;
    }
    // None of the clicked boxes shows a message or reaches a seam; box 46, which opens the picker,
    // is not in the table.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(seams.calls.empty());
}

// Clicks every letter box in table order. After each click, the clicked box must be the only
// checked box of its group.
TEST_F(BasicSettingsTest, AfterEveryClickEachGroupShowsJustTheBoxOfItsLetter)
{
    settings.load();
    for (const LetterBox& b : letterBoxes) {
        // Box 49 sets time e, and a season clicked beside it does not stay. Clicking box 1 first
        // frees the season group so its own check can pass.
        if (b.group == BoxGroup::Season && state.settings.timesetting == "e")
            click(1);  // a season does not stay beside the system date
        click(b.box);
        ASSERT_TRUE(box(b.box).checked) << "Check" << b.box;
        EXPECT_EQ(checkedIn(b.group), std::vector<int>{b.box}) << "Check" << b.box;
    }
    // Every group shows its last choice.
    const std::map<BoxGroup, int> last = {
        {BoxGroup::Time, 1},       {BoxGroup::Season, 48},      {BoxGroup::Visibility, 13},
        {BoxGroup::Conditions, 18}, {BoxGroup::Areas, 30},       {BoxGroup::WindStrength, 20},
        {BoxGroup::WindKind, 41},  {BoxGroup::Turbulence, 27},  {BoxGroup::Thunder, 34},
        {BoxGroup::Units, 36},     {BoxGroup::Airports, 39},    {BoxGroup::Clouds, 45},
    };
    for (auto [group, boxNumber] : last)
        EXPECT_EQ(checkedIn(group), std::vector<int>{boxNumber}) << "Check" << boxNumber;
    // The last strength clicked, 20, and the last kind clicked, 41, combine into i, as in the case
    // of strong followed by a random kind.
    EXPECT_EQ(state.settings.windsetting, "i");
}

// Letters that match no box leave their groups without a checked box, and the stored letter is not
// changed.
TEST_F(BasicSettingsTest, ALetterOfNoBoxShowsNoBoxOfItsGroup)
{
    state.settings.visibilitysetting = "x";
    // An empty wind letter matches neither a strength nor a kind, so both wind groups show empty.
    state.settings.windsetting = "";
    settings.load();
    EXPECT_TRUE(checkedIn(BoxGroup::Visibility).empty());
    EXPECT_TRUE(checkedIn(BoxGroup::WindStrength).empty());
    EXPECT_TRUE(checkedIn(BoxGroup::WindKind).empty());
    EXPECT_EQ(state.settings.visibilitysetting, "x");  // showing changes no letter
}

TEST_F(BasicSettingsTest, ShowingTheWindowInLiveModeRunsNoClick)
{
    // Destination from the list in live mode: a click on that box makes the change interval
    // random, but opening the window must not.
    state.modes.moreareas = 1;
    state.settings.airportsetting = "c";
    settings.load();
    // The padded " 10 " from SetUp is read as the number 10.
    EXPECT_EQ(state.settings.updateminutes.value(), 10);
    EXPECT_TRUE(box(39).checked);
    EXPECT_TRUE(box(40).checked);
    EXPECT_TRUE(box(40).enabled);
    // In live mode box 40 carries this label instead of the file-mode text.
    EXPECT_EQ(settings.view().Label40, "Unlimited");
    // In live mode the area boxes and box 38 do not apply, so they show disabled.
    for (int n : {28, 29, 30, 38})
        EXPECT_FALSE(box(n).enabled) << "Check" << n;

    // vorchecking, run again after the window is showing, must also leave the interval at 10.
    settings.vorchecking();
    EXPECT_EQ(state.settings.updateminutes.value(), 10);

    click(39);  // the user's click does it
    // Only a real click on 39 in live mode sets the interval to the number 0.
    EXPECT_EQ(state.settings.updateminutes, SettingValue::number(0));
}

// Clicks on disabled boxes (29 and 38 in live mode) and on numbers without a box (47, 0, 50) must
// change no field. The whole record is compared to catch a change anywhere.
TEST_F(BasicSettingsTest, DisabledBoxesTakeNoClicks)
{
    state.modes.moreareas = 1;
    settings.load();
    const SettingsRecord before = state.settings;
    settings.click(29, true);
    settings.click(38, true);
    settings.click(47, true);  // there is no such box
    settings.click(0, true);
    settings.click(50, true);
    EXPECT_EQ(state.settings, before);
}

TEST_F(BasicSettingsTest, TheAirportModeDecidesWhichAreaBoxesApply)
{
    // For one mode and stored airport letter, each case gives the letter expected after load, the
    // state of the area boxes and of box 40, and the label of box 40.
    struct Case {
        int moreareas;
        const char* airport;
        const char* shownAirport;
        bool areasEnabled, dependsChecked, dependsEnabled;
        const char* label;
    } cases[] = {
        {0, "a", "a", true, false, false, "Depends on Airports Settings"},
        {0, "b", "b", false, true, true, "Depends on Airports Settings"},
        {0, "c", "c", false, true, true, "Depends on Airports Settings"},
        {1, "a", "a", false, true, true, "Unlimited"},
        {1, "b", "c", false, true, true, "Unlimited"},  // live mode shows and uses b as c
        {1, "c", "c", false, true, true, "Unlimited"},
    };
    for (const Case& c : cases) {
        AppState fresh;
        fresh.programfolder = tmp.path();
        fresh.settings = state.settings;
        fresh.modes.moreareas = c.moreareas;
        fresh.settings.airportsetting = c.airport;
        // A new window per row, because load decides the enabled state from the mode and letter it
        // finds.
        BasicSettings s{fresh, ui, dialog, seams};
        s.load();
        const auto& v = s.view();
        std::string why = std::string(c.airport) + (c.moreareas ? " live" : " file");
        EXPECT_EQ(fresh.settings.airportsetting, c.shownAirport) << why;
        for (int n : {28, 29, 30})
            EXPECT_EQ(v.Check[static_cast<std::size_t>(n)].enabled, c.areasEnabled) << why;
        EXPECT_EQ(v.Check[40].checked, c.dependsChecked) << why;
        EXPECT_EQ(v.Check[40].enabled, c.dependsEnabled) << why;
        // Box 38 is enabled only in file mode, whatever the airport letter.
        EXPECT_EQ(v.Check[38].enabled, c.moreareas == 0) << why;
        EXPECT_EQ(v.Label40, c.label) << why;
    }
}

// With both folders known, load runs the use-FSClouds click once. That click sets the cloud letter
// to f, checks 43 and disables all of 42 to 45, and Text1 shows the stored texture.
TEST_F(BasicSettingsTest, AnFsCloudsFolderTicksUseFsCloudsAtLoad)
{
    state.settings.fscloudsdir = "C:\\FSCLOUDS";
    state.settings.fstexturedir = "C:\\FS98\\texture";
    state.settings.currentcloudtexture = "cir";
    settings.load();
    EXPECT_EQ(state.settings.cloudsetting, "f");  // its click ran once
    EXPECT_TRUE(box(46).checked);
    EXPECT_EQ(box(43).checked, true);
    EXPECT_EQ(box(43).enabled, false);
    for (int n : {42, 44, 45}) {
        EXPECT_FALSE(box(n).checked) << n;
        EXPECT_FALSE(box(n).enabled) << n;
    }
    EXPECT_EQ(state.modes.fscloudson, 1);
    EXPECT_FALSE(settings.view().Command4Visible);
    EXPECT_TRUE(settings.view().Command3Enabled);
    EXPECT_EQ(settings.view().Text1, "cir");
    EXPECT_TRUE(seams.calls.empty());  // both folders are known: no picker
}

TEST_F(BasicSettingsTest, AFolderPickedWithoutTheTextureFolderAsksForItAtLoad)
{
    state.settings.fscloudsdir = "C:\\FSCLOUDS";
    // Picker mode 2 with a clouds folder but no texture folder makes load open the picker again.
    state.pickermode = 2;
    settings.load();
    EXPECT_EQ(seams.calls, std::vector<std::string>{"filePicker"});
}

// With no folder stored, box 46 opens the picker. FSClouds counts as on only once both folders
// exist.
TEST_F(BasicSettingsTest, TickingUseFsCloudsWithoutAFolderOpensThePicker)
{
    settings.load();
    EXPECT_TRUE(settings.view().Command4Visible);
    EXPECT_FALSE(settings.view().Command3Enabled);
    EXPECT_EQ(settings.view().Text1, "(FS default)");

    click(46);
    // Mode 1 tells the picker that the request came from this box.
    EXPECT_EQ(state.pickermode, 1);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"filePicker"});
    EXPECT_EQ(state.settings.cloudsetting, "f");
    EXPECT_EQ(state.modes.fscloudson, 0);  // the picker has not chosen yet
    EXPECT_TRUE(box(43).checked);
    EXPECT_FALSE(box(42).enabled);

    // Clearing the box frees the cloud boxes and asks for nothing; the letter stays.
    click(46);
    EXPECT_EQ(seams.calls.size(), 1u);
    EXPECT_EQ(state.settings.cloudsetting, "f");
    for (int n : {42, 43, 44, 45})
        EXPECT_TRUE(box(n).enabled) << n;
    EXPECT_TRUE(box(43).checked);  // one layer of FSClouds textures
    // Choosing another cloud box after FSClouds is off replaces the f letter as usual.
    click(44);
    EXPECT_EQ(state.settings.cloudsetting, "c");
    EXPECT_EQ(checkedIn(BoxGroup::Clouds), std::vector<int>{44});
}

TEST_F(BasicSettingsTest, WithoutFsCloudsTheTextureShownIsTheSimulatorsOwn)
{
    // Each case stores a texture name and gives the name expected after load; the same window is
    // loaded again for each case.
    struct Case {
        const char* stored;
        const char* kept;
    } cases[] = {
        {"", ""},  // a fresh installation: nothing to change in the file
        {"(FS default)", "(FS default)"},
        {"cir", "(FS default)"},  // left over from a folder that is gone
    };
    for (const Case& c : cases) {
        state.settings.currentcloudtexture = c.stored;
        settings.load();
        EXPECT_EQ(state.settings.currentcloudtexture, c.kept) << c.stored;
        EXPECT_EQ(settings.view().Text1, "(FS default)") << c.stored;
    }
}

// save writes state.settings as the clicks left them, not the record read at load.
TEST_F(BasicSettingsTest, SaveWritesTheSettingsAsTheyStand)
{
    settings.load();
    click(2);
    click(36);
    ASSERT_TRUE(settings.save());
    // file with the two clicked letters is what the save must produce. minimumvisibility comes
    // back as the number 6, as noted in SetUp.
    SettingsRecord expected = file;
    expected.timesetting = "b";
    expected.unitsetting = "b";
    expected.minimumvisibility = SettingValue::number(6);
    EXPECT_EQ(written(), formatConfig(expected));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BasicSettingsTest, ASaveThatCannotWriteSaysSoAndKeepsTheWindow)
{
    settings.load();
    click(2);
    // A folder now takes the file's name, so writing the configuration must fail.
    fs::remove(configPath(tmp.path()));
    fs::create_directories(configPath(tmp.path()));  // the name is taken by a folder
    // A failed write returns false and shows one exclamation message, so the caller keeps the
    // window open.
    EXPECT_FALSE(settings.save());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
}

TEST_F(BasicSettingsTest, CancelBringsBackTheSettingsAsLastRead)
{
    // Live mode lets the click on 39 change the interval, and the test later shows that change is
    // not undone.
    state.modes.moreareas = 1;
    settings.load();
    const std::string before = written();
    // One click in many groups, so Cancel has to bring back every group letter.
    for (int n : {2, 6, 13, 16, 19, 23, 25, 32, 35, 39, 42})
        click(n);
    // Entries set directly, not through a box, are brought back by Cancel as well.
    state.settings.departureentry = "changed";
    state.settings.bglpath = "changed";
    click(46);
    // Cancel restores the copy taken when the settings were read and writes nothing.
    settings.cancel();
    SettingsRecord expected = file;
    expected.minimumvisibility = SettingValue::number(6);
    expected.updateminutes = SettingValue::number(0);  // has no copy: stays as the click left it
    EXPECT_EQ(state.settings.timesetting, "a");
    EXPECT_EQ(state.settings.cloudsetting, "d");
    EXPECT_EQ(state.pickermode, 1);  // the folder settings have no copy either
    EXPECT_EQ(state.settings, expected);
    EXPECT_EQ(written(), before);  // nothing written
}

// The stop asks the switcher to restore the simulator's texture. When that succeeds it clears both
// folders, sets the cloud letter to d (box 45) and saves at once, together with any unsaved
// clicks.
TEST_F(BasicSettingsTest, StopUsingFsCloudsRestoresTheTextureAndSavesAtOnce)
{
    file.fscloudsdir = "C:\\FSCLOUDS";
    file.fstexturedir = "C:\\FS98\\texture";
    file.currentcloudtexture = "ovcb";
    file.cloudsetting = "f";
    save();
    readconfig(state, dialog);
    settings.load();
    click(2);  // unsaved until the stop writes it
    // Plays the switcher: by the time it answers, it has named the simulator's own texture.
    seams.onCall = [&](const std::string&) { state.settings.currentcloudtexture = "(FS default)"; };

    settings.stopUsingFsClouds();
    EXPECT_EQ(seams.calls, std::vector<std::string>{"setcloudtexture wiederherst"});
    SettingsRecord expected = file;
    expected.fscloudsdir = "";
    expected.fstexturedir = "";
    expected.currentcloudtexture = "(FS default)";
    expected.cloudsetting = "d";
    // The click on 2 is written by the stop even though save was never called.
    expected.timesetting = "b";
    expected.minimumvisibility = SettingValue::number(6);
    EXPECT_EQ(written(), formatConfig(expected));
    EXPECT_EQ(state.modes.fscloudson, 0);
    EXPECT_FALSE(box(46).checked);
    for (int n : {42, 43, 44, 45})
        EXPECT_TRUE(box(n).enabled) << n;
    EXPECT_EQ(checkedIn(BoxGroup::Clouds), std::vector<int>{45});
    EXPECT_FALSE(settings.view().Command3Enabled);
    EXPECT_TRUE(settings.view().Command4Visible);
    EXPECT_EQ(settings.view().Text1, "(FS default)");

    // The stop read the file again: Cancel keeps FSClouds off and the letters it wrote.
    settings.cancel();
    EXPECT_EQ(state.settings.fscloudsdir, "");
    EXPECT_EQ(state.settings.cloudsetting, "d");
    EXPECT_EQ(state.settings.timesetting, "b");
}

// A texture that could not be put back leaves FSClouds on: nothing is written, the folders
// stay and the texture is not called the simulator's own.
TEST_F(BasicSettingsTest, StopUsingFsCloudsKeepsEverythingWhenTheRestoreFails)
{
    file.fscloudsdir = "C:\\FSCLOUDS";
    file.fstexturedir = "C:\\FS98\\texture";
    file.currentcloudtexture = "ovcb";
    file.cloudsetting = "f";
    save();
    readconfig(state, dialog);
    settings.load();
    const std::string before = written();
    // The switcher answers that the restore failed.
    seams.restoreDone = false;

    settings.stopUsingFsClouds();
    EXPECT_EQ(seams.calls, std::vector<std::string>{"setcloudtexture wiederherst"});
    // Nothing is written, and the folders, texture and on-flag all keep the values they had before
    // the stop.
    EXPECT_EQ(written(), before);
    EXPECT_EQ(state.settings.fscloudsdir, "C:\\FSCLOUDS");
    EXPECT_EQ(state.settings.fstexturedir, "C:\\FS98\\texture");
    EXPECT_EQ(state.settings.currentcloudtexture, "ovcb");
    EXPECT_EQ(state.modes.fscloudson, 1);
    EXPECT_TRUE(box(46).checked);
    EXPECT_TRUE(settings.view().Command3Enabled);
    EXPECT_EQ(settings.view().Text1, "ovcb");
}

// While the switcher reports the restore, the window already shows FSClouds off; the switcher
// itself still finds both folders. A failed restore shows FSClouds on again.
TEST_F(BasicSettingsTest, StopUsingFsCloudsShowsThemOffWhileTheSwitcherReports)
{
    // Runs the stop once with a restore that succeeds and once with one that fails. Each pass
    // writes and reads the file again, so the passes do not depend on each other.
    for (bool restored : {true, false}) {
        SCOPED_TRACE(restored);
        file.fscloudsdir = "C:\\FSCLOUDS";
        file.fstexturedir = "C:\\FS98\\texture";
        file.currentcloudtexture = "ovcb";
        file.cloudsetting = "f";
        save();
        readconfig(state, dialog);
        settings.load();
        seams.restoreDone = restored;
        int shown = 0;
        BasicSettingsView atSwitch;
        std::string folderAtSwitch;
        bool followedAtSwitch = true;
        // Captures the window, the follow result and the clouds folder at the moment the switcher
        // runs.
        seams.onCall = [&](const std::string&) {
            // The switcher names the texture before it reports; the window does not follow that yet.
            if (restored)
                state.settings.currentcloudtexture = "(FS default)";
            followedAtSwitch = settings.followFsClouds();
            atSwitch = settings.view();
            folderAtSwitch = state.settings.fscloudsdir;
        };
        // The callback passed to the stop runs exactly once, whichever way the restore goes.
        settings.stopUsingFsClouds([&] { ++shown; });
        EXPECT_EQ(shown, 1);
        // While the switcher is running, the window does not follow the texture name the switcher
        // has just set.
        EXPECT_FALSE(followedAtSwitch);
        EXPECT_FALSE(atSwitch.Check[46].checked);
        EXPECT_TRUE(atSwitch.Check[45].checked);  // Random, the letter the stop chooses
        EXPECT_FALSE(atSwitch.Command3Enabled);
        EXPECT_TRUE(atSwitch.Command4Visible);
        EXPECT_EQ(atSwitch.Text1, "(FS default)");
        // The folders are cleared only after the switcher answers, so the switcher still sees both
        // of them.
        EXPECT_EQ(folderAtSwitch, "C:\\FSCLOUDS");
        EXPECT_EQ(box(46).checked, !restored);
        EXPECT_EQ(settings.view().Command3Enabled, !restored);
        EXPECT_EQ(settings.view().Text1, restored ? "(FS default)" : "ovcb");
        EXPECT_EQ(state.settings.currentcloudtexture, restored ? "(FS default)" : "ovcb");
        EXPECT_EQ(state.settings.cloudsetting, restored ? "d" : "f");
        // After the stop, followFsClouds returns false because the view already matches the
        // entries.
        EXPECT_FALSE(settings.followFsClouds());  // what the stop left is shown
    }
}

// Other windows and runs change the FSClouds entries while the window is open; it follows them.
TEST_F(BasicSettingsTest, TheFsCloudsEntriesOthersChangeAreFollowed)
{
    // followFsClouds returns true only when the FSClouds entries differ from what the window last
    // showed, and it then updates the view to match.
    settings.load();
    EXPECT_FALSE(settings.followFsClouds());

    // The picker found both folders.
    click(46);
    // Set directly, as the picker window would set them.
    state.settings.fscloudsdir = "C:\\FSCLOUDS";
    state.settings.fstexturedir = "C:\\FS98\\texture";
    EXPECT_TRUE(settings.followFsClouds());
    EXPECT_TRUE(box(46).checked);
    EXPECT_FALSE(settings.view().Command4Visible);
    EXPECT_TRUE(settings.view().Command3Enabled);
    EXPECT_EQ(settings.view().Text1, "(FS default)");  // nothing switched yet
    EXPECT_EQ(state.modes.fscloudson, 1);
    // Once the view has followed, the same entries give false.
    EXPECT_FALSE(settings.followFsClouds());

    // A run put a texture in place.
    state.settings.currentcloudtexture = "med";
    EXPECT_TRUE(settings.followFsClouds());
    EXPECT_EQ(settings.view().Text1, "med");

    // The cloud texture window switched FSClouds off.
    state.settings.fscloudsdir.clear();
    state.settings.fstexturedir.clear();
    state.settings.currentcloudtexture = "(FS default)";
    EXPECT_TRUE(settings.followFsClouds());
    EXPECT_FALSE(box(46).checked);
    for (int n : {42, 43, 44, 45})
        EXPECT_TRUE(box(n).enabled) << n;
    EXPECT_TRUE(settings.view().Command4Visible);
    EXPECT_FALSE(settings.view().Command3Enabled);
    EXPECT_EQ(state.modes.fscloudson, 0);
}

TEST_F(BasicSettingsTest, MultilayerTextureIsUsedNextTime)
{
    settings.load();
    // Sets the multilayer flag for the next run and shows one information message to confirm it.
    settings.useMultilayerTexture();
    EXPECT_EQ(state.weather.multilayertexture, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "OK! FSClouds Multilayer texture will be used.");
    EXPECT_EQ(ui.shown[0].title, "OK!");
    EXPECT_EQ(ui.shown[0].icon, Icon::Information);
}

TEST_F(BasicSettingsTest, HelpShowsTopicThree)
{
    // Help stores topic 3 in the state before asking the seam to open help.
    settings.help();
    EXPECT_EQ(state.helptopic, 3);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"help"});
}

}  // namespace
}  // namespace zr
