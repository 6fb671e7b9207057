// The program's windows under a locale whose decimal separator is a comma: GO! and a
// real-weather run on the demo folder show, print and write exactly what they do under "C".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include "airports/airport_window.h"
#include "airports/file_picker_window.h"
#include "airports/realweather_window.h"
#include "platform/binaryfile.h"
#include "tests/fixtures/test_locales.h"
#include "tests/shell/demo_program.h"
#include "tests/shell/realweather_program.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace zr {
namespace {

// The text with the name of the run's own temporary folder replaced, so that runs compare.
std::string masked(std::string text, const std::string& folderName)
{
    for (std::size_t at = text.find(folderName); at != std::string::npos; at = text.find(folderName, at))
        text.replace(at, folderName.size(), "<folder>");
    return text;
}

// Every text the shown windows hold: boxes, labels, list and drop-down entries, window by window
// in the order of their titles.
std::vector<std::string> shownTexts(const std::string& step, const std::filesystem::path& folder)
{
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.push_back(w);
    std::sort(windows.begin(), windows.end(),
              [](const QWidget* a, const QWidget* b) { return a->windowTitle() < b->windowTitle(); });
    const std::string folderName = folder.filename().string();
    std::vector<std::string> texts;
    for (const QWidget* w : windows) {
        const std::string at = step + ", " + w->windowTitle().toStdString() + ": ";
        for (const QLineEdit* box : w->findChildren<const QLineEdit*>())
            texts.push_back(at + box->objectName().toStdString() + " = " + box->text().toStdString());
        for (const QLabel* label : w->findChildren<const QLabel*>())
            texts.push_back(at + label->objectName().toStdString() + ": " + label->text().toStdString());
        for (const QListWidget* list : w->findChildren<const QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                texts.push_back(at + list->objectName().toStdString() + "[" + std::to_string(i) +
                                "] " + list->item(i)->text().toStdString());
        for (const QComboBox* combo : w->findChildren<const QComboBox*>())
            for (int i = 0; i < combo->count(); ++i)
                texts.push_back(at + combo->objectName().toStdString() + "[" + std::to_string(i) +
                                "] " + combo->itemText(i).toStdString());
    }
    for (std::string& text : texts)
        text = masked(text, folderName);
    return texts;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

std::string fileText(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(file);
    return std::string(bytes.begin(), bytes.end());
}

// Runs what under the locale ("C", or a comma locale), in the process (setlocale) and in Qt
// (the default QLocale that controls format numbers by), then puts both back.
std::vector<std::string> underLocale(const std::string& name, const std::function<std::vector<std::string>()>& what)
{
    ScopedLocale locale(name);
    EXPECT_TRUE(locale.switched()) << name;
    const QLocale qtBefore;
    QLocale::setDefault(name == "C" ? QLocale::c() : QLocale(QString::fromStdString(name)));
    std::vector<std::string> seen = what();
    QLocale::setDefault(qtBefore);
    return seen;
}

// The entries in which two runs differ, side by side.
std::string differences(const std::vector<std::string>& c, const std::vector<std::string>& other)
{
    std::string out;
    if (c.size() != other.size())
        out += std::to_string(c.size()) + " entries under C, " + std::to_string(other.size()) + " here; ";
    for (std::size_t i = 0; i < std::min(c.size(), other.size()); ++i)
        if (c[i] != other[i])
            out += "[" + c[i] + " | " + other[i] + "] ";
    return out;
}

// GO! with three areas from the situation file: each area window as shown, after Change
// Values, printed; then the printout, the working file and the configuration.
std::vector<std::string> goRun(const std::string& units)
{
    DemoProgram demo("c", [&](DemoProgram& d) {
        d.settings.unitsetting = units;
        d.saveSettings();
    });
    std::vector<std::string> seen;
    demo.commands->go();
    Form5* picker = demo.forms.find<Form5>();
    if (picker == nullptr) {
        ADD_FAILURE() << "GO! shows no direction picker";
        return seen;
    }
    picker->Command1->click();
    const auto area = [&](int n) -> AreaWindow* {
        if (n == 1)
            return demo.forms.find<Form6>();
        if (n == 2)
            return demo.forms.find<Form8>();
        return demo.forms.find<Form9>();
    };
    for (int n = 1; n <= 3; ++n) {
        AreaWindow* w = area(n);
        if (w == nullptr) {
            ADD_FAILURE() << "no window of area " << n;
            return seen;
        }
        append(seen, shownTexts("area " + std::to_string(n), demo.program.path()));
        w->Command2->click();  // Change Values
        append(seen, shownTexts("area " + std::to_string(n) + " changing", demo.program.path()));
        w->Command3->click();  // Print
        w->Command1->click();  // OK
        processDeletions();
    }
    for (const std::vector<std::string>& printout : demo.printed.ended)
        append(seen, printout);
    append(seen, demo.printed.open);
    seen.push_back(fileText(demo.working()));
    seen.push_back(masked(fileText(configPath(demo.program.path())), demo.program.path().filename().string()));
    for (const auto& m : demo.ui.shown)
        seen.push_back("message " + m.text);
    return seen;
}

// Real Weather from the demo's SA reports: the airport window with both airports, the picker,
// the real-weather window after each station click, then the area windows and the working file.
std::vector<std::string> realWeatherRun()
{
    RealWeatherProgram p;
    std::vector<std::string> seen;
    p.commands->realWeather();
    Form3* airports = p.forms.find<Form3>();
    if (airports == nullptr) {
        ADD_FAILURE() << "no airport window";
        return seen;
    }
    airports->selection().readFile(p.sim() / "SCENERY" / "demoafd.bgl", {});
    p.chooseAirport(*airports, "Alder Field", true);
    p.chooseAirport(*airports, "Cedar Lake", false);
    append(seen, shownTexts("airports", p.program.path()));
    airports->Command1_Click();
    processDeletions();

    Form7* picker = p.forms.find<Form7>();
    if (picker == nullptr) {
        ADD_FAILURE() << "no report file picker";
        return seen;
    }
    picker->Dir2_Change(p.sim() / "WEATHER");
    const QList<QListWidgetItem*> file = picker->File2->findItems("sa.txt", Qt::MatchExactly);
    if (file.size() != 1) {
        ADD_FAILURE() << "no sa.txt";
        return seen;
    }
    picker->File2->setCurrentItem(file.front());
    append(seen, shownTexts("picker", p.program.path()));
    picker->Command1->click();
    processDeletions();

    Form11* window = p.forms.find<Form11>();
    if (window == nullptr) {
        ADD_FAILURE() << "no real-weather window";
        return seen;
    }
    const auto click = [&](const std::string& station) {
        const QList<QListWidgetItem*> items = window->List1->findItems(QString::fromStdString(station), Qt::MatchStartsWith);
        if (items.isEmpty()) {
            ADD_FAILURE() << "no station " << station;
            return;
        }
        window->List1->setCurrentItem(items.front());  // the selection decodes
        append(seen, shownTexts("station " + station, p.program.path()));
    };
    click("EDL");
    seen.push_back("EDL pressure " + window->Text[16]->text().toStdString());
    window->Command3->click();  // area 1
    click("ALD");
    window->Command3->click();  // area 2
    click("EDL");
    window->Command1->click();  // area 3
    processDeletions();
    append(seen, shownTexts("areas", p.program.path()));
    seen.push_back(fileText(p.working()));
    for (const auto& m : p.ui.shown)
        seen.push_back("message " + m.text);
    return seen;
}

TEST(CommaLocale, GoShowsPrintsAndWritesWhatItDoesUnderC)
{
    ZR_NEED_LOCALES(commaLocales);
    for (const char* units : {"a", "b"}) {  // metres, feet
        SCOPED_TRACE(std::string("units ") + units);
        const std::vector<std::string> c = underLocale("C", [&] { return goRun(units); });
        ASSERT_GT(c.size(), 100u);
        for (const std::string& name : commaLocales) {
            SCOPED_TRACE(name);
            EXPECT_EQ(differences(c, underLocale(name, [&] { return goRun(units); })), "");
        }
    }
}

TEST(CommaLocale, ARealWeatherRunShowsAndWritesWhatItDoesUnderC)
{
    ZR_NEED_LOCALES(commaLocales);
    const std::vector<std::string> c = underLocale("C", realWeatherRun);
    ASSERT_GT(c.size(), 100u);
    // The SA report's pressure of 1010.3 mb, with its point.
    EXPECT_NE(std::find(c.begin(), c.end(), "EDL pressure 1010.3"), c.end());
    for (const std::string& name : commaLocales) {
        SCOPED_TRACE(name);
        EXPECT_EQ(differences(c, underLocale(name, realWeatherRun)), "");
    }
}

}  // namespace
}  // namespace zr
