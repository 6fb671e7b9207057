// The program's implementation of the windows the main window's commands hand over to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "airports/airport_selection.h"
#include "live/advanced_settings.h"
#include "live/enroute_changes.h"
#include "live/live_loop.h"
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
class Random;
class Ui;

// Registers the program's windows and opens them for the commands. Windows and steps that
// are not part of the program yet do nothing when called.
class ProgramWindows final : public Windows,
                             public DirectionPickerSeams,
                             public AirportWindowSeams,
                             public BasicSettingsSeams,
                             public AdvancedSettingsSeams,
                             public LiveRunSeams,
                             public EnrouteSeams,
                             public CloudTextureChoiceSeams {
public:
    // link: the live-weather library's routines; without one the program's own LibraryLink
    // (loading the library from the program folder at its first call) is made when first needed.
    ProgramWindows(AppState& state, Ui& ui, Random& rng, const Clock& clock, FormRegistry& forms,
                   LiveLink* link = nullptr);
    ~ProgramWindows() override;

    // Main window commands.
    void openUpdateDialog() override {}
    void openDirectionPicker() override;
    void generatearea1AndShow() override;
    void openAirportWindow(bool show) override;
    void openRangeDialog() override {}
    void openFilePicker() override {}
    void schneedeparture() override;
    void placesnowscenery() override;
    void openBasicSettings() override;
    void openAdvancedSettings() override;
    void openSnowOptions() override;
    void openHelp() override {}
    void zirraktext() override {}
    void switchMoreAreas() override;
    void closeAreaWindows() override;

    // Airport window.
    void showCreateNewWeather(bool visible) override;
    void printLines(const std::vector<std::string>& /*lines*/) override {}
    void startRouteFromSituation(AirportWindowView& /*view*/) override {}
    void selectRouteAirport(AirportWindowView& /*view*/, const std::string& /*selectedLine*/) override {}
    void endSelection(AirportWindowView& /*view*/) override {}
    void showWeatherReport() override {}

    // Basic Weather Settings window: the cloud texture switcher with a request.
    bool setcloudtexture(const std::string& request) override;
    // Live window Form17, loaded and shown (after End Selection, or at once in airport
    // setting "a").
    void openLiveWindow();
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
    CloudTextures& cloudTextures() { return textures_; }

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
    LiveLink* link_;
    std::unique_ptr<LiveLink> ownLink_;
    CloudTextures textures_;
};

}  // namespace zr
