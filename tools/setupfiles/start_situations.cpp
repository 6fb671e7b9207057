/*
 * Builds, in memory, the byte image of a start situation file for the FS98 or the FS95 layout. A
 * zero-filled buffer is sized past the last field the layout writes. The layout bytes, title,
 * description, time, season, aircraft position, weather areas and date are then written at the
 * positions SituationLayout reports. Every write goes through put, which takes 1-based file
 * positions, so each field lands at position minus one in the vector.
 */
#include "tools/setupfiles/start_situations.h"

#include <string>

#include "platform/binaryfile.h"
#include "weather/situation_file.h"
#include "weather/units.h"

namespace zr {

namespace {

constexpr std::size_t tailBytes = 32;  // room after the last field the system writes
constexpr int startHour = 12, startMinute = 0;
constexpr int startDayOfYear = 172, startYear = 1998;
constexpr FsLatitude startLatitude = 5305280;   // about 47 deg 44' 21" north
constexpr FsLongitude startLongitude = 399106;  // about 8 deg 33' 50" east
constexpr std::int16_t startAltitude = 430;     // metres
constexpr double standardPressure = 1013.0;  // millibar
constexpr int surfaceTemperature = 15;       // degrees Celsius

// Positions are 1-based, hence the minus one. If a field would not fit, at() throws
// std::out_of_range instead of writing past the buffer.
void put(std::vector<std::uint8_t>& b, FilePosition position, const std::vector<std::uint8_t>& data)
{
    for (std::size_t i = 0; i < data.size(); ++i)
        b.at(position - 1 + i) = data[i];
}

// Low byte first: the altitude 430 (0x01AE) is stored as AE 01 and the year 1998 (0x07CE) as CE
// 07.
void putWord(std::vector<std::uint8_t>& b, FilePosition position, std::uint16_t value)
{
    put(b, position, {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)});
}

void putText(std::vector<std::uint8_t>& b, FilePosition position, const std::string& text)
{
    put(b, position, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

std::vector<std::uint8_t> startSituation(bool fs98)
{
    // The usual layout bytes: FS95 9 at 828, FS98 15 at 565 and 22 at 624 give filebase 0.
    const SituationLayout layout(fs98, 0);
    // The buffer starts at zero, so every field not written below stays 0, and so does the tail.
    std::vector<std::uint8_t> b(layout.lastWritten() + tailBytes, 0);
    put(b, layout.layoutbyte(), {static_cast<std::uint8_t>(fs98 ? 15 : 9)});
    if (fs98)
        put(b, layout.layoutbyte2(), {22});

    putText(b, SituationLayout::title, std::string(situationTitle));
    std::string description = std::string("Start situation for ZIRRAK (Version 2.6). ") +
                              (fs98 ? "ONLY FOR FS98! " : "ONLY FOR FSFW95/FS6! ");
    // The description is cut to the room the layout gives it, so a longer text cannot spill into
    // the next field.
    putText(b, SituationLayout::description, description.substr(0, layout.descriptionRoom()));
    put(b, layout.hour(), {startHour});
    put(b, layout.minute(), {startMinute});
    put(b, layout.season(), {2});  // summer

    const SituationPosition at = layout.situationPosition();
    const auto lat = static_cast<std::uint32_t>(startLatitude);
    // The latitude takes four bytes, low byte first; the longitude takes the three bytes
    // longitudeBytes gives.
    put(b, at.latitude, {static_cast<std::uint8_t>(lat), static_cast<std::uint8_t>(lat >> 8),
                         static_cast<std::uint8_t>(lat >> 16), static_cast<std::uint8_t>(lat >> 24)});
    const std::array<std::uint8_t, 3> lon = longitudeBytes(startLongitude);
    put(b, at.longitude, {lon[0], lon[1], lon[2]});
    putWord(b, at.altitude, static_cast<std::uint16_t>(startAltitude));

    // Areas 2 and 3 get their enabled byte set to 0 and a name such as "Weather Area 2"; area 1's
    // values go into record 1 below.
    for (int area = 2; area <= 3; ++area) {
        put(b, layout.header(area) + WeatherAreaHeader::enabled, {0});
        putText(b, layout.header(area) + WeatherAreaHeader::areaname, "Weather Area " + std::to_string(area));
    }

    const FilePosition record = layout.record(1);
    putWord(b, record + WeatherAreaRecord::surfacealt, static_cast<std::uint16_t>(startAltitude));
    put(b, record + WeatherAreaRecord::surfacetemp, {tempByte(surfaceTemperature)});
    putWord(b, record + WeatherAreaRecord::pressure, pressureWord(standardPressure));
    put(b, record + WeatherAreaRecord::layoutflag, {static_cast<std::uint8_t>(fs98 ? 1 : 0)});
    // The FS98 layout keeps the pressure a second time at its own position.
    if (fs98)
        putWord(b, layout.pressure98(), pressureWord(standardPressure));

    putWord(b, layout.dayofyear(), startDayOfYear);
    putWord(b, layout.year(), startYear);
    return b;
}

}  // namespace zr
