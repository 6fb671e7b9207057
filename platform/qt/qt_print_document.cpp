/*
 * Collects a document's lines in memory and sends them off when it ends: first to the named or
 * default printer, otherwise as a PDF written to the first free printoutN.pdf in the program
 * folder, with a message telling the user which. paintLines lays the lines out for both devices,
 * and freePdfName picks the file.
 */
#include "platform/qt/qt_print_document.h"

#include <string_view>
#include <system_error>

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/qt/qt_ui.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

constexpr int fontPoints = 9;  // a report line of about 100 characters fits an A4 or Letter page

}  // namespace

QtPrintDocument::QtPrintDocument(const fs::path& folder, Ui& ui, std::optional<QString> printerName)
    : folder_(folder), ui_(ui), printerName_(std::move(printerName))
{
}

QtPrintDocument::~QtPrintDocument()
{
    // A destructor must not throw, so any failure of endDoc here is swallowed.
    try {
        endDoc();
    } catch (...) {
        // The program is ending; a document that cannot be sent off is dropped.
    }
}

void QtPrintDocument::printLine(const std::string& line)
{
    open_ = true;
    lines_.push_back(line);
}

void QtPrintDocument::endDoc()
{
    if (!open_)
        return;
    // The lines and state are reset before anything is sent, so even when sending fails the next
    // document starts empty; clear leaves the moved-from vector certainly empty.
    std::vector<std::string> lines = std::move(lines_);
    lines_.clear();
    open_ = false;
    lastPdf_.clear();

    // An empty printer name, given or default, means no printer; the PDF is then written straight
    // away.
    const QString printer = printerName_ ? *printerName_ : QPrinterInfo::defaultPrinterName();
    if (!printer.isEmpty() && print(printer, lines))
        return;
    const fs::path pdf = freePdfName(folder_);
    if (!pdf.empty() && writePdf(pdf, lines)) {
        lastPdf_ = pdf;
        // The messages name the file and folder as they are, in any letters.
        ui_.msgBoxUtf8("No printer is set up. The printout was saved as " + pdf.string(), Buttons::Ok,
                       Icon::Information);
        return;
    }
    ui_.msgBoxUtf8("The printout could not be made: no printer is set up, and no file can be written into " +
                       folder_.string() + ".",
                   Buttons::Ok, Icon::Exclamation);
}

bool QtPrintDocument::print(const QString& printer, const std::vector<std::string>& lines)
{
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(printer);
    // A printer that is not valid, or whose output would not go to the system's printing, is not
    // used, and endDoc falls back to the PDF.
    if (!device.isValid() || device.outputFormat() != QPrinter::NativeFormat)
        return false;
    device.setDocName("ZIRRAK");
    return paintLines(device, lines);
}

bool QtPrintDocument::writePdf(const fs::path& file, const std::vector<std::string>& lines)
{
    // Painted in memory, then written as any new file of the program is: whole, and made by
    // root in a user's folder, the user's.
    QByteArray bytes;
    bool painted = false;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return false;
        QPdfWriter device(&buffer);
        device.setTitle("ZIRRAK");
        device.setResolution(300);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        painted = paintLines(device, lines);
    }
    // A painting failure or an empty buffer writes no file.
    if (!painted || bytes.isEmpty())
        return false;
    try {
        writeFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError&) {
        return false;
    }
    return true;
}

bool paintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(fontPoints);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    int baseline = metrics.ascent();
    for (const std::string& line : lines) {
        // A new page starts when this line's descent would pass the page bottom, but never for a
        // page's first line. With ascent 30, descent 10, line spacing 45 and page height 100:
        // baselines 30 and 75 fit (75 + 10 = 85), and the third, at 120, goes on a new page at 30.
        if (baseline + metrics.descent() > pageHeight && baseline > metrics.ascent()) {
            if (!device.newPage())
                return false;
            baseline = metrics.ascent();
        }
        // The lines are kept in Windows-1252 and converted only for drawing.
        painter.drawText(0, baseline, fromCp1252(line));
        baseline += metrics.lineSpacing();
    }
    return painter.end();
}

fs::path freePdfName(const fs::path& folder)
{
    std::error_code error;
    for (int n = 1; n < 100000; ++n) {
        fs::path candidate = folder / ("printout" + std::to_string(n) + ".pdf");
        // With an error code exists does not throw; an error ends the search with an empty path,
        // which endDoc takes as no file can be written, as it does after 99999 names.
        if (!fs::exists(candidate, error) && !error)
            return candidate;
        if (error)
            return {};
    }
    return {};
}

}  // namespace zr
