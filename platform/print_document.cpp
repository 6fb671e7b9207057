#include "platform/print_document.h"

namespace zr {

void printLines(PrintDocument& doc, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        doc.printLine(line);
}

void RecordedPrintDocument::printLine(const std::string& line)
{
    open_ = true;
    open.push_back(line);
}

void RecordedPrintDocument::endDoc()
{
    if (!open_)
        return;
    ended.push_back(std::move(open));
    open.clear();
    open_ = false;
}

}  // namespace zr
