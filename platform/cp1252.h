// Windows-1252 text (the system's files) to and from UTF-8 (the toolkit's strings).
#pragma once

#include <string>
#include <string_view>

namespace zr {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Upper and lower case of Windows-1252 text, letters with accents included.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace zr
