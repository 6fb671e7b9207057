/*
 * Tests the one-based mid and instr helpers on one fixed text.
 */
#include "platform/vbstring.h"

#include <gtest/gtest.h>

#include <string>

namespace zr {
namespace {

TEST(MidTest, TakesFromAOneBasedStartAndNothingOutsideTheText)
{
    struct Case {
        std::size_t start;
        std::size_t length;  // 0: the form without a length
        std::string_view expected;
    } cases[] = {
        {1, 0, "N472729"}, {3, 0, "72729"}, {7, 0, "9"}, {8, 0, ""}, {0, 0, ""},
        {2, 2, "47"},      {6, 5, "29"},    {8, 1, ""},  {0, 3, ""},
    };
    for (const Case& c : cases) {
        const std::string_view taken = c.length == 0 ? mid("N472729", c.start) : mid("N472729", c.start, c.length);
        EXPECT_EQ(taken, c.expected) << c.start << ", " << c.length;
    }
}

TEST(InStrTest, FindsFromTheStartOnAndCountsFromOne)
{
    struct Case {
        long start;
        std::string_view what;
        long expected;
    } cases[] = {
        {1, "7", 3}, {4, "7", 5}, {6, "7", 0}, {0, "N", 1}, {-3, "N", 1}, {8, "9", 0}, {1, "X", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(instr("N472729", c.start, c.what), c.expected) << c.start << " " << c.what;
}

}  // namespace
}  // namespace zr
