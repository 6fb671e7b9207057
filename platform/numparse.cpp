#include "platform/numparse.h"

#include <cctype>
#include <string>

namespace zr {

std::optional<double> strictNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto blank = [&] { return i < text.size() && (text[i] == ' ' || text[i] == '\t'); };
    while (blank())
        ++i;
    std::string clean;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        clean += text[i++];
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean += c;
            ++digits;
        } else if (c == '.' && !point) {
            clean += c;
            point = true;
        } else {
            break;
        }
    }
    while (blank())
        ++i;
    if (digits == 0 || i != text.size())
        return std::nullopt;
    return std::stod(clean);
}

}  // namespace zr
