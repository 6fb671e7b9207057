// Replaces a file's contents so that a failure leaves the old file whole.
#pragma once

#include <filesystem>
#include <string_view>

namespace zr {

// Writes to a temporary file in the target's folder, flushes it and renames it over the
// target. Throws FileError (binaryfile.h) on any failure, with the system's reason where there
// is one; the target is then untouched.
// - A target that is a symbolic link is written through: the file the link finally names is
//   replaced, the link stays.
// - A target the user made read-only (no write permission) is not written.
// - The temporary file is named "." + the target's name + "." + six letters or digits; such
//   files of ours that an interrupted save left behind in that folder are removed first.
void writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

// The file a path finally names, following symbolic links (at most 40 of them); the path
// itself when it is no link. Throws FileError for a link that cannot be read or a loop.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// True when this process may replace the file, or create and rename files in the folder, by
// the permission bits: what the user made read-only is refused also to the super-user, whom
// the system would let write it, so that every user gets the same answer. False for a path
// that does not exist.
bool writePermitted(const std::filesystem::path& path);

// True for a name that writeFileAtomically gives its temporary files for target name.
bool isTemporaryName(std::string_view name, std::string_view targetName);

}  // namespace zr
