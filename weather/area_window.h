// Form6, Form8 and Form9: the weather-area windows of areas 1, 2 and 3, one window class for
// the three. Each shows its area, lets its sliders edit it in the working situation file, and
// leads on through OK to the next area.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QWidget>

#include "platform/clock.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "weather/area_chain.h"
#include "weather/area_editor.h"
#include "weather/area_view.h"
#include "weather/area_design_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zr {

// What the area windows hand over to; each does nothing (or the default) until wired.
struct AreaWindowSeams {
    // Names and positions of the chosen airports.
    std::function<AreaAirportTexts()> airportTexts;
    // Print: appends the window's report to the print document.
    std::function<void(int area, const AreaBoxes& boxes)> print;
    // Form6 "?" (helptopic is set to 5 first) and "Change FSClouds Textures".
    std::function<void()> openHelp;
    std::function<void()> openCloudTextures;
    // The generators OK runs; generatearea2 and generatearea3 by default.
    std::function<void(AppState&, Random&, const Clock&)> generate2;
    std::function<void(AppState&, Random&, const Clock&)> generate3;
};

// What the three windows share: the program's state and services, the shown values, and the
// number of the run whose windows may write.
class AreaWindows {
public:
    AreaWindows(FormRegistry& forms, AppState& app, Ui& ui, Random& rng, const Clock& clock);

    AreaWindowSeams seams;
    AreaWindowValues values;

    FormRegistry& forms() { return forms_; }
    AppState& app() { return app_; }
    Ui& ui() { return ui_; }
    Random& rng() { return rng_; }
    const Clock& clock() const { return clock_; }

    // A new run: windows filled before it never write again.
    void newRun() { ++run_; }
    int run() const { return run_; }

private:
    FormRegistry& forms_;
    AppState& app_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    int run_ = 0;
};

class AreaWindow : public QWidget, public Form {
public:
    AreaWindow(AreaWindows& chain, int area);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    int area() const { return area_; }
    // Runs the area's fill and shows the result; throws what the file access throws.
    void fill();
    const AreaEditor& editor() const { return *editor_; }
    AreaWindows& chain() { return chain_; }
    // True while this window belongs to the current run (only then does it write).
    bool current() const { return run_ == chain_.run(); }

    std::array<QLineEdit*, areaBoxCount + 1> Text{};  // Text1 .. Text55 by number (Text46..55: areas 2, 3)
    std::array<QScrollBar*, 28> HScroll{};            // HScroll1 .. HScroll27 by number; null where absent
    std::array<QLabel*, 37> Label{};                  // the named labels: 18, 19, 28, 29 .. 36
    QPushButton* Command1;                            // OK
    QPushButton* Command2;                            // Change Values
    QPushButton* Command3;                            // &Print
    QPushButton* Command4 = nullptr;                  // ? (area 1)
    QPushButton* Command5 = nullptr;                  // Change FSClouds Textures (area 1)

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

private:
    void buildControls();
    void showBoxes();
    void HScroll_Scroll(int slider, int value);
    void HScroll_Change(int slider, int value);
    // Runs a slider handler; a failure to write is reported (inside the ordering rule: ignored).
    void sliderEvent(const std::function<void()>& event);
    void writeArea(const PatchSet& patch);

    AreaWindows& chain_;
    int area_;
    int run_ = -1;
    std::optional<AreaEditor> editor_;
    SliderEvents sliderEvents_;
};

class Form6 final : public AreaWindow {
public:
    explicit Form6(AreaWindows& chain) : AreaWindow(chain, 1) {}
};
class Form8 final : public AreaWindow {
public:
    explicit Form8(AreaWindows& chain) : AreaWindow(chain, 2) {}
};
class Form9 final : public AreaWindow {
public:
    explicit Form9(AreaWindows& chain) : AreaWindow(chain, 3) {}
};

// Registers Form6, Form8 and Form9; the returned object lives as long as the registry's
// factories and holds the seams to wire.
AreaWindows& registerAreaWindows(FormRegistry& forms, AppState& app, Ui& ui, Random& rng, const Clock& clock);

// Shows area 1 after generatearea1 (closing the area windows of an earlier run first).
void showarea1(FormRegistry& forms);
// Shows area 2 after generatearea2 (writing its temperature levels first).
void showarea2(FormRegistry& forms);
// Shows area 3 after generatearea3.
void showarea3(FormRegistry& forms);
// Closes every area window; each run command calls it before it changes the working file.
void closeAreaWindows(FormRegistry& forms);

}  // namespace zr
