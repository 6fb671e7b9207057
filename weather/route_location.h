// One location of a live-mode route with its weather, as the route planning stores it and
// the live loop flies it. Temperatures in degrees F (surface also in C), altitudes and
// layer tops in feet, covers in eighths, pressure in millibar, visibility in statute miles.
#pragma once

#include <array>
#include <string>

namespace zr {

struct RouteLocation {
    std::string nsletter, ewletter;       // "N"/"S", "E"/"W"
    std::string latdeg, latmin, latsec;   // two-digit texts
    std::string londeg, lonmin, lonsec;   // three-digit degrees, two-digit minutes and seconds
    std::string elevationtext;            // metres
    std::string regionname;
    std::string lat, lon;                 // LatString / LonString of the leg target; may be empty

    double surfacetempc2 = 0;
    double surfacetempf = 0;
    double temp1f = 0, temp2f = 0, temp3f = 0;
    double temp1altft = 0, temp2altft = 0, temp3altft = 0;
    double pressuremb = 0;

    double lowerbaseft = 0, lowertopft = 0, lowercoveroctas = 0, lowerdeviation = 0;
    std::string lowertypename;
    double lowerlevel = 0;
    double lowertype = 0;                 // 0..9, 10 for a thunderstorm
    double upperbaseft = 0, uppertopft = 0, uppercoveroctas = 0, upperdeviation = 0;
    std::string uppertypename;
    double upperlevel = 0;
    double uppertype = 0;

    double stormcover = 0, stormintensity = 0;

    double wind0topft = 0, wind0speed = 0, wind0dir = 0, wind0turb = 0, wind0gust = 0;
    double wind1topft = 0, wind1speed = 0, wind1dir = 0, wind1turb = 0, wind1gust = 0;
    double wind2topft = 0, wind2speed = 0, wind2dir = 0, wind2turb = 0, wind2gust = 0;
    double wind3topft = 0, wind3speed = 0, wind3dir = 0, wind3turb = 0, wind3gust = 0;

    double visibilitymiles = 0;           // 0 = unlimited
    std::string visibilitytext;
};

// Index 0 is the departure; en-route changes write the entry after the last location, so a
// route holds at most 50 locations.
inline constexpr int routeEntries = 51;
using RouteTables = std::array<RouteLocation, routeEntries>;

}  // namespace zr
