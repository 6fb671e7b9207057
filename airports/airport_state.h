// What the airport window keeps of the chosen airports, for itself and for the windows and
// generators that follow it: the chosen lines, their fields, the distance values and the
// titles taken on OK.
#pragma once

#include <string>

#include "airports/distance.h"

namespace zr {

struct AirportChoice {
    // The distance routine's inputs (deplat, deplon, elevations, depheading, destlat, destlon)
    // and everything it computes from them.
    DistanceValues distance;

    std::string departureline, destinationline;  // the chosen AirportLine texts
    std::string depname, depatis;
    std::string destname, destatis, destheading;
    // Text parts of the departure position (from the line, or from the situation file).
    std::string deplatdegtext, deplatmintext, deplatsectext;
    std::string deplondegtext, deplonmintext, deplonsectext;
    std::string departuretitle, destinationtitle;  // the names shown when OK was pressed

    int legdistance = 0;       // km, copied from distancekm after every computation
    int legdistancemiles = 0;  // Int(legdistance / 1.609)

    int randomtries = 0;  // redraws of the destination in the current press
    int firstlegset = 0;  // route mode: the first location has been handled
    int routecount = 0;   // route mode: locations added so far

    // The distance range of a Random Airports run, set by the range window.
    double mindistance = 0, maxdistance = 0;
    std::string mindistancetext, maxdistancetext;
};

}  // namespace zr
