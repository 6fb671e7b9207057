// The texture switch survives the program being killed at any of its file changes: the
// simulator's texture is always the original or one whole set texture, the saved texture is
// the original, and a restore afterwards brings back the original byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "scenery/cloud_textures.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Files a killed write leaves beside its target (named after it, starting with a dot).
int temporaryFiles(const fs::path& folder)
{
    int count = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string()[0] == '.')
            ++count;
    return count;
}

struct TextureScene {
    TempFolder tmp;
    fs::path textures = tmp.path() / "FS98" / "texture";
    fs::path fsclouds = tmp.path() / "FSCLOUDS";
    AppState state;

    TextureScene()
    {
        writeSimulatorTexture(textures, "CLOUDS.R8");
        writeFsCloudsSet(fsclouds, 'A');
        state.programfolder = tmp.path();
        state.settings.fstexturedir = toWinPath(textures);
        state.settings.fscloudsdir = toWinPath(fsclouds);
    }
    // The first save, a switch, a restore and another switch.
    void switchTextures()
    {
        ScriptedUi ui;
        VbRandom rng;
        FixedClock clock;
        CloudTextures switcher(state, ui, rng, clock);
        for (const char* request : {"cirrus", "altostratus", "wiederherst", "nimbostratus"})
            switcher.setcloudtexture(request);
    }
};

TEST(CloudTextureKill, ASwitchKilledAtAnyFileChangeLeavesAWholeTextureAndTheOriginalComesBack)
{
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    std::set<std::string> setTextures;
    for (const std::string& file : fsCloudsSetFiles('A'))
        setTextures.insert(file);
    const std::string original = textureBytes(originalTextureName);

    int kills = 0;
    int killedWhileWriting = 0;
    int killedBeforeTheFirstSave = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        TextureScene s;
        const KilledRun run = runKilledAtFileChange([&] { s.switchTextures(); }, killAt);
        const std::string now = readFile(s.textures / "CLOUDS.R8");
        const std::string name = textureName(now);
        if (!run.killed) {
            EXPECT_EQ(name, "ovcg.cld");
            break;
        }
        ++kills;
        EXPECT_TRUE(now == original || (setTextures.count(name) == 1 && now.size() == textureFixtureSize))
            << "a texture of " << now.size() << " bytes named '" << name << "'";
        const fs::path saved = s.textures / "ZIRTEMP" / "CLOUDS.R8";
        if (fs::exists(saved))
            EXPECT_TRUE(readFile(saved) == original) << "the saved texture is not the original";
        else
            ++killedBeforeTheFirstSave;
        killedWhileWriting += temporaryFiles(s.textures) > 0 ? 1 : 0;

        // The program started again puts the original back.
        ScriptedUi ui;
        VbRandom rng;
        FixedClock clock;
        CloudTextures again(s.state, ui, rng, clock);
        EXPECT_TRUE(again.setcloudtexture(std::string(restoreRequest)));
        EXPECT_TRUE(readFile(s.textures / "CLOUDS.R8") == original) << "the restore did not bring back the original";
    }
    EXPECT_GE(kills, 12) << "the save, the marker and three copies, each written, given its permissions, renamed";
    EXPECT_GT(killedWhileWriting, 0);
    EXPECT_GT(killedBeforeTheFirstSave, 0);
}

// Run as root on a user's simulator folder and killed at any file change until the saved
// texture's folder ZIRTEMP exists: that folder is there only as the user's, so the user's next
// switch saves the texture and switches, and nothing hidden is left.
TEST(CloudTextureKill, ASwitchAsRootKilledWhileMakingZirtempLeavesTheUserAWorkingSwitch)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand a folder to another user";
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    const std::string users = std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " ";
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        TextureScene s;
        ::chmod(s.tmp.path().c_str(), 0755);
        chownTree(s.tmp.path() / "FS98", otherUser, otherGroup);
        const KilledRun run = runKilledAtFileChange([&] { s.switchTextures(); }, killAt);
        ASSERT_TRUE(run.killed);
        ++kills;
        const fs::path zirtemp = s.textures / "ZIRTEMP";
        const bool made = fs::exists(zirtemp);
        if (made) {
            EXPECT_EQ(ownerAndMode(zirtemp).substr(0, users.size()), users);
        }
        const int said = runAsUser(otherUser, otherGroup, [&] {
            ScriptedUi ui;
            VbRandom rng;
            FixedClock clock;
            CloudTextures again(s.state, ui, rng, clock);
            const bool switched = again.setcloudtexture("cirrus");
            return switched && ui.shown.empty() ? 0 : 1;
        });
        EXPECT_EQ(said, 0) << "the user's switch failed";
        EXPECT_EQ(textureName(readFile(s.textures / "CLOUDS.R8")), "cir.cld");
        EXPECT_EQ(temporaryFiles(s.textures), 0);
        if (made)
            break;
    }
    EXPECT_GE(kills, 3) << "ZIRTEMP made under a hidden name, given its owner, renamed";
}

}  // namespace
}  // namespace zr
