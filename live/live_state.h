// What live mode keeps between its windows: the route tables and the live run's values.
#pragma once

#include <string>
#include <vector>

#include "live/live_run_state.h"
#include "weather/route_location.h"

namespace zr {

// The ramp pairs: the value the simulator has now (current) and the value it moves towards
// by one step per pass (target). Feet, octas, statute miles, knots, degrees, degrees F, mb.
struct RampValues {
    double targetlowerbase = 0, currentlowerbase = 0;
    double targetlowertop = 0, currentlowertop = 0;
    double targetlowercover = 0, currentlowercover = 0;
    double targetvisibility = 0, currentvisibility = 0;
    double targetupperbase = 0, currentupperbase = 0;
    double targetuppertop = 0, currentuppertop = 0;
    double targetuppercover = 0, currentuppercover = 0;
    double targetwind0depth = 0, currentwind0depth = 0;
    double targetwind0speed = 0, currentwind0speed = 0;
    double targetwind0dir = 0, currentwind0dir = 0;
    double targetsurfacetemp = 0, currentsurfacetemp = 0;
    double targettemp1alt = 0, currenttemp1alt = 0;
    double targettemp1 = 0, currenttemp1 = 0;
    double targettemp2 = 0, currenttemp2 = 0;
    double targettemp3 = 0, currenttemp3 = 0;
    double targetpressure = 0, currentpressure = 0;
};

struct LiveState {
    RouteTables route;           // the per-location tables
    // List1 of the location list window Form19: one line per location in route order,
    // "Departure Airport" for location 0, then the airport list line of each further one.
    std::vector<std::string> locationlines;
    int selectedlocation = -1;   // the highlighted line of that list (-1 none)
    int selectionended = 0;      // 1 once the live window was opened for the planned route
    int duplicateairport = 0;    // 1 when the last press was refused as a duplicate
    double firstlegdistance = 0; // km, airport setting "c": departure to the first chosen airport
    int changecount = 0;         // en-route weather changes so far
    RampValues ramps;
    LiveRunState run;            // the live run between its passes
};

}  // namespace zr
