// The import of a real-weather report file: the working copy "temp.rwx" holding the report lines
// of the file's layout, sorted by station, and the station list that addresses them by position.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/report_format.h"

namespace zr {

struct AppState;

inline constexpr std::string_view workingReportName = "temp.rwx";

// Whether the import keeps a line of a file of this layout (web-page markup lines never).
bool keepReportLine(std::string_view line, ReportFormat format);
// The station id of a kept line: columns 8-11 in the time-prefix layout, else 1-4.
std::string stationId(std::string_view line, ReportFormat format);

// The notice shown while a file whose first line ends with a bare line feed is read.
struct ImportNotice {
    std::function<void()> show;   // at that first line feed
    std::function<void()> close;  // when the reading ends, if shown
};

// The station list and the lines behind it, in the same order: by station id, equal ids by
// their whole line. At most 12001 lines are kept; later report lines are left out.
struct ImportedReport {
    std::vector<std::string> stations;
    std::vector<std::string> lines;
};
ImportedReport importReport(std::string_view bytes, ReportFormat format, const ImportNotice& notice = {});
// The same for a report file, read a block at a time: memory holds the kept lines, not the
// file. Throws FileError when the file cannot be read.
ImportedReport importReportFile(const std::filesystem::path& file, ReportFormat format,
                                const ImportNotice& notice = {});

// The working copy's text: every line followed by carriage return and line feed.
std::string workingCopyText(const std::vector<std::string>& lines);

// Where the working copy lives: the program's folder.
std::filesystem::path workingReportPath(const AppState& state);

// Line n (from 0) of the working copy, the line of station n of the list, read only up to that
// line. Empty when the working copy is missing or unreadable, holds fewer lines, or the line is
// longer than a report line.
std::string workingCopyLine(const AppState& state, std::size_t n);

// The import step of the picker's OK: unless this run has imported already, reads the file
// reportfile (the one the picker chose) and keeps its lines in state.report; then writes the
// working copy from the kept lines and sets reportimported. Throws FileError when the report file cannot be
// read or the working copy cannot be written (nothing is kept then).
void loadrealweatherfile(AppState& state, const ImportNotice& notice = {});

}  // namespace zr
