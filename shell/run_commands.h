// The main window's start-up and commands, without the window: each command prepares the
// working situation file and hands over to the windows that continue the run.
#pragma once

#include <exception>
#include <string>

#include "core/app_state.h"
#include "shell/window_seams.h"

namespace zr {

class FileError;
class SituationFileError;

class Clock;
class Ui;

// What the main window shows after start-up.
enum class FsOption { None, Fs95, Fs98 };
enum class LiveIndicator { Unchanged, On, Off };
struct StartupView {
    FsOption option = FsOption::None;
    LiveIndicator live = LiveIndicator::Unchanged;
};

// The failure messages of the run commands about the situation file; they send the user to
// "Configure STN-File" and end the program. GO!'s first is for an empty entry, its second for
// a file that is named but does not exist.
std::string goFailureMessage();
std::string goMissingFileMessage(const std::string& sourcestnfile);
std::string stnFileFailureMessage(const std::string& sourcestnfile);
std::string fsOptionReminder(bool fs98);
// A copy of a run that failed (the working situation file, the rain texture): names the source
// and the target as the settings do, and why; outcome says what became of the run. The
// program goes on. Any other failure of a command ends the program as a run-time error.
std::string copyFailedMessage(const std::string& source, const std::string& target, const FileError& error,
                              const std::string& outcome);
inline constexpr const char* realWeatherNeedsAirports =
    "With Real Weather you must have departure and destination airports! Please change configuration!";

class RunCommands {
public:
    RunCommands(AppState& state, Ui& ui, const Clock& clock, Windows& windows)
        : state_(state), ui_(ui), clock_(clock), windows_(windows) {}

    // Load of the main window (without centring and the picture): reads the
    // configuration, clears the run flags, runs the click of the FS option that
    // "[FS 98]" selects and sets live mode from "[Use ORVALINK]".
    StartupView startup();

    // FS95 (fs98 = 0) or FS98 (fs98 = 1) option clicked.
    void fsOption(int fs98);

    void go();                // GO!
    void realWeather();       // Real Weather
    void randomAirports();    // Random Airports
    void createNewWeather();  // Create new Weather
    [[noreturn]] void exit(); // Exit: ends the program

    void basicSettings() { windows_.openBasicSettings(); }
    void advancedSettings() { windows_.openAdvancedSettings(); }
    void snowOptions() { windows_.openSnowOptions(); }
    void configureStnFile() { windows_.openSituationFilePicker(); }
    void help();
    void about() { windows_.zirraktext(); }
    void moreAreas() { windows_.switchMoreAreas(); }

    const Clock& clock() const { return clock_; }

private:
    // Copies sourcestnfile over targetstnfile, opens the copy and re-reads the
    // configuration. An empty name, a missing source or a source that is the working file
    // is reported to the command as a situation-file failure; a failure of the copy or of its
    // opening is shown, and the command stops.
    void prepareWorkingFile();
    // Opens the file picker when a situation file name is empty (without waiting).
    void pickerIfUnnamed();
    // Copies the rain texture of the snow density over regen1.pat; a failure is shown and
    // the run goes on.
    void copyRainTexture();
    void setDepartureFromList();
    void explain(const SituationFileError& e);
    // The messages that name where the situation file is chosen: the file picker when the
    // program has one, else the configuration file.
    [[noreturn]] void fail(const std::string& message);

    AppState& state_;
    Ui& ui_;
    const Clock& clock_;
    Windows& windows_;
};

}  // namespace zr
