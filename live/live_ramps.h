// The step procedures of the ramp pairs: each moves one current value one step towards its
// target and never past it. Steps are added to the double value as they are, so tenths
// collect the usual rounding errors until the last step lands on the target. The callers
// run a procedure only while its target and current value differ.
#pragma once

#include "live/live_state.h"

namespace zr {

// The common rule: up by step (at most to the target) when the target is higher, else down.
void stepTowards(double target, double& current, double step);

void stepcloud1base(RampValues& r);   // 100 ft; no step while targetlowercover is 0
void stepcloud1top(RampValues& r);    // 100 ft; no step while targetlowercover is 0
void stepcloud1cover(RampValues& r);  // 0.1 octa
// Above 1 mile by 1, at or below by 0.1 upwards; below 1 mile by 0.1, at or above by 1 downwards.
void stepvisibility(RampValues& r);
void stepcloud2base(RampValues& r);   // 100 ft; no step while targetuppercover is 0
void stepcloud2top(RampValues& r);    // 100 ft; no step while targetuppercover is 0
void stepcloud2cover(RampValues& r);  // 0.1 octa
void stepwind0depth(RampValues& r);   // 100 ft
void stepwind0speed(RampValues& r);   // 1 kt
// 3 degrees, and 10 more while over 90 degrees remain; plain numbers, never across north.
void stepwind0dir(RampValues& r);
void steptemp0(RampValues& r);        // 0.1 degree F
void steptemp1alt(RampValues& r);     // 100 ft
void steptemp1(RampValues& r);        // 0.1 degree F
void steptemp2(RampValues& r);        // 0.1 degree F
void steptemp3(RampValues& r);        // 0.1 degree F
// 0.1 mb; with barometerupdate 0 the current pressure is set to the current leg's pressure.
void stepbaro(RampValues& r, double barometerupdate, double legpressuremb);

}  // namespace zr
