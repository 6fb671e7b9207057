// Fuzz target: the airport directory reader, on any bytes: every line it gives has the line's
// shape and values that every later step can store.
#include <cstddef>
#include <cstdint>

#include "airports/airport_line.h"
#include "airports/directory_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zr::DirectoryReadResult r = zr::readafdairports(zr::ByteView(data, size));
    if (r.lines.size() > static_cast<std::size_t>(zr::directoryLineLimit))
        __builtin_trap();
    for (const std::string& line : r.lines) {
        std::size_t commas = 0;
        for (char c : line)
            commas += c == ',';
        if (commas < 5 || !line.ends_with(',') || zr::airportLineFault(line) != zr::AirportLineFault::None)
            __builtin_trap();
    }
    return 0;
}
