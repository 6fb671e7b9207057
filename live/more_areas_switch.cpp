/*
 * Switches live mode on or off from the main window. It first requires a known simulator folder
 * and rereads the saved settings. The new mode is the opposite of the saved "[Use ORVALINK]"
 * value. When allowed, it edits the simulator's configuration file, then saves the setting. If the
 * save fails, the settings and the edited file are put back, so the two stay in step. A missing
 * folder or configuration file ends the program through erstkonfigurieren, which throws
 * ProgramEnd.
 */
#include "live/more_areas_switch.h"

#include <filesystem>
#include <system_error>

#include "live/library_link.h"
#include "live/sim_config_edit.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/program_starter.h"
#include "platform/shared_library.h"
#include "platform/ui.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

std::string noFsDirectoryMessage()
{
    return "ZIRRAK can't find the path to your FS directory! ZIRRAK will terminate now. Please run " +
           executableFileName("setupzir") + " again and re-run ZIRRAK then!";
}

std::string switchWeatherOffReminder()
{
    return "DON'T FORGET TO SWITCH OPTIONS-PREFERENCES-FLIGHT OPTIONS-WEATHER in your FS menu to OFF!!!  Select "
           "ZIRRAK.STN form FS menu to have an unlimited amount of weather areas. You must have " +
           sharedLibraryFileName(liveLibraryName) +
           " in your ZIRRAK directory! Read the README how to install the modules for FS!";
}

std::string simConfigNotChangedMessage(const std::string& fileName, bool liveOn)
{
    return "ZIRRAK can't change your FS configuration file " + fileName + "! More Areas stays " +
           (liveOn ? "OFF." : "ON.");
}

std::string simConfigNotRestoredMessage(const std::string& fileName, bool liveOn)
{
    // The line named is the one for the mode that stays in force: when switching on fails,
    // "LOADWEATHER=1".
    return "ZIRRAK can't change your FS configuration file " + fileName + " back! Please set " +
           std::string(liveOn ? loadWeatherLiveOff : loadWeatherLiveOn) + " in it.";
}

void erstkonfigurieren(AppState& app, Ui& ui)
{
    ui.msgBox(noFsDirectoryMessage(), Buttons::Ok, Icon::Exclamation);
    // Files are closed before ProgramEnd unwinds, since this function never returns.
    closeAllFiles(app);
    throw ProgramEnd{};
}

std::optional<bool> switchMoreAreas(AppState& app, Ui& ui, UpdateDialog& updateDialog,
                                    const std::function<void(bool on)>& showLiveMode)
{
    SettingsRecord& s = app.settings;
    // An empty folder and a single space both count as unknown.
    if (s.fsdirectory.empty() || s.fsdirectory == " ")
        erstkonfigurieren(app, ui);
    // Rereading the settings makes the switch toggle the saved value, not a stale copy in memory.
    readconfig(app, updateDialog);

    // A value other than "yes" shows as OFF at start-up, so the switch turns it on.
    const bool liveOn = s.ipcsetting != yes;
    // Any value other than empty or "no" lets the switch edit the simulator's file.
    const bool editAllowed = !s.changefscfg.empty() && s.changefscfg != no;

    std::optional<std::string> original;
    fs::path simConfig;
    if (editAllowed) {
        const std::string name = simConfigName(s);
        simConfig = resolveWinPath(name, app.programfolder);
        std::error_code ec;
        // An error while checking also counts as missing and ends the program.
        if (!fs::exists(simConfig, ec))
            erstkonfigurieren(app, ui);  // the file or its folder is missing
        try {
            original = editSimConfigFile(simConfig, liveOn);
        } catch (const std::exception&) {
            ui.msgBox(simConfigNotChangedMessage(name, liveOn), Buttons::Ok, Icon::Exclamation, moreAreasTitle);
            // The edit throws with the file untouched, so returning here changes nothing.
            return std::nullopt;
        }
    }

    // This copy also restores the airport setting that the next lines may change.
    const SettingsRecord before = s;
    s.ipcsetting = liveOn ? yes : no;
    // Live mode cannot keep both airports from the list, so bothFromList becomes
    // destinationFromList.
    if (liveOn && s.airportsetting == airportcode::bothFromList)
        s.airportsetting = airportcode::destinationFromList;
    if (!writeconfig(app, ui)) {
        // writeconfig has told the user; the simulator's file goes back to match.
        s = before;
        if (original) {
            try {
                writeFileAtomically(simConfig, *original);
            } catch (const std::exception&) {
                // The name matches the edited file because s has just been restored.
                ui.msgBox(simConfigNotRestoredMessage(simConfigName(s), liveOn), Buttons::Ok, Icon::Exclamation,
                          moreAreasTitle);
            }
        }
        return std::nullopt;
    }
    // moreareas changes only after the setting is saved.
    app.modes.moreareas = liveOn ? 1 : 0;
    if (showLiveMode)
        showLiveMode(liveOn);
    // The reminder about the simulator's weather option is shown only when its file was not edited
    // here.
    if (!editAllowed)
        ui.msgBox(liveOn ? switchWeatherOffReminder() : std::string(switchWeatherOnReminder), Buttons::Ok,
                  Icon::Exclamation, moreAreasTitle);
    return liveOn;
}

}  // namespace zr
