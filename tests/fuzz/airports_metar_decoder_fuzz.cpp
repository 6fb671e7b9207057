// Fuzz target: the METAR decoder on one report line; a decode never leaves a stored value
// outside the byte or word it goes to.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "airports/report_decoder.h"
#include "platform/clock.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses the report format and the rest is the report line, so an empty input
    // has nothing to decode.
    if (size < 1)
        return 0;
    zr::VbRandom rng;
    zr::FixedClock clock;
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    // The modulo and the added one give formats 1 to 3 only; for example, byte 7 gives 7 % 3 = 1,
    // so format 2.
    const auto format = static_cast<zr::ReportFormat>(1 + data[0] % 3);
    zr::DecodedReport r = zr::decodeMetar(line, format, rng, clock);
    const zr::AreaReport& v = r.values;
    // Wind speed and pressure are bounded above after Nearest, not as raw values, and the cloud
    // bases are bounded to 0..32767.
    const bool inRange = v.rwwindhi >= 0 && v.rwwindhi <= 255 && v.rwwindlo >= 0 && v.rwwindlo <= 255 &&
                         v.rwwindspeed >= 0 && zr::Nearest(v.rwwindspeed) <= 255 && v.rwpressure >= 0 &&
                         zr::Nearest(v.rwpressure) <= 65535 && v.rwvisclass >= 0 && v.rwvisclass <= 18 &&
                         v.rwlowerbase >= 0 && v.rwupperbase >= 0 &&
                         v.rwlowerbase <= 32767 && v.rwupperbase <= 32767 && v.rwtemperature >= -99 &&
                         v.rwtemperature <= 99;
    // A trap ends the run, so the fuzzer keeps this input as a failing case.
    if (!inRange)
        __builtin_trap();
    return 0;
}
