/*
 * Cuts report text into lines, from a string or from a stream read in 64 KiB blocks, with rest_
 * holding the unread part of the current block or string. next() takes from rest_ and refills it
 * as needed; a CR at a block's end is remembered in lineFeedMayFollow_ so that a LF opening the
 * next block is read as part of the same CR LF end. A byte limit shortens a string at once and
 * stops a stream once bytesLeft_ runs out; cutByLimit_ then marks that the text ends at the limit
 * rather than at its own end.
 */
#include "airports/report_lines.h"

#include <algorithm>

#include "platform/binaryfile.h"
#include "platform/vbstring.h"

namespace zr {

namespace {

constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

ReportLineReader::ReportLineReader(std::string_view text, std::uint64_t byteLimit)
    : rest_(text), bytesLeft_(byteLimit)
{
    // A string longer than the limit is cut here; refill never runs for a string, since in_ is
    // null.
    if (text.size() > byteLimit) {
        rest_ = text.substr(0, static_cast<std::size_t>(byteLimit));
        cutByLimit_ = true;
    }
}

ReportLineReader::ReportLineReader(std::istream& in, std::string name, std::uint64_t byteLimit)
    : in_(&in), name_(std::move(name)), block_(blockSize), bytesLeft_(byteLimit)
{
}

bool ReportLineReader::refill()
{
    if (!in_ || in_->eof() || cutByLimit_)
        return false;
    // At the limit, peek tells whether the stream has more: a file exactly limit bytes long is not
    // cut, so its last line without an end still counts.
    if (bytesLeft_ == 0) {
        cutByLimit_ = in_->peek() != std::char_traits<char>::eof();
        if (in_->bad())
            throw FileError("cannot read " + name_);
        return false;
    }
    // A read never passes the limit: with 100 bytes left, 100 are read even though the block holds
    // 64 KiB.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block_.size(), bytesLeft_));
    in_->read(block_.data(), static_cast<std::streamsize>(wanted));
    if (in_->bad())
        throw FileError("cannot read " + name_);
    const auto got = static_cast<std::size_t>(in_->gcount());
    bytesLeft_ -= got;
    rest_ = std::string_view(block_.data(), got);
    return !rest_.empty();
}

bool ReportLineReader::next(std::string& line)
{
    line.clear();
    overLong_ = false;
    bool started = false;  // the line holds a character, kept or passed over
    for (;;) {
        if (rest_.empty() && !refill()) {
            // A line the byte limit cuts is not read, unless it is over-long already: then
            // what the limit hides of it would change nothing.
            if (started && (!cutByLimit_ || overLong_))
                return true;
            line.clear();
            overLong_ = false;
            return false;
        }
        // Skips the LF of a CR LF end, also when it opens a new block; the flag is cleared first
        // so only one LF is taken.
        if (lineFeedMayFollow_) {
            lineFeedMayFollow_ = false;
            if (rest_.front() == '\n') {
                rest_.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = rest_.find_first_of("\r\n");
        const std::string_view part = rest_.substr(0, end);
        // The total is compared before appending, so a line of 1025 bytes split over two blocks is
        // marked over-long too; its remaining bytes are still consumed up to its end.
        if (!part.empty()) {
            started = true;
            if (!overLong_ && line.size() + part.size() > reportLineLengthLimit) {
                overLong_ = true;
                line.clear();
            }
            if (!overLong_)
                line.append(part);
        }
        // No line end in this block: the line carries on into the next one.
        if (end == std::string_view::npos) {
            rest_ = {};
            continue;
        }
        const char ending = rest_[end];
        rest_.remove_prefix(end + 1);
        if (firstEnd_ == 0)
            firstEnd_ = ending;
        // An empty line between two ends comes back as true with an empty line.
        lineFeedMayFollow_ = ending == '\r';
        return true;
    }
}

std::ifstream openReportFile(const std::filesystem::path& file)
{
    fileLength(file);  // a missing file, or a folder, is a FileError before anything is read
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError("cannot open " + file.string());
    return in;
}

bool columnsAre(std::string_view line, std::size_t column, std::string_view text)
{
    // A line too short for the text gives a shorter substring, which cannot be equal.
    return mid(line, column, text.size()) == text;
}

bool windUnitAt(std::string_view line, std::size_t column)
{
    return columnsAre(line, column, "KT") || columnsAre(line, column, "MPS");
}

}  // namespace zr
