/*
 * Implements the main window's start-up and its run commands over the shared AppState. Each of
 * GO!, Real Weather, Random Airports and Create new Weather resets its run flags, closes the open
 * files and the area windows, copies the configured source situation file over the working file
 * through prepareWorkingFile, and then hands over to a window through the Windows interface.
 * Preparation failures travel as the private exception types below to each command's catch blocks.
 * A missing or unconfigured file ends the program through fail, which throws ProgramEnd. A failed
 * copy only shows its message and stops that command.
 */
#include "shell/run_commands.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "weather/other_areas_generator.h"
#include "weather/situation_file.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// Where the situation file is chosen, as the main window's menu names it.
constexpr const char* configureStnFileHint =
    "Please re-run ZIRRAK (Version 2.6) and configure STN-File (Main screen - Configuration - Configure STN-File ) !";

// The working copy of the situation file could not be made: its entry is empty, the file it
// names does not exist, or the copy or its opening failed.
struct WorkingFileFailure {
    // True when the named source is not a regular file. False for an empty entry or a source that
    // is the working file itself; GO! uses this to choose between its two messages.
    bool sourceMissing;
};

// The source situation file is there, but could not be copied over the working file or the
// copy not be opened: the run stops and the program goes on.
struct WorkingFileNotCopied {
    // Already the full text to show, built by copyFailedMessage before the exception leaves
    // prepareWorkingFile.
    std::string message;
};

}  // namespace

std::string copyFailedMessage(const std::string& source, const std::string& target, const FileError& error,
                              const std::string& outcome)
{
    // The reason comes from the error through failureClause. For example, source a.stn and target
    // b.stn give "Cannot copy a.stn to b.stn", then that clause, "! " and the outcome.
    return "Cannot copy " + source + " to " + target + failureClause(error) + "! " + outcome;
}

std::string goFailureMessage()
{
    return std::string("You haven't configured your LAST.STN yet! ZIRRAK will terminate! ") + configureStnFileHint;
}

std::string goMissingFileMessage(const std::string& sourcestnfile)
{
    return "File  " + sourcestnfile + "  doesn't exist! ZIRRAK will terminate! " + configureStnFileHint;
}

std::string stnFileFailureMessage(const std::string& sourcestnfile)
{
    // Unlike GO!'s message, the file name is upper-cased here, and the hint does not name the menu
    // path.
    return "File  " + upperCase(sourcestnfile) +
           "  doesn't exist! ZIRRAK will terminate! Please re-run ZIRRAK (Version 2.6) and configure STN-File!";
}

// fs98 chooses which of the two simulator names the reminder tells the user to search under.
std::string fsOptionReminder(bool fs98)
{
    return std::string("Please don't forget to re-configure your .STN-file (Menu: Configuration). Search in your ") +
           (fs98 ? "FS98" : "FS95") + " PILOTS directory!";
}

StartupView RunCommands::startup()
{
    state_.airportdbfile = "airporta.zda";
    readconfig(state_, windows_);
    // Cleared so that the fsOption call below, made by the start-up itself, shows no reminder;
    // only later clicks do.
    state_.run.fsoptionclicked = 0;
    state_.run.printjobopen = 0;
    state_.run.liveupdating = 0;
    state_.run.writestnheader = 0;

    StartupView view;
    // A setting that is neither yes nor no leaves the option at None and skips fsOption, so
    // nothing is written back.
    if (state_.settings.fs98setting == no) {
        view.option = FsOption::Fs95;
        fsOption(0);
    } else if (state_.settings.fs98setting == yes) {
        view.option = FsOption::Fs98;
        fsOption(1);
    }
    // Live mode drives moreareas: on sets it to 1, off to 0, and any other value leaves both the
    // indicator Unchanged and moreareas as read.
    if (state_.settings.ipcsetting == yes) {
        view.live = LiveIndicator::On;
        state_.modes.moreareas = 1;
    } else if (state_.settings.ipcsetting == no) {
        view.live = LiveIndicator::Off;
        state_.modes.moreareas = 0;
    }
    return view;
}

void RunCommands::fsOption(int fs98)
{
    state_.modes.fs98 = fs98;
    state_.settings.fs98setting = fs98 ? yes : no;
    // The choice is saved at once, before any reminder is shown.
    writeconfig(state_, ui_);
    // Skipped on the first call after start-up; every later call, even one repeating the same
    // option, shows the reminder.
    if (state_.run.fsoptionclicked != 0) {
        ui_.msgBox(fsOptionReminder(fs98 != 0),
                   Buttons::Ok, Icon::Exclamation, versionTitle);
    }
    state_.run.fsoptionclicked = 1;
}

void RunCommands::go()
{
    RunFlags& run = state_.run;
    run.realweather = 0;
    run.realweatherarea = 0;
    run.livecloudsready = 0;
    run.randomairports = 0;
    // Open files and an earlier run's area windows are closed before the working file is
    // overwritten.
    closeAllFiles(state_);
    windows_.closeAreaWindows();
    try {
        prepareWorkingFile();
        copyRainTexture();
        const SettingsRecord& s = state_.settings;
        bool fromSituation = s.airportsetting == airportcode::fromSituation;
        // Airports, distance and extent of an earlier run with airports must not shape this one.
        if (fromSituation && state_.modes.moreareas != 1)
            clearAirportData(state_.weather);
        // Only without more areas does a situation-file run go straight to weather: with one area,
        // area 1 is generated and shown; with any other area setting, the direction of areas 2 and
        // 3 is asked first.
        if (state_.modes.moreareas != 1 && fromSituation) {
            if (s.areasetting != areacode::one)
                windows_.openDirectionPicker();
            else
                windows_.generatearea1AndShow();
        }
        // snowairport is set between the winter departure and the snow scenery, in that order.
        if (s.snowdensity.value() > 0) {
            windows_.schneedeparture();
            run.snowairport = 1;
            windows_.placesnowscenery();
        }
        // With more areas the airport window is only loaded, which in live mode starts the route;
        // airports from a list show it instead.
        if (state_.modes.moreareas == 1 && fromSituation)
            windows_.openAirportWindow(false);
        if (!fromSituation)
            windows_.openAirportWindow(true);
        // Reached only when nothing threw, so a failed run leaves departurefromlist as it was.
        setDepartureFromList();
    } catch (const WorkingFileFailure& f) {
        // Only GO! tells a named but missing file apart from an empty or self-referencing entry;
        // the other commands use one message for both.
        fail(f.sourceMissing ? goMissingFileMessage(state_.settings.sourcestnfile) : goFailureMessage());
    } catch (const WorkingFileNotCopied& f) {
        ui_.msgBox(f.message, Buttons::Ok, Icon::Exclamation);
    } catch (const SituationFileError& e) {
        // The short-file details are shown before fail ends the program.
        explain(e);
        fail(goFailureMessage());
    }
}

void RunCommands::realWeather()
{
    RunFlags& run = state_.run;
    run.realweather = 1;
    run.realweatherarea = 0;
    run.firstareawritten = 0;
    run.reportimported = 0;
    closeAllFiles(state_);
    windows_.closeAreaWindows();
    run.randomairports = 0;
    try {
        // The picker opens without waiting, so with an empty name prepareWorkingFile still runs
        // now and throws.
        pickerIfUnnamed();
        prepareWorkingFile();
        // This stop comes after the working file has already been copied, and departurefromlist is
        // left unchanged.
        if (state_.settings.airportsetting == airportcode::fromSituation) {
            ui_.msgBox(realWeatherNeedsAirports, Buttons::Ok, Icon::Exclamation);
            return;
        }
        windows_.openAirportWindow(true);
        setDepartureFromList();
    } catch (const WorkingFileFailure&) {
        fail(stnFileFailureMessage(state_.settings.sourcestnfile));
    } catch (const WorkingFileNotCopied& f) {
        ui_.msgBox(f.message, Buttons::Ok, Icon::Exclamation);
    } catch (const SituationFileError& e) {
        explain(e);
        fail(stnFileFailureMessage(state_.settings.sourcestnfile));
    }
}

void RunCommands::randomAirports()
{
    RunFlags& run = state_.run;
    run.realweather = 0;
    run.realweatherarea = 0;
    closeAllFiles(state_);
    windows_.closeAreaWindows();
    // Set before the preparation, so it stays 1 even when the command stops on a failed copy.
    run.randomairports = 1;
    try {
        pickerIfUnnamed();
        prepareWorkingFile();
        windows_.openRangeDialog();
    } catch (const WorkingFileFailure&) {
        fail(stnFileFailureMessage(state_.settings.sourcestnfile));
    } catch (const WorkingFileNotCopied& f) {
        ui_.msgBox(f.message, Buttons::Ok, Icon::Exclamation);
    } catch (const SituationFileError& e) {
        explain(e);
        fail(stnFileFailureMessage(state_.settings.sourcestnfile));
    }
}

// The other commands end the program when the situation file is not configured or missing;
// this one does the same with the message of Real Weather, rather than patching a stale file.
void RunCommands::createNewWeather()
{
    // Only realweather is reset here; the other run flags keep the values of the earlier run.
    state_.run.realweather = 0;
    closeAllFiles(state_);
    windows_.closeAreaWindows();
    try {
        pickerIfUnnamed();
        prepareWorkingFile();
        // Set before area 1 is generated, the reverse of GO!'s order.
        setDepartureFromList();
        windows_.generatearea1AndShow();
    } catch (const WorkingFileFailure&) {
        fail(stnFileFailureMessage(state_.settings.sourcestnfile));
    } catch (const WorkingFileNotCopied& f) {
        ui_.msgBox(f.message, Buttons::Ok, Icon::Exclamation);
    } catch (const SituationFileError& e) {
        explain(e);
        fail(stnFileFailureMessage(state_.settings.sourcestnfile));
    }
}

// Leaves by the same exception as fail, but without a message.
void RunCommands::exit() { throw ProgramEnd{}; }

void RunCommands::help()
{
    // Topic 1 is set before the help window opens, since that window takes its topic from
    // helptopic.
    state_.helptopic = 1;
    windows_.openHelp();
}

void RunCommands::prepareWorkingFile()
{
    const SettingsRecord& s = state_.settings;
    // sourceMissing false: the message then says the file is not configured rather than missing.
    if (s.sourcestnfile.empty() || s.targetstnfile.empty())
        throw WorkingFileFailure{false};
    fs::path source = resolveWinPath(s.sourcestnfile, state_.programfolder);
    fs::path target = resolveWinPath(s.targetstnfile, state_.programfolder);
    std::error_code error;
    // The error_code overloads keep filesystem errors from throwing, so a source that cannot be
    // examined counts as missing.
    if (!fs::is_regular_file(source, error))
        throw WorkingFileFailure{true};
    // The working file configured as the source itself is a configuration fault.
    if (fs::exists(target, error) && fs::equivalent(source, target, error))
        throw WorkingFileFailure{false};
    // The copy and its trial opening share one handler, so either failure becomes
    // WorkingFileNotCopied and the command stops without ending the program.
    try {
        copyFileOver(source, target);
        // A read-write binary open proves the copy usable before the state points at it; the
        // stream closes when the try block ends.
        std::fstream open(target, std::ios::in | std::ios::out | std::ios::binary);
        if (!open)
            throw FileError("cannot open " + target.string());
    } catch (const FileError& e) {
        throw WorkingFileNotCopied{
            copyFailedMessage(s.sourcestnfile, s.targetstnfile, e, "No new weather has been made.")};
    }
    // Set only after a good copy and opening.
    state_.files.stnfile = target;
    state_.files.stnopen = true;
    readconfig(state_, windows_);
}

void RunCommands::pickerIfUnnamed()
{
    if (state_.settings.sourcestnfile.empty() || state_.settings.targetstnfile.empty())
        windows_.openFilePicker();
}

void RunCommands::copyRainTexture()
{
    static constexpr const char* textures[] = {"regenl.pat", "regenm.pat", "regenh.pat"};
    // Only exactly 1, 2 or 3 picks a texture; for example, 2 selects index 1, the second name. A
    // density of 0, a fraction or anything above 3 leaves the rain texture untouched.
    double density = state_.settings.snowdensity.value();
    if (density != 1 && density != 2 && density != 3)
        return;
    const std::string texture = state_.settings.fsdirectory + "\\texture\\";
    const std::string source = texture + textures[static_cast<int>(density) - 1];
    const std::string target = texture + "regen1.pat";
    try {
        copyFileOver(resolveWinPath(source, state_.programfolder), resolveWinPath(target, state_.programfolder));
    } catch (const FileError& e) {
        // The run goes on with the rain texture as it was.
        ui_.msgBox(copyFailedMessage(source, target, e, "The rain texture has not been changed."), Buttons::Ok,
                   Icon::Exclamation);
    }
}

void RunCommands::setDepartureFromList()
{
    // 1 only when both airports come from the list; every other airport setting gives 0.
    state_.run.departurefromlist = state_.settings.airportsetting == airportcode::bothFromList ? 1 : 0;
}

void RunCommands::explain(const SituationFileError& e)
{
    // A situation file too short for its layout says why before the run ends, naming the file
    // as the configuration does: the working file is a fresh copy of it.
    ui_.msgBox(situationTooShortText(state_.settings.sourcestnfile, e.length(), e.needed(), e.fs98()), Buttons::Ok,
               Icon::Exclamation);
}

// Never returns. The catch blocks of every command rely on it to end the program after the
// message.
void RunCommands::fail(const std::string& message)
{
    ui_.msgBox(message, Buttons::Ok, Icon::Exclamation);
    throw ProgramEnd{};
}

}  // namespace zr
