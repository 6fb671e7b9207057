// Numbers read from outside text: what a user typed, what a file holds.
#pragma once

#include <optional>
#include <string_view>

namespace zr {

// A decimal number as typed into a box: optional blanks and sign, digits with an optional
// point (at least one digit), nothing else.
std::optional<double> strictNumber(std::string_view text);

}  // namespace zr
