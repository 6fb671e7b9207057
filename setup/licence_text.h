// The agreement text zlicense.txt as the welcome window shows it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

inline constexpr std::string_view licenceFileName = "zlicense.txt";
inline constexpr std::size_t licenceMaxLines = 500;

// The box's text from the file's Windows-1252 bytes: each line a paragraph after an empty
// line; a line starting with 0xFC ('ü') goes on the next line of the paragraph above, without
// that character. Lines past the 500th are left out. Lines of the result end in '\n'.
std::string agreementText(std::string_view fileBytes);

// The file's bytes; nullopt when it is missing or cannot be read.
std::optional<std::string> readLicenceFile(const std::filesystem::path& file);

}  // namespace zr
