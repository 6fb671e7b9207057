/*
 * Implements the conversions declared in the header. Written values are truncated toward zero by
 * truncateSaturated and then cut to their low 16 or 32 bits, so values outside a field's range
 * wrap instead of clamping: metresWord(-10) gives -3, stored as 0xFFFD. Read values are decoded
 * from the simulator's fixed-point fields into doubles.
 */
#include "livelib/live_conversions.h"

#include <cmath>
#include <limits>

namespace zr::livelib {

namespace {
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoTo63 = 9223372036854775808.0;

// A 32.32 value whose whole part is signed and whose fraction counts away from zero.
double signMagnitudeFixed(std::uint64_t raw) {
    // With a whole part of -2 and a fraction of 0.5 this gives -2.5, where altitudeFeet would give
    // -1.5.
    auto whole = std::int32_t(std::uint32_t(raw >> 32));
    double fraction = double(std::uint32_t(raw)) / kTwoTo32;
    return whole >= 0 ? whole + fraction : whole - fraction;
}
}  // namespace

std::int64_t truncateSaturated(double x) {
    if (std::isnan(x)) return 0;
    // Casting a double outside the 64-bit range to int64 is undefined, so both ends are clamped
    // before the cast.
    if (x >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (x <= -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(x);
}

std::uint16_t truncatedWord(double x) { return lowWord(truncateSaturated(x)); }

std::uint16_t metresWord(double feet) { return truncatedWord(feet / kFeetPerMetre); }

// 90 degrees gives 16384; 360 gives 65536, which wraps to 0.
std::uint16_t circleWord(double degrees) { return truncatedWord(degrees / 360.0 * 65536.0); }

std::uint16_t temperatureWord(std::int32_t fahrenheit) {
    std::int64_t above = std::int64_t(fahrenheit) - 32;
    // 0 F is -32 / 1.8 = -17.78, truncated to -17 and stored as -4352, the word 0xEF00.
    std::int64_t celsius = truncateSaturated(double(above) / 1.8);
    return lowWord(celsius * 256);
}

std::uint16_t coverageWord(double eighths) {
    if (eighths == 8.0) return 0xFFFF;  // 8 / 8 x 65536 does not fit a word
    // Fractions of an eighth are dropped first: 7.9 becomes 7, giving 57344.
    std::int64_t whole = truncateSaturated(eighths);
    return truncatedWord(double(whole) / 8.0 * 65536.0);
}

std::uint32_t autopilotAltitude(double feet) {
    // 1000 ft is 304.785 m, stored as that times 65536 and truncated.
    return lowLong(truncateSaturated(feet / kFeetPerMetre * 65536.0));
}

double latitudeDegrees(std::uint64_t raw) { return signMagnitudeFixed(raw) * 90.0 / 10001750.0; }

double longitudeDegrees(std::uint64_t raw) { return signMagnitudeFixed(raw) * 360.0 / kTwoTo32; }

double altitudeFeet(std::uint64_t raw) {
    // Two's complement 32.32 metres: below sea level the whole part is negative.
    auto whole = std::int32_t(std::uint32_t(raw >> 32));
    // Unlike signMagnitudeFixed the fraction is always added: a whole part of -1 with a fraction
    // of 0.5 is -0.5 m.
    double metres = whole + double(std::uint32_t(raw)) / kTwoTo32;
    return metres * kFeetPerMetre;
}

double trueAirspeedKnots(std::uint32_t raw) { return raw / kTwoTo32 * 256.0 * 131057.0; }

double headingDegrees(std::uint32_t raw) { return raw / kTwoTo32 * 360.0; }

double magneticVariationDegrees(std::uint16_t raw) { return raw * 360.0 / 65536.0; }

double windDirectionDegrees(std::uint16_t raw) { return raw / 65536.0 * 360.0; }

double floorFeet(std::uint16_t raw) { return raw * kFeetPerMetre; }

}  // namespace zr::livelib
