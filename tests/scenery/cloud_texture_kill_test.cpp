// The texture switch survives the program being killed at any point: the simulator's texture
// is always the original or one whole set texture, and a restore afterwards brings back the
// original byte for byte.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "scenery/cloud_textures.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Large textures, so that writing and flushing one takes a while.
constexpr std::size_t bigTexture = 1 << 20;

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

TEST(CloudTextureKill, ASwitchKilledAnywhereLeavesAWholeTextureAndTheOriginalComesBack)
{
    std::set<std::string> setTextures;
    for (const std::string& file : fsCloudsSetFiles('A'))
        setTextures.insert(file);
    const std::string original = textureBytes(originalTextureName, bigTexture);

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delayUs(0, 60000);
    int killedWhileWriting = 0;
    int killedBeforeTheFirstSave = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        TempFolder tmp;
        const fs::path textures = tmp.path() / "FS98" / "texture";
        const fs::path fsclouds = tmp.path() / "FSCLOUDS";
        writeSimulatorTexture(textures, "CLOUDS.R8", bigTexture);
        writeFsCloudsSet(fsclouds, 'A', bigTexture);
        AppState state;
        state.programfolder = tmp.path();
        state.settings.fstexturedir = toWinPath(textures);
        state.settings.fscloudsdir = toWinPath(fsclouds);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ScriptedUi ui;
            VbRandom rng;
            SystemClock clock;
            CloudTextures switcher(state, ui, rng, clock);
            const char* requests[] = {"cirrus", "altostratus", "wiederherst", "cumulus", "nimbostratus", "stratus"};
            for (int i = 0;; ++i)
                switcher.setcloudtexture(requests[i % 6]);
        }
        // The first rounds kill early, within the first save; the middle ones as soon as a write
        // is seen under way (so a slow build still kills inside writes); the last ones anywhere.
        if (round >= 8 && round < 16) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (temporaryFiles(textures) == 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        } else {
            const int delay = round < 8 ? delayUs(random) / 20 : delayUs(random);
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        const std::string now = readFile(textures / "CLOUDS.R8");
        const std::string name = textureName(now);
        EXPECT_TRUE(now == original || (setTextures.count(name) == 1 && now.size() == bigTexture))
            << "a texture of " << now.size() << " bytes named '" << name << "'";
        const fs::path saved = textures / "ZIRTEMP" / "CLOUDS.R8";
        if (fs::exists(saved))
            EXPECT_TRUE(readFile(saved) == original) << "the saved texture is not the original";
        else
            ++killedBeforeTheFirstSave;
        killedWhileWriting += temporaryFiles(textures) > 0 ? 1 : 0;

        // The program started again puts the original back.
        ScriptedUi ui;
        VbRandom rng;
        FixedClock clock;
        CloudTextures again(state, ui, rng, clock);
        EXPECT_TRUE(again.setcloudtexture(std::string(restoreRequest)));
        EXPECT_TRUE(readFile(textures / "CLOUDS.R8") == original) << "the restore did not bring back the original";
    }
    std::printf("of 24 kills, %d landed during a write and %d before the first save was whole\n",
                killedWhileWriting, killedBeforeTheFirstSave);
    EXPECT_GT(killedWhileWriting, 0) << "no kill landed during a write";
}

}  // namespace
}  // namespace zr
