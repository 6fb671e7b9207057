// What a real-weather run keeps between the file picker, the import and the real-weather window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "airports/report_format.h"

namespace zr {

struct ReportState {
    // The chosen report file: its Windows-style name as the picker's name box shows it, in UTF-8
    // (it is never stored, so any letters do), and the file of this machine the import reads.
    std::string reportfilename;
    std::filesystem::path reportfile;
    ReportFormat reportformat = ReportFormat::SaFormat;
    int stationslisted = 0;      // the picker's OK in a file mode sets it
    // The import's station list (List1) and the report lines behind it (List2), in the same
    // order: station n is the id of line n. Kept here so they outlive the window.
    std::vector<std::string> stations;
    std::vector<std::string> lines;
    int realweatherareas = 1;    // areas of this run, 1..3, set when the window loads
    // The last decode for the area being prepared failed: Next and OK show the message again
    // instead of generating the area from the values left half-decoded.
    bool decodefailed = false;
    // A station's report has been decoded for the area being prepared; until then Next and OK
    // ask for one instead of generating the area from no report at all.
    bool areadecoded = false;
    // The airport-name search: records passed, and the hit shown last. Lasts for the program.
    int searchrecord = 0;
    std::string lastsearchhit;
};

}  // namespace zr
