#include "airports/directory_reader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "airports/airport_line.h"
#include "platform/vbmath.h"
#include "weather/units.h"

namespace zr {

namespace {

constexpr std::uint8_t directoryMark = 1;  // the first byte of a directory file
constexpr std::string_view entryMarker{"\x01\x00\x05\x00", 4};
constexpr std::string_view frequencyMarker{"\x02\x00\x08\x00", 4};

// Entry E: marker, record offset, name.
constexpr std::int64_t entryRecordAt = 4, entryWideFlagAt = 6, entryNameAt = 8;
// Record D.
constexpr std::int64_t recordLengthAt = 4, latitudeAt = 28, longitudeAt = 37, elevationAt = 44, icaoAt = 60;
// Frequency sub-record F.
constexpr std::int64_t fractionAt = 7, tensUnitsAt = 8, hundredsAt = 9;

constexpr double metresPerLatitudeUnit = 2;

std::pair<bool, double> signedMagnitude24(std::uint32_t value)
{
    if (value > halfCircleLongitude)
        return {true, static_cast<double>(fullCircleLongitude) - value};
    return {false, static_cast<double>(value)};
}

// The record offset: 16 bits, or the absolute value of 32 bits when the byte at E+6 is set.
std::optional<std::int64_t> recordOffset(ByteView file, std::int64_t e)
{
    auto wide = file.u8(e + entryWideFlagAt);
    if (!wide)
        return std::nullopt;
    if (*wide != 0) {
        auto v = file.i32(e + entryRecordAt);
        if (!v)
            return std::nullopt;
        return std::llabs(std::int64_t{*v});
    }
    auto v = file.u16(e + entryRecordAt);
    if (!v)
        return std::nullopt;
    return std::int64_t{*v};
}

std::string frequencyText(ByteView file, std::int64_t d, std::int64_t length)
{
    for (std::int64_t f = d + icaoAt; f <= d + length - 1 && f < file.size(); ++f) {
        if (!file.matches(f, frequencyMarker))
            continue;
        auto fraction = file.u8(f + fractionAt);
        auto tensUnits = file.u8(f + tensUnitsAt);
        auto hundreds = file.u8(f + hundredsAt);
        if (!fraction || !tensUnits || !hundreds)
            return " ";
        return directoryFrequencyText(*hundreds, *tensUnits, *fraction);
    }
    return " ";
}

// The line of entry e, or an empty text when the entry has no name (or when it has a fault,
// with the text the line's name would have); nullopt when a field lies outside the file.
struct Entry {
    std::string line;
    AirportLineFault fault = AirportLineFault::None;
    std::string name;
};

std::optional<Entry> readEntry(ByteView file, std::int64_t e)
{
    auto d = recordOffset(file, e);
    auto name = file.zeroTerminated(e + entryNameAt);
    if (!d || !name)
        return std::nullopt;
    if (name->empty())
        return Entry{};
    // A list line's name never holds a comma.
    name->erase(std::min(name->find(','), name->size()));
    auto length = file.i16(*d + recordLengthAt);
    auto lat = file.u24(*d + latitudeAt);
    auto lon = file.u24(*d + longitudeAt);
    auto elevation = file.i32(*d + elevationAt);
    auto icao = file.bytes(*d + icaoAt, 4);
    if (!length || !lat || !lon || !elevation || !icao)
        return std::nullopt;
    if ((*icao)[3] == '\0')
        icao->resize(3);
    icao->erase(std::min(icao->find(','), icao->size()));  // nor does the code in it

    auto [south, latMagnitude] = signedMagnitude24(*lat);
    auto [west, lonMagnitude] = signedMagnitude24(*lon);
    const double latMetres = metresPerLatitudeUnit * Int(latMagnitude / 2);
    std::string listed = *name + " (" + *icao + ") ";
    const AirportLineFault fault = airportValuesFault(latMetres, lonMagnitude, *elevation);
    if (fault != AirportLineFault::None)
        return Entry{std::string(), fault, std::move(listed)};
    return Entry{airportLine(listed, readerLatText(south ? 'S' : 'N', latMetres / metresPerDegreeLatitude),
                             readerLonText(west ? 'W' : 'E', lonMagnitude / unitsPerDegreeLongitude),
                             std::to_string(*elevation), frequencyText(file, *d, *length), ""),
                 AirportLineFault::None, std::string()};
}

// The next entry: the first byte 1 that has a 5 two places after it, looking from E+3 on.
std::optional<std::int64_t> nextEntry(ByteView file, std::int64_t e)
{
    for (std::int64_t p = e + 3; p < file.size(); ++p)
        if (*file.u8(p) == 5 && *file.u8(p - 2) == 1)
            return p - 2;
    return std::nullopt;
}

}  // namespace

DirectoryReadResult readafdairports(ByteView file)
{
    DirectoryReadResult result;
    auto mark = file.u8(0);
    if (!mark || *mark != directoryMark)
        return result;
    result.isDirectory = true;

    std::optional<std::int64_t> e;
    for (std::int64_t at = 0; at + 4 <= file.size(); at += 4) {
        if (file.matches(at, entryMarker)) {
            e = at;
            break;
        }
    }
    for (std::size_t number = 1; e; ++number) {
        auto entry = readEntry(file, *e);
        if (!entry)
            break;
        if (entry->fault != AirportLineFault::None) {
            result.leftOut.add(number, entry->name, entry->fault);
        } else {
            if (entry->line.empty())
                break;
            result.lines.push_back(std::move(entry->line));
            if (static_cast<int>(result.lines.size()) >= directoryLineLimit)
                break;
        }
        e = nextEntry(file, *e);
    }
    return result;
}

}  // namespace zr
