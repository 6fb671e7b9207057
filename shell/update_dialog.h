// The update dialog's rules without the window: it offers to run the setup program when
// entries of zirrak26.cfg are missing, and ends the program whatever the answer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace zr {

class ProgramStarter;
class Ui;

inline constexpr std::string_view updateDialogCaption = versionTitle;
// The dialog's question and the message of NO, naming the setup program by its file name here.
std::string updateDialogText();
std::string runSetupMessage();
// The marker file written before the setup program starts, and its one line.
inline constexpr std::string_view updateMarkerFileName = "zirrak22.tmp";
inline constexpr std::string_view updateMarkerLine = "hallo";

// The setup program in the program folder, by absolute path.
std::filesystem::path setupProgramPath(const std::filesystem::path& programFolder);

// YES: writes the marker file, starts the setup program from the program folder and ends the
// program (throws ProgramEnd). When the setup program cannot be started, says so first.
[[noreturn]] void updateYes(const std::filesystem::path& programFolder, Ui& ui, ProgramStarter& starter);
// NO: shows the run-setup message and ends the program (throws ProgramEnd).
[[noreturn]] void updateNo(Ui& ui);

}  // namespace zr
