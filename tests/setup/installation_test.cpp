#include "setup/installation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "setup/setup_config.h"
#include "tests/setup/setup_fixtures.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using namespace setupfixtures;

const char* const moduleQuestion = "FS6IPC.DLL ALREADY EXISTS IN MODULES DIRECTORY! OVERWRITE IT WITH NEW FILE?";
const char* const startQuestion = "LAST.STN ALREADY EXISTS IN PILOTS DIRECTORY! OVERWRITE IT WITH NEW FILE?";

// Runs the installation to its end; the program always ends afterwards.
void install(Installation& in, InstallDisk& disk, ScriptedUi& ui)
{
    EXPECT_THROW(installFiles(in.state, disk, ui), ProgramEnd);
}
void install(Installation& in, ScriptedUi& ui)
{
    RealInstallDisk disk;
    install(in, disk, ui);
}

std::vector<std::string> titles(const ScriptedUi& ui)
{
    std::vector<std::string> t;
    for (const auto& s : ui.shown)
        t.push_back(s.title);
    return t;
}

std::string snowFile(int i) { return "schnee" + std::to_string(i) + ".bgl"; }

TEST(Installation, Fs98PutsEveryFileInPlaceByteForByteAndChangesNothingElse)
{
    Installation in;
    const Snapshot simBefore = snapshot(in.sim);
    const std::string simConfig = readFile(in.sim / "fltsim98.cfg");
    ScriptedUi ui;
    install(in, ui);

    // Into the folders the simulator has (found whatever their case), from the program folder.
    for (const char* rain : {"regenl.pat", "regenm.pat", "regenh.pat", "regen1.pat"})
        EXPECT_EQ(readFile(in.sim / "TEXTURE" / rain), outsideContents(rain)) << rain;
    EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), outsideContents("fs6ipc.dll"));
    EXPECT_EQ(readFile(in.sim / "fltsim98.zir"), simConfig);
    EXPECT_EQ(readFile(in.sim / "fltsim98.bwk"), simConfig);
    EXPECT_EQ(readFile(in.sim / "PILOTS" / "last.stn"), readFile(buildProgramFolder() / "last98.stn"));
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(readFile(in.sim / "SCENERY" / "snow" / "scenery" / snowFile(i)), outsideContents(snowFile(i)));
    EXPECT_TRUE(fs::is_directory(in.sim / "SCENERY" / "snow" / "texture"));
    EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(buildProgramFolder() / "hie.lfe"));

    const std::string fs = toWinPath(in.sim);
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
    for (int i = 1; i <= 12; ++i)
        expected.insert("SCENERY/snow/scenery/" + snowFile(i));
    EXPECT_EQ(differences(simBefore, snapshot(in.sim)), expected);
    std::set<std::string> programFiles;
    for (const auto& e : fs::directory_iterator(in.program))
        programFiles.insert(e.path().filename().string());
    std::set<std::string> expectedProgram(distributionFiles().begin(), distributionFiles().end());
    for (const std::string& name : outsideFiles())
        expectedProgram.insert(name);
    expectedProgram.insert({"hi.lfe", "zirrak26.cfg"});
    EXPECT_EQ(programFiles, expectedProgram);

    EXPECT_EQ(titles(ui), (std::vector<std::string>{"FILE EXISTS!", "FILE EXISTS!", "YOU ALMOST GOT IT!", "YOU GOT IT!"}));
    EXPECT_EQ(ui.shown[0].text, moduleQuestion);
    EXPECT_EQ(ui.shown[1].text, startQuestion);
    EXPECT_EQ(ui.shown[2].text, "THE SCENERY FILES FOR SNOW ARE LOCATED IN " + fs +
                                    "\\scenery\\snow\\scenery\\*.bgl!! WRITE THIS INFORMATION DOWN!");
    EXPECT_EQ(ui.shown[3].text,
              "SETUPZIR.EXE WILL TERMINATE NOW. PLEASE START ZIRRAK26.EXE IN YOUR ZIRRAK DIRECTORY! Don't forget to "
              "include the path " + fs + "\\SCENERY\\SNOW\\SCENERY\\*.BGL into FlightSimulator's scenery library.");
    EXPECT_EQ(in.state.settings.fs98setting, "yes");
}

TEST(Installation, Fs95TouchesOnlyTheFs95FilesAndInstallsTheFs95StartSituation)
{
    Installation in(false);
    writeFile(in.sim / "fltsim98.cfg", "an FS98 configuration beside it");
    ScriptedUi ui;
    install(in, ui);
    EXPECT_EQ(readFile(in.sim / "fltsim95.zir"), simulatorConfigText(false));
    EXPECT_EQ(readFile(in.sim / "fltsim95.bwk"), simulatorConfigText(false));
    EXPECT_EQ(readFile(in.sim / "fltsim98.cfg"), "an FS98 configuration beside it");
    EXPECT_FALSE(fs::exists(in.sim / "fltsim98.zir"));
    EXPECT_FALSE(fs::exists(in.sim / "fltsim98.bwk"));
    EXPECT_EQ(readFile(in.sim / "PILOTS" / "last.stn"), readFile(buildProgramFolder() / "last95.stn"));
    EXPECT_NE(readFile(in.program / "zirrak26.cfg").find("[FS 98]\r\nno\r\n"), std::string::npos);
    EXPECT_EQ(in.state.settings.fs98setting, "no");
}

TEST(Installation, ASecondInstallationRefreshesTheZirBackupAndKeepsTheFirstBwk)
{
    Installation in;
    ScriptedUi first;
    install(in, first);
    writeFile(in.sim / "fltsim98.cfg", "changed by the simulator since");
    ScriptedUi second;
    install(in, second);
    EXPECT_EQ(readFile(in.sim / "fltsim98.zir"), "changed by the simulator since");
    EXPECT_EQ(readFile(in.sim / "fltsim98.bwk"), simulatorConfigText(true));
}

// The overwrite questions: a file that was missing is installed whatever the answer; an
// existing one is replaced only after Yes.
struct OverwriteCase {
    const char* name;
    bool existed;
    Answer answer;
    bool replaced;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class OverwriteQuestions : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteQuestions, ModuleAndStartSituation)
{
    const OverwriteCase c = GetParam();
    Installation in;
    if (c.existed) {
        writeFile(in.sim / "MODULES" / "fs6ipc.dll", "the user's module");
        writeFile(in.sim / "PILOTS" / "LAST.STN", "the user's last flight");
    }
    ScriptedUi ui;
    ui.answers = {c.answer, c.answer};
    install(in, ui);
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, moduleQuestion);
    EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.shown[1].text, startQuestion);
    fs::path stn = in.sim / "PILOTS" / (c.existed ? "LAST.STN" : "last.stn");
    if (c.replaced) {
        EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), outsideContents("fs6ipc.dll"));
        EXPECT_EQ(readFile(stn), readFile(buildProgramFolder() / "last98.stn"));
    } else {
        EXPECT_EQ(readFile(in.sim / "MODULES" / "fs6ipc.dll"), "the user's module");
        EXPECT_EQ(readFile(stn), "the user's last flight");
    }
    EXPECT_FALSE(fs::exists(in.sim / "PILOTS" / (c.existed ? "last.stn" : "LAST.STN")));  // no second file
}

INSTANTIATE_TEST_SUITE_P(, OverwriteQuestions,
                         ::testing::Values(OverwriteCase{"FreshYes", false, Answer::Yes, true},
                                           OverwriteCase{"FreshNo", false, Answer::No, true},
                                           OverwriteCase{"ExistingYes", true, Answer::Yes, true},
                                           OverwriteCase{"ExistingNo", true, Answer::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Installation, TheGermanHelpBecomesHiLfeWhenChosen)
{
    Installation in;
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
    EXPECT_FALSE(fs::exists(elsewhere.path() / "hi.lfe"));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "zirrak26.cfg"));
}

TEST(Installation, WithoutTheOutsideFilesSaysWhatWillNotWorkOnceAndInstallsTheRest)
{
    Installation in(true, false);
    const Snapshot before = snapshot(in.sim);
    ScriptedUi ui;
    install(in, ui);
    ASSERT_EQ(titles(ui), (std::vector<std::string>{"ERROR!", "FILE EXISTS!", "YOU GOT IT!"}));
    const std::string& warning = ui.shown[0].text;
    for (const std::string& name : outsideFiles())
        EXPECT_NE(warning.find(name), std::string::npos) << name;
    EXPECT_NE(warning.find("MORE AREAS will not work, it needs FS6IPC.DLL in the MODULES directory"), std::string::npos);
    EXPECT_NE(warning.find("rain textures will not be installed"), std::string::npos);
    EXPECT_NE(warning.find("there will be no snow"), std::string::npos);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(ui.shown[1].text, startQuestion);  // no module question without the module
    EXPECT_EQ(ui.shown[2].text,
              "SETUPZIR.EXE WILL TERMINATE NOW. PLEASE START ZIRRAK26.EXE IN YOUR ZIRRAK DIRECTORY!");

    EXPECT_EQ(differences(before, snapshot(in.sim)),
              (std::set<std::string>{"fltsim98.zir", "fltsim98.bwk", "PILOTS/last.stn"}));
    EXPECT_EQ(readFile(in.program / "hi.lfe"), readFile(buildProgramFolder() / "hie.lfe"));
    EXPECT_TRUE(fs::exists(in.program / "zirrak26.cfg"));
}

TEST(Installation, AMissingLibraryAloneGivesTheOneWarningAndTheInstallationGoesOn)
{
    Installation in;
    fs::remove(in.program / std::string(libraryFileName));
    ScriptedUi ui;
    install(in, ui);
    ASSERT_EQ(titles(ui),
              (std::vector<std::string>{"ERROR!", "FILE EXISTS!", "FILE EXISTS!", "YOU ALMOST GOT IT!", "YOU GOT IT!"}));
    EXPECT_EQ(ui.shown[0].text, "SETUPZIR.EXE can't find " + std::string(libraryFileName) +
                                    " in the directory where you started SETUPZIR.EXE from. Please check if you "
                                    "unzipped all the files correctly! ZIRRAK 2.6 may not run correctly without that "
                                    "file!");
    EXPECT_TRUE(fs::exists(in.sim / "PILOTS" / "last.stn"));
}

TEST(Installation, SomeSnowFilesMissingInstallsTheOthersAndNamesTheMissingOnes)
{
    Installation in;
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
    std::function<void(Installation&, FaultyDisk&)> arrange;
    std::string expected;  // part of the message, <FS> standing for the simulator folder's text
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::string withFolder(std::string text, const std::string& fs)
{
    if (std::size_t at = text.find("<FS>"); at != std::string::npos)
        text.replace(at, 4, fs);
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
    EXPECT_EQ(differences(simBefore, snapshot(in.sim)), std::set<std::string>{});
    EXPECT_EQ(differences(programBefore, snapshot(in.program)), std::set<std::string>{});
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().title, "ERROR!");
    EXPECT_EQ(ui.shown.back().icon, Icon::Critical);
    EXPECT_NE(ui.shown.back().text.find(withFolder(c.expected, toWinPath(in.sim))), std::string::npos)
        << ui.shown.back().text;
    for (const auto& shown : ui.shown)
        EXPECT_NE(shown.title, "YOU GOT IT!");
}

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
     [](Installation& in, FaultyDisk& d) { d.readOnly.insert(in.program.lexically_normal()); }, "is write-protected!"},
    {"HelpTextOfThisProjectMissing", [](Installation& in, FaultyDisk&) { fs::remove(in.program / "hig.lfe"); },
     "SETUPZIR.EXE can't find hig.lfe in the directory where you started SETUPZIR.EXE from. Please check if you "
     "unzipped all the files correctly! Then please re-run SETUPZIR.EXE!"},
    {"BothStartSituationsMissing",
     [](Installation& in, FaultyDisk&) {
         fs::remove(in.program / "last98.stn");
         fs::remove(in.program / "last95.stn");
     },
     "SETUPZIR.EXE can't find last98.stn, last95.stn in the directory"},
    {"FirstWriteFails", [](Installation&, FaultyDisk& d) { d.failWriteAt = 0; },
     "SETUPZIR.EXE couldn't install <FS>\\texture\\regenl.pat! Nothing has been changed."},
    {"ConfigurationWriteFails", [](Installation&, FaultyDisk& d) { d.failWriteAt = 6; },
     "couldn't install "},
    {"LastSnowFileWriteFails", [](Installation&, FaultyDisk& d) { d.failWriteAt = 21; },
     "SETUPZIR.EXE couldn't install <FS>\\scenery\\snow\\scenery\\schnee12.bgl! Nothing has been changed."},
};

INSTANTIATE_TEST_SUITE_P(, InstallationFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Installation, EveryProblemIsNamedInOneMessageBeforeAnyQuestion)
{
    Installation in;
    fs::remove(in.sim / "fltsim98.cfg");
    fs::remove_all(in.sim / "TEXTURE");
    fs::remove_all(in.sim / "PILOTS");
    FaultyDisk disk;
    disk.readOnly.insert(in.program.lexically_normal());
    ScriptedUi ui;
    install(in, disk, ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string fs = toWinPath(in.sim);
    EXPECT_EQ(ui.shown[0].text, "SETUPZIR.EXE can't install ZIRRAK into " + fs + ":\n\n" + fs +
                                    "\\fltsim98.cfg can't be found!\nThe directory " + fs +
                                    "\\texture doesn't exist!\nThe directory " + toWinPath(in.program) +
                                    " is write-protected!\nThe directory " + fs +
                                    "\\pilots doesn't exist!\n\nNothing has been changed. Please check your Flight "
                                    "Simulator directory and re-run SETUPZIR.EXE!");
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
    const std::string fs = toWinPath(in.sim);
    EXPECT_EQ(text.rfind("SETUPZIR.EXE couldn't install these files:\n\n" + fs + "\\pilots\\last.stn\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(fs + "\\scenery\\snow\\scenery\\schnee12.bgl"), std::string::npos);
    EXPECT_NE(text.find("The files before them have been installed."), std::string::npos);
    EXPECT_TRUE(fs::exists(in.sim / "fltsim98.bwk"));
    EXPECT_FALSE(fs::exists(in.sim / "PILOTS" / "last.stn"));
    for (const fs::path& folder : {in.sim, in.sim / "PILOTS", in.sim / "TEXTURE", in.program,
                                   in.sim / "SCENERY" / "snow" / "scenery"})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".setupzir"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace zr
