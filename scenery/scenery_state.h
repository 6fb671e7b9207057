// What snow placement and the cloud texture switcher keep between their calls.
#pragma once

namespace zr {

struct SceneryState {
};

}  // namespace zr
