// Where OK of an area window leads: which areas are switched off and which is generated next.
#pragma once

#include <vector>

#include "platform/binaryfile.h"
#include "core/app_state.h"
#include "weather/situation_file.h"

namespace zr {

enum class NextArea { None, Area2, Area3 };

// What OK of an area window does: which headers get enabled 0, which area is generated and
// shown next.
struct OkStep {
    std::vector<int> disabledAreas;
    NextArea next = NextArea::None;
};
OkStep okStep(int area, const AppState& app);
// enabled := 0 in the headers of the given areas.
PatchSet disablePatch(const SituationLayout& layout, const std::vector<int>& areas);

}  // namespace zr
