// Serving the protocol: the POSIX emulation or a real Win32 window, chosen by the build.
#pragma once

#include "tools/simstand/stand_state.h"

namespace zr::simstand {

// Runs until the process is told to stop; the exit status of the program.
int serve(StandState& state);

}  // namespace zr::simstand
