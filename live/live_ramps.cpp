/*
 * Moves each ramp pair's current value one step towards its target. stepTowards adds or subtracts
 * a fixed step and clamps at the target, and most procedures only choose the field pair and the
 * step size. Cloud base and top hold still while their layer's target cover is 0. Visibility
 * changes its step size around one mile, and wind direction takes an extra step while far from its
 * target. The barometer can be set outright instead of ramped.
 */
#include "live/live_ramps.h"

namespace zr {

namespace {

constexpr double feetStep = 100;
constexpr double tenthStep = 0.1;
constexpr double speedStep = 1;
constexpr double directionStep = 3;
constexpr double directionExtraStep = 10;
constexpr double directionFarAbove = 90;
constexpr double visibilityFineBelow = 1;  // miles: tenths at or below one mile
constexpr double visibilityWholeStep = 1;

}  // namespace

// A pair that is already equal takes the else branch: current drops by step and the clamp puts it
// back on the target, so the call leaves it unchanged.
void stepTowards(double target, double& current, double step)
{
    if (target > current) {
        current = current + step;
        if (current > target)
            current = target;
    } else {
        current = current - step;
        if (current < target)
            current = target;
    }
}

void stepcloud1base(RampValues& r)
{
    // The cover test reads the target, not the current cover, so a layer fading to 0 keeps its
    // base and top while its cover steps down.
    if (r.targetlowercover != 0)
        stepTowards(r.targetlowerbase, r.currentlowerbase, feetStep);
}

void stepcloud1top(RampValues& r)
{
    if (r.targetlowercover != 0)
        stepTowards(r.targetlowertop, r.currentlowertop, feetStep);
}

void stepcloud1cover(RampValues& r) { stepTowards(r.targetlowercover, r.currentlowercover, tenthStep); }

// The step size is chosen from the value before the step. Upwards from 1 to 3 gives 1.1, 2.1, 3,
// because 1 is not above one mile. Downwards from 3 to 0.5 gives 2, 1, then 0 clamped to 0.5,
// because 1 is not below one mile.
void stepvisibility(RampValues& r)
{
    double& current = r.currentvisibility;
    if (r.targetvisibility > current) {
        current = current + (current > visibilityFineBelow ? visibilityWholeStep : tenthStep);
        if (current > r.targetvisibility)
            current = r.targetvisibility;
    } else {
        current = current - (current < visibilityFineBelow ? tenthStep : visibilityWholeStep);
        if (current < r.targetvisibility)
            current = r.targetvisibility;
    }
}

void stepcloud2base(RampValues& r)
{
    if (r.targetuppercover != 0)
        stepTowards(r.targetupperbase, r.currentupperbase, feetStep);
}

void stepcloud2top(RampValues& r)
{
    if (r.targetuppercover != 0)
        stepTowards(r.targetuppertop, r.currentuppertop, feetStep);
}

void stepcloud2cover(RampValues& r) { stepTowards(r.targetuppercover, r.currentuppercover, tenthStep); }

void stepwind0depth(RampValues& r) { stepTowards(r.targetwind0depth, r.currentwind0depth, feetStep); }

void stepwind0speed(RampValues& r) { stepTowards(r.targetwind0speed, r.currentwind0speed, speedStep); }

// The far test uses the gap left after the 3-degree step. From 10 towards 200: 13 leaves 187, so
// it becomes 23; the next pass gives 36, and so on, 13 degrees a pass until 90 or less remain.
void stepwind0dir(RampValues& r)
{
    double& current = r.currentwind0dir;
    if (r.targetwind0dir > current) {
        current = current + directionStep;
        if (r.targetwind0dir - current > directionFarAbove)
            current = current + directionExtraStep;
        if (current > r.targetwind0dir)
            current = r.targetwind0dir;
    } else {
        current = current - directionStep;
        if (current - r.targetwind0dir > directionFarAbove)
            current = current - directionExtraStep;
        if (current < r.targetwind0dir)
            current = r.targetwind0dir;
    }
}

void steptemp0(RampValues& r) { stepTowards(r.targetsurfacetemp, r.currentsurfacetemp, tenthStep); }

void steptemp1alt(RampValues& r) { stepTowards(r.targettemp1alt, r.currenttemp1alt, feetStep); }

void steptemp1(RampValues& r) { stepTowards(r.targettemp1, r.currenttemp1, tenthStep); }

void steptemp2(RampValues& r) { stepTowards(r.targettemp2, r.currenttemp2, tenthStep); }

void steptemp3(RampValues& r) { stepTowards(r.targettemp3, r.currenttemp3, tenthStep); }

// Any barometerupdate other than 0 ramps by tenths; with 0 the target is not read at all and each
// call copies the leg's pressure.
void stepbaro(RampValues& r, double barometerupdate, double legpressuremb)
{
    if (barometerupdate == 0) {
        r.currentpressure = legpressuremb;
        return;
    }
    stepTowards(r.targetpressure, r.currentpressure, tenthStep);
}

}  // namespace zr
