// Fuzz target: the import of a report file in each layout; the working copy read back gives the
// kept lines in the station list's order, each station the id of its line, none longer than a
// report line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "airports/report_import.h"
#include "airports/report_lines.h"
#include "tests/fixtures/report_line_split.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto format = static_cast<zr::ReportFormat>(data[0] % 4);
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    zr::ImportedReport imported = zr::importReport(bytes, format);
    if (imported.stations.size() != imported.lines.size() || imported.lines.size() > zr::reportLineLimit)
        __builtin_trap();
    for (std::size_t i = 0; i < imported.lines.size(); ++i)
        if (imported.stations[i] != zr::stationId(imported.lines[i], format) ||
            !zr::keepReportLine(imported.lines[i], format) || imported.lines[i].size() > zr::reportLineLengthLimit)
            __builtin_trap();
    if (zr::splitReportLines(zr::workingCopyText(imported.lines)) != imported.lines)
        __builtin_trap();
    return 0;
}
