// The file and folder picker's logic (window Form7): the situation file every run copies, the
// real-weather report file with its layout, and the FSClouds and simulator texture folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"

namespace zr {

class Ui;

enum class PickerMode { SituationFile, ReportFile, FscloudsFolder, TextureFolder };

// The mode pickermode and realweather select.
PickerMode pickerModeFor(const AppState& state);

// What the picker hands over to.
class FilePickerSeams {
public:
    virtual ~FilePickerSeams() = default;
    // The import of the report file and the real-weather window; false when the import could
    // not be done (it has said why), so the picker stays open.
    virtual bool loadrealweatherfile() = 0;
    // The help window, topic in helptopic.
    virtual void openHelp() = 0;
};

struct FilePickerView {
    std::string caption;
    std::string Label1, Label2, Label3, Label5, Label6;
    std::string label5Path;  // the path Label5 names, which the window may shorten
    bool label6Visible = false;
    // The name box, in UTF-8: a file's name may use letters Windows-1252 cannot hold.
    std::string Text1;
    bool text1Visible = true, file2Visible = true;
    bool okEnabled = true;
    std::string filePattern;  // "*.stn" or "*.rwx;*.htm;*.txt"
};

// The window's messages.
inline constexpr std::string_view selectReportMessage = "Oh, no! You must select a real-weather-file!";
inline constexpr std::string_view fscloudsFoundMessage = "FSCLOUDS DIRECTORY FOUND! NOW LOOK FOR FS TEXTURES DIRECTORY!";
inline constexpr std::string_view texturesFoundMessage =
    "FS TEXTURES DIRECTORY FOUND! BE SURE TO HAVE THE CORRECT TEXTURE DIRECTORY (FS95 OR FS98)!";
inline constexpr std::string_view foundTitle = "FOUND!";
// Label1 over a folder that holds what was looked for but whose path the configuration cannot store.
inline constexpr std::string_view folderRefusedLabel = "ZIRRAK CAN'T STORE THE PATH OF THIS DIRECTORY!";
std::string situationMissingMessage(const std::string& sourcestnfile);
std::string workingFileChosenMessage(const std::string& targetstnfile);
// Names the file as the name box shows it, in UTF-8.
std::string reportUnreadableMessage(const std::string& reportfilename);

class FilePicker {
public:
    FilePicker(AppState& state, Ui& ui, FilePickerSeams& seams, PickerMode mode)
        : state_(state), ui_(ui), seams_(seams), mode_(mode)
    {
    }

    PickerMode mode() const { return mode_; }
    FilePickerView& view() { return view_; }

    void load();
    // File2 click on a file of the folder shown, by its name on disk (drive as the drive list
    // shows it). A report file is read through this path, whatever its name; a situation file
    // that the configuration file cannot name (storedName) is not taken (OK says why).
    void fileClicked(std::string_view drive, const std::filesystem::path& folder, const std::filesystem::path& name);
    // Dir2 change: the probes of the folder modes (the file modes only list the folder).
    void folderChanged(const std::filesystem::path& folder, std::string_view drive);
    // Drive2 change: the drive's root, or none when it cannot be read (said to the user).
    std::optional<std::filesystem::path> driveChanged(std::string_view drive);
    // OK with Text1 as typed; true when the window is to close.
    bool ok();
    // Cancel: a situation file clicked is not kept; the entries are as they were at load.
    void cancel();
    void help();

private:
    bool okReport();
    bool okSituation();
    // Label5: where the weather will be written.
    void showWorkingFile();
    void warn(std::string_view text, std::string_view title = "ZIRRAK");
    void warnUtf8(const std::string& text);
    // The folder's settings text, or none when the configuration file cannot name it (said to
    // the user).
    std::optional<std::string> storableFolder(std::string_view drive, const std::filesystem::path& folder);

    AppState& state_;
    Ui& ui_;
    FilePickerSeams& seams_;
    PickerMode mode_;
    FilePickerView view_;
    std::string loadedSource_, loadedTarget_;  // sourcestnfile and targetstnfile at load
    std::string refusedText_, refusal_;        // the situation file clicked but not taken, and why
};

}  // namespace zr
