/*
 * Builds the live-mode route one airport at a time. Each accepted selection splits the airport
 * line into the window's rows, runs the route-location generator, and copies the generated weather
 * into the next route table entry in the units the live loop sends. selectAirport guards route
 * size, duplicates and unusable lines before addLocations does the work; the first press also
 * makes the departure a location, so it adds two entries where later presses add one.
 * airportchoice.routecount names the entry being filled and rises only after that entry is stored.
 */
#include "airports/route_planning.h"

#include "airports/airport_line.h"
#include "airports/distance.h"
#include "core/app_config.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "weather/climate_regions.h"
#include "weather/units.h"

namespace zr {

namespace {

double feet(double metres) { return Int(metres * feetPerMetre); }

// Letters and parts of a location's position from a row of the window's boxes.
void takePosition(RouteLocation& e, const AirportRow& row)
{
    e.nsletter = row.latLetter;
    e.latdeg = row.latDeg;
    e.latmin = row.latMin;
    e.latsec = row.latSec;
    e.ewletter = row.lonLetter;
    e.londeg = row.lonDeg;
    e.lonmin = row.lonMin;
    e.lonsec = row.lonSec;
}

}  // namespace

// Temperatures, clouds, wind speeds and turbulence come from the current area values, while wind
// tops, directions and gusts come from the location values; surfacetempc2 keeps the unconverted
// surface temperature beside the Fahrenheit one.
void storegeneratedweather(const WeatherState& weather, RouteLocation& e)
{
    const WeatherAreaValues& v = weather.current;
    const LocationValues& l = weather.location;
    e.surfacetempc2 = v.surfacetemp;
    e.surfacetempf = fahrenheitShown(v.surfacetemp);
    e.temp1f = fahrenheitShown(v.temp1);
    e.temp2f = fahrenheitShown(v.temp2);
    e.temp3f = fahrenheitShown(v.temp3);
    e.temp1altft = feet(v.temp1alt);
    e.temp2altft = feet(v.temp2alt);
    e.temp3altft = feet(v.temp3alt);
    e.pressuremb = Int(pressureMillibar(v.pressure));

    e.lowerbaseft = feet(v.lowerbase);
    e.lowertopft = feet(v.lowertop);
    e.lowercoveroctas = coverOctas(v.lowercover);
    e.lowerdeviation = v.lowerdeviation;
    e.lowertypename = v.lowertypename;
    e.upperbaseft = feet(v.upperbase);
    e.uppertopft = feet(v.uppertop);
    e.uppercoveroctas = coverOctas(v.uppercover);
    e.upperdeviation = v.upperdeviation;
    e.uppertypename = v.uppertypename;
    e.stormcover = v.stormcover;
    e.stormintensity = v.stormintensity;

    e.wind0topft = feet(l.wind0top);
    e.wind0speed = v.windspeed0area1;
    e.wind0dir = l.wind0dir;
    e.wind0turb = v.wind0turb;
    e.wind0gust = l.wind0gust;
    e.wind1topft = feet(l.wind1top);
    e.wind1speed = v.windspeed1area1;
    e.wind1dir = l.wind1dir;
    e.wind1turb = v.wind1turb;
    e.wind1gust = l.wind1gust;
    e.wind2topft = feet(l.wind2top);
    e.wind2speed = v.windspeed2area1;
    e.wind2dir = l.wind2dir;
    e.wind2turb = v.wind2turb;
    e.wind2gust = l.wind2gust;
    e.wind3topft = feet(l.wind3top);
    e.wind3speed = v.windspeed3area1;
    e.wind3dir = l.wind3dir;
    e.wind3turb = v.wind3turb;
    e.wind3gust = l.wind3gust;

    e.visibilitymiles = v.visibility;
}

char RoutePlanning::airportsetting() const
{
    const std::string& s = state_.settings.airportsetting;
    // An empty setting reads as a space, so every 'c' check below fails.
    return s.empty() ? ' ' : s[0];
}

void RoutePlanning::warn(std::string_view text) { ui_.msgBox(std::string(text), Buttons::Ok, Icon::Exclamation); }

// at throws std::out_of_range outside the route tables; selectAirport checks the count before any
// entry is taken.
RouteLocation& RoutePlanning::entry(int index) { return state_.live.route.at(static_cast<std::size_t>(index)); }

bool RoutePlanning::pruefeobapschonda(const std::string& selectedLine)
{
    const AirportChoice& c = state_.airportchoice;
    const auto& lines = state_.live.locationlines;
    // Only the first routecount list lines are compared, also bounded by the list length, and the
    // whole line text must match.
    for (int i = 0; i < c.routecount && i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)] == selectedLine) {
            ui_.msgBox(std::string(duplicateAirportMessage), Buttons::Ok, Icon::Information,
                       std::string(duplicateAirportTitle));
            state_.live.duplicateairport = 1;
            return true;
        }
    }
    return false;
}

void RoutePlanning::ipprevious(AirportWindowView& view, const std::string& selectedLine)
{
    AirportChoice& c = state_.airportchoice;
    c.departureline = selectedLine;
    AirportRow valuesOnly;  // the departure values change, not the departure boxes
    // splitDeparture fills a scratch row that is discarded, so only the choice's departure values
    // and distance inputs change.
    splitDeparture(state_.settings, c, valuesOnly, selectedLine);
    ipentfernungsberechnung(c.distance);
    showLegDistance(c, view);
}

void RoutePlanning::addLocation(const AirportRow& row, const std::string& elevationtext, const std::string& listLine,
                                bool header)
{
    AirportChoice& c = state_.airportchoice;
    RouteLocation& e = entry(c.routecount);
    takePosition(e, row);
    e.elevationtext = elevationtext;
    e.regionname = regionforwaypoint(e.nsletter, e.ewletter, e.latdeg, e.londeg);
    // The region goes into the current weather values before generatelocation, so the generated
    // weather follows this location's region.
    state_.weather.current.regionname = e.regionname;
    if (header)
        state_.run.writestnheader = 1;
    generatelocation(state_, rng_, clock_, link_, generator_);
    state_.live.locationlines.push_back(listLine);
    seams_.locationListChanged();
    // Stored after generation, from the values it just wrote.
    storegeneratedweather(state_.weather, e);
    // Raised last, so the next call's entry(c.routecount) is the following free entry.
    ++c.routecount;
}

void RoutePlanning::addLocations(AirportWindowView& view, const std::string& airportLine, const std::string& listLine)
{
    AirportChoice& c = state_.airportchoice;
    LiveState& live = state_.live;
    const bool first = c.routecount == 0;
    if (first) {
        // A new route: nothing of an earlier one is left in the tables or the list.
        live.route = RouteTables{};
        live.locationlines.clear();
        live.selectedlocation = -1;
    } else {
        ipprevious(view, airportLine);
    }

    view.label7Visible = true;
    if (!first) {
        view.Label5 = previousAirportCaption;
        // On later presses the old destination row becomes the departure row before
        // splitDestination overwrites the destination row.
        view.departure = view.destination;
    }
    splitDestination(state_.settings, c, view.destination, airportLine);
    // The position texts go into the entry about to be made, before the departure is added:
    // the first press leaves them in entry 0 and entry 1 without any.
    entry(c.routecount).lat = c.distance.destlat;
    entry(c.routecount).lon = c.distance.destlon;

    if (first) {
        // First press only: the first leg's distance, then the departure as entry 0 with the
        // station header flag and a fixed list line; the destination then takes entry 1.
        computeDistance(state_, c, view);
        view.departure.elevation = shownElevation(state_.settings, shownNumber(c.distance.depelevation));
        addLocation(view.departure, shownNumber(c.distance.depelevation), std::string(departureLocationLine), true);
    } else {
        updateAirportData(c, state_.weather.airports);
    }
    addLocation(view.destination, c.distance.destelevationtext, listLine, false);
}

void RoutePlanning::selectAirport(AirportWindowView& view, const std::string& selectedLine)
{
    AirportChoice& c = state_.airportchoice;
    LiveState& live = state_.live;
    live.duplicateairport = 0;
    state_.run.snowairport = 0;
    // The first press adds two locations, every later one one.
    if (c.routecount + (c.routecount == 0 ? 2 : 1) > routeLocationLimit) {
        // Example, if the limit is 50: a count of 49 still takes one press (49 + 1 = 50), a count
        // of 50 is refused, and an empty route needs room for 2.
        warn(routeFullMessage);
        return;
    }

    bool added = false;
    // Short-circuit: on an empty route the duplicate check is never run, so its message cannot
    // appear.
    if (c.routecount == 0 || !pruefeobapschonda(selectedLine)) {
        // Setting 'c' refills the departure row from the situation file on each accepted press,
        // before the line is checked for emptiness.
        if (airportsetting() == 'c')
            departureFromSituation(state_, c, view.departure);
        view.Text2 = selectedLine;
        c.destinationline = view.Text2;
        if (view.Text2.empty()) {
            warn(noDestinationMessage);
            return;
        }
        // Text2 and destinationline are already set when a faulty line stops here, but no location
        // has been added.
        if (airportLineFault(selectedLine) != AirportLineFault::None) {
            warn(unusableAirportMessage(selectedLine));
            return;
        }
        addLocations(view, selectedLine, selectedLine);
        added = true;
    }

    // Also reached after a duplicate, when destinationline still holds an earlier airport, so
    // Command8 stays enabled.
    if (!c.destinationline.empty())
        view.command8Enabled = true;
    if (!added)
        return;
    // firstlegdistance is taken only by the first added location in setting 'c'; firstlegset stays
    // 1 from then on.
    if (c.firstlegset == 0 && airportsetting() == 'c')
        live.firstlegdistance = c.legdistance;
    c.firstlegset = 1;
    // Each added airport with snow density above zero marks snowairport 2 and then asks for snow
    // scenery.
    if (state_.settings.snowdensity.value() > 0) {
        state_.run.snowairport = 2;
        seams_.placesnowscenery();
    }
}

void RoutePlanning::beidepaira(AirportWindowView& view)
{
    AirportChoice& c = state_.airportchoice;
    state_.live.duplicateairport = 0;
    state_.run.snowairport = 0;
    // Setting 'a' start: the departure comes from the situation file and the placeholder line is
    // the destination, with an empty list line.
    departureFromSituation(state_, c, view.departure);
    view.Text2 = std::string(placeholderAirportLine);
    c.destinationline = view.Text2;
    // Nothing is selected at load: location 1's list line is empty.
    addLocations(view, view.Text2, "");
    // Set here so that a later first-leg check in selectAirport finds it already set.
    c.firstlegset = 1;
    state_.live.selectionended = 1;
    seams_.openLiveWindow();
}

void RoutePlanning::endSelection(AirportWindowView& view)
{
    // Without a destination name, both commands are enabled again so an airport can still be
    // picked.
    if (view.destination.name.empty()) {
        warn(chooseAnAirportMessage);
        view.command3Enabled = true;
        view.command8Enabled = true;
        return;
    }
    // The configuration is written before the airport window is unloaded, and the live window
    // opens last.
    writeconfig(state_, ui_);
    state_.live.selectionended = 1;
    seams_.unloadAirportWindow();
    seams_.openLiveWindow();
}

}  // namespace zr
