/*
 * Tests the settings window Form4 through a fixture that writes a configuration file from a
 * SettingsRecord, reads it into the shared AppState, then shows the window from a FormRegistry.
 * The seams and ScriptedUi record the window's outside actions and messages instead of performing
 * them. Each test clicks boxes or buttons, then checks the letters in state.settings, which boxes
 * are checked or enabled, and what zirrak26.cfg holds afterward.
 */
#include "shell/basic_settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app_config.h"
#include "platform/ui.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/recording_windows.h"

namespace zr {
namespace {

// Each override only appends a line to the recorder. setcloudtexture reports success, so the
// window carries on as if the texture had been set.
class RecordingSeams final : public BasicSettingsSeams, public CallRecorder {
public:
    void openFilePicker() override { record("filePicker"); }
    void openHelp() override { record("help"); }
    bool setcloudtexture(const std::string& request) override
    {
        // The request follows a space, so FsCloudsControls can compare the whole call as one
        // string.
        record("setcloudtexture " + request);
        return true;
    }
};

class BasicSettingsWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    RecordingWindows dialog;
    RecordingSeams seams;
    // Held by unique_ptr so TearDown can destroy the registry at a chosen point, after the
    // application has stopped pointing at it.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    SettingsRecord file;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        state.programfolder = tmp.path();
        file.timesetting = "a";
        file.seasonsetting = "c";
        file.cloudsetting = "d";
        file.visibilitysetting = "d";
        file.unitsetting = "b";
        file.areasetting = "a";
        file.conditionsetting = "a";
        file.airportsetting = "a";
        file.windsetting = "b";
        file.turbulencesetting = "a";
        file.thundersetting = "a";
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        // The surrounding spaces are kept on purpose; OpeningInLiveModeKeepsTheChangeInterval
        // checks that " 10 " survives a save unchanged.
        file.updateminutes = " 10 ";
        file.weatherchanges = file.barometerupdate = " 0 ";
        file.showercover = " 5 ";
        file.minimumvisibility = " 0 ";
        file.fsdirectory = "C:\\FS98";
        // The factory captures this, so it must not outlive the fixture; TearDown resets forms
        // before the other members are destroyed.
        forms->add<Form4>([this] { return new Form4(state, ui, dialog, seams, *forms); });
    }
    void TearDown() override
    {
        // The application is unhooked before forms.reset(), so it never holds a pointer to a
        // deleted registry; processDeletions then runs any pending widget deletions.
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
    // Order matters: the file is written, readconfig loads it into state, and only then is the
    // window built. A test that changes file must do so before calling open.
    Form4& open()
    {
        writeConfigFile(configPath(tmp.path()), file);
        readconfig(state, dialog);
        return forms->show<Form4>();
    }
    // Tests capture this before clicking and compare it afterward to prove that nothing was
    // written.
    std::string written() const { return tmp.read("zirrak26.cfg"); }
};

TEST_F(BasicSettingsWindowTest, ShowsEveryFrameBoxAndButton)
{
    Form4& f = open();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Configuration");
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The numbers index Check and CheckLabel and do not follow frame order; for example, 49
    // belongs to the time frame and 48 to the season frame.
    const std::pair<int, const char*> labels[] = {
        {1, "Day"}, {2, "Night"}, {3, "System Time"}, {4, "Random"}, {49, "System Time, Date and Season"},
        {5, "Winter"}, {6, "Spring"}, {7, "Summer"}, {8, "Autumn"}, {9, "Random"}, {48, "System"},
        {10, "Very good"}, {11, "Moderate"}, {12, "Poor"}, {13, "Random"},
        {14, "Random"}, {15, "Fine"}, {16, "Severe"}, {17, "Better stay at home"}, {18, "Very low ceiling"},
        {28, "One"}, {29, "Two"}, {30, "Three"}, {40, "Depends on Airports Settings"},
        {19, "Moderate"}, {20, "Strong"}, {21, "Random"}, {22, "Steady"}, {23, "Gusty"}, {41, "Random"},
        {24, "None"}, {25, "Light"}, {26, "Heavy"}, {27, "Random"},
        {31, "None"}, {32, "Sometimes"}, {33, "Often"}, {34, "Always"},
        {35, "Meters"}, {36, "Feet"},
        {37, "Departure from .STN-File"}, {38, "Departure/Destination from list"},
        {39, "Departure from .STN / Destination from list"},
        {42, "No Clouds"}, {43, "One Cloud Layer"}, {44, "Two Cloud Layers"}, {45, "Random"},
        {46, "Use  FSClouds (Pro / Textures)"},
    };
    for (auto [n, label] : labels) {
        const auto i = static_cast<std::size_t>(n);
        ASSERT_NE(f.Check[i], nullptr) << n;
        // The box carries no caption of its own; its text lives in the matching CheckLabel.
        EXPECT_TRUE(f.Check[i]->text().isEmpty()) << n;
        EXPECT_EQ(f.CheckLabel[i]->text(), label) << n;
        EXPECT_EQ(f.Check[i]->objectName(), QString("Check%1").arg(n));
    }
    // Index 47 has no box, so code that loops over Check must skip null entries.
    EXPECT_EQ(f.Check[47], nullptr);
    QStringList frames;
    for (QGroupBox* g : f.findChildren<QGroupBox*>())
        frames << g->title();
    frames.sort();
    // "Winds" appears twice, so two group boxes share that title. Sorting makes the check
    // independent of the order in which the children were created.
    EXPECT_EQ(frames, (QStringList{"Airports", "Clouds", "Season", "Thunderstorms", "Time of Day", "Turbulence",
                                   "Units of Measure", "Visibility", "Weather Areas", "Weather conditions", "Winds",
                                   "Winds"}));
    EXPECT_EQ(f.cmdSave->text(), "&Save Settings");
    EXPECT_EQ(f.cmdSave->toolTip(), "Saves changes to be used immediately and later");
    EXPECT_EQ(f.cmdCancel->text(), "&Cancel");
    EXPECT_EQ(f.cmdCancel->toolTip(), "No changes are made");
    EXPECT_EQ(f.cmdHelp->text(), "?");
    EXPECT_EQ(f.cmdHelp->toolTip(), "Help");
    EXPECT_EQ(f.Command4->text(), "Use FSClouds Multilayer Texture");
    EXPECT_EQ(f.Command3->text(), "Stop using FSClouds");
    EXPECT_EQ(f.Text1->text(), "(FS default)");
    EXPECT_TRUE(f.Command4->isVisibleTo(&f));
    EXPECT_FALSE(f.Command3->isEnabled());
    // The letters of the file are shown.
    for (int n : {1, 7, 13, 14, 28, 21, 23, 24, 31, 36, 37, 45})
        EXPECT_TRUE(f.Check[static_cast<std::size_t>(n)]->isChecked()) << n;
    // With airport letter "a" (box 37), box 40 is not available.
    EXPECT_FALSE(f.Check[40]->isEnabled());
}

TEST_F(BasicSettingsWindowTest, AClickChoosesALetterAndTheBoxesFollowTheLetters)
{
    Form4& f = open();
    // Worked trace: the file's wind letter "b" becomes "h" after Strong is clicked, then "i" after
    // the random kind; the boxes are then derived again from "i".
    f.Check[20]->click();  // Strong beside Gusty
    EXPECT_EQ(state.settings.windsetting, "h");
    f.Check[41]->click();  // then a random kind
    EXPECT_EQ(state.settings.windsetting, "i");
    EXPECT_TRUE(f.Check[20]->isChecked());
    EXPECT_TRUE(f.Check[41]->isChecked());
    EXPECT_FALSE(f.Check[23]->isChecked());
    EXPECT_FALSE(f.Check[21]->isChecked());

    f.Check[1]->click();  // the checked box stays checked
    EXPECT_TRUE(f.Check[1]->isChecked());
    EXPECT_EQ(state.settings.timesetting, "a");

    // Choosing the list of departure and destination sets the airport letter to "b", disables the
    // layer counts 28–30 and checks 40 in their place.
    f.Check[38]->click();
    for (int n : {28, 29, 30})
        EXPECT_FALSE(f.Check[static_cast<std::size_t>(n)]->isEnabled()) << n;
    EXPECT_TRUE(f.Check[40]->isChecked());
    EXPECT_FALSE(f.Check[37]->isChecked());
    f.Check[40]->click();  // no letter: it stays as the airports say
    EXPECT_TRUE(f.Check[40]->isChecked());
    EXPECT_EQ(state.settings.airportsetting, "b");
}

TEST_F(BasicSettingsWindowTest, OpeningInLiveModeKeepsTheChangeInterval)
{
    // moreareas set before open, with airport letter "c", puts the window in the mode where box 40
    // reads "Unlimited" and 38 is disabled.
    state.modes.moreareas = 1;
    file.airportsetting = "c";
    Form4& f = open();
    EXPECT_EQ(state.settings.updateminutes.text(), " 10 ");
    EXPECT_TRUE(f.Check[39]->isChecked());
    EXPECT_TRUE(f.Check[40]->isChecked());
    EXPECT_EQ(f.CheckLabel[40]->text(), "Unlimited");
    EXPECT_FALSE(f.Check[38]->isEnabled());
    f.cmdSave->click();
    // Each section is a header line followed by a value line, both ending in CRLF.
    EXPECT_NE(written().find("[Weather Update Minutes]\r\n 10 \r\n"), std::string::npos);
}

TEST_F(BasicSettingsWindowTest, SaveWritesAndCloses)
{
    Form4& f = open();
    f.Check[2]->click();
    f.Check[42]->click();
    f.cmdSave->click();
    // The window is only unloaded once pending deletions have run, so isLoaded is checked after
    // this call.
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form4>());
    // Only the two clicked letters differ from the file read at open, so the whole output must
    // match formatConfig byte for byte.
    SettingsRecord expected = file;
    expected.timesetting = "b";
    expected.cloudsetting = "a";
    EXPECT_EQ(written(), formatConfig(expected));
}

TEST_F(BasicSettingsWindowTest, CancelRestoresAndClosesWithoutWriting)
{
    Form4& f = open();
    const std::string before = written();
    f.Check[2]->click();
    f.Check[35]->click();  // metres
    // Clicks have already changed state.settings; Cancel puts back the letters read at open and
    // writes nothing.
    f.cmdCancel->click();
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form4>());
    EXPECT_EQ(state.settings.timesetting, "a");
    EXPECT_EQ(state.settings.unitsetting, "b");
    EXPECT_EQ(written(), before);
}

TEST_F(BasicSettingsWindowTest, TheCloseBoxNeitherSavesNorRestores)
{
    Form4& f = open();
    const std::string before = written();
    f.Check[2]->click();
    f.close();
    processDeletions();
    // The close box leaves the clicked letter in state, unlike Cancel, and still writes nothing.
    EXPECT_EQ(state.settings.timesetting, "b");
    EXPECT_EQ(written(), before);
}

TEST_F(BasicSettingsWindowTest, FsCloudsControls)
{
    file.fscloudsdir = "C:\\FSCLOUDS";
    file.fstexturedir = "C:\\FS98\\texture";
    file.currentcloudtexture = "ovcg";
    Form4& f = open();
    // With both FSClouds folders and a texture set, box 46 is checked and the cloud letter becomes
    // "f" even though the file says "d".
    EXPECT_TRUE(f.Check[46]->isChecked());
    EXPECT_TRUE(f.Check[43]->isChecked());
    EXPECT_FALSE(f.Check[43]->isEnabled());
    EXPECT_FALSE(f.Check[42]->isEnabled());
    EXPECT_FALSE(f.Command4->isVisibleTo(&f));
    EXPECT_TRUE(f.Command3->isEnabled());
    EXPECT_EQ(f.Text1->text(), "ovcg");
    EXPECT_EQ(state.settings.cloudsetting, "f");

    // One call to the seam clears the FSClouds folder in the saved file, returns the clouds to
    // Random (45) and puts back the default texture text.
    f.Command3->click();
    EXPECT_EQ(seams.calls, std::vector<std::string>{"setcloudtexture wiederherst"});
    EXPECT_FALSE(f.Check[46]->isChecked());
    EXPECT_TRUE(f.Check[45]->isChecked());
    EXPECT_TRUE(f.Check[42]->isEnabled());
    EXPECT_FALSE(f.Command3->isEnabled());
    EXPECT_EQ(f.Text1->text(), "(FS default)");
    EXPECT_NE(written().find("[FSCLOUDS DIRECTORY]\r\n\r\n"), std::string::npos);
}

TEST_F(BasicSettingsWindowTest, MultilayerAndHelpButtons)
{
    Form4& f = open();
    f.Command4->click();
    // Command4 sets the flag directly and shows exactly one message; help stores topic 3 before
    // calling the seam.
    EXPECT_EQ(state.weather.multilayertexture, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "OK!");
    f.cmdHelp->click();
    EXPECT_EQ(state.helptopic, 3);
    EXPECT_EQ(seams.count("help"), 1);
}

TEST_F(BasicSettingsWindowTest, EscapeCancels)
{
    Form4& f = open();
    // The window must be active for the key press to reach it; the focused checkbox shows that
    // Escape still cancels while a box has focus.
    activate(f);
    const std::string before = written();
    f.Check[2]->click();
    f.Check[2]->setFocus();
    pressKey(f, Qt::Key_Escape);
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form4>());
    EXPECT_EQ(state.settings.timesetting, "a");
    EXPECT_EQ(written(), before);
}

}  // namespace
}  // namespace zr
