/*
 * Qt tests of the airport window Form3 and of its wait notice Form12. Each test starts from a demo
 * folder in a temporary folder, with the working situation file copied and a Scenery folder that
 * holds a scenery file, a directory file, a file that no pattern matches and a subfolder with a
 * ZLT file. RecordingSeams records the calls that the window makes toward the rest of the program,
 * and ScriptedUi records each message box instead of showing it. The tests click buttons, choose
 * list rows and emit folder and drive signals. They then check the lists, the labels, the
 * messages, the seam calls, the choice and state, and the configuration file written to disk.
 */
#include "airports/airport_window.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include "airports/airport_line.h"
#include "airports/wait_window.h"
#include "core/app_config.h"
#include "core/config.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/qt/qt_ui.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "tests/airports/recording_seams.h"
#include "tests/fixtures/awkward_names.h"
#include "tests/fixtures/airport_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"
#include "weather/area_generator.h"
#include "weather/situation_file.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// A wait notice that counts how often it is loaded.
int waitLoads = 0;
// Made in place of Form12, so that a test can count the notices that list all and directory files
// bring up.
class CountingWait : public Form12 {
public:
    void Form_Load() override
    {
        ++waitLoads;
        // The base load still runs, so the notice looks as it does in the program.
        Form12::Form_Load();
    }
};

// The registry belongs to this fixture, and the test application holds only a pointer to it
// between SetUp and TearDown.
class AirportWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    AppState state;
    AirportChoice choice;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    RecordingSeams seams;
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    fs::path scenery;

    // Order matters: the registry is handed to the application before the window is registered,
    // and waitLoads is reset because it is a global shared by all tests.
    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        waitLoads = 0;
        state.programfolder = tmp.path();
        // The demo settings give the source and target situation files and the unit of height.
        state.settings = makeDemoFolder(tmp.path());
        state.modes.fs98 = 1;
        // The working file, as a run command prepares it.
        copyFileOver(resolveWinPath(state.settings.sourcestnfile, tmp.path()),
                     resolveWinPath(state.settings.targetstnfile, tmp.path()));
        scenery = tmp.path() / "Scenery";
        // Of these four files, only AREA.BGL and worldafd.bgl match the window's patterns.
        tmp.file("Scenery/AREA.BGL", fixtures::fixtureSceneryFile());
        tmp.file("Scenery/worldafd.bgl", fixtures::fixtureDirectoryFile());
        tmp.file("Scenery/notes.txt", "not listed");
        tmp.file("Scenery/More/other.zlt", "Other,N500000,E0080000,0, ,\r\nend\r\n");
        state.settings.bgldrive = "c:";
        // bglpath is stored in Windows-1252, as the configuration file holds it.
        state.settings.bglpath = utf8ToCp1252(folderSettingTextUtf8("c:", scenery));
        seams.state = &state;
        registerAirportWindow(*forms, state, choice, ui, rng, clock, seams);
        // Added after registerAirportWindow, so that any Form12 shown comes from CountingWait.
        forms->add<Form12>([] { return new CountingWait(); });
    }
    // The application drops its pointer before the registry is destroyed; processDeletions then
    // runs the deletions still pending, before the temporary folder goes.
    void TearDown() override
    {
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
    Form3& open(const char* airportsetting)
    {
        state.settings.airportsetting = airportsetting;
        // Setting b takes the departure from the list, so the aircraft is moved there when OK is
        // clicked.
        state.run.departurefromlist = state.settings.airportsetting == "b" ? 1 : 0;  // as the run commands do
        return forms->show<Form3>();
    }
    void clickFile(Form3& f, const QString& name)
    {
        auto found = f.File1->findItems(name, Qt::MatchExactly);
        // ASSERT inside a helper returns only from the helper; the test goes on, with the failure
        // recorded.
        ASSERT_EQ(found.size(), 1);
        // Making the item current is what reads the file into List1.
        f.File1->setCurrentItem(found[0]);
    }
    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& s : ui.shown)
            texts.push_back(s.text);
        return texts;
    }
};

TEST_F(AirportWindowTest, WaitNoticeShowsItsTextInRedBoldInTheMiddleOfTheScreen)
{
    Form12& wait = forms->show<Form12>();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The notice must sit centred on the available screen within a few pixels: 12 across and 40
    // down.
    EXPECT_NEAR(wait.x(), screen.x() + (screen.width() - wait.width()) / 2, 12);
    EXPECT_NEAR(wait.y(), screen.y() + (screen.height() - wait.height()) / 2, 40);
    EXPECT_EQ(wait.windowTitle(), "PLEASE WAIT!");
    EXPECT_EQ(wait.Label1->text(), "WAIT! Reading airport information! This process may take a few seconds...");
    EXPECT_TRUE(wait.Label1->font().bold());
    EXPECT_TRUE(wait.Label1->styleSheet().contains("red"));
    EXPECT_FALSE(wait.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(wait.windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(AirportWindowTest, LoadListsTheSceneryFolderOfTheConfiguration)
{
    Form3& f = open("b");
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Airport Information");
    EXPECT_EQ(f.Label2->text(), "Files (*.bgl) (*.zlt) :");
    EXPECT_TRUE(f.Check2->isChecked());
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_EQ(f.Drive1->currentText(), "c:");
    EXPECT_EQ(f.folder(), scenery);
    // AREA.BGL and worldafd.bgl match although they differ in case; notes.txt and the subfolder's
    // ZLT file are not listed.
    ASSERT_EQ(f.File1->count(), 2);  // patterns matched without regard to case
    EXPECT_EQ(f.File1->item(0)->text(), "AREA.BGL");
    EXPECT_EQ(f.File1->item(1)->text(), "worldafd.bgl");
    EXPECT_EQ(f.Command2->text(), "De&parture");
    EXPECT_EQ(f.Command3->text(), "D&estination");
    EXPECT_TRUE(f.Command1->isVisible());
    EXPECT_FALSE(f.Command7->isVisible());
    EXPECT_FALSE(f.Command8->isVisible());
    EXPECT_TRUE(f.Text3->isVisible());
    EXPECT_FALSE(f.Text1->isVisible());
    EXPECT_EQ(f.Label18->text(), "ft");  // the demo settings measure in feet
    // Loading with setting b records exactly one seam call.
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"showCreateNewWeather"}));
    EXPECT_EQ(state.settings.bgldrive, "c:");
}

TEST_F(AirportWindowTest, SettingBChoosesBothAirportsAndOkGeneratesAreaOneAtTheDeparture)
{
    Form3& f = open("b");
    clickFile(f, "AREA.BGL");
    std::vector<std::string> lines = fixtures::fixtureSceneryLines(false, false);
    ASSERT_EQ(f.List1->count(), static_cast<int>(lines.size()));
    EXPECT_EQ(f.Label1->text().toStdString(), "c:" + toWinPath(scenery / "AREA.BGL"));
    // Neighbouring rows compared in lower case: the list is sorted without regard to case.
    for (int i = 1; i < f.List1->count(); ++i)  // sorted
        EXPECT_LE(f.List1->item(i - 1)->text().toLower(), f.List1->item(i)->text().toLower());

    // OK with nothing chosen asks for the departure; OK after only a departure asks for the
    // destination; the window stays open.
    f.Command1->click();
    f.List1->setCurrentRow(0);
    f.Command2->click();
    f.Command1->click();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{std::string(departureRequired), std::string(destinationRequired)}));
    EXPECT_TRUE(forms->isLoaded<Form3>());

    f.List1->setCurrentRow(1);
    f.Command3->click();
    // The first row is the departure and the second the destination; their fields are the expected
    // box texts.
    AirportLineFields dep = splitAirportLine(f.List1->item(0)->text().toStdString());
    AirportLineFields dest = splitAirportLine(f.List1->item(1)->text().toStdString());
    EXPECT_EQ(f.Text3->text().toStdString(), dep.name);
    EXPECT_EQ(f.Text15->text().toStdString(), dest.name);
    EXPECT_EQ(f.Text4->text().toStdString(), dep.lat.substr(0, 1));
    // Text17 holds the two degree digits of the destination latitude, after its hemisphere letter.
    EXPECT_EQ(f.Text17->text().toStdString(), dest.lat.substr(1, 2));
    EXPECT_EQ(f.Label7->text().toStdString(), distanceCaption(choice.legdistance));
    EXPECT_TRUE(f.Label7->isVisible());

    // OK hands over with the state the generator reads: the real generator runs here.
    seams.onCall = [&](const std::string& call) {
        if (call == "generatearea1")
            generatearea1(state, rng, clock);
    };
    // The zone follows from the distance that the departure and destination clicks computed.
    const std::string zone = zoneSetting(choice.distance.distancekm);
    f.Command1->click();
    EXPECT_EQ(seams.calls.back(), "generatearea1");
    // OK adds no message to the two shown before.
    EXPECT_EQ(ui.shown.size(), 2u);
    // The window deletes itself later, so deletions are run before its unload is checked.
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form3>());
    EXPECT_EQ(choice.departuretitle, dep.name);
    EXPECT_EQ(choice.destinationtitle, dest.name);
    EXPECT_EQ(state.settings.areasetting, zone);
    EXPECT_EQ(state.weather.airports.depname, dep.name);
    EXPECT_EQ(state.weather.airports.destelevationtext, dest.elevation);

    // departurefromlist: the working file's aircraft stands at the departure airport.
    auto file = resolveWinPath(state.settings.targetstnfile, tmp.path());
    // The position is read from the working situation file in the layout of the current situation.
    AircraftPosition at = readSituationPosition(currentLayout(state.weather.situation, true), file);
    EXPECT_EQ(at.latitude, choice.distance.poslatfs);
    EXPECT_EQ(at.longitude, choice.distance.poslonfs);
    SettingsRecord written;
    // The zone must also reach the configuration file, not just the state.
    readConfigFile(configPath(tmp.path()), written);
    EXPECT_EQ(written.areasetting, zone);
}

TEST_F(AirportWindowTest, SettingCNeedsOnlyTheDestination)
{
    // With setting c, the departure is the aircraft's position in the working file.
    auto file = resolveWinPath(state.settings.targetstnfile, tmp.path());
    Form3& f = open("c");
    EXPECT_FALSE(f.Text3->isVisible());
    EXPECT_FALSE(f.Command2->isVisible());
    EXPECT_FALSE(f.Label9->isVisible());
    EXPECT_EQ(f.Text1->text(), "see input .STN-file!");

    clickFile(f, "AREA.BGL");
    f.Command1->click();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{std::string(destinationRequired)}));

    f.List1->setCurrentRow(0);
    f.Command3->click();
    // The departure values in the state come from the aircraft's position and altitude in that
    // file.
    AircraftPosition aircraft = readSituationPosition(currentLayout(state.weather.situation, true), file);
    EXPECT_EQ(state.weather.airports.poslatfs, aircraft.latitude);
    EXPECT_EQ(state.weather.airports.depelevation, aircraft.altitude);
    EXPECT_EQ(f.Text4->text(), choice.distance.deplat.substr(0, 1).c_str());
    EXPECT_FALSE(f.Text5->text().isEmpty());
    // Choosing the destination alone sets the zone already, from the distance to the aircraft.
    EXPECT_EQ(state.settings.areasetting, zoneSetting(choice.distance.distancekm));

    f.Command1->click();
    EXPECT_EQ(seams.calls.back(), "generatearea1");
    EXPECT_EQ(choice.departuretitle, "");
    // Only one message: none asks for a departure with setting c.
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(AirportWindowTest, ListAllReadsTheFolderUnderTheWaitNotice)
{
    Form3& f = open("b");
    f.Command4->click();
    // The options the window uses for list all; the same scan done here gives the expected count.
    const AirportListOptions options{false, true};
    ListAllResult expected = listAllAirports(scenery, options);
    EXPECT_EQ(f.List1->count(), static_cast<int>(expected.lines.size()));
    // One notice for the scan, unloaded again once the list is filled, and the list left enabled.
    EXPECT_EQ(waitLoads, 1);
    EXPECT_FALSE(forms->isLoaded<Form12>());
    EXPECT_TRUE(f.List1->isEnabled());

    // Choosing a directory file loads the notice a second time.
    clickFile(f, "worldafd.bgl");  // a directory file shows the notice too
    EXPECT_EQ(waitLoads, 2);
    EXPECT_EQ(f.List1->count(), static_cast<int>(fixtures::fixtureDirectoryLines().size()));
    EXPECT_FALSE(forms->isLoaded<Form12>());
}

TEST_F(AirportWindowTest, RandomAirportsListAllLeavesTheListForTheDrawsAlone)
{
    state.run.randomairports = 1;
    Form3& f = open("b");
    EXPECT_TRUE(f.List1->isEnabled());  // as the load leaves it
    // With random airports, list all fills the list but disables it, since the random draws take
    // their airports from it.
    f.Command4->click();
    EXPECT_GT(f.List1->count(), 0);
    EXPECT_FALSE(f.List1->isEnabled());
    // A departure still comes from the disabled list.
    f.Command2->click();  // the draws still pick from it
    EXPECT_FALSE(f.Text3->text().isEmpty());
    EXPECT_FALSE(f.List1->isEnabled());

    // Choosing a file enables the list again, random airports or not.
    clickFile(f, "AREA.BGL");  // a file click enables the list in every run
    EXPECT_TRUE(f.List1->isEnabled());
}

TEST_F(AirportWindowTest, TabbingIntoTheListsChoosesNothing)
{
    Form3& f = open("b");
    f.Command4->click();
    const int listed = f.List1->count();
    // After list all, the list holds more than one file's lines, so a read of AREA.BGL would
    // shrink it.
    ASSERT_GT(listed, static_cast<int>(fixtures::fixtureSceneryLines(false, false).size()));

    // Focus that arrives by the keyboard makes a first row current without selecting it: no
    // file is read and no airport is chosen.
    for (QListWidget* list : {f.File1, f.List1}) {
        // A focus-in with the tab reason, as keyboard focus gives it, sent to the file list and to
        // the airport list in turn.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &focus);
    }
    // No file was read: the list of all airports is unchanged.
    EXPECT_EQ(f.List1->count(), listed);
    f.Command2->click();
    // No row was selected, so the departure button only says that none is chosen.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{std::string(noDepartureMessage)}));
    EXPECT_TRUE(f.Text3->text().isEmpty());

    clickFile(f, "AREA.BGL");  // a chosen file is read
    EXPECT_EQ(f.List1->count(), static_cast<int>(fixtures::fixtureSceneryLines(false, false).size()));
    f.List1->setCurrentRow(0);  // a chosen airport is taken
    f.Command2->click();
    EXPECT_FALSE(f.Text3->text().isEmpty());
    // The name box shows its text from the first character.
    EXPECT_EQ(f.Text3->cursorPosition(), 0);  // a long name shows from its start
}

TEST_F(AirportWindowTest, FolderChangeListsItsFilesAndIsStored)
{
    Form3& f = open("b");
    auto found = f.Dir1->findItems("More", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    // A double click on the folder in Dir1, emitted directly.
    emit f.Dir1->itemActivated(found[0]);
    EXPECT_EQ(f.folder(), scenery / "More");
    ASSERT_EQ(f.File1->count(), 1);
    EXPECT_EQ(f.File1->item(0)->text(), "other.zlt");
    SettingsRecord written;
    readConfigFile(configPath(tmp.path()), written);
    // A folder change is written to the configuration file at once, drive and path together.
    EXPECT_EQ(written.bglpath, "c:" + toWinPath(scenery / "More"));

    clickFile(f, "other.zlt");
    // Command5 writes the chosen file as a ZLT file and names the path in an information box.
    f.Command5->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ZLT-file written to c:" + toWinPath(scenery / "More/other.zlt"));
    EXPECT_EQ(ui.shown[0].icon, Icon::Information);
}

TEST_F(AirportWindowTest, TheMessageAboutLeftOutLinesNamesTheFileAsTheLabelDoes)
{
    // The second line's longitude is not a number, so that line is left out and the first is
    // listed.
    tmp.file("Scenery/mixed.zlt", "Good Field,N472000,E0083000,400,118.10,\r\nEvil Field,N472000,E5E60000,1000,118.10,\r\n");
    Form3& f = open("b");
    clickFile(f, "mixed.zlt");
    // The whole path: the label's text, or its tooltip where the text is shortened.
    const QString shown = f.Label1->toolTip().isEmpty() ? f.Label1->text() : f.Label1->toolTip();
    const std::string label = toCp1252(shown);
    EXPECT_EQ(label, "c:" + toWinPath(scenery / "mixed.zlt"));
    ASSERT_EQ(ui.shown.size(), 1u);
    // The message begins with its fixed text, then names the file as the label does, with the line
    // number and the name of the line left out.
    EXPECT_EQ(ui.shown[0].text.find("These airports were left out of the list, since ZIRRAK cannot use their values:\r\n" +
                                    label + ", line 2: Evil Field"),
              0u)
        << ui.shown[0].text;
}

// The label names the file read last; a path too long for it (the demo folder of a clone some
// folders down) is shortened in its middle, so that it still ends with the file's name, and the
// whole path is its tooltip.
TEST_F(AirportWindowTest, TheFileLabelShortensALongPathInItsMiddle)
{
    // Deep enough that the path is wider than the label, while the Scenery path in the fixture is
    // not.
    const fs::path deep = tmp.path() / "home" / "pilot" / "projects" / "zirrak26-clone" / "build" / "bin" / "demo" /
                          "FS98" / "SCENERY";
    tmp.file("home/pilot/projects/zirrak26-clone/build/bin/demo/FS98/SCENERY/demoapt.bgl",
             fixtures::fixtureSceneryFile());
    struct Case {
        fs::path folder;
        const char* file;
        bool shortened;
    } cases[] = {{scenery, "AREA.BGL", false}, {deep, "demoapt.bgl", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        state.settings.bglpath = utf8ToCp1252(folderSettingTextUtf8("c:", c.folder));
        Form3& f = open("b");
        clickFile(f, c.file);
        const QString whole = QString::fromStdString("c:" + toWinPath(c.folder / c.file));
        const QLabel& label = *f.Label1;
        // The room is the label's content width; the text, shortened or not, must fit in it.
        const int room = label.contentsRect().width();
        EXPECT_EQ(label.fontMetrics().horizontalAdvance(whole) > room, c.shortened);
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), room);
        // Both cases end with the file's name after a backslash.
        EXPECT_TRUE(label.text().endsWith(QString("\\") + c.file)) << label.text().toStdString();
        if (c.shortened) {
            // A shortened text holds the ellipsis character U+2026, keeps the drive at its start
            // and puts the whole path in the tooltip.
            EXPECT_TRUE(label.text().contains(QChar(0x2026))) << label.text().toStdString();
            EXPECT_TRUE(label.text().startsWith("c:\\")) << label.text().toStdString();
            EXPECT_EQ(label.toolTip(), whole);
        } else {
            EXPECT_EQ(label.text(), whole);
            EXPECT_EQ(label.toolTip(), "");
        }
        // The window is unloaded and deleted before the next case opens a fresh one.
        forms->unload<Form3>();
        processDeletions();
    }
}

// The tooltip that names a deep path whole breaks its lines after each '\' as well, so that it
// stays on the screen: Qt breaks a tooltip's lines only at blanks, hyphens and after '/', and
// this Windows path has none of them.
TEST_F(AirportWindowTest, TheFileLabelsTooltipOfADeepPathStaysOnTheScreen)
{
    // Eleven long folder names without blanks or hyphens make a path of at least 150 characters
    // with no place where Qt would break a line.
    std::string folder = "Scenery";
    for (const char* name : {"FLIGHTSIMULATOR98", "ADDONSCENERY", "EUROPEWEST", "SWITZERLAND", "ZURICHKLOTENLSZH",
                             "VERSION2", "SCENERYFILES", "AIRPORTSANDNAVAIDS", "AIRPORTLISTS", "SUMMER1998", "NORTHERNALPS"})
        folder += "/" + std::string(name);
    tmp.file(folder + "/demoapt.bgl", fixtures::fixtureSceneryFile());
    state.settings.bglpath = utf8ToCp1252(folderSettingTextUtf8("c:", tmp.path() / folder));
    Form3& f = open("b");
    clickFile(f, "demoapt.bgl");
    const QString whole = QString::fromStdString("c:" + toWinPath(tmp.path() / folder / "demoapt.bgl"));
    ASSERT_GE(whole.size(), 150);
    QLabel& label = *f.Label1;
    ASSERT_EQ(label.toolTip(), whole);

    const QPoint at = label.rect().center();
    // A tooltip event at the label's centre, as a pointer hovering there would send.
    QHelpEvent help(QEvent::ToolTip, at, label.mapToGlobal(at));
    QApplication::sendEvent(&label, &help);
    const QLabel* tip = nullptr;
    // Qt shows the tooltip as a visible top-level widget of class QTipLabel.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = qobject_cast<const QLabel*>(w);
    ASSERT_NE(tip, nullptr);
    // Zero-width spaces are the only break points added: once they are taken out, the text is the
    // path.
    EXPECT_EQ(QString(tip->text()).remove(QChar(0x200B)), whole);
    const QRect screen = tip->screen()->geometry();
    // The whole tooltip window lies on its screen.
    EXPECT_TRUE(screen.contains(tip->geometry()))
        << tip->width() << " x " << tip->height() << " at " << tip->x() << "," << tip->y();
    const int m = tip->margin();
    const QRect room = tip->contentsRect().adjusted(m, m, -m, -m);
    // The wrapped text measured at the tip's content width must fit both across and down.
    const QRect need = tip->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                       tip->wordWrap() ? Qt::TextWordWrap : 0, tip->text());
    EXPECT_LE(need.width(), room.width());
    EXPECT_LE(need.height(), room.height());
    // Hides the tip, so that it does not stay over later tests.
    QToolTip::hideText();
}

TEST_F(AirportWindowTest, TheListShowsWhatWasReadBeforeTheMessageAboutLeftOutLines)
{
    tmp.file("Scenery/mixed.zlt", "Evil Field,N472000,E5E60000,1000,118.10,\r\nGood Field,N472000,E0083000,400,118.10,\r\n");
    Form3& f = open("b");
    std::vector<QString> listedAtMessage;
    // Captures the list at the moment the message box is raised.
    ui.onBox = [&](const std::string&) {
        for (int i = 0; i < f.List1->count(); ++i)
            listedAtMessage.push_back(f.List1->item(i)->text());
    };
    clickFile(f, "mixed.zlt");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("Evil Field"), std::string::npos);
    ASSERT_EQ(listedAtMessage.size(), 1u);
    // Only the good second line was listed when the message about the first line came up.
    EXPECT_TRUE(listedAtMessage[0].startsWith("Good Field"));
}

TEST_F(AirportWindowTest, UnderAWinePrefixTheDriveListOffersItsDrives)
{
    // The scenery folder lies on drive C: of the prefix; D: is a second drive.
    TempFolder prefix, data;
    // WINEPREFIX is set for this test alone and restored when wine goes out of scope.
    ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
    state.settings = makeDemoFolderInPrefix(prefix.path(), tmp.path());
    copyFileOver(resolveWinPath(state.settings.sourcestnfile, tmp.path()),
                 resolveWinPath(state.settings.targetstnfile, tmp.path()));
    // The prefix maps d: to the data folder through a link in dosdevices, as Wine does.
    fs::create_directory_symlink(data.path(), prefix.path() / "dosdevices" / "d:");
    fs::create_directories(data.path() / "Addon");
    writeFile(data.path() / "Addon" / "addon.zlt",
              "Addon Field,N472000,E0083000,1000,118.10,\r\nEvil Field,N472000,E5E60000,1000,118.10,\r\n");

    Form3& f = open("b");
    QStringList drives;
    for (int i = 0; i < f.Drive1->count(); ++i)
        drives << f.Drive1->itemText(i);
    EXPECT_EQ(drives, (QStringList{"c:", "d:"}));
    EXPECT_EQ(f.Drive1->currentText(), "c:");
    const fs::path driveC = fs::canonical(prefix.path() / "drive_c");
    // The folder resolves under the prefix's drive_c.
    EXPECT_EQ(f.folder(), driveC / "demo-fs98" / "SCENERY");
    // The folder list starts at the drive's root, shown as the drive.
    EXPECT_EQ(f.Dir1->item(0)->text(), "c:\\");
    EXPECT_EQ(f.Dir1->item(1)->text().trimmed(), "demo-fs98");
    EXPECT_EQ(f.File1->count(), 2);

    f.Drive1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted here as a user's choice
    // would emit it.
    emit f.Drive1->activated(1);
    // No message: the drive is ready.
    EXPECT_TRUE(ui.shown.empty());  // the drive is ready
    EXPECT_EQ(f.folder(), fs::canonical(data.path()));
    EXPECT_EQ(f.Dir1->item(0)->text(), "d:\\");
    auto found = f.Dir1->findItems("Addon", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    emit f.Dir1->itemActivated(found[0]);
    SettingsRecord written;
    readConfigFile(configPath(tmp.path()), written);
    EXPECT_EQ(written.bgldrive, "d:");
    // The stored path names the drive in capitals, and resolveWinPath leads it back to the same
    // folder.
    EXPECT_EQ(written.bglpath, "D:\\Addon");
    EXPECT_EQ(resolveWinPath(written.bglpath, tmp.path()), fs::canonical(data.path()) / "Addon");
    // The file read is named in the same drive form, by the label and by the message about the
    // line left out.
    clickFile(f, "addon.zlt");
    ASSERT_EQ(f.List1->count(), 1);
    // The label and the message about the line left out name the file in this drive form, not by
    // its path on the host.
    EXPECT_EQ(f.Label1->text(), "D:\\Addon\\addon.zlt");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("\r\nD:\\Addon\\addon.zlt, line 2: Evil Field"), std::string::npos)
        << ui.shown[0].text;
    ui.shown.clear();
    f.Command5->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ZLT-file written to D:\\Addon\\addon.zlt");
}

TEST_F(AirportWindowTest, AccentedFolderFileAndAirportNamesShowAndAreFound)
{
    // A folder "Übung" holding "Zürich.bgl" (UTF-8 names on disk) whose first airport is
    // "München" (Windows-1252 in the file).
    const fs::path folder = scenery / "\xC3\x9C" "bung";
    std::vector<fixtures::SceneryAirport> airports = fixtures::fixtureSceneryAirports();
    // The airport name is in Windows-1252 inside the scenery file.
    airports[0].name = "M\xFC" "nchen";
    fs::create_directories(folder);
    writeFile(folder / "Z\xC3\xBC" "rich.bgl",
              fixtures::sceneryFile(airports, fixtures::fixtureSectionOffset, fixtures::fixtureSectionOffset));
    // The list shows the name converted to UTF-8, along with its other fields.
    const QString munich = QString::fromUtf8("M\xC3\xBC" "nchen,N472729,E0083257,75,128.40,");

    Form3& f = open("b");
    // Folder names in Dir1 are indented, so the blank before the name makes this match exact.
    auto found = f.Dir1->findItems(QString::fromUtf8(" \xC3\x9C" "bung"), Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    emit f.Dir1->itemActivated(found[0]);
    EXPECT_EQ(f.folder(), folder);
    ASSERT_EQ(f.File1->count(), 1);
    EXPECT_EQ(f.File1->item(0)->text(), QString::fromUtf8("Z\xC3\xBC" "rich.bgl"));
    // The folder entered stays selected in the folder list.
    EXPECT_TRUE(f.Dir1->findItems(QString::fromUtf8("\xC3\x9C" "bung"), Qt::MatchEndsWith).front()->isSelected());

    // "[BGL-Path]" is Windows-1252 in the settings and in the file.
    const std::string stored = "c:" + toWinPath(scenery) + "\\\xDC" "bung";
    EXPECT_EQ(state.settings.bglpath, stored);
    std::string config = readFile(configPath(tmp.path()));
    EXPECT_NE(config.find("[BGL-Path]\r\n" + stored + "\r\n"), std::string::npos);
    // No UTF-8 form of the letter appears anywhere in the configuration file.
    EXPECT_EQ(config.find("\xC3\x9C"), std::string::npos);

    clickFile(f, QString::fromUtf8("Z\xC3\xBC" "rich.bgl"));
    EXPECT_TRUE(shownTexts().empty());
    ASSERT_EQ(f.List1->count(), static_cast<int>(airports.size()));
    EXPECT_EQ(f.List1->findItems(munich, Qt::MatchExactly).size(), 1);
    // The label shows the path converted back from Windows-1252.
    EXPECT_EQ(f.Label1->text(), fromCp1252("c:" + toWinPath(folder / "Z\xC3\xBC" "rich.bgl")));
    f.List1->setCurrentItem(f.List1->findItems(munich, Qt::MatchExactly).front());
    f.Command2->click();
    EXPECT_EQ(f.Text3->text(), QString::fromUtf8("M\xC3\xBC" "nchen"));
    // The choice keeps the name as the file gave it, in Windows-1252.
    EXPECT_EQ(choice.depname, "M\xFC" "nchen");

    // List all reads the file by its name as listed, with no message and the same lines.
    f.Command4->click();  // list all reads the file by its name in the list
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(f.List1->count(), static_cast<int>(airports.size()));
    EXPECT_EQ(f.List1->findItems(munich, Qt::MatchExactly).size(), 1);

    // The configuration read back opens the window at the same folder.
    forms->unload<Form3>();
    processDeletions();
    // Clearing the setting before reading it back shows that the value comes from the file.
    state.settings.bglpath.clear();
    readConfigFile(configPath(tmp.path()), state.settings);
    EXPECT_EQ(state.settings.bglpath, stored);
    Form3& again = open("b");
    EXPECT_EQ(again.folder(), folder);
    ASSERT_EQ(again.File1->count(), 1);
    EXPECT_EQ(again.File1->item(0)->text(), QString::fromUtf8("Z\xC3\xBC" "rich.bgl"));
}

// A Cyrillic folder holding a Chinese-named scenery file: the lists show both as they are, the
// file is read, named and saved through its name on disk, and the folder, which the
// configuration file cannot hold, is refused without being stored while the window stays usable.
TEST_F(AirportWindowTest, NamesInAnyLettersAreReadWhileAFolderTheConfigurationCannotHoldIsRefused)
{
    const fs::path cyrillic = scenery / "Полёт", chinese = cyrillic / "天气.bgl";
    fs::create_directories(cyrillic / "Deeper");
    writeFile(chinese, fixtures::fixtureSceneryFile());
    Form3& f = open("b");
    // Writes the configuration first, so that there is a baseline to compare the file with later.
    ASSERT_TRUE(writeconfig(state, ui));
    const std::string configBefore = readFile(configPath(tmp.path()));
    const std::string bglpathBefore = state.settings.bglpath;

    std::vector<QString> filesAtMessage;
    // Records the file list as it stands when the message is raised.
    ui.onBox = [&](const std::string&) {
        for (int i = 0; i < f.File1->count(); ++i)
            filesAtMessage.push_back(f.File1->item(i)->text());
    };
    auto found = f.Dir1->findItems(" Полёт", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    emit f.Dir1->itemActivated(found[0]);
    // Clears the hook, so that later messages leave filesAtMessage alone.
    ui.onBox = nullptr;
    EXPECT_EQ(f.folder(), cyrillic);
    ASSERT_EQ(f.File1->count(), 1);
    EXPECT_EQ(f.File1->item(0)->text(), "天气.bgl");
    ASSERT_EQ(ui.shown.size(), 1u);
    // The message names the folder in UTF-8 and is flagged as UTF-8, since Windows-1252 cannot
    // hold its letters.
    EXPECT_EQ(ui.shown[0].text, unstorableNameMessage("c:" + toWinPathUtf8(cyrillic)));
    EXPECT_TRUE(ui.shown[0].utf8);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
    EXPECT_EQ(filesAtMessage, std::vector<QString>{"天气.bgl"});  // the folder showed before the message
    // Neither the setting nor the configuration file changed, the window stays open, and the
    // program does not end.
    EXPECT_EQ(state.settings.bglpath, bglpathBefore);
    EXPECT_EQ(readFile(configPath(tmp.path())), configBefore);
    EXPECT_TRUE(forms->isVisible<Form3>());
    EXPECT_FALSE(app.programEnded());

    // Further down the same folder the user is not told again.
    found = f.Dir1->findItems("Deeper", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    emit f.Dir1->itemActivated(found[0]);
    found = f.Dir1->findItems(" Полёт", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    emit f.Dir1->itemActivated(found[0]);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(readFile(configPath(tmp.path())), configBefore);

    // The file is read through its name on disk and named as it is.
    ui.shown.clear();
    clickFile(f, "天气.bgl");
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_EQ(f.List1->count(), static_cast<int>(fixtures::fixtureSceneryLines(false, false).size()));
    EXPECT_EQ(f.Label1->text(), QString::fromStdString("c:" + toWinPathUtf8(chinese)));
    // The ZLT file is written next to the scenery file under the same Chinese name, and the
    // message says so in UTF-8.
    f.Command5->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ZLT-file written to c:" + toWinPathUtf8(cyrillic / "天气.zlt"));
    EXPECT_TRUE(ui.shown[0].utf8);
    ASSERT_TRUE(fs::exists(cyrillic / "天气.zlt"));
    // List all reads the same file by its name on disk and adds no message.
    f.Command4->click();  // list all reads it by its name on disk too
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(f.List1->count(), static_cast<int>(fixtures::fixtureSceneryLines(false, true).size()));
    EXPECT_EQ(f.Label1->text(), QString::fromStdString("c:" + toWinPathUtf8(chinese)));
    EXPECT_EQ(readFile(configPath(tmp.path())), configBefore);

    // Back in the folder above, the folder is stored again.
    found = f.Dir1->findItems("Scenery", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    emit f.Dir1->itemActivated(found[0]);
    EXPECT_EQ(ui.shown.size(), 1u);
    SettingsRecord written;
    readConfigFile(configPath(tmp.path()), written);
    EXPECT_EQ(written.bglpath, "c:" + toWinPath(scenery));
}

// Scenery folders of awkward names chosen in the folder list: a folder whose "[BGL-Path]" would
// lead elsewhere is refused with a message and not stored, so that the window opens again at
// the last folder stored; the others are stored and the window opens at them again.
TEST_F(AirportWindowTest, AFolderWhoseStoredNameLeadsElsewhereIsRefusedAndTheWindowReopensWhereItWas)
{
    // A double click on a folder by its exact name (the list indents names with spaces).
    auto enter = [](Form3& f, const std::string& name) {
        for (int i = 0; i < f.Dir1->count(); ++i) {
            QString text = f.Dir1->item(i)->text();
            while (text.startsWith(' '))
                text.remove(0, 1);
            if (text.toStdString() == name) {
                emit f.Dir1->itemActivated(f.Dir1->item(i));
                return;
            }
        }
        ADD_FAILURE() << "no folder " << name << " listed";
    };
    // Each awkward name gets a numbered parent of its own, so the cases do not share folders.
    int n = 0;
    for (const fixtures::AwkwardName& a : fixtures::awkwardNames("")) {
        SCOPED_TRACE(a.why);
        const std::string number = std::to_string(++n);
        fixtures::makeAwkwardName(scenery / number, a, true, "AREA.BGL");
        const fs::path folder = scenery / number / a.name;
        ui.shown.clear();
        // Every case opens at the Scenery folder again.
        state.settings.bglpath = utf8ToCp1252(folderSettingTextUtf8("c:", scenery));
        Form3& f = open("b");
        enter(f, number);
        // Entering the numbered folder has already stored it, so this baseline holds that folder.
        const std::string configBefore = readFile(configPath(tmp.path()));
        enter(f, a.name);
        EXPECT_EQ(f.folder(), folder);
        EXPECT_EQ(f.File1->count(), 1);
        // Names without a fault are stored silently; the others raise the message for a refused
        // folder and leave the configuration file as it was.
        if (a.fault == NameFault::None) {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text,
                      unstorableNameMessage(folderSettingTextUtf8("c:", folder), a.fault, ChosenKind::Folder));
            EXPECT_TRUE(ui.shown[0].utf8);
            EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
            EXPECT_EQ(readFile(configPath(tmp.path())), configBefore);
            EXPECT_TRUE(forms->isVisible<Form3>());
        }
        EXPECT_FALSE(app.programEnded());

        // Started again from the configuration file.
        forms->unload<Form3>();
        processDeletions();
        readConfigFile(configPath(tmp.path()), state.settings);
        Form3& again = open("b");
        // A refused folder reopens at the numbered folder that was stored last.
        EXPECT_EQ(again.folder(), a.fault == NameFault::None ? folder : scenery / number);
        forms->unload<Form3>();
        processDeletions();
    }
}

TEST_F(AirportWindowTest, RouteModeShowsItsButtons)
{
    // The ipc setting together with moreareas puts the window into route mode: no OK or departure
    // button, but Command7 and Command8.
    state.settings.ipcsetting = "yes";
    state.modes.moreareas = 1;
    Form3& f = open("c");
    EXPECT_FALSE(f.Command1->isVisible());
    EXPECT_FALSE(f.Command2->isVisible());
    EXPECT_TRUE(f.Command7->isVisible());
    EXPECT_TRUE(f.Command8->isVisible());
    EXPECT_FALSE(f.Command8->isEnabled());
    EXPECT_EQ(f.Command3->text(), "Select this airport");
    EXPECT_EQ(f.Label6->text(), "Next airport");
    EXPECT_TRUE(f.Text3->isVisible());  // the row shows the previous airport
    // Command8 is disabled, so this click records nothing.
    f.Command8->click();  // disabled until a location is added
    f.Command7->click();
    // Enabling Command8 in the view and refreshing the window lets the next click through.
    f.selection().view().command8Enabled = true;
    f.refresh();
    f.Command8->click();
    // The recorded calls are the one from the load, then those of the two enabled clicks.
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"hideCreateNewWeather", "endSelection", "weatherReport"}));
}

}  // namespace
}  // namespace zr
