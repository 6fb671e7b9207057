// The main program's zirrak26.cfg: read into its state at start (offering the update when
// entries are missing) and written from it whenever a window or run changes a setting.
#pragma once

#include <string>

#include "core/app_state.h"
#include "core/config.h"

namespace zr {

class Ui;

// The update dialog that offers to run the setup program when entries are missing.
class UpdateDialog {
public:
    virtual ~UpdateDialog() = default;
    virtual void openUpdateDialog() = 0;
};

// Reads zirrak26.cfg from the program folder, opens the update dialog when entries are
// missing (without waiting for it), derives the mode flags and takes the Cancel copies.
void readconfig(AppState& state, UpdateDialog& updateDialog);

// Writes zirrak26.cfg into the program folder. A failure leaves the old file whole, is
// shown to the user, and gives false.
bool writeconfig(const AppState& state, Ui& ui);

// A name chosen to be stored in the configuration file (Windows-1252) uses letters it cannot hold.
std::string unstorableNameMessage(const std::string& path);

}  // namespace zr
