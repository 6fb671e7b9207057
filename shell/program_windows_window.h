// The program's implementation of the windows the main window's commands hand over to.
#pragma once

#include <string>
#include <vector>

#include "airports/airport_selection.h"
#include "airports/route_planning.h"
#include "core/app_state.h"
#include "live/live_link.h"
#include "live/route_list_window.h"
#include "platform/qt/form_registry.h"
#include "shell/window_seams.h"
#include "weather/direction_picker.h"

namespace zr {

class Clock;
class Random;
class Ui;

// Registers the program's windows and opens them for the commands. Windows and steps that
// are not part of the program yet do nothing when called.
class ProgramWindows final : public Windows,
                             public DirectionPickerSeams,
                             public AirportWindowSeams,
                             public RoutePlanningSeams,
                             public RouteListSeams {
public:
    // link: the live-weather library, asked by the route planning's generator.
    ProgramWindows(AppState& state, Ui& ui, Random& rng, const Clock& clock, FormRegistry& forms, LiveLink& link);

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

    // Airport window.
    void showCreateNewWeather(bool visible) override;
    void printLines(const std::vector<std::string>& /*lines*/) override {}
    void startRouteFromSituation(AirportWindowView& view) override { routes_.beidepaira(view); }
    void selectRouteAirport(AirportWindowView& view, const std::string& selectedLine) override
    {
        routes_.selectAirport(view, selectedLine);
    }
    void endSelection(AirportWindowView& view) override { routes_.endSelection(view); }
    void showWeatherReport() override;

    // Route planning.
    void locationListChanged() override;
    void unloadAirportWindow() override;
    // The live window Form17 (not part of the program yet).
    void openLiveWindow() override {}

    // Route list Form19.
    void unloadMainWindow() override;
    void showLocationWeather() override;
    // The per-location window Form18 and the print document (not part of the program yet).
    void openLocationWeather() {}
    void closeLocationWeather() override {}
    void endPrintDocument() override {}
    void returnToAirportWindow() override;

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
    RoutePlanning routes_;
};

}  // namespace zr
