// A save of the configuration killed at any moment: the file is always whole, at most one
// temporary file is left behind, and the next save removes it.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "core/config.h"
#include "platform/atomicwrite.h"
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

TEST(ConfigSave, AKilledSaveLeavesAWholeFileAndAtMostOneTemporaryFile)
{
    TempFolder program;
    const fs::path file = configPath(program.path());
    SettingsRecord a, b;
    a.timesetting = "a";
    b.timesetting = "b";
    b.fileentry = std::string(64 * 1024, 'x');  // a long write, so that kills land inside it
    const std::string textA = formatConfig(a), textB = formatConfig(b);
    writeConfigFile(file, a);

    std::mt19937 random(26);
    std::uniform_int_distribution<int> pause(0, 4000);
    int leftBehind = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (int i = 0;; ++i)
                    writeConfigFile(file, i % 2 == 0 ? b : a);
            } catch (...) {
                ::_exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed in round " << round;

        const std::string now = readFile(file);
        ASSERT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes";
        const int temporaries = temporaryFiles(program.path());
        ASSERT_LE(temporaries, 1) << "round " << round;
        leftBehind += temporaries;
    }
    writeConfigFile(file, a);
    EXPECT_EQ(temporaryFiles(program.path()), 0);
    EXPECT_EQ(readFile(file), textA);
    RecordProperty("kills that left a temporary file", leftBehind);
}

}  // namespace
}  // namespace zr
