/*
 * Tests DistanceRange, the minimum and maximum distances behind two scroll bars. Bars plays the
 * window: setting a bar records the change and calls the range's handler, which may set the other
 * bar through the callback and so re-enter set. Together they check that the maximum is never left
 * below the minimum. They also check that ok() stores the range and calls the airport window and
 * unload steps in order.
 */
#include "airports/random_airports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zr {
namespace {

// The two scroll bars as the window holds them: setting a bar raises its change at once.
struct Bars {
    DistanceRange range;
    int minimum = minimumBarDesign.start;
    int maximum = maximumBarDesign.start;
    std::vector<std::string> changes;

    Bars() { range.load(); }
    // Returning early on an unchanged value ends the chain of handler and set calls once both bars
    // settle.
    void set(int bar, int value)
    {
        int& held = bar == 1 ? minimum : maximum;
        if (held == value)
            return;  // a bar raises no change when its value stays
        held = value;
        changes.push_back((bar == 1 ? "min " : "max ") + std::to_string(value));
        auto setBar = [this](int b, int v) { set(b, v); };
        if (bar == 1)
            range.minimumMoved(value, setBar);
        else
            range.maximumMoved(value, setBar);
    }
};

TEST(DistanceRange, TheMaximumNeverStaysBelowTheMinimum)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;  // bar, value
        int minimum, maximum;
        const char *text1, *text2;
    } cases[] = {
        {"load", {}, 10, 500, "10", "500"},
        {"minimum above the maximum raises it", {{1, 800}}, 800, 800, "800", "800"},
        {"maximum below the minimum goes back", {{1, 800}, {2, 300}}, 800, 800, "800", "800"},
        {"minimum below the maximum leaves it", {{1, 100}}, 100, 500, "100", "500"},
        {"maximum above the minimum stays", {{1, 800}, {2, 15000}}, 800, 15000, "800", "15000"},
        {"both at the same value", {{1, 800}, {2, 800}}, 800, 800, "800", "800"},
    };
    for (const Case& c : cases) {
        Bars b;
        for (auto [bar, value] : c.moves)
            b.set(bar, value);
        EXPECT_EQ(b.range.minimum(), c.minimum) << c.name;
        EXPECT_EQ(b.range.maximum(), c.maximum) << c.name;
        // The bar's own value is checked too, so the move must reach it through the callback, not
        // only the range.
        EXPECT_EQ(b.maximum, c.maximum) << c.name << ": the bar itself";
        EXPECT_EQ(b.range.Text1(), c.text1) << c.name;
        EXPECT_EQ(b.range.Text2(), c.text2) << c.name;
    }
}

// ok() stores both numbers and their texts in airportchoice and always calls unload, last. The
// airport window opens for settings b and c, and departurefromlist becomes 1 for b and 0
// otherwise, replacing the 7.
TEST(DistanceRange, OkStoresTheRangeAndGoesOnToTheAirportWindow)
{
    struct Case {
        const char* airportsetting;
        bool opens;
        int departurefromlist;
    } cases[] = {{"a", false, 0}, {"b", true, 1}, {"c", true, 0}};
    for (const Case& c : cases) {
        Bars b;
        b.set(1, 800);
        b.set(2, 2500);
        AppState state;
        state.settings.airportsetting = c.airportsetting;
        state.run.departurefromlist = 7;
        std::vector<std::string> calls;
        b.range.ok(state, [&] { calls.push_back("airportWindow"); }, [&] { calls.push_back("unload"); });
        const AirportChoice& choice = state.airportchoice;
        EXPECT_EQ(choice.mindistance, 800);
        EXPECT_EQ(choice.maxdistance, 2500);
        EXPECT_EQ(choice.mindistancetext, "800");
        EXPECT_EQ(choice.maxdistancetext, "2500");
        EXPECT_EQ(state.run.departurefromlist, c.departurefromlist) << c.airportsetting;
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{"airportWindow", "unload"} : std::vector<std::string>{"unload"};
        EXPECT_EQ(calls, expected) << c.airportsetting;
    }
}

}  // namespace
}  // namespace zr
