/*
 * Drives the cloud texture window (Form16) through a Program fixture that builds a demo simulator
 * folder, switches its configuration to cloud setting "f" with current texture "(FS default)", and
 * then builds ProgramWindows and RunCommands and runs startup. Each test opens the window, selects
 * rows of File1 and clicks buttons. It then checks the labels, whether the form is still loaded
 * after processDeletions, which texture CLOUDS.R8 now holds, and the saved configuration. Messages
 * never appear on screen; ScriptedUi collects them in ui.shown. Each loop iteration builds and
 * destroys its own Program, so no case sees another's files.
 */
#include "scenery/cloud_texture_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <memory>

#include "core/config.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "scenery/cloud_texture_choice.h"
#include "scenery/cloud_textures.h"
#include "shell/basic_settings_window.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"
#include "weather/area_window.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// The program's windows on the demo folder with FSClouds in use, as main builds them.
struct Program {
    TempFolder folder;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    // A fixed clock keeps any time-dependent output identical between runs.
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    FormRegistry forms;
    // Built in the constructor body only after the configuration file exists; commands holds a
    // reference to *windows, and being declared later it is destroyed first.
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<RunCommands> commands;
    fs::path textures;  // the demo simulator's texture folder
    // Sibling of the texture folder, derived in the constructor and stored in the settings as a
    // Windows path.
    fs::path fsclouds;

    Program()
    {
        TestApplication& app = testApplication();
        // Clears the program-end flag so a test sees only an ending caused by its own clicks.
        app.resetProgramEnd();
        app.setForms(&forms);
        // makeDemoFolder returns the demo settings; the lines below override only the cloud fields
        // before they are written.
        settings = makeDemoFolder(folder.path());
        textures = resolveWinPath(settings.fstexturedir, folder.path());
        // If textures is .../TEXTURE, fsclouds becomes .../FSCLOUDS beside it.
        fsclouds = textures.parent_path() / "FSCLOUDS";
        settings.fscloudsdir = toWinPath(fsclouds);
        settings.cloudsetting = "f";
        settings.currentcloudtexture = "(FS default)";
        // Written before the windows and commands are built, so the file on disk already carries
        // the cloud fields when startup runs.
        writeConfigFile(configPath(folder.path()), settings);
        state.programfolder = folder.path();
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, forms);
        commands = std::make_unique<RunCommands>(state, ui, clock, *windows);
        commands->startup();  // writes the configuration once
    }
    ~Program()
    {
        // Forms are unloaded and the registry detached before processDeletions, so deferred
        // deletions run while the registry member is still alive.
        forms.unloadAll();
        testApplication().setForms(nullptr);
        processDeletions();
    }
    std::string config() const { return readFile(configPath(folder.path())); }
    // Identifies the texture the simulator currently has from the contents of its CLOUDS.R8, not
    // from any file name.
    std::string clouds() const { return textureName(readFile(textures / "CLOUDS.R8")); }
    Form16& open()
    {
        windows->openCloudTextures();
        // Returns the form that openCloudTextures loaded into the registry.
        return *forms.find<Form16>();
    }
    // Linear search over File1 by exact text; returns -1 when absent, which callers reject with
    // ASSERT_GE.
    static int row(const Form16& f, const QString& name)
    {
        for (int i = 0; i < f.File1->count(); ++i)
            if (f.File1->item(i)->text() == name)
                return i;
        return -1;
    }
};

TEST(CloudTextureWindow, ShowsTheFsCloudsTexturesAndItsButtons)
{
    Program p;
    Form16& f = p.open();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Change Cloud Textures");
    // The list holds as many rows as fsCloudsSetFiles('A') has entries, starting with ccir.cld.
    EXPECT_EQ(f.File1->count(), static_cast<int>(fsCloudsSetFiles('A').size()));
    EXPECT_EQ(f.File1->item(0)->text(), "ccir.cld");
    EXPECT_EQ(f.Label4->text(), "(Click on file)");
    EXPECT_EQ(f.Label1->text(), "Information about the selected cloud texture:");
    EXPECT_TRUE(f.Label2->text().isEmpty());
    // The expected text is built from the data and size of cloudTextureWarning, decoded as UTF-8.
    EXPECT_EQ(f.Label3->text(), QString::fromUtf8(cloudTextureWarning.data(), int(cloudTextureWarning.size())));
    EXPECT_EQ(f.Command2->text(), "Change cloud texture to this FSClouds texture");
    // Change stays disabled until a file is selected; Restore is enabled from the start.
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_EQ(f.Command3->text(), "Restore default FS cloud texture");
    EXPECT_TRUE(f.Command3->isEnabled());
    EXPECT_EQ(f.Command1->text(), "Cancel");
    EXPECT_EQ(f.Command1->toolTip(), "No changes are made");
    EXPECT_EQ(f.Command4->text(), "?");
}

// Clicks and what they leave: the description shown, the texture in the simulator, the
// current texture in zirrak26.cfg and whether the window stays.
TEST(CloudTextureWindow, ClicksAndTheirValues)
{
    // One row per scenario. button is "none", "Change", "Cancel" or "Restore"; label is the
    // expected Label2 text; clouds is the texture expected in CLOUDS.R8; current is the saved
    // currentcloudtexture; stays says whether Form16 remains loaded.
    struct Case {
        const char* file;  // clicked in File1 (nullptr: none)
        const char* button;
        const char* label;
        const char* clouds;
        const char* current;
        bool stays;
    };
    // For example, Change on frontb.cld puts frontb.cld in the simulator and saves "frontb"
    // without its ending. MULTI.CLD keeps its upper case as "MULTI". Merely selecting storm.cld
    // changes nothing and leaves the window open.
    const Case cases[] = {
        {"storm.cld", "none",
         "Thunderstorm texture: You could use this as a normal cloud, too. Recommended coverage setting is 7/8.",
         "original CLOUDS.R8", "(FS default)", true},
        {"frontb.cld", "Change",
         "Incoming weather front, a broken band stretching across the sky. Recommended coverage setting is 7/8.",
         "frontb.cld", "frontb", false},
        {"MULTI.CLD", "Change", "(no information)", "MULTI.CLD", "MULTI", false},
        {"ovcg.cld", "Cancel", "Overcast type: grey style, recommended coverage setting is overcast.",
         "original CLOUDS.R8", "(FS default)", false},
        {nullptr, "Restore", "", "original CLOUDS.R8", "(FS default)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "-") + " " + c.button);
        // A fresh Program per case, so a texture changed by one case cannot leak into the next.
        Program p;
        Form16& f = p.open();
        if (c.file) {
            const int row = Program::row(f, c.file);
            ASSERT_GE(row, 0);
            // Selecting a row fills Label2 with the description and enables Change.
            f.File1->setCurrentRow(row);
            EXPECT_TRUE(f.Command2->isEnabled());
        }
        EXPECT_EQ(f.Label2->text().toStdString(), c.label);
        const std::string button = c.button;
        if (button == "Change")
            f.Command2->click();
        else if (button == "Cancel")
            f.Command1->click();
        else if (button == "Restore")
            f.Command3->click();
        // Lets a form closed by a button actually be deleted before isLoaded is asked.
        processDeletions();
        EXPECT_EQ(p.forms.isLoaded<Form16>(), c.stays);
        EXPECT_EQ(p.clouds(), c.clouds);
        SettingsRecord saved;
        readConfigFile(configPath(p.folder.path()), saved);
        EXPECT_EQ(saved.currentcloudtexture, c.current);
        // Restore shows exactly one message, clears both directory fields in the saved file and
        // then disables itself, while the window stays open.
        if (button == "Restore") {
            ASSERT_EQ(p.ui.shown.size(), 1u);
            EXPECT_EQ(p.ui.shown[0].text, restoredMessage);
            EXPECT_EQ(saved.fscloudsdir, "");
            EXPECT_EQ(saved.fstexturedir, "");
            EXPECT_FALSE(f.Command3->isEnabled());
        }
    }
}

TEST(CloudTextureWindow, CancelAndEscapeLeaveTheConfigurationAndTheTextureByteForByte)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        Program p;
        const std::string config = p.config();
        const std::string clouds = readFile(p.textures / "CLOUDS.R8");
        Form16& f = p.open();
        // Activating the form lets the Escape key press reach it.
        activate(f);
        f.File1->setCurrentRow(3);
        // Focus sits on the list, so Escape is handled by the form rather than by a focused
        // button.
        f.File1->setFocus();
        if (escape)
            pressKey(f, Qt::Key_Escape);
        else
            f.Command1->click();
        processDeletions();
        EXPECT_FALSE(p.forms.isLoaded<Form16>());
        EXPECT_EQ(p.config(), config);
        EXPECT_EQ(readFile(p.textures / "CLOUDS.R8"), clouds);
        // ZIRTEMP, where the GO test finds the original CLOUDS.R8 kept, must not be created by
        // merely opening and leaving the window.
        EXPECT_FALSE(fs::exists(p.textures / "ZIRTEMP"));
        EXPECT_TRUE(p.ui.shown.empty());
    }
}

// Textures of awkward names in the FSClouds folder: Change refuses one whose name, as the
// configuration file keeps it, would not lead back to it, asking for the texture to be renamed;
// the window stays and neither the texture nor the configuration changes. Others are taken.
TEST(CloudTextureWindow, ATextureWhoseStoredNameLeadsElsewhereIsRefusedWithTheWindowOpen)
{
    // why names the case for the trace; sibling, if not empty, is written beside file; fault is
    // the refusal expected, or None when Change should succeed.
    struct Case {
        const char* why;
        std::string file, sibling;
        NameFault fault;
    } cases[] = {
        {"a backslash", "back\\slash.cld", "", NameFault::Backslash},
        {"its ending in upper case beside the same name in lower case", "b.CLD", "b.cld", NameFault::Another},
        {"letters Windows-1252 cannot hold", "\xD0\x9E\xD0\xB1\xD0\xBB\xD0\xB0\xD0\xBA\xD0\xB0.cld", "",
         NameFault::Letters},
        {"a colon", "a:b.cld", "", NameFault::None},
        {"a name ending in a dot", "dot..cld", "", NameFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Program p;
        // textureBytes embeds the name, so clouds() can later tell which file was copied into the
        // simulator.
        for (const std::string& name : {c.file, c.sibling})
            if (!name.empty())
                writeFile(p.fsclouds / name, textureBytes(name));
        const std::string config = p.config();
        Form16& f = p.open();
        const int row = Program::row(f, QString::fromStdString(c.file));
        ASSERT_GE(row, 0);
        f.File1->setCurrentRow(row);
        f.Command2->click();
        processDeletions();
        // A refused texture must not end the program.
        EXPECT_FALSE(testApplication().programEnded());
        if (c.fault == NameFault::None) {
            EXPECT_FALSE(p.forms.isLoaded<Form16>());
            EXPECT_EQ(p.clouds(), c.file);
            continue;
        }
        ASSERT_EQ(p.ui.shown.size(), 1u);
        // The message is built from the file's Windows-style path and the fault, and must ask for
        // a rename.
        EXPECT_EQ(p.ui.shown[0].text, unstorableTextureMessage(toWinPathUtf8(p.fsclouds / c.file), c.fault));
        EXPECT_NE(p.ui.shown[0].text.find("Please rename the texture"), std::string::npos);
        // Sent as UTF-8 because the name may hold letters the Windows code page lacks.
        EXPECT_TRUE(p.ui.shown[0].utf8);
        EXPECT_TRUE(p.forms.isVisible<Form16>());
        EXPECT_EQ(p.clouds(), originalTextureName);
        EXPECT_EQ(p.config(), config);
    }
}

TEST(CloudTextureWindow, HelpShowsTopicNine)
{
    Program p;
    Form16& f = p.open();
    // The "?" button sets the help topic to 9.
    f.Command4->click();
    EXPECT_EQ(p.state.helptopic, 9);
}

// GO! with FSClouds textures: the area-1 generator's last step switches the demo simulator's
// texture; the area-1 window opens the texture window; Stop using FSClouds in the Basic
// Weather Settings puts the original back.
TEST(CloudTexturesInTheProgram, GoSwitchesTheTextureAndStopUsingFsCloudsPutsItBack)
{
    Program p;
    // GO runs the area-1 generator, whose last step copies the original CLOUDS.R8 into ZIRTEMP and
    // installs a cloud texture.
    p.commands->go();
    ASSERT_TRUE(p.forms.isVisible<Form6>());
    EXPECT_EQ(textureName(readFile(p.textures / "ZIRTEMP" / "CLOUDS.R8")), originalTextureName);
    const std::string current = p.state.settings.currentcloudtexture;
    ASSERT_NE(current, "(FS default)");
    // Compared in lower case because the stored name and the file's spelling may differ only in
    // case.
    EXPECT_EQ(lowerCase(p.clouds()), lowerCase(current + ".cld"));

    Form6& area1 = *p.forms.find<Form6>();
    // The area-1 window offers Command5 while a cloud texture is in use; clicking it opens Form16,
    // which Cancel then closes unchanged.
    ASSERT_TRUE(area1.Command5->isVisible());
    area1.Command5->click();
    ASSERT_TRUE(p.forms.isVisible<Form16>());
    p.forms.find<Form16>()->Command1->click();

    p.windows->openBasicSettings();
    Form4& settings = *p.forms.find<Form4>();
    ASSERT_TRUE(settings.Command3->isEnabled());
    // Earlier messages are dropped so only the one from Stop using FSClouds is counted.
    p.ui.shown.clear();
    settings.Command3->click();
    EXPECT_EQ(p.clouds(), originalTextureName);
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, restoredMessage);
    SettingsRecord saved;
    readConfigFile(configPath(p.folder.path()), saved);
    EXPECT_EQ(saved.fscloudsdir, "");
    EXPECT_EQ(saved.currentcloudtexture, "(FS default)");
}

TEST(CloudTextureWindow, Screenshot)
{
    const char* folder = std::getenv("ZIRRAK_SCREENS");
    // Skipped unless ZIRRAK_SCREENS names a folder to save into.
    if (!folder)
        GTEST_SKIP() << "set ZIRRAK_SCREENS to save the screenshot";
    Program p;
    Form16& f = p.open();
    // A file is selected so the saved image shows a description.
    f.File1->setCurrentRow(Program::row(f, "frontw.cld"));
    f.grab().save(QString(folder) + "/form16_cloud_textures.png");
}

}  // namespace
}  // namespace zr
