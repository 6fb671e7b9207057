/*
 * Checks the conversions between the file's stored forms and the values and text shown to the
 * user. Bytes wrap by 255, latitude is whole metres, and longitude is a 24-bit circle stored in
 * three bytes. Altitudes move between metres and feet, and temperatures between Celsius,
 * Fahrenheit and bytes. Pressure is a word of millibar x 16. Visibility, direction, cover,
 * turbulence, wind layer, season and small texts each have their own cases. Many expected values
 * follow from Int, which floors, so negative results move down rather than toward zero. Values
 * with no stored form throw RangeError or out_of_range.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vbmath.h"
#include "tests/fixtures/test_locales.h"
#include "weather/units.h"

namespace zr {
namespace {

TEST(Wrap255Test, WrapsWith255NotWith256)
{
    // A negative becomes 255 + n and a value above 255 loses 255, so -1 gives 254 and 256 gives 1.
    struct Case { int in, out; } cases[] = {{0, 0}, {255, 255}, {256, 1}, {-1, 254}, {-20, 235}, {300, 45}};
    for (const Case& c : cases)
        EXPECT_EQ(wrap255(c.in), c.out) << c.in;
}

struct LatCase {
    const char* text;
    FsLatitude value;
};

TEST(FsLatitudeTest, FromLatStringRoundsToNearestMetre)
{
    // Degrees, minutes and seconds are added before scaling. N474421 is 47.73917 degrees, and x
    // 111130.554 that gives 5305280.05, rounded to 5305280.
    const LatCase cases[] = {
        {"N000000", 0},          // the equator
        {"S000000", 0},          // negating 0 stays 0
        {"N900000", 10001750},   // 90 x 111130.554 = 10001749.86
        {"N474421", 5305280},
        {"S474421", -5305280},   // south is negative
        {"N47", 5223136},        // a short text reads 0 for the missing parts
        {"", 0},
    };
    for (const LatCase& c : cases)
        EXPECT_EQ(parseLatString(c.text), c.value) << c.text;
}

TEST(FsLatitudeTest, LatStringTruncatesEveryPartAndPads)
{
    // latString truncates each part, so a value just short of 48 degrees prints as 47 59 59.
    const LatCase cases[] = {
        {"N475959", NearestLong(47.9999 * metresPerDegreeLatitude)},  // not N480000
        {"N000000", 0},
        {"S000000", -1},                                               // below 0 is south
        {"N050403", fsLatitude('N', 5, 4, 3.5)},                       // one-digit parts get a 0
        {"S331200", fsLatitude('S', 33, 12, 0.5)},
    };
    for (const LatCase& c : cases)
        EXPECT_EQ(latString(c.value), c.text) << c.value;
}

struct LonCase {
    const char* text;
    FsLongitude value;
};

TEST(FsLongitudeTest, FromLonString)
{
    // E0083350 is 8.56389 degrees, and x 46603.377 that gives 399106. West values count back from
    // 2^24.
    const LonCase cases[] = {
        {"E0000000", 0},
        {"W0000000", 0},                // 2^24 - 0 closes the circle: W0 equals E0
        {"E0083350", 399106},
        {"W0083350", 16777216 - 399106},
        {"E1800000", 8388608},          // 180 x 46603.377 = 8388607.86
        {"W1800000", 8388608},
        {"E3600000", 0},                // a full circle is 2^24, reduced to 0
    };
    for (const LonCase& c : cases)
        EXPECT_EQ(parseLonString(c.text), c.value) << c.text;
}

TEST(FsLongitudeTest, LonStringPadsDegreesToThreeDigits)
{
    // Values above 8388608 read as west, counted back from 2^24, so 8388609 is just under 180
    // degrees west and truncates to 179 59 59.
    const LonCase cases[] = {
        {"E0083349", 399106},                   // E0083350 reads back a second low: every part truncates
        {"W0083349", 16777216 - 399106},
        {"E1800000", 8388608},                  // exactly 180 degrees is east
        {"W1795959", 8388609},
        {"E0000000", 0},
        {"E0450000", fsLongitude('E', 45, 0, 0)},
    };
    for (const LonCase& c : cases)
        EXPECT_EQ(lonString(c.value), c.text) << c.value;
}

TEST(FsLongitudeTest, ThreeFileBytesLowMiddleHigh)
{
    // The three bytes come low first, and longitudeFromBytes takes them back in the same order.
    auto b = longitudeBytes(0xABCDEF);
    EXPECT_EQ(b[0], 0xEF);
    EXPECT_EQ(b[1], 0xCD);
    EXPECT_EQ(b[2], 0xAB);
    EXPECT_EQ(longitudeFromBytes(0xEF, 0xCD, 0xAB), 0xABCDEFu);
}

TEST(DegMinTextTest, UnpaddedWholeDegreesAndMinutes)
{
    // 0.01 degrees is 0.6 minutes, truncated to 0. No part is padded.
    DegMinText t = degMinText(7.5);
    EXPECT_EQ(t.degrees, "7");
    EXPECT_EQ(t.minutes, "30");
    t = degMinText(0.01);
    EXPECT_EQ(t.degrees, "0");
    EXPECT_EQ(t.minutes, "0");
}

TEST(MetresFeetTest, ShownAndTypedAltitudes)
{
    // Feet are metres x 3.28 passed through Int, so 1000 m shows as 3280.
    struct Case { double metres; bool feet; double shown; } shown[] = {
        {1000, true, 3280},
        {1000, false, 1000},
        {305, true, 1000},   // 1000.4 truncated
        {-1, true, -4},      // Int floors: -3.28 shows as -4, not -3
    };
    for (const auto& c : shown)
        EXPECT_EQ(altitudeShown(c.metres, c.feet), c.shown) << c.metres;

    struct Typed { double shown; bool feet; double metres; } typed[] = {
        {1000, true, 304},    // Int(304.88), not 305
        {-10, true, -4},      // Int(-3.05) = -4
        {12.5, false, 12},    // a half goes to the even neighbour
        {13.5, false, 14},
    };
    for (const auto& c : typed)
        EXPECT_EQ(metresFromShown(c.shown, c.feet), c.metres) << c.shown;
    EXPECT_EQ(unitLabel(false), "m ");
    EXPECT_EQ(unitLabel(true), "ft ");
}

TEST(IntTest, FloorsNegativeHalves)
{
    // Int floors, so -2.5 goes down to -3 rather than toward zero.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Int(2.5), 2);
}

TEST(TempByteTest, NegativeIs255PlusTAndAbove255IsReduced)
{
    // -95 gives 255 - 95 = 160. Unlike temperatureByte, values with no byte form throw RangeError
    // instead of being held at an end.
    struct Case { double celsius; int byte; } cases[] = {
        {-1, 254}, {0, 0}, {-20, 235}, {256, 1}, {255, 255}, {75, 75}, {-95, 160},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tempByte(c.celsius), c.byte) << c.celsius;
    EXPECT_THROW(tempByte(-256), RangeError);  // 255 - 256 = -1 does not fit
    EXPECT_THROW(tempByte(600), RangeError);
}

TEST(FahrenheitTest, ShownWholeAndReadBackExactly)
{
    // The shown value is Int(c x 1.8 + 32). -17.8 gives -0.04, which floors to -1.
    struct Case { double celsius, shown; } cases[] = {
        {0, 32}, {-40, -40}, {15, 59}, {-1, 30}, {-0.5, 31}, {37, 98}, {-17.8, -1}, {100, 212},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fahrenheitShown(c.celsius), c.shown) << c.celsius;  // Int(-1 x 1.8 + 32) is 30, not 31
    EXPECT_EQ(celsiusFromFahrenheit(32), 0);
    EXPECT_EQ(celsiusFromFahrenheit(-40), -40);
    EXPECT_EQ(celsiusFromFahrenheit(50), 10);
    // The reverse is exact, with no Int: (0 - 32) / 1.8 = -160 / 9.
    EXPECT_DOUBLE_EQ(celsiusFromFahrenheit(0), -160 / 9.0);
}

TEST(PressureWordTest, MillibarTimes16RoundedHalfToEven)
{
    // 1013 x 16 = 16208 exactly.
    EXPECT_EQ(pressureWord(1013), 16208);
    EXPECT_EQ(pressureWord(1013.03125), 16208);  // 16208.5 goes to the even 16208
    EXPECT_EQ(pressureWord(1013.09375), 16210);  // 16209.5 goes to 16210
    EXPECT_DOUBLE_EQ(pressureMillibar(16208), 1013);
    EXPECT_DOUBLE_EQ(pressureMillibar(16211.2), 1013.2);  // a word not yet stored keeps its fraction
    // 5000 x 16 = 80000 exceeds 65535, so there is no word to store.
    EXPECT_THROW(pressureWord(5000), RangeError);  // 80000 does not fit a word
}

TEST(PressureWordTest, InchesOfMercuryTruncatedToHundredths)
{
    EXPECT_DOUBLE_EQ(pressureInches(1013), 29.9);
    EXPECT_DOUBLE_EQ(pressureInches(940), 27.74);
    EXPECT_DOUBLE_EQ(pressureInches(1060), 31.28);
}

TEST(VisibilityStepTest, AllNineteenSteps)
{
    // Words are hundredths of a statute mile, as visibilityMiles(258) = 2.58 shows, so 4000 is 40
    // mi. Step 0, with word 0, is unlimited.
    const VisibilityStep expected[] = {
        {0, "Unlimited visibility"},
        {4000, "Visibility 64 km (40 mi)"},
        {3000, "Visibility 48 km (30 mi)"},
        {2000, "Visibility 32 km (20 mi)"},
        {1500, "Visibility 24 km (15 mi)"},
        {1000, "Visibility 16 km (10 mi)"},
        {700, "Visibility 12 km (7 mi)"},
        {500, "Visibility 8 km (5 mi)"},
        {400, "Visibility 6.4 km (4 mi)"},
        {258, "Visibility 4.8 km (3 mi)"},
        {200, "Visibility 3.2 km (2 mi)"},
        {150, "Visibility 2.4 km (1.5 mi)"},
        {100, "Visibility 1.6 km (1 mi)"},
        {75, "Visibility 1.2 km (3/4 mi)"},
        {50, "Visibility 800 m (1/2 mi)"},
        {37, "Visibility 600 m (3/8 mi)"},
        {25, "Visibility 400 m (1/4 mi)"},
        {13, "Visibility 200 m (1/8 mi)"},
        {6, "Visibility 100 m (1/16 mi)"},
    };
    // visibilityStepCount is 19, so the valid indices are 0 to 18.
    for (int i = 0; i < visibilityStepCount; ++i) {
        EXPECT_EQ(visibilityStep(i).word, expected[i].word) << i;
        EXPECT_EQ(visibilityStep(i).text, expected[i].text) << i;
    }
    EXPECT_THROW(visibilityStep(-1), std::out_of_range);
    EXPECT_THROW(visibilityStep(19), std::out_of_range);
    EXPECT_DOUBLE_EQ(visibilityMiles(258), 2.58);
}

TEST(DirectionWordTest, TypedDegreesAndShownValue)
{
    struct Case { double degrees; int word; int shown; } cases[] = {
        {0, 0, 0},
        {90, 16383, 89},     // Int(16383.6), shown Int(89.997)
        {180, 32767, 179},   // the largest positive word reads back one degree low
        {181, 32951, 181},   // -(179 x 182.04) = -32585.16 -> -32585
        {270, 49152, 270},   // the bits of -16384
        {359, 65354, 359},   // -182
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directionWord(c.degrees), c.word) << c.degrees;
        EXPECT_EQ(directionShown(static_cast<std::uint16_t>(c.word)), c.shown) << c.degrees;
    }
}

TEST(DirectionWordTest, DrawnByteGoesIntoBothBytes)
{
    // The byte is copied into both halves of the word, so 254 gives 0xFEFE.
    EXPECT_EQ(directionWordFromByte(0), 0);
    EXPECT_EQ(directionWordFromByte(254), 0xFEFE);
    EXPECT_EQ(directionWordFromByte(255), 0xFFFF);
    EXPECT_THROW(directionWordFromByte(256), RangeError);
    EXPECT_THROW(directionWordFromByte(-1), RangeError);
}

TEST(CoverByteTest, CoverageWordHasLowByte255OnlyWhenOvercast)
{
    // The cover byte becomes the high byte. The low byte is 255 only for cover 255, and 0
    // otherwise.
    struct Case { int cover; int word; } cases[] = {{255, 0xFFFF}, {224, 0xE000}, {32, 0x2000}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(coverWord(static_cast<std::uint8_t>(c.cover)), c.word) << c.cover;
    // Each octa is 32, so 7 gives 224. 8 octas gives 255 rather than 256, which would not fit a
    // byte.
    EXPECT_EQ(coverByteFromOctas(8), 255);
    EXPECT_EQ(coverByteFromOctas(7), 224);
    EXPECT_EQ(coverByteFromOctas(0), 0);
    EXPECT_THROW(coverByteFromOctas(9), RangeError);
    EXPECT_EQ(coverOctas(255), 7);  // Int(255 / 32)
    EXPECT_EQ(coverOctas(96), 3);
    EXPECT_EQ(coverOctas(95.5), 2);
    EXPECT_EQ(coverOctas(0), 0);
}

TEST(TurbulenceByteTest, Written36PerStepShown18PerStep)
{
    // The written byte is slider x 36. The shown value works at 18 per step, so the steps come
    // back as odd numbers.
    struct Case { int slider; int byte; int shown; } cases[] = {
        {0, 0, 0}, {1, 36, 1}, {2, 72, 3}, {3, 108, 5}, {7, 252, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(turbulenceByteFromSlider(c.slider), c.byte) << c.slider;
        EXPECT_EQ(turbulenceShown(static_cast<std::uint8_t>(c.byte)), c.shown) << c.slider;
    }
    // Negative results are shown as 0.
    EXPECT_EQ(turbulenceShown(7), 0);     // Int(-0.01) is -1, shown as 0
    EXPECT_EQ(turbulenceShown(25), 0);    // 0.99
    EXPECT_EQ(turbulenceShown(26), 1);    // 1.04
    EXPECT_EQ(turbulenceShown(161), 8);   // the largest drawn value
    EXPECT_THROW(turbulenceByteFromSlider(8), RangeError);  // 288
}

TEST(WindLayerTopTest, HighByteFromTensOfMetres)
{
    EXPECT_EQ(windLayerTopHigh(27), 1);
    EXPECT_EQ(windLayerTopHigh(69), 2);
    EXPECT_EQ(windLayerTopHigh(279), 10);
    EXPECT_EQ(windLayerTopHigh(1299), 50);
    // The two bytes join as high x 256 + low: 10 x 256 + 7 = 2567.
    EXPECT_EQ(windLayerTopMetres(7, 10), 2567);
}

TEST(SeasonByteTest, FromMonthAndNames)
{
    // December through February give winter 0, then each three months move one season on. Index 0
    // is unused.
    const int expected[13] = {-1, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(seasonFromMonth(month), expected[month]) << month;
    EXPECT_THROW(seasonFromMonth(0), std::out_of_range);
    EXPECT_EQ(seasonName(0), "Winter");
    EXPECT_EQ(seasonName(3), "Autumn");
    EXPECT_THROW(seasonName(4), std::out_of_range);
}

TEST(SmallTextsTest, MilesAndAtis)
{
    // Kilometres become statute miles truncated, so 100 gives 62 and 1 gives 0.
    EXPECT_EQ(statuteMiles(100), 62);
    EXPECT_EQ(statuteMiles(1), 0);
    // Always two decimals. No frequency gives a single space.
    EXPECT_EQ(atisText(128.4), "128.40");
    EXPECT_EQ(atisText(118.05), "118.05");
    EXPECT_EQ(atisText(std::nullopt), " ");
}

TEST(SmallTextsTest, AtisHasAPointUnderACommaLocale)
{
    // The decimal point must not follow a global locale that writes a comma.
    ZR_NEED_LOCALES(commaLocales);
    for (const std::string& name : commaLocales) {
        SCOPED_TRACE(name);
        // The locale must really be switched, or the test would prove nothing.
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        EXPECT_EQ(atisText(128.4), "128.40");
        EXPECT_EQ(atisText(118.05), "118.05");
    }
}

}  // namespace
}  // namespace zr
