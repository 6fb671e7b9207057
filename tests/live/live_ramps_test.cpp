/*
 * Tests the ramp procedures, which move each current weather value one step toward its target. A
 * Ramp ties a step procedure to its target and current members through pointers to members, so one
 * pair() builder and one run() loop serve every pair. pair() sets only the tested pair and the
 * cloud covers. run() steps as the callers do and records each value. The tests check step sizes,
 * the landing on the target, double rounding, the direction rule and that each procedure leaves
 * all other pairs alone.
 */
#include "live/live_ramps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/vbmath.h"

namespace zr {
namespace {

// One ramp: the pair it moves, and its step procedure.
struct Ramp {
    const char* name;
    // Pointers to members let run() and pair() read and write whichever pair this ramp moves, on
    // any RampValues.
    double RampValues::*target;
    double RampValues::*current;
    std::function<void(RampValues&)> step;
};

// Runs the step as the callers do (only while target and current differ), at most limit
// times, and returns the values after each step.
std::vector<double> run(const Ramp& ramp, RampValues r, int limit = 1000)
{
    std::vector<double> values;
    // The loop stops on exact equality, so a ramp that never lands exactly on its target would
    // spin; the limit caps that. The vector's size is the number of passes taken.
    while (r.*ramp.target != r.*ramp.current && static_cast<int>(values.size()) < limit) {
        ramp.step(r);
        values.push_back(r.*ramp.current);
    }
    return values;
}

const Ramp cover1{"stepcloud1cover", &RampValues::targetlowercover, &RampValues::currentlowercover, stepcloud1cover};
const Ramp base1{"stepcloud1base", &RampValues::targetlowerbase, &RampValues::currentlowerbase, stepcloud1base};
const Ramp top2{"stepcloud2top", &RampValues::targetuppertop, &RampValues::currentuppertop, stepcloud2top};
const Ramp visibility{"stepvisibility", &RampValues::targetvisibility, &RampValues::currentvisibility,
                      stepvisibility};
const Ramp direction{"stepwind0dir", &RampValues::targetwind0dir, &RampValues::currentwind0dir, stepwind0dir};

RampValues pair(const Ramp& ramp, double from, double to)
{
    RampValues r;
    r.*ramp.current = from;
    r.*ramp.target = to;
    // Cloud heights do not move while their layer's target cover is 0, so both covers get 8. The
    // exception is the lower-cover ramp itself, whose target must stay the requested value.
    r.targetlowercover = ramp.target == &RampValues::targetlowercover ? to : 8;  // clouds to move
    r.targetuppercover = 8;
    return r;
}

TEST(LiveRamps, CoverFromNoneToOvercastTakesEightyOnePassesOfTenths)
{
    std::vector<double> values = run(cover1, pair(cover1, 0, 8));
    // From 0 to 8 by tenths: 80 additions of 0.1 in double fall just short of 8, so an 81st pass
    // is needed to clamp onto the target.
    ASSERT_EQ(values.size(), 81u);
    EXPECT_LT(values[79], 8.0);  // 80 tenths added in double do not reach 8
    EXPECT_EQ(values[80], 8.0);  // the clamp lands on the target
    EXPECT_DOUBLE_EQ(values[9], 1.0);
}

TEST(LiveRamps, NinetyHundredthsOfAMileReachTheSimulatorAsEightyNine)
{
    // values[3] is the fourth pass, 0.5 plus four tenths.
    std::vector<double> values = run(visibility, pair(visibility, 0.5, 3));
    ASSERT_GE(values.size(), 4u);
    EXPECT_LT(values[3], 0.9);                  // 0.8999999999999999
    EXPECT_EQ(Int(values[3] * 100), 89.0);      // the library truncates miles x 100
}

struct SequenceCase {
    const char* why;
    const Ramp* ramp;
    double from, to;
    std::vector<double> expected;  // the first values (all of them when the ramp ends there)
    bool complete;
};

// Lets gtest name each parameter by its why text instead of dumping its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.why; }

class RampSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RampSequences, StepsAsTheRuleSays)
{
    const SequenceCase& c = GetParam();
    std::vector<double> values = run(*c.ramp, pair(*c.ramp, c.from, c.to));
    // Complete cases must match in length; partial cases only fix the opening steps, and the check
    // below still requires at least that many.
    if (c.complete) {
        ASSERT_EQ(values.size(), c.expected.size()) << c.why;
    }
    ASSERT_GE(values.size(), c.expected.size()) << c.why;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(values[i], c.expected[i], 1e-9) << c.why << " step " << i + 1;
    // Every case, partial or not, must finish exactly on its target within run()'s limit.
    EXPECT_EQ(values.back(), c.to) << c.why;
}

// Worked direction case, 10 to 200: while more than 90 degrees remain it adds 13 (23, 36, ...,
// 101). At 114 only 86 remain, so the pass adds 3, giving 117.
INSTANTIATE_TEST_SUITE_P(
    LiveRamps, RampSequences,
    ::testing::Values(
        SequenceCase{"never overshoots: 2450 to 2500 ft in one step", &base1, 2450, 2500, {2500}, true},
        SequenceCase{"feet go down by 100", &top2, 5000, 4750, {4900, 4800, 4750}, true},
        SequenceCase{"visibility up: tenths to 1 mile, then whole miles", &visibility, 0.5, 3,
                     {0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 2.1, 3}, true},
        SequenceCase{"visibility up from exactly 1 mile: a tenth first, then whole miles", &visibility, 1, 3,
                     {1.1, 2.1, 3}, true},
        SequenceCase{"visibility down: whole miles, from 1 mile a whole mile to the clamp", &visibility, 3, 0.5,
                     {2, 1, 0.5}, true},
        SequenceCase{"visibility below 1 mile falls by tenths; the tenths' rounding leaves one more step",
                     &visibility, 0.8, 0.5, {0.7, 0.6, 0.5, 0.5}, true},
        SequenceCase{"direction: 13 a pass while over 90 degrees remain, then 3", &direction, 10, 200,
                     {23, 36, 49, 62, 75, 88, 101, 114, 117}, false},
        SequenceCase{"direction down the same way", &direction, 200, 10, {187, 174, 161}, false}));

TEST(LiveRamps, DirectionsAreNumbersAndNeverTurnAcrossNorth)
{
    // From 350 to 10, the values must fall through 180 rather than wrap past 360/0.
    std::vector<double> values = run(direction, pair(direction, 350, 10));
    ASSERT_FALSE(values.empty());
    for (double v : values) {
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 350);
    }
    EXPECT_EQ(values.back(), 10);
}

TEST(LiveRamps, CloudHeightsStandStillWhileTheLayerHasNoTargetCover)
{
    RampValues r;
    r.targetlowercover = 0;
    r.currentlowerbase = 3000;
    r.targetlowerbase = 0;
    r.currentlowertop = 5000;
    r.targetlowertop = 0;
    stepcloud1base(r);
    stepcloud1top(r);
    EXPECT_EQ(r.currentlowerbase, 3000);
    EXPECT_EQ(r.currentlowertop, 5000);
    r.targetuppercover = 0;
    r.currentupperbase = 20000;
    stepcloud2base(r);
    EXPECT_EQ(r.currentupperbase, 20000);
    // With upper cover 1, one pass moves the upper base one 100 ft step toward its target of 0:
    // 20000 becomes 19900.
    r.targetuppercover = 1;  // a layer to show: the heights move
    stepcloud2base(r);
    EXPECT_EQ(r.currentupperbase, 19900);
}

TEST(LiveRamps, PressureStepsByTenthsOrJumpsToTheLegsPressureWithoutBarometerUpdates)
{
    RampValues r;
    r.currentpressure = 1013;
    r.targetpressure = 1005;
    // With 1 as the second argument the pressure steps by a tenth (1013 to 1012.9). With 0 it
    // jumps straight to the pressure passed last.
    stepbaro(r, 1, 1005);
    EXPECT_DOUBLE_EQ(r.currentpressure, 1012.9);
    stepbaro(r, 0, 1005);
    EXPECT_EQ(r.currentpressure, 1005);
}

TEST(LiveRamps, EachProcedureMovesOnlyItsOwnPairBySteps)
{
    struct Case {
        void (*step)(RampValues&);
        double RampValues::*target;
        double RampValues::*current;
        double size;
    };
    const Case cases[] = {
        {stepcloud1top, &RampValues::targetlowertop, &RampValues::currentlowertop, 100},
        {stepcloud2cover, &RampValues::targetuppercover, &RampValues::currentuppercover, 0.1},
        {stepwind0depth, &RampValues::targetwind0depth, &RampValues::currentwind0depth, 100},
        {stepwind0speed, &RampValues::targetwind0speed, &RampValues::currentwind0speed, 1},
        {steptemp0, &RampValues::targetsurfacetemp, &RampValues::currentsurfacetemp, 0.1},
        {steptemp1alt, &RampValues::targettemp1alt, &RampValues::currenttemp1alt, 100},
        {steptemp1, &RampValues::targettemp1, &RampValues::currenttemp1, 0.1},
        {steptemp2, &RampValues::targettemp2, &RampValues::currenttemp2, 0.1},
        {steptemp3, &RampValues::targettemp3, &RampValues::currenttemp3, 0.1},
    };
    for (const Case& c : cases) {
        RampValues r;
        // Both covers are 8 so the cloud-height procedures are free to move.
        r.targetlowercover = 8;
        r.targetuppercover = 8;
        r.*c.target = 5000;
        // The copy is taken after the target is set, so only the step's own changes differ from
        // it.
        RampValues before = r;
        c.step(r);
        // Current starts at RampValues' default and the target is far off, so one pass must add
        // exactly one step.
        EXPECT_DOUBLE_EQ(r.*c.current, c.size);
        // The moved member is put back, so memcmp then compares every other byte and catches any
        // other pair that moved.
        r.*c.current = before.*c.current;
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << "another pair moved";
    }
}

}  // namespace
}  // namespace zr
