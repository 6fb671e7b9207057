// The print document on this machine: an ended document goes to the default printer when
// one is set up, else it is written as a PDF file into the program folder and the user is
// told where. A document that can go neither way is reported once and dropped; nothing else
// of the run is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "platform/print_document.h"

class QPagedPaintDevice;

namespace zr {

class Ui;

class QtPrintDocument final : public PrintDocument {
public:
    // folder: the program folder (read when a document ends). printerName: the printer to
    // use; by default the system's default printer, none when it is empty.
    QtPrintDocument(const std::filesystem::path& folder, Ui& ui, std::optional<QString> printerName = std::nullopt);
    ~QtPrintDocument() override;  // ends a document still open

    void printLine(const std::string& line) override;
    void endDoc() override;
    bool isOpen() const override { return open_; }

    // Where the last document went: the PDF written, empty after a printer or a failure.
    const std::filesystem::path& lastPdf() const { return lastPdf_; }

private:
    bool print(const QString& printer, const std::vector<std::string>& lines);
    bool writePdf(const std::filesystem::path& file, const std::vector<std::string>& lines);

    const std::filesystem::path& folder_;
    Ui& ui_;
    std::optional<QString> printerName_;
    std::vector<std::string> lines_;
    bool open_ = false;
    std::filesystem::path lastPdf_;
};

// The lines drawn top to bottom in a fixed-pitch font, a new page when one is full.
// False when the device cannot be painted on.
bool paintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines);

// The first "printoutN.pdf" (N = 1, 2, ...) that does not exist in the folder.
std::filesystem::path freePdfName(const std::filesystem::path& folder);

}  // namespace zr
