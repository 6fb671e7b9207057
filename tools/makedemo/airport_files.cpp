/*
 * Builds airport files byte by byte in memory for the demo folder and the tests. Every field goes
 * through put, which writes a little-endian value at a fixed offset and refuses one past the end,
 * or through append, which grows the string first. Bytes that no field covers stay airportFiller.
 * sceneryFile lays variable-length records after a header whose offset at 66 points at them.
 * directoryFile lays fixed 96-byte records after a zeroed header, then a list of entries holding
 * record offsets.
 */
#include "tools/makedemo/airport_files.h"

#include <algorithm>
#include <stdexcept>

namespace zr::fixtures {

namespace {

// Writes the low bytes of value, least significant first: value 0x2840 with bytes 2 gives 0x40,
// then 0x28. It throws before writing anything if the field would end past the file.
void put(std::string& file, std::size_t offset, std::uint32_t value, int bytes)
{
    if (file.size() < offset + static_cast<std::size_t>(bytes))
        throw std::logic_error("fixture field outside the file");
    for (int i = 0; i < bytes; ++i)
        file[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Appends bytes zero bytes and then overwrites them through put, so the field always lies inside
// the file.
void append(std::string& file, std::uint32_t value, int bytes)
{
    file.append(static_cast<std::size_t>(bytes), '\0');
    put(file, file.size() - static_cast<std::size_t>(bytes), value, bytes);
}

std::string filler(std::size_t count) { return std::string(count, static_cast<char>(airportFiller)); }

constexpr std::size_t directoryHeaderSize = 96;
constexpr std::size_t directoryRecordSize = 96;

}  // namespace

std::string sceneryFile(const std::vector<SceneryAirport>& airports, std::int32_t sectionPointer,
                        std::uint32_t recordStart)
{
    // The filler is at least 70 bytes so that the 4-byte pointer at 66 fits. The resize then cuts
    // it back to recordStart, so a recordStart below 70 cuts the pointer away.
    std::string file = filler(std::max<std::size_t>(recordStart, 70));
    put(file, 66, static_cast<std::uint32_t>(sectionPointer), 4);
    file.resize(recordStart);
    // Each record holds a 3 byte, three filler bytes, the 3-byte latitude, one filler byte, the
    // 3-byte longitude, elevation, heading, ATIS and eight filler bytes: 27 bytes before the
    // zero-ended name.
    for (const SceneryAirport& a : airports) {
        file += '\x03';
        file += filler(3);
        append(file, a.latitude, 3);
        file += filler(1);
        append(file, a.longitude, 3);
        append(file, static_cast<std::uint32_t>(a.elevation), 4);
        // The signed heading goes through uint16, so -16384 is written as 0xC000.
        append(file, static_cast<std::uint16_t>(a.heading), 2);
        append(file, a.atis, 2);
        file += filler(8);
        file += a.name;
        file += '\0';
    }
    // This zero byte stands where the leading 3 of another record would be.
    file += '\0';
    file += filler(16);
    return file;
}

std::vector<SceneryAirport> fixtureSceneryAirports()
{
    return {
        {"Zirrak Field", 2637020, 398420, 75 * 256, 16384, 0x2840},
        // South and west; Int(-100 / 256) is -1; the word -16384 is 269 degrees.
        {"Hill Strip, North   ", 14891547, 11258988, -100, -16384, 0x1805},
        // 59.75 seconds are written "60"; ATIS 0 is no frequency.
        {"Round Top", 556575, 774, 1234 * 256, -1, 0},
        {"Lake Base (created with Scenery MAKER)", 2833829, 8387831, 300 * 256 + 255, 0, 0x0950},
        // 137 MHz is no ATIS frequency; exactly 180 degrees is east; 32767 / 182.04 is 179.99.
        {"Old Mill", 0, 8388608, 0, 32767, 0x3700},
    };
}

std::string fixtureSceneryFile()
{
    // Section pointer and record start are both 128, so the pointer at 66 names the first record.
    return sceneryFile(fixtureSceneryAirports(), static_cast<std::int32_t>(fixtureSectionOffset), fixtureSectionOffset);
}

std::string directoryFile(const std::vector<DirectoryAirport>& airports)
{
    std::string file = filler(directoryHeaderSize);
    // The header is zero bytes apart from the leading 1, not filler.
    for (std::size_t i = 0; i < directoryHeaderSize; ++i)
        file[i] = '\0';
    file[0] = '\x01';

    std::vector<std::uint32_t> offsets;
    for (const DirectoryAirport& a : airports) {
        std::size_t d = file.size();
        offsets.push_back(static_cast<std::uint32_t>(d));
        file += filler(directoryRecordSize);
        put(file, d + 4, directoryRecordSize, 2);
        put(file, d + 28, a.latitude, 3);
        put(file, d + 37, a.longitude, 3);
        put(file, d + 44, static_cast<std::uint32_t>(a.elevation), 4);
        for (std::size_t k = 0; k < 4; ++k)
            file[d + 60 + k] = k < a.icao.size() ? a.icao[k] : '\0';
        // Another sub-record first, then the frequency.
        put(file, d + 64, 0x00090002, 4);
        // Without a frequency the bytes from 76 on stay filler.
        if (a.frequency) {
            std::size_t f = d + 76;
            put(file, f, 0x00080002, 4);
            for (std::size_t k = 0; k < 3; ++k)
                file[f + 7 + k] = static_cast<char>((*a.frequency)[k]);
        }
    }
    // With a 96-byte header and 96-byte records the size is already a multiple of 4, so at these
    // sizes this adds nothing.
    while (file.size() % 4 != 0)
        file += '\0';

    auto entry = [&](std::uint32_t d, bool wide, const std::string& name) {
        append(file, 0x00050001, 4);
        // A wide entry stores the two's complement of the offset. Cedar Lake, the third record,
        // sits at 96 + 2 * 96 = 288 and is written as 0xFFFFFEE0.
        append(file, wide ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(d)) : d, 4);
        file += name;
        file += '\0';
    };
    for (std::size_t i = 0; i < airports.size(); ++i)
        entry(offsets[i], airports[i].wideOffset, airports[i].name);
    // With no airports, both closing entries point at offset 0.
    std::uint32_t anyRecord = offsets.empty() ? 0 : offsets.front();
    entry(anyRecord, false, "");
    entry(anyRecord, false, "Never Read");
    // Four zero bytes end the entry list.
    file.append(4, '\0');
    return file;
}

std::vector<DirectoryAirport> fixtureDirectoryAirports()
{
    using Frequency = std::array<std::uint8_t, 3>;
    return {
        {"Alder Field", "KALD", 5274040, 398420, 111, Frequency{0x40, 0x28, 0x01}},
        // A three-letter code; south and west.
        {"Birch Point", std::string("BIR\0", 4), 13005877, 11258988, -5, Frequency{0x00, 0x08, 0x01}},
        // 137.00 MHz is no frequency; the record offset is a negative 32-bit value.
        {"Cedar Lake", "CEDL", 6686509, 1163272, 0, Frequency{0x00, 0x37, 0x01}, true},
        {"Dune Strip", "DUNE", 2806973, 14198496, 1500, std::nullopt},
        // An odd latitude loses its last metre: N445960, where all of it would be N450000.
        {"Elm Valley", "ELMV", 5000875, 326224, 420, Frequency{0x95, 0x36, 0x01}},
    };
}

std::string fixtureDirectoryFile() { return directoryFile(fixtureDirectoryAirports()); }
}  // namespace zr::fixtures
