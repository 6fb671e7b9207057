// Fuzz target: the airport directory reader, on any bytes.
#include <cstddef>
#include <cstdint>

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
        if (commas < 5 || !line.ends_with(','))
            __builtin_trap();
    }
    return 0;
}
