#include "airports/report_import.h"

#include <algorithm>
#include <numeric>

#include "airports/report_lines.h"
#include "core/app_state.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

bool keepReportLine(std::string_view line, ReportFormat format)
{
    if (!line.empty() && line.front() == '<')
        return false;
    switch (format) {
    case ReportFormat::SaFormat:
        return true;
    case ReportFormat::MetarNoTimeFormat:
        return line.size() >= 4 && line.find("KT", 4) != std::string_view::npos;
    case ReportFormat::MetarTimePrefixFormat:
        return columnsAre(line, 18, "KT") && columns(line, 8, 4) != "    ";
    case ReportFormat::MetarTimeGroupFormat:
        if (columnsAre(line, 1, "ED") || columnsAre(line, 22, "KT") || columnsAre(line, 14, "AUTO"))
            return true;
        return columnsAre(line, 19, "KT") && columns(line, 1, 4) != "    ";
    }
    return false;
}

std::string stationId(std::string_view line, ReportFormat format)
{
    return std::string(format == ReportFormat::MetarTimePrefixFormat ? columns(line, 8, 4) : columns(line, 1, 4));
}

ImportedReport importReport(std::string bytes, ReportFormat format, const ImportNotice& notice)
{
    const std::size_t end = bytes.find_first_of("\r\n");
    const bool noticeShown = end != std::string::npos && bytes[end] == '\n';
    if (noticeShown && notice.show)
        notice.show();
    repairLineEnds(bytes);
    if (noticeShown && notice.close)
        notice.close();

    std::vector<std::string> kept;
    for (std::string& line : splitReportLines(bytes, bytes.size() + 1)) {
        if (kept.size() >= reportLineLimit)
            break;
        if (keepReportLine(line, format))
            kept.push_back(std::move(line));
    }
    std::vector<std::string> ids;
    ids.reserve(kept.size());
    for (const std::string& line : kept)
        ids.push_back(stationId(line, format));
    std::vector<std::size_t> order(kept.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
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

std::string workingCopyText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

fs::path workingReportPath(const AppState& state) { return resolveWinPath(workingReportName, state.programfolder); }

void loadrealweatherfile(AppState& state, const ImportNotice& notice)
{
    ReportState& report = state.report;
    if (state.run.reportimported != 1) {
        std::vector<std::uint8_t> bytes =
            readWholeFile(resolveWinPath(report.reportfilename, state.programfolder));
        ImportedReport imported =
            importReport(std::string(bytes.begin(), bytes.end()), report.reportformat, notice);
        writeFileAtomically(workingReportPath(state), workingCopyText(imported.lines));
        report.stations = std::move(imported.stations);
        report.lines = std::move(imported.lines);
    } else {
        writeFileAtomically(workingReportPath(state), workingCopyText(report.lines));
    }
    state.run.reportimported = 1;
}

}  // namespace zr
