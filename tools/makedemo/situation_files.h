// Synthetic situation files of both layouts, built in code: every byte a sentinel except the
// layout bytes, the aircraft position and altitude and the enable bytes of areas 2 and 3, so a
// test can check that a patch changed exactly the bytes it meant to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zr {

constexpr std::uint8_t situationSentinel = 0xA5;

struct SituationFixture {
    bool fs98 = false;
    std::uint8_t layoutbyte = 9;    // FS95 at 828: 9 gives filebase 0; FS98 at 565: 15 gives 0
    std::uint8_t layoutbyte2 = 22;  // FS98 only, at (layoutbyte - 15) + 624: 22 adds 0
    std::int32_t latitude = 5305280;   // N474421
    std::uint32_t longitude = 399106;  // E0083350
    std::int16_t altitude = 430;
    std::uint8_t area2Enabled = 1;
    std::uint8_t area3Enabled = 1;
    std::uint8_t sentinel = situationSentinel;
    std::size_t length = 0;  // 0: naturalLength(); a smaller value cuts the file short

    // The shift the layout bytes give (FS95 bytes outside 8..17 give 0 here).
    int filebase() const;
    // Last weather-area byte at this shift plus a tail of 32 sentinel bytes.
    std::size_t naturalLength() const;
    std::vector<std::uint8_t> bytes() const;
    std::filesystem::path writeTo(const std::filesystem::path& file) const;
};

// FS95 with layout byte filebase + 9 (filebase -1..8).
SituationFixture fs95Situation(int filebase = 0);
// FS98 with layout byte 15 + firstShift and second layout byte 22 + secondShift.
SituationFixture fs98Situation(int firstShift = 0, int secondShift = 0);

}  // namespace zr
