#include "shell/update_dialog.h"

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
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
    try {
        // A new file of the program's, with the owner any new file gets in that folder.
        writeFileAtomically(programFolder / updateMarkerFileName, std::string(updateMarkerLine) + "\r\n");
    } catch (const FileError&) {
        // Nothing reads the marker; a folder that cannot take it does not stop the update.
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
