// The folder the running program was started from: where its files are found.
#pragma once

#include <filesystem>

namespace zr {

std::filesystem::path programFolder();

}  // namespace zr
