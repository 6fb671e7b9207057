/*
 * Reads a report file through ReportLineReader, keeps the lines that fit its layout, orders them
 * by station id and then by whole line, and writes them with CR LF ends as the working copy in the
 * program folder. The station list and the lines go into state.report in the same order, so
 * station n is line n of the working copy, which workingCopyLine reads back. loadrealweatherfile
 * reads the file once per run, guarded by reportimported, and afterwards only rewrites the working
 * copy from the lines it kept.
 */
#include "airports/report_import.h"

#include <algorithm>
#include <numeric>

#include "airports/report_lines.h"
#include "core/app_state.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/vbstring.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

bool keepReportLine(std::string_view line, ReportFormat format)
{
    // Markup lines starting with "<" are dropped before any layout test.
    if (!line.empty() && line.front() == '<')
        return false;
    switch (format) {
    case ReportFormat::SaFormat:
        return true;
    case ReportFormat::MetarNoTimeFormat:
        // find starts at index 4, so KT or MPS must stand after the four-letter station id.
        return line.size() >= 4 &&
               (line.find("KT", 4) != std::string_view::npos || line.find("MPS", 4) != std::string_view::npos);
    case ReportFormat::MetarTimePrefixFormat:
        // The station id at columns 8 to 11 must not be blank.
        return (windUnitAt(line, 18) || windUnitAt(line, 21)) && mid(line, 8, 4) != "    ";
    case ReportFormat::MetarTimeGroupFormat:
        // In this layout a line starting with "ED" is kept whatever its columns hold.
        if (columnsAre(line, 1, "ED") || windUnitAt(line, 22) || columnsAre(line, 14, "AUTO"))
            return true;
        return windUnitAt(line, 19) && mid(line, 1, 4) != "    ";
    }
    return false;
}

std::string stationId(std::string_view line, ReportFormat format)
{
    return std::string(format == ReportFormat::MetarTimePrefixFormat ? mid(line, 8, 4) : mid(line, 1, 4));
}

namespace {

// Reads the lines and keeps those of the layout, at most the limit, then orders them. Only the
// kept lines stay in memory; reading stops once the limit is reached. A line longer than a
// report line is left out: it is not held, and a cut piece of it would be no report either.
ImportedReport importLines(ReportLineReader& reader, ReportFormat format, const ImportNotice& notice)
{
    std::vector<std::string> kept;
    bool noticeShown = false;
    std::string line;
    while (kept.size() < reportLineLimit && reader.next(line)) {
        // The notice is shown once; firstEndIsLineFeed stays true after the first line, so
        // noticeShown keeps it from showing again.
        if (!noticeShown && reader.firstEndIsLineFeed()) {
            noticeShown = true;
            if (notice.show)
                notice.show();
        }
        // An over-long line is read past but not kept; the limit counts kept lines only.
        if (!reader.overLong() && keepReportLine(line, format))
            kept.push_back(line);
    }
    if (noticeShown && notice.close)
        notice.close();

    std::vector<std::string> ids;
    ids.reserve(kept.size());
    for (const std::string& keptLine : kept)
        ids.push_back(stationId(keptLine, format));
    std::vector<std::size_t> order(kept.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted rather than the strings, with the ids computed once; stable_sort keeps
    // identical lines in file order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ids[a] != ids[b] ? ids[a] < ids[b] : kept[a] < kept[b];
    });
    ImportedReport report;
    report.stations.reserve(kept.size());
    report.lines.reserve(kept.size());
    for (std::size_t i : order) {
        report.stations.push_back(std::move(ids[i]));
        report.lines.push_back(std::move(kept[i]));
    }
    return report;
}

}  // namespace

ImportedReport importReport(std::string_view bytes, ReportFormat format, const ImportNotice& notice)
{
    ReportLineReader reader(bytes);
    return importLines(reader, format, notice);
}

ImportedReport importReportFile(const fs::path& file, ReportFormat format, const ImportNotice& notice)
{
    std::ifstream in = openReportFile(file);
    ReportLineReader reader(in, file.string());
    return importLines(reader, format, notice);
}

std::string workingCopyText(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    // Two bytes per line for the CR LF written after it.
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);  // no doubling on the way: the copy takes what it holds
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

fs::path workingReportPath(const AppState& state) { return resolveWinPath(workingReportName, state.programfolder); }

std::string workingCopyLine(const AppState& state, std::size_t n)
{
    try {
        std::ifstream in = openReportFile(workingReportPath(state));
        ReportLineReader reader(in, std::string(workingReportName));
        std::string line;
        // Reads only up to line n. An over-long line comes out empty, and a FileError is swallowed
        // into the empty result.
        for (std::size_t at = 0; reader.next(line); ++at)
            if (at == n)
                return line;
    } catch (const FileError&) {
    }
    return {};
}

void loadrealweatherfile(AppState& state, const ImportNotice& notice)
{
    ReportState& report = state.report;
    if (state.run.reportimported != 1) {
        // The imported lines move into state only after the working copy is written, so a throw
        // from the read or the write leaves state.report and reportimported as they were.
        ImportedReport imported = importReportFile(report.reportfile, report.reportformat, notice);
        writeFileAtomically(workingReportPath(state), workingCopyText(imported.lines));
        report.stations = std::move(imported.stations);
        report.lines = std::move(imported.lines);
    } else {
        writeFileAtomically(workingReportPath(state), workingCopyText(report.lines));
    }
    state.run.reportimported = 1;
}

}  // namespace zr
