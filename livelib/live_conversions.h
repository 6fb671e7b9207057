// Unit conversions between the main program's values (feet, knots, degrees, degrees F,
// millibar, statute miles, eighths) and the simulator's fields. These are the library's
// own rules: truncation toward zero and 3.281 ft per metre, unlike the main program's
// rounding and 3.28.
#pragma once

#include <cstdint>

namespace zr::livelib {

inline constexpr double kFeetPerMetre = 3.281;
// The simulator's pressure field: millibar x 16.
inline constexpr double kPressureUnitsPerMillibar = 16.0;

// Toward zero, saturated to the 64-bit range; NaN gives 0.
std::int64_t truncateSaturated(double x);
// The low 16 or 32 bits of a whole number, as the simulator's fields keep it.
inline std::uint16_t lowWord(std::int64_t x) { return std::uint16_t(std::uint64_t(x) & 0xFFFFu); }
inline std::uint32_t lowLong(std::int64_t x) { return std::uint32_t(std::uint64_t(x) & 0xFFFFFFFFu); }

// Values written.
std::uint16_t truncatedWord(double x);
std::uint16_t metresWord(double feet);            // feet / 3.281
std::uint16_t circleWord(double degrees);         // degrees / 360 x 65536
std::uint16_t temperatureWord(std::int32_t fahrenheit);  // whole deg C x 256
std::uint16_t coverageWord(double eighths);       // whole eighths / 8 x 65536; 8.0 gives 0xFFFF
std::uint32_t autopilotAltitude(double feet);     // metres with 16 fraction bits

// Values read.
double latitudeDegrees(std::uint64_t raw);
double longitudeDegrees(std::uint64_t raw);
double altitudeFeet(std::uint64_t raw);
double trueAirspeedKnots(std::uint32_t raw);
double headingDegrees(std::uint32_t raw);
double magneticVariationDegrees(std::uint16_t raw);
double windDirectionDegrees(std::uint16_t raw);
double floorFeet(std::uint16_t raw);

}  // namespace zr::livelib
