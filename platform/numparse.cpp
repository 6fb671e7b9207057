#include "platform/numparse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zr {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks around it.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Checks the form [sign] digits [. digits] [exponent] over the whole text, and gives the text
// from_chars reads (without a plus sign) or nothing.
std::optional<std::string_view> decimalForm(std::string_view text, bool exponent)
{
    text = trimmed(text);
    if (text.empty() || text.size() > longestNumberText)
        return std::nullopt;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t first = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j == first)
            return std::nullopt;
        i = j;
    }
    if (i != text.size())
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    return text;
}

std::optional<double> convert(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // A value below the smallest normal double has lost digits: underflow.
    if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min())
        return std::nullopt;
    // Zero from non-zero digits is an underflow as well.
    if (value == 0) {
        for (char c : text) {
            if (c == 'e' || c == 'E')
                break;
            if (c >= '1' && c <= '9')
                return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::optional<double> strictNumber(std::string_view text)
{
    const auto form = decimalForm(text, false);
    if (!form)
        return std::nullopt;
    return convert(*form);
}

std::optional<double> decimalNumber(std::string_view text)
{
    const auto form = decimalForm(text, true);
    if (!form)
        return std::nullopt;
    return convert(*form);
}

std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest)
{
    text = trimmed(text);
    if (text.empty() || text.size() > longestNumberText)
        return std::nullopt;
    // from_chars takes a minus sign only; a plus sign is dropped here.
    const bool signed_ = text.front() == '+' || text.front() == '-';
    if (signed_ && (text.size() < 2 || !isDigit(text[1])))
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

}  // namespace zr
