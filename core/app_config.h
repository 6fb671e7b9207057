// The main program's zirrak26.cfg: read into its state at start (offering the update when
// entries are missing) and written from it whenever a window or run changes a setting.
#pragma once

#include <string>

#include "core/app_state.h"
#include "core/config.h"
#include "platform/winpath.h"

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

// What a window chose to store in the configuration file.
enum class ChosenKind { File, Folder };

// Why a file or folder chosen to be stored in the configuration file cannot be (storedName's
// fault); path as the window shows it, in UTF-8.
std::string unstorableNameMessage(const std::string& path, NameFault fault, ChosenKind kind);
// The same for a name that uses letters the file (Windows-1252) cannot hold.
std::string unstorableNameMessage(const std::string& path);

}  // namespace zr
