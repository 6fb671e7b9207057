/*
 * Builds situation-file images of either layout in memory and writes them. A SituationFixture
 * holds the layout bytes and a few field values. filebase turns the layout bytes into a shift,
 * bytes fills a sentinel vector and puts each field at its base position plus that shift, and
 * writeTo saves the result. fs95Situation and fs98Situation derive the layout bytes from a wanted
 * shift and check that each byte stays within 0..255.
 */
#include "tools/makedemo/situation_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zr {

namespace {

// Positions written here on purpose, independent of the code under test.
constexpr std::size_t fs95LayoutByte = 828, fs98LayoutByte = 565;
constexpr int fs98SecondLayoutByte = 624;
constexpr int fs95Latitude = 887, fs95Longitude = 894, fs95Altitude = 899;
constexpr std::size_t fs98Latitude = 319, fs98Longitude = 326, fs98Altitude = 331;
constexpr int fs95Header2 = 1391, fs98Header2 = 902, headerSize = 86;
constexpr int fs95LastWritten = 1988, fs98LastWritten = 1467;
constexpr std::size_t tail = 32;

// Positions are 1-based, so position 1 is b[0]. Any position outside 1..size throws instead of
// growing the vector.
void put(std::vector<std::uint8_t>& b, long long position, std::uint8_t value)
{
    if (position < 1 || static_cast<std::size_t>(position) > b.size())
        throw std::out_of_range("fixture position " + std::to_string(position));
    b[static_cast<std::size_t>(position - 1)] = value;
}

void putLittleEndian(std::vector<std::uint8_t>& b, long long position, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        put(b, position + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

int SituationFixture::filebase() const
{
    // FS95 layout bytes 8..17 give shifts -1..8. FS98 adds both shifts: layout bytes 17 and 25
    // give 2 + 3 = 5.
    if (!fs98)
        return layoutbyte >= 8 && layoutbyte <= 17 ? layoutbyte - 9 : 0;
    return (layoutbyte - 15) + (layoutbyte2 - 22);
}

std::size_t SituationFixture::naturalLength() const
{
    // FS95 at shift 0 gives 0 + 1988 + 32 = 2020 bytes.
    return static_cast<std::size_t>(filebase() + (fs98 ? fs98LastWritten : fs95LastWritten)) + tail;
}

std::vector<std::uint8_t> SituationFixture::bytes() const
{
    int fb = filebase();
    // The vector is at least naturalLength, so every put lands inside it before a smaller length
    // cuts it.
    std::vector<std::uint8_t> b(std::max(naturalLength(), length), sentinel);
    if (!fs98) {
        put(b, fs95LayoutByte, layoutbyte);
        putLittleEndian(b, fb + fs95Latitude, static_cast<std::uint32_t>(latitude), 4);
        putLittleEndian(b, fb + fs95Longitude, longitude, 3);
        putLittleEndian(b, fb + fs95Altitude, static_cast<std::uint16_t>(altitude), 2);
        put(b, fb + fs95Header2, area2Enabled);
        put(b, fb + fs95Header2 + headerSize, area3Enabled);
    } else {
        put(b, fs98LayoutByte, layoutbyte);
        // In FS98 the second layout byte moves only with the first shift. Latitude, longitude and
        // altitude stay at fixed positions, while the area bytes move with the whole shift.
        put(b, (layoutbyte - 15) + fs98SecondLayoutByte, layoutbyte2);
        putLittleEndian(b, fs98Latitude, static_cast<std::uint32_t>(latitude), 4);
        putLittleEndian(b, fs98Longitude, longitude, 3);
        putLittleEndian(b, fs98Altitude, static_cast<std::uint16_t>(altitude), 2);
        put(b, fb + fs98Header2, area2Enabled);
        put(b, fb + fs98Header2 + headerSize, area3Enabled);
    }
    // A length above naturalLength only adds sentinel bytes at the end.
    if (length != 0)
        b.resize(length);
    return b;
}

fs::path SituationFixture::writeTo(const fs::path& file) const
{
    std::vector<std::uint8_t> b = bytes();
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!f)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

SituationFixture fs95Situation(int filebase)
{
    if (filebase < -1 || filebase > 8)
        throw std::out_of_range("FS95 filebase " + std::to_string(filebase));
    SituationFixture f;
    f.layoutbyte = static_cast<std::uint8_t>(filebase + 9);
    return f;
}

SituationFixture fs98Situation(int firstShift, int secondShift)
{
    if (firstShift < -15 || firstShift > 240 || secondShift < -22 || secondShift > 233)
        throw std::out_of_range("FS98 shifts");
    SituationFixture f;
    f.fs98 = true;
    f.layoutbyte = static_cast<std::uint8_t>(15 + firstShift);
    f.layoutbyte2 = static_cast<std::uint8_t>(22 + secondShift);
    return f;
}

}  // namespace zr
