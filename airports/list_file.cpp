/*
 * Reads and writes airport list files. Lines may end in CR, LF or CRLF, and empty lines and "end"
 * lines are skipped wherever they appear. The reading side checks each line with airportLineFault
 * and records any left-out line with its number. The writing side ends each item with CRLF, adds a
 * final "end" line, and writes the file atomically.
 */
#include "airports/list_file.h"

#include "platform/atomicwrite.h"

namespace zr {

namespace {
constexpr std::string_view endLine = "end";
constexpr std::string_view lineEnd = "\r\n";

// Calls take(number, line) for every line that is neither empty nor "end", numbered from 1.
template <typename Take>
void forEachListLine(std::string_view text, Take take)
{
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        auto stop = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, stop);
        if (stop == std::string_view::npos) {
            text = {};
        } else {
            // A CR followed by LF is one line end; a lone CR or LF is one as well.
            std::size_t skip = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
            text.remove_prefix(stop + skip);
        }
        if (!line.empty() && line != endLine)
            take(number, line);
    }
}

}  // namespace

std::vector<std::string> parseAirportListFile(std::string_view text)
{
    std::vector<std::string> lines;
    forEachListLine(text, [&lines](std::size_t, std::string_view line) { lines.emplace_back(line); });
    return lines;
}

ListFileReadResult readAirportListFile(std::string_view text)
{
    ListFileReadResult result;
    forEachListLine(text, [&result](std::size_t number, std::string_view line) {
        const AirportLineFault fault = airportLineFault(line);
        if (fault == AirportLineFault::None)
            result.lines.emplace_back(line);
        else
            result.leftOut.add(number, line, fault);
    });
    return result;
}

std::string airportListFileText(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        text += item;
        text += lineEnd;
    }
    text += endLine;
    text += lineEnd;
    return text;
}

std::string zltTarget(std::string_view lastFileRead)
{
    // The last three characters are replaced, so "list.txt" becomes "list.zlt". A name shorter
    // than three characters gives just "zlt".
    std::string target(lastFileRead.substr(0, lastFileRead.size() < 3 ? 0 : lastFileRead.size() - 3));
    return target + "zlt";
}

void writeAirportListFile(const std::filesystem::path& target, const std::vector<std::string>& items)
{
    writeFileAtomically(target, airportListFileText(items));
}

}  // namespace zr
