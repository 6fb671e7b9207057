/*
 * Tests the setup wizard's steps as plain functions, without windows. The steps covered are the
 * welcome that reads the licence, any old zirrak26.cfg and the simulator's backup, cancelling, the
 * help-language and permission answers, and the folder search. A ScriptedUi records every message
 * box, so each test checks both the SetupState a step leaves and the exact wording shown. The
 * folder search looks for the simulator while searchstate is 0 and for FSClouds once it is 1. Its
 * tests also read the label at the moment a message appears, through the UI's onBox hook, and
 * check that folders whose path zirrak26.cfg cannot store are refused with the old settings left
 * in place.
 */
#include "setup/wizard.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/cp1252.h"
#include "platform/winpath.h"
#include "setup/folder_list.h"
#include "tests/fixtures/awkward_names.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/setup/setup_fixtures.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using namespace setupfixtures;

TEST(Wizard, TheWelcomeReadsTheLicenceAndTheOldConfigurationAndFindsTheBackup)
{
    TempFolder t;
    fs::path sim = makeSimulator(t.path() / "FS95", false);
    writeFile(sim / "fltsim95.bwk", "backup");
    writeFile(t.path() / "zlicense.txt", "Terms\r\n\xFCmore");
    // The configuration is read by line position: entry k's value sits at index 2k-1 with its
    // header just above it, so entry 20 is at index 39 and entry 31 at index 61.
    std::vector<std::string> lines(68, "x");  // headers are never compared
    lines[1] = "b";                          // entry 1, "[Time of day]"
    lines[39] = "no";                        // entry 20, "[FS 98]"
    lines[61] = toWinPath(sim);              // entry 31, "[Main FS Directory]"
    std::string config;
    for (const std::string& line : lines)
        config += line + "\r\n";
    writeFile(t.path() / "zirrak26.cfg", config);
    SetupState s;
    s.programfolder = t.path();
    RealInstallDisk disk;
    ScriptedUi ui;
    WelcomeStart start = startWelcome(s, disk, ui);
    // The CRLF line ends come out as single newlines, and the agreement text begins with a newline
    // and ends with one.
    EXPECT_EQ(start.agreement, "\nTerms\nmore\n");
    EXPECT_EQ(s.settings.timesetting, "b");
    EXPECT_EQ(s.settings.fs98setting, "no");
    EXPECT_EQ(s.settings.fsdirectory, toWinPath(sim));
    EXPECT_TRUE(start.backupFound);
    // Entry 20 set to "no" makes the welcome treat the simulator as FS95, so the restore caption
    // names FLTSIM95.CFG.
    EXPECT_EQ(start.restoreCaption, std::optional<std::string>("RESTORE FLTSIM95.CFG"));
    // With the licence present, the welcome shows no message of its own.
    EXPECT_TRUE(ui.shown.empty());

    fs::remove(sim / "fltsim95.bwk");
    SetupState again;
    again.programfolder = t.path();
    // A fresh state, so nothing from the first run carries over; with the .bwk file gone, no
    // backup is reported.
    EXPECT_FALSE(startWelcome(again, disk, ui).backupFound);
}

TEST(Wizard, AMissingLicenceEndsSetupBeforeAnythingElse)
{
    TempFolder t;
    SetupState s;
    s.programfolder = t.path();
    RealInstallDisk disk;
    ScriptedUi ui;
    // ProgramEnd comes only after the message: exactly one box has been shown when it is thrown.
    EXPECT_THROW(startWelcome(s, disk, ui), ProgramEnd);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The folder appears as "C:" followed by its Windows form, the same form the folder window
    // gives.
    EXPECT_EQ(ui.shown[0].text, "setupzir can't find zlicense.txt in the folder of SETUPZIR (C:" + toWinPath(t.path()) +
                                    "). Please check if you unzipped all the files correctly! Then please re-run "
                                    "setupzir!");
}

TEST(Wizard, CancellingSaysSoAndEnds)
{
    // The flag only chooses the wording: true names ZIRRAK26, false names ZIRRAK 2.6, and both end
    // the program.
    for (bool folders : {false, true}) {
        ScriptedUi ui;
        EXPECT_THROW(cancelSetup(ui, folders), ProgramEnd);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].title, "WHAT'S WRONG?");
        EXPECT_EQ(ui.shown[0].text, folders ? "HEY, WHAT'S WRONG? YOU CANCELLED ZIRRAK SETUP? ZIRRAK26 MAY NOT RUN "
                                              "CORRECTLY....!"
                                            : "HEY, WHAT'S WRONG? YOU CANCELLED ZIRRAK SETUP? ZIRRAK 2.6 MAY NOT RUN "
                                              "CORRECTLY....!");
    }
}

TEST(Wizard, HelpLanguageAndPermission)
{
    SetupState s;
    ScriptedUi ui;
    // Each choice shows one message: 1 brings the German text and 0 the English one, whose title
    // is "OK!".
    chooseHelpLanguage(s, 1, ui);
    EXPECT_EQ(s.helplanguage, 1);
    chooseHelpLanguage(s, 0, ui);
    EXPECT_EQ(s.helplanguage, 0);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Die deutsche Hilfe in ZIRRAK erreichen Sie durch KLicken auf '?'!");
    EXPECT_EQ(ui.shown[1].text, "The English help in ZIRRAK will be available by clicking on '?'!");
    EXPECT_EQ(ui.shown[1].title, "OK!");

    answerPermission(s, true);
    EXPECT_EQ(s.settings.changefscfg, "yes");
    answerPermission(s, false);
    EXPECT_EQ(s.settings.changefscfg, "no");
    // setupsimulator 1 selects FS95, so the permission text must name the FS95 files and contain
    // no "98" anywhere.
    s.setupsimulator = 1;
    std::string text = permissionText(s);
    EXPECT_NE(text.find("A backup file named FLTSIM95.ZIR will be created in case that you want to restore your old "
                        "FLTSIM95.CFG. Do you want"),
              std::string::npos);
    EXPECT_EQ(text.find("98"), std::string::npos);
}

// A change of folder while looking for the simulator and then for FSClouds.
TEST(Wizard, TheFolderSearchFindsTheSimulatorThenFsClouds)
{
    TempFolder t;
    fs::path sim = makeSimulator(t.path() / "FS98");
    fs::path clouds = t.path() / "FSCLOUDS";
    fs::create_directories(clouds);
    writeFile(clouds / "CCIR.CLD", "texture");
    SetupState s;
    s.programfolder = t.path();
    RealInstallDisk disk;
    ScriptedUi ui;

    FolderChange c;
    // A folder without the simulator is still written into fsdirectory, but searchstate stays 0
    // and only the label reports the miss; no box appears.
    folderChanged(s, toWinPath(t.path()), t.path(), disk, ui, c);
    EXPECT_EQ(c.found, FolderFound::Nothing);
    EXPECT_EQ(c.label1, std::optional<std::string>("FLTSIM98.EXE IS NOT IN THIS DIRECTORY!"));
    EXPECT_EQ(s.settings.fsdirectory, toWinPath(t.path()));
    EXPECT_EQ(s.searchstate, 0);
    EXPECT_TRUE(ui.shown.empty());

    s.setupsimulator = 1;  // an FS98 folder is not an FS95 folder
    folderChanged(s, toWinPath(sim), sim, disk, ui, c);
    EXPECT_EQ(c.label1, std::optional<std::string>("FLTSIM95.EXE IS NOT IN THIS DIRECTORY!"));
    s.setupsimulator = 0;
    std::optional<std::string> labelAtMessage;  // what the label says while the message is up
    // onBox runs when a box comes up, so it captures the label as it stood then; the label must
    // already say FOUND! at that moment.
    ui.onBox = [&](const std::string&) { labelAtMessage = c.label1; };
    folderChanged(s, toWinPath(sim), sim, disk, ui, c);  // FLTSIM98.EXE in capitals is found
    EXPECT_EQ(c.found, FolderFound::Simulator);
    EXPECT_EQ(c.label1, std::optional<std::string>("FOUND!"));
    EXPECT_EQ(labelAtMessage, std::optional<std::string>("FOUND!"));
    // searchstate 1 marks the simulator as found, so the next folder changes look for FSClouds
    // instead.
    EXPECT_EQ(s.searchstate, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "FLIGHT SIMULATOR DIRECTORY FOUND! BE SURE TO HAVE THE CORRECT DIRECTORY (FS95 OR FS98)!");
    EXPECT_EQ(ui.shown[0].title, "FOUND!");

    // While looking for FSClouds, a folder without it clears label1 and leaves the stored
    // simulator folder as it was.
    folderChanged(s, toWinPath(t.path()), t.path(), disk, ui, c);
    EXPECT_EQ(c.found, FolderFound::Nothing);
    EXPECT_FALSE(c.label1.has_value());
    EXPECT_EQ(s.settings.fsdirectory, toWinPath(sim));  // the simulator folder stays
    // CCIR.CLD in capitals counts as FSClouds, and the folder's text goes into fscloudsdir.
    folderChanged(s, toWinPath(clouds), clouds, disk, ui, c);
    EXPECT_EQ(c.found, FolderFound::FsClouds);
    EXPECT_EQ(s.settings.fscloudsdir, toWinPath(clouds));
    EXPECT_EQ(ui.shown.back().text, "FSCLOUDS DIRECTORY FOUND!");
}

// A simulator or FSClouds folder named in letters zirrak26.cfg (Windows-1252) cannot hold, in a
// Wine prefix (C:\\Полёт) and without one (C:\\tmp\\...\\飞行): found, it is refused in setup's
// words, nothing is stored, and the search goes on; a folder that can be stored is then taken.
TEST(Wizard, AFolderFoundThatTheConfigurationCannotHoldIsRefusedAndTheSearchGoesOn)
{
    // Each name is tried inside a Wine prefix, where dosdevices/c: is a symlink to drive_c, and
    // without one, where the drive's root is "/". The optional holds WINEPREFIX so that it is set
    // only in the prefix case, for one pass.
    for (bool inPrefix : {true, false}) {
        for (const std::string name : {"Полёт", "飞行"}) {
            SCOPED_TRACE(std::string(inPrefix ? "in a prefix, " : "without a prefix, ") + name);
            TempFolder t;
            std::optional<ScopedEnvironment> wine;
            fs::path root = "/";
            if (inPrefix) {
                root = t.path() / "drive_c";
                fs::create_directories(t.path() / "prefix" / "dosdevices");
                fs::create_directories(root);
                fs::create_directory_symlink(root, t.path() / "prefix" / "dosdevices" / "c:");
                wine.emplace("WINEPREFIX", (t.path() / "prefix").string());
            }
            const fs::path drive = inPrefix ? root : t.path();  // where the folders are made
            fs::path sim = makeSimulator(drive / name / "FS98");
            // A second simulator outside the unstorable folder gives the search a folder it can
            // take after the refusal.
            fs::path simHere = makeSimulator(drive / "FS98");
            fs::path clouds = drive / name / "FSCLOUDS", cloudsHere = drive / "FSCLOUDS";
            for (const fs::path& c : {clouds, cloudsHere}) {
                fs::create_directories(c);
                writeFile(c / "ccir.cld", "texture");
            }
            SetupState s;
            s.programfolder = t.path();
            s.settings.fsdirectory = "C:\\OLD";
            s.settings.fscloudsdir = "C:\\OLDCLOUDS";
            RealInstallDisk disk;
            ScriptedUi ui;
            FolderChange c;
            // folderText turns a path into the drive letter plus the path below root, the text the
            // folder window would hand to folderChanged.
            auto text = [&](const fs::path& folder) { return folderText("c:", root, folder); };

            // Walking through the folder and into the simulator in it stores nothing.
            folderChanged(s, text(drive / name), drive / name, disk, ui, c);
            EXPECT_EQ(c.label1, std::optional<std::string>("FLTSIM98.EXE IS NOT IN THIS DIRECTORY!"));
            EXPECT_TRUE(ui.shown.empty());
            std::optional<std::string> labelAtMessage;
            ui.onBox = [&](const std::string&) { labelAtMessage = c.label1; };
            folderChanged(s, text(sim), sim, disk, ui, c);
            ui.onBox = nullptr;
            EXPECT_EQ(c.found, FolderFound::Nothing);
            // The refusal text is already in the label when the box appears, and it is still there
            // afterwards.
            EXPECT_EQ(c.label1, std::optional<std::string>(setuptext::refused));
            EXPECT_EQ(labelAtMessage, std::optional<std::string>(setuptext::refused));
            EXPECT_EQ(s.searchstate, 0);
            // fsdirectory keeps the value set before the search, so a refused folder leaves no
            // partial path behind.
            EXPECT_EQ(s.settings.fsdirectory, "C:\\OLD");
            ASSERT_EQ(ui.shown.size(), 1u);
            const std::string shown = text(sim);
            // The message quotes the name in its own letters, which is why the box is marked utf8.
            EXPECT_NE(shown.find(name), std::string::npos);
            EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage(shown, true));
            EXPECT_TRUE(ui.shown[0].utf8);
            EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
            EXPECT_EQ(ui.shown[0].title, "ERROR!");

            // The simulator in a folder the configuration can hold is found and stored.
            folderChanged(s, text(simHere), simHere, disk, ui, c);
            EXPECT_EQ(c.found, FolderFound::Simulator);
            // What gets stored is the folder text passed through exactCp1252, not the text as
            // shown.
            EXPECT_EQ(s.settings.fsdirectory, exactCp1252(text(simHere)));
            EXPECT_EQ(s.searchstate, 1);

            // The same for the FSClouds folder.
            ui.shown.clear();
            folderChanged(s, text(clouds), clouds, disk, ui, c);
            EXPECT_EQ(c.found, FolderFound::Nothing);
            EXPECT_EQ(s.settings.fscloudsdir, "C:\\OLDCLOUDS");
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage(text(clouds), false));
            EXPECT_EQ(ui.shown[0].title, "ERROR!");
            folderChanged(s, text(cloudsHere), cloudsHere, disk, ui, c);
            EXPECT_EQ(c.found, FolderFound::FsClouds);
            EXPECT_EQ(s.settings.fscloudsdir, exactCp1252(text(cloudsHere)));
            EXPECT_EQ(s.settings.fsdirectory, exactCp1252(text(simHere)));
            // None of these steps writes zirrak26.cfg; the paths live only in the state.
            EXPECT_FALSE(fs::exists(t.path() / "zirrak26.cfg"));
        }
    }
    // The message puts two spaces on each side of the path.
    EXPECT_EQ(unstorableFolderMessage("C:\\Полёт\\FS98", true),
              std::string(setupProgramName) +
                  " can't use  C:\\Полёт\\FS98  as your Flight Simulator directory, since ZIRRAK writes its path "
                  "into ZIRRAK26.CFG, which can only hold Western European letters! Please rename the directories "
                  "whose names use other letters, then choose the directory again!");
}

// Simulator and FSClouds folders of awkward names: found, each is stored only when the path
// zirrak26.cfg will hold leads back to it; otherwise it is refused with the reason, the label does
// not say FOUND!, nothing is stored and the search goes on.
TEST(Wizard, AFolderFoundIsStoredOnlyWhenItsStoredPathLeadsBackToIt)
{
    TempFolder t;
    // With WINEPREFIX unset, every folder is named against the root "/" below.
    ScopedEnvironment wine("WINEPREFIX", std::nullopt);
    ScopedEnvironment home("HOME", t.path().string());
    RealInstallDisk disk;
    int n = 0;
    // Each awkward name gets its own numbered parent folder, so no two runs share a folder.
    for (const fixtures::AwkwardName& a : fixtures::awkwardNames("")) {
        SCOPED_TRACE(a.why);
        const fs::path parent = t.path() / std::to_string(++n);
        // The awkward name is made twice, once holding the simulator program and once holding an
        // FSClouds texture.
        fixtures::makeAwkwardName(parent / "sim", a, true, "FLTSIM98.EXE");
        fixtures::makeAwkwardName(parent / "clouds", a, true, "ccir.cld");
        const fs::path sim = parent / "sim" / a.name, clouds = parent / "clouds" / a.name;
        const std::string simText = folderText("c:", "/", sim), cloudsText = folderText("c:", "/", clouds);
        SetupState s;
        s.programfolder = t.path();
        s.settings.fsdirectory = "C:\\OLD";
        s.settings.fscloudsdir = "C:\\OLDCLOUDS";
        ScriptedUi ui;
        FolderChange c;
        std::optional<std::string> labelAtMessage;
        ui.onBox = [&](const std::string&) { labelAtMessage = c.label1; };
        folderChanged(s, simText, sim, disk, ui, c);
        ASSERT_EQ(ui.shown.size(), 1u);
        // For a name that survives storing, the stored path, resolved with "/elsewhere" as the
        // second argument, must lead to the same folder on disk, as fs::equivalent checks.
        if (a.fault == NameFault::None) {
            EXPECT_EQ(c.found, FolderFound::Simulator);
            EXPECT_EQ(labelAtMessage, std::optional<std::string>("FOUND!"));
            EXPECT_TRUE(fs::equivalent(resolveWinPath(s.settings.fsdirectory, "/elsewhere"), sim));
            // Set by hand so that the next change is judged as an FSClouds folder.
            s.searchstate = 1;
            folderChanged(s, cloudsText, clouds, disk, ui, c);
            EXPECT_EQ(c.found, FolderFound::FsClouds);
            EXPECT_TRUE(fs::equivalent(resolveWinPath(s.settings.fscloudsdir, "/elsewhere"), clouds));
            // A stored folder needs none of the refusal checks below.
            continue;
        }
        EXPECT_EQ(c.found, FolderFound::Nothing);
        // The message names the path as shown and explains the particular fault of this name.
        EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage(simText, true, a.fault));
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.shown[0].title, "ERROR!");
        EXPECT_EQ(labelAtMessage, std::optional<std::string>(setuptext::refused));
        // After the box closes, the label reads that the path can't be stored, not FOUND!.
        EXPECT_EQ(c.label1, std::optional<std::string>("ZIRRAK CAN'T STORE THE PATH OF THIS DIRECTORY!"));
        EXPECT_EQ(s.settings.fsdirectory, "C:\\OLD");
        EXPECT_EQ(s.searchstate, 0);

        // Forced to 1 so that the FSClouds folder is judged even though no simulator was stored.
        s.searchstate = 1;
        ui.shown.clear();
        folderChanged(s, cloudsText, clouds, disk, ui, c);
        EXPECT_EQ(c.found, FolderFound::Nothing);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage(cloudsText, false, a.fault));
        EXPECT_EQ(s.settings.fscloudsdir, "C:\\OLDCLOUDS");
    }
    EXPECT_FALSE(fs::exists(t.path() / "zirrak26.cfg"));
    // For NameFault::Backslash, the reason given is that the configuration separates folders with
    // backslashes.
    EXPECT_EQ(unstorableFolderMessage("C:\\dir\\x", true, NameFault::Backslash),
              std::string(setupProgramName) +
                  " can't use  C:\\dir\\x  as your Flight Simulator directory, since ZIRRAK writes its path into "
                  "ZIRRAK26.CFG, where a backslash separates directories! Please rename the directories whose names "
                  "hold a backslash, then choose the directory again!");
}

}  // namespace
}  // namespace zr
