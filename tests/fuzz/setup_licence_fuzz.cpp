// The agreement text takes any bytes: at most 500 lines, each shown, no line end but '\n'.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup/licence_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string shown = zr::agreementText(bytes);
    if (shown.find('\r') != std::string::npos || shown.size() > 2 * size + 2)
        std::abort();
    return 0;
}
