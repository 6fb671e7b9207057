/*
 * Holds the airport window's logic over a case-insensitively sorted airport list. It chooses
 * departure and destination lines by hand or at random, splits them into the view's rows and the
 * shared choice, and computes the leg distance through the route-planning steps. AirportSelection
 * joins the app state, the view, the list, the random source and the seams that open other
 * windows. File commands take AirportListUpdate values from the readers and apply them to the
 * list. The destination's distance uses whatever departure values the choice holds, set by
 * departure() or, under setting 'c', read again from the situation file.
 */
#include "airports/airport_selection.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "airports/airport_line.h"
#include "airports/situation_departure.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "platform/vbstring.h"
#include "platform/winpath.h"
#include "core/app_config.h"
#include "weather/units.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// Both strings are lower-cased whole and then compared byte by byte.
bool lessNoCase(const std::string& a, const std::string& b) { return lowerCase(a) < lowerCase(b); }

// The hemisphere letter, degrees, minutes and seconds of a LatString (N472729) and a LonString
// (E0083257), as the texts they are written with.
void splitPosition(const std::string& lat, const std::string& lon, AirportRow& row)
{
    // mid is 1-based. "N472729" gives "N", "47", "27" and "29", and "E0083257" gives "E", "008",
    // "32" and "57".
    row.latLetter = mid(lat, 1, 1);
    row.latDeg = mid(lat, 2, 2);
    row.latMin = mid(lat, 4, 2);
    row.latSec = mid(lat, 6, 2);
    row.lonLetter = mid(lon, 1, 1);
    row.lonDeg = mid(lon, 2, 3);
    row.lonMin = mid(lon, 5, 2);
    row.lonSec = mid(lon, 7, 2);
}

constexpr std::string_view noAirPrefix = "No air";  // the notice line of the readers

// Only the first six characters are compared, so any line starting "No air" counts as the notice.
bool isNotice(const std::string& line) { return line.compare(0, noAirPrefix.size(), noAirPrefix) == 0; }

}  // namespace

std::string rangeMessage(std::string_view mindistancetext, std::string_view maxdistancetext)
{
    return "SORRY! Can't find an airport within a distance between " + std::string(mindistancetext) + " km and " +
           std::string(maxdistancetext) + " km! Please create another airport list, or change the distance!";
}

std::string unusableAirportMessage(std::string_view line)
{
    // The reason comes from the line's own fault; it is called only after a fault other than None
    // was found.
    return "ZIRRAK cannot use this airport (" + std::string(airportFaultText(airportLineFault(line))) + "):\r\n" +
           std::string(line);
}

// ---- AirportList ---------------------------------------------------------------------------

const std::string& AirportList::item(int index) const
{
    static const std::string none;
    // Any index outside the list, including -1 for no selection, gives the empty string.
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : none;
}

void AirportList::clear()
{
    items_.clear();
    // Every change to the items clears the selection and bumps version_.
    listIndex = -1;
    ++version_;
}

void AirportList::add(std::string item)
{
    // upper_bound puts a new item after items equal to it when case is ignored, so equal lines
    // keep the order they were added in.
    auto at = std::upper_bound(items_.begin(), items_.end(), item, lessNoCase);
    items_.insert(at, std::move(item));
    listIndex = -1;
    ++version_;
}

void AirportList::add(const std::vector<std::string>& lines)
{
    // The same order as adding one by one: the new lines sorted stably, then merged behind
    // equal items already there.
    std::vector<std::pair<std::string, std::string>> keyed;  // lower-case key, item
    // keyed holds the old items, moved in already sorted, followed by the new lines.
    keyed.reserve(items_.size() + lines.size());
    for (std::string& item : items_)
        keyed.emplace_back(lowerCase(item), std::move(item));
    const auto middle = static_cast<std::ptrdiff_t>(keyed.size());
    for (const std::string& line : lines)
        keyed.emplace_back(lowerCase(line), line);
    auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Only the new part needs sorting; the old part is already in key order.
    std::stable_sort(keyed.begin() + middle, keyed.end(), byKey);
    // inplace_merge is stable, so an existing "Zurich" stays ahead of a new "zurich", just as the
    // one-by-one add would place it.
    std::inplace_merge(keyed.begin(), keyed.begin() + middle, keyed.end(), byKey);
    items_.clear();
    for (auto& [key, item] : keyed)
        items_.push_back(std::move(item));
    listIndex = -1;
    ++version_;
}

// ---- Drives and folders --------------------------------------------------------------------

FolderListing folderListing(const fs::path& folder)
{
    FolderListing listing;
    // Inside a drive of the Wine prefix the list starts at the drive's root, else at the
    // file-system root; either shows as the drive (an empty name).
    fs::path walked = folder.root_path();
    fs::path inside = folder.relative_path();
    const fs::path root = containingDriveRoot(folder);
    std::error_code error;
    // Inside a drive the walk starts at that drive's root, and the folder is made relative to it
    // after resolving links and "..".
    if (root != "/" && folder.is_absolute()) {
        walked = root;
        inside = fs::weakly_canonical(folder, error).lexically_relative(root);
    }
    // A relative folder has no root, so it adds no drive entry.
    if (!walked.empty())
        listing.ancestors.push_back({walked, std::string()});
    for (const fs::path& part : inside) {
        // Empty and "." parts add no ancestor.
        if (part.empty() || part == ".")
            continue;
        walked /= part;
        listing.ancestors.push_back({walked, part.string()});
    }
    // The error from the canonical step is cleared so that it does not stop the listing of
    // subfolders.
    error.clear();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind))
            listing.subfolders.push_back({it->path(), it->path().filename().string()});
    }
    // Subfolders are sorted by name without regard to case.
    std::sort(listing.subfolders.begin(), listing.subfolders.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return lessNoCaseUtf8(a.name, b.name);
    });
    return listing;
}

// ---- Steps shared with the route planning ---------------------------------------------------

std::string shownElevation(const SettingsRecord& settings, const std::string& metres)
{
    // Elevations are stored in metres; they are converted only when the unit setting is feet.
    if (settings.unitsetting != unitcode::feet)
        return metres;
    return shownNumber(altitudeShown(Val(metres), true));
}

void splitDeparture(const SettingsRecord& settings, AirportChoice& choice, AirportRow& row, const std::string& line)
{
    AirportLineFields f = splitAirportLine(line);
    DistanceValues& d = choice.distance;
    // Each field goes both to the shown row and to the choice. The distance gets the raw position
    // texts and the elevation in metres, not the shown form.
    choice.depname = row.name = f.name;
    d.deplat = f.lat;
    d.deplon = f.lon;
    splitPosition(f.lat, f.lon, row);
    choice.deplatdegtext = row.latDeg;
    choice.deplatmintext = row.latMin;
    choice.deplatsectext = row.latSec;
    choice.deplondegtext = row.lonDeg;
    choice.deplonmintext = row.lonMin;
    choice.deplonsectext = row.lonSec;
    d.depelevationtext = f.elevation;
    row.elevation = shownElevation(settings, f.elevation);
    choice.depatis = row.atis = f.atis;
    // Only the departure heading goes into the distance values; the destination heading stays in
    // the choice.
    d.depheading = row.heading = f.heading;
}

void splitDestination(const SettingsRecord& settings, AirportChoice& choice, AirportRow& row,
                      const std::string& line)
{
    AirportLineFields f = splitAirportLine(line);
    DistanceValues& d = choice.distance;
    choice.destname = row.name = f.name;
    d.destlat = f.lat;
    d.destlon = f.lon;
    splitPosition(f.lat, f.lon, row);
    d.destelevationtext = f.elevation;
    row.elevation = shownElevation(settings, f.elevation);
    choice.destatis = row.atis = f.atis;
    choice.destheading = row.heading = f.heading;
}

void departureFromSituation(const AppState& state, AirportChoice& choice, AirportRow& row)
{
    // The fs98 flag picks the situation file's layout that the departure position is read from.
    DepartureFromSituation dep =
        depairbeic(state.weather.situation, state.modes.fs98 == 1,
                   resolveWinPath(state.settings.targetstnfile, state.programfolder));
    choice.distance.deplat = dep.deplat;
    choice.distance.deplon = dep.deplon;
    row.latLetter = dep.latLetter;
    row.latDeg = choice.deplatdegtext = dep.deplatdegtext;
    row.latMin = choice.deplatmintext = dep.deplatmintext;
    row.latSec = choice.deplatsectext = dep.deplatsectext;
    row.lonLetter = dep.lonLetter;
    row.lonDeg = choice.deplondegtext = dep.deplondegtext;
    row.lonMin = choice.deplonmintext = dep.deplonmintext;
    row.lonSec = choice.deplonsectext = dep.deplonsectext;
}

// Copies the computed distance values into the shared airport data used by the later steps.
void updateAirportData(const AirportChoice& choice, AirportData& a)
{
    const DistanceValues& d = choice.distance;
    a.depname = choice.depname;
    a.destname = choice.destname;
    a.depelevation = d.depelevation;
    a.depelevationtext = d.depelevationtext;
    a.destelevationtext = d.destelevationtext;
    a.destelevation = d.destelevation;
    a.poslatfs = d.poslatfs;
    a.poslonfs = d.poslonfs;
    a.destlatfs = d.destlatfs;
    a.destlonfs = d.destlonfs;
    a.destlat = d.destlat;
    a.destlon = d.destlon;
    a.depheadinggiven = d.depheadinggiven;
    a.depheadingbyte = d.depheadingbyte;
    a.latdiff = d.latdiff;
    a.londiff = d.londiff;
    a.areaextent = d.areaextent;
    a.distancekm = d.distancekm;
}

void showLegDistance(AirportChoice& choice, AirportWindowView& view)
{
    choice.legdistance = choice.distance.distancekm;
    // The leg is kept both in kilometres and in statute miles.
    choice.legdistancemiles = statuteMiles(choice.legdistance);
    view.Label7 = distanceCaption(choice.legdistance);
}

void computeDistance(AppState& state, AirportChoice& choice, AirportWindowView& view)
{
    const std::string& setting = state.settings.airportsetting;
    // The call's result becomes the area setting; showLegDistance then reads distancekm from
    // choice.distance.
    state.settings.areasetting =
        entfernungsberechnung(choice.distance, setting.empty() ? ' ' : setting[0], state.weather.situation,
                              state.modes.fs98 == 1, resolveWinPath(state.settings.targetstnfile, state.programfolder));
    showLegDistance(choice, view);
    updateAirportData(choice, state.weather.airports);
}

// ---- The window's rules ----------------------------------------------------------------------

char AirportSelection::airportsetting() const
{
    const std::string& s = state_.settings.airportsetting;
    // An empty setting reads as ' ', which matches none of the letters tested.
    return s.empty() ? ' ' : s[0];
}

void AirportSelection::warn(std::string_view text) { ui_.msgBox(std::string(text), Buttons::Ok, Icon::Exclamation); }

void AirportSelection::warnUtf8(const std::string& text) { ui_.msgBoxUtf8(text, Buttons::Ok, Icon::Exclamation); }

void AirportSelection::load()
{
    ModeFlags& modes = state_.modes;
    AirportWindowView& v = view_;
    choice_.firstlegset = 0;
    choice_.routecount = 0;

    // These lines use moreareas as it was on entry; it is recomputed from ipcsetting further down
    // and the command visibility is set again after that.
    v.command7Visible = modes.moreareas == 1;
    if (modes.moreareas == 1) {
        v.command1Visible = false;
        v.command2Visible = false;
        v.command8Enabled = false;
    }
    seams_.showCreateNewWeather(modes.moreareas != 1);

    v.elevationUnit = state_.settings.unitsetting == unitcode::feet ? "ft" : "m";

    // Under setting 'c' the departure comes from the situation file, so its row and command are
    // hidden.
    if (airportsetting() == 'c') {
        v.departureDetailsVisible = false;
        v.command2Visible = false;
        v.Text1 = situationDeparture;
        if (modes.moreareas == 1)
            v.departureDetailsVisible = true;  // the row shows the previous airport
    }

    // The layout shift of the working file; a file that cannot be read leaves it as it was.
    try {
        // Any exception is swallowed, so an unreadable working file keeps the previous shifts.
        computeShifts(state_.weather.situation, modes.fs98 == 1,
                      resolveWinPath(state_.settings.targetstnfile, state_.programfolder));
    } catch (const std::exception&) {
    }

    if (randomRun()) {
        v.command2Caption = "Random De&parture";
        v.command3Caption = "Random D&estination";
    } else {
        v.command2Caption = "De&parture";
        v.command3Caption = "D&estination";
    }
    if (modes.moreareas == 1)
        v.command2Visible = false;

    // From here on moreareas follows the IPC setting.
    modes.moreareas = state_.settings.ipcsetting == yes ? 1 : 0;
    if (modes.moreareas == 1) {
        v.Label6 = "Next airport";
        v.command3Caption = "Select this airport";
    }
    v.command7Visible = modes.moreareas == 1;
    v.command8Visible = modes.moreareas == 1;

    // In route mode with setting 'a', the route's first airport is taken from the situation file.
    if (modes.moreareas == 1 && airportsetting() == 'a')
        seams_.startRouteFromSituation(view_);
}

InitialFolder AirportSelection::initialFolder()
{
    const SettingsRecord& s = state_.settings;
    // The drive of the program's folder, as the drive list shows it.
    const std::string programDrive = toWinPath(state_.programfolder);
    // The program folder's drive is the default, or defaultDrive when the program folder has no
    // drive letter.
    InitialFolder start{isDriveText(programDrive) ? driveName(programDrive) : std::string(defaultDrive),
                        state_.programfolder};
    if (isDriveText(s.bgldrive))
        start.drive = driveName(s.bgldrive);
    if (!s.bglpath.empty()) {
        // A saved folder is used only if it still exists as a directory; otherwise the program
        // folder stays.
        fs::path folder = resolveWinPath(s.bglpath, state_.programfolder);
        std::error_code error;
        if (fs::is_directory(folder, error))
            start.folder = folder;
    }
    // The drive chosen is written back, so the setting always holds a drive name.
    state_.settings.bgldrive = start.drive;
    return start;
}

std::string AirportSelection::draw()
{
    // Rnd is in [0, 1), so the index runs from 0 to count − 1: with 5 items, 0.73 gives 3.65 and
    // index 3. An empty list gives index 0 and so the empty string.
    return list_.item(static_cast<int>(Int(list_.count() * rng_.Rnd())));
}

void AirportSelection::departure()
{
    // The generator is seeded from the clock on every call.
    rng_.Randomize(clock_.Timer());
    std::string line;
    if (randomRun()) {
        line = draw();
    } else {
        // A manual choice clears the snow marker; a random draw keeps it.
        state_.run.snowairport = 0;
        line = list_.item(list_.listIndex);
    }
    view_.Text1 = line;
    choice_.departureline = line;
    // The distance label is hidden until a destination exists.
    if (view_.destination.name.empty())
        view_.label7Visible = false;
    // An empty line, a notice line drawn at random, or a line with no name gives the warning.
    if (line.empty() || (randomRun() && isNotice(line)) || splitAirportLine(line).name.empty()) {
        warn(noDepartureMessage);
        return;
    }
    // A faulty line is rejected before splitting, so no partial values reach the choice or the
    // view.
    if (airportLineFault(line) != AirportLineFault::None) {
        warn(unusableAirportMessage(line));
        return;
    }
    splitDeparture(state_.settings, choice_, view_.departure, line);
    computeDistance(state_, choice_, view_);
    // Snow is placed at the departure (marker 1) only when a snow density is set.
    if (state_.settings.snowdensity.value() > 0) {
        state_.run.snowairport = 1;
        seams_.placesnowscenery();
    }
}

void AirportSelection::destination()
{
    // In route mode the selected line is passed to the route planning instead.
    if (state_.modes.moreareas == 1) {
        seams_.selectRouteAirport(view_, list_.item(list_.listIndex));
        return;
    }
    state_.run.snowairport = 0;
    bool taken = false;
    for (;;) {
        // After more than randomTriesLimit out-of-range draws, the search gives up with the range
        // message and opens the range dialog.
        if (choice_.randomtries > randomTriesLimit) {
            warn(rangeMessage(choice_.mindistancetext, choice_.maxdistancetext));
            seams_.openRangeDialog();
            break;
        }
        rng_.Randomize(clock_.Timer());
        if (randomRun())
            view_.Text2 = draw();
        // Under setting 'c' the departure is read again from the situation file on every try.
        if (airportsetting() == 'c')
            departureFromSituation(state_, choice_, view_.departure);
        if (!randomRun())
            view_.Text2 = list_.item(list_.listIndex);
        choice_.destinationline = view_.Text2;
        if (view_.Text2.empty() || (randomRun() && isNotice(view_.Text2))) {
            warn(noDestinationMessage);
            break;
        }
        if (airportLineFault(view_.Text2) != AirportLineFault::None) {
            warn(unusableAirportMessage(view_.Text2));
            break;
        }
        view_.label7Visible = true;
        splitDestination(state_.settings, choice_, view_.destination, view_.Text2);
        computeDistance(state_, choice_, view_);
        // Only random draws are checked against the distance range; a manual destination is
        // accepted at any distance.
        if (randomRun() && (choice_.legdistance < choice_.mindistance || choice_.legdistance > choice_.maxdistance)) {
            ++choice_.randomtries;
            continue;
        }
        taken = true;
        break;
    }
    // The try count is reset on every way out of the loop.
    choice_.randomtries = 0;
    // Snow at the destination (marker 2) is placed only when a destination was actually taken.
    if (taken && state_.settings.snowdensity.value() > 0) {
        state_.run.snowairport = 2;
        seams_.placesnowscenery();
    }
}

bool AirportSelection::ok(const std::function<void()>& unloadWindow)
{
    const char setting = airportsetting();
    // Setting 'b' needs both airports; 'c' needs only a destination, since the departure comes
    // from the situation file.
    if (setting == 'b' && view_.departure.name.empty()) {
        warn(departureRequired);
        return false;
    }
    if ((setting == 'b' || setting == 'c') && view_.destination.name.empty()) {
        warn(destinationRequired);
        return false;
    }
    // The configuration is saved before the window closes.
    writeconfig(state_, ui_);
    choice_.departuretitle = view_.departure.name;
    choice_.destinationtitle = view_.destination.name;
    if (unloadWindow)
        unloadWindow();
    // Real-weather runs go on to the file picker; others generate the area and show it.
    if (state_.run.realweather == 1)
        seams_.openFilePicker();
    else
        seams_.generatearea1AndShow();
    return true;
}

void AirportSelection::print()
{
    // Two empty lines come before the items.
    std::vector<std::string> lines{"", ""};
    lines.insert(lines.end(), list_.items().begin(), list_.items().end());
    seams_.printLines(lines);
}

void AirportSelection::help()
{
    state_.helptopic = 2;
    seams_.openHelp();
}

void AirportSelection::applyUpdate(const AirportListUpdate& update, bool clearFirst, bool enable)
{
    // Enabling comes before adding, so a notice line in the update can disable the list again
    // afterwards.
    if (clearFirst)
        list_.clear();
    if (enable)
        list_.enabled = true;
    list_.add(update.lines);
    if (update.disableList)
        list_.enabled = false;
}

void AirportSelection::readFile(const fs::path& file, const AirportListOptions& options)
{
    // lastFile_ is set before the read, so Save targets this file's folder even when the read
    // fails.
    lastFile_ = file;
    AirportListUpdate update = readAirportFile(file, options, state_.settings.bgldrive);
    // A warning means the file could not be read, so the list is left untouched.
    if (!update.warning.empty()) {
        warnUtf8(update.warning);
        return;
    }
    applyUpdate(update, !options.addToList, true);
    if (!update.leftOut.empty())
        warnUtf8(update.leftOut);
}

void AirportSelection::listAll(const fs::path& folder, const std::vector<fs::path>& entries,
                               const AirportListOptions& options, const ListAllProgress& progress)
{
    // The clearing and enabling happen here, before the read, so applyUpdate is told to do
    // neither.
    if (!options.addToList)
        list_.clear();
    // In a Random Airports run only the draws pick from the list.
    list_.enabled = !randomRun();
    ListAllResult result = listAllAirports(folder, entries, options, progress);
    applyUpdate(result, false, false);
    // lastFile_ changes only when a scenery file was tried.
    if (!result.lastFile.empty())
        lastFile_ = result.lastFile;
    if (!result.warning.empty())
        warnUtf8(result.warning);
    if (!result.leftOut.empty())
        warnUtf8(result.leftOut);
}

void AirportSelection::save()
{
    // The list is saved beside lastFile_, in the drive form of the settings for the message.
    SaveOutcome outcome = saveAirportList(lastFile_, list_.items(), state_.settings.bgldrive);
    ui_.msgBoxUtf8(outcome.message, Buttons::Ok, outcome.icon);
}

fs::path AirportSelection::driveChanged(std::string_view drive)
{
    fs::path root = driveRoot(drive);
    std::error_code error;
    // A drive that is not ready is reported, but it is still stored and saved.
    if (!fs::is_directory(root, error))
        ui_.msgBox(std::string(driveNotReady), Buttons::Ok, Icon::Critical);
    state_.settings.bgldrive = driveName(drive);
    writeconfig(state_, ui_);
    return root;
}

void AirportSelection::folderChanged(std::string_view drive, const fs::path& folder)
{
    const std::string shown = folderSettingTextUtf8(drive, folder);
    const StoredName stored = storedName(shown, folder, state_.programfolder);
    if (!stored.text) {
        // The folders below the one refused cannot be stored either: the user has been told.
        const fs::path inside = folder.lexically_relative(refusedFolder_);
        if (refusedFolder_.empty() || inside.empty() || *inside.begin() == "..") {
            refusedFolder_ = folder;
            warnUtf8(unstorableNameMessage(shown, stored.fault, ChosenKind::Folder));
        }
        return;
    }
    // A folder that can be stored ends the refusal, so a later refusal warns again.
    refusedFolder_.clear();
    state_.settings.bglpath = *stored.text;
    writeconfig(state_, ui_);
}

}  // namespace zr
