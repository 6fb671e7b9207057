// What snow placement and the cloud texture switcher keep between their calls.
#pragma once

namespace zr {

struct SceneryState {
    // Snow placement: 0 normal placement; 1 removal, first pass; 2 removal, second pass.
    int snowremovemode = 0;
    int snowtile = 0;  // tile 1..6 of the group last placed (the one that failed, after a failure)
};

}  // namespace zr
