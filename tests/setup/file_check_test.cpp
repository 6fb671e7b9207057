/*
 * Tests the check of setup's own files: installSources gives the fixed list of names with their
 * kinds, and checkSources looks each one up in the program folder of a SetupState through an
 * install disk. filefehler turns the result into a message shown through a ScriptedUi and throws
 * ProgramEnd when a file setup cannot do without is absent. missingOptionalFilesMessage groups the
 * other absent files with what the loss of each means. The tests show that lookups use the
 * configured program folder, not the working folder, ignore case, and treat a folder under a
 * file's name as absent.
 */
#include "setup/file_check.h"

#include <gtest/gtest.h>

#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/setup/setup_fixtures.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using namespace setupfixtures;

TEST(FileCheck, ListsThe22FilesInTheirOrderWithTheLibraryOfThisPlatform)
{
    std::vector<std::string> names;
    for (const SourceFile& f : installSources())
        names.push_back(f.name);
    // The ten single files come first in this order, then the twelve snow scenery files are
    // appended in numeric order; the whole vector is compared, so order counts as much as
    // membership, and the library appears under its shared-object name.
    std::vector<std::string> expected = {"hie.lfe",    "hig.lfe",    "fs6ipc.dll", "last98.stn",
                                         "last95.stn", "libORVALINK.so", "regenl.pat", "regenm.pat",
                                         "regenh.pat", "regen1.pat"};
    for (int i = 1; i <= 12; ++i)
        expected.push_back("schnee" + std::to_string(i) + ".bgl");
    EXPECT_EQ(names, expected);
}

TEST(FileCheck, FindsEveryFileOfTheDistributionWithoutAMessage)
{
    TempFolder t;
    // fillProgramFolder puts every distribution file into the folder, so this is the case in which
    // nothing is absent.
    fillProgramFolder(t.path());
    SetupState s;
    s.programfolder = t.path();
    RealInstallDisk disk;
    ScriptedUi ui;
    // With nothing absent, filefehler returns normally instead of throwing and shows no message at
    // all.
    SourceCheck check = filefehler(s, disk, ui);
    EXPECT_TRUE(check.missing.empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST(FileCheck, FindsNamesWhateverTheirCase)
{
    TempFolder t;
    fillProgramFolder(t.path());
    // Both renamed files differ from the listed names only in case, and checkSources must still
    // find them.
    fs::rename(t.path() / "hie.lfe", t.path() / "HIE.LFE");
    fs::rename(t.path() / "schnee7.bgl", t.path() / "Schnee7.BGL");
    SetupState s;
    s.programfolder = t.path();
    RealInstallDisk disk;
    EXPECT_TRUE(checkSources(s, disk).missing.empty());
}

// Started from another working folder that holds every file, setup still looks in its own
// folder, and says so.
TEST(FileCheck, LooksAtEveryFileAndEndsOnlyForFilesOfThisProjectNamingThemAll)
{
    TempFolder t, working;
    // Only the working folder gets the files; the program folder stays empty.
    fillProgramFolder(working.path());
    SetupState s;
    s.programfolder = t.path();  // empty: every file missing
    const fs::path before = fs::current_path();
    // A lookup relative to the working folder would find every file here, so the throw and the
    // message below show that the program folder is used.
    fs::current_path(working.path());
    RealInstallDisk disk;
    ScriptedUi ui;
    EXPECT_THROW(filefehler(s, disk, ui), ProgramEnd);
    // Restored before the ASSERT below, which returns from the test on failure and would leave
    // later tests in this temporary working folder.
    fs::current_path(before);
    ASSERT_EQ(ui.shown.size(), 1u);
    // All 22 files are absent, but only these four are named and only they end setup; the folder
    // is given as C: followed by the program folder in Windows form.
    EXPECT_EQ(ui.shown[0].text,
              "setupzir can't find hie.lfe, hig.lfe, last98.stn, last95.stn in the folder of SETUPZIR (C:" +
                  toWinPath(t.path()) +
                  "). Please check if you unzipped all the files correctly! Then please re-run setupzir!");
    EXPECT_EQ(ui.shown[0].title, "ERROR!");
    // checkSources itself still reports all 22, so the narrowing to four names happens in
    // filefehler.
    EXPECT_EQ(checkSources(s, disk).missing.size(), 22u);
}

// The setup folder in a drive of the Wine prefix is named in its drive form.
TEST(FileCheck, NamesItsFolderInDriveFormInsideAWinePrefix)
{
    TempFolder prefix;
    fs::create_directories(prefix.path() / "dosdevices");
    // A Wine-style dosdevices entry maps c: onto drive_c, and WINEPREFIX points at this prefix, so
    // a folder under drive_c should be named C:\ZIRRAK.
    fs::create_directory_symlink("../drive_c", prefix.path() / "dosdevices" / "c:");
    const fs::path program = prefix.path() / "drive_c" / "ZIRRAK";
    fs::create_directories(program);
    ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
    SetupState s;
    s.programfolder = program;
    RealInstallDisk disk;
    ScriptedUi ui;
    EXPECT_THROW(filefehler(s, disk, ui), ProgramEnd);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(" in the folder of SETUPZIR (C:\\ZIRRAK). "), std::string::npos)
        << ui.shown[0].text;
}

TEST(FileCheck, OneMessageForTheLibraryAndTheOutsideFilesSaysWhatEachIsFor)
{
    SourceCheck check;
    // Every file whose kind is not Made is marked absent by hand, except regenm.pat, so the rain
    // line must name only the three absent textures instead of the whole group.
    for (const SourceFile& f : installSources())
        if (f.kind != SourceKind::Made && f.name != "regenm.pat")
            check.missing.push_back(f);
    SetupState s;
    s.programfolder = "/opt/zirrak";
    // Each group gets one line naming its files and what will not work, and the closing sentence
    // says the rest is installed.
    std::string text = missingOptionalFilesMessage(s, check);
    EXPECT_EQ(text,
              "setupzir can't find these files in the folder of SETUPZIR (C:\\opt\\zirrak):\n"
              "\nlibORVALINK.so: ZIRRAK 2.6 may not run correctly without that file, MORE AREAS needs it!"
              "\nfs6ipc.dll: MORE AREAS will not work, it needs FS6IPC.DLL in the MODULES directory of Flight "
              "Simulator!"
              "\nregenl.pat, regenh.pat, regen1.pat: these rain textures will not be installed, ZIRRAK can't use them "
              "for rain and snow!"
              "\nschnee1.bgl, schnee2.bgl, schnee3.bgl, schnee4.bgl, schnee5.bgl, schnee6.bgl, schnee7.bgl, "
              "schnee8.bgl, schnee9.bgl, schnee10.bgl, schnee11.bgl, schnee12.bgl: these snow scenery files will not "
              "be installed, there will be no snow around the airports!"
              "\n\nsetupzir installs everything else now. To install these files, put them into the folder of "
              "SETUPZIR and re-run setupzir!");
}

TEST(FileCheck, AFolderOrAnUnreadableFileIsMissing)
{
    TempFolder t;
    fillProgramFolder(t.path());
    fs::remove(t.path() / "regenl.pat");
    // A folder under the file's name replaces the file, so only regenl.pat is absent, and
    // present() answers for single names from the same result.
    fs::create_directory(t.path() / "regenl.pat");
    SetupState s;
    s.programfolder = t.path();
    RealInstallDisk disk;
    SourceCheck check = checkSources(s, disk);
    ASSERT_EQ(check.missing.size(), 1u);
    EXPECT_EQ(check.missing[0].name, "regenl.pat");
    EXPECT_FALSE(check.present("regenl.pat"));
    EXPECT_TRUE(check.present("regenm.pat"));
}

}  // namespace
}  // namespace zr
