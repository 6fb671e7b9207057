// AirportLine: one airport as one line of text, "name,lat,lon,elevation,atis,heading", and the
// pieces the airport readers build it from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The list item a reader adds when a file holds no airports.
inline constexpr std::string_view noAirportNotice = "No airport information in this .BGL ...";

// The line that stands for no airport, far in the south.
inline constexpr std::string_view placeholderAirportLine = "NOWHERE,S890000,W1790000,0,128.40,";

// A position text of the airport readers from a magnitude in degrees: the hemisphere letter,
// the whole degrees (latitude two digits, longitude three), the whole minutes and the seconds,
// zero-padded. The seconds are rounded half up by the formatting, so 59.5 s is written "60" and
// not carried into the minutes (the unit strings of the situation file truncate instead).
std::string readerLatText(char hemisphere, double degrees);
std::string readerLonText(char hemisphere, double degrees);

// The ATIS text of a scenery record's BCD word: "1" + the first two of its four hexadecimal
// digits + "." + the last two (0x2840 gives "128.40"); a single blank when the word is 0, not
// BCD, or outside 108 to 136 MHz.
std::string sceneryAtisText(std::uint16_t word);

// The frequency text of an airport directory record from its bytes F+9 (hundreds), F+8 (tens and
// units) and F+7 (hundredths and tenths): hexadecimal digits, "." before the last two; a single
// blank when the whole MHz part reads below 108 or above 136.
std::string directoryFrequencyText(std::uint8_t hundreds, std::uint8_t tensUnits, std::uint8_t fraction);

// "name,lat,lon,elevation,atis,heading"; an empty heading leaves the line ending in a comma.
std::string airportLine(std::string_view name, std::string_view lat, std::string_view lon, std::string_view elevation,
                        std::string_view atis, std::string_view heading);

// The fields of a line split at its commas from the left: heading is everything after the
// fifth comma; fields that are missing are empty.
struct AirportLineFields {
    std::string name, lat, lon, elevation, atis, heading;
};
AirportLineFields splitAirportLine(std::string_view line);

// Why an airport cannot be used: a value that the steps after its choice store in the
// simulator's units (a long, a word, a byte) does not fit them.
enum class AirportLineFault {
    None,
    Position,   // latitude beyond 90 degrees or longitude beyond 180 degrees
    Elevation,  // outside -32768..32767 m, the situation file's altitude word
    Heading,    // outside 0..360 degrees, whose direction word gives the heading byte
};

// The fault of a line, its position read as LatString and LonString read it (the parts as
// Val gives them), its elevation and heading by Val; None for a line every step can use.
AirportLineFault airportLineFault(std::string_view line);
// The same for the values a scenery reader takes from a file: a latitude in metres, a
// longitude magnitude in longitude units, an elevation in metres.
AirportLineFault airportValuesFault(double latitudeMetres, double longitudeUnits, double elevationMetres);

// The reason a message gives for a fault ("position outside 90 degrees of latitude or 180
// degrees of longitude").
std::string_view airportFaultText(AirportLineFault fault);

// An airport a reader left out: where it stands in its file (the line, or the record or entry,
// counted from 1), its text (the line, or the airport's name) and why.
struct LeftOutAirport {
    std::size_t number = 0;
    std::string text;
    AirportLineFault fault = AirportLineFault::None;
};

// The airports a reader left out: how many, and the first few of them for the message.
class LeftOutAirports {
public:
    static constexpr std::size_t kept = 10;
    void add(std::size_t number, std::string_view text, AirportLineFault fault);
    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::vector<LeftOutAirport>& first() const { return first_; }

private:
    std::size_t count_ = 0;
    std::vector<LeftOutAirport> first_;
};

}  // namespace zr
