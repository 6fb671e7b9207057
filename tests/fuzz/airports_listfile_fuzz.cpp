// Fuzz target: the airport list file reader; what it reads must survive a save and a read back,
// and what it lists is every line but those it leaves out, each with values every step can store.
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
    zr::ListFileReadResult read = zr::readAirportListFile(text);
    if (read.lines.size() + read.leftOut.count() != lines.size())
        __builtin_trap();
    for (const std::string& line : read.lines)
        if (zr::airportLineFault(line) != zr::AirportLineFault::None)
            __builtin_trap();
    return 0;
}
