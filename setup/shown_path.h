// How the setup program's messages name a file or folder of this machine.
#pragma once

#include <filesystem>
#include <string>

#include "platform/atomicwrite.h"  // failureReason, for the messages that name a path

namespace zr {

// In the form the folder window gives the simulator folder, so that messages name every folder
// alike: its drive form inside a drive of the Wine prefix ("C:\ZIRRAK"); without a prefix,
// where every drive letter stands for the file-system root, "C:" and the path from the root
// ("C:\home\pilot\zirrak"); with a prefix but outside its drives the path from the root
// without a letter ("\home\pilot\zirrak"), as the main program stores such folders. In
// Windows-1252, as messages are.
std::string shownPath(const std::filesystem::path& path);

}  // namespace zr
