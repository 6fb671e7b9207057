// The one way report files are cut into lines, shared by the format detection, the import and
// the decoder, so that a station's position in the list is always its line's position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The import keeps at most this many lines (positions 0 to 12000), and the detection reads at
// most this many.
inline constexpr std::size_t reportLineLimit = 12001;

// Line-end repair: looks at the bytes from the first; a carriage return ends the repair (the
// file already has line ends the reader sees), a line feed before it becomes a carriage return.
// Returns true when a line feed was replaced.
bool repairLineEnds(std::string& bytes);

// Cuts text into lines: a line ends at a carriage return, with or without a line feed after it,
// or at the end of the text; a bare line feed stays inside its line. At most limit lines.
std::vector<std::string> splitReportLines(std::string_view text, std::size_t limit = reportLineLimit);

// The lines of a report file's bytes: the repair, then the split.
std::vector<std::string> reportLines(std::string bytes, std::size_t limit = reportLineLimit);

// The text at 1-based column `column`, `length` characters (fewer at the end of the line).
std::string_view columns(std::string_view line, std::size_t column, std::size_t length);
// True when the line holds exactly `text` from 1-based column `column` on.
bool columnsAre(std::string_view line, std::size_t column, std::string_view text);

}  // namespace zr
