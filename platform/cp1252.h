// Windows-1252 text (the system's files) to and from UTF-8 (the toolkit's strings).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);
// The Windows-1252 text of well-formed UTF-8 whose every character Windows-1252 holds; none
// otherwise (a name that the system's files cannot store as it is).
std::optional<std::string> exactCp1252(std::string_view utf8);

// The order of names a list shows (UTF-8) without regard to letter case: Windows-1252 letters
// as lowerCase orders them, other characters after them by code point; equal but for case, by
// the text itself.
bool lessNoCaseUtf8(std::string_view a, std::string_view b);

// Upper and lower case of Windows-1252 text, letters with accents included.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace zr
