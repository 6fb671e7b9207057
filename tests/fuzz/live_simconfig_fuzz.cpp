// The simulator configuration edit on any bytes: every line and line end comes out as it
// went in, except the two kinds of line the edit replaces; editing again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "live/sim_config_edit.h"

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkEdit(std::string_view in, bool liveOn)
{
    const std::string out = zr::editSimConfigText(in, liveOn);
    const auto before = zr::splitLinesKeepingEnds(in);
    const auto after = zr::splitLinesKeepingEnds(out);
    check(before.size() == after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        check(before[i].end == after[i].end);
        const std::string& t = before[i].text;
        if (t.starts_with(zr::loadWeatherStart))
            check(after[i].text == (liveOn ? zr::loadWeatherLiveOn : zr::loadWeatherLiveOff));
        else if (t.starts_with(zr::situationStart))
            check(after[i].text == zr::situationLine);
        else
            check(after[i].text == t);
    }
    check(zr::editSimConfigText(out, liveOn) == out);
    check(zr::editSimConfigText(zr::editSimConfigText(out, !liveOn), liveOn) == out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    checkEdit(in, true);
    checkEdit(in, false);
    return 0;
}
