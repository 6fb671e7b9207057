// The controls of the area-1 window's design, also the per-location window's, and of the
// area-2 and area-3 windows: boxes, sliders at their design values, labels and buttons,
// placed on a window. The windows connect them to their handlers.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QSize>

#include "weather/area_view.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace zr {

class Ui;

struct AreaControls {
    std::array<QLineEdit*, areaBoxCount + 1> Text{};  // Text1 .. Text55 by number (Text46..55: areas 2, 3)
    std::array<QScrollBar*, 28> HScroll{};            // HScroll1 .. HScroll27 by number; null where absent
    std::array<QLabel*, 37> Label{};                  // the named labels: 18, 19, 28, 29 .. 36
    QPushButton* Command1 = nullptr;                  // OK
    QPushButton* Command2 = nullptr;                  // Change Values
    QPushButton* Command3 = nullptr;                  // &Print
    QPushButton* Command4 = nullptr;                  // ? (area 1)
    QPushButton* Command5 = nullptr;                  // Change FSClouds Textures (area 1)
};

// Places the controls of area `area`'s design on the window and returns them. The sliders
// stand at their design ranges and values, without tracking (Change comes when a drag ends).
AreaControls buildAreaControls(QWidget& window, int area);

// The window's fixed size for the design.
QSize areaWindowSize(int area);

// What a window of the design does with its boxes and sliders.
struct AreaControlHandlers {
    std::function<void(int box, const std::string& text)> typed;  // each keystroke; Windows-1252
    std::function<void(int box)> confirmed;                        // the box is left or Enter pressed
    std::function<void(int slider, int value)> scroll;             // while the slider is dragged
    std::function<void(int slider, int value)> change;             // a new value, also one the program sets
};

// Connects the boxes and the sliders of area `area`'s design on the window to the handlers;
// all but typed run as event handlers (a program end inside them is caught).
void connectAreaControls(QWidget& window, const AreaControls& controls, int area, const AreaControlHandlers& h);

// At Load: the unit labels 29 .. 36 show the unit; the sliders stay hidden and disabled until
// Change Values.
void loadAreaControls(const std::array<QLabel*, 37>& labels, const std::array<QScrollBar*, 28>& sliders,
                      const std::string& unit);

// Shows each box's text (Windows-1252) where it changed, from its start, so a text longer than
// its box is read from its beginning.
void showAreaTexts(const std::array<QLineEdit*, areaBoxCount + 1>& boxes,
                   const std::function<const std::string&(int box)>& textOf);

// Runs the slider handlers of a window of the design. A failure to write the working situation
// file is reported by the outermost handler; inside the ordering rule, where one slider moves
// another, it is passed over.
class SliderEvents {
public:
    explicit SliderEvents(Ui& ui) : ui_(ui) {}
    void run(const std::function<void()>& event);

private:
    Ui& ui_;
    int nesting_ = 0;
};

}  // namespace zr
