// What live mode keeps between its windows: the route tables and the live run's values.
#pragma once

namespace zr {

struct LiveState {
};

}  // namespace zr
