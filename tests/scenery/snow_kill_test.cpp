// A placement killed at any of its writes leaves every snow file whole: as it was or wholly
// placed, never half written; and the next placement finishes the job and leaves nothing beside
// the files.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/binaryfile.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "scenery/snow_placement.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/snow_files.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using Files = std::array<std::string, 13>;  // schnee1..12 at 1..12

// One kill scenario: the group written to app.run.snowairport and the removal mode written to
// app.scenery.snowremovemode; the name goes to SCOPED_TRACE so a failure says which scenario it
// was.
struct KillCase {
    const char* name;
    int snowairport;
    int snowremovemode;
};

// Twelve sentinel-filled snow files and the state a placement starts from.
struct Scene {
    TempFolder tmp;
    // Members are built in declaration order, so tmp already exists when this initializer calls
    // tmp.path().
    fs::path sim = tmp.path() / "FS98";
    AppState app;

    // Every Scene starts from freshly written snow files and the same airports, so the reference
    // run and each killed run begin from equal inputs.
    explicit Scene(const KillCase& c)
    {
        writeSnowFiles(sim);
        app.programfolder = tmp.path();
        app.settings.fsdirectory = toWinPath(sim);
        app.settings.snowatairport = SettingValue::number(3);
        DistanceValues& d = app.airportchoice.distance;
        d.deplat = "N473015";
        d.deplon = "E0112000";
        d.destlat = "S334650";
        d.destlon = "E1511040";
        app.run.snowairport = c.snowairport;
        app.scenery.snowremovemode = c.snowremovemode;
    }
    // Any message the placement shows becomes an exception, so a placement that refuses or reports
    // an error cannot pass for a finished one.
    void place()
    {
        ScriptedUi ui;
        placesnowscenery(app, ui);
        if (!ui.shown.empty())
            throw std::runtime_error("the placement said: " + ui.shown[0].text);
    }
    // Index 0 stays empty; entries 1 to 12 hold the twelve snow files as strings, compared whole.
    Files files() const
    {
        Files f;
        for (int n = 1; n <= 12; ++n)
            f[static_cast<std::size_t>(n)] = readFile(snowFile(sim, n));
        return f;
    }
    // Every entry name in the snow folder, so a file left beside the twelve tiles shows up as an
    // extra name.
    std::set<std::string> namesInSnowFolder() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(snowFolder(sim)))
            names.insert(e.path().filename().string());
        return names;
    }
};

TEST(SnowPlacementKill, AKillAtAnyWriteLeavesEveryTileWholeAndTheNextPlacementFinishes)
{
    // The first case places the departure group; the second is a removal, which writes all twelve
    // files.
    const KillCase cases[] = {
        {"GO! places the departure group", 1, 0},
        {"Don't use snow parks both groups", 1, 1},
    };
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A run that is never killed gives the expected end state: the bytes before, the bytes
        // placed and the folder's names.
        Scene reference(c);
        const Files before = reference.files();
        reference.place();
        const Files placed = reference.files();
        const std::set<std::string> snowFiles = reference.namesInSnowFolder();
        int changedTiles = 0;
        for (int n = 1; n <= 12; ++n)
            changedTiles += placed[static_cast<std::size_t>(n)] != before[static_cast<std::size_t>(n)] ? 1 : 0;
        // The later checks need real changes to compare against; with fewer than six changed tiles
        // this case stops here.
        ASSERT_GE(changedTiles, 6);

        int kills = 0;
        bool killedBetweenTiles = false;
        // Kills at file change 1, then 2, 3 and so on, each time in a fresh Scene, until a run
        // reaches its end without being killed.
        for (int killAt = 1;; ++killAt) {
            SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
            Scene s(c);
            const KilledRun run = runKilledAtFileChange([&] { s.place(); }, killAt);
            const Files now = s.files();
            // Not killed means the placement finished before file change killAt, so every change
            // point has now been tried.
            if (!run.killed) {
                EXPECT_TRUE(now == placed) << "the placement that ran to its end placed something else";
                break;
            }
            ++kills;
            int placedTiles = 0;
            for (int n = 1; n <= 12; ++n) {
                const std::size_t i = static_cast<std::size_t>(n);
                // Each tile must equal either its bytes before or its fully placed bytes; anything
                // else is a partly written tile.
                const bool whole = now[i] == before[i] || now[i] == placed[i];
                ASSERT_TRUE(whole) << "schnee" << n << ".bgl is half written";
                placedTiles += now[i] != before[i] ? 1 : 0;
            }
            // Records that some kill landed after at least one changed tile was placed and before
            // the last, such as 2 of 6.
            killedBetweenTiles = killedBetweenTiles || (placedTiles > 0 && placedTiles < changedTiles);

            s.place();  // the next placement
            EXPECT_TRUE(s.files() == placed);
            // No temporary or backup file may remain: the folder must hold the same names as after
            // the undisturbed run.
            EXPECT_EQ(s.namesInSnowFolder(), snowFiles);
        }
        // kills counts the file changes one whole placement makes, since the loop stopped at the
        // first change number the placement never reached.
        EXPECT_GE(kills, changedTiles) << "each tile is written by at least one call";
        EXPECT_TRUE(killedBetweenTiles);
    }
}

}  // namespace
}  // namespace zr
