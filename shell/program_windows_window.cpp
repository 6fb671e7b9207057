// The program's implementation of the windows the main window's commands hand over to.
#include "shell/program_windows_window.h"

#include "airports/airport_window.h"
#include "live/advanced_settings_window.h"
#include "live/library_link.h"
#include "live/live_window.h"
#include "live/more_areas_switch.h"
#include "scenery/cloud_texture_window.h"
#include "scenery/snow_options_window.h"
#include "scenery/snow_placement.h"
#include "shell/basic_settings_window.h"
#include "shell/main_window.h"
#include "weather/area_generator.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"

namespace zr {

namespace {

// The airport names and positions the area windows show, from the airport window's choice.
AreaAirportTexts airportTexts(const AirportChoice& c)
{
    const DistanceValues& d = c.distance;
    AreaAirportTexts t;
    t.departuretitle = c.departuretitle;
    t.destinationtitle = c.destinationtitle;
    t.departureline = c.departureline;
    t.destinationline = c.destinationline;
    t.deplathemi = d.deplathemi;
    t.deplatdegtext = c.deplatdegtext;
    t.deplatmintext = c.deplatmintext;
    t.deplatsectext = c.deplatsectext;
    t.deplonhemi = d.deplonhemi;
    t.deplondegtext = c.deplondegtext;
    t.deplonmintext = c.deplonmintext;
    t.deplonsectext = c.deplonsectext;
    t.destlathemi = d.destlathemi;
    t.destlatdegtext = d.destlatdegtext;
    t.destlatmintext = d.destlatmintext;
    t.destlatsectext = d.destlatsectext;
    t.destlonhemi = d.destlonhemi;
    t.destlondegtext = d.destlondegtext;
    t.destlonmintext = d.destlonmintext;
    t.destlonsectext = d.destlonsectext;
    return t;
}

}  // namespace

ProgramWindows::ProgramWindows(AppState& state, Ui& ui, Random& rng, const Clock& clock, FormRegistry& forms,
                               LiveLink* link)
    : state_(state), ui_(ui), rng_(rng), clock_(clock), forms_(forms), link_(link), textures_(state, ui, rng, clock)
{
    forms_.add<Form5>([this] { return new Form5(state_, rng_, clock_, *this, forms_); });
    AreaWindows& areas = registerAreaWindows(forms_, state_, ui_, rng_, clock_);
    areas.seams.airportTexts = [this] { return airportTexts(state_.airportchoice); };
    areas.seams.openCloudTextures = [this] { openCloudTextures(); };
    registerAirportWindow(forms_, state_, state_.airportchoice, ui_, rng_, clock_, *this);
    forms_.add<Form4>([this] { return new Form4(state_, ui_, *this, *this, forms_); });
    forms_.add<Form20>([this] { return new Form20(state_, ui_, *this, *this, forms_); });
    forms_.add<Form22>([this] { return new Form22(state_, ui_, *this, [this] { placesnowscenery(); }, forms_); });
    forms_.add<Form17>([this] { return new Form17(state_, liveLink(), ui_, rng_, clock_, *this); });
    forms_.add<Form16>([this] { return new Form16(state_, ui_, *this, textures_, *this, forms_); });
}

ProgramWindows::~ProgramWindows() = default;

LiveLink& ProgramWindows::liveLink()
{
    if (link_ == nullptr) {
        ownLink_ = std::make_unique<LibraryLink>(state_.programfolder, ui_);
        link_ = ownLink_.get();
    }
    return *link_;
}

void ProgramWindows::openLiveWindow() { forms_.show<Form17>(); }

void ProgramWindows::openDirectionPicker() { forms_.show<Form5>(); }

void ProgramWindows::generatearea1AndShow()
{
    generatearea1(state_, rng_, clock_, cloudTextureSwitcher());
    showarea1(forms_);
}

void ProgramWindows::openAirportWindow(bool show)
{
    if (show)
        forms_.show<Form3>();
    else
        forms_.load<Form3>();
}

void ProgramWindows::openBasicSettings() { forms_.show<Form4>(); }

void ProgramWindows::openAdvancedSettings() { forms_.show<Form20>(); }

void ProgramWindows::closeAreaWindows() { zr::closeAreaWindows(forms_); }

void ProgramWindows::showCreateNewWeather(bool visible)
{
    if (Form1* main = forms_.find<Form1>())
        main->showCreateNewWeather(visible);
}

void ProgramWindows::schneedeparture() { zr::schneedeparture(state_, ui_); }

void ProgramWindows::placesnowscenery() { zr::placesnowscenery(state_, ui_); }

void ProgramWindows::openSnowOptions() { forms_.show<Form22>(); }

void ProgramWindows::switchMoreAreas()
{
    if (std::optional<bool> on = zr::switchMoreAreas(state_, ui_, *this))
        if (Form1* main = forms_.find<Form1>())
            main->showLiveMode(*on);
}

CloudTextureSwitcher ProgramWindows::cloudTextureSwitcher()
{
    return [this](const std::string& texture) { textures_.setcloudtexture(texture); };
}

bool ProgramWindows::setcloudtexture(const std::string& request) { return textures_.setcloudtexture(request); }

void ProgramWindows::setcloudtexture() { textures_.setcloudtexture(); }

void ProgramWindows::openCloudTextures() { forms_.show<Form16>(); }

void ProgramWindows::ipenroutechanges(LiveRun& run) { zr::ipenroutechanges(run, *this); }

// The route-location generator is not part of the program yet: until it is, an en-route
// change makes no new weather.
void ProgramWindows::generatelocation(LiveRun& /*run*/) {}

// The route-location generator leaves its results in the current weather-area values, in
// the units of a location (metres, covers up to 256, degrees C, 1/16 mb, statute miles).
GeneratedWeather ProgramWindows::generated()
{
    const WeatherAreaValues& v = state_.weather.current;
    GeneratedWeather g;
    g.lowerbase = v.lowerbase;
    g.lowertop = v.lowertop;
    g.lowercover = v.lowercover;
    g.upperbase = v.upperbase;
    g.uppertop = v.uppertop;
    g.uppercover = v.uppercover;
    g.visibility = v.visibility;
    g.windspeed0area1 = v.windspeed0area1;
    g.surfacetemp = v.surfacetemp;
    g.temp1alt = v.temp1alt;
    g.temp1 = v.temp1;
    g.temp2 = v.temp2;
    g.temp3 = v.temp3;
    g.pressure = v.pressure;
    return g;
}

}  // namespace zr
