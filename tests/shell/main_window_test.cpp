/*
 * Checks the main window Form1 against a temporary simulator folder and a written configuration
 * file, with a scripted message sink, a fixed clock and windows that only record which window an
 * action would open. The fixture writes zirrak26.cfg and shows Form1 through a FormRegistry handed
 * to the shared test application. Each test clicks buttons or triggers menus, then checks
 * captions, recorded calls, shown messages, files on disk and whether the program ended. Further
 * cases cover the registry's one-instance rule, how message boxes are built and sized, and how
 * anything thrown during a run becomes a run-time error box.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeySequence>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/sim_folder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/test_locales.h"
#include "tests/shell/recording_windows.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Shared state of the main-window tests: a temporary simulator and program folder, a scripted
// message sink, a clock fixed at one date, and windows that only record which window each action
// would open.
class MainWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    SimFolder sim;
    AppState state;
    ScriptedUi ui;
    FixedClock clock{DateTime{1998, 12, 24, 9, 0, 0}};
    RecordingWindows windows;
    // Each test gets a fresh registry, held by pointer so TearDown can destroy it at a set point.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    SettingsRecord file;

    void SetUp() override
    {
        // The test application lives across tests, so its ended flag and its forms are reset for
        // each one.
        app.resetProgramEnd();
        app.setForms(forms.get());
        sim = makeSimFolder(tmp.path());
        state.programfolder = tmp.path() / "program";
        fs::create_directories(state.programfolder);
        file.airportsetting = "a";
        file.areasetting = "a";
        file.sourcestnfile = sim.winRoot() + "\\PILOTS\\LAST.STN";
        file.targetstnfile = sim.winRoot() + "\\PILOTS\\ZIRRAK.STN";
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = sim.winRoot();
        // Only Form1 is registered. It receives the recording windows, so every other window shows
        // up as a recorded call and is never opened.
        forms->add<Form1>([this] { return new Form1(state, ui, clock, windows); });
    }
    void TearDown() override
    {
        // The application forgets the registry before the registry is destroyed, and pending
        // deletions run last so no window outlives the test.
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
    void saveFile() { writeConfigFile(state.programfolder / "zirrak26.cfg", file); }
    // start writes the settings held in file before showing Form1, so a test changes file first
    // and then calls start.
    Form1& start()
    {
        saveFile();
        return forms->show<Form1>();
    }
};

TEST_F(MainWindowTest, ShowsEveryControlWithItsCaptionAndToolTip)
{
    Form1& f = start();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6)");
    EXPECT_TRUE(f.font().bold());
    struct Case {
        QPushButton* button;
        const char* caption;
        const char* toolTip;
    } cases[] = {
        {f.Command1, "&GO!", "Start weather creation"},
        {f.Command5, "Real &Weather", "Use real weather files for weather creation"},
        {f.Command4, "&Random Airports", "Let ZIRRAK look for departure and destination"},
        {f.Command3, "Create &new Weather", "If you don't like the weather, use this"},
        {f.Command2, "&Exit", "Leave the program and start FSim"},
        {f.Command7, "More Areas", "Create more than 3 weather areas"},
        {f.Command12, "Basic Weather Settings", "Configure your favourite weather here"},
        {f.Command10, "Advanced Weather Settings", "Configure rain, visibility and other weather appearences"},
        {f.Command11, "Snow Options", "Use snow"},
        {f.Command6, "?", "Help button"},
        {f.Command8, "FS95", ""},
        {f.Command9, "FS98", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->text(), c.caption);
        EXPECT_EQ(c.button->toolTip(), c.toolTip) << c.caption;
    }
    EXPECT_FALSE(f.Command3->isVisible());  // hidden until the airport window has been opened
    EXPECT_TRUE(f.Command1->isVisible());

    // Menus are listed in menu-bar order, each with its items indented under it.
    QStringList menus;
    for (QAction* menu : f.menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            menus << "  " + item->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "  &Exit", "&Configuration", "  &Change Configuration",
                                  "  Configure &STN-File", "&About", "  &ZIRRAK"}));
}

TEST_F(MainWindowTest, EachAltLetterReachesOneMenuOrButton)
{
    Form1& f = start();
    QStringList captions;
    for (QAction* menu : f.menuBar()->actions())
        captions << menu->text();
    for (QAbstractButton* button : f.findChildren<QAbstractButton*>())
        captions << button->text();  // also Create new Weather, hidden until the airport window opened
    std::map<QString, QStringList> owners;
    // mnemonic returns the Alt key of a caption with &, or an empty key without one. Each key
    // found must belong to exactly one caption, and at least eight keys must be in use.
    for (const QString& caption : captions)
        if (QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
            owners[key.toString()] << caption;
    EXPECT_GE(owners.size(), 8u);
    for (const auto& [key, list] : owners)
        EXPECT_EQ(list.size(), 1) << key.toStdString() << ": " << list.join(", ").toStdString();
}

TEST_F(MainWindowTest, StartupShowsTheFsChoiceAndTheLiveIndicator)
{
    struct Case {
        const char* fs98setting;
        const char* ipcsetting;
        bool option1, option2, on;
    } cases[] = {{"yes", "no", false, true, false}, {"no", "yes", true, false, true}};
    for (const Case& c : cases) {
        file.fs98setting = c.fs98setting;
        file.ipcsetting = c.ipcsetting;
        Form1& f = start();
        EXPECT_EQ(f.Option1->isChecked(), c.option1);
        EXPECT_EQ(f.Option2->isChecked(), c.option2);
        EXPECT_EQ(f.Label2->text(), c.on ? "ON" : "OFF");
        EXPECT_EQ(f.Image3->isVisible(), c.on);
        EXPECT_EQ(f.Image2->isVisible(), !c.on);
        EXPECT_EQ(f.Command5->isEnabled(), !c.on);
        EXPECT_EQ(f.Command4->isEnabled(), !c.on);
        EXPECT_EQ(f.Command10->isEnabled(), c.on);
        EXPECT_EQ(state.modes.moreareas, c.on ? 1 : 0);
        EXPECT_TRUE(ui.shown.empty());
        // Each case unloads Form1 and processes deletions, so the next start builds a new window
        // from the rewritten file.
        forms->unload<Form1>();
        processDeletions();
    }
}

TEST_F(MainWindowTest, AMissingBackgroundPictureIsSkipped)
{
    Form1& f = start();
    // At first no wolke26.jpg exists in the program folder, so no picture is set.
    EXPECT_FALSE(f.hasBackgroundPicture());
    forms->unload<Form1>();
    processDeletions();

    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // A 16 by 16 JPEG is written under that name; where Qt cannot write JPEG, the rest of the test
    // is skipped.
    if (!picture.save(QString::fromStdString((state.programfolder / "wolke26.jpg").string()), "JPG"))
        GTEST_SKIP() << "no JPEG support";
    EXPECT_TRUE(start().hasBackgroundPicture());
}

TEST_F(MainWindowTest, TheFsOptionsWriteTheChoiceAndRemind)
{
    Form1& f = start();
    // Choosing FS95 sets fs98 to 0, shows one reminder naming the FS95 PILOTS folder, and writes
    // no under the [FS 98] section with CR LF line ends.
    f.Option1->click();
    EXPECT_EQ(state.modes.fs98, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("FS95 PILOTS"), std::string::npos);
    EXPECT_NE(readFile(state.programfolder / "zirrak26.cfg").find("[FS 98]\r\nno\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, GoCopiesTheSituationFileAndHandsOver)
{
    Form1& f = start();
    f.Command1->click();
    // GO! copies the situation file itself and then only hands on to area 1, the one recorded
    // call.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"generatearea1"});
    EXPECT_EQ(readFile(sim.zirrakStn), lastStnBytes());
    EXPECT_FALSE(app.programEnded());
}

TEST_F(MainWindowTest, AFailingRunEndsTheProgramAndClosesItsWindows)
{
    // An empty source path makes the run fail: one failure message, then the program ends and
    // Form1 unloads.
    file.sourcestnfile = "";
    start().Command1->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, goFailureMessage());
    EXPECT_TRUE(app.programEnded());
    EXPECT_FALSE(forms->isLoaded<Form1>());
}

// Closes the run-time error box once it is open, and keeps its text.
class RunTimeErrorBox : public QObject {
public:
    std::string text;
    // Every 10 ms the timer looks for a visible message box among the top-level windows, keeps its
    // text, answers it with Ok and stops. If no box ever appears, text stays empty.
    RunTimeErrorBox()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    text = box->text().toStdString();
                    box->done(QMessageBox::Ok);
                    timer_.stop();
                }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// A fault of the program during a run is no configuration problem: it shows its own text as a
// run-time error, whatever was thrown, and the program ends.
TEST_F(MainWindowTest, AFaultDuringARunShowsItsOwnTextAsARunTimeErrorAndEndsTheProgram)
{
    // A standard exception shows its what() text; anything else thrown shows the words unknown
    // error.
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::string shown;
    } cases[] = {
        {"a standard exception", [] { throw std::out_of_range("value does not fit a long"); },
         "Run-time error: value does not fit a long"},
        {"something else thrown", [] { throw 42; }, "Run-time error: unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.resetProgramEnd();
        // The fault is thrown from inside the run, at its hand-on to area 1.
        windows.onCall = [&c](const std::string& call) {
            if (call == "generatearea1")
                c.fault();
        };
        RunTimeErrorBox box;
        start().Command1->click();
        EXPECT_EQ(box.text, c.shown);
        EXPECT_TRUE(ui.shown.empty());  // no message about the situation file
        EXPECT_TRUE(app.programEnded());
        EXPECT_FALSE(forms->isLoaded<Form1>());
        processDeletions();
    }
}

// A rain texture that GO! cannot copy is no fault of the program: the message says so in the
// program's words, the run goes on and so does the program.
TEST_F(MainWindowTest, ARainTextureGoCannotCopyIsNamedAndTheProgramGoesOn)
{
    file.snowdensity = " 2 ";
    // With snow density 2, GO! copies regenm.pat, so removing that file makes the copy fail.
    fs::remove(sim.textures / "regenm.pat");
    RunTimeErrorBox box;
    start().Command1->click();
    EXPECT_EQ(box.text, "");
    ASSERT_EQ(ui.shown.size(), 1u);
    // rfind from position 0 is a prefix test: the message must start with the source path in its
    // configured Windows form.
    EXPECT_EQ(ui.shown[0].text.rfind("Cannot copy " + sim.winRoot() + "\\texture\\regenm.pat to ", 0), 0u)
        << ui.shown[0].text;
    // After the message, the run goes on to the snow steps that follow area 1.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"generatearea1", "schneedeparture", "placesnowscenery"}));
    EXPECT_FALSE(app.programEnded());
    EXPECT_TRUE(forms->isVisible<Form1>());
}

// A failure that carries the system's reason names it in English, as the rest of the message,
// whatever the locale's language.
TEST_F(MainWindowTest, ARunTimeErrorNamesTheSystemsReasonInEnglish)
{
    ZR_NEED_LOCALES(commaLocales);
    // The same English wording is expected under every locale in commaLocales.
    for (const std::string& name : commaLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        app.resetProgramEnd();
        windows.onCall = [](const std::string& call) {
            if (call == "generatearea1")
                throw std::filesystem::filesystem_error("cannot open", std::filesystem::path("/fs98/ZIRRAK.STN"),
                                                        std::make_error_code(std::errc::permission_denied));
        };
        RunTimeErrorBox box;
        start().Command1->click();
        // The message is "Run-time error: " followed by the exception's what(), which holds the
        // operation, the reason and the path.
        EXPECT_EQ(box.text, "Run-time error: filesystem error: cannot open: Permission denied [/fs98/ZIRRAK.STN]");
        EXPECT_TRUE(app.programEnded());
        processDeletions();
    }
}

TEST_F(MainWindowTest, ExitEndsTheProgram)
{
    // Both the File Exit menu and the Exit button end the program; the ended flag is reset between
    // them.
    start().mnuFileExit->trigger();
    EXPECT_TRUE(app.programEnded());
    EXPECT_TRUE(ui.shown.empty());
    app.resetProgramEnd();
    start().Command2->click();
    EXPECT_TRUE(app.programEnded());
}

TEST_F(MainWindowTest, ButtonsAndMenusOpenTheirWindows)
{
    Form1& f = start();
    f.showLiveMode(true);  // Advanced Weather Settings is enabled in live mode only
    f.Command12->click();
    f.mnuChangeConfiguration->trigger();
    f.Command10->click();
    f.Command11->click();
    f.mnuConfigureStnFile->trigger();
    f.Command6->click();
    f.mnuAboutZirrak->trigger();
    f.Command7->click();
    f.Command8->click();  // labels only
    f.Command9->click();
    // Command12 and the Change Configuration menu both open the basic settings, and the FS95 and
    // FS98 buttons record nothing.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"basicSettings", "basicSettings", "advancedSettings",
                                                       "snowOptions", "situationFilePicker", "help", "about", "moreAreas"}));
    // The "?" button sets helptopic to 1 before it asks for help.
    EXPECT_EQ(state.helptopic, 1);
}

TEST_F(MainWindowTest, CreateNewWeatherAppearsWhenAsked)
{
    Form1& f = start();
    // Create new Weather starts hidden; once shown, clicking it hands on to area 1 as GO! does.
    f.showCreateNewWeather();
    EXPECT_TRUE(f.Command3->isVisible());
    f.Command3->click();
    EXPECT_EQ(windows.calls, std::vector<std::string>{"generatearea1"});
}

// A window that counts its loads.
class CountingForm : public QWidget, public Form {
public:
    // The counter is held by reference, so it must outlive the form.
    explicit CountingForm(int& loads) : loads_(loads) {}
    QWidget& widget() override { return *this; }
    void Form_Load() override { ++loads_; }

private:
    int& loads_;
};

TEST_F(MainWindowTest, TheRegistryKeepsOneInstancePerWindow)
{
    int loads = 0;
    forms->add<CountingForm>([&] { return new CountingForm(loads); });
    EXPECT_FALSE(forms->isLoaded<CountingForm>());
    // load creates the window without showing it, show then returns that same instance, and hide
    // keeps it loaded; this makes one load so far.
    CountingForm& first = forms->load<CountingForm>();
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(&forms->show<CountingForm>(), &first);
    EXPECT_TRUE(forms->isVisible<CountingForm>());
    forms->hide<CountingForm>();
    EXPECT_TRUE(forms->isLoaded<CountingForm>());
    EXPECT_EQ(loads, 1);

    // After unload the registry reports the window gone at once; show after the deletions builds a
    // second instance.
    forms->unload<CountingForm>();
    EXPECT_FALSE(forms->isLoaded<CountingForm>());
    processDeletions();
    forms->show<CountingForm>();
    EXPECT_EQ(loads, 2);

    // A window the user closes leaves the registry only once pending deletions have run.
    forms->find<CountingForm>()->close();  // closed by the user
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<CountingForm>());
}

TEST_F(MainWindowTest, MessageBoxesShowTheSystemsTitleIconAndButtons)
{
    // The text is given as Windows-1252 bytes and must come out as the same letters as the UTF-8
    // literal. Icon::Exclamation maps to Qt's Warning icon, and answerOf maps a Qt button back to
    // an Answer.
    auto box = makeMessageBox("Gr\xFC\xDF" "e", Buttons::YesNo, Icon::Information, "ZIRRAK (Version 2.6)");
    EXPECT_EQ(box->text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(box->windowTitle(), "ZIRRAK (Version 2.6)");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(makeMessageBox("x", Buttons::Ok, Icon::Exclamation, defaultTitle)->icon(), QMessageBox::Warning);
    EXPECT_EQ(answerOf(QMessageBox::No), Answer::No);
    EXPECT_EQ(toCp1252(QString::fromUtf8("Müller")), "M\xFCller");
}

// However short its text, a box is wide enough for its whole title in bold beside the title
// bar's controls: the restore's "DONE!" under "THAT'S ALL, FOLKS!" used to show "THA...KS!".
TEST_F(MainWindowTest, MessageBoxesAreWideEnoughForTheirWholeTitle)
{
    struct Case {
        const char* text;
        const char* title;
        Icon icon;
    };
    for (const Case& c : {Case{"DONE!", "THAT'S ALL, FOLKS!", Icon::None},
                          Case{"DONE!", "THAT'S ALL, FOLKS!", Icon::Information},
                          Case{"FSCLOUDS DIRECTORY FOUND!", "FOUND!", Icon::Information},
                          Case{"x", "Help for ZIRRAK (Version 2.6) ", Icon::Exclamation}}) {
        SCOPED_TRACE(c.title);
        auto box = makeMessageBox(c.text, Buttons::Ok, c.icon, c.title);
        box->show();
        // Events are processed so the shown box has its final size before its width is measured.
        QCoreApplication::processEvents();
        QFont bold = box->font();
        bold.setBold(true);
        // The width must hold the whole title in bold plus titleBarControlsWidth, whatever the
        // length of the text or the icon.
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + titleBarControlsWidth);
        box->hide();
    }
}

TEST_F(MainWindowTest, ProgramEndInAnEventHandlerIsCaughtAtDispatch)
{
    Form1& f = start();
    // runHandler catches the ProgramEnd a handler throws: the program is marked ended and Form1
    // unloads, and the exception does not reach the test.
    runHandler([] { throw ProgramEnd{}; });
    EXPECT_TRUE(app.programEnded());
    EXPECT_FALSE(forms->isLoaded<Form1>());
    (void)f;
}

}  // namespace
}  // namespace zr
