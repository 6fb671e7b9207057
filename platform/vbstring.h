// The original runtime's Mid and InStr on byte strings, with positions counted from 1 as the
// system's rules count them.
#pragma once

#include <cstddef>
#include <string_view>

namespace zr {

// Mid(text, start, length): at most `length` characters from position `start`; nothing when
// start is 0 or beyond the end.
inline std::string_view mid(std::string_view text, std::size_t start, std::size_t length)
{
    if (start < 1 || start > text.size())
        return {};
    return text.substr(start - 1, length);
}

// Mid(text, start): everything from position `start`; nothing when start is 0 or beyond the end.
inline std::string_view mid(std::string_view text, std::size_t start) { return mid(text, start, text.size()); }

// InStr(start, text, what): the position of the first occurrence of `what` at `start` or later
// (a start below 1 counts as 1), 0 for none.
inline long instr(std::string_view text, long start, std::string_view what)
{
    if (start < 1)
        start = 1;
    if (static_cast<std::size_t>(start) > text.size())
        return 0;
    const std::size_t at = text.find(what, static_cast<std::size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

}  // namespace zr
