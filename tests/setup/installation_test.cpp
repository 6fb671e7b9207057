/*
 * Tests installFiles, which installs into a simulator folder and a program folder. It writes
 * zirrak26.cfg and backups of the simulator configuration, asks before replacing the module and
 * start situation, and always ends by throwing ProgramEnd. Each test builds an Installation
 * fixture and drives it through a ScriptedUi, whose shown list records every message and whose
 * answers feed the questions, on the real disk or on a FaultyDisk that fails chosen writes or
 * renames. Problems found before writing come in one error and change nothing. The kill tests
 * expect every file, whenever the run stops, to be either as it was or whole.
 */
#include "setup/installation.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "setup/setup_config.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/setup/setup_fixtures.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using namespace setupfixtures;

// Exact texts of the two overwrite questions; the tests expect them in this order even when the
// target is not there yet.
const char* const moduleQuestion = "FS6IPC.DLL ALREADY EXISTS IN MODULES DIRECTORY! OVERWRITE IT WITH NEW FILE?";
const char* const startQuestion = "LAST.STN ALREADY EXISTS IN PILOTS DIRECTORY! OVERWRITE IT WITH NEW FILE?";

// Runs the installation to its end; the program always ends afterwards.
void install(Installation& in, InstallDisk& disk, ScriptedUi& ui)
{
    // Success and failure both end with ProgramEnd, so the expectation also fails if installFiles
    // ever returns normally.
    EXPECT_THROW(installFiles(in.state, disk, ui), ProgramEnd);
}
void install(Installation& in, ScriptedUi& ui)
{
    // Overload for the tests that need no faults: it installs on the real file system.
    RealInstallDisk disk;
    install(in, disk, ui);
}

// Runs the installation on the real disk in a child process killed at its killAt-th file change.
KilledRun installKilledAt(Installation& in, int killAt)
{
    // The fixture runs the lambda in a child killed at file change number killAt; a run that
    // finishes first comes back with killed false, which the kill loops use to stop.
    return runKilledAtFileChange(
        [&] {
            RealInstallDisk disk;
            ScriptedUi ui;
            installFiles(in.state, disk, ui);
        },
        killAt);
}

std::vector<std::string> titles(const ScriptedUi& ui)
{
    // Collects the titles of all shown messages in order, for comparing a whole run at a glance.
    std::vector<std::string> t;
    for (const auto& s : ui.shown)
        t.push_back(s.title);
    return t;
}

// Gives the snow file name for a number, e.g. 7 gives schnee7.bgl; the tests use 1 to 12.
std::string snowFile(int i) { return "schnee" + std::to_string(i) + ".bgl"; }

TEST(Installation, Fs98PutsEveryFileInPlaceByteForByteAndChangesNothingElse)
{
    Installation in;
    const Snapshot simBefore = snapshot(in.sim);
    // Read before the run, because both the .zir and the .bwk backup must equal the configuration
    // as it was before installing.
    const std::string simConfig = readFile(in.sim / "fltsim98.cfg");
    ScriptedUi ui;
    install(in, ui);

    // Into the folders the simulator has (found whatever their case), from the program folder.
    for (const char* rain : {"regenl.pat", "regenm.pat", "regenh.pat", "regen1.pat"})
        EXPECT_EQ(readFile(in.sim / "TEXTURE" / rain), outsideContents(rain)) << rain;
    EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), outsideContents("fs6ipc.dll"));
    EXPECT_EQ(readFile(in.sim / "fltsim98.zir"), simConfig);
    EXPECT_EQ(readFile(in.sim / "fltsim98.bwk"), simConfig);
    // For FS98 the start situation last98.stn becomes PILOTS/last.stn.
    EXPECT_EQ(readFile(in.sim / "PILOTS" / "last.stn"), readFile(buildProgramFolder() / "last98.stn"));
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(readFile(in.sim / "SCENERY" / "snow" / "scenery" / snowFile(i)), outsideContents(snowFile(i)));
    EXPECT_TRUE(fs::is_directory(in.sim / "SCENERY" / "snow" / "texture"));
    // With no help language chosen, hi.lfe is a copy of hie.lfe.
    EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(buildProgramFolder() / "hie.lfe"));

    const std::string fs = in.state.settings.fsdirectory;
    // CRLF text of section headers, each followed by one value line that is mostly empty; fs, the
    // simulator folder's text, appears in the STN, ZIRRAK, texture and main-directory entries.
    EXPECT_EQ(readFile(in.program / "zirrak26.cfg"),
              "[Time of day]\r\n\r\n[Season]\r\n\r\n[Wind]\r\n\r\n[Haze]\r\n\r\n[Measure]\r\n\r\n[Snow]\r\n 0 \r\n"
              "[Zones]\r\n\r\n[Difficulty]\r\n\r\n[File]\r\n\r\n[Departure Airport]\r\n\r\n[Departure]\r\n\r\n"
              "[Destination]\r\n\r\n[Wind Type]\r\n\r\n[Turbulence]\r\n\r\n[Thunderstorm]\r\n\r\n[BGL-Drive]\r\n\r\n"
              "[BGL-Path]\r\n\r\n[STN-Filename]\r\n" + fs + "\\PILOTS\\LAST.STN\r\n[ZIRRAK-Filename]\r\n" + fs +
              "\\PILOTS\\ZIRRAK.STN\r\n[FS 98]\r\nyes\r\n[FSCLOUDS DIRECTORY]\r\n\r\n[FS TEXTURE DIRECTORY]\r\n" + fs +
              "\\texture\r\n[Current FSClouds TEXTURE]\r\n\r\n[Use ORVALINK]\r\n\r\n[Rain or Snow Showers]\r\n\r\n"
              "[Weather Update Minutes]\r\n 0 \r\n[Weather Changes]\r\n 1 \r\n[Barometer Update]\r\n 0 \r\n"
              "[Possibility of showers]\r\n 5 \r\n[Minimum visibility]\r\n 0 \r\n[Main FS Directory]\r\n" + fs +
              "\r\n[Change FS-CFG-File automatically]\r\nyes\r\n[Snow Area]\r\n\r\n[Snow at airport]\r\n\r\n");

    // Exactly these entries of the simulator folder are new or changed; no temporary file is left.
    std::set<std::string> expected = {"TEXTURE/regenl.pat", "TEXTURE/regenm.pat", "TEXTURE/regenh.pat",
                                      "TEXTURE/regen1.pat", "MODULES/fs6ipc.dll",  "fltsim98.zir",
                                      "fltsim98.bwk",       "PILOTS/last.stn",     "SCENERY/snow",
                                      "SCENERY/snow/scenery", "SCENERY/snow/texture"};
    // The twelve snow files join the list under the new scenery folder.
    for (int i = 1; i <= 12; ++i)
        expected.insert("SCENERY/snow/scenery/" + snowFile(i));
    // differences names entries that are new or changed, so a hidden copy left behind, or any file
    // touched outside this list, makes the sets differ.
    EXPECT_EQ(differences(simBefore, snapshot(in.sim)), expected);
    std::set<std::string> programFiles;
    for (const auto& e : fs::directory_iterator(in.program))
        programFiles.insert(e.path().filename().string());
    // The program folder must end with exactly its starting files plus the two files setup makes.
    std::set<std::string> expectedProgram(distributionFiles().begin(), distributionFiles().end());
    for (const std::string& name : outsideFiles())
        expectedProgram.insert(name);
    expectedProgram.insert({"hi.lfe", "zirrak26.cfg"});
    EXPECT_EQ(programFiles, expectedProgram);

    // Two questions, the note giving the snow path, then the final message.
    EXPECT_EQ(titles(ui), (std::vector<std::string>{"FILE EXISTS!", "FILE EXISTS!", "YOU ALMOST GOT IT!", "YOU GOT IT!"}));
    EXPECT_EQ(ui.shown[0].text, moduleQuestion);
    EXPECT_EQ(ui.shown[1].text, startQuestion);
    // The snow path is built from fs, so a wrong simulator folder text shows here.
    EXPECT_EQ(ui.shown[2].text, "THE SCENERY FILES FOR SNOW ARE LOCATED IN " + fs +
                                    "\\scenery\\snow\\scenery\\*.bgl!! WRITE THIS INFORMATION DOWN!");
    EXPECT_EQ(ui.shown[3].text,
              "setupzir WILL TERMINATE NOW. PLEASE START Zirrak26 IN YOUR ZIRRAK DIRECTORY! Don't forget to "
              "include the path " + fs + "\\SCENERY\\SNOW\\SCENERY\\*.BGL into FlightSimulator's scenery library.");
    // installFiles also records the FS98 choice in the settings of the state it was given.
    EXPECT_EQ(in.state.settings.fs98setting, "yes");
}

TEST(Installation, Fs95TouchesOnlyTheFs95FilesAndInstallsTheFs95StartSituation)
{
    // The false argument builds an FS95 simulator folder instead of an FS98 one.
    Installation in(false);
    // An FS98 configuration is planted beside the FS95 one, to show that only the fltsim95 files
    // are backed up.
    writeFile(in.sim / "fltsim98.cfg", "an FS98 configuration beside it");
    ScriptedUi ui;
    install(in, ui);
    EXPECT_EQ(readFile(in.sim / "fltsim95.zir"), simulatorConfigText(false));
    EXPECT_EQ(readFile(in.sim / "fltsim95.bwk"), simulatorConfigText(false));
    EXPECT_EQ(readFile(in.sim / "fltsim98.cfg"), "an FS98 configuration beside it");
    EXPECT_FALSE(fs::exists(in.sim / "fltsim98.zir"));
    EXPECT_FALSE(fs::exists(in.sim / "fltsim98.bwk"));
    EXPECT_EQ(readFile(in.sim / "PILOTS" / "last.stn"), readFile(buildProgramFolder() / "last95.stn"));
    // The FS 98 entry of the configuration must say no for an FS95 simulator.
    EXPECT_NE(readFile(in.program / "zirrak26.cfg").find("[FS 98]\r\nno\r\n"), std::string::npos);
    EXPECT_EQ(in.state.settings.fs98setting, "no");
}

TEST(Installation, ASecondInstallationRefreshesTheZirBackupAndKeepsTheFirstBwk)
{
    Installation in;
    ScriptedUi first;
    install(in, first);
    // The simulator configuration changes between the runs; the second run must copy it again into
    // .zir but leave .bwk holding the configuration from before the first run.
    writeFile(in.sim / "fltsim98.cfg", "changed by the simulator since");
    ScriptedUi second;
    install(in, second);
    EXPECT_EQ(readFile(in.sim / "fltsim98.zir"), "changed by the simulator since");
    EXPECT_EQ(readFile(in.sim / "fltsim98.bwk"), simulatorConfigText(true));
}

// The overwrite questions: a file that was missing is installed whatever the answer; an
// existing one is replaced only after Yes.
struct OverwriteCase {
    // Case name, also used as the gtest instance name.
    const char* name;
    // Whether the user's module and start situation are planted before the run.
    bool existed;
    // The answer given to both questions.
    Answer answer;
    // Whether the new files are expected in place afterwards.
    bool replaced;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class OverwriteQuestions : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteQuestions, ModuleAndStartSituation)
{
    const OverwriteCase c = GetParam();
    Installation in;
    if (c.existed) {
        writeFile(in.sim / "MODULES" / "fs6ipc.dll", "the user's module");
        // Planted in upper case, so the installer has to find the start situation whatever its
        // case and replace it under that name.
        writeFile(in.sim / "PILOTS" / "LAST.STN", "the user's last flight");
    }
    ScriptedUi ui;
    // The same answer for the module question and the start situation question.
    ui.answers = {c.answer, c.answer};
    install(in, ui);
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, moduleQuestion);
    EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.shown[1].text, startQuestion);
    // The start situation is looked for under the name it has: the planted upper-case name, or the
    // lower-case name the installer creates.
    fs::path stn = in.sim / "PILOTS" / (c.existed ? "LAST.STN" : "last.stn");
    if (c.replaced) {
        EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), outsideContents("fs6ipc.dll"));
        EXPECT_EQ(readFile(stn), readFile(buildProgramFolder() / "last98.stn"));
    } else {
        EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), "the user's module");
        EXPECT_EQ(readFile(stn), "the user's last flight");
    }
    // The other spelling must not exist, so no second file was created beside the one that was
    // found.
    EXPECT_FALSE(fs::exists(in.sim / "PILOTS" / (c.existed ? "last.stn" : "LAST.STN")));  // no second file
}

// Only ExistingNo keeps the user's files; the lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(, OverwriteQuestions,
                         ::testing::Values(OverwriteCase{"FreshYes", false, Answer::Yes, true},
                                           OverwriteCase{"FreshNo", false, Answer::No, true},
                                           OverwriteCase{"ExistingYes", true, Answer::Yes, true},
                                           OverwriteCase{"ExistingNo", true, Answer::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Installation, TheGermanHelpBecomesHiLfeWhenChosen)
{
    Installation in;
    // Help language 1 selects hig.lfe, and an existing hi.lfe is replaced with it.
    in.state.helplanguage = 1;
    writeFile(in.program / "hi.lfe", "an older help text");
    ScriptedUi ui;
    install(in, ui);
    EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(buildProgramFolder() / "hig.lfe"));
}

TEST(Installation, ReadsItsFilesFromItsOwnFolderNotFromTheCurrentFolder)
{
    Installation in;
    TempFolder elsewhere;
    fillProgramFolder(elsewhere.path());
    // Wrong contents in the working folder would show up in the targets if files were read
    // relative to it.
    writeFile(elsewhere.path() / "hie.lfe", "the wrong help text");
    writeFile(elsewhere.path() / "regenl.pat", "the wrong rain texture");
    fs::remove(in.program / "zlicense.txt");  // unused by the installation
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path());
    ScriptedUi ui;
    install(in, ui);
    fs::current_path(before);
    EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(buildProgramFolder() / "hie.lfe"));
    EXPECT_EQ(readFile(in.sim / "TEXTURE" / "regenl.pat"), outsideContents("regenl.pat"));
    // Nothing is written into the working folder either.
    EXPECT_FALSE(fs::exists(elsewhere.path() / "hi.lfe"));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "zirrak26.cfg"));
}

TEST(Installation, WithoutTheOutsideFilesSaysWhatWillNotWorkOnceAndInstallsTheRest)
{
    // The second argument false leaves every outsideFiles entry out of the program folder.
    Installation in(true, false);
    const Snapshot before = snapshot(in.sim);
    ScriptedUi ui;
    install(in, ui);
    // One warning and only the start situation question, with no snow path note, then the short
    // final message.
    ASSERT_EQ(titles(ui), (std::vector<std::string>{"WARNING!", "FILE EXISTS!", "YOU GOT IT!"}));
    const std::string& warning = ui.shown[0].text;
    for (const std::string& name : outsideFiles())
        EXPECT_NE(warning.find(name), std::string::npos) << name;
    EXPECT_NE(warning.find("MORE AREAS will not work, it needs FS6IPC.DLL in the MODULES directory"), std::string::npos);
    EXPECT_NE(warning.find("rain textures will not be installed"), std::string::npos);
    EXPECT_NE(warning.find("there will be no snow"), std::string::npos);
    // The warning uses the exclamation icon; the failure tests expect the critical icon.
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(ui.shown[1].text, startQuestion);  // no module question without the module
    EXPECT_EQ(ui.shown[2].text, "setupzir WILL TERMINATE NOW. PLEASE START Zirrak26 IN YOUR ZIRRAK DIRECTORY!");

    // In the simulator folder only the two backups and the start situation change; no snow folders
    // are made.
    EXPECT_EQ(differences(before, snapshot(in.sim)),
              (std::set<std::string>{"fltsim98.zir", "fltsim98.bwk", "PILOTS/last.stn"}));
    EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(buildProgramFolder() / "hie.lfe"));
    EXPECT_TRUE(fs::exists(in.program / "zirrak26.cfg"));
}

TEST(Installation, AMissingLibraryAloneGivesTheOneWarningAndTheInstallationGoesOn)
{
    Installation in;
    // The library alone is absent; after its one warning the run shows the same four messages as
    // the full installation.
    fs::remove(in.program / std::string(libraryFileName));
    ScriptedUi ui;
    install(in, ui);
    ASSERT_EQ(titles(ui),
              (std::vector<std::string>{"WARNING!", "FILE EXISTS!", "FILE EXISTS!", "YOU ALMOST GOT IT!", "YOU GOT IT!"}));
    EXPECT_EQ(ui.shown[0].text, "setupzir can't find " + std::string(libraryFileName) +
                                    " in the folder of SETUPZIR (" + "C:" + toWinPath(in.program) +
                                    "). Please check if you unzipped all the files correctly! ZIRRAK 2.6 may not run "
                                    "correctly without that file!");
    EXPECT_TRUE(fs::exists(in.sim / "PILOTS" / "last.stn"));
}

TEST(Installation, SomeSnowFilesMissingInstallsTheOthersAndNamesTheMissingOnes)
{
    Installation in;
    // Two of the twelve snow files are removed: the others are installed, and the warning names
    // only these two, in numeric order.
    fs::remove(in.program / "schnee3.bgl");
    fs::remove(in.program / "schnee11.bgl");
    ScriptedUi ui;
    install(in, ui);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.shown[0].text.find("schnee3.bgl, schnee11.bgl: these snow scenery files will not be installed"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(in.sim / "SCENERY" / "snow" / "scenery" / "schnee1.bgl"));
    EXPECT_FALSE(fs::exists(in.sim / "SCENERY" / "snow" / "scenery" / "schnee3.bgl"));
    EXPECT_EQ(ui.shown.back().title, "YOU GOT IT!");
}

// ---- Failure paths: the simulator folder and the program folder stay exactly as they were ----

struct FailureCase {
    const char* name;
    // Breaks the fixture or sets up the FaultyDisk; it runs before the snapshots, so the planted
    // fault itself does not count as a change.
    std::function<void(Installation&, FaultyDisk&)> arrange;
    std::string expected;  // part of the message, <FS> standing for the simulator folder's text, <P> for the program folder's
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Fills every <FS> with the simulator folder text and every <P> with the program folder text; 4
// and 3 are the lengths of the placeholders, e.g. "<FS>\\texture" with fs C:\FS98 gives
// C:\FS98\texture.
std::string withFolder(std::string text, const std::string& fs, const std::string& program = {})
{
    for (std::size_t at; (at = text.find("<FS>")) != std::string::npos;)
        text.replace(at, 4, fs);
    for (std::size_t at; (at = text.find("<P>")) != std::string::npos;)
        text.replace(at, 3, program);
    return text;
}

class InstallationFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(InstallationFailure, LeavesBothFoldersUnchangedAndSaysWhy)
{
    const FailureCase& c = GetParam();
    Installation in;
    FaultyDisk disk;
    c.arrange(in, disk);
    const Snapshot simBefore = snapshot(in.sim);
    const Snapshot programBefore = snapshot(in.program);
    ScriptedUi ui;
    install(in, disk, ui);
    // Neither folder may differ, whichever check, write or rename failed.
    EXPECT_EQ(differences(simBefore, snapshot(in.sim)), std::set<std::string>{});
    EXPECT_EQ(differences(programBefore, snapshot(in.program)), std::set<std::string>{});
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().title, "ERROR!");
    EXPECT_EQ(ui.shown.back().icon, Icon::Critical);
    // The program folder part is given as C: followed by its Windows form, as the messages name
    // it.
    EXPECT_NE(ui.shown.back().text.find(withFolder(c.expected, in.state.settings.fsdirectory, "C:" + toWinPath(in.program))),
              std::string::npos)
        << ui.shown.back().text;
    // No success message may appear at any point of a failed run.
    for (const auto& shown : ui.shown)
        EXPECT_NE(shown.title, "YOU GOT IT!");
}

// failWriteAt counts the installation's file writes from 0; the messages show that 0 is the first
// rain texture, 6 is zirrak26.cfg and 21 is the last snow file.
const FailureCase failureCases[] = {
    {"SimulatorConfigMissing", [](Installation& in, FaultyDisk&) { fs::remove(in.sim / "fltsim98.cfg"); },
     "<FS>\\fltsim98.cfg can't be found!"},
    {"TextureFolderMissing", [](Installation& in, FaultyDisk&) { fs::remove_all(in.sim / "TEXTURE"); },
     "The directory <FS>\\texture doesn't exist!"},
    {"ModulesFolderMissing", [](Installation& in, FaultyDisk&) { fs::remove_all(in.sim / "MODULES"); },
     "The directory <FS>\\modules doesn't exist!"},
    {"PilotsFolderMissing", [](Installation& in, FaultyDisk&) { fs::remove_all(in.sim / "PILOTS"); },
     "The directory <FS>\\pilots doesn't exist!"},
    {"SceneryFolderMissing", [](Installation& in, FaultyDisk&) { fs::remove_all(in.sim / "SCENERY"); },
     "The directory <FS>\\scenery doesn't exist!"},
    {"SnowIsAFile", [](Installation& in, FaultyDisk&) { writeFile(in.sim / "SCENERY" / "snow", "a file"); },
     "<FS>\\scenery\\snow is not a directory!"},
    {"TextureWriteProtected",
     [](Installation& in, FaultyDisk& d) { d.readOnly.insert((in.sim / "TEXTURE").lexically_normal()); },
     "The directory <FS>\\texture is write-protected!"},
    {"RainTextureWriteProtected",
     [](Installation& in, FaultyDisk& d) { d.readOnly.insert((in.sim / "TEXTURE" / "regen1.pat").lexically_normal()); },
     "<FS>\\texture\\regen1.pat is write-protected!"},
    {"SimulatorFolderWriteProtected",
     [](Installation& in, FaultyDisk& d) { d.readOnly.insert(in.sim.lexically_normal()); },
     "The directory <FS> is write-protected!"},
    {"ExistingModuleWriteProtectedAndReplaced",
     [](Installation& in, FaultyDisk& d) {
         writeFile(in.sim / "MODULES" / "fs6ipc.dll", "the user's module");
         d.readOnly.insert((in.sim / "MODULES" / "fs6ipc.dll").lexically_normal());
     },
     "<FS>\\modules\\fs6ipc.dll is write-protected!"},
    {"ProgramFolderWriteProtected",
     [](Installation& in, FaultyDisk& d) { d.readOnly.insert(in.program.lexically_normal()); },
     "The directory <P> is write-protected!"},
    {"HelpTextOfThisProjectMissing", [](Installation& in, FaultyDisk&) { fs::remove(in.program / "hig.lfe"); },
     "setupzir can't find hig.lfe in the folder of SETUPZIR (<P>). Please check if you unzipped all the files "
     "correctly! Then please re-run setupzir!"},
    {"BothStartSituationsMissing",
     [](Installation& in, FaultyDisk&) {
         fs::remove(in.program / "last98.stn");
         fs::remove(in.program / "last95.stn");
     },
     "setupzir can't find last98.stn, last95.stn in the folder of SETUPZIR (<P>)."},
    {"FirstWriteFindsTheDiskFull", [](Installation&, FaultyDisk& d) { d.failWriteAt = 0; },
     "setupzir couldn't install <FS>\\texture\\regenl.pat: the disk is full! Nothing has been changed. Please "
     "check the directory <FS>\\texture and re-run setupzir!"},
    {"ConfigurationWriteFindsTheDiskFull", [](Installation&, FaultyDisk& d) { d.failWriteAt = 6; },
     "setupzir couldn't install <P>\\zirrak26.cfg: the disk is full! Nothing has been changed. Please check the "
     "directory <P> and re-run setupzir!"},
    {"LastSnowFileWriteFindsTheDiskFull", [](Installation&, FaultyDisk& d) { d.failWriteAt = 21; },
     "setupzir couldn't install <FS>\\scenery\\snow\\scenery\\schnee12.bgl: the disk is full! Nothing has been "
     "changed."},
};

INSTANTIATE_TEST_SUITE_P(, InstallationFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Write protection is decided by the permission bits of the real files, so that the super-user
// is refused exactly as a user is (these tests run as either).
TEST(Installation, WriteProtectedTargetsAreRefusedByTheirPermissionBitsForEveryUser)
{
    // Mode 444 for files, and 555 for folders with search kept, so writing is refused for everyone
    // by the bits alone.
    const fs::perms readOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms readOnlyFolder = readOnlyFile | fs::perms::owner_exec | fs::perms::group_exec |
                                     fs::perms::others_exec;
    // Each case locks one target, names it in the expected message and says whether it is a
    // folder.
    struct Case {
        const char* name;
        // May also create the target, as the configuration case does, before returning the path to
        // lock.
        std::function<fs::path(Installation&)> locked;  // made read-only
        bool folder;
        std::string said;  // <FS> the simulator folder's text, <P> the program folder
    } cases[] = {
        {"the simulator's rain texture at mode 444",
         [](Installation& in) { return in.sim / "TEXTURE" / "regen1.pat"; }, false,
         "\n<FS>\\texture\\regen1.pat is write-protected!\n"},
        {"the old configuration at mode 444",
         [](Installation& in) {
             writeFile(in.program / "zirrak26.cfg", "the user's settings");
             return in.program / "zirrak26.cfg";
         },
         false,
         "\n<P>\\zirrak26.cfg is write-protected!\n"},
        {"the program folder at mode 555", [](Installation& in) { return in.program; }, true,
         "\nThe directory <P> is write-protected!\n"},
        {"the texture folder at mode 555", [](Installation& in) { return in.sim / "TEXTURE"; }, true,
         "\nThe directory <FS>\\texture is write-protected!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation in;
        // Each case runs on a fresh fixture, so a locked target cannot leak into the next case.
        const fs::path locked = c.locked(in);
        fs::permissions(locked, c.folder ? readOnlyFolder : readOnlyFile);
        const Snapshot simBefore = snapshot(in.sim), programBefore = snapshot(in.program);
        ScriptedUi ui;
        install(in, ui);
        // Exactly one message: the lock is found before any question is asked.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].title, "ERROR!");
        EXPECT_NE(ui.shown[0].text.find(withFolder(c.said, in.state.settings.fsdirectory, "C:" + toWinPath(in.program))), std::string::npos)
            << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find("Nothing has been changed."), std::string::npos);
        EXPECT_EQ(differences(simBefore, snapshot(in.sim)), std::set<std::string>{});
        EXPECT_EQ(differences(programBefore, snapshot(in.program)), std::set<std::string>{});
        // The run must leave the mode as it found it; the next line opens the path again so the
        // temporary folder can be removed.
        EXPECT_EQ(fs::status(locked).permissions(), c.folder ? readOnlyFolder : readOnlyFile);
        fs::permissions(locked, fs::perms::owner_all);
    }
}

// A target that is a symbolic link gets its new contents where the link leads, and the link
// stays; a replaced file keeps its permissions; a write-protected folder behind a link is the
// one the message names.
TEST(Installation, ReplacedFilesKeepTheirLinksAndPermissions)
{
    Installation in;
    // A settings folder outside the program folder, reached only through the link made below.
    const fs::path settings = in.temp.path() / "settings";
    fs::create_directories(settings);
    writeFile(settings / "zirrak26.cfg", "the user's settings");
    // zirrak26.cfg in the program folder is a relative link to a file in that settings folder.
    fs::create_symlink("../settings/zirrak26.cfg", in.program / "zirrak26.cfg");
    // Mode 600 instead of the fixture's default, to see that the replaced texture keeps it.
    fs::permissions(in.sim / "TEXTURE" / "regen1.pat", fs::perms::owner_read | fs::perms::owner_write);
    ScriptedUi ui;
    install(in, ui);
    EXPECT_EQ(ui.shown.back().title, "YOU GOT IT!");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(in.program / "zirrak26.cfg")));
    EXPECT_EQ(fs::read_symlink(in.program / "zirrak26.cfg"), "../settings/zirrak26.cfg");
    EXPECT_EQ(readFile(settings / "zirrak26.cfg"), setupConfigText(in.state));
    EXPECT_EQ(readFile(in.sim / "TEXTURE" / "regen1.pat"), outsideContents("regen1.pat"));
    EXPECT_EQ(fs::status(in.sim / "TEXTURE" / "regen1.pat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Only the target remains in the link's folder, so no copy was left beside it.
    for (const auto& e : fs::directory_iterator(settings))
        EXPECT_EQ(e.path().filename(), "zirrak26.cfg");

    const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
    // The link's folder, not the program folder, is made read-only; the second run must name that
    // folder.
    fs::permissions(settings, readOnlyFolder);
    ScriptedUi again;
    install(in, again);
    // Opened again before the ASSERT below, which can return from the test, so the temporary
    // folder can always be removed.
    fs::permissions(settings, fs::perms::owner_all);
    ASSERT_EQ(again.shown.size(), 1u);
    EXPECT_NE(again.shown[0].text.find("\nThe directory C:" + toWinPath(settings) + " is write-protected!\n"),
              std::string::npos)
        << again.shown[0].text;
}

// What an interrupted installation left beside its targets goes at the next installation;
// files of other names stay.
TEST(Installation, RemovesTheCopiesAnInterruptedInstallationLeft)
{
    Installation in;
    writeFile(in.sim / "MODULES" / "fs6ipc.dll", "the user's module");  // kept: No to the question
    // Names of the form .<target>.setupzir<digit>, for any target name including FS95 ones, plus
    // one with two leading dots and a six-character tail.
    const std::vector<fs::path> leftovers = {
        in.sim / "TEXTURE" / ".regen1.pat.setupzir0",
        in.sim / "MODULES" / ".fs6ipc.dll.setupzir0",
        in.sim / ".fltsim98.zir.setupzir0",
        in.sim / ".fltsim95.bwk.setupzir2",
        in.sim / "PILOTS" / ".last.stn.setupzir1",
        in.program / ".zirrak26.cfg.setupzir0",
        in.program / ".hi.lfe.setupzir0",
        in.program / "..hi.lfe.setupzir0.Ab3xZ9",  // the unfinished write of such a copy
    };
    // Near misses of that pattern: no target name, a letter after setupzir, no leading dot, an
    // extra suffix and a five-character tail; all of them must be kept.
    const std::vector<fs::path> others = {
        in.sim / "TEXTURE" / ".setupzir0",
        in.sim / "TEXTURE" / ".regen1.pat.setupzirX",
        in.sim / "TEXTURE" / "regen1.pat.setupzir0",
        in.program / ".hi.lfe.setupzir0.bak",
        in.program / "..hi.lfe.setupzir0.Ab3xZ",
    };
    for (const fs::path& f : leftovers)
        writeFile(f, "left behind");
    for (const fs::path& f : others)
        writeFile(f, "someone else's");
    // A folder with a matching name must be kept; only files are removed.
    fs::create_directories(in.sim / "PILOTS" / ".folder.setupzir0");
    ScriptedUi ui;
    // No keeps the planted module, and Yes lets last.stn be installed.
    ui.answers = {Answer::No, Answer::Yes};
    install(in, ui);
    EXPECT_EQ(ui.shown.back().title, "YOU GOT IT!");
    for (const fs::path& f : leftovers)
        EXPECT_FALSE(fs::exists(f)) << f;
    for (const fs::path& f : others)
        EXPECT_EQ(readFile(f), "someone else's") << f;
    EXPECT_TRUE(fs::is_directory(in.sim / "PILOTS" / ".folder.setupzir0"));
    EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), "the user's module");
}

// Every hidden file below a folder (the fixtures make none).
std::vector<std::string> hiddenFiles(const fs::path& folder)
{
    // Walks the whole tree and keeps each entry whose own name starts with a dot, as a path
    // relative to folder.
    std::vector<std::string> hidden;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
        if (it->path().filename().string()[0] == '.')
            hidden.push_back(fs::relative(it->path(), folder).string());
    return hidden;
}

// The entries of a snapshot that are not hidden (an installation's own temporary files are).
Snapshot visible(const Snapshot& all)
{
    // Drops entries whose name, or any folder above them, starts with a dot, seen as a leading dot
    // or a "/." in the relative name.
    Snapshot shown;
    for (const auto& [name, value] : all)
        if (name.find("/.") == std::string::npos && name[0] != '.')
            shown[name] = value;
    return shown;
}

// An installation killed at any moment, between its copies and its renames among them: every
// file it installs is as it was or installed, whole; and a second installation afterwards
// installs everything and leaves no hidden copy.
TEST(Installation, AKilledInstallationLeavesEveryFileWholeAndASecondOneLeavesNoHiddenCopy)
{
    // Points TMPDIR at folderForRepeatedWork while the many runs below go on.
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    // Earlier contents of both program files make a killed run checkable: each file must still
    // hold them or the installed text.
    auto arrange = [](Installation& in) {
        writeFile(in.program / "zirrak26.cfg", "the settings of an earlier installation");
        writeFile(in.program / "hi.lfe", "the help of an earlier installation");
    };
    auto both = [](const Installation& in) {
        // Both folders in one snapshot, with names prefixed sim/ or program/ and hidden entries
        // dropped.
        Snapshot s;
        for (const auto& [name, value] : visible(snapshot(in.sim)))
            s["sim/" + name] = value;
        for (const auto& [name, value] : visible(snapshot(in.program)))
            s["program/" + name] = value;
        return s;
    };
    // A complete run on a separate fixture gives the installed contents to compare each killed run
    // against.
    Installation reference;
    arrange(reference);
    const Snapshot before = both(reference);
    {
        ScriptedUi ui;
        install(reference, ui);
    }
    const Snapshot installed = both(reference);

    int kills = 0;
    // killAt rises from 1 until a run finishes without being killed, so each file change of one
    // installation is tried once.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        Installation in;
        arrange(in);
        const KilledRun run = installKilledAt(in, killAt);
        if (!run.killed)
            break;
        ++kills;
        for (const auto& [name, now] : both(in)) {
            // zirrak26.cfg names the folders, which lie in another temporary folder here.
            std::string expected = installed.count(name) == 1 ? installed.at(name) : std::string();
            // The reference run's folder paths inside zirrak26.cfg are rewritten to this run's,
            // because the two fixtures lie in different temporary folders.
            const std::string there = toWinPath(reference.temp.path()), here = toWinPath(in.temp.path());
            for (std::size_t at; (at = expected.find(there)) != std::string::npos;)
                expected.replace(at, there.size(), here);
            // old means unchanged since before the run, and whole means equal to the reference
            // result; a half-written file, or a file in neither snapshot, matches neither.
            const bool old = before.count(name) == 1 && before.at(name) == now;
            const bool whole = installed.count(name) == 1 && expected == now;
            EXPECT_TRUE(old || whole) << name << " is neither as it was nor installed";
        }
        // A second run after the kill must complete and remove every hidden copy the killed one
        // left.
        ScriptedUi ui;
        install(in, ui);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back().title, "YOU GOT IT!");
        EXPECT_EQ(hiddenFiles(in.temp.path()), std::vector<std::string>{});
        // After the second run both program files and all twelve snow files hold their installed
        // contents.
        EXPECT_EQ(readFile(in.program / "zirrak26.cfg"), setupConfigText(in.state));
        EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(in.program / "hie.lfe"));
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(readFile(in.sim / "SCENERY" / "snow" / "scenery" / snowFile(i)), outsideContents(snowFile(i)));
        EXPECT_EQ(readFile(in.sim / "fltsim98.bwk"), simulatorConfigText(true));
    }
    EXPECT_GT(kills, 22) << "each of the 22 files is written at least once";
}

// setupzir run as root on an ordinary user's folders: the files it replaces keep their owner,
// group and permissions, and the files and folders it makes there are the user's as well.
TEST(Installation, AsRootTheUsersFoldersStayTheUsers)
{
    // Only root can give files to otherUser, so the test is skipped for other users.
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand files to another user";
    Installation in;
    writeFile(in.sim / "MODULES" / "FS6IPC.DLL", "the user's module");
    writeFile(in.sim / "PILOTS" / "LAST.STN", "the user's situation");
    writeFile(in.program / "hi.lfe", "the help of an earlier installation");
    writeFile(in.program / "zirrak26.cfg", "the user's settings");
    ::chmod((in.sim / "PILOTS" / "LAST.STN").c_str(), 0600);
    ::chmod((in.program / "zirrak26.cfg").c_str(), 0640);
    // Every entry of both folders is given to otherUser:otherGroup, so root installs into another
    // user's folders.
    chownTree(in.sim, otherUser, otherGroup);
    chownTree(in.program, otherUser, otherGroup);
    // ownersAndModes maps each relative name to a text beginning "uid:gid ", which users below
    // matches.
    const auto simBefore = ownersAndModes(in.sim), programBefore = ownersAndModes(in.program);
    ScriptedUi ui;
    // Yes to both questions, so the rules below also cover the replaced module and start
    // situation.
    ui.answers = {Answer::Yes, Answer::Yes};
    install(in, ui);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().title, "YOU GOT IT!");
    EXPECT_EQ(readFile(in.sim / "PILOTS" / "LAST.STN"), readFile(in.program / "last98.stn"));
    const std::string users = std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " ";
    // Entries that existed must be unchanged in owner, group and mode; new ones need only the
    // user's owner and group.
    for (const auto& [folder, before] : {std::pair{in.sim, simBefore}, std::pair{in.program, programBefore}}) {
        for (const auto& [name, now] : ownersAndModes(folder)) {
            SCOPED_TRACE(name);
            EXPECT_EQ(now.substr(0, users.size()), users);
            if (before.count(name)) {
                EXPECT_EQ(now, before.at(name));
            }
        }
    }
}

// An ordinary user may write another user's target by its permission bits, but a replaced
// file would then be the installing user's: setupzir names it among its problems and changes
// nothing.
TEST(Installation, AnotherUsersTargetIsNamedAndNothingIsChanged)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to set up another user's file";
    Installation in;
    ::chmod(in.temp.path().c_str(), 0755);
    chownTree(in.sim, otherUser, otherGroup);
    chownTree(in.program, otherUser, otherGroup);
    const fs::path theirs = in.sim / "PILOTS" / "LAST.STN";
    writeFile(theirs, "another user's situation");
    ASSERT_EQ(::lchown(theirs.c_str(), 4321, 4321), 0);
    // Writable by everyone, so the permission bits alone would let the installing user replace it.
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    const Snapshot simBefore = snapshot(in.sim), programBefore = snapshot(in.program);
    const auto owners = ownersAndModes(in.temp.path());
    // runAsUser runs the lambda as otherUser and returns its result; 0 means exactly three
    // messages, the third of them the one expected.
    const int shown = runAsUser(otherUser, otherGroup, [&] {
        RealInstallDisk disk;
        ScriptedUi ui;
        ui.answers = {Answer::Yes, Answer::Yes};
        try {
            installFiles(in.state, disk, ui);
        } catch (const ProgramEnd&) {
        }
        const std::string fs = in.state.settings.fsdirectory;
        // After the questions whether to replace the module and the start situation.
        return ui.shown.size() == 3 &&
                       ui.shown[2].text == "setupzir can't install ZIRRAK into " + fs + ":\n\n" + fs +
                                               "\\pilots\\last.stn can't be replaced, it belongs to another user: "
                                               "only that user or root can replace it!\n\nNothing has been "
                                               "changed. Please check the directories and files named above and "
                                               "re-run setupzir!"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(shown, 0) << "not the one message naming last.stn";
    EXPECT_EQ(differences(simBefore, snapshot(in.sim)), std::set<std::string>{});
    EXPECT_EQ(differences(programBefore, snapshot(in.program)), std::set<std::string>{});
    // Owners and modes of the whole temporary tree are unchanged as well.
    EXPECT_EQ(ownersAndModes(in.temp.path()), owners);
}

// Run as root, a replacement whose owner the system will not give says so, not that the file
// belongs to another user.
TEST(Installation, AnOwnerTheSystemWillNotGiveIsNamedAsSuch)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to install over a user's file";
    Installation in;
    writeFile(in.program / "hi.lfe", "the user's help");
    // hi.lfe now belongs to the user, so replacing it as root requires giving the new file that
    // owner.
    ASSERT_EQ(::lchown((in.program / "hi.lfe").c_str(), otherUser, otherGroup), 0);
    // The installation runs with fchown and fchownat set up by the fixture to fail with EPERM, as
    // on a system that refuses the owner.
    const FailedCallRun run = runWithFailingCall(
        [&] {
            RealInstallDisk disk;
            ScriptedUi ui;
            ui.answers = {Answer::Yes, Answer::Yes};
            try {
                installFiles(in.state, disk, ui);
            } catch (const ProgramEnd&) {
            }
            return ui.shown.empty() ? std::string() : ui.shown.back().text;
        },
        {SYS_fchown, SYS_fchownat}, 1, EPERM);
    EXPECT_TRUE(run.failed);
    // rfind at position 0 tests that the message begins with the owner error and hi.lfe's path.
    EXPECT_EQ(run.result.rfind("setupzir couldn't install these files: the new file can't be given its owner and "
                               "group: Operation not permitted:\n\nC:" +
                                   toWinPath(in.program) + "\\hi.lfe\n",
                               0),
              0u)
        << run.result;
    // The user's help text is left as it was.
    EXPECT_EQ(readFile(in.program / "hi.lfe"), "the user's help");
}

// setupzir run as root on a user's folders, killed at any file change while it makes the snow
// folders: each folder is there only as the user's, and a complete installation afterwards,
// as root again, makes all twelve snow files the user's and leaves nothing hidden.
TEST(Installation, AsRootKilledWhileMakingTheSnowFoldersTheyAppearOnlyAsTheUsers)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand folders to another user";
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    const std::string users = std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " ";
    int kills = 0;
    // Each round uses a fresh fixture and kills the run one file change later than the round
    // before.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        Installation in;
        ::chmod(in.temp.path().c_str(), 0755);
        chownTree(in.sim, otherUser, otherGroup);
        chownTree(in.program, otherUser, otherGroup);
        const KilledRun run = installKilledAt(in, killAt);
        // Every round up to the one that breaks the loop must be killed, or the run ended before
        // making the folders.
        ASSERT_TRUE(run.killed) << "the installation ended before its snow folders were all made";
        ++kills;
        for (const auto& [name, now] : ownersAndModes(in.sim))
            if (name.find("/.") == std::string::npos && name[0] != '.') {  // under its own name
                EXPECT_EQ(now.substr(0, users.size()), users) << name;
            }
        // Once the texture folder exists after a kill, this round is the last.
        const bool madeAll = fs::is_directory(in.sim / "SCENERY" / "snow" / "texture");

        ScriptedUi ui;
        install(in, ui);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back().title, "YOU GOT IT!");
        // After the complete run every entry, hidden ones included, belongs to the user.
        for (const auto& [name, now] : ownersAndModes(in.sim))
            EXPECT_EQ(now.substr(0, users.size()), users) << name;
        EXPECT_EQ(readFile(in.sim / "SCENERY" / "snow" / "scenery" / snowFile(12)), outsideContents(snowFile(12)));
        EXPECT_EQ(hiddenFiles(in.temp.path()), std::vector<std::string>{});
        if (madeAll)
            break;
    }
    EXPECT_GE(kills, 9) << "three folders, each made under a hidden name, given its owner and renamed";
}

// A file where the snow folder should be stops the installation with one true message; the
// folders that would have been made inside it are not reported as missing.
TEST(Installation, AFileInPlaceOfTheSnowFolderIsNamedOnce)
{
    Installation in;
    // A plain file takes the place of the snow folder.
    writeFile(in.sim / "SCENERY" / "snow", "a file");
    ScriptedUi ui;
    install(in, ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& fs = in.state.settings.fsdirectory;
    // One problem line only, with no line for the folders that would have been made inside snow.
    EXPECT_EQ(ui.shown[0].text, "setupzir can't install ZIRRAK into " + fs + ":\n\n" + fs +
                                    "\\scenery\\snow is not a directory!\n\nNothing has been changed. Please "
                                    "check the directories and files named above and re-run setupzir!");
}

// Messages name the program folder in the form the simulator folder has: inside a Wine prefix
// both in their drive form.
TEST(Installation, MessagesNameTheProgramAndSimulatorFoldersInOneFormInsideAWinePrefix)
{
    TempFolder prefix;
    fs::create_directories(prefix.path() / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix.path() / "dosdevices" / "c:");
    const fs::path drive = prefix.path() / "drive_c";
    ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
    Installation in;
    // Both folders lie in drive_c of the prefix, so both are named in drive form; fsdirectory is
    // set to match.
    in.program = drive / "ZIRRAK";
    in.sim = drive / "FS98";
    fillProgramFolder(in.program);
    makeSimulator(in.sim);
    in.state.programfolder = in.program;
    in.state.settings.fsdirectory = "C:\\FS98";
    FaultyDisk disk;
    // Two write-protected folders at once; the message lists the simulator's texture folder before
    // the program folder.
    disk.readOnly.insert(in.program.lexically_normal());
    disk.readOnly.insert((in.sim / "TEXTURE").lexically_normal());
    ScriptedUi ui;
    install(in, disk, ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "setupzir can't install ZIRRAK into C:\\FS98:\n\nThe directory C:\\FS98\\texture is "
                                "write-protected!\nThe directory C:\\ZIRRAK is write-protected!\n\nNothing has been "
                                "changed. Please check the directories and files named above and re-run setupzir!");
}

TEST(Installation, EveryProblemIsNamedInOneMessageBeforeAnyQuestion)
{
    Installation in;
    // Three problems in the simulator folder and one in the program folder, all in one run.
    fs::remove(in.sim / "fltsim98.cfg");
    fs::remove_all(in.sim / "TEXTURE");
    fs::remove_all(in.sim / "PILOTS");
    FaultyDisk disk;
    disk.readOnly.insert(in.program.lexically_normal());
    ScriptedUi ui;
    install(in, disk, ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string fs = in.state.settings.fsdirectory;
    // The lines follow the order of the checks (configuration, texture, program folder, pilots),
    // not grouped by folder, and no question comes before them.
    EXPECT_EQ(ui.shown[0].text, "setupzir can't install ZIRRAK into " + fs + ":\n\n" + fs +
                                    "\\fltsim98.cfg can't be found!\nThe directory " + fs +
                                    "\\texture doesn't exist!\nThe directory " + "C:" + toWinPath(in.program) +
                                    " is write-protected!\nThe directory " + fs +
                                    "\\pilots doesn't exist!\n\nNothing has been changed. Please check the "
                                    "directories and files named above and re-run setupzir!");
}

TEST(Installation, ARenameThatFailsNamesTheFilesNotInstalledAndLeavesNoTemporaryFile)
{
    Installation in;
    FaultyDisk disk;
    disk.failRenameAt = 8;  // last.stn: after the four textures, the module, the backups and zirrak26.cfg
    ScriptedUi ui;
    install(in, disk, ui);
    ASSERT_FALSE(ui.shown.empty());
    const std::string& text = ui.shown.back().text;
    const std::string fs = in.state.settings.fsdirectory;
    // The message starts with last.stn and goes on to every later file up to the last snow file;
    // earlier targets such as fltsim98.bwk are already in place.
    EXPECT_EQ(text.rfind("setupzir couldn't install these files:\n\n" + fs + "\\pilots\\last.stn\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(fs + "\\scenery\\snow\\scenery\\schnee12.bgl"), std::string::npos);
    EXPECT_NE(text.find("The files before them have been installed."), std::string::npos);
    EXPECT_TRUE(fs::exists(in.sim / "fltsim98.bwk"));
    EXPECT_FALSE(fs::exists(in.sim / "PILOTS" / "last.stn"));
    // No .setupzir copy may remain in any target folder after the failed rename.
    for (const fs::path& folder : {in.sim, in.sim / "PILOTS", in.sim / "TEXTURE", in.program,
                                   in.sim / "SCENERY" / "snow" / "scenery"})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".setupzir"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace zr
