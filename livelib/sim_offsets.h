// Where the simulator keeps the values the library reads and writes: the main window's
// class and 69 offsets into its state block, one table per simulator.
#pragma once

#include <array>
#include <cstdint>

namespace zr {

struct SimOffsetTable {
    const char* className;
    std::array<std::uint16_t, 70> offsets;  // entries 1..69; [0] unused

    std::uint32_t entry(int number) const { return offsets[std::size_t(number)]; }
};

extern const SimOffsetTable fs95_offsets;
extern const SimOffsetTable fs98_offsets;

// Size of the simulator's state block that the offsets point into.
inline constexpr std::uint32_t kSimStateSize = 0x10000;

}  // namespace zr
