/*
 * Builds and checks the comma-separated airport lines that the readers produce. Positions and
 * frequencies are formatted into fixed-width text, the six fields are joined and split, and each
 * line's values are tested against the simulator's stored units. airportLineFault splits a line
 * and rebuilds latitude and longitude units from fixed digit positions in the position texts. It
 * passes those, with the elevation, to airportValuesFault and checks the heading last, so a line
 * with several faults reports the first in that order. airportFaultText gives the message reason
 * for each fault. LeftOutAirports counts every left-out airport but keeps only the first few.
 */
#include "airports/airport_line.h"

#include <cmath>

#include "platform/vbmath.h"
#include "platform/vbstring.h"
#include "weather/units.h"

namespace zr {

namespace {

// A non-negative whole number with at least width digits.
std::string zeroPadded(double wholeNumber, std::size_t width)
{
    // Padding goes in front and a longer number is never cut: 7 with width 2 gives "07", 123 with
    // width 2 stays "123".
    std::string text = std::to_string(static_cast<long long>(wholeNumber));
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string readerPositionText(char hemisphere, double x, std::size_t degreeWidth)
{
    // Degrees and minutes are cut to whole numbers and what remains becomes seconds. For example,
    // 47.4581 gives 47, then 60 × 0.4581 = 27.486 gives 27 minutes, then 60 × 0.486 = 29.16
    // seconds, shown as "29", so the latitude reads "N472729".
    double degrees = Int(x);
    double minutes = Int(60 * (x - degrees));
    double seconds = 60 * (60 * (x - degrees) - minutes);
    // The formatting rounds a half up.
    double shownSeconds = std::floor(seconds + 0.5);
    return std::string(1, hemisphere) + zeroPadded(degrees, degreeWidth) + zeroPadded(minutes, 2) +
           zeroPadded(shownSeconds, 2);
}

// Upper-case hexadecimal digits, at least width of them.
std::string hexText(unsigned value, std::size_t width)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        // Each pass takes the lowest four bits as one digit and puts it in front, so 0x2840
        // becomes "2", "4", "8", "2" from the right, giving "2840".
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// Both bounds are inclusive and are compared with the whole-MHz part only, so 136.95 passes and
// 137.00 does not.
constexpr double lowestAtisMegahertz = 108;
constexpr double highestAtisMegahertz = 136;

// 90 degrees of latitude in metres, and 180 degrees of longitude in longitude units.
constexpr double poleLatitude = 10001750;
constexpr double antimeridianLongitude = halfCircleLongitude;
constexpr double lowestElevation = -32768, highestElevation = 32767;
constexpr double highestHeading = 360;

// Within limit after rounding to the unit the value is stored in.
bool fitsUnits(double units, double limit) { return std::fabs(Nearest(units)) <= limit; }

// Units from degrees, minutes and seconds, the way the stores add them.
double unitsOf(double degrees, double minutes, double seconds, double perDegree)
{
    // The minutes and seconds are scaled from the same per-degree factor, so 47°27'29" gives 47 +
    // 27/60 + 29/3600 degrees' worth of units.
    return degrees * perDegree + minutes * perDegree / 60 + seconds * perDegree / 3600;
}

}  // namespace

std::string readerLatText(char hemisphere, double degrees) { return readerPositionText(hemisphere, degrees, 2); }

std::string readerLonText(char hemisphere, double degrees) { return readerPositionText(hemisphere, degrees, 3); }

std::string sceneryAtisText(std::uint16_t word)
{
    // A zero word stands for no frequency. The nibble loop then rejects any digit A to F, so
    // 0x28A0 gives a blank.
    if (word == 0)
        return " ";
    for (int shift = 0; shift < 16; shift += 4)
        if (((word >> shift) & 0xF) > 9)
            return " ";
    // Every nibble is a decimal digit here, so the four hex digits read as decimal: 0x0840 gives
    // "0840", so 100 + 8 = 108 MHz and "108.40".
    std::string digits = hexText(word, 4);
    // 0x3700 gives 137 MHz, above the range, and so a blank.
    double megahertz = 100 + Val(digits.substr(0, 2));
    if (megahertz < lowestAtisMegahertz || megahertz > highestAtisMegahertz)
        return " ";
    return "1" + digits.substr(0, 2) + "." + digits.substr(2, 2);
}

std::string directoryFrequencyText(std::uint8_t hundreds, std::uint8_t tensUnits, std::uint8_t fraction)
{
    // The hundreds byte gives one digit and the tens byte two. Bytes 0x01, 0x28, 0x40 give "128",
    // read as 128 MHz, and then "128.40". A hundreds byte of 0 gives "028", which is below the
    // range.
    std::string whole = hexText(hundreds, 1) + hexText(tensUnits, 2);
    double megahertz = Val(whole);
    if (megahertz < lowestAtisMegahertz || megahertz > highestAtisMegahertz)
        return " ";
    return whole + "." + hexText(fraction, 2);
}

std::string airportLine(std::string_view name, std::string_view lat, std::string_view lon, std::string_view elevation,
                        std::string_view atis, std::string_view heading)
{
    std::string line;
    // The extra 5 is for the five commas.
    line.reserve(name.size() + lat.size() + lon.size() + elevation.size() + atis.size() + heading.size() + 5);
    // Five fields each take a trailing comma; the heading goes last with none, so an empty heading
    // leaves the line ending in ','.
    for (std::string_view part : {name, lat, lon, elevation, atis}) {
        line += part;
        line += ',';
    }
    line += heading;
    return line;
}

AirportLineFields splitAirportLine(std::string_view line)
{
    AirportLineFields f;
    std::string* fields[] = {&f.name, &f.lat, &f.lon, &f.elevation, &f.atis};
    for (std::string* field : fields) {
        // Each of the first five fields takes the text up to the next comma. When no comma is
        // left, the current field takes the rest and the later fields stay empty, so "A,B" gives
        // name "A" and lat "B".
        auto comma = line.find(',');
        if (comma == std::string_view::npos) {
            *field = line;
            return f;
        }
        *field = line.substr(0, comma);
        line.remove_prefix(comma + 1);
    }
    // The heading keeps everything after the fifth comma, including any further commas.
    f.heading = line;
    return f;
}

AirportLineFault airportValuesFault(double latitudeMetres, double longitudeUnits, double elevationMetres)
{
    // The position is checked before the elevation, so a line with both faults reports Position.
    if (!fitsUnits(latitudeMetres, poleLatitude) || !fitsUnits(longitudeUnits, antimeridianLongitude))
        return AirportLineFault::Position;
    // The range is written as a negation, so a NaN elevation also counts as outside.
    if (!(elevationMetres >= lowestElevation && elevationMetres <= highestElevation))
        return AirportLineFault::Elevation;
    return AirportLineFault::None;
}

AirportLineFault airportLineFault(std::string_view line)
{
    // The mid positions are 1-based. "N472729" gives degrees "47", minutes "27" and seconds "29",
    // and "E0083257" gives "008", "32" and "57". The hemisphere letter is skipped, so only the
    // magnitude is checked.
    const AirportLineFields f = splitAirportLine(line);
    // The latitude parts are rounded to whole numbers as the latitude store reads them.
    const double latitude = unitsOf(Nearest(Val(mid(f.lat, 2, 2))), Nearest(Val(mid(f.lat, 4, 2))),
                                    Nearest(Val(mid(f.lat, 6, 2))), metresPerDegreeLatitude);
    // The longitude parts are used as Val gives them, without the rounding applied to the latitude
    // parts.
    const double longitude =
        unitsOf(Val(mid(f.lon, 2, 3)), Val(mid(f.lon, 5, 2)), Val(mid(f.lon, 7, 2)), unitsPerDegreeLongitude);
    const AirportLineFault fault = airportValuesFault(latitude, longitude, Val(f.elevation));
    if (fault != AirportLineFault::None)
        return fault;
    const double heading = Val(f.heading);
    // Both ends are inclusive, so 360 is accepted; the negated form also sends NaN to Heading.
    if (!(heading >= 0 && heading <= highestHeading))
        return AirportLineFault::Heading;
    return AirportLineFault::None;
}

std::string_view airportFaultText(AirportLineFault fault)
{
    switch (fault) {
    // None has no reason, so it gives an empty view. The return after the switch covers a value
    // outside the enumerators.
    case AirportLineFault::None: return {};
    case AirportLineFault::Position: return "position outside 90 degrees of latitude or 180 degrees of longitude";
    case AirportLineFault::Elevation: return "elevation outside -32768 to 32767 m";
    case AirportLineFault::Heading: return "heading outside 0 to 360 degrees";
    }
    return {};
}

void LeftOutAirports::add(std::size_t number, std::string_view text, AirportLineFault fault)
{
    // Every airport is counted, but only the first kept (10) are stored for the message; later
    // ones add to count_ alone.
    ++count_;
    if (first_.size() < kept)
        first_.push_back({number, std::string(text), fault});
}

}  // namespace zr
