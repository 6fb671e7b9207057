#include "platform/vbmath.h"

#include <gtest/gtest.h>

namespace zr {
namespace {

TEST(IntTest, FloorsNegativesAndPositives)
{
    struct Case { double x, expected; } cases[] = {
        {2.5, 2}, {-2.5, -3}, {-0.1, -1}, {0, 0}, {-100.0 / 256, -1}, {75 * 3.28, 245}, {7.9999, 7},
    };
    for (auto c : cases)
        EXPECT_EQ(Int(c.x), c.expected) << c.x;
}

TEST(NearestTest, HalvesGoToTheEvenNeighbour)
{
    struct Case { double x, expected; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
    };
    for (auto c : cases)
        EXPECT_EQ(Nearest(c.x), c.expected) << c.x;
}

TEST(NearestTest, StoresAreRangeChecked)
{
    EXPECT_EQ(NearestByte(254.5), 254);
    EXPECT_EQ(NearestByte(255.4), 255);
    EXPECT_THROW(NearestByte(255.5), RangeError);
    EXPECT_THROW(NearestByte(-0.6), RangeError);
    EXPECT_EQ(NearestByte(-0.5), 0);  // -0.5 rounds to (minus) zero
    EXPECT_EQ(NearestWord(65535), 65535);
    EXPECT_EQ(NearestWord(-16384), 49152);  // negative words keep their two's-complement bits
    EXPECT_THROW(NearestWord(65536), RangeError);
    EXPECT_THROW(NearestWord(-32769), RangeError);
    EXPECT_EQ(NearestInteger(-32768), -32768);
    EXPECT_THROW(NearestInteger(32767.5), RangeError);
    EXPECT_EQ(NearestLong(-2147483648.0), INT32_MIN);
    EXPECT_THROW(NearestLong(2147483647.5), RangeError);
    EXPECT_THROW(NearestLong(std::numeric_limits<double>::quiet_NaN()), RangeError);
}

TEST(ValTest, ReadsTheLeadingNumberAsTheRuntimeDoes)
{
    struct Case { const char* text; double expected; } cases[] = {
        {"6000", 6000}, {" 6000 ", 6000}, {" 1 2", 12}, {"29.92abc", 29.92}, {"-5", -5}, {"+7", 7},
        {"", 0}, {"abc", 0}, {"  ", 0}, {".5", 0.5}, {"1e3", 1000}, {"1d2", 100}, {"2e", 2},
        {"&H10", 16}, {"&HFFFF", -1}, {"&O17", 15}, {"N47", 0}, {"08", 8}, {"\t3\n", 3}, {"-", 0},
    };
    for (auto c : cases)
        EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberTextTest, PrintedAndShownForms)
{
    struct Case { double x; const char* printed; const char* shown; } cases[] = {
        {6000, " 6000 ", "6000"},   {2, " 2 ", "2"},       {-3, "-3 ", "-3"},     {0, " 0 ", "0"},
        {29.9, " 29.9 ", "29.9"},   {0.5, " .5 ", "0.5"},  {-0.25, "-.25 ", "-0.25"},
        {1e16, " 1E+16 ", "1E+16"}, {1.0 / 3, " .333333333333333 ", "0.333333333333333"},
    };
    for (auto c : cases) {
        EXPECT_EQ(printedNumber(c.x), c.printed) << c.x;
        EXPECT_EQ(shownNumber(c.x), c.shown) << c.x;
    }
    EXPECT_EQ(strNumber(6000), " 6000");
}

}  // namespace
}  // namespace zr
