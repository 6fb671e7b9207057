// The arithmetic every formula of the system relies on: floor, half-to-even stores, Val, number texts.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zr {

// A value that does not fit the byte, word or long it is stored in.
class RangeError : public std::range_error {
public:
    using std::range_error::range_error;
};

// Int: the largest whole number not greater than x (Int(-2.5) = -3).
double Int(double x);

// Nearest whole number, a half going to the even neighbour.
double Nearest(double x);

// Nearest, then stored; throws RangeError when the result does not fit.
std::uint8_t NearestByte(double x);     // 0..255
std::int16_t NearestInteger(double x);  // -32768..32767
std::uint16_t NearestWord(double x);    // -32768..65535, negative values keep their two's-complement bits
std::int32_t NearestLong(double x);     // -2^31..2^31-1

// Val: the number at the start of the text; blanks, tabs and line feeds are skipped
// anywhere inside it; "&H" and "&O" prefixes read hexadecimal and octal. 0 when none.
double Val(std::string_view text);

// A number as Print # and Str write it: a blank or a minus sign, the digits, and for
// printedNumber a trailing blank (" 6000 "). No leading zero before the point (" .5").
std::string printedNumber(double x);
std::string strNumber(double x);  // Str(x): " 6000", "-2.5"
// A number as the runtime shows it in a text box or a string expression: "29.9", "0.5".
std::string shownNumber(double x);

}  // namespace zr
