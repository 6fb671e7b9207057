/*
 * Plans and carries out the copying of the program's files into the simulator and program folders.
 * planInstallation turns the sources found and the user's overwrite answers into an InstallPlan of
 * folders to make and files to write, and installProblems checks that plan against the disk.
 * carryOut writes every file's contents under a temporary name beside its target before any rename
 * into place. installFiles runs these steps in order and ends the program with ProgramEnd on every
 * path shown.
 */
#include "setup/installation.h"

#include <algorithm>
#include <cctype>

#include "core/config.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/winpath.h"
#include "setup/setup_config.h"
#include "setup/shown_path.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

constexpr const char* errorTitle = "ERROR!";
constexpr const char* fileExistsTitle = "FILE EXISTS!";
constexpr const char* moduleQuestion = "FS6IPC.DLL ALREADY EXISTS IN MODULES DIRECTORY! OVERWRITE IT WITH NEW FILE?";
constexpr const char* startSituationQuestion =
    "LAST.STN ALREADY EXISTS IN PILOTS DIRECTORY! OVERWRITE IT WITH NEW FILE?";
constexpr std::string_view temporarySuffix = ".setupzir";

// The snow folders are listed parent first, so plan.folders is made top-down and undo removes it
// bottom-up.
const char* const snowFolders[] = {"\\scenery\\snow", "\\scenery\\snow\\scenery", "\\scenery\\snow\\texture"};

std::string setupName() { return std::string(setupProgramName); }

std::string rerun() { return " and re-run " + setupName() + "!"; }

// ": reason" when the system gave one.
std::string becauseOf(const FileError& error)
{
    const std::string reason = failureReason(error);
    return reason.empty() ? std::string() : ": " + reason;
}

// The file a target path finally names when it is a symbolic link, so that the new contents
// go where the link leads and the link stays; the path itself otherwise (also for a link that
// cannot be followed).
fs::path throughLinks(const fs::path& target)
{
    try {
        return linkTarget(target);
    } catch (const FileError&) {
        return target;
    }
}

// ".NAME.setupzirN": a new file waiting beside its target for its rename.
bool isWaitingCopy(std::string_view name)
{
    // ".hi.lfe.setupzir3" has its suffix at 7 and "3" after it, so it counts; at < 2 demands at
    // least one name character after the leading dot.
    const std::size_t at = name.rfind(temporarySuffix);
    if (name.size() < 2 || name[0] != '.' || at == std::string_view::npos || at < 2)
        return false;
    const std::string_view number = name.substr(at + temporarySuffix.size());
    return !number.empty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A file an interrupted installation left: a waiting copy, or the temporary file of a waiting
// copy's own unfinished write.
bool isLeftover(std::string_view name)
{
    if (isWaitingCopy(name))
        return true;
    // For a name such as "..hi.lfe.setupzir3.X", copy is ".hi.lfe.setupzir3", the part between the
    // first character and the last dot; isTemporaryName then decides whether the whole name is a
    // temporary of that copy.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < 2)
        return false;
    const std::string_view copy = name.substr(1, dot - 1);
    return isWaitingCopy(copy) && isTemporaryName(name, copy);
}

// A file the program can open for reading.
bool openable(InstallDisk& disk, const fs::path& p) { return disk.isFile(p) && disk.canRead(p); }

// The text of the folder that holds a shown path (Windows-style or this machine's).
std::string shownParent(const std::string& shown)
{
    // Either separator is cut, so "C:\FS98\texture" gives "C:\FS98"; a text with no separator is
    // returned whole.
    std::size_t cut = shown.find_last_of("\\/");
    return cut == std::string::npos ? shown : shown.substr(0, cut);
}

class Planner {
public:
    explicit Planner(const SetupState& state) : state_(state) {}

    // A path in the simulator folder: its text and the file or folder it stands for.
    std::pair<std::string, fs::path> inSimulator(const std::string& suffix) const
    {
        // The text stays in the configuration's Windows form, e.g. fsdirectory "C:\FS98" plus
        // "\texture\regenl.pat", while the path is what resolveWinPath makes of it.
        std::string text = state_.settings.fsdirectory + suffix;
        return {text, resolveWinPath(text, state_.programfolder)};
    }
    std::pair<std::string, fs::path> inProgramFolder(std::string_view name) const
    {
        fs::path p = resolveWinPath(name, state_.programfolder);
        return {shownPath(p), p};
    }
    fs::path source(std::string_view name) const { return resolveWinPath(name, state_.programfolder); }

    void copy(InstallPlan& plan, const std::pair<std::string, fs::path>& target, const fs::path& from,
              bool snow = false) const
    {
        plan.files.push_back(planned(target, from, {}, snow));
    }
    void text(InstallPlan& plan, const std::pair<std::string, fs::path>& target, std::string contents) const
    {
        plan.files.push_back(planned(target, {}, std::move(contents), false));
    }

private:
    // A target that is a link is written where the link leads: the folder that must take the
    // new file is then that one.
    static PlannedFile planned(const std::pair<std::string, fs::path>& target, const fs::path& from,
                               std::string contents, bool snow)
    {
        const fs::path file = throughLinks(target.second);
        // When a link leads elsewhere, messages name the folder that really receives the file,
        // since that folder's permissions decide the write.
        const std::string folder =
            file == target.second ? shownParent(target.first) : shownPath(fs::weakly_canonical(file.parent_path()));
        return {target.first, file, from, std::move(contents), snow, folder};
    }

    const SetupState& state_;
};

std::string problemsMessage(const std::string& fsdirectory, const std::vector<std::string>& problems)
{
    std::string text = setupName() + " can't install ZIRRAK into " + fsdirectory + ":\n";
    for (const std::string& p : problems)
        text += "\n" + p;
    return text + "\n\nNothing has been changed. Please check the directories and files named above" + rerun();
}

// Shows what stands in the way and ends the program, before anything is changed.
void refuseOnProblems(const SetupState& state, const InstallPlan& plan, InstallDisk& disk, Ui& ui)
{
    std::vector<std::string> problems = installProblems(state, plan, disk);
    if (problems.empty())
        return;
    ui.msgBox(problemsMessage(state.settings.fsdirectory, problems), Buttons::Ok, Icon::Critical, errorTitle);
    throw ProgramEnd{};
}

// A free name beside the target for its new contents.
fs::path temporaryBeside(const fs::path& target, InstallDisk& disk)
{
    // Tries .NAME.setupzir0 through .NAME.setupzir999 and takes the first unused one; with all
    // 1000 in use it throws FileError, which carryOut reports as a failed install of that file.
    for (int i = 0; i < 1000; ++i) {
        fs::path t = target.parent_path() / ("." + target.filename().string() + ".setupzir" + std::to_string(i));
        if (!disk.exists(t))
            return t;
    }
    throw FileError("no free temporary name beside " + target.string());
}

// Removes what an interrupted installation left beside the targets, in every folder an
// installation writes into.
void removeLeftovers(const SetupState& state, const InstallPlan& plan, InstallDisk& disk)
{
    Planner p(state);
    std::vector<fs::path> folders{state.programfolder};
    // The fixed folders are scanned even when this plan writes nothing there, so leftovers of an
    // earlier run with other answers are removed too; sort and unique then visit each folder once.
    for (const char* folder : {"", "\\texture", "\\modules", "\\pilots", "\\scenery\\snow\\scenery"})
        folders.push_back(p.inSimulator(folder).second);
    for (const PlannedFile& f : plan.files)
        folders.push_back(f.target.parent_path());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const fs::path& folder : folders) {
        if (!disk.isFolder(folder))
            continue;
        for (const std::string& name : disk.names(folder))
            if (isLeftover(name) && disk.isFile(folder / name))
                disk.remove(folder / name);
    }
}

// Makes the folders and writes every file's new contents beside its target, then renames
// them into place. Until the renames start, a failure undoes everything and says what
// failed; a failed rename says which files are not installed.
void carryOut(const SetupState& state, const InstallPlan& plan, InstallDisk& disk, Ui& ui)
{
    // Leftovers go first so that their names are free again for temporaryBeside.
    removeLeftovers(state, plan, disk);
    std::vector<fs::path> madeFolders;
    std::vector<fs::path> temporaries;
    // Temporaries go first, then the folders newest first, since a folder can only be removed once
    // empty and later folders lie inside earlier ones.
    auto undo = [&] {
        for (const fs::path& t : temporaries)
            disk.remove(t);
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            disk.remove(*it);
    };
    // failed and folderToCheck are set before each step so that the catch names the step that
    // threw and the folder to look at.
    std::string failed, folderToCheck;
    try {
        for (const PlannedFolder& f : plan.folders) {
            failed = "make the directory " + f.shown;
            folderToCheck = shownParent(f.shown);
            disk.makeFolder(f.folder);
            madeFolders.push_back(f.folder);
        }
        for (const PlannedFile& f : plan.files) {
            failed = "install " + f.shown;
            folderToCheck = f.folderShown;
            // A planned file with no source writes its text, as the setup configuration does; a
            // copied file is read whole into memory.
            std::string contents = f.source.empty() ? f.text : disk.read(f.source);
            fs::path t = temporaryBeside(f.target, disk);
            disk.write(t, contents);
            temporaries.push_back(t);
        }
    } catch (const FileError& e) {
        undo();
        ui.msgBox(setupName() + " couldn't " + failed + becauseOf(e) +
                      "! Nothing has been changed. Please check the directory " + folderToCheck + rerun(),
                  Buttons::Ok, Icon::Critical, errorTitle);
        throw ProgramEnd{};
    }
    // temporaries[i] belongs to plan.files[i], because the write loop adds one temporary per file
    // in plan order and a throw there never reaches this loop.
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        try {
            disk.rename(temporaries[i], plan.files[i].target);
        } catch (const FileError& e) {
            std::string notInstalled;
            // From the failed rename on, each remaining temporary is removed and its file named;
            // files renamed earlier stay installed.
            for (std::size_t k = i; k < plan.files.size(); ++k) {
                disk.remove(temporaries[k]);
                notInstalled += "\n" + plan.files[k].shown;
            }
            ui.msgBox(setupName() + " couldn't install these files" + becauseOf(e) + ":\n" + notInstalled +
                          "\n\nThe files before them have been installed. Please check the directory " +
                          plan.files[i].folderShown + rerun(),
                      Buttons::Ok, Icon::Critical, errorTitle);
            throw ProgramEnd{};
        }
    }
}

}  // namespace

InstallPlan planInstallation(const SetupState& state, const SourceCheck& sources, const OverwriteAnswers& answers,
                             InstallDisk& disk)
{
    Planner p(state);
    InstallPlan plan;
    const std::string n = simulatorNumber(state);
    const fs::path simConfig = p.inSimulator("\\fltsim" + n + ".cfg").second;

    // Only the rain files the source check found are planned; a missing one leaves its copy out.
    for (const char* rain : {"regenl.pat", "regenm.pat", "regenh.pat", "regen1.pat"})
        if (sources.present(rain))
            p.copy(plan, p.inSimulator(std::string("\\texture\\") + rain), p.source(rain));

    if (sources.present("fs6ipc.dll")) {
        auto module = p.inSimulator("\\modules\\fs6ipc.dll");
        // A module that cannot be opened is replaced without asking; an openable one only on
        // answers.ipcModule, which is false in the first plan installFiles makes.
        if (!openable(disk, module.second) || answers.ipcModule)
            p.copy(plan, module, p.source("fs6ipc.dll"));
    }

    // The simulator's own configuration is copied to a .zir name beside it; installProblems
    // reports that source separately, by its Windows-style name.
    p.copy(plan, p.inSimulator("\\fltsim" + n + ".zir"), simConfig);

    p.text(plan, p.inProgramFolder(configFileName), setupConfigText(state));

    auto once = p.inSimulator("\\fltsim" + n + ".bwk");
    // The .bwk copy is made only when none can be opened, so an existing one is never overwritten.
    if (!openable(disk, once.second))
        p.copy(plan, once, simConfig);

    auto start = p.inSimulator("\\pilots\\last.stn");
    // The start situation follows the module's rule: last<n>.stn from the setup folder replaces an
    // openable last.stn only on a yes.
    if (!openable(disk, start.second) || answers.startSituation)
        p.copy(plan, start, p.source("last" + n + ".stn"));

    // helplanguage 1 picks hig.lfe and any other value hie.lfe; either is installed as hi.lfe.
    p.copy(plan, p.inProgramFolder("hi.lfe"), p.source(state.helplanguage == 1 ? "hig.lfe" : "hie.lfe"));

    for (int i = 1; i <= 12; ++i) {
        std::string name = "schnee" + std::to_string(i) + ".bgl";
        if (!sources.present(name))
            continue;
        // The snow folders are planned once, at the first snow file present, and only those not
        // yet folders; with no snow file plan.snow stays false and no snow messages appear.
        if (!plan.snow) {
            for (const char* folder : snowFolders) {
                auto f = p.inSimulator(folder);
                if (!disk.isFolder(f.second))
                    plan.folders.push_back({f.first, f.second});
            }
            plan.snow = true;
        }
        p.copy(plan, p.inSimulator("\\scenery\\snow\\scenery\\" + name), p.source(name), true);
    }
    return plan;
}

std::vector<std::string> installProblems(const SetupState& state, const InstallPlan& plan, InstallDisk& disk)
{
    std::vector<std::string> problems;
    // add drops exact repeats, so a folder shared by several files is reported once.
    auto add = [&](std::string text) {
        if (std::find(problems.begin(), problems.end(), text) == problems.end())
            problems.push_back(std::move(text));
    };
    const std::string simConfigText = state.settings.fsdirectory + "\\fltsim" + simulatorNumber(state) + ".cfg";
    const fs::path simConfig = resolveWinPath(simConfigText, state.programfolder);
    if (!disk.isFile(simConfig))
        add(simConfigText + " can't be found!");
    else if (!disk.canRead(simConfig))
        add(simConfigText + " can't be read!");

    std::vector<fs::path> toBeMade;
    // Folders that cannot be made because a file stands in their way, and so the folders and
    // files planned inside them: their problem is named once, at the file in the way.
    std::vector<fs::path> blocked;
    auto isIn = [](const std::vector<fs::path>& folders, const fs::path& folder) {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    };
    // A folder that must take new files or folders.
    auto writableFolder = [&](const fs::path& folder, const std::string& shown) {
        // A folder this plan will make is not on disk yet and needs no check.
        if (isIn(toBeMade, folder))
            return;
        if (!disk.isFolder(folder))
            add("The directory " + shown + " doesn't exist!");
        else if (!disk.canWrite(folder))
            add("The directory " + shown + " is write-protected!");
    };
    for (const PlannedFolder& f : plan.folders) {
        // A folder inside a blocked one is blocked too; because parents come before children in
        // plan.folders, one pass carries the block down.
        if (isIn(blocked, f.folder.parent_path())) {
            blocked.push_back(f.folder);
            continue;
        }
        // Anything already at a planned folder's path stands in the way, since planInstallation
        // only plans folders that isFolder did not find.
        if (disk.exists(f.folder)) {
            add(f.shown + " is not a directory!");
            blocked.push_back(f.folder);
            continue;
        }
        writableFolder(f.folder.parent_path(), shownParent(f.shown));
        toBeMade.push_back(f.folder);
    }
    for (const PlannedFile& f : plan.files) {
        if (isIn(blocked, f.target.parent_path()))
            continue;
        writableFolder(f.target.parent_path(), f.folderShown);
        // Only the first of these that applies is reported: a folder at the target, then a
        // write-protected file, then a file whose owner a replacement would lose.
        if (disk.isFolder(f.target))
            add(f.shown + " is a directory!");
        else if (disk.exists(f.target) && !disk.canWrite(f.target))
            add(f.shown + " is write-protected!");
        else if (disk.exists(f.target) && !disk.keepsOwner(f.target))
            add(f.shown + " can't be replaced, " + ownerNotKeptReason + "!");
        // The simulator configuration is skipped here because its absence or unreadability is
        // already reported above.
        if (!f.source.empty() && f.source != simConfig && !openable(disk, f.source))
            add(shownPath(f.source) + " can't be read!");
    }
    return problems;
}

std::string snowLocationMessage(const std::string& fsdirectory)
{
    return "THE SCENERY FILES FOR SNOW ARE LOCATED IN " + fsdirectory +
           "\\scenery\\snow\\scenery\\*.bgl!! WRITE THIS INFORMATION DOWN!";
}

std::string finishedMessage(const std::string& fsdirectory, bool snow)
{
    std::string text = setupName() + " WILL TERMINATE NOW. PLEASE START " + std::string(mainProgramName) +
                       " IN YOUR ZIRRAK DIRECTORY!";
    if (snow)
        text += " Don't forget to include the path " + fsdirectory +
                "\\SCENERY\\SNOW\\SCENERY\\*.BGL into FlightSimulator's scenery library.";
    return text;
}

void installFiles(SetupState& state, InstallDisk& disk, Ui& ui)
{
    SourceCheck sources = filefehler(state, disk, ui);
    // This setting is set before any planning, because the configuration text planned for the
    // program folder is built from state.
    state.settings.fs98setting = std::string(state.setupsimulator == 1 ? no : yes);
    // A first plan with no overwrite answers lets problems stop setup before any question is
    // asked.
    refuseOnProblems(state, planInstallation(state, sources, {}, disk), disk, ui);

    OverwriteAnswers answers;
    if (sources.present("fs6ipc.dll"))
        answers.ipcModule = ui.msgBox(moduleQuestion, Buttons::YesNo, Icon::Question, fileExistsTitle) == Answer::Yes;
    answers.startSituation =
        ui.msgBox(startSituationQuestion, Buttons::YesNo, Icon::Question, fileExistsTitle) == Answer::Yes;

    InstallPlan plan = planInstallation(state, sources, answers, disk);
    // The check runs again because a yes can add files to the plan.
    refuseOnProblems(state, plan, disk, ui);
    carryOut(state, plan, disk, ui);

    const std::string& fsdirectory = state.settings.fsdirectory;
    if (plan.snow)
        ui.msgBox(snowLocationMessage(fsdirectory), Buttons::Ok, Icon::Information, "YOU ALMOST GOT IT!");
    ui.msgBox(finishedMessage(fsdirectory, plan.snow), Buttons::Ok, Icon::Information, "YOU GOT IT!");
    // Setup ends here after success as well.
    throw ProgramEnd{};
}

}  // namespace zr
