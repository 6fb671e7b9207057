// The one way report files are cut into lines, shared by the format detection, the import and
// the decoder, so that a station's position in the list is always its line's position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The import keeps at most this many lines (positions 0 to 12000), and the detection reads at
// most this many.
inline constexpr std::size_t reportLineLimit = 12001;

// The longest line that can be a report line. Report lines stay under 200 bytes; a longer line
// is no report line, and the reader passes over it without holding it, so that a file of any
// line lengths costs the same memory.
inline constexpr std::size_t reportLineLengthLimit = 1024;

// The part of a file the layout detection reads: room for its 12001 lines at the longest with
// their line ends. Every file whose first 12001 lines are report-sized is read up to them.
inline constexpr std::uint64_t detectionByteLimit = reportLineLimit * (reportLineLengthLimit + 2);

// Reads report text one line at a time: a line ends at a carriage return with a line feed, a
// bare line feed or a bare carriage return, in any mix, or at the end of the text (a last line
// without an end counts when it holds anything). Text from a stream is read in blocks, so only
// the block and the line being read are held, whatever the length of the file. A line longer
// than reportLineLengthLimit comes out empty and marked over-long. With a byte limit the
// reader sees only that many bytes of the text; a line the limit cuts is not read unless it is
// over-long within the limit already.
class ReportLineReader {
public:
    static constexpr std::uint64_t noByteLimit = ~std::uint64_t{0};

    explicit ReportLineReader(std::string_view text, std::uint64_t byteLimit = noByteLimit);
    // Throws FileError (naming `name`) when the stream fails while reading.
    ReportLineReader(std::istream& in, std::string name, std::uint64_t byteLimit = noByteLimit);

    // The next line, without its end, into `line`; false when the text is used up.
    bool next(std::string& line);
    // The line next() gave last was longer than reportLineLengthLimit (`line` is empty then).
    bool overLong() const { return overLong_; }
    // The first line end read was a bare line feed (a file whose line ends are all LF, say).
    bool firstEndIsLineFeed() const { return firstEnd_ == '\n'; }

private:
    // Reads the next block from the stream into rest_; false at the end of the text.
    bool refill();

    std::istream* in_ = nullptr;
    std::string name_;
    std::vector<char> block_;
    std::string_view rest_;
    std::uint64_t bytesLeft_;         // of the byte limit, for a stream
    bool cutByLimit_ = false;         // the text ends at the byte limit, not at its own end
    bool lineFeedMayFollow_ = false;  // the last line ended at a carriage return
    bool overLong_ = false;
    char firstEnd_ = 0;
};

// Opens a report file for a ReportLineReader; throws FileError when it is missing, is a folder
// or cannot be opened.
std::ifstream openReportFile(const std::filesystem::path& file);

// True when the line holds exactly `text` from 1-based column `column` on.
bool columnsAre(std::string_view line, std::size_t column, std::string_view text);
// True when a wind group's unit, "KT" or "MPS", stands from 1-based column `column` on.
bool windUnitAt(std::string_view line, std::size_t column);

}  // namespace zr
