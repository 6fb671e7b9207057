/*
 * The helpers the METAR and SA decoders share: a 1-based substring that turns a failed search into
 * a step failure, digit tests, the window's number texts, the ordering of cloud slots, the
 * range-checked storing of report values, the text setters and the cutting of a line into groups.
 * Each store checks its values before it writes any field, and throws StepFailed when they do not
 * fit, so the record keeps what the earlier steps wrote.
 */
#include "airports/report_decoding.h"

#include <charconv>
#include <system_error>

#include "platform/numparse.h"
#include "platform/vbmath.h"

namespace zr::reportdecoding {

namespace {

// Bases become signed words (metres) in the record; a base that cannot be one fails the step.
constexpr double highestBase = 32767;
// A temperature the report groups can give (two digits either side of zero).
constexpr double coldestCelsius = -99, warmestCelsius = 99;

}  // namespace

std::string_view mid(std::string_view text, long p, long n, DecodeStep step)
{
    // The search functions give 0 for "not found", so a position derived from one, such as k - 5
    // after a missing "KT", comes out at or below 0 and ends the step here instead of reading from
    // the line's start.
    if (p < 1)
        throw StepFailed{step};
    return zr::mid(text, static_cast<std::size_t>(p), static_cast<std::size_t>(n));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view t)
{
    if (t.empty())
        return false;
    for (char c : t)
        if (!isDigit(c))
            return false;
    return true;
}

double digitsValue(std::string_view t)
{
    double v = 0;
    // Builds the value digit by digit from the left: "045" gives 0, then 4, then 45.
    for (char c : t)
        v = v * 10 + (c - '0');
    return v;
}

std::string shown(double x)
{
    // Whole numbers print through to_chars without decimals or exponent, e.g. 2500 as "2500"; the
    // ±1e15 bound keeps the long long cast in range, and anything else goes to the general
    // formatting.
    if (x == Int(x) && x > -1e15 && x < 1e15) {
        char digits[24];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(x));
        if (error == std::errc())
            return std::string(digits, end);
    }
    return shownNumber(x);
}

void mergeSlots(Slot& upper, Slot& lower)
{
    // Afterwards the first slot holds the lower of two nonzero bases: upper 4000 and lower 1000
    // swap. An empty first slot takes a copy of the second, so both then hold the same layer.
    if (upper.base == 0)
        upper = lower;
    else if (upper.base > lower.base && lower.base > 0)
        std::swap(upper, lower);
}

void storeClouds(AreaReport& v, const Slot& slot1, const Slot& slot2, bool clear)
{
    // Both slots are checked before anything is written; the negated test also fails a NaN base.
    for (const Slot* slot : {&slot1, &slot2}) {
        const double metres = Int(slot->base / feetPerMetre);
        if (!(metres >= 0 && metres <= highestBase))
            throw StepFailed{DecodeStep::Clouds};
    }
    if (clear) {
        // A clear sky zeroes all four fields, though the bases were still range-checked first.
        v.rwlowerbase = v.rwlowercover = v.rwupperbase = v.rwuppercover = 0;
        return;
    }
    v.rwlowerbase = Int(slot1.base / feetPerMetre);
    v.rwlowercover = slot1.cover;
    v.rwupperbase = Int(slot2.base / feetPerMetre);
    v.rwuppercover = slot2.cover;
}

void storeWind(AreaReport& v, double direction, double speed)
{
    // The scaled direction is split into a high and a low byte: an angle of 600 gives hi 2 and lo
    // 88. The speed is checked rounded but stored as it came.
    const double angle = Int(direction * directionUnitsPerDegree);
    const double hi = Int(angle / 256);
    const double lo = Int(angle - 256 * hi);
    const bool fits = hi >= 0 && hi <= 255 && lo >= 0 && lo <= 255 && speed >= 0 && Nearest(speed) <= 255;
    if (!fits)
        throw StepFailed{DecodeStep::Wind};
    v.rwwindangle = angle;
    v.rwwindhi = hi;
    v.rwwindlo = lo;
    v.rwwindspeed = speed;
}

void storePressure(AreaReport& v, double millibar)
{
    // The range is checked on the rounded word; the unrounded product is what is stored.
    const double word = Nearest(millibar * pressureUnitsPerMillibar);
    if (!(word >= 0 && word <= 65535))
        throw StepFailed{DecodeStep::Pressure};
    v.rwpressure = millibar * pressureUnitsPerMillibar;
}

void storeTemperature(AreaReport& v, double celsius)
{
    const double whole = Int(celsius);
    if (!(whole >= coldestCelsius && whole <= warmestCelsius))
        throw StepFailed{DecodeStep::Temperature};
    v.rwtemperature = whole;
}

void checkTime(std::string_view hour, std::string_view minute)
{
    // An empty part passes and is left to the caller's default.
    const bool fits = (hour.empty() || wholeNumber(hour, 0, 23)) && (minute.empty() || wholeNumber(minute, 0, 59));
    if (!fits)
        throw StepFailed{DecodeStep::Time};
}

void showClear(ReportTexts& t)
{
    // The cover boxes are the odd texts 5 to 11, the base boxes the even texts 6 to 12.
    for (int n : {5, 7, 9, 11})
        t.Text[static_cast<std::size_t>(n)] = "Clear";
    for (int n : {6, 8, 10, 12})
        t.Text[static_cast<std::size_t>(n)] = "----------";
}

// emplace replaces any earlier text with an empty string, so a caller writing through text()
// always starts from empty.
std::string& text(ReportTexts& t, int n) { return t.Text[static_cast<std::size_t>(n)].emplace(); }
void setText(ReportTexts& t, int n, std::string_view value) { text(t, n) = std::string(value); }

// With Rnd in [0, 1) this is a whole number from 10 to 39.
double randomVisibility(Random& rng) { return Int(rng.Rnd() * 30 + 10); }

DecodedReport prepared(bool metar)
{
    DecodedReport out;
    // Every cloud box starts as a single blank, so the window's earlier cloud texts are
    // overwritten even when no layer decodes.
    for (int n = 5; n <= 12; ++n)
        setText(out.texts, n, " ");
    if (metar)
        out.texts.Label17 = " ";
    return out;
}

std::vector<Group> groupsOf(std::string_view line)
{
    std::vector<Group> groups;
    std::size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (i < line.size()) {
        while (i < line.size() && separator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i]))
            ++i;
        if (i > start) {
            std::string_view t = line.substr(start, i - start);
            while (!t.empty() && t.back() == '=')
                t.remove_suffix(1);
            // pos is the 1-based start and length is measured before the closing "=" signs are
            // dropped: "Q1013=" starting at index 20 gives text "Q1013", pos 21, length 6. A group
            // of only "=" stays as an empty text.
            groups.push_back({t, start + 1, i - start});
        }
    }
    return groups;
}

}  // namespace zr::reportdecoding
