#include "shell/update_dialog.h"

#include <fstream>

#include "platform/cp1252.h"
#include "platform/program_starter.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

std::string setupProgramName() { return executableFileName("setupzir"); }

}  // namespace

std::string updateDialogText() { return "You have to update zirrak26.cfg! Start " + setupProgramName() + " now?"; }

std::string runSetupMessage()
{
    return "PLEASE RUN " + setupProgramName() + " IN YOUR ZIRRAK DIRECTORY. ZIRRAK WILL EXIT NOW...";
}

fs::path setupProgramPath(const fs::path& programFolder)
{
    return fs::absolute(programFolder) / setupProgramName();
}

void updateYes(const fs::path& programFolder, Ui& ui, ProgramStarter& starter)
{
    {
        // Nothing reads the marker; a folder that cannot take it does not stop the update.
        std::ofstream marker(programFolder / updateMarkerFileName, std::ios::binary | std::ios::trunc);
        marker << updateMarkerLine << "\r\n";
    }
    const fs::path setup = setupProgramPath(programFolder);
    if (!starter.start(setup, fs::absolute(programFolder)))
        ui.msgBox("Couldn't start " + utf8ToCp1252(setup.string()) + "! " + runSetupMessage(),
                  Buttons::Ok, Icon::Exclamation, std::string(updateDialogCaption));
    throw ProgramEnd{};
}

void updateNo(Ui& ui)
{
    ui.msgBox(runSetupMessage(), Buttons::Ok, Icon::Information, std::string(updateDialogCaption));
    throw ProgramEnd{};
}

}  // namespace zr
