/*
 * Finds the simulator's once-only configuration backup and copies it back. oldBackup and
 * restoreCaption read the "[FS 98]" setting to name the backup and the button, and chooseRestore
 * sets the simulator from that setting. restoreSimulatorConfig then works on that simulator's
 * files. Every way out of restoreSimulatorConfig and leaveRestore shows a message box and throws
 * ProgramEnd.
 */
#include "setup/restore.h"

#include "core/settings.h"
#include "platform/binaryfile.h"
#include "platform/winpath.h"
#include "setup/shown_path.h"

namespace fs = std::filesystem;

namespace zr {

std::optional<fs::path> oldBackup(const SetupState& state)
{
    const std::string& f = state.settings.fs98setting;
    // Any other value names no backup, so the caller gets nullopt. With "yes" and fsdirectory
    // "C:\FS98", the backup is "C:\FS98\fltsim98.bwk", resolved against the program folder.
    if (f != yes && f != no)
        return std::nullopt;
    return resolveWinPath(state.settings.fsdirectory + (f == yes ? "\\fltsim98.bwk" : "\\fltsim95.bwk"),
                          state.programfolder);
}

std::optional<std::string> restoreCaption(const SetupState& state)
{
    if (state.settings.fs98setting == yes)
        return "RESTORE FLTSIM98.CFG";
    if (state.settings.fs98setting == no)
        return "RESTORE FLTSIM95.CFG";
    return std::nullopt;
}

void chooseRestore(SetupState& state)
{
    // If the setting is neither yes nor no, setupsimulator keeps whatever the wizard had.
    if (state.settings.fs98setting == yes)
        state.setupsimulator = 0;
    else if (state.settings.fs98setting == no)
        state.setupsimulator = 1;
}

void restoreSimulatorConfig(const SetupState& state, InstallDisk& disk, Ui& ui)
{
    const std::string n = simulatorNumber(state);
    const std::string& fsdirectory = state.settings.fsdirectory;
    const fs::path backup = resolveWinPath(fsdirectory + "\\fltsim" + n + ".bwk", state.programfolder);
    const fs::path config = resolveWinPath(fsdirectory + "\\fltsim" + n + ".cfg", state.programfolder);
    const std::string configName = "FLTSIM" + n + ".CFG", backupName = "FLTSIM" + n + ".BWK";
    // tell never returns, so each check below ends the program on failure; the code after a check
    // runs only when it passed.
    auto tell = [&](const std::string& text, Icon icon) {
        ui.msgBox(text, Buttons::Ok, icon, restoreTitle);
        throw ProgramEnd{};
    };

    if (!disk.isFile(backup) || !disk.canRead(backup))
        tell("COULDN'T FIND " + backupName + " in DIRECTORY:  " + fsdirectory, Icon::Exclamation);
    const std::string couldNotRestore = "COULDN'T RESTORE " + configName + " in DIRECTORY:  " + fsdirectory + "! ";
    // A folder in the configuration file's place, or an existing file that cannot be written,
    // stops the restore before anything is touched.
    if (disk.isFolder(config) || (disk.exists(config) && !disk.canWrite(config)))
        tell(couldNotRestore + configName + " is write-protected. Nothing has been changed.", Icon::Exclamation);
    try {
        disk.write(config, disk.read(backup));
    } catch (const FileError& e) {
        const std::string reason = failureReason(e);
        tell("COULDN'T RESTORE " + configName + " in DIRECTORY:  " + fsdirectory + (reason.empty() ? "" : ": " + reason) +
                 "! Nothing has been changed.",
             Icon::Exclamation);
    }
    // The backup is removed only after the copy succeeded, so a failed removal still leaves the
    // configuration restored, and the message says so.
    if (!disk.remove(backup))
        tell(configName + " HAS BEEN RESTORED, BUT " + backupName + " COULDN'T BE DELETED in DIRECTORY:  " +
                 fsdirectory,
             Icon::Exclamation);
    tell("DONE!", Icon::Information);
}

void leaveRestore(Ui& ui)
{
    ui.msgBox("WELL, IF YOU DON'T WANT TO....", Buttons::Ok, Icon::Information, restoreTitle);
    throw ProgramEnd{};
}

}  // namespace zr
