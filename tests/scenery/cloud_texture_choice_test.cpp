/*
 * Tests the cloud-texture choice window: listing the FSClouds folder's texture files, showing the
 * description of a clicked file, copying the chosen texture over the simulator's CLOUDS.R8,
 * restoring the saved texture and opening help. Each test starts from a fixture that writes a
 * configuration file pointing at a first-kind FSClouds set and the simulator's texture folder, and
 * has the state read it. CloudTextureChoice does its copying through a real CloudTextures built on
 * the same state, scripted UI, random source and clock. Results are checked on disk (CLOUDS.R8,
 * the ZIRTEMP copy, the configuration file) and in the messages the scripted UI recorded. Tests
 * call load and then clickFile before change, because the selection is an index into the list that
 * load built.
 */
#include "scenery/cloud_texture_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_config.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "scenery/cloud_textures.h"
#include "tests/fixtures/awkward_names.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Serves as both seams that CloudTextureChoice takes, since it is passed twice to its constructor,
// and also as the seam readconfig takes. It records each help or update call by name, so a test
// can check which one was opened.
class RecordingSeams final : public CloudTextureChoiceSeams, public UpdateDialog, public CallRecorder {
public:
    void openHelp() override { record("help"); }
    void openUpdateDialog() override { record("update"); }
};

// The program folder with zirrak26.cfg pointing at an FSClouds folder of the first kind and at
// the simulator's texture folder; the state has read it.
class CloudTextureChoiceTest : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    ScriptedRandom rng;
    FixedClock clock;
    RecordingSeams seams;
    // choice takes textures in its constructor, and members are built in declaration order, so
    // textures must be declared before choice, and state, ui, rng and clock before both.
    CloudTextures textures{state, ui, rng, clock};
    CloudTextureChoice choice{state, ui, seams, textures, seams};
    fs::path textureFolder, fsclouds;
    // The settings record written in SetUp; tests copy it and change single fields to build the
    // configuration they expect after a change or restore.
    SettingsRecord file;

    void SetUp() override
    {
        state.programfolder = tmp.path();
        textureFolder = tmp.path() / "FS98" / "texture";
        fsclouds = tmp.path() / "FSCLOUDS";
        writeSimulatorTexture(textureFolder);
        writeFsCloudsSet(fsclouds, 'A');
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = "C:\\FS98";
        file.cloudsetting = "f";
        // Folder paths are stored in Windows form, and the expected messages below build their
        // paths with the same toWinPath.
        file.fscloudsdir = toWinPath(fsclouds);
        file.fstexturedir = toWinPath(textureFolder);
        // Tests expect this value back after a restore, and unchanged after any refused change.
        file.currentcloudtexture = "(FS default)";
        writeConfigFile(configPath(tmp.path()), file);
        // Fills state from the file just written, so state.settings and the file agree when each
        // test starts; config() comparisons then show whether an action rewrote the file.
        readconfig(state, seams);
    }
    std::string config() const { return readFile(configPath(tmp.path())); }
    // Name of the texture now in CLOUDS.R8, as textureName reads it from the file's bytes.
    std::string clouds() const { return textureName(readFile(textureFolder / "CLOUDS.R8")); }
    // Linear search with exact comparison, so "CIR.CLD" and "cir.cld" are different lines; -1 when
    // the name is not listed, which tests rule out with ASSERT before passing the index to
    // clickFile.
    int indexOf(const std::string& name) const
    {
        const auto& files = choice.view().File1;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i] == name)
                return static_cast<int>(i);
        return -1;
    }
};

// Only entries that are files with a .cld ending in either case are listed: readme.txt and the
// folder folder.cld are left out. The order ignores case, so "EXTRA.CLD" falls between "dense.cld"
// and "front.cld" (e before f), and "MULTI.CLD" between "med.cld" and "ovcb.cld".
TEST_F(CloudTextureChoiceTest, LoadListsTheTextureFilesOfTheFsCloudsFolder)
{
    writeFile(fsclouds / "readme.txt", "not a texture");
    writeFile(fsclouds / "EXTRA.CLD", textureBytes("EXTRA.CLD"));
    fs::create_directories(fsclouds / "folder.cld");
    choice.load();
    const std::vector<std::string> expected = {"ccir.cld",  "cir.cld",   "cird.cld",  "cirrus.cld", "dense.cld",
                                               "EXTRA.CLD", "front.cld", "frontb.cld", "frontw.cld", "jstr.cld",
                                               "light.cld", "med.cld",   "MULTI.CLD", "ovcb.cld",   "ovcg.cld",
                                               "ovcw.cld",  "storm.cld"};
    EXPECT_EQ(choice.view().File1, expected);
    // With nothing clicked yet, Command2 is off. Command3 is on here; the restore test shows it
    // off once the folder settings are cleared.
    EXPECT_FALSE(choice.view().Command2Enabled);
    EXPECT_TRUE(choice.view().Command3Enabled);
    EXPECT_EQ(choice.view().Label3,
              "Before you change cloud textures within ZIRRAK (Version 2.6) you should restore the default Flight "
              "Simulator settings with FSClouds batch files or SAM! If you haven't done this, please select CANCEL "
              "now!");
}

// Descriptions are looked up by the exact name. "MULTI.CLD" and "CIR.CLD" get "(no information)",
// while "cir.cld" gets its text.
TEST_F(CloudTextureChoiceTest, AClickShowsTheDescriptionOfTheExactName)
{
    writeFile(fsclouds / "CIR.CLD", textureBytes("CIR.CLD"));
    writeFile(fsclouds / "odd.cld", textureBytes("odd.cld"));
    choice.load();
    struct Case {
        const char* file;
        const char* shown;
    };
    const Case cases[] = {
        {"frontb.cld",
         "Incoming weather front, a broken band stretching across the sky. Recommended coverage setting is 7/8."},
        {"ovcg.cld", "Overcast type: grey style, recommended coverage setting is overcast."},
        {"MULTI.CLD", "(no information)"},  // the table holds "multi.cld"
        {"CIR.CLD", "(no information)"},
        {"odd.cld", "(no information)"},
        {"cir.cld",
         "Cirrus Clouds: Thin cirrus layer, looks fantastic in 3D and dawn!!! Recommended coverage setting: 7/8."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_GE(indexOf(c.file), 0);
        choice.clickFile(indexOf(c.file));
        EXPECT_EQ(choice.view().Label2, c.shown);
        EXPECT_TRUE(choice.view().Command2Enabled);
    }
    // An index past the end of the list leaves the selection on the last clicked line, cir.cld.
    choice.clickFile(999);  // no such line: nothing changes
    EXPECT_EQ(choice.view().selected, indexOf("cir.cld"));
}

// The first change copies the original CLOUDS.R8 into ZIRTEMP before copying frontb.cld, shows one
// DONE message, and writes the configuration. A second change must leave the ZIRTEMP copy alone,
// so that restore still brings back the original.
TEST_F(CloudTextureChoiceTest, ChangeSavesTheSimulatorsTextureFirstThenCopiesAndSaves)
{
    choice.load();
    choice.clickFile(indexOf("frontb.cld"));
    EXPECT_TRUE(choice.change());
    EXPECT_EQ(textureName(readFile(textureFolder / "ZIRTEMP" / "CLOUDS.R8")), originalTextureName);
    EXPECT_EQ(clouds(), "frontb.cld");
    ASSERT_EQ(ui.shown.size(), 1u);
    // The target in the message is the texture folder in Windows form followed by "\CLOUDS.R8".
    EXPECT_EQ(ui.shown[0].text, "DONE! frontb.cld copied to " + toWinPath(textureFolder) + "\\CLOUDS.R8");
    EXPECT_EQ(ui.shown[0].title, "DONE!");
    EXPECT_EQ(ui.shown[0].icon, Icon::Information);
    SettingsRecord expected = file;
    // The current texture is stored without its ".cld" ending; every other field stays as SetUp
    // wrote it.
    expected.currentcloudtexture = "frontb";
    EXPECT_EQ(config(), formatConfig(expected));

    // A second change keeps the first saved texture; restore brings back the original.
    choice.clickFile(indexOf("ovcw.cld"));
    EXPECT_TRUE(choice.change());
    EXPECT_EQ(clouds(), "ovcw.cld");
    choice.restore();
    EXPECT_EQ(clouds(), originalTextureName);
}

// Texture files renamed in other letters are listed as they are; one whose name the
// configuration file cannot hold as the current texture is refused before anything is copied.
TEST_F(CloudTextureChoiceTest, ATextureTheConfigurationCannotNameIsListedButNotCopied)
{
    // One Cyrillic name, one Chinese name and one Western European name.
    for (const char* name : {"облака.cld", "云.cld", "Wölkchen.cld"})
        writeFile(fsclouds / name, textureBytes(name));
    choice.load();
    const std::vector<std::string>& files = choice.view().File1;
    ASSERT_GE(files.size(), 3u);
    // The names whose first letter lies outside ASCII are expected last, Cyrillic before Chinese,
    // as their first UTF-8 bytes order them.
    EXPECT_EQ(std::vector<std::string>(files.end() - 2, files.end()), (std::vector<std::string>{"облака.cld", "云.cld"}));
    EXPECT_NE(indexOf("Wölkchen.cld"), -1);

    const std::string before = config();
    for (const char* name : {"облака.cld", "云.cld"}) {
        SCOPED_TRACE(name);
        ui.shown.clear();
        choice.clickFile(indexOf(name));
        EXPECT_EQ(choice.view().Label2, "(no information)");
        // The refusal comes before the save: change returns false, shows one warning, and not even
        // ZIRTEMP is made.
        EXPECT_FALSE(choice.change());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableTextureMessage(toWinPathUtf8(fsclouds / name), NameFault::Letters));
        // The message is flagged UTF-8 because the path it quotes keeps the name in UTF-8.
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
        EXPECT_EQ(clouds(), originalTextureName);
        EXPECT_FALSE(fs::exists(textureFolder / "ZIRTEMP"));
        EXPECT_EQ(config(), before);
        EXPECT_EQ(state.settings.currentcloudtexture, "(FS default)");
    }

    // A Western European name is stored in Windows-1252.
    ui.shown.clear();
    choice.clickFile(indexOf("Wölkchen.cld"));
    EXPECT_TRUE(choice.change());
    EXPECT_EQ(clouds(), "Wölkchen.cld");
    // Stored in Windows-1252, where ö is the single byte 0xF6: "Wölkchen" takes 8 bytes here but 9
    // in the UTF-8 file name.
    EXPECT_EQ(state.settings.currentcloudtexture, "W\xF6lkchen");
    ASSERT_EQ(ui.shown.size(), 1u);
    // The DONE message quotes the name in the same Windows-1252 form.
    EXPECT_EQ(ui.shown[0].text, "DONE! W\xF6lkchen.cld copied to " + toWinPath(textureFolder) + "\\CLOUDS.R8");
    SettingsRecord expected = file;
    expected.currentcloudtexture = "W\xF6lkchen";
    EXPECT_EQ(config(), formatConfig(expected));
}

// Textures of awkward names: the configuration file keeps only the name without ".cld", so a
// texture is named the current one only when that name, read back in the FSClouds folder,
// leads to the texture itself; otherwise the user is asked to rename it and nothing is copied.
TEST_F(CloudTextureChoiceTest, ATextureIsNamedCurrentOnlyWhenItsStoredNameLeadsBackToIt)
{
    // Only names matching *.cld are kept, since load lists no others and indexOf would not find
    // them.
    std::vector<fixtures::AwkwardName> names;
    for (const fixtures::AwkwardName& a : fixtures::awkwardNames(".cld"))
        if (matchesPattern(a.name, "*.cld"))  // the others are not listed
            names.push_back(a);
    // A space or a dot just before ".cld"; the test expects these to be stored and found again.
    names.push_back({"a name ending in a space", "space .cld", "", NameFault::None});
    names.push_back({"a name ending in a dot", "dot..cld", "", NameFault::None});
    // "b" + ".cld" read back would find the lower-case sibling b.cld instead of b.CLD, so this is
    // refused as NameFault::Another. In the next case, "c" + ".cld" finds c.cld itself, so that
    // one is accepted.
    names.push_back({"its ending in upper case beside the same name in lower case", "b.CLD", "b.cld",
                     NameFault::Another});
    names.push_back({"its ending in lower case beside the same name in upper case", "c.cld", "c.CLD",
                     NameFault::None});
    for (const fixtures::AwkwardName& a : names) {
        SCOPED_TRACE(a.why);
        for (const std::string& name : {a.name, a.sibling})
            if (!name.empty())
                writeFile(fsclouds / name, textureBytes(name));
        // Taken before load so the refusal branch can check that nothing changed.
        const std::string before = config(), texture = clouds();
        // Loaded on each pass because this pass's files were written after the previous load.
        choice.load();
        ASSERT_NE(indexOf(a.name), -1);
        ui.shown.clear();
        choice.clickFile(indexOf(a.name));
        if (a.fault == NameFault::None) {
            EXPECT_TRUE(choice.change());
            EXPECT_EQ(clouds(), a.name);
            // The name less its 4-byte ".cld" ending, converted to Windows-1252; for example
            // "space .cld" gives "space ".
            EXPECT_EQ(state.settings.currentcloudtexture, exactCp1252(a.name.substr(0, a.name.size() - 4)));
            // The stored folder, "\", the stored name and ".cld", resolved against the temporary
            // folder, must be the very file that was chosen.
            EXPECT_TRUE(fs::equivalent(
                resolveWinPath(state.settings.fscloudsdir + "\\" + state.settings.currentcloudtexture + ".cld",
                               tmp.path()),
                fsclouds / a.name));
        } else {
            EXPECT_FALSE(choice.change());
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, unstorableTextureMessage(toWinPathUtf8(fsclouds / a.name), a.fault));
            EXPECT_TRUE(ui.shown[0].utf8);
            EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
            EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
            EXPECT_EQ(clouds(), texture);
            EXPECT_EQ(config(), before);
        }
        // Removed after each pass so that the next pass lists only its own name, and no sibling is
        // left to change where a stored name leads.
        for (const std::string& name : {a.name, a.sibling})
            if (!name.empty())
                fs::remove(fsclouds / name);
    }
    // The refusal asks for the texture to be renamed, not for a folder to be chosen.
    EXPECT_EQ(unstorableTextureMessage("C:\\FSCLOUDS\\\xD0\x9F.cld", NameFault::Letters),
              "ZIRRAK can't store the name of  C:\\FSCLOUDS\\\xD0\x9F.cld  as the current texture in its "
              "configuration file, since the name uses letters the file cannot hold! Please rename the texture so "
              "that its name uses only Western European letters!");
    EXPECT_EQ(unstorableTextureMessage("C:\\FSCLOUDS\\b.CLD", NameFault::Another),
              "ZIRRAK can't store the name of  C:\\FSCLOUDS\\b.CLD  as the current texture in its configuration "
              "file, since read back from the file, where it stands without its ending, that name would lead to "
              "another texture! Please rename the texture!");
}

// With no CLOUDS.R8 there is nothing to save, so the change is refused. rfind(..., 0) == 0 checks
// that the message starts with the given text.
TEST_F(CloudTextureChoiceTest, WithoutASavedTextureNothingIsCopied)
{
    fs::remove(textureFolder / "CLOUDS.R8");
    const std::string before = config();
    choice.load();
    choice.clickFile(indexOf("cir.cld"));
    EXPECT_FALSE(choice.change());
    EXPECT_FALSE(fs::exists(textureFolder / "CLOUDS.R8"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("Cannot save the Flight Simulator cloud texture", 0), 0u);
    EXPECT_EQ(config(), before);
    EXPECT_EQ(state.settings.currentcloudtexture, "(FS default)");
}

// The file is deleted between the click and the change, so the copy fails; the original stays and
// the configuration is not rewritten.
TEST_F(CloudTextureChoiceTest, ATextureGoneSinceLoadIsReportedAndNothingChanges)
{
    choice.load();
    choice.clickFile(indexOf("jstr.cld"));
    fs::remove(fsclouds / "jstr.cld");
    const std::string before = config();
    EXPECT_FALSE(choice.change());
    EXPECT_EQ(clouds(), originalTextureName);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Cannot copy " + toWinPath(fsclouds / "jstr.cld") + " to " +
                                    toWinPath(textureFolder) +
                                    "\\CLOUDS.R8! The cloud texture has not been changed.");
    EXPECT_EQ(config(), before);
}

// After a change, restore brings back the original, clears both folder settings, sets the current
// texture to "(FS default)" and turns Command3 off.
TEST_F(CloudTextureChoiceTest, RestorePutsTheTextureBackAndStopsUsingFsClouds)
{
    choice.load();
    choice.clickFile(indexOf("dense.cld"));
    ASSERT_TRUE(choice.change());
    ui.shown.clear();

    choice.load();
    choice.restore();
    EXPECT_EQ(clouds(), originalTextureName);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, restoredMessage);
    SettingsRecord expected = file;
    expected.fscloudsdir = "";
    expected.fstexturedir = "";
    expected.currentcloudtexture = "(FS default)";
    EXPECT_EQ(config(), formatConfig(expected));
    EXPECT_EQ(state.modes.fscloudson, 0);  // read again
    EXPECT_FALSE(choice.view().Command3Enabled);

    // The window stays open: a change now has no folders to work with.
    ui.shown.clear();
    // The empty FSClouds setting is caught before any copy, and the configuration keeps its
    // restored form.
    choice.clickFile(indexOf("cir.cld"));
    EXPECT_FALSE(choice.change());
    EXPECT_EQ(clouds(), originalTextureName);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, noFsCloudsFolderMessage);
    EXPECT_EQ(config(), formatConfig(expected));
}

// ZIRTEMP is replaced by a plain file, so there is no saved texture and none can be made. The test
// expects dense.cld, the file, the settings and Command3 to stay as they were, with one message
// shown.
TEST_F(CloudTextureChoiceTest, ARestoreThatCannotBeDoneChangesNothing)
{
    choice.load();
    choice.clickFile(indexOf("dense.cld"));
    ASSERT_TRUE(choice.change());
    // The saved texture is gone and the texture folder cannot take a new one.
    fs::remove_all(textureFolder / "ZIRTEMP");
    writeFile(textureFolder / "ZIRTEMP", "a file in the way");
    const std::string before = config();
    ui.shown.clear();
    choice.restore();
    EXPECT_EQ(clouds(), "dense.cld");
    EXPECT_EQ(config(), before);
    EXPECT_EQ(state.settings.currentcloudtexture, "dense");
    EXPECT_EQ(state.settings.fscloudsdir, toWinPath(fsclouds));
    EXPECT_TRUE(choice.view().Command3Enabled);
    EXPECT_EQ(ui.shown.size(), 1u);
}

// Help sets topic 9 and goes through the seam exactly once; the update dialog is not opened.
TEST_F(CloudTextureChoiceTest, HelpShowsTopicNine)
{
    choice.help();
    EXPECT_EQ(state.helptopic, 9);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"help"});
}

}  // namespace
}  // namespace zr
