// Fuzz target: the layout detection of report files; a layout found is the layout of one of the
// file's lines, and no line before it has one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "airports/report_format.h"
#include "airports/report_lines.h"
#include "tests/fixtures/report_line_split.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    zr::FormatDetection detection = zr::detectReportFormat(bytes);
    std::vector<std::string> lines = zr::splitReportLines(bytes);
    if (detection.outcome == zr::FormatDetection::Outcome::Empty && !lines.empty())
        __builtin_trap();
    for (const std::string& line : lines) {
        std::optional<zr::ReportFormat> format = zr::lineFormat(line);
        if (!format)
            continue;
        if (detection.outcome != zr::FormatDetection::Outcome::Found || *format != detection.format)
            __builtin_trap();
        break;
    }
    return 0;
}
