/*
 * Steps the 24-bit state with a fixed multiply and add and scales it to [0, 1); reseeding mixes
 * the high 32 bits of a double into the state's middle bits.
 */
#include "platform/vbrandom.h"

#include <cstring>

namespace zr {

double VbRandom::Rnd()
{
    state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 1140671485ULL + 12820163ULL) & 0xFFFFFFULL);
    return static_cast<double>(state_) / 16777216.0;
}

void VbRandom::Randomize(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    auto hi = static_cast<std::uint32_t>(bits >> 32);
    std::uint32_t mixed = ((hi & 0xFFFFu) << 8) ^ ((hi >> 8) & 0xFFFF00u);
    state_ = (mixed | (state_ & 0xFF0000FFu)) & 0xFFFFFFu;
}

}  // namespace zr
