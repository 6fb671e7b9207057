// The airport window's rules without the window: the sorted airport list, what the departure,
// destination and OK buttons do in each kind of run, and the drive and folder the scenery files
// are listed from. The window shows AirportWindowView and turns its events into these calls.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airport_lists.h"
#include "airports/airport_state.h"
#include "core/app_state.h"
#include "platform/winpath.h"

namespace zr {

class Clock;
class Random;
class Ui;

// The window's texts.
inline constexpr std::string_view airportWindowCaption = "ZIRRAK (Version 2.6) - Airport Information";
inline constexpr std::string_view noDepartureMessage =
    "Oh, come on! There are no airports in the list or you haven't chosen an airport from the list!";
inline constexpr std::string_view noDestinationMessage =
    "Flying to Nowhere Land? Please have some airports in the list and choose a destination airport from the list!";
inline constexpr std::string_view departureRequired = "HEY! You need to have a Departure Airport!";
inline constexpr std::string_view destinationRequired = "HEY! You need to have a Destination Airport!";
inline constexpr std::string_view driveNotReady = "Drive is not ready! Please insert disk!";
inline constexpr std::string_view situationDeparture = "see input .STN-file!";
std::string rangeMessage(std::string_view mindistancetext, std::string_view maxdistancetext);
// The refusal of a chosen line whose values do not fit (airportLineFault): the reason and the line.
std::string unusableAirportMessage(std::string_view line);

// Random draws try this many redraws of the destination before giving up (201 draws).
inline constexpr int randomTriesLimit = 200;

// List1: kept in alphabetical order without regard to letter case, whatever order items are
// added in; equal items are all kept, a new one after those already there.
class AirportList {
public:
    int count() const { return static_cast<int>(items_.size()); }
    // The item at an index; "" for an index out of range.
    const std::string& item(int index) const;
    const std::vector<std::string>& items() const { return items_; }
    // The selected item (ListIndex), -1 for none; any change of the items clears it.
    int listIndex = -1;
    bool enabled = true;

    void clear();
    void add(std::string item);
    void add(const std::vector<std::string>& lines);
    // Counts changes, so a window can tell when to show the items again.
    unsigned version() const { return version_; }

private:
    std::vector<std::string> items_;
    unsigned version_ = 0;
};

// One row of airport boxes: Text3 .. Text14 for the departure, Text15 .. Text26 for the
// destination.
struct AirportRow {
    std::string name;
    std::string latLetter, latDeg, latMin, latSec;
    std::string lonLetter, lonDeg, lonMin, lonSec;
    std::string elevation, atis, heading;
};

// What the window shows besides the lists.
struct AirportWindowView {
    std::string Text1, Text2;  // hidden: the departure and destination lines
    AirportRow departure, destination;
    std::string Label5 = "Departure Airport:";
    std::string Label6 = "Destination Airport:";
    std::string Label7;  // distance caption
    bool label7Visible = true;
    std::string elevationUnit = "m";  // Label18, Label19
    std::string command2Caption = "De&parture", command3Caption = "D&estination";
    bool command1Visible = true, command2Visible = true, command3Enabled = true;
    bool command7Visible = true, command8Visible = true, command8Enabled = true;
    // Text3, Text12 .. Text14 with Label9, Label10, Label12, Label18 (hidden in setting "c").
    bool departureDetailsVisible = true;
};

// The windows and steps the airport window hands over to; the program implements them.
class AirportWindowSeams {
public:
    virtual ~AirportWindowSeams() = default;
    // generatearea1, then showarea1 (the area-1 window and the chain after it).
    virtual void generatearea1AndShow() = 0;
    // The file picker Form7 in report mode (realweather is 1, pickermode 0).
    virtual void openFilePicker() = 0;
    // Snow scenery around the departure or destination, as run.snowairport says (1 or 2).
    virtual void placesnowscenery() = 0;
    // The main window's "&Create new Weather" button.
    virtual void showCreateNewWeather(bool visible) = 0;
    // The distance-range window Form10 of a Random Airports run.
    virtual void openRangeDialog() = 0;
    // The help window, topic in helptopic (2 here).
    virtual void openHelp() = 0;
    // Prints the lines as one print job and ends it.
    virtual void printLines(const std::vector<std::string>& lines) = 0;
    // Route mode: the load in airport setting "a" (beidepaira, then the live window Form17).
    virtual void startRouteFromSituation(AirportWindowView& view) = 0;
    // Route mode: "Select this airport" with the selected list line ("" when none).
    virtual void selectRouteAirport(AirportWindowView& view, const std::string& selectedLine) = 0;
    // Route mode: "End Selection" (it unloads the airport window when it goes on).
    virtual void endSelection(AirportWindowView& view) = 0;
    // Route mode: "Show Weather Report" (the location list window Form19).
    virtual void showWeatherReport() = 0;
};

// The drives of the drive list (isDriveText, driveName, driveRoot, driveLetters, defaultDrive)
// are those of platform/winpath.h: the Wine prefix's drives, or "c:" for the file-system root.

// The folder list: the folder's ancestors from the root of its drive down to it, then its subfolders sorted
// without regard to letter case. Each entry is the folder it opens and the name the list shows
// (UTF-8 with every letter kept, since a folder's name may use any; empty for the root).
struct FolderEntry {
    std::filesystem::path folder;
    std::string name;
};
struct FolderListing {
    std::vector<FolderEntry> ancestors;  // root first, the folder itself last
    std::vector<FolderEntry> subfolders;
};
FolderListing folderListing(const std::filesystem::path& folder);

// Where the lists start when the window loads.
struct InitialFolder {
    std::string drive;
    std::filesystem::path folder;
};

// Steps of the airport window that the route planning shares.
// The elevation box text of an elevation text in metres: unchanged, or Int(3.28 x metres) in feet.
std::string shownElevation(const SettingsRecord& settings, const std::string& metres);
// A chosen line split into the departure (or destination) values and its row of boxes.
void splitDeparture(const SettingsRecord& settings, AirportChoice& choice, AirportRow& row, const std::string& line);
void splitDestination(const SettingsRecord& settings, AirportChoice& choice, AirportRow& row,
                      const std::string& line);
// depairbeic: the departure position from the aircraft in the working situation file, into the
// values and the row's position boxes.
void departureFromSituation(const AppState& state, AirportChoice& choice, AirportRow& row);
// What the generators read of the airport choice.
void updateAirportData(const AirportChoice& choice, AirportData& airports);
// legdistance, its miles and Label7's caption from the distance just computed.
void showLegDistance(AirportChoice& choice, AirportWindowView& view);
// entfernungsberechnung (it sets the zones setting), then the caption and the airport data.
void computeDistance(AppState& state, AirportChoice& choice, AirportWindowView& view);

// The rules of Form3. Texts are Windows-1252, but for the names of files and folders, which are
// UTF-8 with every letter kept.
class AirportSelection {
public:
    AirportSelection(AppState& state, AirportChoice& choice, Ui& ui, Random& rng, const Clock& clock,
                     AirportWindowSeams& seams)
        : state_(state), choice_(choice), ui_(ui), rng_(rng), clock_(clock), seams_(seams) {}

    AirportWindowView& view() { return view_; }
    AirportList& list() { return list_; }
    AirportChoice& choice() { return choice_; }
    // Label1: the last file read, by its path on disk; the target of the next save.
    const std::filesystem::path& lastFile() const { return lastFile_; }

    // Form_Load, all but the window's own steps (centring, the drive and folder lists, Check2).
    void load();
    // The drive and folder the lists start at: "[BGL-Drive]" and "[BGL-Path]" when they can be
    // used, else the program's drive and folder; bgldrive takes the drive.
    InitialFolder initialFolder();

    // Departure (Command2), destination (Command3) and OK (Command1). OK calls unloadWindow
    // before it hands over, and tells whether it went on.
    void departure();
    void destination();
    bool ok(const std::function<void()>& unloadWindow);
    void endSelection() { seams_.endSelection(view_); }   // Command7
    void showWeatherReport() { seams_.showWeatherReport(); }  // Command8
    void print();  // Command9
    void help();   // Command6

    // File1 click (the file as listed), Command4 (list all, the names on disk of the file list)
    // and Command5 (save). The messages name the files as they are, in UTF-8.
    void readFile(const std::filesystem::path& file, const AirportListOptions& options);
    void listAll(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& entries,
                 const AirportListOptions& options, const ListAllProgress& progress = {});
    void save();

    // Drive1 change: the folder to show (the drive's root); bgldrive is stored and the
    // configuration written. A drive that cannot be read is reported and the steps go on.
    std::filesystem::path driveChanged(std::string_view drive);
    // Dir1 change: bglpath is stored and the configuration written. A folder that the
    // configuration file cannot name (storedName) is not stored: the user is told so (once while
    // the folders shown lie in it) and bglpath keeps the last folder that could be stored.
    void folderChanged(std::string_view drive, const std::filesystem::path& folder);

private:
    bool randomRun() const { return state_.run.randomairports == 1; }
    char airportsetting() const;
    std::string draw();
    void warn(std::string_view text);
    void warnUtf8(const std::string& text);
    void applyUpdate(const AirportListUpdate& update, bool clearFirst, bool enable);

    AppState& state_;
    AirportChoice& choice_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    AirportWindowSeams& seams_;
    AirportWindowView view_;
    AirportList list_;
    std::filesystem::path lastFile_;
    std::filesystem::path refusedFolder_;  // the folder the refusal to store one last named
};

}  // namespace zr
