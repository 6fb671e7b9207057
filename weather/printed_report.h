// The printed weather reports without a window: the lines of an area window's report and of
// a route location's report, built from the window's boxes as they read at the moment of
// printing and from a few values of the run.
#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"
#include "weather/area_view.h"
#include "weather/route_location.h"

namespace zr {

class PrintDocument;

// The run's values the reports read besides the boxes.
struct PrintedReportInputs {
    std::string seasonname;
    std::string unitlabel;  // "m " or "ft "
    std::string depatis, destatis;
    std::string departuretitle, destinationtitle;
    std::string regionname;
    std::string airportsetting, areasetting, cloudsetting;
    int distancekm = 0;
    int randomtries = 0;
    std::string deplathemi;  // empty when the departure comes from the situation file alone
};
PrintedReportInputs printedReportInputs(const AppState& app, const AreaWindowValues& shared,
                                        const AreaAirportTexts& airports);

struct PrintedReport {
    std::vector<std::string> lines;
    bool endsDocument = false;  // the report closes the chain's printout
};

// The report of weather area 1, 2 or 3: the boxes give the texts, the values remembered by the
// window's fill decide which cloud and thunderstorm lines appear.
PrintedReport areaReport(int area, const AreaBoxes& boxes, const AreaShown& remembered,
                         const PrintedReportInputs& in);

// The report of one route location from the per-location window's boxes. It never ends the
// document; the cloud lines are chosen from the boxes themselves.
std::vector<std::string> locationReport(const AreaBoxes& boxes, const PrintedReportInputs& in, bool thunderstorm);
// A location's report says "Thunderstorms in area!" when a thunderstorm was decided for it.
bool locationThunderstorm(const RouteLocation& location);

// Appends an area report to the document and ends the document when the report closes it.
void printAreaReport(PrintDocument& doc, const PrintedReport& report);
// Appends a location report and marks the printout open (printjobopen), so that the route
// list's Close ends it.
void printLocationReport(PrintDocument& doc, RunFlags& run, const std::vector<std::string>& lines);
// The route list's Close: ends the document when location reports were printed into it.
void endLocationReports(PrintDocument& doc, const RunFlags& run);

}  // namespace zr
