// Real-weather report files written for the demo folder and the tests: one file per layout
// with ordinary and awkward groups, and an airport-name file naming their stations.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "airports/report_format.h"

namespace zr::fixtures {

struct ReportFile {
    std::string name;      // file name in the demo folder's WEATHER folder
    std::string contents;  // bytes as written
    ReportFormat format;
    std::vector<std::string> stations;  // the station list the import gives
};

// The four files: layout 3 with bare line feeds, layout 1 with date lines, layout 2 as a web
// page with the stations out of order, layout 0 (SA).
std::vector<ReportFile> demoReportFiles();

// An airport-name file (30-byte records) naming the demo airports and the report stations.
std::string demoAirportNames();

// Writes the report files into simFolder/WEATHER and, unless one is there, airporta.zda into
// the program folder.
void writeDemoReports(const std::filesystem::path& simFolder, const std::filesystem::path& programFolder);

}  // namespace zr::fixtures
