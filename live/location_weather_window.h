// Form18: the per-location weather window of live mode. It shows the weather of one route
// location, lets its sliders change it in the route tables, and prints a location report.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "core/app_state.h"
#include "live/location_weather.h"
#include "platform/qt/form_registry.h"
#include "weather/area_design_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zr {

class Random;
class Ui;

// What the window hands over to; each does nothing until wired.
struct LocationWeatherSeams {
    // Print: appends the report of location `index` built from the window's boxes.
    std::function<void(int index, const AreaBoxes& boxes, const std::string& unitlabel)> print;
    // "?" (helptopic is set to 5 first) and "Change FSClouds Textures".
    std::function<void()> openHelp;
    std::function<void()> openCloudTextures;
};

class Form18 : public QWidget, public Form {
public:
    Form18(AppState& state, Ui& ui, Random& rng, LocationWeatherSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    // Fills the window from location `index` (the route list's highlighted line when Show was
    // clicked); the window keeps that index until it closes. Nothing is filled for an index
    // that is no location.
    void showLocation(int index);
    // The location shown, -1 before a fill.
    int locationIndex() const { return editor_ ? editor_->index() : -1; }
    const LocationEditor* editor() const { return editor_ ? &*editor_ : nullptr; }

    std::array<QLineEdit*, areaBoxCount + 1> Text{};  // Text1 .. Text45 by number
    std::array<QScrollBar*, 28> HScroll{};            // HScroll1 .. HScroll27 by number
    std::array<QLabel*, 37> Label{};                  // the named labels: 18, 19, 28, 29 .. 36
    QPushButton* Command1;                            // OK
    QPushButton* Command2;                            // Change Values
    QPushButton* Command3;                            // &Print
    QPushButton* Command4;                            // ?
    QPushButton* Command5;                            // Change FSClouds Textures

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

private:
    void showBoxes();
    void HScroll_Scroll(int slider, int value);
    void HScroll_Change(int slider, int value);
    // Runs a slider handler; a failure to write the working file is reported, except inside
    // the ordering rule of the tops, which goes on.
    void sliderEvent(const std::function<void()>& event);
    void writeSituation(const PatchSet& patch);

    AppState& state_;
    Random& rng_;
    LocationWeatherSeams& seams_;
    FormRegistry& forms_;
    std::optional<LocationEditor> editor_;
    std::string unitlabel_;
    SliderEvents sliderEvents_;
};

// Registers Form18; the seams must outlive the registry's factories.
void registerLocationWeatherWindow(FormRegistry& forms, AppState& state, Ui& ui, Random& rng,
                                   LocationWeatherSeams& seams);

}  // namespace zr
