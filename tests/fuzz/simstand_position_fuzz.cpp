// simstand's position file takes any bytes: a position is two or three finite numbers, and
// anything else leaves the aircraft where it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/simstand/stand_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zr::simstand::ScriptedPosition position;
    if (zr::simstand::parsePosition(std::string_view(reinterpret_cast<const char*>(data), size), position)) {
        if (!std::isfinite(position.latitude) || !std::isfinite(position.longitude) ||
            !std::isfinite(position.altitudeFeet))
            std::abort();
    }
    return 0;
}
