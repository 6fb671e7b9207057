/*
 * Tests CloudTextures::setcloudtexture, which turns a cloud-type request into a copy of one
 * FSClouds file over the simulator's CLOUDS.R8; the requests "wiederherst" and "wiederherstnachip"
 * copy the saved texture back instead. Before anything else is done, the texture in place is saved
 * to ZIRTEMP\CLOUDS.R8 along with a DUMMY.ZRC marker, and an existing saved texture is never
 * replaced. The file a request picks depends on which of three kinds of set the FSClouds folder
 * holds (the fixture's kinds 'A', 'B' and 'C'); some requests draw from the scripted random source
 * to choose between two files. Refusals (empty folder settings, nothing to save, a write that runs
 * out of room) leave CLOUDS.R8 and the current-texture setting as they were and show a message,
 * once per run while live updating is on.
 */
#include "scenery/cloud_textures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// The name of the texture the fixture puts in CLOUDS.R8, compared with what clouds() and backup()
// read.
const std::string original(originalTextureName);

// Files larger than this cannot be written while it holds (a full disk, as far as a write
// can tell); restored at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process; with the
        // signal ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // The old limits are kept for the destructor. Only the soft limit is lowered, so it can be
        // raised back without privileges.
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// A program folder with zirrak26.cfg, the simulator's texture folder FS98\texture holding the
// original CLOUDS.R8, and an FSClouds folder; settings point at both.
class CloudTexturesTest : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    ScriptedRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    // Declared after state, ui, rng and clock, so all four exist when textures is constructed from
    // them.
    CloudTextures textures{state, ui, rng, clock};
    fs::path textureFolder;
    fs::path fsclouds;

    void SetUp() override
    {
        state.programfolder = tmp.path();
        textureFolder = tmp.path() / "FS98" / "texture";
        fsclouds = tmp.path() / "FSCLOUDS";
        writeSimulatorTexture(textureFolder);
        state.settings.fstexturedir = toWinPath(textureFolder);
        state.settings.fscloudsdir = toWinPath(fsclouds);
        state.settings.currentcloudtexture = "(FS default)";
        // Written so that the marker test can compare DUMMY.ZRC with the configuration file.
        writeConfigFile(configPath(tmp.path()), state.settings);
    }

    std::string clouds() const { return textureName(readFile(textureFolder / "CLOUDS.R8")); }
    std::string backup() const
    {
        const fs::path file = textureFolder / "ZIRTEMP" / "CLOUDS.R8";
        // "(none)" lets tests tell a missing saved copy from any texture name.
        return fs::exists(file) ? textureName(readFile(file)) : "(none)";
    }
    bool marker() const { return fs::exists(textureFolder / "ZIRTEMP" / "DUMMY.ZRC"); }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : ui.shown)
            texts.push_back(shown.text);
        return texts;
    }
    // Passes the text unchanged. Going by the tests, the result is false only when the request is
    // refused; a request that copies nothing can still return true.
    bool request(const std::string& text) { return textures.setcloudtexture(text); }
};

// Saves the original, writes the marker, copies cir.cld, stores "cir" as the current texture and
// the request text as the weather's cloud texture, all without a message.
TEST_F(CloudTexturesTest, FirstSwitchSavesTheTextureInPlaceThenCopiesTheSetTexture)
{
    writeFsCloudsSet(fsclouds, 'A');
    EXPECT_TRUE(request("cirrus"));
    EXPECT_EQ(backup(), original);
    ASSERT_TRUE(marker());
    EXPECT_EQ(readFile(textureFolder / "ZIRTEMP" / "DUMMY.ZRC"), readFile(configPath(tmp.path())));
    EXPECT_EQ(clouds(), "cir.cld");
    EXPECT_EQ(state.settings.currentcloudtexture, "cir");
    EXPECT_EQ(state.weather.current.cloudtexture, "cirrus");
    EXPECT_TRUE(ui.shown.empty());
    // Nothing but the texture and the saved copy: no temporary file is left behind.
    std::vector<std::string> names;
    // Only CLOUDS.R8 and ZIRTEMP may remain, so any temporary file used while copying must be
    // gone.
    for (const auto& entry : fs::directory_iterator(textureFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CLOUDS.R8", "ZIRTEMP"}));
}

// Every request in every kind of installation: the file copied (none: CLOUDS.R8 and the
// current texture stay), the name kept, the precipitation flag and the messages.
struct SwitchCase {
    char set;
    const char* request;
    double draw;         // the random number of a pick between two files
    const char* copied;  // nullptr: no copy
    // Expected current-texture setting afterwards.
    const char* name;
    // Expected precipitation flag afterwards.
    int precipitation;
    // Texts expected from the UI, in order.
    std::vector<std::string> messages;
};

// Short names for the table below.
const std::string M1(multiLayerDoneMessage), M2(multiLayerOnlyProMessage), M5(noProSetMessage);

TEST_F(CloudTexturesTest, EachRequestCopiesThePartOfItsSet)
{
    const std::vector<SwitchCase> cases = {
        {'A', "jet trails", 0, "jstr.cld", "jstr", 0, {}},
        {'A', "cirrus", 0, "cir.cld", "cir", 0, {}},
        {'A', "cirrostratus", 0, "cird.cld", "cird", 0, {}},
        {'A', "cirrocumulus", 0, "cirrus.cld", "cirrus", 0, {}},
        {'A', "altostratus", 0.2, "dense.cld", "dense", 1, {}},
        {'A', "altostratus", 0.7, "frontb.cld", "frontb", 1, {}},
        {'A', "altocumulus", 0, "frontw.cld", "frontw", 0, {}},
        {'A', "stratocumulus", 0, "front.cld", "front", 0, {}},
        {'A', "nimbostratus", 0, "ovcg.cld", "ovcg", 1, {}},
        {'A', "stratus", 0.4, "ovcb.cld", "ovcb", 1, {}},
        {'A', "stratus", 0.5, "ovcw.cld", "ovcw", 1, {}},
        {'A', "cumulus", 0.1, "med.cld", "med", 0, {}},
        {'A', "cumulus", 0.9, "light.cld", "light", 0, {}},
        {'A', "multi", 0, "MULTI.CLD", "multi", 0, {M1}},
        {'A', "Cumulus", 0, "jstr.cld", "jstr", 0, {}},  // any other text, compared exactly
        {'A', "", 0, "jstr.cld", "jstr", 0, {}},
        {'B', "jet trails", 0, nullptr, "(FS default)", 0, {}},
        {'B', "cirrus", 0, "CIR.CLD", "cir", 0, {}},
        {'B', "cirrostratus", 0, "CIRD.CLD", "cird", 0, {}},
        {'B', "cirrocumulus", 0, "CCIR.CLD", "ccir", 0, {}},
        {'B', "altostratus", 0, "OVCB.CLD", "ovcb", 1, {}},
        {'B', "altocumulus", 0, "MED.CLD", "med", 0, {}},
        {'B', "stratocumulus", 0, "DENSE.CLD", "dense", 0, {}},
        {'B', "nimbostratus", 0, "OVCG.CLD", "ovcg", 1, {}},
        {'B', "stratus", 0, "OVCB.CLD", "ovcb", 1, {}},
        {'B', "cumulus", 0, "STORM.CLD", "storm", 0, {}},
        {'B', "multi", 0, "MULTI.CLD", "multi", 0, {M1}},
        {'B', "fog", 0, nullptr, "(FS default)", 0, {}},
        {'C', "jet trails", 0, nullptr, "(FS default)", 0, {M5}},
        {'C', "cirrus", 0, "LIGHT.CLD", "light", 0, {M5}},
        {'C', "cirrostratus", 0, "MED.CLD", "med", 0, {M5}},
        {'C', "cirrocumulus", 0, "DENSE.CLD", "dense", 0, {M5}},
        {'C', "altostratus", 0, "OVCB.CLD", "ovcb", 1, {M5}},
        {'C', "altocumulus", 0, "MED.CLD", "med", 0, {M5}},
        {'C', "stratocumulus", 0, "DENSE.CLD", "dense", 0, {M5}},
        {'C', "nimbostratus", 0, "OVCG.CLD", "ovcg", 1, {M5}},
        {'C', "stratus", 0, "OVCB.CLD", "ovcb", 1, {M5}},
        {'C', "cumulus", 0, "STORM.CLD", "storm", 0, {M5}},
        {'C', "multi", 0, nullptr, "(FS default)", 0, {M5, M2}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.set) + " " + c.request);
        fs::remove_all(fsclouds);
        writeFsCloudsSet(fsclouds, c.set);
        writeSimulatorTexture(textureFolder);
        ui.shown.clear();
        // Reset for each case so that a copy that does not happen shows as "(FS default)" and 0.
        state.settings.currentcloudtexture = "(FS default)";
        state.scenery.precipitationtexture = 0;
        // A fresh source holding only this case's single draw.
        rng = ScriptedRandom{c.draw};
        EXPECT_TRUE(request(c.request));
        EXPECT_EQ(clouds(), c.copied ? c.copied : original);
        EXPECT_EQ(state.settings.currentcloudtexture, c.name);
        EXPECT_EQ(state.scenery.precipitationtexture, c.precipitation);
        EXPECT_EQ(messages(), c.messages);
        for (const auto& shown : ui.shown) {
            EXPECT_EQ(shown.title, "ZIRRAK (Version 2.6)");
            EXPECT_EQ(shown.icon, Icon::Information);
        }
        // Only "stratus" in the first kind reseeds, and only a pick between two files draws.
        EXPECT_EQ(rng.reseeds(), c.set == 'A' && std::string(c.request) == "stratus" ? 1 : 0);
        EXPECT_EQ(rng.remaining(), c.draw != 0 || (c.set == 'A' && std::string(c.request) == "stratus") ? 0u : 1u);
    }
}

// The flag starts at 1 and survives a non-precipitation texture: switching only ever sets it,
// never clears it.
TEST_F(CloudTexturesTest, PrecipitationIsOnlyEverSetBySwitching)
{
    writeFsCloudsSet(fsclouds, 'B');
    state.scenery.precipitationtexture = 1;
    request("cumulus");
    EXPECT_EQ(state.scenery.precipitationtexture, 1);
}

// A texture copied in by hand is not saved over the ZIRTEMP copy.
TEST_F(CloudTexturesTest, TheFirstSavedTextureStaysWhateverComesLater)
{
    writeFsCloudsSet(fsclouds, 'A');
    request("cirrus");
    // The user copies another texture by hand; the program switches again.
    writeFile(textureFolder / "CLOUDS.R8", textureBytes("copied by hand"));
    request("nimbostratus");
    EXPECT_EQ(clouds(), "ovcg.cld");
    EXPECT_EQ(backup(), original);
}

// An existing ZIRTEMP\CLOUDS.R8 is kept, the missing marker is added, and restore brings back that
// kept texture.
TEST_F(CloudTexturesTest, AnExistingSavedTextureIsNeverReplaced)
{
    writeFsCloudsSet(fsclouds, 'A');
    // Saved earlier, the marker lost: the saved texture is kept and the marker written.
    fs::create_directories(textureFolder / "ZIRTEMP");
    writeFile(textureFolder / "ZIRTEMP" / "CLOUDS.R8", textureBytes("saved earlier"));
    request("cirrus");
    EXPECT_EQ(backup(), "saved earlier");
    EXPECT_TRUE(marker());
    request("wiederherst");
    EXPECT_EQ(clouds(), "saved earlier");
}

// A marker alone does not count as a save: the original is saved before the switch and comes back
// on restore.
TEST_F(CloudTexturesTest, AMarkerWithoutASavedTextureGetsOneBeforeTheSwitch)
{
    writeFsCloudsSet(fsclouds, 'A');
    fs::create_directories(textureFolder / "ZIRTEMP");
    writeFile(textureFolder / "ZIRTEMP" / "DUMMY.ZRC", "marker only");
    request("cirrus");
    EXPECT_EQ(backup(), original);
    request("wiederherst");
    EXPECT_EQ(clouds(), original);
}

struct RestoreCase {
    const char* request;
    std::string message;
};

// Both restore requests, with every kind of set, bring back the original, keep the saved copy and
// show only their own message, without the set message M5 even for kind C.
TEST_F(CloudTexturesTest, RestoreBringsBackTheSavedTextureAndSaysSo)
{
    for (const RestoreCase& c : {RestoreCase{"wiederherst", std::string(restoredMessage)},
                                 RestoreCase{"wiederherstnachip", std::string(restoredAfterLiveMessage)}}) {
        SCOPED_TRACE(c.request);
        for (char set : {'A', 'B', 'C'}) {
            fs::remove_all(fsclouds);
            writeFsCloudsSet(fsclouds, set);
            request("nimbostratus");
            // Kind A's files have lower-case names, kinds B and C upper-case ones.
            ASSERT_EQ(clouds(), set == 'A' ? "ovcg.cld" : "OVCG.CLD");
            ui.shown.clear();
            EXPECT_TRUE(request(c.request));
            EXPECT_EQ(clouds(), original);
            EXPECT_EQ(backup(), original);  // the saved texture stays
            EXPECT_EQ(state.settings.currentcloudtexture, "(FS default)");
            EXPECT_EQ(messages(), std::vector<std::string>{c.message});  // no set message
            EXPECT_EQ(ui.shown[0].title, "ZIRRAK (Version 2.6)");
        }
    }
}

// Even a restore first saves the texture in place, then leaves CLOUDS.R8 as it is.
TEST_F(CloudTexturesTest, RestoreBeforeAnySwitchSavesTheTextureInPlaceAndLeavesIt)
{
    writeFsCloudsSet(fsclouds, 'B');
    EXPECT_TRUE(request("wiederherst"));
    EXPECT_EQ(clouds(), original);
    EXPECT_EQ(backup(), original);
    EXPECT_EQ(state.settings.currentcloudtexture, "(FS default)");
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(restoredMessage)});
}

// A restore needs only the texture folder and the saved copy.
TEST_F(CloudTexturesTest, RestoreWorksAfterTheFsCloudsFolderIsGone)
{
    writeFsCloudsSet(fsclouds, 'A');
    request("stratocumulus");
    fs::remove_all(fsclouds);
    EXPECT_TRUE(request("wiederherstnachip"));
    EXPECT_EQ(clouds(), original);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(restoredAfterLiveMessage)});
}

// With no usable set, whether or not the folder exists, the request fails, shows M5 and then a
// critical noSetMessage, and keeps the current texture "cir".
TEST_F(CloudTexturesTest, WithoutAnySetNothingIsCopiedAndBothMessagesShow)
{
    for (bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere);
        fs::remove_all(fsclouds);
        if (folderThere) {
            fs::create_directories(fsclouds);
            writeFile(fsclouds / "readme.txt", "no textures here");
        }
        ui.shown.clear();
        state.settings.currentcloudtexture = "cir";
        EXPECT_FALSE(request("cirrus"));
        EXPECT_EQ(clouds(), original);
        EXPECT_EQ(state.settings.currentcloudtexture, "cir");
        EXPECT_EQ(messages(), (std::vector<std::string>{M5, std::string(noSetMessage)}));
        EXPECT_EQ(ui.shown[1].icon, Icon::Critical);
    }
}

// A file of the set that is missing counts as the set's marker failing: the next kind is tried.
TEST_F(CloudTexturesTest, AMissingFileOfTheSetFallsThroughToTheNextKind)
{
    writeFsCloudsSet(fsclouds, 'A');
    fs::remove(fsclouds / "ovcg.cld");
    // The first kind's folder also holds "cird.cld" (names match without regard to case), and
    // "OVCG.CLD" of the second kind is the same missing file: then the third kind, after M5.
    EXPECT_FALSE(request("nimbostratus"));
    EXPECT_EQ(clouds(), original);
    EXPECT_EQ(messages(), (std::vector<std::string>{M5, std::string(noSetMessage)}));

    // Without "frontw.cld" the folder counts as the second kind; its "CIR.CLD" is missing, so
    // the third kind (marked by "dense.cld") puts in "LIGHT.CLD".
    fs::remove(fsclouds / "frontw.cld");
    fs::remove(fsclouds / "cir.cld");
    ui.shown.clear();
    EXPECT_TRUE(request("cirrus"));
    // The lower-case file light.cld is found for "LIGHT.CLD", since names are matched without
    // regard to case.
    EXPECT_EQ(clouds(), "light.cld");
    EXPECT_EQ(state.settings.currentcloudtexture, "light");
    EXPECT_EQ(messages(), std::vector<std::string>{M5});
}

// The file on disk is "clouds.r8" and the setting says "TEXTURE" for the folder "texture". The
// copy goes into the existing clouds.r8 rather than making a new CLOUDS.R8.
TEST_F(CloudTexturesTest, FileNamesAreFoundWithoutRegardToCase)
{
    fs::remove(textureFolder / "CLOUDS.R8");
    writeSimulatorTexture(textureFolder, "clouds.r8");
    fs::create_directories(fsclouds);
    for (const std::string& file : fsCloudsSetFiles('A'))
        writeFile(fsclouds / upperCase(file), textureBytes(file));
    state.settings.fstexturedir = toWinPath(textureFolder.parent_path()) + "\\TEXTURE";  // "texture" on disk
    EXPECT_TRUE(request("altocumulus"));
    EXPECT_EQ(textureName(readFile(textureFolder / "clouds.r8")), "frontw.cld");
    EXPECT_FALSE(fs::exists(textureFolder / "CLOUDS.R8"));
    EXPECT_TRUE(request("wiederherst"));
    EXPECT_EQ(textureName(readFile(textureFolder / "clouds.r8")), original);
}

// Each empty setting is refused with a critical message before ZIRTEMP is made.
TEST_F(CloudTexturesTest, EmptyFolderSettingsAreRefusedWithAMessage)
{
    writeFsCloudsSet(fsclouds, 'A');
    struct Case {
        const char* what;
        std::string fstexturedir, fscloudsdir;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no texture folder", "", toWinPath(fsclouds), std::string(noTextureFolderMessage)},
        {"no FSClouds folder", toWinPath(textureFolder), "", std::string(noFsCloudsFolderMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        state.settings.fstexturedir = c.fstexturedir;
        state.settings.fscloudsdir = c.fscloudsdir;
        EXPECT_FALSE(request("cirrus"));
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(ui.shown[0].icon, Icon::Critical);
        EXPECT_EQ(clouds(), original);
        EXPECT_FALSE(fs::exists(textureFolder / "ZIRTEMP"));
    }
    // An empty folder setting must not be taken as the root folder.
    EXPECT_FALSE(fs::exists("/ZIRTEMP"));
    EXPECT_FALSE(fs::exists("/CLOUDS.R8"));
    // Without a texture folder nothing was ever changed: a restore has nothing to do.
    state.settings.fstexturedir = "";
    ui.shown.clear();
    state.settings.currentcloudtexture = "cir";
    EXPECT_TRUE(request("wiederherst"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(state.settings.currentcloudtexture, "cir");
}

// Three ways the save of the texture in place fails. Each leaves the switch undone with one
// critical message; a following restore also fails, and the current texture stays "cir".
TEST_F(CloudTexturesTest, NoSavedTextureMeansNoSwitch)
{
    writeFsCloudsSet(fsclouds, 'A');
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no CLOUDS.R8 in the texture folder", [&] { fs::remove(textureFolder / "CLOUDS.R8"); }},
        {"ZIRTEMP cannot be made", [&] { writeFile(textureFolder / "ZIRTEMP", "a file in the way"); }},
        {"ZIRTEMP holds a folder named CLOUDS.R8",
         [&] { fs::create_directories(textureFolder / "ZIRTEMP" / "CLOUDS.R8" / "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(textureFolder);
        writeSimulatorTexture(textureFolder);
        c.arrange();
        ui.shown.clear();
        state.settings.currentcloudtexture = "(FS default)";
        EXPECT_FALSE(request("cirrus"));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text.rfind("Cannot save the Flight Simulator cloud texture ", 0), 0u);
        EXPECT_EQ(ui.shown[0].icon, Icon::Critical);
        const bool cloudsThere = fs::exists(textureFolder / "CLOUDS.R8");
        // In the first case CLOUDS.R8 was removed, so it is checked only when it is there.
        if (cloudsThere) {
            EXPECT_EQ(clouds(), original);
        }
        EXPECT_EQ(state.settings.currentcloudtexture, "(FS default)");
        // A restore cannot be made either, and nothing calls the texture the default one.
        state.settings.currentcloudtexture = "cir";
        ui.shown.clear();
        EXPECT_FALSE(request("wiederherst"));
        EXPECT_EQ(state.settings.currentcloudtexture, "cir");
        EXPECT_EQ(ui.shown.size(), 1u);
    }
}

// A 1000-byte limit makes every texture copy fail here, which the test relies on; each block lifts
// the limit at its closing brace.
TEST_F(CloudTexturesTest, AFailingCopyLosesNothing)
{
    writeFsCloudsSet(fsclouds, 'A');
    {
        // The saved copy cannot be written: no switch, the texture in place untouched.
        FileSizeLimit full(1000);
        EXPECT_FALSE(request("cirrus"));
    }
    EXPECT_EQ(clouds(), original);
    EXPECT_EQ(backup(), "(none)");
    EXPECT_FALSE(marker());
    EXPECT_EQ(ui.shown.size(), 1u);

    // Once the limit is lifted, the save and the switch go through.
    EXPECT_TRUE(request("cirrus"));
    ui.shown.clear();
    {
        // The set texture cannot be written over CLOUDS.R8: it keeps the last texture.
        FileSizeLimit full(1000);
        // The copy over CLOUDS.R8 fails, so cir.cld, "cir" and the precipitation flag all stay,
        // and one message names the source and the target.
        EXPECT_FALSE(request("nimbostratus"));
    }
    EXPECT_EQ(clouds(), "cir.cld");
    EXPECT_EQ(backup(), original);
    EXPECT_EQ(state.settings.currentcloudtexture, "cir");
    EXPECT_EQ(state.scenery.precipitationtexture, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Cannot copy " + toWinPath(fsclouds) + "\\ovcg.cld to " + toWinPath(textureFolder) +
                                    "\\CLOUDS.R8! The cloud texture has not been changed.");
    ui.shown.clear();
    {
        FileSizeLimit full(1000);
        // A restore under the limit fails too and keeps cir.cld; once the limit is lifted it
        // succeeds.
        EXPECT_FALSE(request("wiederherst"));
    }
    EXPECT_EQ(clouds(), "cir.cld");
    EXPECT_EQ(state.settings.currentcloudtexture, "cir");
    EXPECT_TRUE(request("wiederherst"));
    EXPECT_EQ(clouds(), original);
    // No file named with a leading dot, as a killed or failed write would leave, may remain
    // anywhere under the texture folder.
    for (const auto& entry : fs::recursive_directory_iterator(textureFolder))
        EXPECT_EQ(entry.path().filename().string()[0] == '.', false) << entry.path();
}

// The live run calls the switcher twice a pass: each message shows once per run.
TEST_F(CloudTexturesTest, DuringTheLiveRunEachMessageShowsOnce)
{
    writeFsCloudsSet(fsclouds, 'C');
    // While live updating is on, each message shows at most once, however many calls repeat it.
    state.run.liveupdating = 1;
    for (int i = 0; i < 4; ++i) {
        request("cumulus");
        request("multi");
    }
    EXPECT_EQ(messages(), (std::vector<std::string>{M5, M2}));
    fs::remove_all(fsclouds);
    for (int i = 0; i < 4; ++i)
        request("cumulus");
    EXPECT_EQ(messages(), (std::vector<std::string>{M5, M2, std::string(noSetMessage)}));
    // The restore message still shows during the live run.
    request("wiederherstnachip");
    EXPECT_EQ(ui.shown.back().text, restoredAfterLiveMessage);

    // Outside the live run every call tells the user.
    state.run.liveupdating = 0;
    ui.shown.clear();
    request("cumulus");
    request("cumulus");
    EXPECT_EQ(ui.shown.size(), 4u);
}

}  // namespace
}  // namespace zr
