// The configuration reader takes any bytes: entries are read in order, never past the end,
// and the file is read no further than the lines it uses.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "core/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zr::SettingsRecord settings;
    zr::parseConfig(std::string_view(reinterpret_cast<const char*>(data), size), settings);
    zr::formatConfig(settings);

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::string start = zr::readConfigStart(in);
    if (start.size() > size || std::string_view(reinterpret_cast<const char*>(data), start.size()) != start)
        __builtin_trap();  // the start of a file is a prefix of it
    zr::SettingsRecord fromStart;
    zr::parseConfig(start, fromStart);
    return 0;
}
