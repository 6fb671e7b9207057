/*
 * Checks the direction picker. pickDirection and pickDistance turn button numbers into the
 * direction and distance texts. drawAreaOffsets turns those choices and a run of random draws into
 * area-2 offsets and, for area setting c, area-3 offsets. directionPickerOk clears old airport
 * data and draws offsets before calling the generatearea1AndShow seam. Draws come from
 * ScriptedRandom, so each expected offset traces back to listed draws, and a RecordingSeams
 * snapshot shows the state generation starts from.
 */
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"
#include "weather/direction_picker.h"

#include <gtest/gtest.h>

#include <string>

namespace zr {
namespace {

// Queues count copies of one draw; tests that check remaining() count down from the default 20.
ScriptedRandom constant(double value, int count = 20)
{
    ScriptedRandom r;
    for (int i = 0; i < count; ++i)
        r.push(value);
    return r;
}

// One fixed moment handed to every draw call, so results do not depend on when the tests run.
const FixedClock clock{DateTime{2024, 4, 15, 10, 20, 30}};

struct Offsets {
    double nearlat2, farlat2, nearlon2, farlon2;
};

// direction is the direction text (empty when unset) and distance its letter. rnd is the value
// every draw returns. The bases are the expected east-west and north-south values drawn before
// area 2.
struct Case {
    const char* name;
    std::string direction, distance;
    double rnd;
    double ewbase, nsbase;
    Offsets area2;
};

// Every direction's sign rules and the floor of the southern and western draws.
TEST(DirectionPicker, AreaTwoOffsetsByDirectionAndDistance)
{
    // Area setting b draws area 2 only. Close and unset distances leave both bases 0. South far
    // traces the far formulas of the next test with 0.5: Int(0.5 × 2 + 1) = 2 and Int(0.5 × 300002
    // + 205001) = 355002. Every case reseeds five times, whatever the direction and distance.
    const Case cases[] = {
        // Rnd 0.5: near north 205002 + nsbase, lat extent 230002, lon extent 2.
        {"unset is North close", "", "", 0.5, 0, 0, {205002, 435004, 0, 2}},
        {"East close", "3", "a", 0.5, 0, 0, {0, 230002, 2, 4}},
        {"South far", "5", "b", 0.5, 2, 355002, {-460002, -690004, 0, -2}},
        {"West very far, low draws", "7", "c", 0, 2, 310002, {0, -155001, -3, -4}},
        {"West very far, high draws", "7", "c", 0.9999999, 5, 810005, {0, -305003, -5, -8}},
        {"West close gives 0", "7", "a", 0.5, 0, 0, {0, -230002, 0, -2}},
        {"SE close: the random part is added", "4", "a", 0.9, 0, 0, {-65000, -355003, 2, 5}},
        {"SW close", "6", "a", 0, 0, 0, {-155001, -310002, -1, -2}},
        {"NE close", "2", "a", 0, 0, 0, {155001, 310002, 1, 2}},
        {"NW far", "8", "b", 0, 1, 205001, {360002, 515003, -2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirectionPickerState p;
        p.pickerdirection = c.direction;
        p.pickerdistance = c.distance;
        ScriptedRandom rng = constant(c.rnd);
        drawAreaOffsets(p, "b", rng, clock);
        EXPECT_EQ(p.ewbase, c.ewbase);
        EXPECT_EQ(p.nsbase, c.nsbase);
        EXPECT_EQ(p.nearlat2, c.area2.nearlat2);
        EXPECT_EQ(p.farlat2, c.area2.farlat2);
        EXPECT_EQ(p.nearlon2, c.area2.nearlon2);
        EXPECT_EQ(p.farlon2, c.area2.farlon2);
        EXPECT_EQ(rng.reseeds(), 5);
    }
}

TEST(DirectionPicker, DrawsInOrderAndAreaThreeStartsWhereAreaTwoEnds)
{
    DirectionPickerState p;
    pickDirection(p, 1);
    pickDistance(p, 1);
    // Seven distinct draws, consumed as ewbase, nsbase, near latitude, far latitude, far
    // longitude, then the two area-3 extents. North takes no near-longitude draw, so remaining()
    // ends at 0.
    ScriptedRandom rng{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
    drawAreaOffsets(p, "c", rng, clock);
    EXPECT_EQ(p.pickerdirection, "1");
    EXPECT_EQ(p.pickerdistance, "b");
    EXPECT_EQ(p.ewbase, 1);         // Int(0.1 x 2 + 1)
    EXPECT_EQ(p.nsbase, 265001);    // Int(0.2 x 300002 + 205001)
    EXPECT_EQ(p.nearlat2, 450002);  // Int(0.3 x 100002 + 155001 + 265001)
    EXPECT_EQ(p.nearlon2, 0);       // North draws none
    EXPECT_EQ(p.farlat2, 665004);   // + Int(0.4 x 150003 + 155001)
    EXPECT_EQ(p.farlon2, 2);        // + Int(0.5 x 3 + 1)
    EXPECT_EQ(p.nearlat3, p.farlat2);
    EXPECT_EQ(p.nearlon3, p.farlon2);
    EXPECT_EQ(p.farlat3, 1155008);  // + Int(0.6 x 400004 + 250002)
    EXPECT_EQ(p.farlon3, 6);        // + Int(0.7 x 4 + 2)
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(rng.reseeds(), 5);    // none between the two area-3 draws
}

TEST(DirectionPicker, TwoAreasKeepTheAreaThreeOffsetsOfAnEarlierOk)
{
    // With area setting b, area-3 offsets left by an earlier run stay as they were.
    DirectionPickerState p;
    p.nearlat3 = 11, p.farlat3 = 12, p.nearlon3 = 13, p.farlon3 = 14;
    ScriptedRandom rng = constant(0.5);
    drawAreaOffsets(p, "b", rng, clock);
    EXPECT_EQ(p.nearlat3, 11);
    EXPECT_EQ(p.farlat3, 12);
    EXPECT_EQ(p.nearlon3, 13);
    EXPECT_EQ(p.farlon3, 14);
    EXPECT_EQ(rng.remaining(), 17u);  // North close: near latitude and the two extents
}

// Test seam that counts calls and copies nearlat2 and distancekm from the app at the moment
// generation is asked for. It keeps a reference, so the AppState must outlive it.
class RecordingSeams final : public DirectionPickerSeams {
public:
    explicit RecordingSeams(const AppState& app) : app_(app) {}
    void generatearea1AndShow() override
    {
        ++generated;
        nearlat2Seen = app_.weather.picker.nearlat2;
        distanceSeen = app_.weather.airports.distancekm;
    }
    void openHelp() override { ++helps; }
    int generated = 0, helps = 0;
    double nearlat2Seen = 0;
    int distanceSeen = -1;

private:
    const AppState& app_;
};

TEST(DirectionPicker, OkClearsOldAirportDataDrawsThenGeneratesAreaOne)
{
    AppState app;
    app.settings.areasetting = "b";
    auto& a = app.weather.airports;
    // Every stale airport field is set non-zero first so the clearing is visible.
    a.distancekm = 450;
    a.latdiff = 300000;
    a.londiff = 200000;
    a.areaextent = 150000;
    a.destlatfs = 4000000;
    a.destlonfs = 500000;
    a.destname = "Old destination";
    a.destelevationtext = "1200";
    RecordingSeams seams(app);
    ScriptedRandom rng = constant(0.5);
    directionPickerOk(app, rng, clock, seams);
    EXPECT_EQ(seams.generated, 1);
    // During generation nearlat2 already holds 205002, the North close value for draw 0.5, and
    // distancekm is already 0. So both drawing and clearing happen before generatearea1AndShow.
    EXPECT_EQ(seams.nearlat2Seen, 205002);
    EXPECT_EQ(seams.distanceSeen, 0);
    EXPECT_EQ(a.latdiff, 0);
    EXPECT_EQ(a.londiff, 0);
    EXPECT_EQ(a.areaextent, 0);
    EXPECT_EQ(a.destlatfs, 0);
    EXPECT_EQ(a.destlonfs, 0);
    EXPECT_EQ(a.destname, "");
    EXPECT_EQ(a.destelevationtext, "");
}

TEST(DirectionPicker, SecondOkReusesTheFirstChoices)
{
    AppState app;
    app.settings.areasetting = "c";
    RecordingSeams seams(app);
    // The buttons are pressed only once. The second OK finds direction 3 and distance c still set
    // and, with the same constant draws, reproduces the first offsets.
    pickDirection(app.weather.picker, 3);
    pickDistance(app.weather.picker, 2);
    ScriptedRandom first = constant(0.5);
    directionPickerOk(app, first, clock, seams);
    const DirectionPickerState afterFirst = app.weather.picker;
    ScriptedRandom second = constant(0.5);
    directionPickerOk(app, second, clock, seams);
    EXPECT_EQ(app.weather.picker.pickerdirection, "3");
    EXPECT_EQ(app.weather.picker.pickerdistance, "c");
    EXPECT_EQ(app.weather.picker.nearlon2, afterFirst.nearlon2);
    EXPECT_EQ(app.weather.picker.farlat3, afterFirst.farlat3);
    EXPECT_EQ(seams.generated, 2);
}

TEST(DirectionPicker, HelpSetsTopicFour)
{
    AppState app;
    RecordingSeams seams(app);
    // Help only sets topic 4 and opens the help seam; it draws nothing and generates no area.
    directionPickerHelp(app, seams);
    EXPECT_EQ(app.helptopic, 4);
    EXPECT_EQ(seams.helps, 1);
    EXPECT_EQ(seams.generated, 0);
}

TEST(DirectionPicker, ButtonNumbersOutsideTheWindowAreRefused)
{
    // Directions 0 and 9 and distance 3 throw std::out_of_range, and a refused press leaves the
    // direction unset.
    DirectionPickerState p;
    EXPECT_THROW(pickDirection(p, 0), std::out_of_range);
    EXPECT_THROW(pickDirection(p, 9), std::out_of_range);
    EXPECT_THROW(pickDistance(p, 3), std::out_of_range);
    EXPECT_TRUE(p.pickerdirection.empty());
}

}  // namespace
}  // namespace zr
