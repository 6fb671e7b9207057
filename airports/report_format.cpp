/*
 * Tells a report file's layout from its first line that shows one, testing column markers in a
 * fixed order, and runs that test over a string's or a file's lines through ReportLineReader
 * within detectionByteLimit bytes and at most reportLineLimit lines.
 */
#include "airports/report_format.h"

#include "airports/report_lines.h"

namespace zr {

std::optional<ReportFormat> lineFormat(std::string_view line)
{
    // The order decides a line matching several markers: KT at column 11 wins over AUTO at column
    // 14.
    if (columnsAre(line, 5, "SA"))
        return ReportFormat::SaFormat;
    if (windUnitAt(line, 11))
        return ReportFormat::MetarNoTimeFormat;
    if (windUnitAt(line, 18) || windUnitAt(line, 21))
        return ReportFormat::MetarTimePrefixFormat;
    if (windUnitAt(line, 19) || windUnitAt(line, 22) || columnsAre(line, 14, "AUTO"))
        return ReportFormat::MetarTimeGroupFormat;
    return std::nullopt;
}

namespace {

FormatDetection detectLines(ReportLineReader& reader)
{
    FormatDetection result;
    std::string line;
    // NoReport is set as soon as one line fails to match, so Empty remains only when the reader
    // gives no line at all.
    for (std::size_t n = 0; n < reportLineLimit && reader.next(line); ++n) {
        // An over-long line is no report line: it comes out empty and matches nothing.
        if (std::optional<ReportFormat> format = lineFormat(line)) {
            result.outcome = FormatDetection::Outcome::Found;
            result.format = *format;
            return result;
        }
        result.outcome = FormatDetection::Outcome::NoReport;
    }
    return result;
}

}  // namespace

FormatDetection detectReportFormat(std::string_view bytes)
{
    ReportLineReader reader(bytes, detectionByteLimit);
    return detectLines(reader);
}

FormatDetection detectReportFileFormat(const std::filesystem::path& file)
{
    std::ifstream in = openReportFile(file);
    ReportLineReader reader(in, file.string(), detectionByteLimit);
    return detectLines(reader);
}

}  // namespace zr
