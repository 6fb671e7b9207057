/*
 * Tests restoreSimulatorConfig, which copies the first backup fltsimNN.bwk back over fltsimNN.cfg
 * in the simulator folder, deletes the .bwk and leaves the .zir alone. Every run ends by throwing
 * ProgramEnd after one message titled "THAT'S ALL, FOLKS!". Restorable builds the folder and the
 * state and calls chooseRestore. Each test then restores on a real disk, or on a FaultyDisk that
 * fails writes, protects files or refuses deletes, and checks the message and the files. Further
 * tests cover the label, leaving without restoring, an install, restore and install cycle, and
 * messages under other locales.
 */
#include "setup/restore.h"

#include <gtest/gtest.h>

#include "setup/installation.h"
#include "tests/fixtures/test_locales.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/setup/setup_fixtures.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using namespace setupfixtures;

// A simulator folder after an installation: the configuration changed since, both backups there.
struct Restorable {
    TempFolder temp;
    fs::path sim;
    SetupState state;

    // The three files get different contents, so a test can tell which one ended up in the .cfg;
    // fs98setting is the old configuration's FS 98 entry, which chooseRestore reads.
    explicit Restorable(bool fs98 = true, const std::string& fs98setting = "yes")
    {
        const std::string n = fs98 ? "98" : "95";
        sim = makeSimulator(temp.path() / ("FS" + n), fs98);
        writeFile(sim / ("fltsim" + n + ".cfg"), "changed by ZIRRAK");
        writeFile(sim / ("fltsim" + n + ".bwk"), "the first backup");
        writeFile(sim / ("fltsim" + n + ".zir"), "the latest backup");
        state.programfolder = temp.path();
        // The configuration keeps Windows-style paths, so the folder is stored as toWinPath gives
        // it; failure messages quote this text.
        state.settings.fsdirectory = toWinPath(sim);
        state.settings.fs98setting = fs98setting;
        chooseRestore(state);
    }
};

void restore(Restorable& r, InstallDisk& disk, ScriptedUi& ui)
{
    // Success and failure both end the program, so the outcome is judged by the one message shown
    // and by the files.
    EXPECT_THROW(restoreSimulatorConfig(r.state, disk, ui), ProgramEnd);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "THAT'S ALL, FOLKS!");
}

struct RestoreCase {
    const char* name;
    bool fs98;
    const char* fs98setting;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreDone : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreDone, CopiesTheBwkBackOverTheCfgAndDeletesIt)
{
    const RestoreCase& c = GetParam();
    Restorable r(c.fs98, c.fs98setting);
    const std::string n = c.fs98 ? "98" : "95";
    RealInstallDisk disk;
    ScriptedUi ui;
    restore(r, disk, ui);
    EXPECT_EQ(ui.shown[0].text, "DONE!");
    EXPECT_EQ(readFile(r.sim / ("fltsim" + n + ".cfg")), "the first backup");
    EXPECT_FALSE(fs::exists(r.sim / ("fltsim" + n + ".bwk")));
    EXPECT_EQ(readFile(r.sim / ("fltsim" + n + ".zir")), "the latest backup");
}

// An FS 98 entry that is empty or in capitals still restores FLTSIM98 here, since chooseRestore
// keeps the simulator choice as it was for anything but yes or no.
INSTANTIATE_TEST_SUITE_P(, RestoreDone,
                         ::testing::Values(RestoreCase{"Fs98", true, "yes"}, RestoreCase{"Fs95", false, "no"},
                                           RestoreCase{"Fs98EntryMissing", true, ""},
                                           RestoreCase{"Fs98EntryOdd", true, "YES"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Restore, TheLabelAndExit)
{
    EXPECT_STREQ(restoreLabelText, "This program will restore your FLTSIMxx.CFG (not necessary, usually...)");
    ScriptedUi ui;
    // Leaving without a restore also ends the program, with its own text under the same title.
    EXPECT_THROW(leaveRestore(ui), ProgramEnd);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "WELL, IF YOU DON'T WANT TO....");
    EXPECT_EQ(ui.shown[0].title, "THAT'S ALL, FOLKS!");
}

// Failures: each says what happened; those before the copy change nothing.
struct RestoreFailure {
    const char* name;
    // Runs on the fixture and the disk before the snapshot is taken, so its own changes are not
    // counted as differences.
    std::function<void(Restorable&, FaultyDisk&)> arrange;
    std::string message;  // <FS> stands for the simulator folder's text
    // Whether the whole temporary folder must be exactly as it was; false only where the copy had
    // already happened.
    bool unchanged;
};

void PrintTo(const RestoreFailure& c, std::ostream* os) { *os << c.name; }

class RestoreFails : public ::testing::TestWithParam<RestoreFailure> {};

TEST_P(RestoreFails, SaysWhatHappened)
{
    const RestoreFailure& c = GetParam();
    Restorable r;
    FaultyDisk disk;
    c.arrange(r, disk);
    const Snapshot before = snapshot(r.temp.path());
    ScriptedUi ui;
    restore(r, disk, ui);
    std::string expected = c.message;
    // Each message holds exactly one <FS>, replaced by the folder text as the state holds it,
    // which for WrongFolderInTheOldConfiguration includes the appended part.
    expected.replace(expected.find("<FS>"), 4, r.state.settings.fsdirectory);
    EXPECT_EQ(ui.shown[0].text, expected);
    if (c.unchanged) {
        EXPECT_EQ(differences(before, snapshot(r.temp.path())), std::set<std::string>{});
    }
}

// NoBackup and WrongFolderInTheOldConfiguration fail before any copy: a configured folder that
// does not exist gives the same answer as a missing backup. failWriteAt 0 makes the first write
// fail. Paths put into the FaultyDisk sets are lexically normalised. Only OnlyTheDeleteFails
// leaves the folder changed, because the .cfg was already restored when deleting the .bwk failed.
INSTANTIATE_TEST_SUITE_P(
    , RestoreFails,
    ::testing::Values(
        RestoreFailure{"NoBackup", [](Restorable& r, FaultyDisk&) { fs::remove(r.sim / "fltsim98.bwk"); },
                       "COULDN'T FIND FLTSIM98.BWK in DIRECTORY:  <FS>", true},
        RestoreFailure{"WrongFolderInTheOldConfiguration",
                       [](Restorable& r, FaultyDisk&) { r.state.settings.fsdirectory += "\\ELSEWHERE"; },
                       "COULDN'T FIND FLTSIM98.BWK in DIRECTORY:  <FS>", true},
        RestoreFailure{"CopyFindsTheDiskFull", [](Restorable&, FaultyDisk& d) { d.failWriteAt = 0; },
                       "COULDN'T RESTORE FLTSIM98.CFG in DIRECTORY:  <FS>: the disk is full! Nothing has been changed.",
                       true},
        RestoreFailure{"ConfigWriteProtected",
                       [](Restorable& r, FaultyDisk& d) { d.readOnly.insert((r.sim / "fltsim98.cfg").lexically_normal()); },
                       "COULDN'T RESTORE FLTSIM98.CFG in DIRECTORY:  <FS>! FLTSIM98.CFG is write-protected. Nothing has "
                       "been changed.",
                       true},
        // By its permission bits, so that the super-user gets the same answer as a user.
        RestoreFailure{"ConfigAtMode444",
                       [](Restorable& r, FaultyDisk&) {
                           // Read-only for owner, group and others, set on the real file rather
                           // than through the FaultyDisk.
                           fs::permissions(r.sim / "fltsim98.cfg",
                                           fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                       },
                       "COULDN'T RESTORE FLTSIM98.CFG in DIRECTORY:  <FS>! FLTSIM98.CFG is write-protected. Nothing has "
                       "been changed.",
                       true},
        RestoreFailure{"OnlyTheDeleteFails",
                       [](Restorable& r, FaultyDisk& d) { d.undeletable.insert((r.sim / "fltsim98.bwk").lexically_normal()); },
                       "FLTSIM98.CFG HAS BEEN RESTORED, BUT FLTSIM98.BWK COULDN'T BE DELETED in DIRECTORY:  <FS>", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy puts the .bwk content into the .cfg, and the undeletable .bwk stays with that same
// content.
TEST(Restore, WhenOnlyTheDeleteFailsTheConfigurationIsRestored)
{
    Restorable r;
    FaultyDisk disk;
    disk.undeletable.insert((r.sim / "fltsim98.bwk").lexically_normal());
    ScriptedUi ui;
    restore(r, disk, ui);
    EXPECT_EQ(readFile(r.sim / "fltsim98.cfg"), "the first backup");
    EXPECT_EQ(readFile(r.sim / "fltsim98.bwk"), "the first backup");
}

TEST(Restore, TheNextInstallationMakesANewBwk)
{
    Installation in;
    RealInstallDisk disk;
    ScriptedUi first;
    EXPECT_THROW(installFiles(in.state, disk, first), ProgramEnd);
    writeFile(in.sim / "fltsim98.cfg", "changed after the first installation");
    ScriptedUi restoring;
    EXPECT_THROW(restoreSimulatorConfig(in.state, disk, restoring), ProgramEnd);
    // The .cfg holds simulatorConfigText(true) again, the content the first installation's backup
    // held.
    EXPECT_EQ(readFile(in.sim / "fltsim98.cfg"), simulatorConfigText(true));
    EXPECT_FALSE(fs::exists(in.sim / "fltsim98.bwk"));
    writeFile(in.sim / "fltsim98.cfg", "changed again");
    ScriptedUi second;
    // With the .bwk deleted by the restore, the second installation backs up the .cfg as it then
    // stands.
    EXPECT_THROW(installFiles(in.state, disk, second), ProgramEnd);
    EXPECT_EQ(readFile(in.sim / "fltsim98.bwk"), "changed again");
}

TEST(Restore, TheButtonFollowsTheOldConfiguration)
{
    // restoreCaption and oldBackup name FLTSIM98 for yes and FLTSIM95 for no; any other FS 98
    // entry gives neither, and chooseRestore then keeps the simulator choice already set.
    SetupState s;
    s.settings.fsdirectory = "\\FS";
    s.settings.fs98setting = "yes";
    EXPECT_EQ(restoreCaption(s), std::optional<std::string>("RESTORE FLTSIM98.CFG"));
    EXPECT_EQ(oldBackup(s)->filename(), "fltsim98.bwk");
    s.settings.fs98setting = "no";
    EXPECT_EQ(restoreCaption(s), std::optional<std::string>("RESTORE FLTSIM95.CFG"));
    EXPECT_EQ(oldBackup(s)->filename(), "fltsim95.bwk");
    s.settings.fs98setting = "";
    EXPECT_EQ(restoreCaption(s), std::nullopt);
    EXPECT_EQ(oldBackup(s), std::nullopt);
    s.setupsimulator = 1;
    chooseRestore(s);  // neither yes nor no: unchanged
    EXPECT_EQ(s.setupsimulator, 1);
}

// The system's reason in a message is English, as the message is, whatever the locale.
TEST(RestoreFailsUnderAnyLocale, TheSystemsReasonIsEnglish)
{
    // Runs under the C locale and then each comma locale in turn; an io_error write failure makes
    // the message carry the system's reason, which must read "Input/output error" under every one
    // of them.
    ZR_NEED_LOCALES(commaLocales);
    for (const std::string& name : cAndCommaLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        Restorable r;
        FaultyDisk disk;
        disk.failWriteAt = 0;
        disk.failWriteWith = std::errc::io_error;
        ScriptedUi ui;
        restore(r, disk, ui);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown[0].text, "COULDN'T RESTORE FLTSIM98.CFG in DIRECTORY:  " + r.state.settings.fsdirectory +
                                        ": Input/output error! Nothing has been changed.");
    }
}

}  // namespace
}  // namespace zr
