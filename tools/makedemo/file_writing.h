// Writing the files of the demo folder (and of the tests' own folders).
#pragma once

#include <filesystem>
#include <string_view>

namespace zr {

// Writes the file whole, replacing what it held; throws std::runtime_error when it cannot.
void writeFile(const std::filesystem::path& file, std::string_view contents);

}  // namespace zr
