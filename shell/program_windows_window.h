// The program's implementation of the windows the main window's commands hand over to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "airports/airport_selection.h"
#include "airports/realweather_selection.h"
#include "airports/route_planning.h"
#include "live/advanced_settings.h"
#include "live/enroute_changes.h"
#include "live/live_loop.h"
#include "live/location_weather_window.h"
#include "live/route_list_window.h"
#include "platform/qt/form_registry.h"
#include "core/app_state.h"
#include "scenery/cloud_texture_choice.h"
#include "scenery/cloud_textures.h"
#include "shell/basic_settings.h"
#include "shell/window_seams.h"
#include "weather/area_generator.h"
#include "weather/direction_picker.h"

namespace zr {

class Clock;
class PrintDocument;
class ProgramStarter;
class Random;
class Ui;

// The services the program's windows share beside the state; the program's own are made
// when none is given.
struct ProgramServices {
    PrintDocument* print = nullptr;      // default: the printer, else a PDF in the program folder
    ProgramStarter* starter = nullptr;   // default: a process of its own
    // default: the live-weather library, loaded from the program folder at its first call
    LiveLink* link = nullptr;
};

// Registers the program's windows and opens them for the commands. Windows and steps that
// are not part of the program yet do nothing when called.
class RealWeatherWindows;

class ProgramWindows final : public Windows,
                             public DirectionPickerSeams,
                             public AirportWindowSeams,
                             public RealWeatherSeams,
                             public BasicSettingsSeams,
                             public AdvancedSettingsSeams,
                             public LiveRunSeams,
                             public RoutePlanningSeams,
                             public RouteListSeams,
                             public EnrouteSeams,
                             public CloudTextureChoiceSeams {
public:
    ProgramWindows(AppState& state, Ui& ui, Random& rng, const Clock& clock, FormRegistry& forms,
                   ProgramServices services = {});
    // Ends a print document still open (the program is ending).
    ~ProgramWindows() override;

    // Main window commands.
    void openUpdateDialog() override;
    void openDirectionPicker() override;
    void generatearea1AndShow() override;
    void openAirportWindow(bool show) override;
    void openRangeDialog() override;
    void openFilePicker() override;
    void openSituationFilePicker() override;
    void schneedeparture() override;
    void placesnowscenery() override;
    void openBasicSettings() override;
    void openAdvancedSettings() override;
    void openSnowOptions() override;
    void openHelp() override;
    void zirraktext() override;
    void switchMoreAreas() override;
    // A new run: closes the area windows and ends a printout an earlier run left open.
    void closeAreaWindows() override;

    // Real-weather window.
    void generatearea2AndShow() override;
    void generatearea3AndShow() override;

    // Airport window.
    void showCreateNewWeather(bool visible) override;
    void printLines(const std::vector<std::string>& lines) override;
    void startRouteFromSituation(AirportWindowView& view) override { routes().beidepaira(view); }
    void selectRouteAirport(AirportWindowView& view, const std::string& selectedLine) override
    {
        routes().selectAirport(view, selectedLine);
    }
    void endSelection(AirportWindowView& view) override { routes().endSelection(view); }
    void showWeatherReport() override;

    // Route planning.
    void locationListChanged() override;
    void unloadAirportWindow() override;

    // Route list Form19.
    void unloadMainWindow() override;
    void showLocationWeather() override;
    // The per-location window Form18, shown anew for the highlighted location.
    void openLocationWeather();
    void closeLocationWeather() override;
    // Ends the printout of the location reports printed so far.
    void endPrintDocument() override;
    void returnToAirportWindow() override;

    // Basic Weather Settings window: the cloud texture switcher with a request.
    bool setcloudtexture(const std::string& request) override;
    // Live window Form17, loaded and shown (after End Selection, or at once in airport
    // setting "a").
    void openLiveWindow() override;
    // The library routines live mode calls (route planning's get_TAS as well).
    LiveLink& liveLink();

    // Live run and en-route changes: the switcher with the request in cloudtexture.
    void setcloudtexture() override;
    void ipenroutechanges(LiveRun& run) override;
    void generatelocation(LiveRun& run) override;
    GeneratedWeather generated() override;
    // openHelp is shared with the main window's commands.

    // The cloud texture switcher as the area-1 generator calls it.
    CloudTextureSwitcher cloudTextureSwitcher();
    // The cloud texture window Form16 (area-1 window, per-location weather window).
    void openCloudTextures();

private:
    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    FormRegistry& forms_;
    std::unique_ptr<PrintDocument> ownPrint_;
    std::unique_ptr<ProgramStarter> ownStarter_;
    PrintDocument* print_;
    ProgramStarter* starter_;
    LiveLink* link_;
    std::unique_ptr<LiveLink> ownLink_;
    RealWeatherWindows* realweather_ = nullptr;
    LocationWeatherSeams locationWeather_;
    std::unique_ptr<RoutePlanning> routes_;  // made at its first use, with the library link
    CloudTextures textures_;

    RoutePlanning& routes();
};

}  // namespace zr
