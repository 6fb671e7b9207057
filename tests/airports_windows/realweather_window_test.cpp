/*
 * Checks the real-weather windows: the file picker Form7, the import notice Form13 and the report
 * window Form11, all built through the registry that registerRealWeatherWindows fills. SetUp
 * writes demo reports into a temporary program folder and supplies scripted message boxes, a
 * random source scripted with eight draws of 0.5, a fixed clock and seams that record which
 * generation steps are called. A picked file passes through the notice into Form11, whose station
 * list decodes the chosen report into the Text boxes. Tests drive rows, mouse clicks, keys and
 * buttons, then read the boxes, the message log, the reseed count and the recorded calls.
 */
#include "airports/realweather_window.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "airports/file_picker_window.h"
#include "airports/import_notice_window.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/airports/recording_realweather_seams.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Global so that the factory lambda, which captures nothing, can count notice windows; SetUp sets
// it back to 0 for each test.
int noticeLoads = 0;
// A notice window that counts each construction; SetUp registers it after
// registerRealWeatherWindows, and the first test expects exactly one from an import.
class CountingNotice : public Form13 {
public:
    CountingNotice() { ++noticeLoads; }
};

class RealWeatherWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    ScriptedRandom rng{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    FixedClock clock;
    RecordingRealWeatherWindowSeams seams;
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    // Set in SetUp from what registerRealWeatherWindows returns; tests open pickers through it.
    RealWeatherWindows* windows = nullptr;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        noticeLoads = 0;
        state.programfolder = tmp.path();
        state.airportdbfile = "airporta.zda";
        state.run.realweather = 1;
        state.settings.areasetting = "b";
        // Demo reports go under sim/WEATHER in the temporary folder, which the picker tests
        // browse.
        fixtures::writeDemoReports(tmp.path() / "sim", tmp.path());
        windows = &registerRealWeatherWindows(*forms, state, ui, rng, clock, seams);
        forms->add<Form13>([] { return new CountingNotice(); });
    }
    void TearDown() override
    {
        // All forms are unloaded and their deletions run before the application lets go of the
        // registry.
        forms->unloadAll();
        processDeletions();
        app.setForms(nullptr);
    }
};

TEST_F(RealWeatherWindowTest, APickedFileIsImportedWithTheNoticeAndListed)
{
    windows->openFilePicker(PickerMode::ReportFile);
    Form7* picker = forms->find<Form7>();
    ASSERT_NE(picker, nullptr);
    // Dir2_Change is called directly to point the picker at a folder without driving its folder
    // list.
    picker->Dir2_Change(tmp.path() / "sim" / "WEATHER");
    ASSERT_EQ(picker->File2->count(), 4);
    picker->File2->setCurrentRow(2);  // metar_time.txt, saved with bare line feeds
    // As soon as a row is selected, the name box and state.report.reportfilename hold the same
    // name.
    EXPECT_EQ(picker->Text1->text().toStdString(), state.report.reportfilename);
    // OK imports the file: the notice is shown once and closed, the picker closes, and Form11
    // opens with one List1 row per station, nine here.
    picker->Command1->click();
    processDeletions();
    EXPECT_EQ(noticeLoads, 1);
    EXPECT_FALSE(forms->isLoaded<Form13>());
    EXPECT_FALSE(forms->isLoaded<Form7>());

    Form11* window = forms->find<Form11>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->List1->count(), 9);
    EXPECT_EQ(window->List2->count(), 9);
    // List2 holds as many rows as List1 but stays hidden inside the window.
    EXPECT_FALSE(window->List2->isVisibleTo(window));
    // Before a departure is chosen Command3 shows and Command1 does not; pressing Command3 swaps
    // them.
    EXPECT_TRUE(window->Command3->isVisibleTo(window));
    EXPECT_FALSE(window->Command1->isVisibleTo(window));

    window->List1->setCurrentRow(4);  // KALD
    EXPECT_EQ(window->Text[1]->text(), "KALD - Alder Field        ");
    EXPECT_EQ(window->Text[16]->text(), "1013");
    EXPECT_EQ(window->Label8->text(), QString::fromUtf8("Temp. (°C)"));
    EXPECT_EQ(window->Label17->text(), "(RANDOM)");
    // Each decode of a station reseeds the random source once, so reseeds counts decodes: 1 after
    // selecting row 4.
    EXPECT_EQ(rng.reseeds(), 1);
    // A second click on the same station decodes it again; a click on another one decodes once.
    auto click = [&](int row) {
        QRect where = window->List1->visualItemRect(window->List1->item(row));
        QWidget* viewport = window->List1->viewport();
        const QPointF at = where.center();
        const QPointF global = viewport->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(viewport, &release);
    };
    click(4);
    EXPECT_EQ(rng.reseeds(), 2);
    click(8);  // LOWW, 9999 again
    EXPECT_EQ(rng.reseeds(), 3);
    click(4);
    EXPECT_EQ(rng.reseeds(), 4);

    window->Command3->click();
    // Command3 calls the area generation seam once, recorded as generatearea1, and turns the
    // window to departure weather.
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"generatearea1"}));
    EXPECT_EQ(window->Label9->text(), "Real weather for departure airport");
    EXPECT_TRUE(window->Command1->isVisibleTo(window));
    EXPECT_FALSE(window->Command3->isVisibleTo(window));
}

// A report that fails to decode leaves its station's values in the boxes while the message is
// open, not those of the station shown before it.
TEST_F(RealWeatherWindowTest, TheBoxesShowTheClickedStationBeforeItsErrorMessage)
{
    // Two stations; the second report's time group carries hour 25 and minute 75, so selecting it
    // shows a message.
    tmp.file("wx/two.txt", "EDDF 121150Z 24010KT 9999 CAVOK 12/08 Q1013\r\n"
                           "KBAD 162575Z 18012KT 10SM CLR 22/11 A2992\r\n");
    windows->openFilePicker(PickerMode::ReportFile);
    Form7* picker = forms->find<Form7>();
    ASSERT_NE(picker, nullptr);
    picker->Dir2_Change(tmp.path() / "wx");
    ASSERT_EQ(picker->File2->count(), 1);
    picker->File2->setCurrentRow(0);
    picker->Command1->click();
    processDeletions();
    Form11* window = forms->find<Form11>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->List1->count(), 2);

    window->List1->setCurrentRow(0);
    ASSERT_TRUE(window->Text[1]->text().startsWith("EDDF"));
    ASSERT_TRUE(ui.shown.empty());
    QString stationAtMessage, timeAtMessage;
    // onBox runs while the message box is up, so it captures what the station and time boxes hold
    // at that moment.
    ui.onBox = [&](const std::string&) {
        stationAtMessage = window->Text[1]->text();
        timeAtMessage = window->Text[4]->text();
    };
    window->List1->setCurrentRow(1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(stationAtMessage.startsWith("EDDF"));
    // The station box must already show the second station when its message appears, and the time
    // box its 25:75.
    EXPECT_EQ(stationAtMessage, window->Text[1]->text());
    EXPECT_EQ(timeAtMessage, "25:75");
}

TEST_F(RealWeatherWindowTest, APickerInAnotherModeIsReplaced)
{
    windows->openFilePicker(PickerMode::ReportFile);
    // Opening the picker in another mode while one is open replaces it; after deletions the one
    // picker found is in situation-file mode with that mode's title.
    windows->openFilePicker(PickerMode::SituationFile);
    processDeletions();
    Form7* picker = forms->find<Form7>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->picker().mode(), PickerMode::SituationFile);
    EXPECT_EQ(picker->windowTitle(), "ZIRRAK (Version 2.6) - Change Flight File");
}

// In the picker Escape presses Cancel and Enter in the name box presses OK; in the real-weather
// window Enter in the search box presses Search.
TEST_F(RealWeatherWindowTest, EnterConfirmsTheNameAndTheSearchAndEscapeCancelsThePicker)
{
    windows->openFilePicker(PickerMode::ReportFile);
    Form7* picker = forms->find<Form7>();
    ASSERT_NE(picker, nullptr);
    activate(*picker);
    picker->Dir2_Change(tmp.path() / "sim" / "WEATHER");
    picker->File2->setCurrentRow(2);
    // Escape with the file list focused and a file selected still cancels: the picker closes and
    // no report window opens.
    picker->File2->setFocus();
    pressKey(*picker, Qt::Key_Escape);
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form7>());
    EXPECT_FALSE(forms->isLoaded<Form11>());

    windows->openFilePicker(PickerMode::ReportFile);
    picker = forms->find<Form7>();
    ASSERT_NE(picker, nullptr);
    activate(*picker);
    picker->Dir2_Change(tmp.path() / "sim" / "WEATHER");
    picker->File2->setCurrentRow(2);
    // Return in the name box imports the selected file as the OK button does, opening Form11 with
    // nine stations.
    picker->Text1->setFocus();
    pressKey(*picker, Qt::Key_Return);
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form7>());
    Form11* window = forms->find<Form11>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->List1->count(), 9);

    activate(*window);
    window->Text[2]->setFocus();
    window->Text[2]->setText("Heathrow");
    // Key_Enter in the search box Text[2] runs the search: Text[18] shows the match and no message
    // appears.
    pressKey(*window, Qt::Key_Enter);
    EXPECT_TRUE(window->Text[18]->text().contains("London Heathrow"));
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace zr
