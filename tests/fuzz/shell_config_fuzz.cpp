// The configuration reader takes any bytes: entries are read in order, never past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zr::SettingsRecord settings;
    zr::parseConfig(std::string_view(reinterpret_cast<const char*>(data), size), settings);
    zr::formatConfig(settings);
    return 0;
}
