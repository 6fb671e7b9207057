// The restore window's work: the simulator's configuration file back from its once-only backup.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

namespace zr {

inline constexpr const char* restoreTitle = "THAT'S ALL, FOLKS!";
inline constexpr const char* restoreLabelText = "This program will restore your FLTSIMxx.CFG (not necessary, usually...)";

// The once-only backup named by the old configuration: fltsim98.bwk for "[FS 98]" "yes",
// fltsim95.bwk for "no", none otherwise.
std::optional<std::filesystem::path> oldBackup(const SetupState& state);
// The RESTORE button's caption; nullopt keeps the caption it was made with.
std::optional<std::string> restoreCaption(const SetupState& state);

// RESTORE on the welcome window: the simulator from "[FS 98]" ("yes" FS98, "no" FS95, else unchanged).
void chooseRestore(SetupState& state);

// "OK, DO IT!": copies the backup over the configuration file (temporary file and rename), then
// deletes the backup, and says what happened. Ends the program (ProgramEnd).
void restoreSimulatorConfig(const SetupState& state, InstallDisk& disk, Ui& ui);

// "EXIT": ends the program (ProgramEnd).
void leaveRestore(Ui& ui);

}  // namespace zr
