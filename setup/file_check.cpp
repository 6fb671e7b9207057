/*
 * Checks that the files setup installs exist and are readable in setup's own folder, then reports
 * the missing ones. installSources lists each file with a kind, checkSources collects those it
 * cannot find, and filefehler decides what happens next. A missing Made file shows a critical
 * message and ends the program. Any other missing file only raises a warning, grouped by kind, and
 * the check is returned to the caller.
 */
#include "setup/file_check.h"

#include <algorithm>

#include "platform/winpath.h"
#include "setup/shown_path.h"

namespace zr {

namespace {

constexpr const char* errorTitle = "ERROR!";

// Where the files are looked for: setupzir's own folder, whatever the current folder is.
std::string inSetupFolder(const SetupState& state)
{
    // Prefixing state.programfolder makes clear the lookup ignores the current folder.
    return " in the folder of SETUPZIR (" + shownPath(state.programfolder) + ").";
}

// For {"a", "b"} this gives "a, b"; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

const std::vector<SourceFile>& installSources()
{
    // The list is built once, on first use, from ten named files plus the twelve snow files, 22
    // entries in all. Its order sets the order in which missing files are reported.
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> f = {
            {"hie.lfe", SourceKind::Made},
            {"hig.lfe", SourceKind::Made},
            {"fs6ipc.dll", SourceKind::IpcModule},
            {"last98.stn", SourceKind::Made},
            {"last95.stn", SourceKind::Made},
            {std::string(libraryFileName), SourceKind::Library},
            {"regenl.pat", SourceKind::Rain},
            {"regenm.pat", SourceKind::Rain},
            {"regenh.pat", SourceKind::Rain},
            {"regen1.pat", SourceKind::Rain},
        };
        // These are schnee1.bgl to schnee12.bgl, one for each snow file number.
        for (int i = 1; i <= 12; ++i)
            f.push_back({"schnee" + std::to_string(i) + ".bgl", SourceKind::Snow});
        return f;
    }();
    return files;
}

bool SourceCheck::present(std::string_view name) const
{
    // Files are matched by name only, so a name counts as present unless some missing entry
    // carries it.
    return std::none_of(missing.begin(), missing.end(), [&](const SourceFile& f) { return f.name == name; });
}

std::vector<std::string> SourceCheck::missingNames(SourceKind kind) const
{
    std::vector<std::string> names;
    for (const SourceFile& f : missing)
        if (f.kind == kind)
            names.push_back(f.name);
    return names;
}

SourceCheck checkSources(const SetupState& state, InstallDisk& disk)
{
    SourceCheck check;
    for (const SourceFile& f : installSources()) {
        std::filesystem::path p = resolveWinPath(f.name, state.programfolder);
        // A file only counts as present if it is a regular file that can be read; a folder with
        // the same name counts as missing.
        if (!disk.isFile(p) || !disk.canRead(p))
            check.missing.push_back(f);
    }
    return check;
}

std::string missingMadeFilesMessage(const SetupState& state, const std::vector<std::string>& names)
{
    const std::string setup(setupProgramName);
    return setup + " can't find " + joined(names) + inSetupFolder(state) +
           " Please check if you unzipped all the files correctly! Then please re-run " + setup + "!";
}

std::string missingOptionalFilesMessage(const SetupState& state, const SourceCheck& check)
{
    const std::string setup(setupProgramName);
    const std::vector<std::string> library = check.missingNames(SourceKind::Library);
    const std::vector<std::string> module = check.missingNames(SourceKind::IpcModule);
    const std::vector<std::string> rain = check.missingNames(SourceKind::Rain);
    const std::vector<std::string> snow = check.missingNames(SourceKind::Snow);
    // When the library file is the only one missing, a one-file message is used; if any other kind
    // is also missing, the list format below is used.
    if (!library.empty() && module.empty() && rain.empty() && snow.empty())
        return setup + " can't find " + library.front() + inSetupFolder(state) +
               " Please check if you unzipped all the files correctly! ZIRRAK 2.6 may not run correctly without "
               "that file!";
    // Each kind that has missing files adds its own line naming them and the consequence.
    std::string text = setup + " can't find these files in the folder of SETUPZIR (" +
                       shownPath(state.programfolder) + "):\n";
    if (!library.empty())
        text += "\n" + joined(library) + ": ZIRRAK 2.6 may not run correctly without that file, MORE AREAS needs it!";
    if (!module.empty())
        text += "\n" + joined(module) +
                ": MORE AREAS will not work, it needs FS6IPC.DLL in the MODULES directory of Flight Simulator!";
    if (!rain.empty())
        text += "\n" + joined(rain) + ": these rain textures will not be installed, ZIRRAK can't use them for rain "
                                      "and snow!";
    if (!snow.empty())
        text += "\n" + joined(snow) + ": these snow scenery files will not be installed, there will be no snow "
                                      "around the airports!";
    text += "\n\n" + setup + " installs everything else now. To install these files, put them into the folder of "
                              "SETUPZIR and re-run " + setup + "!";
    return text;
}

SourceCheck filefehler(const SetupState& state, InstallDisk& disk, Ui& ui)
{
    SourceCheck check = checkSources(state, disk);
    std::vector<std::string> made = check.missingNames(SourceKind::Made);
    // Made files are checked first and are required: after the critical message ProgramEnd is
    // thrown, so nothing is installed.
    if (!made.empty()) {
        ui.msgBox(missingMadeFilesMessage(state, made), Buttons::Ok, Icon::Critical, errorTitle);
        throw ProgramEnd{};
    }
    // By this point no Made file is missing, so the warning only concerns files that can be
    // skipped.
    if (!check.missing.empty())
        ui.msgBox(missingOptionalFilesMessage(state, check), Buttons::Ok, Icon::Exclamation, missingFilesWarningTitle);
    return check;
}

}  // namespace zr
