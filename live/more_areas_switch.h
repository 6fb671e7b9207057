// The More Areas switch: live mode on and off, remembered in "[Use ORVALINK]", and the
// simulator's configuration file edited to match when "[Change FS-CFG-File automatically]"
// allows it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_config.h"
#include "core/app_state.h"
#include "platform/ui.h"

namespace zr {

class Ui;

inline constexpr const char* moreAreasTitle = versionTitle;
// The messages name the setup program and the live-weather library by their file names here.
std::string noFsDirectoryMessage();
std::string switchWeatherOffReminder();
inline constexpr std::string_view switchWeatherOnReminder =
    "DON'T FORGET TO SWITCH OPTIONS-PREFERENCES-FLIGHT OPTIONS-WEATHER in your FS menu to ON!!!  Select "
    "ZIRRAK.STN from FS menu to see weather changes in up to 3 weather areas! ";
// Shown when the simulator's configuration file exists but cannot be changed.
std::string simConfigNotChangedMessage(const std::string& fileName, bool liveOn);
// Shown when the switch cannot save its setting and cannot put the edited file back either.
std::string simConfigNotRestoredMessage(const std::string& fileName, bool liveOn);

// erstkonfigurieren: the simulator folder is unknown; tells the user and ends the program.
[[noreturn]] void erstkonfigurieren(AppState& app, Ui& ui);

// Command7 of the main window. Gives the new live mode (true on), or nothing when the switch
// changed nothing because a file could not be written. showLiveMode shows the new mode on the
// indicator and the buttons as soon as it is saved, before the reminder about the simulator's
// option. The simulator's file is edited before "[Use ORVALINK]" is saved and put back when
// the save fails, so the two never disagree. Ends the program (ProgramEnd) when the simulator
// folder or its configuration file is missing.
std::optional<bool> switchMoreAreas(AppState& app, Ui& ui, UpdateDialog& updateDialog,
                                    const std::function<void(bool on)>& showLiveMode = {});

}  // namespace zr
