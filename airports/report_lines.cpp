#include "airports/report_lines.h"

#include "platform/binaryfile.h"
#include "platform/vbstring.h"

namespace zr {

namespace {

constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

ReportLineReader::ReportLineReader(std::string_view text) : rest_(text) {}

ReportLineReader::ReportLineReader(std::istream& in, std::string name)
    : in_(&in), name_(std::move(name)), block_(blockSize)
{
}

bool ReportLineReader::refill()
{
    if (!in_ || in_->eof())
        return false;
    in_->read(block_.data(), static_cast<std::streamsize>(block_.size()));
    if (in_->bad())
        throw FileError("cannot read " + name_);
    rest_ = std::string_view(block_.data(), static_cast<std::size_t>(in_->gcount()));
    return !rest_.empty();
}

bool ReportLineReader::next(std::string& line)
{
    line.clear();
    for (;;) {
        if (rest_.empty() && !refill())
            return !line.empty();
        if (lineFeedMayFollow_) {
            lineFeedMayFollow_ = false;
            if (rest_.front() == '\n') {
                rest_.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = rest_.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line.append(rest_);
            rest_ = {};
            continue;
        }
        line.append(rest_.substr(0, end));
        const char ending = rest_[end];
        rest_.remove_prefix(end + 1);
        if (firstEnd_ == 0)
            firstEnd_ = ending;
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

std::vector<std::string> splitReportLines(std::string_view text, std::size_t limit)
{
    std::vector<std::string> lines;
    ReportLineReader reader(text);
    std::string line;
    while (lines.size() < limit && reader.next(line))
        lines.push_back(line);
    return lines;
}

bool columnsAre(std::string_view line, std::size_t column, std::string_view text)
{
    return mid(line, column, text.size()) == text;
}

bool windUnitAt(std::string_view line, std::size_t column)
{
    return columnsAre(line, column, "KT") || columnsAre(line, column, "MPS");
}

}  // namespace zr
