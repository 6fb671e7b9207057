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
    if (updateNeeded(state.settings, reading.minimumVisibilityRead))
        updateDialog.openUpdateDialog();
    deriveModeFlags(state.settings, state.modes);
    takeCancelCopies(state.settings, state.saved);
}

bool writeconfig(const AppState& state, Ui& ui)
{
    fs::path file = configPath(state.programfolder);
    try {
        writeConfigFile(file, state.settings);
        return true;
    } catch (const FileError& e) {
        ui.msgBox(utf8ToCp1252("Cannot write " + file.string() + failureClause(e) + "! Your settings are not saved."),
                  Buttons::Ok, Icon::Exclamation);
        return false;
    }
}

std::string unstorableNameMessage(const std::string& path)
{
    return "ZIRRAK can't store  " + path +
           "  in its configuration file, since the name uses letters the file cannot hold! Please choose a folder, "
           "or rename one, so that the whole path uses only Western European letters!";
}

}  // namespace zr
