// What live mode keeps between its windows: the route tables and the live run's values.
#pragma once

#include "live/route_location.h"

namespace zr {

struct LiveState {
    RouteTables route;           // the per-location tables
    int duplicateairport = 0;    // 1 when the last press was refused as a duplicate
    double firstlegdistance = 0; // km, airport setting "c": departure to the first chosen airport
};

}  // namespace zr
