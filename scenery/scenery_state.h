// What snow placement and the cloud texture switcher keep between their calls.
#pragma once

#include <set>
#include <string>

namespace zr {

struct SceneryState {
    // Snow placement: 0 normal placement; 1 removal, first pass; 2 removal, second pass.
    int snowremovemode = 0;
    int snowtile = 0;  // tile 1..6 of the group last placed (the one that failed, after a failure)

    // 1 once the switcher has put in a texture for a precipitation cloud type; the fade of
    // cloud layer 1 clears it.
    int precipitationtexture = 0;
    // The switcher's messages shown during the live run, which calls it twice a pass: each
    // shows once per run.
    std::set<std::string> texturemessagesshown;
};

}  // namespace zr
