// What the weather generators read and keep between runs, beside the settings: the current
// weather-area values, the report values, the file shift, the region lookup's state and the
// chosen airports.
#pragma once

#include <string>

#include "weather/climate_regions.h"
#include "weather/situation_file.h"
#include "weather/weather_area.h"

namespace zr {

// The airport data the generators read: names and elevations from the airport window, the
// positions from the distance routine. Empty and zero until airports are chosen.
struct AirportData {
    std::string depname, destname;
    double depelevation = 0;        // metres
    std::string depelevationtext;   // elevation field of the departure line
    std::string destelevationtext;  // elevation field of the destination line; empty counts as 0
    double poslatfs = 0, poslonfs = 0;    // departure FsLatitude / FsLongitude
    double destlatfs = 0, destlonfs = 0;  // destination
};

// What the weather generators read and keep between runs, beside the settings of AppState.
struct WeatherState {
    WeatherAreaValues current;  // the current weather-area values
    ReportValues report;        // decoded report values of a Real Weather run
    SituationState situation;   // filebase
    ClimateRegionState regions; // regioncallcount and the lookup's kept inputs
    AirportData airports;
    int multilayertexture = 0;  // set by the Basic Weather Settings window
};

}  // namespace zr
