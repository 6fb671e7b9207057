/*
 * Tests the two decimal parsers and the bounded whole-number parser against a table of texts. Each
 * row gives the expected result or nullopt. strictNumber takes only a sign, digits and one point.
 * decimalNumber also takes an exponent. Both parsers reject blanks inside the number, hexadecimal,
 * inf and nan, overflow, results that fall into the subnormals, and texts beyond longestNumberText
 * characters.
 */
#include "platform/numparse.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace zr {
namespace {

// This value is far above the largest double, so both parsers must reject it rather than return
// infinity.
const std::string nines400(400, '9');
// This is 1e-321, which lies among the subnormals. decimalNumber rejects it just as it rejects
// "1e-310".
const std::string tinyDecimal = "0." + std::string(320, '0') + "1";
// The "longest accepted" row pads this text with two blanks on each side, and it still passes. The
// blanks around a number do not count toward longestNumberText.
const std::string longest = "-" + std::string(longestNumberText - 1, '9');  // 40 characters
const std::string tooLong = "-" + std::string(longestNumberText, '9');      // 41 characters

struct Case {
    const char* why;
    std::string text;
    // nullopt means the parser must reject the text.
    std::optional<double> strict;   // strictNumber
    std::optional<double> decimal;  // decimalNumber
};

TEST(NumberParsers, TakeOnlyNumbersThatFit)
{
    const Case cases[] = {
        {"plain", "12", 12, 12},
        {"negative", "-5", -5, -5},
        {"plus sign", "+7", 7, 7},
        {"blanks around", " \t2.5  ", 2.5, 2.5},
        {"point first", ".5", 0.5, 0.5},
        {"point last", "5.", 5, 5},
        {"empty", "", std::nullopt, std::nullopt},
        {"blanks only", "   ", std::nullopt, std::nullopt},
        {"minus only", "-", std::nullopt, std::nullopt},
        {"plus only", "+", std::nullopt, std::nullopt},
        {"point only", ".", std::nullopt, std::nullopt},
        {"sign and point", "-.", std::nullopt, std::nullopt},
        {"blank inside", "1 2", std::nullopt, std::nullopt},
        {"blank after the sign", "- 5", std::nullopt, std::nullopt},
        {"two signs", "--5", std::nullopt, std::nullopt},
        {"two points", "1.2.3", std::nullopt, std::nullopt},
        {"junk after", "12m", std::nullopt, std::nullopt},
        {"placeholder", "--------", std::nullopt, std::nullopt},
        {"hexadecimal", "&H10", std::nullopt, std::nullopt},
        {"C hexadecimal", "0x10", std::nullopt, std::nullopt},
        {"infinity", "inf", std::nullopt, std::nullopt},
        {"not a number", "nan", std::nullopt, std::nullopt},
        {"exponent", "1.5E+3", std::nullopt, 1500},
        {"small exponent", "2e-4", std::nullopt, 2e-4},
        {"exponent without digits", "1e", std::nullopt, std::nullopt},
        {"exponent sign only", "1e+", std::nullopt, std::nullopt},
        {"exponent alone", "e5", std::nullopt, std::nullopt},
        {"overflow by exponent", "1e400", std::nullopt, std::nullopt},
        {"negative overflow", "-1.8e308", std::nullopt, std::nullopt},
        {"largest double", "1.7976931348623157e308", std::nullopt, 1.7976931348623157e308},
        {"underflow by exponent", "1e-400", std::nullopt, std::nullopt},
        {"underflow into the subnormals", "1e-310", std::nullopt, std::nullopt},
        {"smallest normal double", "2.2250738585072014e-308", std::nullopt, 2.2250738585072014e-308},
        {"zero by exponent", "0e-400", std::nullopt, 0},
        {"400 nines", nines400, std::nullopt, std::nullopt},
        {"320 zeros after the point", tinyDecimal, std::nullopt, std::nullopt},
        {"longest accepted", "  " + longest + "  ", -9.999999999999999e38, -9.999999999999999e38},
        {"one character longer", tooLong, std::nullopt, std::nullopt},
    };
    // Both parsers run on each text, and SCOPED_TRACE names the failing row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto strict = strictNumber(c.text);
        const auto decimal = decimalNumber(c.text);
        // ASSERT stops the test when presence differs, so the dereferences below never read an
        // empty optional.
        ASSERT_EQ(strict.has_value(), c.strict.has_value());
        ASSERT_EQ(decimal.has_value(), c.decimal.has_value());
        if (c.strict) {
            EXPECT_DOUBLE_EQ(*strict, *c.strict);
        }
        if (c.decimal) {
            EXPECT_DOUBLE_EQ(*decimal, *c.decimal);
        }
    }
}

// wholeNumber returns nullopt unless the text is a plain integer within lowest to highest, both
// ends included. A value beyond long long is rejected instead of wrapping.
TEST(NumberParsers, WholeNumbersWithinTheirRange)
{
    struct Whole {
        const char* why;
        std::string text;
        // These are the inclusive bounds passed to wholeNumber.
        long long lowest, highest;
        std::optional<long long> expected;
    } cases[] = {
        {"plain", "45", 0, 99, 45},
        {"blanks and sign", " -12 ", -99, 99, -12},
        {"plus sign", "+3", 0, 9, 3},
        {"lowest", "-32768", -32768, 32767, -32768},
        {"highest", "32767", -32768, 32767, 32767},
        {"one above", "32768", -32768, 32767, std::nullopt},
        {"one below", "-32769", -32768, 32767, std::nullopt},
        {"beyond a long long", "99999999999999999999", LLONG_MIN, LLONG_MAX, std::nullopt},
        {"400 nines", nines400, LLONG_MIN, LLONG_MAX, std::nullopt},
        {"empty", "", 0, 9, std::nullopt},
        {"sign only", "-", -9, 9, std::nullopt},
        {"sign after plus", "+-3", -9, 9, std::nullopt},
        {"fraction", "1.5", 0, 9, std::nullopt},
        {"exponent", "1e3", 0, 9999, std::nullopt},
        {"blank inside", "1 2", 0, 99, std::nullopt},
    };
    for (const Whole& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(wholeNumber(c.text, c.lowest, c.highest), c.expected);
    }
}

}  // namespace
}  // namespace zr
