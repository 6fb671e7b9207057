// The help text reader takes any bytes: every topic number, any line ends, any length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int topic = 0; topic <= 13; ++topic)
        zr::helpTopicText(text, topic);
    zr::helpTopicText(text, -1);
    return 0;
}
