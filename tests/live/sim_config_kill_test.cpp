// The simulator's configuration file survives the program being killed at any file change of
// the edit: it holds the old or the new contents, never a part.
#include <gtest/gtest.h>

#include <string>

#include "live/sim_config_edit.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

TEST(SimConfigKill, AnEditKilledAtAnyFileChangeLeavesTheFileWhole)
{
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    const std::string body = "[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=LAST\r\n[Other]\r\nKEY=value\r\n";
    const std::string on = editSimConfigText(body, true);
    const std::string off = editSimConfigText(on, false);

    int kills = 0;
    int killedWhileWriting = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        TempFolder tmp;
        const fs::path file = tmp.file("fltsim98.cfg", body);
        const KilledRun run = runKilledAtFileChange(
            [&] {
                editSimConfigFile(file, true);
                editSimConfigFile(file, false);
            },
            killAt);
        const std::string now = readFile(file);
        if (!run.killed) {
            EXPECT_EQ(now, off);
            break;
        }
        ++kills;
        EXPECT_TRUE(now == body || now == on || now == off) << "a file of " << now.size() << " bytes";
        // A temporary file left beside it shows the kill came while the new contents were made.
        for (const auto& entry : fs::directory_iterator(tmp.path()))
            killedWhileWriting += entry.path() != file ? 1 : 0;
    }
    EXPECT_GE(kills, 6) << "each of the two edits writes, sets the permissions and renames";
    EXPECT_GT(killedWhileWriting, 0);
}

}  // namespace
}  // namespace zr
