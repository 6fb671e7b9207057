#include "airports/scenery_reader.h"

#include <optional>
#include <string_view>

#include "airports/airport_line.h"
#include "platform/vbmath.h"
#include "weather/units.h"

namespace zr {

namespace {

// Layout of the airport section.
constexpr std::int64_t sectionPointerOffset = 66;
constexpr std::uint8_t airportRecordType = 3;
constexpr std::int64_t latitudeAt = 4, longitudeAt = 8, elevationAt = 11, headingAt = 15, atisAt = 17, nameAt = 27;

// The 24-bit latitude counts units of 2 metres.
constexpr double metresPerLatitudeUnit = 2;
constexpr double elevationUnitsPerMetre = 256;
constexpr std::string_view sceneryMakerMark = "(created with Scenery MAKER)";

// Above half the 24-bit range a value is south (west); its magnitude is 2^24 minus it.
std::pair<bool, double> signedMagnitude24(std::uint32_t value)
{
    if (value > halfCircleLongitude)
        return {true, static_cast<double>(fullCircleLongitude) - value};
    return {false, static_cast<double>(value)};
}

std::string headingText(std::int16_t word)
{
    double h = Int(word / directionUnitsPerDegree);
    if (h < 0)
        h += 360;
    return std::to_string(static_cast<int>(h));
}

std::string listedName(std::string name, bool listAll)
{
    if (listAll && name.find(sceneryMakerMark) != std::string::npos)
        name.erase(name.size() - sceneryMakerMark.size());
    auto last = name.find_last_not_of(' ');
    name.erase(last == std::string::npos ? 0 : last + 1);
    auto comma = name.find(',');
    if (comma != std::string::npos)
        name.erase(comma);
    return name;
}

// The line of the record at r (or why it gives none, with its name) and the offset where the
// next record starts; nullopt when a field lies outside the file.
struct Record {
    std::string line;
    std::int64_t next;
    AirportLineFault fault = AirportLineFault::None;
    std::string name;
};

std::optional<Record> readRecord(ByteView file, std::int64_t r, const SceneryReadOptions& options)
{
    auto name = file.zeroTerminated(r + nameAt);
    auto lat = file.u24(r + latitudeAt);
    auto lon = file.u24(r + longitudeAt);
    auto elevation = file.i32(r + elevationAt);
    auto heading = file.i16(r + headingAt);
    auto atis = file.u16(r + atisAt);
    if (!name || !lat || !lon || !elevation || !heading || !atis)
        return std::nullopt;

    const std::int64_t next = r + nameAt + static_cast<std::int64_t>(name->size()) + 1;
    auto [south, latMagnitude] = signedMagnitude24(*lat);
    auto [west, lonMagnitude] = signedMagnitude24(*lon);
    const double elevationMetres = Int(*elevation / elevationUnitsPerMetre);
    std::string listed = listedName(*name, options.listAll);
    const AirportLineFault fault =
        airportValuesFault(metresPerLatitudeUnit * latMagnitude, lonMagnitude, elevationMetres);
    if (fault != AirportLineFault::None)
        return Record{std::string(), next, fault, std::move(listed)};

    std::string latText = readerLatText(south ? 'S' : 'N', metresPerLatitudeUnit * latMagnitude / metresPerDegreeLatitude);
    std::string lonText = readerLonText(west ? 'W' : 'E', lonMagnitude / unitsPerDegreeLongitude);
    std::string elevationText = std::to_string(static_cast<long long>(elevationMetres));
    std::string line = airportLine(listed, latText, lonText, elevationText, sceneryAtisText(*atis),
                                   options.noHeading ? "" : headingText(*heading));
    return Record{std::move(line), next, AirportLineFault::None, std::string()};
}

}  // namespace

SceneryReadResult readbglairports(ByteView file, const SceneryReadOptions& options)
{
    SceneryReadResult result;
    auto section = file.i32(sectionPointerOffset);
    if (!section || *section == 0)
        return result;
    result.hasSection = true;

    // The search starts one byte before the section offset and looks at most as many bytes as
    // the file is long.
    // A negative offset points at no section.
    std::int64_t start = std::int64_t{*section} - 1;
    std::optional<std::int64_t> first;
    for (std::int64_t i = start; i >= 0 && i < file.size(); ++i) {
        if (*file.u8(i) == airportRecordType) {
            first = i;
            break;
        }
    }
    if (!first)
        return result;

    std::int64_t r = *first;
    for (int count = 0; count < options.recordLimit; ++count) {
        auto record = readRecord(file, r, options);
        if (!record)
            break;
        if (record->fault == AirportLineFault::None)
            result.lines.push_back(std::move(record->line));
        else
            result.leftOut.add(static_cast<std::size_t>(count) + 1, record->name, record->fault);
        r = record->next;
        auto type = file.u8(r);
        if (!type || *type == 0)
            break;
    }
    return result;
}

}  // namespace zr
