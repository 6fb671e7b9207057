// The route-location generator: the weather of one location of a live-mode route, and the new
// weather of an en-route change while the aircraft flies. It runs the area-1 steps with their
// differences for a location; its results stay in the current weather-area values (in the units
// of a location: degrees C, covers up to 256, visibility in statute miles), in
// weather.location and in a few fields of the route entry being made.
#pragma once

#include <functional>

#include "core/app_state.h"
#include "core/live_link.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "weather/area_generator.h"

namespace zr {

// What the generator hands over to; empty ones do nothing.
struct LocationSeams {
    CloudTextureSwitcher setcloudtexture;  // runs when an FSClouds folder is set
    // The fades of cloud layers 1 and 2 around a texture change (en-route changes).
    std::function<void()> swapcloud1layer, swapcloud2layer;
};

// The visibility of a step 1..18 in statute miles (40, 30, .. 0.13, 0.06); 0 for another step.
double visibilityStepMiles(int step);

// The floor that "[Minimum visibility]" sets, in statute miles: 0 for none. Its "random" has
// been stored as 6, 60 and 6000 (older files); each means no floor, as does a value of 0 or
// less. A floor never exceeds 40 miles, so the live redraw (0.06..41 miles) can always end.
double visibilityFloorMiles(double minimumvisibility);

// Live visibility steps are redrawn at most this many times; a result still outside
// 0.06..41 miles is then brought into that range.
inline constexpr int maxLiveVisibilityPasses = 100;

// generatelocation: makes entry routecount of the route tables (airportchoice.routecount;
// std::out_of_range beyond the 51 entries). With run.writestnheader 1 it first checks the
// working situation file and at its end writes title, description, hour, minute and (random
// season) the season there, nothing else; then clears writestnheader. With run.liveupdating 1
// cover, pressure and visibility step from the live values (live.ramps). The library's
// get_TAS is asked only when live.changecount is above 0: below 200 knots the winds stay.
void generatelocation(AppState& app, Random& rng, const Clock& clock, LiveLink& link,
                      const LocationSeams& seams = {});

}  // namespace zr
