// Replaces a file's contents so that a failure leaves the old file whole.
#pragma once

#include <filesystem>
#include <string_view>

namespace zr {

// Writes to a temporary file in the same folder, flushes it and renames it over the
// target. Throws FileError (binaryfile.h) on any failure; the target is then untouched.
void writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace zr
