// The program's implementation of the windows the main window's commands hand over to.
#include "shell/program_windows_window.h"
