/*
 * Loads and saves the main program's settings file and builds the messages shown when a chosen
 * path cannot be stored in it. readconfig fills the settings from the file in the program folder
 * and may open the update dialog. It then derives the mode flags from the entries just read and
 * takes the Cancel copies from them. writeconfig writes the whole record back and reports any
 * FileError in a message box. The two unstorableNameMessage overloads only build text and touch no
 * state.
 */
#include "core/app_config.h"

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace zr {

void readconfig(AppState& state, UpdateDialog& updateDialog)
{
    ConfigReading reading = readConfigFile(configPath(state.programfolder), state.settings);
    // This uses minimumVisibilityRead rather than settings.minimumvisibility, because parseConfig
    // has already turned that entry into a number, and a number never counts as empty text.
    if (updateNeeded(state.settings, reading.minimumVisibilityRead))
        updateDialog.openUpdateDialog();
    deriveModeFlags(state.settings, state.modes);
    // Taken after reading, so Cancel restores the values as the file gave them.
    takeCancelCopies(state.settings, state.saved);
}

bool writeconfig(const AppState& state, Ui& ui)
{
    fs::path file = configPath(state.programfolder);
    try {
        writeConfigFile(file, state.settings);
        return true;
    } catch (const FileError& e) {
        // The message is converted to Windows-1252 before it is shown, which also covers the path
        // it contains.
        ui.msgBox(utf8ToCp1252("Cannot write " + file.string() + failureClause(e) + "! Your settings are not saved."),
                  Buttons::Ok, Icon::Exclamation);
        return false;
    }
}

std::string unstorableNameMessage(const std::string& path, NameFault fault, ChosenKind kind)
{
    const std::string what = kind == ChosenKind::File ? "file" : "folder";
    const std::string start = "ZIRRAK can't store  " + path + "  in its configuration file, since ";
    const std::string another = "! Please choose another " + what + ", or rename this one!";
    switch (fault) {
    case NameFault::LineBreak:
        return start + "the name holds a line break, which would end its line in the file" + another;
    // This case builds its own ending instead of using another, because it asks the user to rename
    // the folder or file whose name holds the backslash.
    case NameFault::Backslash:
        return start + "a name in it holds a backslash, which separates folders in the file! Please choose another " +
               what + ", or rename the one whose name holds the backslash!";
    case NameFault::Another:
        return start + "read back from the file that name would lead to another " + what + another;
    case NameFault::Nothing:
        return start + "read back from the file that name would lead to no " + what + another;
    // None and Letters fall through to the letters message below. The one-argument overload
    // reaches that message through Letters, and there kind does not change the text.
    case NameFault::None:
    case NameFault::Letters:
        break;
    }
    return start + "the name uses letters the file cannot hold! Please choose a folder, or rename one, so that the "
                   "whole path uses only Western European letters!";
}

std::string unstorableNameMessage(const std::string& path)
{
    return unstorableNameMessage(path, NameFault::Letters, ChosenKind::Folder);
}

}  // namespace zr
