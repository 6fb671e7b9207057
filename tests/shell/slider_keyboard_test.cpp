// Every slider of every window with sliders, worked from the keyboard alone on the demo folder:
// Tab reaches each enabled slider in reading order, a focused slider shows it, and the arrow
// and page keys move it as clicks on its arrows and beside its thumb do, with the same Change,
// so that boxes, file and settings end where the mouse would leave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractSlider>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "airports/airport_window.h"
#include "airports/range_window.h"
#include "core/config.h"
#include "live/advanced_settings_window.h"
#include "live/location_weather_window.h"
#include "live/route_list_window.h"
#include "platform/binaryfile.h"
#include "shell/main_window.h"
#include "tests/fixtures/scroll_bar_parts.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace zr {
namespace {

// What the sliders' Change handlers leave outside the window's controls (file, settings,
// route tables), as text to compare.
using Effects = std::function<std::string()>;

// The window's state as a keyboard or mouse move leaves it: every box, every slider, and the
// effects.
std::vector<std::string> snapshot(const QWidget& window, const Effects& effects)
{
    std::vector<std::string> s;
    for (const QLineEdit* box : window.findChildren<const QLineEdit*>())
        s.push_back(box->objectName().toStdString() + " = " + box->text().toStdString());
    for (const QScrollBar* bar : window.findChildren<const QScrollBar*>())
        s.push_back(bar->objectName().toStdString() + " at " + std::to_string(bar->value()));
    s.push_back(effects());
    return s;
}

// The entries in which two snapshots differ (a long entry as where it first differs).
std::string differences(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return "different numbers of entries";
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (a[i].size() > 200 || b[i].size() > 200) {
            const auto at = std::mismatch(a[i].begin(), a[i].end(), b[i].begin(), b[i].end());
            out += "[entry " + std::to_string(i) + " from byte " + std::to_string(at.first - a[i].begin()) + "] ";
        } else {
            out += "[" + a[i] + " | " + b[i] + "] ";
        }
    }
    return out;
}

// A scroll bar that is a control of the window (on it or in one of its frames), not a part of
// a list or a text box.
bool isControl(const QScrollBar& bar, const QWidget& window)
{
    for (const QWidget* p = bar.parentWidget(); p != &window; p = p->parentWidget()) {
        if (!p)
            return false;
        const QByteArray kind = p->metaObject()->className();
        if (kind != "QWidget" && kind != "QFrame" && kind != "QGroupBox")
            return false;
    }
    return true;
}

std::vector<QScrollBar*> enabledSliders(QWidget& window)
{
    std::vector<QScrollBar*> sliders;
    for (QScrollBar* bar : window.findChildren<QScrollBar*>())
        if (isControl(*bar, window) && bar->isVisibleTo(&window) && bar->isEnabled())
            sliders.push_back(bar);
    return sliders;
}

// A control's design name, or its kind and place where it has none.
std::string nameOf(const QWidget* w)
{
    if (!w)
        return "nothing";
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return std::string(w->metaObject()->className()) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
}

// Where a slider lies on the window: rows from the top, then from the left.
std::pair<int, int> readingPlace(const QWidget& w, const QWidget& window)
{
    const QPoint at = w.mapTo(&window, QPoint(0, 0));
    return {at.y(), at.x()};
}

// Clicks the part of the slider that a mouse user clicks for the action (its arrows, or the
// track beside the thumb); where that part has no room, does what the click would do.
void click(QScrollBar& bar, QAbstractSlider::SliderAction action)
{
    QStyle::SubControl part = QStyle::SC_ScrollBarAddLine;
    if (action == QAbstractSlider::SliderSingleStepSub)
        part = QStyle::SC_ScrollBarSubLine;
    else if (action == QAbstractSlider::SliderPageStepAdd)
        part = QStyle::SC_ScrollBarAddPage;
    else if (action == QAbstractSlider::SliderPageStepSub)
        part = QStyle::SC_ScrollBarSubPage;
    const QRect where = scrollBarPart(bar, part);
    if (where.width() < 1 || where.height() < 1) {
        bar.triggerAction(action);
        return;
    }
    const QPointF at = QRectF(where).center();
    const QPointF global = bar.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &release);
}

// Presses Tab until the slider has the focus; false when a whole round of the window does not
// reach it.
bool tabTo(QWidget& window, QWidget& target, int round)
{
    for (int i = 0; i <= round && window.focusWidget() != &target; ++i)
        pressKey(window, Qt::Key_Tab);
    return window.focusWidget() == &target;
}

// The keyboard moves a slider of the window as the mouse does: each pair of keys, pressed on
// the focused slider, moves it forward by its change and back, and leaves the window, its
// file and settings as the click that does the same (arrows for the arrow keys, the track for
// Page Up and Page Down).
void expectSlidersTakeTheKeyboard(QWidget& window, std::size_t count, const Effects& effects)
{
    activate(window);
    const std::vector<QScrollBar*> sliders = enabledSliders(window);
    ASSERT_EQ(sliders.size(), count);

    // One round of Tab through the window, from where the focus stands.
    pressKey(window, Qt::Key_Tab);
    QWidget* first = window.focusWidget();
    ASSERT_NE(first, nullptr);
    std::vector<QWidget*> round{first};
    for (int i = 0; i < 500; ++i) {
        pressKey(window, Qt::Key_Tab);
        if (window.focusWidget() == first)
            break;
        round.push_back(window.focusWidget());
    }
    ASSERT_EQ(window.focusWidget(), first) << "Tab does not come round";
    std::vector<QScrollBar*> reached;
    for (QWidget* w : round)
        if (auto* bar = qobject_cast<QScrollBar*>(w))
            reached.push_back(bar);
    for (QScrollBar* bar : sliders)
        EXPECT_NE(std::find(reached.begin(), reached.end(), bar), reached.end()) << nameOf(bar) << " is not reached";
    // In reading order, taking the round from its first slider in that order.
    if (!reached.empty()) {
        const auto top = std::min_element(reached.begin(), reached.end(), [&](QScrollBar* a, QScrollBar* b) {
            return readingPlace(*a, window) < readingPlace(*b, window);
        });
        std::rotate(reached.begin(), top, reached.end());
        for (std::size_t i = 1; i < reached.size(); ++i)
            EXPECT_LT(readingPlace(*reached[i - 1], window), readingPlace(*reached[i], window))
                << nameOf(reached[i - 1]) << " before " << nameOf(reached[i]);
    }

    struct Keys {
        int forward, back;
        QAbstractSlider::SliderAction add, sub;
        bool page;
    } pairs[] = {{Qt::Key_Right, Qt::Key_Left, QAbstractSlider::SliderSingleStepAdd,
                  QAbstractSlider::SliderSingleStepSub, false},
                 {Qt::Key_Down, Qt::Key_Up, QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                  false},
                 {Qt::Key_PageDown, Qt::Key_PageUp, QAbstractSlider::SliderPageStepAdd,
                  QAbstractSlider::SliderPageStepSub, true}};
    for (QScrollBar* bar : sliders) {
        SCOPED_TRACE(nameOf(bar));
        ASSERT_TRUE(tabTo(window, *bar, static_cast<int>(round.size())));
        // The focus shows: the slider looks otherwise with it than without.
        const QImage focused = bar->grab().toImage();
        bar->clearFocus();
        EXPECT_NE(bar->grab().toImage(), focused) << "the focus does not show";
        bar->setFocus();

        for (const Keys& k : pairs) {
            SCOPED_TRACE(k.page ? "page keys" : "arrow keys");
            const int change = k.page ? bar->pageStep() : bar->singleStep();
            const int start = bar->value();
            ASSERT_LT(start, bar->maximum());
            pressKey(window, k.forward);
            EXPECT_EQ(bar->value(), std::min(start + change, bar->maximum()));
            const std::vector<std::string> keyForward = snapshot(window, effects);
            const int forwardValue = bar->value();
            pressKey(window, k.back);
            EXPECT_EQ(bar->value(), std::max(forwardValue - change, bar->minimum()));
            const std::vector<std::string> keyBack = snapshot(window, effects);
            const int backValue = bar->value();

            bar->setValue(start);  // as the keys found it, for the mouse
            click(*bar, k.add);
            EXPECT_EQ(bar->value(), forwardValue);
            EXPECT_EQ(differences(snapshot(window, effects), keyForward), "");
            click(*bar, k.sub);
            EXPECT_EQ(bar->value(), backValue);
            EXPECT_EQ(differences(snapshot(window, effects), keyBack), "");
            EXPECT_EQ(window.focusWidget(), bar);
        }
    }
}

std::string fileText(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(file);
    return std::string(bytes.begin(), bytes.end());
}

// Random draws of the sliders' Change handlers come from a script of halves, so that the same
// move draws the same numbers.
void drawHalves(DemoProgram& demo) { demo.rng.script.assign(100000, 0.5); }

TEST(SliderKeyboard, TheAreaWindowsSlidersAfterChangeValues)
{
    DemoProgram demo("c");  // three areas, departure from the situation file
    demo.commands->go();
    Form5* picker = demo.forms.find<Form5>();
    ASSERT_NE(picker, nullptr);
    picker->Command1->click();
    const Effects file = [&] { return fileText(demo.working()) + "; messages " + std::to_string(demo.ui.shown.size()); };
    struct Step {
        const char* window;
        std::size_t sliders;
    } steps[] = {{"Form6", 27}, {"Form8", 23}, {"Form9", 23}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.window);
        AreaWindow* w = nullptr;
        if (std::string(step.window) == "Form6")
            w = demo.forms.find<Form6>();
        else if (std::string(step.window) == "Form8")
            w = demo.forms.find<Form8>();
        else
            w = demo.forms.find<Form9>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(enabledSliders(*w).empty());  // none before Change Values
        w->Command2->click();
        drawHalves(demo);
        expectSlidersTakeTheKeyboard(*w, step.sliders, file);
        w->Command1->click();  // OK: on to the next area
        processDeletions();
    }
    EXPECT_TRUE(demo.ui.shown.empty());
}

TEST(SliderKeyboard, TheRangeWindowsSliders)
{
    DemoProgram demo("a", [](DemoProgram& d) {
        d.settings.airportsetting = "b";
        d.saveSettings();
    });
    demo.commands->randomAirports();
    Form10* range = demo.forms.find<Form10>();
    ASSERT_NE(range, nullptr);
    expectSlidersTakeTheKeyboard(*range, 2, [] { return std::string(); });
}

TEST(SliderKeyboard, TheAdvancedWeatherSettingsSliders)
{
    // Showers possible and a set interval, so that all three sliders are enabled; the airport
    // setting "c" makes the first move of the interval slider show its message.
    DemoProgram demo("a", [](DemoProgram& d) {
        d.settings.ipcsetting = "yes";
        d.settings.showersetting = "yes";
        d.settings.updateminutes = SettingValue::number(10);
        d.settings.airportsetting = "c";
        d.saveSettings();
    });
    demo.commands->advancedSettings();
    Form20* f = demo.forms.find<Form20>();
    ASSERT_NE(f, nullptr);
    expectSlidersTakeTheKeyboard(*f, 3, [&] {
        return formatConfig(demo.state.settings) + "; messages " + std::to_string(demo.ui.shown.size());
    });
    EXPECT_EQ(demo.ui.shown.size(), 1u);
    EXPECT_EQ(demo.state.settings.airportsetting, "a");
}

// The fields of a route location that the per-location window's sliders store.
std::string storedFields(const RouteLocation& l)
{
    const double fields[] = {l.surfacetempf,  l.temp1f,         l.temp2f,          l.temp3f,       l.temp1altft,
                             l.temp2altft,    l.temp3altft,     l.pressuremb,      l.wind0dir,     l.wind1dir,
                             l.wind2dir,      l.wind3dir,       l.wind0speed,      l.wind1speed,   l.wind2speed,
                             l.wind3speed,    l.wind0topft,     l.wind1topft,      l.wind2topft,   l.wind0turb,
                             l.wind1turb,     l.wind2turb,      l.wind3turb,       l.lowerbaseft,  l.lowertopft,
                             l.upperbaseft,   l.uppertopft,     l.lowercoveroctas, l.uppercoveroctas,
                             l.visibilitymiles};
    std::string s;
    for (double v : fields)
        s += std::to_string(v) + " ";
    return s;
}

TEST(SliderKeyboard, ThePerLocationWindowsSlidersAfterChangeValues)
{
    DemoProgram demo("a", [](DemoProgram& d) {
        d.settings.ipcsetting = "yes";
        d.settings.airportsetting = "c";
        d.saveSettings();
    });
    demo.forms.add<Form1>([&demo] { return new Form1(demo.state, demo.ui, demo.clock, *demo.windows); });
    demo.forms.show<Form1>();
    demo.commands->go();
    Form3* airports = demo.forms.find<Form3>();
    ASSERT_NE(airports, nullptr);
    AirportList& list = airports->selection().list();
    list.add(std::vector<std::string>{"Alpha,N500000,E0080000,100,128.40,90"});
    list.listIndex = 0;
    airports->Command3_Click();
    airports->Command8_Click();
    Form19* locations = demo.forms.find<Form19>();
    ASSERT_NE(locations, nullptr);
    locations->List1->setCurrentRow(1);
    locations->Command1_Click();
    Form18* f = demo.forms.find<Form18>();
    ASSERT_NE(f, nullptr);
    f->Command2->click();
    drawHalves(demo);
    expectSlidersTakeTheKeyboard(*f, 27, [&] {
        return storedFields(demo.state.live.route[1]) + fileText(demo.working()) + "; messages " +
               std::to_string(demo.ui.shown.size());
    });
    EXPECT_TRUE(demo.ui.shown.empty());
}

}  // namespace
}  // namespace zr
