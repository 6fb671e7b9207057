/*
 * Runs the setup wizard's steps before the copy, working on SetupState, checking files through
 * InstallDisk and talking through Ui. startWelcome comes first: it reads the licence and then the
 * old configuration, which later steps rely on. folderChanged is driven by state.searchstate. In
 * state 0 it looks for the simulator's executable, and a stored find moves searchstate to 1. From
 * then on it looks for the FSClouds marker file. Steps that end setup show their message and then
 * throw ProgramEnd.
 */
#include "setup/wizard.h"

#include "platform/cp1252.h"
#include "platform/winpath.h"
#include "setup/file_check.h"
#include "setup/licence_text.h"
#include "setup/restore.h"
#include "setup/setup_config.h"

namespace zr {

WelcomeStart startWelcome(SetupState& state, InstallDisk& disk, Ui& ui)
{
    WelcomeStart start;
    // The licence is looked up in the program folder through resolveWinPath, as folderChanged's
    // opens looks up its files.
    std::optional<std::string> licence = readLicenceFile(resolveWinPath(licenceFileName, state.programfolder));
    if (!licence) {
        ui.msgBox(missingMadeFilesMessage(state, {std::string(licenceFileName)}), Buttons::Ok, Icon::Critical, "ERROR!");
        // Thrown before the agreement is built and before setupreadconfig runs, so a missing
        // licence leaves the configuration unread.
        throw ProgramEnd{};
    }
    start.agreement = agreementText(*licence);
    // Must precede oldBackup, which looks for the backup that the configuration just read names.
    setupreadconfig(state);
    if (std::optional<std::filesystem::path> backup = oldBackup(state))
        start.backupFound = disk.isFile(*backup) && disk.canRead(*backup);
    start.restoreCaption = restoreCaption(state);
    return start;
}

void cancelSetup(Ui& ui, bool fromFolderWindow)
{
    // fromFolderWindow only picks the spelling of the program name: true gives "...ZIRRAK26 MAY
    // NOT RUN CORRECTLY....!".
    ui.msgBox(std::string("HEY, WHAT'S WRONG? YOU CANCELLED ZIRRAK SETUP? ") +
                  (fromFolderWindow ? "ZIRRAK26" : "ZIRRAK 2.6") + " MAY NOT RUN CORRECTLY....!",
              Buttons::Ok, Icon::Exclamation, "WHAT'S WRONG?");
    throw ProgramEnd{};
}

void chooseHelpLanguage(SetupState& state, int language, Ui& ui)
{
    // Any value but 1 counts as English: 2 stores 0 and shows the English message.
    state.helplanguage = language == 1 ? 1 : 0;
    ui.msgBox(language == 1 ? "Die deutsche Hilfe in ZIRRAK erreichen Sie durch KLicken auf '?'!"
                            : "The English help in ZIRRAK will be available by clicking on '?'!",
              Buttons::Ok, Icon::Information, "OK!");
}

std::string permissionText(const SetupState& state)
{
    // The digits that go after FLTSIM; "98" gives the backup FLTSIM98.ZIR of FLTSIM98.CFG.
    const std::string n = simulatorNumber(state);
    return "If you want to switch MORE AREAS on or off, you will always have to change the LOAD WITH WEATHER option "
           "in Flight Simulator. ZIRRAK can do this for you automatically, whenever you change MORE AREAS. The "
           "startup flight file will be set to ZIRRAK.STN! A backup file named FLTSIM" +
           n + ".ZIR will be created in case that you want to restore your old FLTSIM" + n +
           ".CFG. Do you want ZIRRAK to change the LOAD WITH WEATHER option in Flight Simulator automatically? "
           "(recommended...)";
}

// Stored as the text "yes" or "no", not as a flag.
void answerPermission(SetupState& state, bool allowed) { state.settings.changefscfg = allowed ? "yes" : "no"; }

std::string unstorableFolderMessage(const std::string& folder, bool simulator, NameFault fault)
{
    // The folder is framed by two spaces on each side.
    const std::string start = std::string(setupProgramName) + " can't use  " + folder + "  as your " +
                              (simulator ? "Flight Simulator" : "FSCLOUDS") +
                              " directory, since ZIRRAK writes its path into ZIRRAK26.CFG";
    const std::string again = ", then choose the directory again!";
    // Each fault adds its own reason. None and Letters fall through to the letters text, which is
    // also what the default argument gives.
    switch (fault) {
    case NameFault::LineBreak:
        return start + ", one line each! Please rename the directories whose names hold a line break" + again;
    case NameFault::Backslash:
        return start + ", where a backslash separates directories! Please rename the directories whose names hold a "
                       "backslash" + again;
    case NameFault::Another:
        return start + ", and read back from there that path would lead to another directory! Please rename the "
                       "directory" + again;
    case NameFault::Nothing:
        return start + ", and read back from there that path would lead to no directory! Please rename the "
                       "directory" + again;
    case NameFault::None:
    case NameFault::Letters:
        break;
    }
    return start + ", which can only hold Western European letters! Please rename the directories whose names use "
                   "other letters" + again;
}

void folderChanged(SetupState& state, const std::string& folderText, const std::filesystem::path& folder,
                   InstallDisk& disk, Ui& ui, FolderChange& change)
{
    // Cleared first, so a call that finds nothing returns Nothing and, in the FSClouds search, no
    // new label.
    change = FolderChange{};
    // A file of the folder itself, found without regard to case (its text may lead elsewhere).
    auto opens = [&](const std::string& name) {
        std::filesystem::path p = resolveWinPath(name, folder);
        return disk.isFile(p) && disk.canRead(p);
    };
    // What zirrak26.cfg will hold; none when it cannot name this very folder.
    const StoredName stored = storedName(folderText, folder, state.programfolder);
    auto refuse = [&](bool simulator) {
        ui.msgBoxUtf8(unstorableFolderMessage(folderText, simulator, stored.fault), Buttons::Ok, Icon::Exclamation,
                      "ERROR!");
    };
    if (state.searchstate == 0) {
        // A storable text becomes fsdirectory even when the executable is not there. An unstorable
        // one leaves the previous entry in place.
        if (stored.text)
            state.settings.fsdirectory = *stored.text;
        const std::string n = simulatorNumber(state);
        // Set before the check, so this text stands unless a find replaces it.
        change.label1 = "FLTSIM" + n + ".EXE IS NOT IN THIS DIRECTORY!";
        if (opens("fltsim" + n + ".exe")) {
            // A refusal leaves searchstate at 0, so the next folder change looks for the simulator
            // again.
            if (!stored.text) {
                change.label1 = setuptext::refused;
                refuse(true);
                return;
            }
            change.label1 = setuptext::found;
            change.found = FolderFound::Simulator;
            // From here on folder changes look for ccir.cld and fill fscloudsdir.
            state.searchstate = 1;
            // Label1 and found are set before the message, so a Ui that shows the window first
            // shows them before the box.
            ui.msgBox("FLIGHT SIMULATOR DIRECTORY FOUND! BE SURE TO HAVE THE CORRECT DIRECTORY (FS95 OR FS98)!",
                      Buttons::Ok, Icon::Information, setuptext::found);
        }
        return;
    }
    // This search never sets label1 and never changes searchstate.
    if (stored.text)
        state.settings.fscloudsdir = *stored.text;
    if (opens("ccir.cld")) {
        if (!stored.text) {
            // found stays Nothing, so the caller goes on with the search.
            refuse(false);
            return;
        }
        change.found = FolderFound::FsClouds;
        ui.msgBox("FSCLOUDS DIRECTORY FOUND!", Buttons::Ok, Icon::Information, setuptext::found);
    }
}

// Stored as 1 or 0.
void answerFsClouds(SetupState& state, bool used) { state.usefsclouds = used ? 1 : 0; }

}  // namespace zr
