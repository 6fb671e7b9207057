// The simulator's value encodings (positions, altitudes, temperatures, pressure, visibility,
// directions, covers, turbulence, wind layer tops, seasons) and their shown forms.
// Every store into a byte, word or long is rounded half to even and range-checked: a value that
// does not fit raises RangeError instead of wrapping.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

// Sums of direction and temperature bytes wrap with 255, not 256: above 255 subtract 255,
// below 0 add 255 (one step each way).
int wrap255(int value);

// ---- Positions ---------------------------------------------------------------------------

// Signed metres north of the equator (negative south).
using FsLatitude = std::int32_t;
// Unsigned 24-bit fraction of a full circle; east 0..8388608, west above.
using FsLongitude = std::uint32_t;

constexpr double metresPerDegreeLatitude = 111130.554;
constexpr double unitsPerDegreeLongitude = 46603.377;
constexpr std::uint32_t fullCircleLongitude = 16777216;  // 2^24
constexpr std::uint32_t halfCircleLongitude = 8388608;

// A hemisphere letter ('N', 'S', 'E' or 'W') and the absolute degrees.
struct HemisphereDegrees {
    char hemisphere;
    double degrees;
};

// 'S' negates; any other letter is north.
FsLatitude fsLatitude(char hemisphere, double degrees, double minutes, double seconds);
// 'W' gives 2^24 minus the eastern value; the result is reduced modulo 2^24, so W0 is E0.
FsLongitude fsLongitude(char hemisphere, double degrees, double minutes, double seconds);

HemisphereDegrees latitudeDegrees(FsLatitude value);
HemisphereDegrees longitudeDegrees(FsLongitude value);  // exactly 180 degrees reads as east

// The three file bytes of a longitude: low, middle, high.
std::array<std::uint8_t, 3> longitudeBytes(FsLongitude value);
FsLongitude longitudeFromBytes(std::uint8_t low, std::uint8_t middle, std::uint8_t high);

// LatString "N472729" and LonString "E0083257". Reading takes the characters that are there
// (a short text reads 0 for the missing parts); building truncates every part.
FsLatitude parseLatString(std::string_view text);
FsLongitude parseLonString(std::string_view text);
std::string latString(FsLatitude value);
std::string lonString(FsLongitude value);

// DegMinText: unpadded texts of Int(degrees) and of the whole minutes of the rest.
struct DegMinText {
    std::string degrees;
    std::string minutes;
};
DegMinText degMinText(double degrees);

// ---- Altitudes ---------------------------------------------------------------------------

constexpr double feetPerMetre = 3.28;

// What a window or report shows for metres: the metres, or Int(metres x 3.28) in feet.
double altitudeShown(double metres, bool feet);
// Metres from a typed value: Nearest(v), or Nearest(Int(v / 3.28)) in feet.
double metresFromShown(double shown, bool feet);
// "m " or "ft ".
std::string_view unitLabel(bool feet);

// ---- Temperatures ------------------------------------------------------------------------

// TempByte of whole degrees Celsius: 255 + t when negative, t - 255 above 255; then stored.
std::uint8_t tempByte(double celsius);
// Whole degrees Fahrenheit shown for degrees Celsius: Int(c x 1.8 + 32).
double fahrenheitShown(double celsius);
// Degrees Celsius of degrees Fahrenheit: (f - 32) / 1.8.
double celsiusFromFahrenheit(double fahrenheit);

// ---- Pressure ----------------------------------------------------------------------------

// PressureWord: millibar x 16.
constexpr double pressureUnitsPerMillibar = 16;
std::uint16_t pressureWord(double millibar);  // stored: Nearest(millibar x 16)
double pressureMillibar(double word);         // word / 16
// An altimeter setting in hundredths of an inch is v x 1015.88 / 2998.6 millibar.
constexpr double altimeterMillibar = 1015.88, altimeterHundredths = 2998.6;
double pressureInches(double millibar);  // Int(mb x 2998.6 / 1015.88) / 100

// ---- Visibility --------------------------------------------------------------------------

struct VisibilityStep {
    std::uint16_t word;  // 1/100 statute mile, 0 unlimited
    std::string_view text;
};
constexpr int visibilityStepCount = 19;
// Step 0..18; throws std::out_of_range for another index.
const VisibilityStep& visibilityStep(int index);
double visibilityMiles(std::uint16_t word);

// ---- Directions --------------------------------------------------------------------------

constexpr double directionUnitsPerDegree = 182.04;

// A drawn direction byte written into both bytes of the word (257 x b).
std::uint16_t directionWordFromByte(int directionByte);
// A typed direction in degrees: Nearest(Int(d x 182.04)) up to 180, else the negative
// Nearest(-(Int(360 - d) x 182.04)) stored as its two's-complement bits.
std::uint16_t directionWord(double degrees);
// Int(word / 182.04).
int directionShown(std::uint16_t word);

// ---- Cloud cover -------------------------------------------------------------------------

// CoverByte: eighths x 32, 255 for eight eighths.
constexpr double coverUnitsPerOcta = 32;
std::uint8_t coverByteFromOctas(int octas);
double coverOctas(double cover);  // whole eighths: Int(cover / 32)
// The record's coverage word: high byte the cover, low byte 255 only when overcast.
std::uint16_t coverWord(std::uint8_t coverByte);

// ---- Turbulence --------------------------------------------------------------------------

// A window slider value 0..7 written as Nearest(v x 36).
std::uint8_t turbulenceByteFromSlider(double sliderValue);
// Shown as Int(byte / 18 - 0.4), not below 0.
int turbulenceShown(std::uint8_t turbulenceByte);

// ---- Wind layer tops ---------------------------------------------------------------------

// High byte of a top drawn in tens of metres: Int(v / 25.6).
std::uint8_t windLayerTopHigh(double tensOfMetres);
int windLayerTopMetres(std::uint8_t low, std::uint8_t high);  // high x 256 + low

// ---- Seasons, distances, ATIS ------------------------------------------------------------

// 0 winter, 1 spring, 2 summer, 3 autumn.
using SeasonByte = std::uint8_t;
SeasonByte seasonFromMonth(int month);
// "Winter", "Spring", "Summer", "Autumn"; throws std::out_of_range for another byte.
std::string_view seasonName(SeasonByte season);

int statuteMiles(double km);  // Int(km / 1.609)

// An ATIS frequency with two decimals ("128.40"), or a single blank when there is none.
std::string atisText(std::optional<double> megahertz);

}  // namespace zr
