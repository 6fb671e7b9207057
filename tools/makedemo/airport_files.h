// Synthetic airport files built in code, for the demo folder and the tests: a scenery file with
// an airport section and an airport directory file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr::fixtures {

// Bytes the readers never look at are this value, so a read of one shows in the result.
inline constexpr std::uint8_t airportFiller = 0xEE;

// One airport record of a scenery file's airport section.
struct SceneryAirport {
    std::string name;
    std::uint32_t latitude;   // 24 bits, units of 2 metres; above 2^23 south (2^24 minus the magnitude)
    std::uint32_t longitude;  // 24-bit FsLongitude
    std::int32_t elevation;   // 1/256 metre
    std::int16_t heading;     // DirectionWord
    std::uint16_t atis;       // BCD
};

// A scenery file: header, the section offset at 66 (sectionPointer), filler up to recordStart,
// the records, a zero byte and some trailing filler.
std::string sceneryFile(const std::vector<SceneryAirport>& airports, std::int32_t sectionPointer,
                        std::uint32_t recordStart);

// The fixture: five airports at offset 128, pointed at by the offset at 66.
std::vector<SceneryAirport> fixtureSceneryAirports();
inline constexpr std::uint32_t fixtureSectionOffset = 128;
std::string fixtureSceneryFile();

// One airport of an airport directory file.
struct DirectoryAirport {
    std::string name;
    std::string icao;         // 4 bytes; a 3-letter code ends in a zero byte
    std::uint32_t latitude;   // 24 bits, metres; above 2^23 south
    std::uint32_t longitude;  // 24-bit FsLongitude
    std::int32_t elevation;   // metres
    std::optional<std::array<std::uint8_t, 3>> frequency;  // bytes F+7, F+8, F+9; none: no sub-record
    bool wideOffset = false;  // the entry gives its record offset as a negative 32-bit value
};

// A directory file: first byte 1, a 96-byte header, one 96-byte record per airport, then the
// entries (the first at an offset that is a multiple of 4), each marker, record offset, name.
// Then an entry without a name and one more entry, named "Never Read", behind it.
std::string directoryFile(const std::vector<DirectoryAirport>& airports);

std::vector<DirectoryAirport> fixtureDirectoryAirports();
std::string fixtureDirectoryFile();

}  // namespace zr::fixtures
