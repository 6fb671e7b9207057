// The program's implementation of the windows the main window's commands hand over to.
#pragma once

#include <string>
#include <vector>

#include "airports/airport_selection.h"
#include "platform/qt/form_registry.h"
#include "core/app_state.h"
#include "shell/window_seams.h"
#include "weather/direction_picker.h"

namespace zr {

class Clock;
class Random;
class Ui;

// Registers the program's windows and opens them for the commands. Windows and steps that
// are not part of the program yet do nothing when called.
class ProgramWindows final : public Windows, public DirectionPickerSeams, public AirportWindowSeams {
public:
    ProgramWindows(AppState& state, Ui& ui, Random& rng, const Clock& clock, FormRegistry& forms);

    // Main window commands.
    void openUpdateDialog() override {}
    void openDirectionPicker() override;
    void generatearea1AndShow() override;
    void openAirportWindow(bool show) override;
    void openRangeDialog() override {}
    void openFilePicker() override {}
    void schneedeparture() override {}
    void placesnowscenery() override {}
    void openBasicSettings() override {}
    void openAdvancedSettings() override {}
    void openSnowOptions() override {}
    void openHelp() override {}
    void zirraktext() override {}
    void switchMoreAreas() override {}
    void closeAreaWindows() override;
    // The file picker Form7 is not part of the program yet: openFilePicker does nothing.
    bool hasFilePicker() const override { return false; }

    // Airport window.
    void showCreateNewWeather(bool visible) override;
    void printLines(const std::vector<std::string>& /*lines*/) override {}
    void startRouteFromSituation(AirportWindowView& /*view*/) override {}
    void selectRouteAirport(AirportWindowView& /*view*/, const std::string& /*selectedLine*/) override {}
    void endSelection(AirportWindowView& /*view*/) override {}
    void showWeatherReport() override {}

    AppState& state() { return state_; }
    Ui& ui() { return ui_; }
    Random& rng() { return rng_; }
    const Clock& clock() const { return clock_; }
    FormRegistry& forms() { return forms_; }

private:
    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    FormRegistry& forms_;
};

}  // namespace zr
