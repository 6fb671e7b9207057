#include "platform/vbmath.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/numparse.h"

namespace zr {

double Int(double x) { return std::floor(x); }

double Nearest(double x)
{
    // nearbyint in the default rounding mode rounds a half to the even neighbour.
    return std::nearbyint(x);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double checkedNearest(double x, double lo, double hi, const char* what)
{
    double n = Nearest(x);
    if (std::isnan(n) || n < lo || n > hi)
        throw RangeError(std::string("value does not fit a ") + what);
    return n;
}

}  // namespace

std::uint8_t NearestByte(double x) { return static_cast<std::uint8_t>(checkedNearest(x, 0, 255, "byte")); }

std::int16_t NearestInteger(double x)
{
    return static_cast<std::int16_t>(checkedNearest(x, -32768, 32767, "16-bit integer"));
}

std::uint16_t NearestWord(double x)
{
    double n = checkedNearest(x, -32768, 65535, "word");
    if (n < 0)
        n += 65536;
    return static_cast<std::uint16_t>(n);
}

std::int32_t NearestLong(double x)
{
    return static_cast<std::int32_t>(checkedNearest(x, -2147483648.0, 2147483647.0, "long"));
}

double Val(std::string_view text)
{
    // The runtime drops blanks, tabs and line feeds wherever they stand before reading.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s += c;
    std::size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        int base = 0;
        char p = static_cast<char>(s[1] | 0x20);
        if (p == 'h')
            base = 16;
        else if (p == 'o')
            base = 8;
        if (base == 0)
            return 0;
        long long v = 0;
        for (i = 2; i < s.size(); ++i) {
            int d;
            char c = static_cast<char>(s[i] | 0x20);
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else
                break;
            if (d >= base)
                break;
            v = v * base + d;
            if (v > 0xFFFFFFFFLL)
                break;
        }
        // Hex and octal constants are 16-bit or 32-bit signed values.
        if (v <= 0xFFFF)
            return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // from_chars reads the point whatever the process's locale says; it takes no plus sign.
    const char* first = num.data() + (num.front() == '+' ? 1 : 0);
    double v = 0;
    const auto [end, error] = std::from_chars(first, num.data() + num.size(), v);
    // A value beyond a double's range (either way) is 0.
    if (error != std::errc() || !std::isfinite(v))
        return 0;
    return v;
}

namespace {

// Up to 15 significant digits, no trailing zeros, exponent form from 1E+15 on and
// below 1E-15 as the runtime writes doubles ("1E+16", "1.5E-20").
std::string digitsOf(double a, bool leadingZero)
{
    if (a == 0)
        return "0";
    // The digits in the form d.dddddddddddddde+XX, with a point whatever the locale says.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    // mantissa digits and exponent
    std::string m;
    int exp = 0;
    {
        std::string s(buf, written.ptr);
        auto e = s.find('e');
        exp = static_cast<int>(wholeNumber(s.substr(e + 1), -999, 999).value_or(0));
        for (char c : s.substr(0, e))
            if (c != '.')
                m += c;
    }
    while (m.size() > 1 && m.back() == '0')
        m.pop_back();
    std::string out;
    if (exp >= 15 || exp < -15) {
        out = m.substr(0, 1);
        if (m.size() > 1)
            out += "." + m.substr(1);
        out += exp < 0 ? "E-" : "E+";
        const int magnitude = exp < 0 ? -exp : exp;
        out += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
        return out;
    }
    if (exp >= 0) {
        if (static_cast<int>(m.size()) <= exp + 1) {
            out = m + std::string(static_cast<std::size_t>(exp + 1) - m.size(), '0');
        } else {
            out = m.substr(0, static_cast<std::size_t>(exp + 1)) + "." + m.substr(static_cast<std::size_t>(exp + 1));
        }
        return out;
    }
    out = (leadingZero ? "0." : ".") + std::string(static_cast<std::size_t>(-exp - 1), '0') + m;
    return out;
}

}  // namespace

std::string strNumber(double x)
{
    if (x < 0)
        return "-" + digitsOf(-x, false);
    return " " + digitsOf(x, false);
}

std::string printedNumber(double x) { return strNumber(x) + " "; }

std::string shownNumber(double x)
{
    if (x < 0)
        return "-" + digitsOf(-x, true);
    return digitsOf(x, true);
}

}  // namespace zr
