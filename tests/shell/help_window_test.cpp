// The help text file, the help window and the about window, and every "?" of the program.
#include "shell/help_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "airports/airport_window.h"
#include "core/config.h"
#include "platform/cp1252.h"
#include "platform/programfolder.h"
#include "platform/qt/qt_ui.h"
#include "platform/vbmath.h"
#include "shell/about_window.h"
#include "shell/help_text.h"
#include "shell/main_window.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// ---- The topic text -----------------------------------------------------------------------------

TEST(HelpText, BuildsTheLastRunOfTheTopicsLines)
{
    // Each case gives the raw help text, the topic asked for and the expected result, or nullopt
    // when the topic has no lines. Tracing the first case: a line's first two characters are its
    // topic number. A normal line opens a paragraph, shown as an empty line and then its text, so
    // "03First" gives "\r\nFirst\r\n". A line whose text begins with the byte \xFC continues
    // without the empty line, so "03\xFCsecond" gives "second\r\n".
    struct Case {
        const char* name;
        std::string file;
        int topic;
        std::optional<std::string> shown;
    } cases[] = {
        {"paragraphs and a continuation", "03First\r\n03\xFCsecond\r\n03Third\r\n", 3,
         "\r\nFirst\r\nsecond\r\n\r\nThird\r\n"},
        {"another topic between cuts the run", "05A\r\n06B\r\n05C\r\n", 5, "\r\nC\r\n"},
        {"a topic without lines", "01A\r\n02B\r\n", 7, std::nullopt},
        {"a digit and a blank", "1 one\r\n01two\r\n", 1, "\r\none\r\n\r\ntwo\r\n"},
        {"no number is topic 0", "xxnothing\r\n", 0, "\r\nnothing\r\n"},
        {"a short line", "04\r\n04\xFC\r\n4", 4, "\r\n\r\n\r\n\r\n\r\n"},
        {"LF and CR line ends", "02a\n02\xFC" "b\r02c", 2, "\r\na\r\nb\r\n\r\nc\r\n"},
        {"a continuation first", "09\xFCgoes on\r\n", 9, "goes on\r\n"},
    };
    // Only the last unbroken run of a topic's lines is shown: in the second case the 06 line
    // between the 05 lines leaves just "C".
    for (const Case& c : cases)
        EXPECT_EQ(helpTopicText(c.file, c.topic), c.shown) << c.name;
}

TEST(HelpText, AMissingFileIsExplainedInTheWindow)
{
    TempFolder tmp;
    // Without the file, the window explains where the file is missing instead of showing a topic.
    EXPECT_EQ(helpWindowText(tmp.path(), 1), "The help text file hi.lfe is missing from " + tmp.path().string() +
                                                 ". Please run setupzir to put it in place.");
    tmp.file("HI.LFE", "01found\r\n");  // the name is found in any case
    EXPECT_EQ(helpWindowText(tmp.path(), 1), "\r\nfound\r\n");
    // A topic the file lacks gives the window's initial text Text1 rather than an empty string.
    EXPECT_EQ(helpWindowText(tmp.path(), 2), "Text1\r\n");
}

// ---- The help texts the program ships --------------------------------------------------------

std::string shippedHelp(std::string_view name) { return readFile(programFolder() / std::string(name)); }

// The first line a topic shows (after the empty line that begins every paragraph).
std::string firstLine(const std::string& shown)
{
    // Skips the line ends before the first paragraph, then takes the text up to the next CR or LF.
    // With no later line end, substr takes the rest, and a text made only of line ends gives an
    // empty string. For "\r\nMAIN WINDOW\r\n" the result is "MAIN WINDOW".
    std::size_t start = shown.find_first_not_of("\r\n");
    if (start == std::string::npos)
        return {};
    return shown.substr(start, shown.find_first_of("\r\n", start) - start);
}

// One shipped topic: its number in the help file, a window label used only in failure messages,
// and the first line expected in each language.
struct Topic {
    int number;
    const char* window;
    const char* english;  // the first line shown
    const char* german;
};
// Topics are looked up as topics[number - 1], so the entries must stay in order from 1 with no
// gaps.
const Topic topics[] = {
    {1, "main window", "MAIN WINDOW", "HAUPTFENSTER"},
    {2, "airport window", "AIRPORT WINDOW", "FLUGHAFENFENSTER"},
    {3, "Basic Weather Settings", "BASIC WEATHER SETTINGS", "GRUNDEINSTELLUNGEN"},
    {4, "direction picker", "DIRECTION", "FLUGRICHTUNG"},
    {5, "area windows, per-location window", "WEATHER WINDOWS", "WETTERFENSTER"},
    {6, "file picker: flight file", "FLIGHT FILE", "FLUGDATEI"},
    {7, "file picker: Real Weather file", "REAL WEATHER FILE", "ECHTWETTER-DATEI"},
    {8, "real-weather window", "REAL WEATHER", "ECHTWETTER"},
    {9, "cloud texture window", "CLOUD TEXTURES", "WOLKENTEXTUREN"},
    {10, "file picker: folders", "FOLDERS", "ORDNER"},
    {11, "Advanced Weather Settings", "ADVANCED WEATHER SETTINGS", "ERWEITERTE EINSTELLUNGEN"},
    {12, "live window", "LIVE WEATHER", "LIVE-WETTER"},
    {13, "route report list", "ROUTE WEATHER", "ROUTENWETTER"},
};

// The texts name this system's files as they are here and the window as it is laid out.
TEST(ShippedHelp, TextsNameThisSystemsFilesAndTheWindowAsItIs)
{
    struct Case {
        std::string_view file;
        int topic;
        const char* says;
    } cases[] = {
        {englishHelpFileName, 1, "run setupzir in your ZIRRAK folder"},
        {germanHelpFileName, 1, "starten Sie setupzir in Ihrem ZIRRAK-Ordner"},
        {englishHelpFileName, 10, "Choose the folder asked for at the bottom of the window"},
        {germanHelpFileName, 10, "W\xE4hlen Sie den unten im Fenster erfragten Ordner"},
    };
    // Each phrase must appear somewhere in the text the topic shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " topic " + std::to_string(c.topic));
        const std::optional<std::string> shown = helpTopicText(shippedHelp(c.file), c.topic);
        ASSERT_TRUE(shown);
        EXPECT_NE(shown->find(c.says), std::string::npos) << *shown;
    }
    for (std::string_view file : {englishHelpFileName, germanHelpFileName}) {
        // Uppercasing first makes the search for these names ignore case.
        const std::string text = upperCase(shippedHelp(file));
        for (const char* windowsName : {".EXE", ".DLL", "DOCS"})
            EXPECT_EQ(text.find(windowsName), std::string::npos) << file << " names " << windowsName;
    }
}

TEST(ShippedHelp, EveryTopicHasItsTextInBothLanguages)
{
    for (std::string_view file : {englishHelpFileName, germanHelpFileName}) {
        SCOPED_TRACE(std::string(file));
        const std::string text = shippedHelp(file);
        ASSERT_FALSE(text.empty());
        const std::vector<std::string> lines = splitLines(text);
        EXPECT_LE(lines.size(), 500u);
        // The first LF must directly follow a CR, so the file's first line end is CR LF; later
        // line ends are not checked here.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "CR LF line ends";
        // Each topic's lines stand together, so the window shows all of them.
        std::map<int, std::size_t> count;
        // Lines are counted per topic by the numeric value of their first two characters.
        for (const std::string& line : lines)
            ++count[static_cast<int>(Val(line.substr(0, 2)))];
        for (const Topic& t : topics) {
            const std::optional<std::string> shown = helpTopicText(text, t.number);
            ASSERT_TRUE(shown) << t.window;
            EXPECT_EQ(firstLine(*shown), file == englishHelpFileName ? t.english : t.german) << t.window;
            // Counting the non-empty shown lines against the file's lines for the topic fails when
            // a topic is split, because only its last run is shown.
            std::size_t shownLines = 0;
            for (const std::string& line : splitLines(*shown))
                shownLines += !line.empty();
            EXPECT_EQ(shownLines, count[t.number]) << t.window;
        }
        // Fourteen keys: the thirteen topics plus topic 0.
        EXPECT_EQ(count.size(), 14u) << "topics 0 to 13 and no other";
    }
    // The German file stores umlauts as single Windows-1252 bytes, here \xFC before "r ".
    EXPECT_NE(shippedHelp(germanHelpFileName).find("\xFC" "r "), std::string::npos) << "Windows-1252 umlauts";
}

// ---- Every "?" of the program -----------------------------------------------------------------

// The demo program with its main window and a help text in place.
struct HelpProgram : DemoProgram {
    // Before the program starts, the callback sets the airport setting, saves the settings and
    // copies the chosen shipped help file into the program folder as hi.lfe.
    explicit HelpProgram(std::string_view helpFile, const char* airportsetting = "a", const char* areasetting = "a")
        : DemoProgram(areasetting, [&](DemoProgram& d) {
              d.settings.airportsetting = airportsetting;
              d.saveSettings();
              fs::copy_file(programFolder() / std::string(helpFile), d.program.path() / "hi.lfe");
          })
    {
        // The main window is registered with a factory and shown, so its "?" button can be
        // clicked.
        forms.add<Form1>([this] { return new Form1(state, ui, clock, *windows); });
        forms.show<Form1>();
    }
    Form15* help() { return forms.find<Form15>(); }
    // The widget's text is turned back into Windows-1252 bytes to compare with the file's bytes;
    // without a help window the result is empty.
    std::string helpShown() { return help() ? toCp1252(help()->Text1->toPlainText()) : std::string(); }
};

TEST(HelpButtons, EveryQuestionMarkShowsItsTopicInBothLanguages)
{
    // Each button names the settings that make its window appear and the press that reaches it.
    // Airport setting "b" lets GO! open the airport window, area setting "b" the direction picker,
    // and area setting "a" the area-1 window.
    struct Button {
        const char* window;
        const char* airportsetting;
        const char* areasetting;
        int topic;
        std::function<void(HelpProgram&)> press;
    } buttons[] = {
        {"main window Command6", "a", "a", 1, [](HelpProgram& p) { p.forms.find<Form1>()->Command6->click(); }},
        {"airport window Command6", "b", "a", 2,
         [](HelpProgram& p) {
             p.commands->go();
             p.forms.find<Form3>()->Command6->click();
         }},
        {"direction picker Command2", "a", "b", 4,
         [](HelpProgram& p) {
             p.commands->go();
             p.forms.find<Form5>()->Command2->click();
         }},
        {"area-1 window Command4", "a", "a", 5,
         [](HelpProgram& p) {
             p.commands->go();
             p.forms.find<Form6>()->Command4->click();
         }},
    };
    for (std::string_view file : {englishHelpFileName, germanHelpFileName}) {
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::string(b.window) + " " + std::string(file));
            HelpProgram p(file, b.airportsetting, b.areasetting);
            b.press(p);
            ASSERT_TRUE(p.forms.isVisible<Form15>());
            EXPECT_EQ(p.state.helptopic, b.topic);
            // The topic the button set selects the expected first line in the file's language.
            const Topic& t = topics[b.topic - 1];
            EXPECT_EQ(firstLine(p.helpShown()), file == englishHelpFileName ? t.english : t.german);
        }
    }
}

TEST(HelpButtons, WindowsStillToComeFindTheirTopicsThroughTheSeam)
{
    // Sets each topic directly and calls openHelp, as windows without a tested "?" button would.
    for (std::string_view file : {englishHelpFileName, germanHelpFileName}) {
        for (const Topic& t : topics) {
            HelpProgram p(file);
            p.state.helptopic = t.number;
            p.windows->openHelp();
            EXPECT_EQ(firstLine(p.helpShown()), file == englishHelpFileName ? t.english : t.german) << t.window;
        }
    }
}

TEST(HelpWindow, ShowsItsDesignAndKeepsItsTopicUntilClosed)
{
    HelpProgram p(englishHelpFileName);
    p.forms.find<Form1>()->Command6->click();
    Form15* f = p.help();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Help for ZIRRAK (Version 2.6) ");
    EXPECT_EQ(f->Command1->text(), "Exit   &Help");
    EXPECT_EQ(f->Command1->toolTip(), "Leaves help window");
    EXPECT_TRUE(f->Text1->isReadOnly());
    EXPECT_TRUE(f->Text1->font().bold());

    // Another "?" while it is open only brings it to the front.
    p.state.helptopic = 5;
    p.windows->openHelp();
    // The same window stays open and still shows topic 1, though helptopic is now 5.
    EXPECT_EQ(p.help(), f);
    EXPECT_EQ(firstLine(p.helpShown()), "MAIN WINDOW");

    f->Command1->click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form15>());
    // Once the window is closed and deleted, a new one reads helptopic again and shows topic 5.
    p.windows->openHelp();
    EXPECT_EQ(firstLine(p.helpShown()), "WEATHER WINDOWS");
}

TEST(HelpWindow, ATopicWithoutLinesLeavesTheInitialText)
{
    HelpProgram p(englishHelpFileName);
    // There is no topic 14 in the shipped file, so the text box keeps its initial text.
    p.state.helptopic = 14;
    p.windows->openHelp();
    EXPECT_EQ(p.help()->Text1->toPlainText(), "Text1\n");
}

TEST(AboutWindow, OpensFromTheMenuAndClosesWithOk)
{
    HelpProgram p(englishHelpFileName);
    p.forms.find<Form1>()->mnuAboutZirrak->trigger();
    Form14* f = p.forms.find<Form14>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "ZIRRAK (Version 2.6) ");
    EXPECT_EQ(f->Label1->text(), "ZIRRAK (Version 2.6) is a Random and Real Weather Generator.");
    EXPECT_TRUE(f->Label1->font().bold());
    // The about window offers no minimize button.
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f->Command1->text(), "&OK");
    f->Command1->click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form14>());
}

// The help and about windows only show something: Enter presses their one button, Escape closes
// them, whichever control has the focus.
TEST(HelpAndAboutWindows, EnterAndEscapeCloseThem)
{
    HelpProgram p(englishHelpFileName);
    // Return, keypad Enter and Escape must each close both windows.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        p.windows->openHelp();
        Form15& help = *p.help();
        activate(help);
        help.Text1->setFocus();
        pressKey(help, key);
        processDeletions();
        EXPECT_FALSE(p.forms.isLoaded<Form15>());

        // zirraktext opens the about window.
        p.windows->zirraktext();
        Form14& about = *p.forms.find<Form14>();
        activate(about);
        pressKey(about, key);
        processDeletions();
        EXPECT_FALSE(p.forms.isLoaded<Form14>());
    }
    // Closing these windows must not end the program.
    EXPECT_FALSE(testApplication().programEnded());
}

}  // namespace
}  // namespace zr
