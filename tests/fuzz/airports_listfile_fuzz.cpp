// Fuzz target: the airport list file reader; what it reads must survive a save and a read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "airports/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = zr::parseAirportListFile(text);
    if (zr::parseAirportListFile(zr::airportListFileText(lines)) != lines)
        __builtin_trap();
    return 0;
}
