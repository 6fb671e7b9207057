// The SA group scanners.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "airports/report_decoding.h"

namespace zr::reportdecoding {

// What the SA group scanners found: the time group, the sky groups (a height in hundreds of
// feet, then the cover word), the visibility group after them, and the slash group of
// sea-level pressure, temperature, dew point, wind and altimeter setting.
struct SaGroups {
    std::optional<std::pair<std::string, std::string>> time;
    std::vector<CloudGroup> clouds;
    bool skySeen = false;
    bool clear = false;
    struct Visibility {
        double miles = 0;
        bool plus = false;      // "15+": more than shown
        bool fraction = false;  // "1/2"
        bool unknown = false;   // a fraction with a 0 on one side, "0/4"
    };
    std::optional<Visibility> visibility;
    struct Tail {
        std::optional<double> slp;  // tenths of a millibar without the leading 9 or 10
        double fahrenheit = 0;
        double direction = 0, speed = 0;
        bool estimated = false;
    };
    std::optional<Tail> tail;
};

SaGroups scanSa(std::string_view line);

}  // namespace zr::reportdecoding
