// The box numbers of the area windows, the record fields they show, and the placeholder
// texts of an empty cloud layer: shared by the window fills and the slider editor.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/vbmath.h"
#include "platform/vbstring.h"
#include "weather/situation_file.h"

namespace zr::areabox {

using R = WeatherAreaRecord;

inline std::string num(double x) { return shownNumber(x); }

// What the boxes of a cloud layer the area does not have show: noLayer in its base and top,
// noCover in its cover (and in the upper layer's type).
constexpr std::string_view noLayer = "--------";
constexpr std::string_view noCover = "------";

constexpr std::array<int, 4> dirBoxes{7, 9, 12, 15};
constexpr std::array<int, 4> speedBoxes{8, 10, 13, 16};
constexpr std::array<int, 3> topBoxes{11, 14, 17};
constexpr std::array<int, 4> kindBoxes{18, 19, 20, 21};
constexpr std::array<int, 4> turbBoxes{22, 23, 24, 25};
constexpr std::array<int, 4> dirOffsets{R::wind0dir, R::wind1dir, R::wind2dir, R::wind3dir};
constexpr std::array<int, 4> speedOffsets{R::wind0speed, R::wind1speed, R::wind2speed, R::wind3speed};
constexpr std::array<int, 3> topOffsets{R::wind0top, R::wind1top, R::wind2top};
constexpr std::array<int, 3> nextBaseOffsets{R::wind1base, R::wind2base, R::wind3base};
constexpr std::array<int, 4> turbOffsets{R::wind0turb, R::wind1turb, R::wind2turb, R::wind3turb};

}  // namespace zr::areabox
