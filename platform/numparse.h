// Numbers read from outside text: what a user typed, what a file or a command line holds.
// Every function here is total: text that is not a number of its form, or a value that does
// not fit, gives no number (never an exception, never infinity, never a rounded-away value).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zr {

// The longest number text taken, blanks around it not counted: no number of the system needs
// more, and a longer text is no number however it is spelt.
inline constexpr std::size_t longestNumberText = 40;

// A decimal number as typed into a box: optional blanks and sign, digits with an optional
// point (at least one digit), optional blanks, nothing else.
std::optional<double> strictNumber(std::string_view text);

// As strictNumber, and an exponent may follow the digits ("1.5E+3", "2e-4"). A value beyond
// the range of a double (overflow) or too small to hold its digits (underflow) is no number.
std::optional<double> decimalNumber(std::string_view text);

// A whole number (optional blanks and sign, digits, optional blanks) between lowest and highest.
std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest);

}  // namespace zr
