// The METAR group scanners: one scanner a group, called in the order the groups stand in a
// report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "airports/report_decoding.h"
#include "airports/report_format.h"

namespace zr::reportdecoding {

struct WindGroup {
    double direction = 0, speed = 0;
};
struct VisibilityGroup {
    enum class Kind { Metres, Miles, Cavok } kind = Kind::Metres;
    double value = 0;  // metres or statute miles
};

// What the group scanners found, and the line with every matched group blanked out and
// everything from TEMPO, BECMG or RMK on removed: the rules that search the line (the
// fallback where no group matched) see only what no group explained.
struct MetarGroups {
    std::optional<std::pair<std::string, std::string>> time;
    std::optional<WindGroup> wind;
    std::optional<VisibilityGroup> visibility;
    bool cavok = false;  // a CAVOK group, wherever it stands in the report
    std::vector<CloudGroup> clouds;
    bool cloudGroupSeen = false;
    bool clear = false;
    std::optional<double> temperature;
    std::optional<double> qnh, altimeter;
    std::string unexplained;
};

// The groups in report order: time, modifiers, wind, variable wind, visibility, runway visual
// range, weather, clouds, temperature and dew point, pressure. A group that fits no scanner from
// the current one on is passed over.
MetarGroups scanMetar(std::string_view line, ReportFormat format);

}  // namespace zr::reportdecoding
