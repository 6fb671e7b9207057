// The simulator's configuration file survives the program being killed in the middle of the
// edit: it holds the old or the new contents, never a part.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "live/sim_config_edit.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// The temporary file an edit writes before it replaces the original, if one is there.
bool temporaryFileThere(const fs::path& folder, const fs::path& file)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != file)
            return true;
    return false;
}

TEST(SimConfigKill, AnEditKilledWhileWritingLeavesTheFileWhole)
{
    TempFolder tmp;
    // Large, so that writing and flushing it take a while.
    std::string body = "[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=LAST\r\n";
    for (int i = 0; i < 30; ++i)
        body += "KEY" + std::to_string(i) + "=" + std::string(100000, static_cast<char>('a' + i % 26)) + "\r\n";
    const fs::path file = tmp.file("fltsim98.cfg", body);
    const std::string on = editSimConfigText(body, true);
    const std::string off = editSimConfigText(body, false);

    int killedWhileWriting = 0;
    for (int delayMs : {0, 1, 5, 20}) {
        SCOPED_TRACE(delayMs);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (;;) {
                    editSimConfigFile(file, true);
                    editSimConfigFile(file, false);
                }
            } catch (...) {
                _exit(1);
            }
        }
        // Kill once the edit has begun writing (or after 10 s at the latest).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!temporaryFileThere(tmp.path(), file) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        const std::string now = readFile(file);
        EXPECT_TRUE(now == body || now == on || now == off) << "a file of " << now.size() << " bytes";
        // A temporary file left beside it shows the kill came during a write.
        for (const auto& entry : fs::directory_iterator(tmp.path())) {
            if (entry.path() != file) {
                ++killedWhileWriting;
                fs::remove(entry.path());
            }
        }
    }
    EXPECT_GT(killedWhileWriting, 0) << "no kill landed during a write";
}

}  // namespace
}  // namespace zr
