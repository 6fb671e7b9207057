// The controls of the area windows' design (also the per-location window's).
#include "weather/area_design_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/qt/application.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"
#include "platform/ui.h"
#include "weather/slider_boxes.h"

namespace zr {

namespace {

// The window fits a 1024 x 768 screen with its frame: the boxes and sliders reach 990, the
// buttons stand in a row below the last row of boxes.
constexpr int windowWidth = 1000;
constexpr int buttonWidth = 150;
constexpr int buttonHeight = 30;
constexpr int texturesButtonWidth = 220;
// Boxes and labels share this height; a slider starts one pixel below it.
constexpr int boxHeight = 20;
constexpr int sliderHeight = 14;

// Makes a label owned by parent; callers keep the pointer only for the named labels.
QLabel* label(QWidget* parent, const char* text, int x, int y, int w = 80)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, w, boxHeight);
    return l;
}

// The row of buttons: below the airport box on area 1, below the bounds of the area on 2 and 3.
int buttonsY(int area) { return area == 1 ? 466 : 500; }

}  // namespace

// Area 1 gives 1000 x 506 and areas 2 and 3 give 1000 x 540, leaving 10 pixels under the buttons.
QSize areaWindowSize(int area) { return {windowWidth, buttonsY(area) + buttonHeight + 10}; }

// Slider numbers differ from box numbers, so each control is stored in c by its own number. The
// season, hour, minute and pressure sliders exist only on area 1, and only areas 2 and 3 get the
// bounds boxes 46 to 55.
AreaControls buildAreaControls(QWidget& window, int area)
{
    AreaControls c;
    const auto box = [&](int n, int x, int y, int w) {
        auto* t = new QLineEdit(&window);
        t->setGeometry(x, y, w, boxHeight);
        t->setObjectName(QString("Text%1").arg(n));
        c.Text[static_cast<std::size_t>(n)] = t;
        return t;
    };
    // A slider lies under its box, wider than the box, so that a drag moves its value in
    // useful steps. Each is made right after its box, so that Tab goes from the box to it.
    const auto slider = [&](int n, int x, int y, int w) {
        auto* s = new FormScrollBar(&window);
        // For a box at y 50 the slider spans 71 to 85, clear of the next row at 90.
        s->setGeometry(x, y + boxHeight + 1, w, sliderHeight);
        s->setObjectName(QString("HScroll%1").arg(n));
        c.HScroll[static_cast<std::size_t>(n)] = s;
    };
    const auto named = [&](int n, const char* text, int x, int y, int w) {
        c.Label[static_cast<std::size_t>(n)] = label(&window, text, x, y, w);
    };
    const bool first = area == 1;

    // Season and time.
    label(&window, "Season", 10, 10);
    box(1, 100, 10, 80);
    if (first)
        slider(27, 100, 10, 100);
    label(&window, "Time of Day", 220, 10);
    box(37, 310, 10, 45);
    if (first)
        slider(1, 310, 10, 140);
    label(&window, "h", 358, 10, 15);
    box(2, 470, 10, 45);
    if (first)
        slider(2, 470, 10, 180);
    label(&window, "min", 518, 10, 30);
    // Temperature and pressure.
    label(&window, "Temperature  ", 10, 50);
    box(3, 100, 50, 45);
    slider(3, 100, 50, 180);
    label(&window, "°C", 148, 50, 20);
    box(4, 170, 50, 45);
    label(&window, "°F", 218, 50, 20);
    label(&window, "Barometric pressure", 300, 50, 130);
    box(5, 435, 50, 50);
    if (first)
        slider(4, 435, 50, 180);
    label(&window, "mb", 488, 50, 25);
    box(6, 515, 50, 50);
    label(&window, "hg", 568, 50, 20);

    // Winds.
    label(&window, "Wind    Dir.", 100, 90, 72);
    label(&window, " Wind Speed", 260, 90, 76);
    label(&window, "up to:", 400, 90, 60);
    label(&window, "Type", 700, 90, 60);
    label(&window, "Turbulence", 770, 90, 80);
    const char* rows[] = {"Surface", "Layer1", "Layer2", "Layer3"};
    // Layer3 has no top box (0), so its row gets neither a top slider nor a unit label. Slider
    // numbers follow k: direction 5+k, speed 9+k, top 13+k, turbulence 16+k.
    const int dirs[] = {7, 9, 12, 15}, speeds[] = {8, 10, 13, 16}, tops[] = {11, 14, 17, 0};
    for (int k = 0; k < 4; ++k) {
        // Rows sit 38 pixels apart, at 110, 148, 186 and 224.
        const int y = 110 + 38 * k;
        label(&window, rows[k], 10, y);
        box(dirs[k], 100, y, 55);
        slider(5 + k, 100, y, 150);
        box(speeds[k], 260, y, 55);
        slider(9 + k, 260, y, 130);
        if (tops[k]) {
            box(tops[k], 400, y, 60);
            slider(13 + k, 400, y, 290);
            // Unit labels 29 to 31 here and 32 to 36 below are the ones loadAreaControls fills
            // with the unit.
            named(29 + k, "m", 463, y, 20);
        }
        box(18 + k, 700, y, 60);
        box(22 + k, 770, y, 45);
        slider(16 + k, 770, y, 100);
    }

    // Clouds.
    label(&window, "Clouds", 10, 268);
    label(&window, "from", 130, 268);
    label(&window, "to", 440, 268);
    label(&window, "Cove- rage", 750, 268);
    label(&window, "Type", 880, 268);
    label(&window, "Lower Layer", 10, 288, 110);
    box(26, 130, 288, 60);
    // The cloud sliders interleave: 20 and 21 are the bases, 22 and 23 the tops, which lets the
    // editor tell which end of a layer moved.
    slider(20, 130, 288, 300);
    named(32, "m", 193, 288, 20);
    box(27, 440, 288, 60);
    slider(22, 440, 288, 300);
    named(33, "m", 503, 288, 20);
    box(28, 750, 288, 75);
    slider(24, 750, 288, 120);
    box(29, 880, 288, 110);
    label(&window, "Upper Layer", 10, 326, 110);
    box(30, 130, 326, 60);
    slider(21, 130, 326, 300);
    named(34, "m", 193, 326, 20);
    box(31, 440, 326, 60);
    slider(23, 440, 326, 300);
    named(35, "m", 503, 326, 20);
    box(32, 750, 326, 75);
    slider(25, 750, 326, 120);
    box(33, 880, 326, 110);

    // Visibility, elevation, position, airport.
    label(&window, "Visibility", 10, 366);
    box(34, 130, 366, 145);
    slider(26, 130, 366, 300);
    named(18, "Elev.", 440, 366, 40);
    box(35, 485, 366, 60);
    named(36, "m", 548, 366, 20);
    named(19, "Position", 10, 404, 110);
    box(36, 130, 404, 20);
    box(39, 152, 404, 35);
    box(40, 189, 404, 28);
    box(41, 219, 404, 28);
    box(42, 260, 404, 20);
    box(43, 282, 404, 35);
    box(44, 319, 404, 28);
    box(45, 349, 404, 28);
    // Label 28 is named because its text varies: Region on area 3, Airport / Region on areas 1 and
    // 2.
    named(28, area == 3 ? "Region" : "Airport / Region:", 10, 432, 115);
    box(38, 130, 432, 600);

    // Areas 2 and 3 add the bounds row at y 466, where area 1 puts its buttons; buttonsY moves
    // their buttons down to 500.
    if (!first) {
        label(&window, "Weather Area from:", 10, 466, 120);
        box(46, 130, 466, 20);
        box(47, 152, 466, 32);
        box(48, 186, 466, 28);
        label(&window, "to:", 220, 466, 20);
        box(49, 242, 466, 20);
        box(50, 264, 466, 32);
        box(51, 298, 466, 28);
        label(&window, "Center at:", 335, 466, 65);
        box(52, 400, 466, 20);
        box(53, 422, 466, 32);
        box(54, 456, 466, 28);
        label(&window, "Width:", 495, 466, 45);
        box(55, 540, 466, 50);
        label(&window, "km", 593, 466, 25);
    }

    const int y = buttonsY(area);
    c.Command1 = formButton(&window, "OK", "Go to next window", {10, y, buttonWidth, buttonHeight});
    c.Command2 = formButton(&window, "Change Values",
                      "Will let you change most of the weather values. Use sliders to do so",
                      {170, y, buttonWidth, buttonHeight});
    c.Command3 = formButton(&window, "&Print",
                      "Prints the weather report. Printing will start after the last weather window.",
                      {330, y, buttonWidth, buttonHeight});
    // Only area 1 has the textures and help buttons; elsewhere Command4 and Command5 stay null.
    if (first) {
        c.Command5 = new QPushButton("Change FSClouds Textures", &window);
        c.Command5->setGeometry(490, y, texturesButtonWidth, buttonHeight);
        c.Command4 = new QPushButton("?", &window);
        c.Command4->setGeometry(windowWidth - 40, y, 30, buttonHeight);
    }

    // The locked boxes of the window design.
    for (int n : {2, 7})
        c.Text[static_cast<std::size_t>(n)]->setReadOnly(true);
    // Box 34, the visibility, is locked on area 1, and box 37, the hour, on areas 2 and 3.
    c.Text[first ? 34 : 37]->setReadOnly(true);

    // Sliders at their design positions; Change comes when the value changes (also when the
    // program sets it), not while the thumb is dragged.
    for (const SliderDesign& design : areaSliders(area)) {
        QScrollBar* s = c.HScroll[static_cast<std::size_t>(design.number)];
        // The blocker keeps the design values from emitting valueChanged. setRange comes before
        // setValue so that the initial value is not clamped to the default range.
        QSignalBlocker block(s);
        s->setRange(design.min, design.max);
        s->setSingleStep(design.step);
        s->setPageStep(design.page);
        s->setValue(design.initial);
        s->setTracking(false);
    }
    return c;
}

// Each handler is copied into its lambda, so h need not outlive the call. textEdited fires only
// for the user's own edits, not for setText, so the fills of showAreaTexts never reach typed. Null
// boxes, such as 46 to 55 on area 1, are skipped.
void connectAreaControls(QWidget& window, const AreaControls& controls, int area, const AreaControlHandlers& h)
{
    for (int n = 1; n <= areaBoxCount; ++n) {
        QLineEdit* t = controls.Text[static_cast<std::size_t>(n)];
        if (!t)
            continue;
        QObject::connect(t, &QLineEdit::textEdited, &window,
                         [typed = h.typed, n](const QString& text) { typed(n, toCp1252(text)); });
        QObject::connect(t, &QLineEdit::editingFinished, &window, handler([confirmed = h.confirmed, n] { confirmed(n); }));
    }
    // Only the sliders of this area's design are connected. sliderMoved feeds scroll during a
    // drag; valueChanged feeds change, also when the program calls setValue.
    for (const SliderDesign& design : areaSliders(area)) {
        const int n = design.number;
        QScrollBar* s = controls.HScroll[static_cast<std::size_t>(n)];
        QObject::connect(s, &QScrollBar::sliderMoved, &window,
                         [scroll = h.scroll, n](int v) { runHandler([&] { scroll(n, v); }); });
        QObject::connect(s, &QScrollBar::valueChanged, &window,
                         [change = h.change, n](int v) { runHandler([&] { change(n, v); }); });
    }
}

// Labels 29 to 36 must exist, and buildAreaControls makes them on every area; null sliders are
// skipped.
void loadAreaControls(const std::array<QLabel*, 37>& labels, const std::array<QScrollBar*, 28>& sliders,
                      const std::string& unit)
{
    for (int n = 29; n <= 36; ++n)
        labels[static_cast<std::size_t>(n)]->setText(fromCp1252(unit));
    for (QScrollBar* s : sliders)
        if (s) {
            s->setEnabled(false);
            s->hide();
        }
}

// Setting only changed texts leaves the cursor and selection of an unchanged box alone. setText
// does not emit textEdited, so this never calls typed.
void showAreaTexts(const std::array<QLineEdit*, areaBoxCount + 1>& boxes,
                   const std::function<const std::string&(int box)>& textOf)
{
    for (int n = 1; n <= areaBoxCount; ++n) {
        QLineEdit* t = boxes[static_cast<std::size_t>(n)];
        if (!t)
            continue;
        const QString text = fromCp1252(textOf(n));
        if (t->text() != text) {
            t->setText(text);
            t->setCursorPosition(0);
        }
    }
}

void SliderEvents::run(const std::function<void()>& event)
{
    // nesting_ counts handlers running inside one another, so that only the outermost one reports
    // a write failure.
    ++nesting_;
    try {
        event();
    } catch (const FileError& e) {
        // Example: a Change of one slider sets another, whose handler runs here at nesting 2; its
        // FileError is passed over, and only one caught at nesting 1 shows the box.
        if (nesting_ == 1)
            ui_.msgBox(std::string("The working situation file could not be written: ") + e.what(), Buttons::Ok,
                       Icon::Exclamation);
    }
    --nesting_;
}

}  // namespace zr
