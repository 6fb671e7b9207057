// The installation behind "COPY FILES...": checks everything first, asks the two overwrite
// questions, then puts every file in place so that a failure leaves the simulator folder as
// it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "setup/file_check.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

namespace zr {

// One file the installation writes: a copy of a source file, or a text (zirrak26.cfg).
struct PlannedFile {
    std::string shown;               // the target as the user knows it (Windows-style, Windows-1252)
    std::filesystem::path target;    // the file written: where a symbolic link leads, the link stays
    std::filesystem::path source;    // empty for a text
    std::string text;
    bool snow = false;
    std::string folderShown;         // the folder that takes the new file, as messages name it
};

// A folder the installation makes because it is missing.
struct PlannedFolder {
    std::string shown;
    std::filesystem::path folder;
};

struct InstallPlan {
    std::vector<PlannedFolder> folders;  // in the order they are made
    std::vector<PlannedFile> files;      // in the order they are put in place
    bool snow = false;                   // snow scenery files are installed
};

// The answers to the two overwrite questions (No keeps an existing file).
struct OverwriteAnswers {
    bool ipcModule = false;
    bool startSituation = false;
};

// What the installation writes for the state's simulator, folder and help language, given
// which source files are present and the answers.
InstallPlan planInstallation(const SetupState& state, const SourceCheck& sources, const OverwriteAnswers& answers,
                             InstallDisk& disk);

// Everything that would make the plan fail, each once, in a form the user can act on;
// empty when the plan can be carried out.
std::vector<std::string> installProblems(const SetupState& state, const InstallPlan& plan, InstallDisk& disk);

// Command1_Click of the folder window: the whole installation. It always ends the program
// (ProgramEnd), after the closing messages or after the message that says what went wrong.
// Each file's new contents wait beside it as ".NAME.setupzirN" until all are written; an
// installation first removes such files that an interrupted one left in its folders.
void installFiles(SetupState& state, InstallDisk& disk, Ui& ui);

// The closing messages' texts.
std::string snowLocationMessage(const std::string& fsdirectory);
std::string finishedMessage(const std::string& fsdirectory, bool snow);

}  // namespace zr
