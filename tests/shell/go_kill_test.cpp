// GO! killed at any of its file changes leaves each file it replaces whole: the working
// situation file as it was or a whole copy of the start situation file, the rain texture as it
// was or the whole texture the snow density chooses; and the next GO! finishes the job.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/app_config.h"
#include "core/config.h"
#include "platform/ui.h"
#include "shell/run_commands.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/sim_folder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/recording_windows.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// What the last run left as the working file: shorter than the start situation file, so a
// copy cut short shows.
const std::string lastRunsWorkingFile(700, '\xEE');

// A simulator folder with snow density 2 set; the windows only record, so GO! changes just the
// files it copies.
struct GoScene {
    TempFolder tmp;
    SimFolder sim = makeSimFolder(tmp.path());
    AppState state;
    ScriptedUi ui;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    RecordingWindows windows;

    GoScene()
    {
        writeFile(sim.zirrakStn, lastRunsWorkingFile);
        state.programfolder = tmp.path() / "program";
        fs::create_directories(state.programfolder);
        SettingsRecord file;
        file.airportsetting = "a";
        file.areasetting = "a";
        file.snowdensity = " 2 ";
        file.sourcestnfile = sim.winRoot() + "\\PILOTS\\LAST.STN";
        file.targetstnfile = sim.winRoot() + "\\PILOTS\\ZIRRAK.STN";
        file.fs98setting = file.showersetting = "yes";
        file.ipcsetting = "no";
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = sim.winRoot();
        writeConfigFile(configPath(state.programfolder), file);
        readconfig(state, windows);
    }
    void go()
    {
        RunCommands commands(state, ui, clock, windows);
        commands.go();
    }
    std::string working() const { return readFile(sim.zirrakStn); }
    std::string rain() const { return readFile(sim.textures / "regen1.pat"); }
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const fs::path& folder : {sim.zirrakStn.parent_path(), sim.textures})
            for (const auto& e : fs::directory_iterator(folder))
                found.insert(e.path().filename().string());
        return found;
    }
};

TEST(GoKill, AKillAtAnyFileChangeLeavesTheWorkingFileAndTheRainTextureWhole)
{
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    GoScene reference;
    reference.go();
    ASSERT_EQ(reference.working(), lastStnBytes());
    ASSERT_EQ(reference.rain(), rainMedium);
    const std::set<std::string> names = reference.names();

    int kills = 0;
    bool killedBetweenTheCopies = false;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        GoScene s;
        const KilledRun run = runKilledAtFileChange([&] { s.go(); }, killAt);
        const std::string working = s.working();
        const std::string rain = s.rain();
        if (!run.killed) {
            EXPECT_EQ(working, lastStnBytes());
            EXPECT_EQ(rain, rainMedium);
            break;
        }
        ++kills;
        ASSERT_TRUE(working == lastRunsWorkingFile || working == lastStnBytes())
            << "the working file holds " << working.size() << " bytes";
        ASSERT_TRUE(rain == rainOriginal || rain == rainMedium) << "the rain texture holds '" << rain << "'";
        killedBetweenTheCopies = killedBetweenTheCopies || (working == lastStnBytes() && rain == rainOriginal);

        s.go();  // the next GO!
        EXPECT_EQ(s.working(), lastStnBytes());
        EXPECT_EQ(s.rain(), rainMedium);
        EXPECT_EQ(s.names(), names);
    }
    EXPECT_GE(kills, 2) << "each copy changes the file system at least once";
    EXPECT_TRUE(killedBetweenTheCopies);
}

}  // namespace
}  // namespace zr
