/*
 * Tests the snow options window (Form22) on a temporary folder where writeSnowFiles puts twelve
 * snow files under FS98, with the real placesnowscenery as the window's placement callback. SetUp
 * fills a SettingsRecord, and open() writes it to the configuration file before showing the form,
 * so a test must change file fields before calling open(). The checks cover the ten boxes in three
 * frames with one checked box per frame, and their effect on state.settings, on the snow files and
 * on the saved configuration. They also cover each way of closing the window without saving.
 */
#include "scenery/snow_options_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/app_config.h"
#include "platform/binaryfile.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "scenery/snow_placement.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/snow_files.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Update dialog whose open does nothing, so no dialog can appear during a test.
class NoUpdateDialog : public UpdateDialog {
public:
    void openUpdateDialog() override {}
};

// The window with the real placement on a folder of stand-in snow files.
class SnowOptionsWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    fs::path sim;
    AppState state;
    ScriptedUi ui;
    NoUpdateDialog dialog;
    SettingsRecord file;
    // Held by pointer so TearDown can destroy the registry after detaching it from the application
    // and before running deferred deletions.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        sim = tmp.path() / "FS98";
        writeSnowFiles(sim);
        state.programfolder = tmp.path();
        file.airportsetting = "b";
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        // Chained assignment gives all four fields the same padded text " 0 ".
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = toWinPath(sim);
        // Density 2, area 2 and airport 3 show as boxes 9, 2 and 6, which the first test expects
        // checked.
        file.snowdensity = SettingValue::number(2);
        file.snowarea = SettingValue::number(2);
        file.snowatairport = SettingValue::number(3);
        // Registers the factory that show<Form22> uses; the callback places snow with the
        // fixture's state and ui.
        forms->add<Form22>([this] {
            return new Form22(state, ui, dialog, [this] { placesnowscenery(state, ui); }, *forms);
        });
    }
    void TearDown() override
    {
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
    Form22& open()
    {
        // Rewritten on every open, so a form loaded inside a loop reads the current file fields.
        writeConfigFile(configPath(state.programfolder), file);
        return forms->show<Form22>();
    }
    std::string configText() const { return readFile(configPath(state.programfolder)); }
    // Whole contents of snow files 1 to 12, for byte-for-byte comparison.
    std::vector<std::vector<std::uint8_t>> snowFiles() const
    {
        std::vector<std::vector<std::uint8_t>> all;
        for (int n = 1; n <= 12; ++n)
            all.push_back(readWholeFile(snowFile(sim, n)));
        return all;
    }
    // Numbers of the checked boxes among 1 to 10, in ascending order.
    static std::vector<int> checked(const Form22& f)
    {
        std::vector<int> boxes;
        for (int n = 1; n <= 10; ++n)
            if (f.Check(n)->isChecked())
                boxes.push_back(n);
        return boxes;
    }
};

TEST_F(SnowOptionsWindowTest, ShowsItsFramesBoxesAndButtons)
{
    Form22& f = open();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Snow Options");
    // The window has no minimize button.
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.Frame5->title(), "Snow Density");
    EXPECT_EQ(f.Frame1->title(), "Snow Areas");
    EXPECT_EQ(f.Frame2->title(), "Snow at airports");
    struct Box {
        int number;
        QGroupBox* frame;
        const char* caption;
    } boxes[] = {
        {7, f.Frame5, "Light snowfall"}, {9, f.Frame5, "Medium snowfall"}, {10, f.Frame5, "Heavy snowfall"},
        {8, f.Frame5, "Don't use snow"}, {1, f.Frame1, "Snow only in airport vicinity"},
        {2, f.Frame1, "Snow around the airport"}, {3, f.Frame1, "Wide snow area (lower framerate)"},
        {4, f.Frame2, "Snow at departure"}, {5, f.Frame2, "Snow at destination"}, {6, f.Frame2, "Both"},
    };
    // Each box carries its caption, sits in its frame and is named CheckN after its number.
    for (const Box& b : boxes) {
        EXPECT_EQ(f.Check(b.number)->text(), b.caption);
        EXPECT_EQ(f.Check(b.number)->parentWidget(), b.frame) << b.caption;
        EXPECT_EQ(f.Check(b.number)->objectName(), QString("Check%1").arg(b.number));
    }
    // "Don't use snow" lies below the line, the line below the other densities.
    EXPECT_GT(f.Check(8)->y(), f.Line1->y());
    EXPECT_GT(f.Line1->y(), f.Check(10)->y());
    EXPECT_EQ(f.Command1->text(), "&Save Settings");
    EXPECT_EQ(f.Command1->toolTip(), "Changes are saved and used now");
    EXPECT_EQ(f.Command2->text(), "&Cancel");
    EXPECT_EQ(f.Command2->toolTip(), "No changes are made");
    EXPECT_EQ(checked(f), (std::vector<int>{2, 6, 9}));
    EXPECT_TRUE(f.Label1->text().isEmpty());
}

TEST_F(SnowOptionsWindowTest, AClickKeepsOneBoxPerFrameAndTheClickedOneChecked)
{
    Form22& f = open();
    f.Check(10)->click();
    EXPECT_EQ(checked(f), (std::vector<int>{2, 6, 10}));
    // Clicking a checked box keeps it checked instead of clearing its frame.
    f.Check(10)->click();  // clicking the checked box again
    EXPECT_EQ(checked(f), (std::vector<int>{2, 6, 10}));
    f.Check(1)->click();
    f.Check(4)->click();
    EXPECT_EQ(checked(f), (std::vector<int>{1, 4, 10}));
    // Box 10 maps to density 3, box 1 to area 1 and box 4 to airport 1, and the values reach
    // state.settings at once.
    EXPECT_EQ(state.settings.snowdensity.value(), 3);
    EXPECT_EQ(state.settings.snowarea.value(), 1);
    EXPECT_EQ(state.settings.snowatairport.value(), 1);
}

TEST_F(SnowOptionsWindowTest, DontUseSnowParksAllTwelveAtOnce)
{
    Form22& f = open();
    const std::string cfgBefore = configText();
    // Don't use snow rewrites all twelve snow files immediately, before any save.
    f.Check(8)->click();
    EXPECT_EQ(checked(f), (std::vector<int>{2, 6, 8}));
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const fs::path file = snowFile(sim, n);
        EXPECT_EQ(static_cast<std::int32_t>(readDword(file, 3)), 3704);
        // Reads a 24-bit little-endian value from bytes 12 to 14 of each file.
        EXPECT_EQ(readByte(file, 12) | (readByte(file, 13) << 8) | (readByte(file, 14) << 16), 892);
    }
    // The configuration file stays untouched and no message is shown.
    EXPECT_EQ(configText(), cfgBefore);  // not saved
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SnowOptionsWindowTest, ShowingTheBoxesFromCodeNeverMovesTheSnow)
{
    // Density 0 loads with Don't use snow checked.
    file.snowdensity = SettingValue::number(0);
    const auto before = snowFiles();
    Form22& f = open();
    EXPECT_EQ(checked(f), (std::vector<int>{2, 6, 8}));
    f.Check(9)->click();  // clears "Don't use snow" from code
    EXPECT_EQ(checked(f), (std::vector<int>{2, 6, 9}));
    // Neither loading with box 8 checked nor clearing it by checking box 9 may touch the snow
    // files.
    EXPECT_EQ(snowFiles(), before);
}

TEST_F(SnowOptionsWindowTest, SaveWritesAndCloses)
{
    Form22& f = open();
    f.Check(7)->click();
    // Box 7 saves density " 1 " and box 3 area " 3 ", both in padded form.
    f.Check(3)->click();
    f.Command1->click();
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form22>());
    SettingsRecord saved;
    readConfigFile(configPath(state.programfolder), saved);
    EXPECT_EQ(saved.snowdensity, SettingValue(" 1 "));
    EXPECT_EQ(saved.snowarea, SettingValue(" 3 "));
}

TEST_F(SnowOptionsWindowTest, OpeningAndSavingUntouchedChangesNoByte)
{
    // Unpadded "1" beside padded " 3 " shows that saving untouched values keeps each text exactly
    // as read.
    file.snowdensity = "1";
    file.snowarea = " 3 ";
    // The comma operator opens the form first, then reads the file that open() wrote.
    const std::string before = (open(), configText());
    forms->find<Form22>()->Command1->click();
    EXPECT_EQ(configText(), before);
}

TEST_F(SnowOptionsWindowTest, CancelTheCloseBoxAndEscapePutBackWhatWasThere)
{
    for (const char* way : {"Cancel", "close box", "Escape"}) {
        SCOPED_TRACE(way);
        Form22& f = open();
        activate(f);
        const std::string before = configText();
        f.Check(10)->click();
        f.Check(5)->click();
        // way is compared through std::string so the texts, not the pointers, are matched.
        if (way == std::string("close box"))
            f.close();
        else if (way == std::string("Escape")) {
            f.Check(5)->setFocus();
            pressKey(f, Qt::Key_Escape);
        }
        else
            f.Command2->click();
        processDeletions();
        EXPECT_FALSE(forms->isLoaded<Form22>());
        EXPECT_EQ(configText(), before);
        // Density returns to " 2 " and airport to " 3 ", although boxes 10 and 5 were clicked
        // before leaving.
        EXPECT_EQ(state.settings.snowdensity, SettingValue(" 2 "));  // the text read at Load
        EXPECT_EQ(state.settings.snowatairport, SettingValue(" 3 "));
    }
}

TEST_F(SnowOptionsWindowTest, WithoutADestinationTheDestinationBoxesAreOff)
{
    // With airport setting "a" the destination boxes are disabled and box 4 is checked, though the
    // file holds airport value 3; a red hint appears in Label1.
    file.airportsetting = "a";
    Form22& f = open();
    EXPECT_FALSE(f.Check(5)->isEnabled());
    EXPECT_FALSE(f.Check(6)->isEnabled());
    EXPECT_TRUE(f.Check(4)->isChecked());
    EXPECT_EQ(f.Label1->text(), "Change Airport settings in BASIC WEATHER SETTINGS to have snow at destination airport...");
    EXPECT_EQ(f.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(SnowOptionsWindowTest, Screenshot)
{
    const char* folder = std::getenv("ZIRRAK_SCREENS");
    if (!folder)
        GTEST_SKIP() << "set ZIRRAK_SCREENS to save the screenshot";
    // The disabled destination boxes and the red hint are what the screenshot shows.
    file.airportsetting = "a";
    Form22& f = open();
    f.grab().save(QString(folder) + "/snow_options.png");
}

}  // namespace
}  // namespace zr
