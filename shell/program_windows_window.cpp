// The program's implementation of the windows the main window's commands hand over to.
#include "shell/program_windows_window.h"

#include "airports/airport_window.h"
#include "airports/range_window.h"
#include "airports/realweather_window.h"
#include "live/advanced_settings_window.h"
#include "live/library_link.h"
#include "live/live_window.h"
#include "live/more_areas_switch.h"
#include "live/route_list_window.h"
#include "platform/print_document.h"
#include "platform/qt/qt_print_document.h"
#include "platform/qt/qt_program_starter.h"
#include "scenery/cloud_texture_window.h"
#include "scenery/snow_options_window.h"
#include "scenery/snow_placement.h"
#include "shell/about_window.h"
#include "shell/basic_settings_window.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/update_dialog_window.h"
#include "weather/area_generator.h"
#include "weather/area_window.h"
#include "weather/direction_picker_window.h"
#include "weather/route_location_generator.h"
#include "weather/other_areas_generator.h"
#include "weather/printed_report.h"

namespace zr {

namespace {

// The airport names and positions the area windows show, from the airport window's choice.
AreaAirportTexts airportTexts(const AirportChoice& c)
{
    // The departure hemispheres come from the distance values but the departure degree, minute and
    // second texts come from the choice; every destination field comes from the distance values.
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
                               ProgramServices services)
    : state_(state), ui_(ui), rng_(rng), clock_(clock), forms_(forms), link_(services.link),
      textures_(state, ui, rng, clock)
{
    // A service passed in is used as given; otherwise this object creates and owns a Qt one. After
    // these lines print_ and starter_ are never null.
    if (!services.print)
        ownPrint_ = std::make_unique<QtPrintDocument>(state_.programfolder, ui_);
    if (!services.starter)
        ownStarter_ = std::make_unique<QtProgramStarter>();
    print_ = services.print ? services.print : ownPrint_.get();
    starter_ = services.starter ? services.starter : ownStarter_.get();

    // Every factory captures this, so this object must outlive every window the registry builds
    // from it.
    forms_.add<Form5>([this] { return new Form5(state_, rng_, clock_, *this, forms_); });
    // The lambdas below capture areas by reference; they rely on the registered area windows
    // staying alive as long as this object.
    AreaWindows& areas = registerAreaWindows(forms_, state_, ui_, rng_, clock_);
    areas.seams.airportTexts = [this] { return airportTexts(state_.airportchoice); };
    areas.seams.openCloudTextures = [this] { openCloudTextures(); };
    // The report inputs are built when Print is pressed, from the state and area values current at
    // that moment.
    areas.seams.print = [this, &areas](int area, const AreaBoxes& boxes) {
        const PrintedReportInputs in = printedReportInputs(state_, areas.values, airportTexts(state_.airportchoice));
        printAreaReport(*print_, areaReport(area, boxes, areas.values.area(area), in));
    };
    areas.seams.openHelp = [this] { openHelp(); };
    registerAirportWindow(forms_, state_, state_.airportchoice, ui_, rng_, clock_, *this);
    forms_.add<Form4>([this] { return new Form4(state_, ui_, *this, *this, forms_); });
    forms_.add<Form20>([this] { return new Form20(state_, ui_, *this, *this, forms_); });
    forms_.add<Form22>([this] { return new Form22(state_, ui_, *this, [this] { placesnowscenery(); }, forms_); });
    // Building the live window calls liveLink, so the library link is created no later than the
    // first showing of Form17.
    forms_.add<Form17>([this] { return new Form17(state_, liveLink(), ui_, rng_, clock_, *this); });
    forms_.add<Form16>([this] { return new Form16(state_, ui_, *this, textures_, *this, forms_); });
    realweather_ = &registerRealWeatherWindows(forms_, state_, ui_, rng_, clock_, *this);
    forms_.add<Form10>([this] { return new Form10(state_, forms_, [this] { openAirportWindow(true); }); });
    forms_.add<Form14>([this] { return new Form14(forms_); });
    forms_.add<Form15>([this] { return new Form15(state_, forms_); });
    forms_.add<Form21>([this] { return new Form21(state_, ui_, *starter_, forms_); });
    registerRouteListWindow(forms_, state_, *this);
    locationWeather_.print = [this, &areas](int index, const AreaBoxes& boxes, const std::string& unitlabel) {
        PrintedReportInputs in = printedReportInputs(state_, areas.values, airportTexts(state_.airportchoice));
        in.unitlabel = unitlabel;
        // at throws when index is outside the live route.
        const bool storm = locationThunderstorm(state_.live.route.at(static_cast<std::size_t>(index)));
        printLocationReport(*print_, state_.run,
                            locationReport(locationReportBoxes(state_, index, boxes), in, storm));
    };
    locationWeather_.openHelp = [this] { openHelp(); };
    locationWeather_.openCloudTextures = [this] { openCloudTextures(); };
    registerLocationWeatherWindow(forms_, state_, ui_, rng_, locationWeather_);
}

ProgramWindows::~ProgramWindows()
{
    // A destructor must not throw, so any failure while ending the print document is swallowed
    // here.
    try {
        print_->endDoc();
    } catch (...) {
        // The program is ending; nothing is left to tell.
    }
}

void ProgramWindows::openUpdateDialog() { forms_.show<Form21>(); }

void ProgramWindows::openRangeDialog() { forms_.show<Form10>(); }

void ProgramWindows::openHelp() { forms_.show<Form15>(); }

void ProgramWindows::zirraktext() { forms_.show<Form14>(); }

void ProgramWindows::printLines(const std::vector<std::string>& lines)
{
    zr::printLines(*print_, lines);
    // The document is ended after each list, so every list goes out as a document of its own.
    print_->endDoc();
}

LiveLink& ProgramWindows::liveLink()
{
    // The library link is made on first use and reused afterwards; when a link was passed in, none
    // is made.
    if (link_ == nullptr) {
        ownLink_ = std::make_unique<LibraryLink>(state_.programfolder, ui_);
        link_ = ownLink_.get();
    }
    return *link_;
}

void ProgramWindows::openLiveWindow() { forms_.show<Form17>(); }

RoutePlanning& ProgramWindows::routes()
{
    // Built once on first use; its location seams carry only the cloud texture switcher.
    if (!routes_) {
        LocationSeams generator;
        generator.setcloudtexture = cloudTextureSwitcher();
        routes_ = std::make_unique<RoutePlanning>(state_, ui_, rng_, clock_, liveLink(), *this, generator);
    }
    return *routes_;
}

void ProgramWindows::openDirectionPicker() { forms_.show<Form5>(); }

void ProgramWindows::generatearea1AndShow()
{
    // Only area 1 receives the cloud texture switcher; areas 2 and 3 are generated without it.
    generatearea1(state_, rng_, clock_, cloudTextureSwitcher());
    showarea1(forms_);
}

void ProgramWindows::generatearea2AndShow()
{
    generatearea2(state_, rng_, clock_);
    showarea2(forms_);
}

void ProgramWindows::generatearea3AndShow()
{
    generatearea3(state_, rng_, clock_);
    showarea3(forms_);
}

void ProgramWindows::openFilePicker() { realweather_->openFilePicker(pickerModeFor(state_)); }

void ProgramWindows::openSituationFilePicker()
{
    // pickermode is reset to 0 before the picker opens in situation-file mode.
    state_.pickermode = 0;
    realweather_->openFilePicker(PickerMode::SituationFile);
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

void ProgramWindows::closeAreaWindows()
{
    zr::closeAreaWindows(forms_);
    // Closing the area windows also ends the print document, so the area reports printed so far go
    // out together.
    print_->endDoc();
}

void ProgramWindows::showWeatherReport()
{
    // show makes the list visible, while locationListChanged only loads it; both refresh the list
    // so its contents are current either way.
    Form19& list = forms_.show<Form19>();
    list.refresh();
}

void ProgramWindows::locationListChanged()
{
    Form19& list = forms_.load<Form19>();
    list.refresh();
}

void ProgramWindows::unloadAirportWindow() { forms_.unload<Form3>(); }

void ProgramWindows::unloadMainWindow() { forms_.unload<Form1>(); }

void ProgramWindows::showLocationWeather()
{
    forms_.hide<Form3>();
    openLocationWeather();
}

void ProgramWindows::openLocationWeather()
{
    // Every Show is a new showing of the window, for the location highlighted now: its
    // Change Values and Print work once more.
    forms_.unload<Form18>();
    forms_.show<Form18>().showLocation(state_.live.selectedlocation);
}

void ProgramWindows::closeLocationWeather() { forms_.unload<Form18>(); }

void ProgramWindows::endPrintDocument() { endLocationReports(*print_, state_.run); }

void ProgramWindows::returnToAirportWindow()
{
    Form3* airports = forms_.find<Form3>();
    // find gives null when the airport window is not loaded; then nothing happens.
    if (!airports)
        return;
    AirportWindowView& view = airports->selection().view();
    // The two commands are disabled in the view before refresh shows the view in the window.
    view.command3Enabled = false;
    view.command8Enabled = false;
    airports->refresh();
    forms_.show<Form3>();
}

void ProgramWindows::showCreateNewWeather(bool visible)
{
    // Does nothing when the main window is not loaded.
    if (Form1* main = forms_.find<Form1>())
        main->showCreateNewWeather(visible);
}

void ProgramWindows::schneedeparture() { zr::schneedeparture(state_, ui_); }

void ProgramWindows::placesnowscenery() { zr::placesnowscenery(state_, ui_); }

void ProgramWindows::openSnowOptions() { forms_.show<Form22>(); }

void ProgramWindows::switchMoreAreas()
{
    // The switch reports the new live mode through this callback, which updates the main window's
    // lamp and commands when that window exists.
    zr::switchMoreAreas(state_, ui_, *this, [this](bool on) {
        if (Form1* main = forms_.find<Form1>())
            main->showLiveMode(on);
    });
}

CloudTextureSwitcher ProgramWindows::cloudTextureSwitcher()
{
    // The switcher discards the boolean result of setcloudtexture and captures this, so it must
    // not be called after this object is gone.
    return [this](const std::string& texture) { textures_.setcloudtexture(texture); };
}

bool ProgramWindows::setcloudtexture(const std::string& request) { return textures_.setcloudtexture(request); }

void ProgramWindows::setcloudtexture() { textures_.setcloudtexture(); }

void ProgramWindows::openCloudTextures() { forms_.show<Form16>(); }

void ProgramWindows::ipenroutechanges(LiveRun& run) { zr::ipenroutechanges(run, *this); }

// An en-route change: the route-location generator for the aircraft's position; with FSClouds
// textures it ends with the two fades of this run.
void ProgramWindows::generatelocation(LiveRun& run)
{
    LocationSeams seams;
    seams.setcloudtexture = cloudTextureSwitcher();
    // The fades capture run by reference, so these seams are valid only during the
    // generatelocation call below.
    seams.swapcloud1layer = [this, &run] { zr::swapcloud1layer(run, *this); };
    seams.swapcloud2layer = [this, &run] { zr::swapcloud2layer(run, *this); };
    zr::generatelocation(state_, rng_, clock_, run.link(), seams);
}

GeneratedWeather ProgramWindows::generated() { return generatedWeather(state_.weather); }

}  // namespace zr
