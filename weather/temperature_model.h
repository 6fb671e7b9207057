// Temperature model: the climate temperature of a season and region, and the surface
// temperature with three colder levels above it in the situation file's byte form.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/vbrandom.h"

namespace zr {

// The climate temperature (basetemperature, whole degrees C) for the season byte of the
// situation file (0 winter .. 3 autumn; other values draw as winter) and a region name.
// Reseeds from the clock, draws the seasonal value, then applies the region rules.
int regiontemperature(Random& rnd, const Clock& clock, int season, std::string_view regionname);

// Area 1's own corrections after the climate value: 5 degrees colder when the hour of the
// situation is after 19 or before 7, then the reported temperature in a real-weather run.
double correctedAreaOneTemperature(double basetemperature, double weatherhour, bool realweather,
                                   double rwtemperature1);

// A temperature in byte form: negative t as 255 + t, above 255 less 255 (255, not 256);
// values still outside 0..255 after that one step are clamped to the byte.
std::uint8_t temperatureByte(double t);

// The three levels of one area in the situation file's form.
struct TemperatureLevels {
    double temp1alt = 0, temp2alt = 0, temp3alt = 0;  // metres
    std::uint8_t temp1 = 0, temp2 = 0, temp3 = 0;     // byte form
};

// The lowest level's altitude drawn above an elevation: elevation + Int(Rnd * 1000 + 3000).
double levelOneAltitude(Random& rnd, double elevation);

// The levels above a surface byte, the lowest at temp1alt (chosen by the area's writer):
// each level is Int(its own altitude / 200, / 250, / 300) colder than the one below, levels 2
// and 3 are drawn 2000..3999 m above the one below, and a level-3 byte below 200 becomes
// 201..205. Altitudes are kept within a word (-32768..65535).
TemperatureLevels temperatureLevels(Random& rnd, std::uint8_t surfacetemp, double temp1alt);

// The same levels in signed whole degrees C, as route locations keep them: the same draws and
// drops, no byte form, no wrap and no replacement of a cold level 3 (so no draw for it).
struct CelsiusLevels {
    double temp1alt = 0, temp2alt = 0, temp3alt = 0;  // metres
    double temp1 = 0, temp2 = 0, temp3 = 0;           // degrees C
};
CelsiusLevels temperatureLevelsCelsius(Random& rnd, double surfacetemp, double temp1alt);

}  // namespace zr
