/*
 * Feeds each line, in order, to the document's printLine.
 */
#include "platform/print_document.h"

namespace zr {

void printLines(PrintDocument& doc, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        doc.printLine(line);
}

}  // namespace zr
