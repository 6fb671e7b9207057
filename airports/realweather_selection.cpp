/*
 * Drives the real-weather window. load decides how many areas, from 1 to 3, need a report. A
 * station click decodes that station's report line into the current area's values and the view's
 * boxes. Next Airport and OK refuse to go on until the area has a decoded report, then generate
 * and show it. The report flags decodefailed and areadecoded link a click to Next and OK, while
 * run.realweatherarea counts which area is being prepared.
 */
#include "airports/realweather_selection.h"

#include <filesystem>

#include "airports/airport_names.h"
#include "airports/report_import.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// A file's bytes, nothing when it is missing or unreadable.
std::string fileText(const fs::path& file)
{
    // A FileError becomes an empty text, so a missing name file does not stop a station click or a
    // search.
    try {
        std::vector<std::uint8_t> bytes = readWholeFile(file);
        return std::string(bytes.begin(), bytes.end());
    } catch (const FileError&) {
        return {};
    }
}

}  // namespace

void applyDecodedReport(const DecodedReport& decoded, int realweatherarea, WeatherState& weather)
{
    ReportValues& report = weather.report;
    // Every area is reset but keeps its rwvisclass, so the visibility steps of areas prepared
    // earlier survive.
    for (AreaReport& area : report.areas) {
        const double visclass = area.rwvisclass;
        area = AreaReport{};
        area.rwvisclass = visclass;
    }
    // report.area counts from 1 while realweatherarea counts from 0, so area 0 fills
    // report.area(1).
    AreaReport& area = report.area(realweatherarea + 1);
    const double visclass = area.rwvisclass;
    area = decoded.values;
    // A report with no decoded visibility keeps the area's previous visibility step rather than
    // the decode's value.
    if (!decoded.visibilityDecoded)
        area.rwvisclass = visclass;
    if (decoded.rwhour)
        report.rwhour = *decoded.rwhour;
    if (decoded.rwminute)
        report.rwminute = *decoded.rwminute;
    if (decoded.visibilityDecoded) {
        // Only a decoded visibility changes the current visibility step. An unlimited one also
        // sets visibility to 0 with its own text.
        weather.current.visibilityindex = static_cast<int>(decoded.values.rwvisclass);
        if (decoded.unlimited()) {
            weather.current.visibility = 0;
            weather.current.visibilitytext = "Unlimited visibility";
        }
    }
}

void RealWeatherSelection::load()
{
    ReportState& report = state_.report;
    const std::string& areas = state_.settings.areasetting;
    // "b" gives 2 areas, "c" 3, anything else 1. A route over 299 km always takes 3; for example,
    // 300 km with setting "a" gives 3.
    report.realweatherareas = areas == "b" ? 2 : areas == "c" ? 3 : 1;
    if (state_.weather.airports.distancekm > 299)
        report.realweatherareas = 3;
    report.decodefailed = false;
    report.areadecoded = false;
    // With three areas the first report is for the enroute airport. OK shows at once only when one
    // area is needed; otherwise Next Airport shows.
    view_.Label9 = report.realweatherareas == 3 ? enrouteTitle : destinationTitle;
    view_.command3Visible = report.realweatherareas != 1;
    view_.command1Visible = report.realweatherareas == 1;
}

void RealWeatherSelection::stationClicked(int index)
{
    ReportState& report = state_.report;
    // An index outside the station list, such as −1, changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= report.stations.size())
        return;
    const std::string line = workingCopyLine(state_, static_cast<std::size_t>(index));
    const bool sa = report.reportformat == ReportFormat::SaFormat;
    const std::string names = fileText(resolveWinPath(state_.airportdbfile, state_.programfolder));
    // Text1 is replaced only when the name file has the station; otherwise it keeps its earlier
    // text.
    if (std::optional<std::string> name = stationName(names, report.stations[static_cast<std::size_t>(index)], sa))
        view_.Text[1] = *name;

    const DecodedReport decoded = decodeReport(line, report.reportformat, rng_, clock_);
    applyDecodedReport(decoded, state_.run.realweatherarea, state_.weather);
    // Only Text3 to Text17 that the decode filled are changed. Text1 holds the name and Text2 the
    // typed search, and unfilled boxes keep their earlier values.
    for (std::size_t n = 3; n <= 17; ++n)
        if (decoded.texts.Text[n])
            view_.Text[n] = *decoded.texts.Text[n];
    if (decoded.texts.Label8)
        view_.Label8 = *decoded.texts.Label8;
    if (decoded.texts.Label17)
        view_.Label17 = *decoded.texts.Label17;
    // Both flags come from this one decode, so a failed click after a good one blocks Next and OK
    // again.
    report.decodefailed = !decoded.ok();
    report.areadecoded = decoded.ok();
    if (report.decodefailed)
        ui_.msgBox(std::string(decodeErrorMessage), Buttons::Ok, Icon::Information, std::string(decodeErrorTitle));
}

bool RealWeatherSelection::noReportForArea()
{
    if (state_.report.decodefailed)
        ui_.msgBox(std::string(decodeErrorMessage), Buttons::Ok, Icon::Information, std::string(decodeErrorTitle));
    else if (!state_.report.areadecoded)
        ui_.msgBox(std::string(chooseStationMessage), Buttons::Ok, Icon::Information, std::string(decodeErrorTitle));
    else
        return false;
    return true;
}

void RealWeatherSelection::nextAirport()
{
    if (noReportForArea())
        return;
    state_.report.areadecoded = false;  // the next area needs a station of its own
    RunFlags& run = state_.run;
    // With two areas, the first Next leaves only OK.
    if (state_.report.realweatherareas == 2) {
        view_.command1Visible = true;
        view_.command3Visible = false;
    }
    ++run.realweatherarea;
    if (run.realweatherarea == 1) {
        view_.Label9 = departureTitle;
    } else if (run.realweatherarea == 2) {
        view_.Label9 = destinationTitle;
        view_.command1Visible = true;
        view_.command3Visible = false;
    }
    // Each Next generates the area just finished. The first Next (area 0 to 1) generates area 1
    // and sets firstareawritten; the later Next (1 to 2) generates area 2.
    if (run.firstareawritten == 1) {
        seams_.generatearea2AndShow();
    } else if (run.realweatherarea == 1) {
        seams_.generatearea1AndShow();
        run.firstareawritten = 1;
    }
}

bool RealWeatherSelection::ok(const std::function<void()>& unloadWindow)
{
    if (noReportForArea())
        return false;
    if (unloadWindow)
        unloadWindow();
    state_.run.realweather = 1;
    // OK generates the area still being prepared: 0 gives area 1, 1 gives area 2 and 2 gives area
    // 3. Any other value generates nothing.
    switch (state_.run.realweatherarea) {
    case 0:
        seams_.generatearea1AndShow();
        break;
    case 1:
        seams_.generatearea2AndShow();
        break;
    case 2:
        seams_.generatearea3AndShow();
        break;
    default:
        break;
    }
    // The working report file is removed after the files are closed. The error_code form keeps a
    // missing file from throwing.
    closeAllFiles(state_);
    seams_.showCreateNewWeather(false);
    std::error_code error;
    fs::remove(workingReportPath(state_), error);
    return true;
}

void RealWeatherSelection::search()
{
    view_.command2Caption = "Next";
    ReportState& report = state_.report;
    const std::string names = fileText(resolveWinPath(state_.airportdbfile, state_.programfolder));
    // searchrecord and lastsearchhit live in the state, so each click goes on from the last hit.
    // The caption returns to "Search" once the names run out.
    NameSearchResult result = searchAirportNames(names, view_.Text[2], report.searchrecord, report.lastsearchhit);
    if (result.hit)
        view_.Text[18] = *result.hit;
    if (result.ranOut) {
        ui_.msgBox(std::string(noMoreAirports), Buttons::Ok, Icon::Exclamation);
        view_.command2Caption = "Search";
    }
}

void RealWeatherSelection::help()
{
    // The help window reads its topic from helptopic, so it is set before openHelp.
    state_.helptopic = 8;
    seams_.openHelp();
}

}  // namespace zr
