// zirrak26.cfg as the setup program reads and rewrites it, through the shared codec.
#pragma once

#include <string>

#include "core/settings.h"
#include "setup/setup_state.h"

namespace zr {

// Reads zirrak26.cfg of the program folder into state.settings; a missing or short file leaves
// the entries not read as they are (empty at start). "[Minimum visibility]" becomes a number.
void setupreadconfig(SetupState& state);

// The entries the installation writes: the settings read, with the folders and answers of the
// wizard and the defaults for live-mode entries that were read empty.
SettingsRecord setupSettingsToWrite(const SetupState& state);

// zirrak26.cfg as setupwriteconfig writes it (34 pairs, CR LF).
std::string setupConfigText(const SetupState& state);

// Replaces zirrak26.cfg of the program folder atomically; throws FileError and leaves the old
// file whole on failure.
void setupwriteconfig(const SetupState& state);

}  // namespace zr
