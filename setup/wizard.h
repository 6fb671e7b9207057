// The wizard's steps that are not the installation itself: the welcome window's start, the
// choices of simulator, help language and permission, and the search for the simulator's and
// FSClouds' folders. The windows show what these return.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "platform/winpath.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

namespace zr {

namespace setuptext {
inline constexpr const char* welcomeCaption = "ZIRRAK 2.6 -  SETUP";
inline constexpr const char* permissionCaption = "ZIRRAK  2.6 -  SETUP";
inline constexpr const char* foldersCaption = "ZIRRAK 2.6  -  SETUP";
inline constexpr const char* fsCloudsCaption = "ZIRRAK 2.6 -  SETUP";
inline constexpr const char* restoreCaption = "ZIRRAK 2.6 -  RESTORE";
inline constexpr const char* foldersIntro =
    "This program will setup ZIRRAK and copy all the files into their correct directories....";
inline constexpr const char* whereSimulator = "Where is your main Flight Simulator directory?";
inline constexpr const char* whereFsClouds = "Where is your FSCLOUDS directory?";
inline constexpr const char* pressCopy = "Press COPY FILES button!";
inline constexpr const char* mayCopyNow = "You may now copy the files to their directories...";
inline constexpr const char* copyFiles = "COPY FILES...";
inline constexpr const char* found = "FOUND!";
inline constexpr const char* refused = "ZIRRAK CAN'T STORE THE PATH OF THIS DIRECTORY!";
}  // namespace setuptext

struct WelcomeStart {
    std::string agreement;                      // the agreement box's text (Windows-1252, '\n' lines)
    bool backupFound = false;                   // the once-only backup of the old configuration opens
    std::optional<std::string> restoreCaption;  // nullopt: the button keeps its first caption
};

// The welcome window's load: reads zlicense.txt (missing: the message, ProgramEnd), runs
// setupreadconfig and looks for the once-only backup named by the old configuration.
WelcomeStart startWelcome(SetupState& state, InstallDisk& disk, Ui& ui);

// "I don't agree", "&Exit" (welcome window) and "Abort" (folder window): the message, ProgramEnd.
void cancelSetup(Ui& ui, bool fromFolderWindow);

// The help-language buttons: 0 English, 1 German, each with its message.
void chooseHelpLanguage(SetupState& state, int language, Ui& ui);

// The permission window's text for the simulator being installed.
std::string permissionText(const SetupState& state);
// "YES, PLEASE..." (true) or "NO! I DO EVERYTHING MYSELF..." (false).
void answerPermission(SetupState& state, bool allowed);

// What a change of folder in the folder window found.
enum class FolderFound { Nothing, Simulator, FsClouds };
struct FolderChange {
    FolderFound found = FolderFound::Nothing;
    std::optional<std::string> label1;  // Label1's new text, if it changes
};

// Dir1_Change: folderText is the Windows-style text of folder, the folder now shown, in UTF-8
// (folderText). Looking for the simulator (searchstate 0) it becomes fsdirectory and must hold
// fltsim98.exe / fltsim95.exe; looking for FSClouds (1) it becomes fscloudsdir and must hold
// ccir.cld. A find shows its message. A folder that zirrak26.cfg cannot name (storedName: letters
// Windows-1252 cannot hold, or a text that read back leads elsewhere) is never stored: found, it
// is refused (unstorableFolderMessage, Label1 setuptext::refused) and the search goes on.
// change is filled as the steps go, so that a Ui which shows the window first (ShowFirstUi)
// puts Label1's new text up before the message.
void folderChanged(SetupState& state, const std::string& folderText, const std::filesystem::path& folder,
                   InstallDisk& disk, Ui& ui, FolderChange& change);

// The refusal of a simulator folder (simulator true) or FSClouds folder found that zirrak26.cfg
// cannot name, and why; folder in UTF-8. Its title is "ERROR!".
std::string unstorableFolderMessage(const std::string& folder, bool simulator, NameFault fault = NameFault::Letters);

// The FSClouds question: YES! (true) goes on to the FSClouds folder, NO! (false) makes the
// installation ready.
void answerFsClouds(SetupState& state, bool used);

}  // namespace zr
