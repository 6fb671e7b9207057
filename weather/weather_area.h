// The current weather-area values a generator fills for the area it works on, and the
// values decoded from a real-weather report for each area.
#pragma once

#include <array>
#include <string>

namespace zr {

// Filled by the area generators; read by the area windows, the printed report and live mode.
struct WeatherAreaValues {
    double weatherhour = 0;    // hours (with fraction for system time)
    double weatherminute = 0;  // minutes
    std::string regionname = " ";
    double seasonindex = 0;        // SeasonByte, set when the season comes from the date
    double basetemperature = 0;    // degrees C
    double surfacetemp = 0;        // TempByte
    double temp1alt = 0, temp2alt = 0, temp3alt = 0;  // metres
    double temp1 = 0, temp2 = 0, temp3 = 0;           // TempByte
    double groundelevation = 0;    // metres
    std::string cloudmode;         // "a", "b" or "c"; kept from one generation to the next
    int lowertype = 0, uppertype = 0;
    std::string lowertypename, uppertypename;
    std::string cloudtexture;
    int fscloudstype = 0;
    std::string coverword;
    double lowerbase = 0, lowertop = 0, upperbase = 0, uppertop = 0;  // metres, 0 = no layer
    double lowerthickness = 0, upperthickness = 0;
    double lowercover = 0, uppercover = 0;  // CoverByte
    double lowerdeviation = 0, upperdeviation = 0;  // drawn 0..99 (the record gets 0 in some cloud modes)
    int thunderstorm = 0;
    double stormtop = 0, stormcover = 0, stormintensity = 0;
    double pressure = 0;  // PressureWord
    double wind0dirbyte = 0, wind1dirbyte = 0, wind2dirbyte = 0, wind3dirbyte = 0;
    double windspeed0area1 = 0, windspeed1area1 = 0, windspeed2area1 = 0, windspeed3area1 = 0;  // knots
    double wind0turb = 0, wind1turb = 0, wind2turb = 0, wind3turb = 0;  // TurbulenceByte
    double wind0gustdraw = 0, wind1gust = 0, wind2gust = 0, wind3gust = 0;  // above 50 gusty
    int visibilityindex = 0;  // VisibilityStep
    double visibility = 0;    // VisibilityWord
    std::string visibilitytext;
};

// The report values of one weather area (rwlowerbase1 .. rwtemperature1 for area 1).
struct AreaReport {
    double rwlowerbase = 0, rwupperbase = 0;    // metres above ground
    double rwlowercover = 0, rwuppercover = 0;  // CoverByte
    double rwwindlo = 0, rwwindhi = 0;          // low and high byte of the wind DirectionWord
    double rwwindangle = 0;                     // DirectionWord value: Int(degrees x 182.04)
    double rwwindspeed = 0;                     // knots
    double rwvisclass = 0;                      // VisibilityStep index
    double rwpressure = 0;                      // PressureWord
    double rwtemperature = 0;                   // degrees C
};

struct ReportValues {
    std::array<AreaReport, 3> areas;
    std::string rwhour, rwminute;  // two-digit texts
    AreaReport& area(int n) { return areas.at(static_cast<std::size_t>(n - 1)); }
    const AreaReport& area(int n) const { return areas.at(static_cast<std::size_t>(n - 1)); }
};

}  // namespace zr
