/*
 * Converts between the simulator's stored encodings and what windows, reports and text fields show
 * or accept: positions, altitudes, temperatures, pressure, visibility, directions, cover,
 * turbulence, wind layer tops, seasons and ATIS frequencies. The functions keep no state and can
 * be called in any order. latString and lonString go through latitudeDegrees or longitudeDegrees
 * and dmsTexts, and the parse functions end in fsLatitude or fsLongitude, so each pair shares one
 * scale.
 */
#include "weather/units.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/vbmath.h"
#include "platform/vbstring.h"

namespace zr {

// Wraps only one step, so inputs in -255..510 land in 0..255: 300 gives 45 and -10 gives 245, but
// 600 gives 345.
int wrap255(int value)
{
    if (value > 255)
        return value - 255;
    if (value < 0)
        return value + 255;
    return value;
}

namespace {

// The text of Int(x), without blanks.
std::string wholeText(double x) { return std::to_string(static_cast<long long>(Int(x))); }

// Adds zeros on the left only; a longer text is kept whole, so three-digit degrees are never cut.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

// Adds minutes/60 and seconds/3600 to the degrees before scaling and rounding: N 47 27 29 is
// 47.458056 degrees, about 5,274,040 metres.
FsLatitude fsLatitude(char hemisphere, double degrees, double minutes, double seconds)
{
    FsLatitude v = NearestLong(degrees * metresPerDegreeLatitude + minutes * metresPerDegreeLatitude / 60 +
                               seconds * metresPerDegreeLatitude / 3600);
    return hemisphere == 'S' ? -v : v;
}

// Uses 64-bit arithmetic so a west value can be subtracted from 2^24 and reduced without unsigned
// wrap: W 10 gives 466034, so 16777216 - 466034 = 16311182.
FsLongitude fsLongitude(char hemisphere, double degrees, double minutes, double seconds)
{
    std::int64_t v = NearestLong(degrees * unitsPerDegreeLongitude + minutes * unitsPerDegreeLongitude / 60 +
                                 seconds * unitsPerDegreeLongitude / 3600);
    if (hemisphere == 'W')
        v = std::int64_t{fullCircleLongitude} - v;
    // W0 would give 2^24, which three bytes cannot hold: the circle closes there.
    v %= std::int64_t{fullCircleLongitude};
    // A west value beyond a full circle, or a negative input, leaves v negative after %; adding
    // one circle brings it into 0..2^24-1.
    if (v < 0)
        v += fullCircleLongitude;
    return static_cast<FsLongitude>(v);
}

HemisphereDegrees latitudeDegrees(FsLatitude value)
{
    double v = value;
    if (v < 0)
        return {'S', -v / metresPerDegreeLatitude};
    return {'N', v / metresPerDegreeLatitude};
}

HemisphereDegrees longitudeDegrees(FsLongitude value)
{
    // Only values above half a circle read as west, measured back from the full circle.
    if (value > halfCircleLongitude)
        return {'W', (static_cast<double>(fullCircleLongitude) - value) / unitsPerDegreeLongitude};
    return {'E', value / unitsPerDegreeLongitude};
}

std::array<std::uint8_t, 3> longitudeBytes(FsLongitude value)
{
    // Little-endian order; any bits above 24 are dropped.
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

FsLongitude longitudeFromBytes(std::uint8_t low, std::uint8_t middle, std::uint8_t high)
{
    return low + 256u * middle + 65536u * high;
}

FsLatitude parseLatString(std::string_view text)
{
    // An empty text gives a blank letter, which fsLatitude reads as north.
    char hemisphere = text.empty() ? ' ' : text[0];
    return fsLatitude(hemisphere, Nearest(Val(mid(text, 2, 2))), Nearest(Val(mid(text, 4, 2))),
                      Nearest(Val(mid(text, 6, 2))));
}

FsLongitude parseLonString(std::string_view text)
{
    char hemisphere = text.empty() ? ' ' : text[0];
    // Degrees are three characters here, and unlike latitude the fields are not rounded before
    // conversion.
    return fsLongitude(hemisphere, Val(mid(text, 2, 3)), Val(mid(text, 5, 2)), Val(mid(text, 7, 2)));
}

namespace {

// Degrees, minutes and seconds texts, each truncated.
std::array<std::string, 3> dmsTexts(double degrees)
{
    // Every part is truncated, so a value just under a whole second shows the second below.
    double minutes = (degrees - Int(degrees)) * 60;
    double seconds = (minutes - Int(minutes)) * 60;
    return {wholeText(degrees), wholeText(minutes), wholeText(seconds)};
}

}  // namespace

std::string latString(FsLatitude value)
{
    HemisphereDegrees h = latitudeDegrees(value);
    auto t = dmsTexts(h.degrees);
    return std::string(1, h.hemisphere) + padded(t[0], 2) + padded(t[1], 2) + padded(t[2], 2);
}

std::string lonString(FsLongitude value)
{
    HemisphereDegrees h = longitudeDegrees(value);
    auto t = dmsTexts(h.degrees);
    return std::string(1, h.hemisphere) + padded(t[0], 3) + padded(t[1], 2) + padded(t[2], 2);
}

DegMinText degMinText(double degrees)
{
    return {wholeText(degrees), wholeText((degrees - Int(degrees)) * 60)};
}

double altitudeShown(double metres, bool feet) { return feet ? Int(metres * feetPerMetre) : metres; }

// Feet are truncated before rounding: 1000 ft is 304.878 m, stored as 304.
double metresFromShown(double shown, bool feet) { return feet ? Nearest(Int(shown / feetPerMetre)) : Nearest(shown); }

std::string_view unitLabel(bool feet) { return feet ? "ft " : "m "; }

std::uint8_t tempByte(double celsius)
{
    double t = celsius;
    // -5 C gives 250 and 300 gives 45; only one step is applied before the byte store.
    if (t > 255)
        t -= 255;
    else if (t < 0)
        t += 255;
    return NearestByte(t);
}

namespace {

constexpr double fahrenheitPerCelsius = 1.8, fahrenheitAtFreezing = 32;

}  // namespace

// 20 C shows 68.
double fahrenheitShown(double celsius) { return Int(celsius * fahrenheitPerCelsius + fahrenheitAtFreezing); }

double celsiusFromFahrenheit(double fahrenheit) { return (fahrenheit - fahrenheitAtFreezing) / fahrenheitPerCelsius; }

// 1013.25 mb gives 16212.
std::uint16_t pressureWord(double millibar) { return NearestWord(millibar * pressureUnitsPerMillibar); }

double pressureMillibar(double word) { return word / pressureUnitsPerMillibar; }

// 1013.25 mb gives Int(2990.84) / 100 = 29.9 inches.
double pressureInches(double millibar) { return Int(millibar * altimeterHundredths / altimeterMillibar) / 100; }

namespace {

// Words fall from the largest limit to the smallest; index 0 holds word 0, which means unlimited.
constexpr std::array<VisibilityStep, visibilityStepCount> visibilitySteps{{
    {0, "Unlimited visibility"},
    {4000, "Visibility 64 km (40 mi)"},
    {3000, "Visibility 48 km (30 mi)"},
    {2000, "Visibility 32 km (20 mi)"},
    {1500, "Visibility 24 km (15 mi)"},
    {1000, "Visibility 16 km (10 mi)"},
    {700, "Visibility 12 km (7 mi)"},
    {500, "Visibility 8 km (5 mi)"},
    {400, "Visibility 6.4 km (4 mi)"},
    {258, "Visibility 4.8 km (3 mi)"},  // 258, not 300
    {200, "Visibility 3.2 km (2 mi)"},
    {150, "Visibility 2.4 km (1.5 mi)"},
    {100, "Visibility 1.6 km (1 mi)"},
    {75, "Visibility 1.2 km (3/4 mi)"},
    {50, "Visibility 800 m (1/2 mi)"},
    {37, "Visibility 600 m (3/8 mi)"},
    {25, "Visibility 400 m (1/4 mi)"},
    {13, "Visibility 200 m (1/8 mi)"},
    {6, "Visibility 100 m (1/16 mi)"},
}};

}  // namespace

const VisibilityStep& visibilityStep(int index)
{
    if (index < 0 || index >= visibilityStepCount)
        throw std::out_of_range("visibility step " + std::to_string(index));
    return visibilitySteps[static_cast<std::size_t>(index)];
}

double visibilityMiles(std::uint16_t word) { return word / 100.0; }

// Copies the byte into both halves: byte 0x40 gives 0x4040, which is 16448.
std::uint16_t directionWordFromByte(int directionByte) { return NearestWord(257.0 * NearestByte(directionByte)); }

std::uint16_t directionWord(double degrees)
{
    // Up to 180 degrees the word is positive; above that it is a negative count back from 360. 90
    // gives Int(16383.6) = 16383.
    if (degrees <= 180)
        return NearestWord(Int(degrees * directionUnitsPerDegree));
    return NearestWord(-(Int(360 - degrees) * directionUnitsPerDegree));
}

// The round trip can lose a degree: word 16383 is 89.996, which shows as 89.
int directionShown(std::uint16_t word) { return static_cast<int>(Int(word / directionUnitsPerDegree)); }

// Eight eighths would be 256, which a byte cannot hold, so it stores 255; 4 eighths gives 128.
std::uint8_t coverByteFromOctas(int octas) { return octas == 8 ? 255 : NearestByte(octas * coverUnitsPerOcta); }

double coverOctas(double cover) { return Int(cover / coverUnitsPerOcta); }

std::uint16_t coverWord(std::uint8_t coverByte)
{
    // Cover 128 gives 0x8000; only 255 gives 0xFFFF.
    return static_cast<std::uint16_t>(coverByte << 8 | (coverByte == 255 ? 0xFF : 0x00));
}

std::uint8_t turbulenceByteFromSlider(double sliderValue) { return NearestByte(sliderValue * 36); }

int turbulenceShown(std::uint8_t turbulenceByte)
{
    double shown = Int(turbulenceByte / 18.0 - 0.4);
    // Bytes below 8 give a negative quotient; the clamp shows those as 0.
    return shown < 0 ? 0 : static_cast<int>(shown);
}

// 500 tens of metres gives Int(19.53) = 19.
std::uint8_t windLayerTopHigh(double tensOfMetres) { return NearestByte(Int(tensOfMetres / 25.6)); }

int windLayerTopMetres(std::uint8_t low, std::uint8_t high) { return high * 256 + low; }

SeasonByte seasonFromMonth(int month)
{
    if (month < 1 || month > 12)
        throw std::out_of_range("month " + std::to_string(month));
    // December joins January and February as winter.
    if (month == 12 || month <= 2)
        return 0;
    if (month <= 5)
        return 1;
    if (month <= 8)
        return 2;
    return 3;
}

std::string_view seasonName(SeasonByte season)
{
    static constexpr std::array<std::string_view, 4> names{"Winter", "Spring", "Summer", "Autumn"};
    if (season > 3)
        throw std::out_of_range("season " + std::to_string(season));
    return names[season];
}

int statuteMiles(double km) { return static_cast<int>(Int(km / 1.609)); }

std::string atisText(std::optional<double> megahertz)
{
    if (!megahertz)
        return " ";
    // Two decimals after a point, whatever the process's locale says.
    char text[32];
    // Fixed notation with two decimals: 128.4 gives "128.40"; an encoding failure falls back to a
    // single blank.
    const auto written = std::to_chars(text, text + sizeof text, *megahertz, std::chars_format::fixed, 2);
    if (written.ec != std::errc())
        return " ";
    return std::string(text, written.ptr);
}

}  // namespace zr
