// Fuzz target: the airport-section reader of scenery files, on any bytes: every line it gives
// has the line's shape and values that every later step can store.
#include <cstddef>
#include <cstdint>

#include "airports/airport_line.h"
#include "airports/scenery_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zr::ByteView file(data, size);
    for (zr::SceneryReadOptions options : {zr::SceneryReadOptions{zr::singleFileRecordLimit, false, false},
                                           zr::SceneryReadOptions{zr::listAllRecordLimit, true, true}}) {
        zr::SceneryReadResult r = zr::readbglairports(file, options);
        if (r.lines.size() > static_cast<std::size_t>(options.recordLimit))
            __builtin_trap();
        for (const std::string& line : r.lines) {
            std::size_t commas = 0;
            for (char c : line)
                commas += c == ',';
            if (commas < 5 || zr::airportLineFault(line) != zr::AirportLineFault::None)
                __builtin_trap();
        }
    }
    return 0;
}
