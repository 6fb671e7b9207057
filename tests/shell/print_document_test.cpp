// The print document on this machine (a PDF in the program folder when no printer is set up)
// and the windows that print into it.
#include "platform/qt/qt_print_document.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>

#include "airports/airport_window.h"
#include "platform/cp1252.h"
#include "platform/qt/qt_ui.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/recorded_print_document.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// A printout's first line must equal title and its last line must equal closing, leading and
// trailing blanks included.
constexpr const char* title = "              *********** W E A T H E R   R E P O R T *********** ";
constexpr const char* closing = "             *********** P L E A S A N T   F L I G H T *********** ";

// The text of a PDF as pdftotext reads it (poppler-utils, installed by scripts/setup-machine.sh).
std::string pdfText(const fs::path& pdf)
{
    // -layout keeps the columns of the lines. "-" sends the text to stdout, and stderr is thrown
    // away. The path is put in single quotes for the shell.
    const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    // When the command cannot be started, the text is empty, so every contains() check on it
    // fails.
    if (!pipe)
        return {};
    std::string text;
    char buffer[4096];
    // Reading goes on in 4096-byte blocks until fread returns 0.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    // A nonzero exit status fails the test, but whatever text was read is still returned.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << "pdftotext failed on " << pdf;
    return text;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class QtPrintDocumentTest : public ::testing::Test {
protected:
    // The Qt application is created before any QtPrintDocument is made.
    void SetUp() override { testApplication(); }
    TempFolder tmp;
    ScriptedUi ui;
};

TEST_F(QtPrintDocumentTest, WithoutAPrinterTheDocumentBecomesAPdfInTheProgramFolder)
{
    // An empty printer name means no printer is set up, so the document goes to a PDF in the given
    // folder.
    QtPrintDocument doc(tmp.path(), ui, QString());
    // The literal is split after each \xB0, the CP1252 degree sign. Written as "\xB0C", the C
    // would be read as part of the hex escape. The PDF text is then expected to show °C.
    doc.printLine("    Temperature: 11\xB0" "C /51\xB0" "F");
    EXPECT_TRUE(doc.isOpen());
    doc.printLine("");
    // 150 lines fill more than one page. In pdftotext output a page break shows as a form feed,
    // which is checked below.
    for (int i = 0; i < 150; ++i)  // more than a page
        doc.printLine("    line " + std::to_string(i));
    // Nothing is said while lines are printed. The message comes only at endDoc().
    EXPECT_TRUE(ui.shown.empty());
    doc.endDoc();
    EXPECT_FALSE(doc.isOpen());

    const fs::path pdf = tmp.path() / "printout1.pdf";
    EXPECT_EQ(doc.lastPdf(), pdf);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "No printer is set up. The printout was saved as " + pdf.string());
    EXPECT_EQ(ui.shown[0].icon, Icon::Information);
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(contains(text, "Temperature: 11°C /51°F")) << text;
    EXPECT_TRUE(contains(text, "line 149")) << text;
    EXPECT_TRUE(contains(text, "\f")) << "a second page";

    // The next document takes the next free name; an ended document is not ended twice.
    doc.endDoc();
    doc.printLine("second");
    doc.endDoc();
    EXPECT_TRUE(fs::exists(tmp.path() / "printout2.pdf"));
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(QtPrintDocumentTest, TheMessageNamesAProgramFolderOfAnyLettersAsItIs)
{
    // A folder named in Cyrillic and CJK letters must appear unchanged in the message, which is
    // therefore marked as UTF-8.
    const fs::path folder = tmp.path() / "Полёт 飞行";
    fs::create_directories(folder);
    QtPrintDocument doc(folder, ui, QString());
    doc.printLine("report");
    doc.endDoc();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "No printer is set up. The printout was saved as " + (folder / "printout1.pdf").string());
    EXPECT_TRUE(ui.shown[0].utf8);
    EXPECT_TRUE(fs::exists(folder / "printout1.pdf"));
}

TEST_F(QtPrintDocumentTest, APrinterThatCannotPrintFallsBackToTheFile)
{
    // A printer name that matches no printer falls back to the PDF, under the first free name.
    QtPrintDocument doc(tmp.path(), ui, QString("no such printer"));
    doc.printLine("report");
    doc.endDoc();
    EXPECT_TRUE(contains(pdfText(tmp.path() / "printout1.pdf"), "report"));
}

TEST_F(QtPrintDocumentTest, AFailedPrintSaysSoOnceAndTheNextDocumentStartsAfresh)
{
    // The program folder is a file here: nothing can be written into it.
    const fs::path notAFolder = tmp.file("program", "a file, not a folder");
    QtPrintDocument doc(notAFolder, ui, QString());
    doc.printLine("lost report");
    EXPECT_NO_THROW(doc.endDoc());
    EXPECT_FALSE(doc.isOpen());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_TRUE(contains(ui.shown[0].text, "could not be made")) << ui.shown[0].text;
    EXPECT_TRUE(doc.lastPdf().empty());
    // The failed print leaves the existing file untouched.
    EXPECT_EQ(readFile(notAFolder), "a file, not a folder");

    // After the failure the next printLine() opens a new document, and its end shows a message of
    // its own.
    doc.printLine("next report");
    EXPECT_TRUE(doc.isOpen());
    doc.endDoc();
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(QtPrintDocumentTest, ADocumentStillOpenAtTheEndIsSentOff)
{
    {
        QtPrintDocument doc(tmp.path(), ui, QString());
        // The document is never ended. Destroying it at the end of this block must still write the
        // PDF.
        doc.printLine("left open");
    }
    EXPECT_TRUE(contains(pdfText(tmp.path() / "printout1.pdf"), "left open"));
}

// A printout is a new file like any other of the program's: written by root into a user's
// program folder, it is the user's.
TEST_F(QtPrintDocumentTest, APrintoutMadeByRootInAUsersFolderIsTheUsers)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand a file to another user";
    // The folder is handed to another user. The PDF root writes into it must then belong to that
    // user and group, with mode 644.
    ASSERT_EQ(::lchown(tmp.path().c_str(), otherUser, otherGroup), 0);
    QtPrintDocument doc(tmp.path(), ui, QString());
    doc.printLine("report");
    doc.endDoc();
    const fs::path pdf = tmp.path() / "printout1.pdf";
    EXPECT_EQ(ownerAndMode(pdf), std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " 644");
    EXPECT_TRUE(contains(pdfText(pdf), "report"));
    // No temporary file may stay beside the finished printout.
    for (const auto& entry : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(entry.path().filename(), "printout1.pdf") << "left behind: " << entry.path();
}

TEST_F(QtPrintDocumentTest, PdfNamesSkipThoseTaken)
{
    tmp.file("printout1.pdf", "");
    tmp.file("printout2.pdf", "");
    // printout1 and printout2 are taken, so the first free name is printout3.
    EXPECT_EQ(freePdfName(tmp.path()), tmp.path() / "printout3.pdf");
}

// ---- The windows that print ---------------------------------------------------------------------

TEST(ProgramPrinting, OneAreaPrintsItsReportAndEndsThePrintoutAtOnce)
{
    DemoProgram p("a");
    p.commands->go();
    Form6* f = p.forms.find<Form6>();
    ASSERT_NE(f, nullptr);
    f->Command3->click();
    // After printing, the print button is off, and with a single area the printout ends at once.
    EXPECT_FALSE(f->Command3->isEnabled());
    ASSERT_EQ(p.printed.ended.size(), 1u);
    const std::vector<std::string>& lines = p.printed.ended[0];
    EXPECT_EQ(lines.front(), title);
    EXPECT_EQ(lines.back(), closing);
    // The report line is looked up in the CP1252 form in which the lines are printed.
    const std::string visibility = "    Visibility " + toCp1252(f->Text[34]->text());
    EXPECT_NE(std::find(lines.begin(), lines.end(), visibility), lines.end());
    EXPECT_FALSE(p.printed.isOpen());
}

TEST(ProgramPrinting, ANewRunEndsThePrintoutAnEarlierRunLeftOpen)
{
    DemoProgram p("b");
    p.commands->go();
    Form5* picker = p.forms.find<Form5>();
    ASSERT_NE(picker, nullptr);
    picker->Command1->click();
    Form6* f = p.forms.find<Form6>();
    ASSERT_NE(f, nullptr);
    // With two areas, printing area 1 leaves the document open.
    f->Command3->click();  // area 1 of two: the printout waits for area 2
    EXPECT_TRUE(p.printed.isOpen());
    EXPECT_TRUE(p.printed.ended.empty());

    // A second GO! ends the open printout, so one printout is ended and it starts with the report
    // title.
    p.commands->go();
    ASSERT_EQ(p.printed.ended.size(), 1u);
    EXPECT_EQ(p.printed.ended[0].front(), title);
    EXPECT_FALSE(p.printed.isOpen());
}

TEST(ProgramPrinting, APrintoutStillOpenWhenTheProgramEndsIsSentOff)
{
    // outer is declared before the program, so it outlives it. Destroying the program must end the
    // printout that area 1 left open.
    RecordedPrintDocument outer;
    {
        DemoProgram p("b", [&](DemoProgram& d) { d.print = &outer; });
        p.commands->go();
        p.forms.find<Form5>()->Command1->click();
        p.forms.find<Form6>()->Command3->click();
        EXPECT_TRUE(outer.isOpen());
    }
    EXPECT_FALSE(outer.isOpen());
    EXPECT_EQ(outer.ended.size(), 1u);
}

TEST(ProgramPrinting, TheAirportListPrintsAsOnePrintout)
{
    DemoProgram p("a", [](DemoProgram& d) {
        // The airport setting is changed and saved before the program starts, so it takes effect
        // from startup.
        d.settings.airportsetting = "b";
        d.saveSettings();
    });
    p.commands->go();
    Form3* f = p.forms.find<Form3>();
    ASSERT_NE(f, nullptr);
    f->selection().readFile(resolveWinPath(p.settings.fsdirectory + "\\SCENERY\\demoapt.bgl", p.program.path()),
                            {false, true});
    f->refresh();
    ASSERT_GT(f->selection().list().count(), 0);
    f->Command9->click();
    ASSERT_EQ(p.printed.ended.size(), 1u);
    // The expected printout is two empty lines followed by every item of the airport list, in the
    // same order.
    std::vector<std::string> expected{"", ""};
    for (const std::string& item : f->selection().list().items())
        expected.push_back(item);
    EXPECT_EQ(p.printed.ended[0], expected);
}

// The one printout of the program kept as a picture: ZIRRAK_PRINTOUT_COPY names where the PDF goes.
TEST(ProgramPrinting, TheProgramWritesItsPrintoutAsAPdfWithoutAPrinter)
{
    // pdf is declared before p, so the document outlives the program that prints into it. It is
    // made inside the callback because the program folder exists only there.
    std::unique_ptr<QtPrintDocument> pdf;
    DemoProgram p("a", [&](DemoProgram& d) {
        pdf = std::make_unique<QtPrintDocument>(d.program.path(), d.ui, QString());
        d.print = pdf.get();
    });
    p.commands->go();
    Form6* f = p.forms.find<Form6>();
    ASSERT_NE(f, nullptr);
    f->Command3->click();

    const fs::path file = p.program.path() / "printout1.pdf";
    ASSERT_TRUE(fs::exists(file));
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, "No printer is set up. The printout was saved as " + file.string());
    const std::string text = pdfText(file);
    for (const char* part : {"W E A T H E R   R E P O R T", "Season:", "Surface winds from", "Visibility",
                             "P L E A S A N T", "F L I G H T"})
        EXPECT_TRUE(contains(text, part)) << part << "\n" << text;
    // The PDF is copied only when ZIRRAK_PRINTOUT_COPY is set. An existing file at that path is
    // overwritten.
    if (const char* copy = std::getenv("ZIRRAK_PRINTOUT_COPY"))
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace zr
