// The program's implementation of the windows the main window's commands hand over to.
#include "shell/program_windows_window.h"

#include "weather/area_generator.h"

namespace zr {

void ProgramWindows::generatearea1AndShow()
{
    generatearea1(state_, rng_, clock_);
}

}  // namespace zr
