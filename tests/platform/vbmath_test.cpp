/*
 * Tests the numeric helpers: Int floors, Nearest rounds half to even, and the Nearest* store
 * functions check their ranges. Val reads a leading number, and printedNumber, shownNumber and
 * strNumber write number texts. The tables are shared, so the same Val and number-text cases run
 * once plainly and again under locales whose decimal separator is a comma. There they must give
 * identical results.
 */
#include "platform/vbmath.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/numparse.h"
#include "tests/fixtures/test_locales.h"

namespace zr {
namespace {

TEST(IntTest, FloorsNegativesAndPositives)
{
    // Int floors: -2.5 gives -3 and -100/256 (-0.390625) gives -1. 75 * 3.28 comes out just below
    // 246 in double arithmetic, so it floors to 245.
    struct Case { double x, expected; } cases[] = {
        {2.5, 2}, {-2.5, -3}, {-0.1, -1}, {0, 0}, {-100.0 / 256, -1}, {75 * 3.28, 245}, {7.9999, 7},
    };
    for (auto c : cases)
        EXPECT_EQ(Int(c.x), c.expected) << c.x;
}

TEST(NearestTest, HalvesGoToTheEvenNeighbour)
{
    // 2.5 goes to 2 and 1.5 to 2, the even neighbour. Values off the half go to the nearer
    // integer.
    struct Case { double x, expected; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
    };
    for (auto c : cases)
        EXPECT_EQ(Nearest(c.x), c.expected) << c.x;
}

TEST(NearestTest, StoresAreRangeChecked)
{
    // 254.5 rounds to the even 254.
    EXPECT_EQ(NearestByte(254.5), 254);
    EXPECT_EQ(NearestByte(255.4), 255);
    // 255.5 rounds to the even 256, which is outside 0–255.
    EXPECT_THROW(NearestByte(255.5), RangeError);
    // -0.6 rounds to -1, which is below the byte range.
    EXPECT_THROW(NearestByte(-0.6), RangeError);
    EXPECT_EQ(NearestByte(-0.5), 0);  // -0.5 rounds to (minus) zero
    EXPECT_EQ(NearestWord(65535), 65535);
    // 65536 - 16384 = 49152. A word accepts -32768 to 65535, and negative values are stored as
    // their unsigned bit pattern.
    EXPECT_EQ(NearestWord(-16384), 49152);  // negative words keep their two's-complement bits
    EXPECT_THROW(NearestWord(65536), RangeError);
    EXPECT_THROW(NearestWord(-32769), RangeError);
    EXPECT_EQ(NearestInteger(-32768), -32768);
    // 32767.5 rounds to the even 32768, one past the top of the range.
    EXPECT_THROW(NearestInteger(32767.5), RangeError);
    EXPECT_EQ(NearestLong(-2147483648.0), INT32_MIN);
    // 2147483647.5 rounds to 2147483648, so it throws, as NaN does.
    EXPECT_THROW(NearestLong(2147483647.5), RangeError);
    EXPECT_THROW(NearestLong(std::numeric_limits<double>::quiet_NaN()), RangeError);
}

struct ValCase {
    const char* text;
    double expected;
};
// Val skips blanks anywhere and stops at the first character that cannot continue the number. It
// reads 'd' as an exponent letter, "&H" as hexadecimal and "&O" as octal. "&HFFFF" gives -1, and a
// text with no number gives 0. "1e999" and "1e-999" also give 0.
const ValCase valCases[] = {
    {"6000", 6000}, {" 6000 ", 6000}, {" 1 2", 12}, {"29.92abc", 29.92}, {"-5", -5}, {"+7", 7},
    {"", 0}, {"abc", 0}, {"  ", 0}, {".5", 0.5}, {"1e3", 1000}, {"1d2", 100}, {"2e", 2},
    {"&H10", 16}, {"&HFFFF", -1}, {"&O17", 15}, {"N47", 0}, {"08", 8}, {"\t3\n", 3}, {"-", 0},
    // Fractions as boxes and files hold them; a comma is no decimal separator of the system.
    {"29.92", 29.92}, {"0.25", 0.25}, {"128.40", 128.4}, {"-0.5", -0.5}, {"1.5E-20", 1.5e-20},
    {"1,5", 1}, {"1.234,5", 1.234}, {"1e999", 0}, {"1e-999", 0},
};

TEST(ValTest, ReadsTheLeadingNumberAsTheRuntimeDoes)
{
    for (auto c : valCases)
        EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

struct NumberTextCase {
    double x;
    const char* printed;
    const char* shown;
};
// The printed form has a sign position, blank when not negative, plus a trailing blank, and drops
// the zero before the point. The shown form has neither and keeps "0.5". Only 15 significant
// digits are written, as the 1/3 row shows.
const NumberTextCase numberTextCases[] = {
    {6000, " 6000 ", "6000"},   {2, " 2 ", "2"},       {-3, "-3 ", "-3"},     {0, " 0 ", "0"},
    {29.9, " 29.9 ", "29.9"},   {0.5, " .5 ", "0.5"},  {-0.25, "-.25 ", "-0.25"},
    {1e16, " 1E+16 ", "1E+16"}, {1.0 / 3, " .333333333333333 ", "0.333333333333333"},
    {1010.3, " 1010.3 ", "1010.3"}, {1.5e-20, " 1.5E-20 ", "1.5E-20"}, {-1234.5, "-1234.5 ", "-1234.5"},
};

TEST(NumberTextTest, PrintedAndShownForms)
{
    for (auto c : numberTextCases) {
        EXPECT_EQ(printedNumber(c.x), c.printed) << c.x;
        EXPECT_EQ(shownNumber(c.x), c.shown) << c.x;
    }
    // strNumber keeps the leading sign blank but adds no trailing blank.
    EXPECT_EQ(strNumber(6000), " 6000");
}

// Under a locale whose decimal separator is a comma, Val and the number texts stay the
// system's own: a typed "29.92" is 29.92, and 1010.3 shows as "1010.3".
TEST(NumberTextTest, ValAndTheNumberTextsFollowNoLocale)
{
    ZR_NEED_LOCALES(commaLocales);
    for (const std::string& name : commaLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        for (auto c : valCases)
            EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
        for (auto c : numberTextCases) {
            EXPECT_EQ(printedNumber(c.x), c.printed) << c.x;
            EXPECT_EQ(shownNumber(c.x), c.shown) << c.x;
        }
        // For a negative value, strNumber's sign position holds the '-'.
        EXPECT_EQ(strNumber(-2.5), "-2.5");
        // What a box reads a typed number with.
        EXPECT_EQ(strictNumber("29.92"), 29.92);
        EXPECT_EQ(decimalNumber("2.5e-3"), 0.0025);
        // A comma is never read as a decimal point, whatever the locale.
        EXPECT_EQ(strictNumber("29,92"), std::nullopt);
    }
}

}  // namespace
}  // namespace zr
