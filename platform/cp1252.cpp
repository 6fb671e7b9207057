/*
 * Converts text between Windows-1252 bytes and UTF-8, changes the case of Windows-1252 bytes, and
 * orders UTF-8 names without regard to case. The high table serves both directions for bytes
 * 0x80..0x9F; every other byte equals its code point. A character Windows-1252 cannot hold becomes
 * '?'. The ordering maps each name to a key through fromCodePoint and lowerCase, then breaks ties
 * bytewise.
 */
#include "platform/cp1252.h"

#include <cstdint>

namespace zr {

namespace {

// Code points of 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined (kept as the C1 control).
const char32_t high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char b)
{
    // Bytes 0xA0..0xFF and 0x00..0x7F map to the same code point; undefined 0x80..0x9F bytes stay
    // C1 controls.
    if (b >= 0x80 && b <= 0x9F && high[b - 0x80] != 0)
        return high[b - 0x80];
    return b;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // Picks 1 to 4 bytes by range: 0x20AC gives 0xE2 0x82 0xAC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char fromCodePoint(char32_t cp)
{
    // These code points equal their byte, so no table lookup is needed.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (high[i] == cp)
            return static_cast<char>(0x80 + i);
    // The undefined C1 code points map back to their own byte, matching toCodePoint.
    if (cp >= 0x80 && cp <= 0x9F && high[cp - 0x80] == 0)
        return static_cast<char>(cp);
    return '?';
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// A value no decoded sequence can produce, so it marks bad input apart from every real character.
constexpr char32_t malformed = 0x7FFFFFFF;

// Calls f with each character of a UTF-8 text; a malformed byte gives malformed, and so does a
// sequence cut short at the end, which ends the text.
template <class F>
void forEachCodePoint(std::string_view utf8, F&& f)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or an invalid lead byte gives one malformed and advances a
            // single byte.
            f(malformed);
            ++i;
            continue;
        }
        // The last byte of the sequence sits at i + extra, so it must be below size: a lone 0xC3
        // at the end stops here.
        if (i + static_cast<std::size_t>(extra) >= utf8.size()) {  // sequence cut short
            f(malformed);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            f(malformed);
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a new start.
            ++i;
            continue;
        }
        f(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// What a name is ordered by: each character Windows-1252 holds as its lower-case byte, every
// other one after all of those by its code point.
std::u32string orderKey(std::string_view utf8)
{
    std::u32string key;
    forEachCodePoint(utf8, [&](char32_t cp) {
        const char b = cp == malformed ? '?' : fromCodePoint(cp);
        // A literal '?' keeps its byte; a '?' from fromCodePoint means the character is not held.
        // É (U+00C9) becomes 0xC9, then 0xE9.
        if (b != '?' || cp == U'?')
            key += static_cast<unsigned char>(lowerCase(std::string_view(&b, 1))[0]);
        else
            key += cp == malformed ? malformed : 0x100 + cp;
    });
    return key;
}

}  // namespace

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t cp) { out += cp == malformed ? '?' : fromCodePoint(cp); });
    return out;
}

bool lessNoCaseUtf8(std::string_view a, std::string_view b)
{
    const std::u32string ka = orderKey(a), kb = orderKey(b);
    // Equal keys, as with "A" and "a", fall back to plain byte order, so only identical texts
    // compare equal.
    return ka != kb ? ka < kb : a < b;
}

std::optional<std::string> exactCp1252(std::string_view utf8)
{
    std::string text = utf8ToCp1252(utf8);
    // Round-trips the text, so any character turned into '?', or malformed input, gives nullopt,
    // while a literal '?' survives.
    if (cp1252ToUtf8(text) != utf8)
        return std::nullopt;
    return text;
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        // 0xF7 (÷) has no capital and is skipped; 0xFF maps to 0x9F (Ÿ), outside the 32-apart
        // range.
        if (b >= 'a' && b <= 'z')
            c = static_cast<char>(b - 32);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
            c = static_cast<char>(b - 32);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)  // š œ ž
            c = static_cast<char>(b - 16);
        else if (b == 0xFF)  // ÿ
            c = static_cast<char>(0x9F);
    }
    return out;
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        // The range stops at 0xDE, so 0xDF (ß) stays, and 0xD7 (×) is skipped.
        if (b >= 'A' && b <= 'Z')
            c = static_cast<char>(b + 32);
        else if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
            c = static_cast<char>(b + 32);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            c = static_cast<char>(b + 16);
        else if (b == 0x9F)
            c = static_cast<char>(0xFF);
    }
    return out;
}

}  // namespace zr
