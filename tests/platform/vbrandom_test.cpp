/*
 * Tests VbRandom's sequence and its reseeding through state() and setState(). It also tests
 * ScriptedRandom, which hands out a fixed list of values in order.
 */
#include "platform/vbrandom.h"
#include "tests/fixtures/scripted_random.h"

#include <gtest/gtest.h>

namespace zr {
namespace {

TEST(VbRandomTest, FirstValuesFromTheStartState)
{
    VbRandom r;
    const std::uint32_t states[] = {11837123, 8949370, 9722709};
    for (std::uint32_t s : states) {
        double v = r.Rnd();
        EXPECT_EQ(r.state(), s);
        // Each Rnd returns the new state divided by 2^24, so a state below 16777216 gives a value
        // in [0, 1).
        EXPECT_DOUBLE_EQ(v, s / 16777216.0);
    }
}

TEST(VbRandomTest, ReseedMixesTheClockIntoTheState)
{
    struct Case { double seed; std::uint32_t before, after; } cases[] = {
        {0.0, 0x50000, 0x000000},      // only the low byte of the old state survives, and it is 0
        {43200.5, 0x50000, 0x58F500},  // noon
        {12345.0, 0x123456, 0x5C4856}, // old low byte 0x56 kept
    };
    for (auto c : cases) {
        VbRandom r;
        r.setState(c.before);
        r.Randomize(c.seed);
        EXPECT_EQ(r.state(), c.after) << c.seed;
    }
}

TEST(VbRandomTest, TwoReseedsFromTheSameClockDoNotRestartTheSequence)
{
    VbRandom r;
    r.Randomize(43200.5);
    double first = r.Rnd();
    r.Randomize(43200.5);
    double second = r.Rnd();
    // Reseeding keeps the old state's low byte, so the same seed after some draws gives a
    // different state.
    EXPECT_NE(first, second);
}

TEST(ScriptedRandomTest, HandsOutValuesAndThrowsWhenExhausted)
{
    ScriptedRandom r{0.25, 0.75};
    r.Randomize(5);
    EXPECT_EQ(r.Rnd(), 0.25);
    EXPECT_EQ(r.Rnd(), 0.75);
    // Each Randomize call is counted, and it consumes no value.
    EXPECT_EQ(r.reseeds(), 1);
    EXPECT_THROW(r.Rnd(), RandomExhausted);
}

}  // namespace
}  // namespace zr
