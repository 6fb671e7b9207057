// The layout of a real-weather report file, told from the first line that matches one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

enum class ReportFormat {
    SaFormat = 0,               // "JFK SA 1150 25 SCT ...": SA at columns 5-6
    MetarNoTimeFormat = 1,      // "EDDF 24010KT ...": KT at columns 11-12
    MetarTimePrefixFormat = 2,  // "121150 EDDF 24010KT ...": KT at columns 18-19 or 21-22
    MetarTimeGroupFormat = 3,   // "EDDF 121150Z 24010KT ...": KT at 19-20 or 22-23, or AUTO at 14-17
};
// Where these layouts look for KT, a wind in metres per second has MPS.

// The layout one line shows, testing the layouts in the order above; none for another line.
std::optional<ReportFormat> lineFormat(std::string_view line);

// What the picker's file click reads from a report file.
struct FormatDetection {
    enum class Outcome {
        Empty,     // no line at all: the picker's texts stay as they were
        Found,     // a line matched: format holds its layout
        NoReport,  // lines, none of a known layout
    };
    Outcome outcome = Outcome::Empty;
    ReportFormat format = ReportFormat::SaFormat;
};

// Detects the layout of a report file's bytes, cut into lines as the import cuts them, over at
// most its first 12001 lines within its first detectionByteLimit bytes. A line longer than a
// report line matches no layout.
FormatDetection detectReportFormat(std::string_view bytes);
// The same for a report file, read a block at a time up to the line that decides, so that a
// file of any size costs no more memory than a block and a report line. Throws FileError when
// the file cannot be read.
FormatDetection detectReportFileFormat(const std::filesystem::path& file);

// The picker's texts for the outcome (Label3).
inline constexpr std::string_view saAvailable = "SA - information available....";
inline constexpr std::string_view metarAvailable = "METAR - information available....";
inline constexpr std::string_view noReportText =
    "Probably no file with real weather information! If you don't see airport codes in the next screen, this isn't "
    "a weather file!";

}  // namespace zr
