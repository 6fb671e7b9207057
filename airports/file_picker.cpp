/*
 * The picker's logic sits between the window and AppState. load fills FilePickerView for the mode,
 * and fileClicked, folderChanged, driveChanged, ok, cancel and help then change the settings or
 * report state and the view, which the window shows afterwards. In the situation mode a click sets
 * sourcestnfile and targetstnfile at once, while loadedSource_ and loadedTarget_ keep the values
 * from load so that cancel or a refused name can put them back. The folder modes are chained: a
 * found FSClouds folder switches the picker to the texture mode. ok hands off to okReport or
 * okSituation and clears pickermode only when the window is to close.
 */
#include "airports/file_picker.h"

#include <algorithm>
#include <fstream>

#include "airports/airport_lists.h"
#include "airports/airport_selection.h"
#include "airports/report_format.h"
#include "core/app_config.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

constexpr std::string_view captionStart = "ZIRRAK (Version 2.6) - ";
constexpr std::string_view fscloudsQuestion = "Where is your FSCLOUDS directory?";
constexpr std::string_view textureQuestion = "Where is your FS TEXTURE directory?";
constexpr std::string_view textureCaption = "DETERMINE FS TEXTURE DIRECTORY";
constexpr std::string_view noTextureHere = "FS TEXTURE FILE 'CLOUDS.R8' IS NOT IN THIS DIRECTORY!";
constexpr std::string_view noFscloudsHere = "THERE ARE NO FSCLOUDS FILES IN THIS DIRECTORY!";

// Every caption shares one prefix, so only the part after the dash differs from mode to mode.
std::string caption(std::string_view rest) { return std::string(captionStart) + std::string(rest); }

// A file of the folder that can be opened for reading, found without regard to case.
bool holdsFile(const fs::path& folder, std::string_view name)
{
    const fs::path file = resolveWinPath(name, folder);
    std::error_code error;
    // The error_code overload makes a missing or unreachable path give false instead of throwing.
    if (!fs::is_regular_file(file, error))
        return false;
    // Existing as a regular file is not enough: the file must also open for reading.
    std::ifstream in(file, std::ios::binary);
    return static_cast<bool>(in);
}

// The working copy every run writes, beside the situation file it copies.
constexpr std::string_view workingFileName = "zirrak.stn";

// The working copy beside a situation file named as the user gave it: its folder part
// (up to the last '\' or '/', or its drive) followed by the working copy's name.
std::string workingFileBeside(const std::string& situationFile)
{
    // Everything up to and including the last separator is kept. For example, "C:\FS\flight.stn"
    // has its last '\' at index 5, so folderEnd becomes 6 and the result is "C:\FS\zirrak.stn".
    std::size_t folderEnd = situationFile.find_last_of("\\/");
    if (folderEnd != std::string::npos)
        ++folderEnd;
    else
        folderEnd = isDriveText(situationFile) ? 2 : 0;
    return situationFile.substr(0, folderEnd) + std::string(workingFileName);
}

std::string joined(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    // A backslash is added only when one is missing, so "C:\" + "a.stn" gives "C:\a.stn" and
    // "C:\FS" gives "C:\FS\a.stn". An empty folder gives "\a.stn".
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + std::string(name);
}

}  // namespace

PickerMode pickerModeFor(const AppState& state)
{
    // Only pickermode values 1 and 2 select a folder mode. Any other value falls through to the
    // realweather flag.
    if (state.pickermode == 1)
        return PickerMode::FscloudsFolder;
    if (state.pickermode == 2)
        return PickerMode::TextureFolder;
    return state.run.realweather == 1 ? PickerMode::ReportFile : PickerMode::SituationFile;
}

std::string situationMissingMessage(const std::string& sourcestnfile)
{
    return "File  " + upperCase(sourcestnfile) +
           "  doesn't exist! ZIRRAK will terminate! Please re-run ZIRRAK (Version 2.6) and configure STN-File!";
}

std::string workingFileChosenMessage(const std::string& targetstnfile)
{
    // Names, in upper case, the working copy when the source chosen would be that copy itself.
    return upperCase(targetstnfile) +
           " is the file ZIRRAK writes the weather to! Please choose another flight file as source STN-File!";
}

std::string reportUnreadableMessage(const std::string& reportfilename)
{
    return "Can't read " + reportfilename + "! Please select another real-weather-file!";
}

void FilePicker::showWorkingFile()
{
    // The path is kept apart from the sentence so that the window can shorten the path alone. The
    // closing words depend on the fs98 flag.
    view_.label5Path = upperCase(state_.settings.targetstnfile);
    view_.Label5 = "Weather information will be written to " + view_.label5Path +
                   (state_.modes.fs98 == 1 ? "! You have to load this flight file within FS98!"
                                           : "! You have to load this flight file within FSFW95!");
}

void FilePicker::warn(std::string_view text, std::string_view title)
{
    ui_.msgBox(std::string(text), Buttons::Ok, Icon::Exclamation, std::string(title));
}

void FilePicker::warnUtf8(const std::string& text) { ui_.msgBoxUtf8(text, Buttons::Ok, Icon::Exclamation); }

std::optional<std::string> FilePicker::storableFolder(std::string_view drive, const fs::path& folder)
{
    // The check is made on the UTF-8 settings text against programfolder. On refusal, Label1 is
    // overwritten so the window no longer says "FOUND!", and an empty optional is returned.
    const std::string shown = folderSettingTextUtf8(drive, folder);
    StoredName stored = storedName(shown, folder, state_.programfolder);
    if (!stored.text) {
        view_.Label1 = folderRefusedLabel;  // found, but not to be stored: no "FOUND!" over the message
        warnUtf8(unstorableNameMessage(shown, stored.fault, ChosenKind::Folder));
    }
    return stored.text;
}

void FilePicker::load()
{
    FilePickerView& v = view_;
    const SettingsRecord& s = state_.settings;
    // These are recorded before any click changes the settings, so that cancel and a refused click
    // can restore them.
    loadedSource_ = s.sourcestnfile;
    loadedTarget_ = s.targetstnfile;
    // Label6 is hidden in every mode except FscloudsFolder, which shows its advice.
    v.label6Visible = false;
    switch (mode_) {
    case PickerMode::FscloudsFolder:
        // In this mode OK stays disabled. It is enabled only once a texture folder is found after
        // the switch in folderChanged.
        v.okEnabled = false;
        // The folder modes hide the name box and the file list, because only folders are chosen
        // there.
        v.text1Visible = v.file2Visible = false;
        v.Label1.clear();
        v.Label2 = fscloudsQuestion;
        v.caption = caption("DETERMINE FSCLOUDS DIRECTORY");
        v.label6Visible = true;
        v.Label6 = "Before you use FSClouds textures within ZIRRAK (Version 2.6), you should restore the default "
                   "Flight Simulator cloud settings with FSClouds batch files or SAM! If you used SAM before, please "
                   "select CANCEL now!";
        break;
    case PickerMode::TextureFolder:
        v.text1Visible = v.file2Visible = false;
        v.Label2 = textureQuestion;
        v.caption = caption(textureCaption);
        break;
    case PickerMode::ReportFile:
        v.caption = caption("Real Weather Files");
        v.filePattern = "*.rwx;*.htm;*.txt";
        v.Text1 = state_.report.reportfilename;  // UTF-8, as the name box showed it
        v.Label1 = "Real weather file (*.RWX, *.HTM, *.TXT ):";
        // The extension hint appears only when a report file name is already set.
        v.Label2 = state_.report.reportfilename.empty()
                       ? std::string()
                       : std::string("Real weather files must have a *.RWX,*.HTM or *.TXT extension!");
        break;
    case PickerMode::SituationFile:
        v.caption = caption("Change Flight File");
        v.filePattern = "*.stn";
        // The source is stored in Windows-1252, while the name box holds UTF-8.
        v.Text1 = cp1252ToUtf8(s.sourcestnfile);
        v.Label1 = "Source STN-File (won't be changed!):";
        // The warning about the simulator version appears only once a working copy has been set.
        if (s.targetstnfile.empty())
            v.Label2.clear();
        else if (state_.modes.fs98 == 1)
            v.Label2 = "ATTENTION! You are creating weather for FS98. If you want to create weather for FSFW95, please "
                       "switch to FSFW95 in the main screen!";
        else
            v.Label2 = "ATTENTION! You are creating weather for FSFW95. If you want to create weather for FS98, please "
                       "switch to FS98 in the main screen!";
        break;
    }
}

void FilePicker::fileClicked(std::string_view drive, const fs::path& folder, const fs::path& name)
{
    const std::string folderText = folderSettingTextUtf8(drive, folder);
    const std::string fileText = joined(folderText, name.string());
    if (mode_ == PickerMode::SituationFile) {
        SettingsRecord& s = state_.settings;
        view_.Text1 = fileText;
        // Clearing the refusal first means an earlier refused click no longer blocks OK once
        // another file is clicked.
        refusedText_.clear();
        // The settings text is checked against what the configuration file can store. The path on
        // disk (folder / name) is passed as well.
        const StoredName source = storedName(fileText, folder / name, state_.programfolder);
        if (!source.text) {
            // Nothing is taken: the entries stay as they were at load, and Label5 names no file.
            // OK says why while the name box shows this name.
            s.sourcestnfile = loadedSource_;
            s.targetstnfile = loadedTarget_;
            view_.Label5.clear();
            view_.label5Path.clear();
            refusedText_ = fileText;
            refusal_ = unstorableNameMessage(fileText, source.fault, ChosenKind::File);
            return;
        }
        s.sourcestnfile = *source.text;
        // The working copy is built from the Windows-1252 form of the clicked file's folder, so it
        // always sits beside that file.
        s.targetstnfile = joined(utf8ToCp1252(folderText), workingFileName);
        showWorkingFile();
        return;
    }
    // Clicks in the folder modes change nothing.
    if (mode_ != PickerMode::ReportFile)
        return;
    // The report file is read only in this session: its name needs no Windows-1252 form.
    ReportState& report = state_.report;
    report.reportfilename = fileText;
    // The path on disk is kept beside the shown name, so the file is read through this path even
    // when its name has no Windows-1252 form.
    report.reportfile = folder / name;
    view_.Text1 = report.reportfilename;
    view_.Label2 = "You can download real weather files from various Internet sites. See the README for more information!";
    FormatDetection detection;
    // A file that cannot be read is treated the same as one that holds no report.
    try {
        detection = detectReportFileFormat(report.reportfile);
    } catch (const FileError&) {
        detection.outcome = FormatDetection::Outcome::NoReport;
    }
    // An outcome other than Found or NoReport leaves Label3 and OK as they were.
    if (detection.outcome == FormatDetection::Outcome::Found) {
        report.reportformat = detection.format;
        view_.Label3 = detection.format == ReportFormat::SaFormat ? saAvailable : metarAvailable;
        view_.okEnabled = true;
    } else if (detection.outcome == FormatDetection::Outcome::NoReport) {
        view_.Label3 = noReportText;
        view_.okEnabled = false;
    }
}

void FilePicker::folderChanged(const fs::path& folder, std::string_view drive)
{
    // A folder found is stored only when the configuration file can hold its name; else the
    // picker says so and waits for another folder.
    if (mode_ == PickerMode::FscloudsFolder) {
        // The not-found text is set first; a successful probe then overwrites it with "FOUND!".
        view_.Label1 = noFscloudsHere;
        if (holdsFile(folder, "ccir.cld")) {
            view_.Label1 = "FOUND!";
            if (const std::optional<std::string> stored = storableFolder(drive, folder)) {
                state_.settings.fscloudsdir = *stored;
                warn(fscloudsFoundMessage, foundTitle);
                // Both pickermode and mode_ switch, so the state and this picker agree on the
                // texture mode from here on.
                state_.pickermode = 2;
                mode_ = PickerMode::TextureFolder;
                view_.Label2 = textureQuestion;
                view_.caption = caption(textureCaption);
                // The new mode starts unprobed, so Label1 again reports that no texture file has
                // been found.
                view_.Label1 = noTextureHere;
            }
        }
    } else if (mode_ == PickerMode::TextureFolder) {
        view_.Label1 = noTextureHere;
        if (holdsFile(folder, "clouds.r8")) {
            view_.Label1 = "FOUND!";
            if (const std::optional<std::string> stored = storableFolder(drive, folder)) {
                view_.okEnabled = true;
                state_.settings.fstexturedir = *stored;
                warn(texturesFoundMessage, foundTitle);
            }
        }
    }
    // The FSClouds advice is hidden after any folder change, which also lets the window show File2
    // again.
    view_.label6Visible = false;
}

std::optional<fs::path> FilePicker::driveChanged(std::string_view drive)
{
    fs::path root = driveRoot(drive);
    std::error_code error;
    // A drive whose root is not a readable directory is refused with a critical message, and
    // nothing changes in the view.
    if (!fs::is_directory(root, error)) {
        ui_.msgBox(std::string(driveNotReady), Buttons::Ok, Icon::Critical);
        return std::nullopt;
    }
    return root;
}

void FilePicker::cancel()
{
    // pickermode is reset in every mode, but only the situation entries are restored. A report
    // file set by a click stays in the report state.
    state_.pickermode = 0;
    if (mode_ == PickerMode::SituationFile) {
        state_.settings.sourcestnfile = loadedSource_;
        state_.settings.targetstnfile = loadedTarget_;
    }
}

bool FilePicker::ok()
{
    bool close = true;
    if (mode_ == PickerMode::ReportFile)
        close = okReport();
    else if (mode_ == PickerMode::SituationFile)
        close = okSituation();
    else
        writeconfig(state_, ui_);
    // A refused OK leaves pickermode untouched, so the picker stays in its mode while the window
    // stays open.
    if (!close)
        return false;
    state_.pickermode = 0;
    if (mode_ == PickerMode::ReportFile || mode_ == PickerMode::SituationFile)
        state_.report.stationslisted = 1;
    return true;
}

bool FilePicker::okReport()
{
    ReportState& report = state_.report;
    // The file clicked is read through the path the list came from; a name typed (or changed)
    // in the name box names the file it resolves to.
    if (view_.Text1 != report.reportfilename || report.reportfile.empty()) {
        report.reportfilename = view_.Text1;
        report.reportfile = report.reportfilename.empty() ? fs::path()
                                                          : resolveWinPath(report.reportfilename, state_.programfolder);
    }
    if (report.reportfilename.empty()) {
        warn(selectReportMessage);
        return false;
    }
    // The name may have been typed: its layout is read again.
    FormatDetection detection;
    // An unreadable file is reported by its UTF-8 name and keeps the window open.
    try {
        detection = detectReportFileFormat(report.reportfile);
    } catch (const FileError&) {
        warnUtf8(reportUnreadableMessage(report.reportfilename));
        return false;
    }
    // A file with no recognised layout disables OK until another file is clicked.
    if (detection.outcome != FormatDetection::Outcome::Found) {
        view_.Label3 = noReportText;
        view_.okEnabled = false;
        return false;
    }
    report.reportformat = detection.format;
    view_.Label3 = detection.format == ReportFormat::SaFormat ? saAvailable : metarAvailable;
    // If the import fails, it has already said why; the configuration is not written and the
    // window stays open.
    if (!seams_.loadrealweatherfile())
        return false;
    writeconfig(state_, ui_);
    return true;
}

bool FilePicker::okSituation()
{
    SettingsRecord& s = state_.settings;
    // OK on a name that was clicked and refused repeats that refusal, as long as the name box
    // still shows the same name.
    if (!refusedText_.empty() && view_.Text1 == refusedText_) {
        warnUtf8(refusal_);
        return false;
    }
    // A typed name is kept only when it has an exact Windows-1252 form for the configuration file.
    const std::optional<std::string> typed = exactCp1252(view_.Text1);
    if (!typed) {
        warnUtf8(unstorableNameMessage(view_.Text1));
        return false;
    }
    s.sourcestnfile = *typed;
    const fs::path source = resolveWinPath(s.sourcestnfile, state_.programfolder);
    // The working copy goes beside the situation file, whether its name was clicked or typed.
    const std::string target = workingFileBeside(s.sourcestnfile);
    const fs::path targetPath = resolveWinPath(target, state_.programfolder);
    // Either test is enough to refuse. The lexical one also catches names that differ only in
    // form, such as "C:\FS\.\zirrak.stn".
    if (sameFile(source, targetPath) || source.lexically_normal() == targetPath.lexically_normal()) {
        warn(workingFileChosenMessage(target));
        return false;
    }
    // The file must exist and be readable; nothing is written to find out.
    std::error_code error;
    std::ifstream in;
    // An empty name, or a path that is not a regular file, leaves the stream unopened, and the
    // next test fails.
    if (!s.sourcestnfile.empty() && fs::is_regular_file(source, error))
        in.open(source, std::ios::binary);
    if (!in.is_open() || !in) {
        warn(situationMissingMessage(s.sourcestnfile));
        // A missing or unreadable source ends the program after the warning, instead of returning
        // to the window.
        throw ProgramEnd{};
    }
    // The target is stored only after every check has passed, so a refused OK leaves the previous
    // target in place.
    s.targetstnfile = target;
    showWorkingFile();
    writeconfig(state_, ui_);
    return true;
}

void FilePicker::help()
{
    // The topic of what the picker chooses: the situation file also after a real-weather run.
    if (mode_ == PickerMode::FscloudsFolder || mode_ == PickerMode::TextureFolder)
        state_.helptopic = 10;
    else
        state_.helptopic = mode_ == PickerMode::ReportFile ? 7 : 6;
    seams_.openHelp();
}

}  // namespace zr
