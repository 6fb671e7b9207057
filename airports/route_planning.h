// Route planning of live mode: in route mode the airport window's "Select this airport" adds
// locations to the route, each with the weather the route-location generator makes for it,
// stored in the route tables in the units the live loop sends; a route can also start from the
// situation file alone; End Selection hands the route to the live window.
#pragma once

#include <string>
#include <string_view>

#include "airports/airport_selection.h"
#include "core/app_state.h"
#include "core/live_link.h"
#include "weather/route_location_generator.h"

namespace zr {

class Clock;
class Random;
class Ui;

inline constexpr std::string_view duplicateAirportMessage = "You have already created weather for this airport!";
inline constexpr std::string_view duplicateAirportTitle = "Hey!";
inline constexpr std::string_view chooseAnAirportMessage = "HEY! You need to choose an airport!";
inline constexpr std::string_view routeFullMessage =
    "Your route already has 50 locations, as many as ZIRRAK can fly. Please click End Selection!";
inline constexpr std::string_view departureLocationLine = "Departure Airport";
inline constexpr std::string_view previousAirportCaption = "Previous Airport";

// Locations a route may hold: entries 0 to 49, so that an en-route change always finds the
// entry after the last location inside the tables.
inline constexpr int routeLocationLimit = routeEntries - 1;

// The windows the route planning hands over to; the program implements them.
class RoutePlanningSeams {
public:
    virtual ~RoutePlanningSeams() = default;
    // The location list Form19 has a new line: loaded without showing at the first (its load
    // closes the main window), its list shown again.
    virtual void locationListChanged() = 0;
    // Snow scenery around the new airport (run.snowairport is 2).
    virtual void placesnowscenery() = 0;
    virtual void unloadAirportWindow() = 0;
    // The live window Form17, loaded and shown.
    virtual void openLiveWindow() = 0;
};

// The weather just generated, stored into a route entry as the live loop sends it: degrees F,
// feet (Int(metres x 3.28)), eighths (Int(cover / 32)), millibar (Int(word / 16)), the rest as
// generated. The position, elevation, region and the fields the generator writes itself
// (types, levels, visibility text) are left alone.
void storegeneratedweather(const WeatherState& weather, RouteLocation& entry);

class RoutePlanning {
public:
    RoutePlanning(AppState& state, Ui& ui, Random& rng, const Clock& clock, LiveLink& link,
                  RoutePlanningSeams& seams, LocationSeams generator = {})
        : state_(state), ui_(ui), rng_(rng), clock_(clock), link_(link), seams_(seams),
          generator_(std::move(generator))
    {
    }

    // Command3 in live mode ("Select this airport") with the selected list line ("" for none).
    void selectAirport(AirportWindowView& view, const std::string& selectedLine);
    // The route start at the window's load in airport setting "a": the departure and the
    // placeholder location, then the live window.
    void beidepaira(AirportWindowView& view);
    // True (and duplicateairport 1, with the message) when the line is already a location.
    bool pruefeobapschonda(const std::string& selectedLine);
    // The line as the departure values, and the leg from the previous location to it.
    void ipprevious(AirportWindowView& view, const std::string& selectedLine);
    // Command7 ("End Selection").
    void endSelection(AirportWindowView& view);

private:
    // Steps 5 to 9 of a press: the destination row moves up, the new airport comes in, and the
    // departure (first press) and the airport become locations. listLine goes into the list.
    void addLocations(AirportWindowView& view, const std::string& airportLine, const std::string& listLine);
    void addLocation(const AirportRow& row, const std::string& elevationtext, const std::string& listLine,
                     bool header);
    RouteLocation& entry(int index);
    char airportsetting() const;
    void warn(std::string_view text);

    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    LiveLink& link_;
    RoutePlanningSeams& seams_;
    LocationSeams generator_;
};

}  // namespace zr
