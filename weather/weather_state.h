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
    double destelevation = 0;             // metres
    std::string destlat, destlon;         // destination LatString / LonString
    int depheadinggiven = 0;              // 1 when the departure line has a heading
    double depheadingbyte = 0;            // high byte of the departure heading's DirectionWord
    // Spread of the two positions and the distance, from the distance routine.
    double latdiff = 0, londiff = 0;  // absolute differences in file units
    double areaextent = 0;
    int distancekm = 0;
};

// The direction picker's choices and the corner offsets of weather areas 2 and 3 it drew;
// kept until the next OK of the picker (also after the window is closed).
struct DirectionPickerState {
    std::string pickerdirection;  // "1".."8" = North, NE, East, SE, South, SW, West, NW; empty until chosen
    std::string pickerdistance;   // "a" close, "b" far, "c" very far; empty until chosen
    double nsbase = 0;            // metres
    double ewbase = 0;            // longitude steps
    // Latitude offsets in FsLatitude metres (north positive), longitude offsets in steps of
    // 1/256 of a circle (east positive); "near" is the first corner, "far" the second.
    double nearlat2 = 0, farlat2 = 0, nearlon2 = 0, farlon2 = 0;
    double nearlat3 = 0, farlat3 = 0, nearlon3 = 0, farlon3 = 0;
};

// What the generators of weather areas 2 and 3 keep under names of their own (the other
// values of the area they generate are in the current weather-area values; area 1's names
// there keep area 1's values).
struct OtherAreasValues {
    double windspeed0area2 = 0, windspeed1area2 = 0, windspeed2area2 = 0, windspeed3area2 = 0;  // knots
    double windspeed0area3 = 0, windspeed1area3 = 0, windspeed2area3 = 0, windspeed3area3 = 0;
    double wind0gustdraw2 = 0, wind0gustdraw3 = 0;  // surface gust draws (above 50 gusty)
    std::string visibilitytext2, visibilitytext3;
    std::string lowertypename23, uppertypename23;  // display names of the area generated last
    std::string coverword2, coverword3;            // "clr" .. "ovc" of each area's lower type
    double areawidth2 = 0, areawidth3 = 0;         // header widths
};

// What the route-location generator keeps under names of its own (the other values of the
// location it makes are in the current weather-area values, in the units that generator uses).
struct LocationValues {
    double wind0dir = 0, wind1dir = 0, wind2dir = 0, wind3dir = 0;  // degrees
    double wind0top = 0, wind1top = 0, wind2top = 0, wind3top = 0;  // metres
    int wind0gust = 0, wind1gust = 0, wind2gust = 0, wind3gust = 0;  // 0 steady, 1 gusty
    std::string uppertexture;          // texture name of the upper type
    int stnhour = 0, stnminute = 0;    // the hour and minute written into the working file
    // The previous generation's clouds, for the next texture fade.
    double prevlowerbase = 0, prevlowertop = 0, prevupperbase = 0, prevuppertop = 0;  // metres
    double prevlowercover = 0, prevuppercover = 0;  // multiples of 32, full 256
    std::string prevlowertexture, prevuppertexture;
};

// What the weather generators read and keep between runs, beside the settings of AppState.
struct WeatherState {
    WeatherAreaValues current;  // the current weather-area values
    ReportValues report;        // decoded report values of a Real Weather run
    SituationState situation;   // filebase
    ClimateRegionState regions; // regioncallcount and the lookup's kept inputs
    AirportData airports;
    DirectionPickerState picker;
    OtherAreasValues otherareas;
    LocationValues location;
    int multilayertexture = 0;  // set by the Basic Weather Settings window
};

}  // namespace zr
