// Real Weather on the demo folder with the program's own windows: the airport window, the
// report-file picker, the real-weather window, and the area windows and the working situation
// file holding the decoded reports.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "airports/airport_window.h"
#include "airports/file_picker_window.h"
#include "airports/realweather_window.h"
#include "platform/binaryfile.h"
#include "tests/shell/realweather_program.h"
#include "weather/area_window.h"
#include "weather/situation_file.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Walks a real-weather run from start to end: two airports are chosen in the airport window, the
// picker opens the demo's report file, and three station clicks fill areas 1 to 3. The working
// situation file is then checked byte by byte.
TEST(RealWeatherOnDemoFolder, ThreeAreasFromThreeStationsReachTheWorkingFile)
{
    RealWeatherProgram p;
    p.commands->realWeather();
    Form3* airports = p.forms.find<Form3>();
    ASSERT_NE(airports, nullptr);
    airports->selection().readFile(p.sim() / "SCENERY" / "demoafd.bgl", {});
    p.chooseAirport(*airports, "Alder Field", true);
    p.chooseAirport(*airports, "Cedar Lake", false);
    // Checked before going on, because the steps below expect the station window to take three
    // stations, one for each area.
    ASSERT_GT(p.state.weather.airports.distancekm, 299);
    airports->Command1_Click();
    processDeletions();

    Form7* picker = p.forms.find<Form7>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->picker().mode(), PickerMode::ReportFile);
    EXPECT_EQ(picker->windowTitle(), "ZIRRAK (Version 2.6) - Real Weather Files");
    // Dir2_Change is called directly with the demo's WEATHER folder, in place of a folder choice
    // made in the picker.
    picker->Dir2_Change(p.sim() / "WEATHER");
    QList<QListWidgetItem*> file = picker->File2->findItems("metar_time.txt", Qt::MatchExactly);
    ASSERT_EQ(file.size(), 1);
    picker->File2->setCurrentItem(file.front());  // the click detects the layout
    EXPECT_EQ(picker->Label3->text(), "METAR - information available....");
    EXPECT_TRUE(picker->Command1->isEnabled());
    picker->Command1->click();
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form7>());

    // The report file has been decoded into nine stations. While this window is open, temp.rwx
    // exists in the program folder; it is checked again once the window closes.
    Form11* window = p.forms.find<Form11>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->List1->count(), 9);
    EXPECT_TRUE(fs::exists(p.program.path() / "temp.rwx"));
    EXPECT_EQ(window->Label9->text(), "Real weather for enroute airport");

    // The first station goes to the en-route airport, as Label9 says. Command3 stores it as area 1
    // and moves the label on to the departure airport.
    p.clickStation(*window, "KJFK");
    EXPECT_EQ(window->Text[1]->text(), "KJFK - New York Kennedy   ");
    EXPECT_EQ(window->Text[16]->text(), "1013");
    window->Command3->click();  // area 1
    EXPECT_TRUE(p.forms.isVisible<Form6>());
    EXPECT_EQ(window->Label9->text(), "Real weather for departure airport");
    p.clickStation(*window, "KALD");
    window->Command3->click();  // area 2
    EXPECT_TRUE(p.forms.isVisible<Form8>());
    p.clickStation(*window, "CEDL");
    // After two areas, Command1 takes the third station and closes the window. isVisibleTo checks
    // the button against the window rather than the screen.
    EXPECT_TRUE(window->Command1->isVisibleTo(window));
    window->Command1->click();  // area 3
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form11>());
    EXPECT_TRUE(p.forms.isVisible<Form9>());
    EXPECT_FALSE(fs::exists(p.program.path() / "temp.rwx"));
    // front() is read only when the expectation fails, that is, when shown is not empty.
    EXPECT_TRUE(p.ui.shown.empty()) << p.ui.shown.front().text;

    // The area-1 window shows the en-route report's time and pressure.
    Form6* area1 = p.forms.find<Form6>();
    ASSERT_NE(area1, nullptr);
    EXPECT_EQ(area1->Text[37]->text(), "11");
    EXPECT_EQ(area1->Text[2]->text(), "51");
    EXPECT_EQ(area1->Text[5]->text(), "1013");

    // The working file holds each station's wind in its area's record.
    std::vector<std::uint8_t> file1 = readWholeFile(p.working());
    // The layout gives the 1-based file positions of records and fields, which is why byte
    // subtracts one before indexing the file's bytes.
    SituationLayout layout = currentLayout(p.state.weather.situation, true);
    auto byte = [&](FilePosition pos) { return static_cast<int>(file1[pos - 1]); };
    struct Wind {
        int area, speed, lo, hi;
    };
    // Each area's expected first wind speed and the two bytes of its direction; areas 1 and 3
    // expect the same values.
    for (Wind w : {Wind{1, 25, 112, 220}, Wind{2, 10, 169, 170}, Wind{3, 25, 112, 220}}) {
        FilePosition rec = layout.record(w.area);
        EXPECT_EQ(byte(rec + WeatherAreaRecord::wind0speed), w.speed) << w.area;
        EXPECT_EQ(byte(rec + WeatherAreaRecord::wind0dir), w.lo) << w.area;
        EXPECT_EQ(byte(rec + WeatherAreaRecord::wind0dir + 1), w.hi) << w.area;
    }
    // The file's hour and minute match the 11 and 51 that the area-1 window shows.
    EXPECT_EQ(byte(layout.hour()), 11);
    EXPECT_EQ(byte(layout.minute()), 51);
    FilePosition rec1 = layout.record(1);
    // The pressure is a 16-bit little-endian value. Since << binds tighter than |, the high byte
    // is shifted by 8 and then joined with the low byte.
    EXPECT_EQ(byte(rec1 + WeatherAreaRecord::pressure) | byte(rec1 + WeatherAreaRecord::pressure + 1) << 8, 16208);
}

// After a real-weather run, configuring the station file opens the picker in situation-file mode,
// with Text1 prefilled from sourcestnfile.
TEST(RealWeatherOnDemoFolder, ConfigureStnFileAfterARunChoosesTheSituationFile)
{
    RealWeatherProgram p;
    p.state.run.realweather = 1;  // as a real-weather run leaves it
    p.commands->configureStnFile();
    Form7* picker = p.forms.find<Form7>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->picker().mode(), PickerMode::SituationFile);
    EXPECT_EQ(picker->Text1->text().toStdString(), p.settings.sourcestnfile);
}

}  // namespace
}  // namespace zr
