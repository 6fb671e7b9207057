// What the METAR and the SA decoders share: the rules' constants, positions counted as the
// rules count them, the storing of the report values with their range checks, the window
// texts, and the cutting of a line into groups. Used only by the decoder's own files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "airports/report_decoder.h"
#include "platform/vbrandom.h"
#include "platform/vbstring.h"
#include "weather/units.h"
#include "weather/weather_area.h"

namespace zr::reportdecoding {

// ---- Conversions and limits ------------------------------------------------------------------

// Feet, directions, pressure words and altimeter settings convert as weather/units.h says.
inline constexpr double metresPerStatuteMile = 1609.344;
inline constexpr double knotsPerMetrePerSecond = 1.943844;
inline constexpr double metarScale = 1000;  // METAR visibility values: 1000 per statute mile
inline constexpr double standardPressure = 1013;
inline constexpr double brokenCover = 192, overcastCover = 255, scatteredCover = 96, fewCover = 32;
inline constexpr std::size_t metarBrokenLimit = 100;  // fallback: a BKN further on counts as none
inline constexpr std::size_t saBrokenLimit = 40;
inline constexpr std::size_t saSkyWordLimit = 50;
inline constexpr std::string_view missingText = "no inform.";
inline constexpr std::string_view unknownText = "Unknown!";
inline constexpr std::string_view randomMark = "(RANDOM)";
inline constexpr std::string_view cavokMark = "(CAVOK)";
inline constexpr std::string_view degreeSign = "\xB0";

// A failing step ends the decoding.
struct StepFailed {
    DecodeStep step;
};

// ---- Positions as the rules count them: 1-based, 0 for "not found" ---------------------------

// Mid(text, p, n), except that reading from before position 1 fails the step: that is the
// decoder's error trap for a search that found nothing, where Mid itself gives nothing.
std::string_view mid(std::string_view text, long p, long n, DecodeStep step);
using zr::instr;

bool isDigit(char c);
bool allDigits(std::string_view t);
// Whole numbers of at most a few digits (the groups' fields).
double digitsValue(std::string_view t);
// A number as the window shows it; whole numbers (nearly all a report gives) without the
// general formatting.
std::string shown(double x);

// ---- Storing -------------------------------------------------------------------------------

struct Slot {
    double base = 0;   // feet, 0 = none
    double cover = 0;  // CoverByte
};

void mergeSlots(Slot& upper, Slot& lower);
// The values fail their step when they do not fit the fields they are written into: bases
// signed words (metres), the wind's direction bytes and speed byte, the pressure word, the
// temperature two digits either side of zero.
void storeClouds(AreaReport& v, const Slot& slot1, const Slot& slot2, bool clear);
void storeWind(AreaReport& v, double direction, double speed);
void storePressure(AreaReport& v, double millibar);
void storeTemperature(AreaReport& v, double celsius);
// The report time as the situation file holds it: an hour 0..23 and a minute 0..59; an
// empty part is left to its default. Any other time fails the step.
void checkTime(std::string_view hour, std::string_view minute);

void showClear(ReportTexts& t);
std::string& text(ReportTexts& t, int n);
void setText(ReportTexts& t, int n, std::string_view value);
double randomVisibility(Random& rng);

// The texts of a decode before its steps: the cloud boxes blank, for METAR also the random mark.
DecodedReport prepared(bool metar);

// ---- Groups ----------------------------------------------------------------------------------

struct Group {
    std::string_view text;  // without a closing "="
    std::size_t pos;        // 1-based
    std::size_t length;     // in the line, "=" included
};

// The groups of a line: the texts between blanks, tabs or line feeds.
std::vector<Group> groupsOf(std::string_view line);

struct CloudGroup {
    std::string_view cover;  // "FEW", "SCT", "BKN", "OVC"
    double feet = 0;
};

}  // namespace zr::reportdecoding
