#include "airports/report_lines.h"

namespace zr {

bool repairLineEnds(std::string& bytes)
{
    bool replaced = false;
    for (char& c : bytes) {
        if (c == '\r')
            break;
        if (c == '\n') {
            c = '\r';
            replaced = true;
        }
    }
    return replaced;
}

std::vector<std::string> splitReportLines(std::string_view text, std::size_t limit)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < limit) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::vector<std::string> reportLines(std::string bytes, std::size_t limit)
{
    repairLineEnds(bytes);
    return splitReportLines(bytes, limit);
}

std::string_view columns(std::string_view line, std::size_t column, std::size_t length)
{
    if (column < 1 || column > line.size())
        return {};
    return line.substr(column - 1, length);
}

bool columnsAre(std::string_view line, std::size_t column, std::string_view text)
{
    return columns(line, column, text.size()) == text;
}

}  // namespace zr
