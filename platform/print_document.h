// The one print document that several windows print into: lines are appended to it, the
// first line after an end begins a new document, and ending it sends it off. The owner ends
// a document still open when a new run starts and when the program ends.
#pragma once

#include <string>
#include <vector>

namespace zr {

class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    // Appends one line (Windows-1252; "" is an empty line); begins a document when none is open.
    virtual void printLine(const std::string& line) = 0;
    // Ends the open document and sends it off; does nothing when none is open.
    virtual void endDoc() = 0;
    virtual bool isOpen() const = 0;
};

// Appends the lines in order.
void printLines(PrintDocument& doc, const std::vector<std::string>& lines);

}  // namespace zr
