// A save of the configuration killed at any of its file changes: the file is always whole,
// at most one temporary file is left behind, and the next save removes it.
#include <gtest/gtest.h>

#include "core/config.h"
#include "platform/atomicwrite.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

int temporaryFiles(const fs::path& folder)
{
    int count = 0;
    for (const auto& e : fs::directory_iterator(folder))
        count += isTemporaryName(e.path().filename().string(), configFileName) ? 1 : 0;
    return count;
}

TEST(ConfigSave, ASaveKilledAtAnyFileChangeLeavesAWholeFileAndTheNextSaveRemovesWhatItLeft)
{
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    SettingsRecord a, b;
    // They differ at the start and at the end, so that a file cut anywhere is neither.
    a.timesetting = "a";
    b.timesetting = "b";
    a.changefscfg = "no";
    b.changefscfg = "yes";
    const std::string textA = formatConfig(a), textB = formatConfig(b);

    int kills = 0;
    bool leftATemporaryFile = false;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        TempFolder program;
        const fs::path file = configPath(program.path());
        writeConfigFile(file, a);
        const KilledRun run = runKilledAtFileChange([&] { writeConfigFile(file, b); }, killAt);
        const std::string now = readFile(file);
        if (!run.killed) {
            EXPECT_EQ(now, textB);
            EXPECT_EQ(temporaryFiles(program.path()), 0);
            break;
        }
        ++kills;
        ASSERT_TRUE(now == textA || now == textB) << now.size() << " bytes";
        const int left = temporaryFiles(program.path());
        ASSERT_LE(left, 1);
        leftATemporaryFile = leftATemporaryFile || left == 1;

        writeConfigFile(file, a);  // the next save
        EXPECT_EQ(temporaryFiles(program.path()), 0);
        EXPECT_EQ(readFile(file), textA);
    }
    EXPECT_GE(kills, 3) << "the write, the permissions and the rename";
    EXPECT_TRUE(leftATemporaryFile) << "no kill landed while the new file was being made";
}

}  // namespace
}  // namespace zr
