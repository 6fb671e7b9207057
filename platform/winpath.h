// Windows-style paths from files and settings, resolved on this machine.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The components of a Windows-style path, split on '\' and '/'; a leading drive
// ("C:") is dropped and a rooted path gets an empty first component.
struct WinPathParts {
    bool rooted = false;
    std::vector<std::string> components;
};
WinPathParts splitWinPath(std::string_view path);

// Resolves a Windows-style path: a rooted path ("C:\FS98\..." or "\FS98\...") from the
// file system root, a relative one from base. On POSIX each component that does not exist
// as written is matched case-insensitively against what is there ("CLOUDS.R8" finds
// "clouds.r8"); components that match nothing stay as written (for files to be created).
// A component in Windows-1252 (as the settings hold it) stands for its UTF-8 spelling on disk.
std::filesystem::path resolveWinPath(std::string_view path, const std::filesystem::path& base);

// The Windows-style text of a native path ("/a/b" -> "\a\b") in Windows-1252, as the settings
// hold it; characters outside Windows-1252 become '?'.
std::string toWinPath(const std::filesystem::path& path);

// True when two paths name the same existing file (after resolving links).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Case-insensitive match of a file name against a pattern with * and ?.
bool matchesPattern(std::string_view name, std::string_view pattern);

// The folder a drive text ("c:", "D: [DATA]") stands for on this machine.
std::filesystem::path driveRoot(std::string_view drive);

// The drive texts this machine offers ("c:", "d:", ...).
std::vector<std::string> driveLetters();

}  // namespace zr
