// The check that every file to install lies in the setup program's folder (filefehler).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

namespace zr {

// The files of the live-weather library and of the two programs on the platform setupzir runs
// on, as the file list and the messages name them.
#ifdef _WIN32
inline constexpr std::string_view libraryFileName = "orvalink.dll";
inline constexpr std::string_view setupProgramName = "setupzir.exe";
inline constexpr std::string_view mainProgramName = "Zirrak26.exe";
#else
inline constexpr std::string_view libraryFileName = "libORVALINK.so";
inline constexpr std::string_view setupProgramName = "setupzir";
inline constexpr std::string_view mainProgramName = "Zirrak26";
#endif

// The title of a message about missing files that setup goes on without.
inline constexpr const char* missingFilesWarningTitle = "WARNING!";

// Made: this project builds it, and setup cannot go on without it. Library: the live-weather
// library (missing: a warning). Rain, Snow, IpcModule: content from outside that this project
// does not ship (missing: a warning, and the installation leaves its step out).
enum class SourceKind { Made, Library, IpcModule, Rain, Snow };

struct SourceFile {
    std::string name;
    SourceKind kind;
};

// The 22 files in the order they are checked.
const std::vector<SourceFile>& installSources();

struct SourceCheck {
    std::vector<SourceFile> missing;  // in checking order
    bool present(std::string_view name) const;
    std::vector<std::string> missingNames(SourceKind kind) const;
};

// Looks for every file of the list (it does not stop at the first missing one).
SourceCheck checkSources(const SetupState& state, InstallDisk& disk);

// The message for files this project makes, naming every one that is missing and the folder
// looked in (setupzir's own).
std::string missingMadeFilesMessage(const SetupState& state, const std::vector<std::string>& names);
// The one message for a missing library and missing outside files, saying what will not work.
std::string missingOptionalFilesMessage(const SetupState& state, const SourceCheck& check);

// filefehler: checks the files; a missing file of this project is shown and ends the program
// (ProgramEnd); missing optional files are shown in one warning and the installation goes on.
SourceCheck filefehler(const SetupState& state, InstallDisk& disk, Ui& ui);

}  // namespace zr
