#include "weather/temperature_model.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/vbmath.h"

namespace zr {

namespace {

enum Season { anySeason = -1, winter = 0, spring = 1, summer = 2, autumn = 3 };

// One region rule: when the region is one of the names (and the season is the given one),
// add the amount, or with tropical set replace the value by a new tropical draw.
struct RegionRule {
    std::vector<std::string_view> names;
    int season;
    int amount;
    bool tropical = false;
};

// Applied in this order and cumulatively. Two names never produced by the region table
// ("Florida/U.S.A" without its final point, "Southern Asia") keep their rules; they never fire.
const std::vector<RegionRule>& regionRules()
{
    static const std::vector<RegionRule> rules = {
        {{"South-eastern U.S.A.", "Canary Islands", "Central America", "South California coast", "Southern U.S.A.",
          "Southern Europe", "South-eastern Europe", "South-western Europe"},
         anySeason, +7},
        {{"Florida/U.S.A.", "Gulf Coast"}, anySeason, +10},
        {{"South-eastern U.S.A.", "Southern U.S.A."}, anySeason, +10},
        {{"Florida/U.S.A"}, winter, +10},
        {{"Canary Islands"}, winter, +5},
        {{"South California coast"}, winter, +10},
        {{"Northern Africa", "Central Australia"}, anySeason, +15},
        {{"Northern Africa"}, anySeason, +10},
        {{"Central Australia"}, winter, +10},
        {{"Caribbean", "South Asian Islands", "Northern South America", "tropical Africa", "Pacific Islands",
          "Tropical South America", "Northern Australia"},
         anySeason, 0, true},
        {{"Canada"}, anySeason, -10},
        {{"Eastern Europe"}, winter, -10},
        {{"North-Eastern U.S.A./South-eastern Canada"}, winter, -10},
        {{"Great Lakes Area"}, winter, -10},
        {{"Northern U.S.A."}, winter, -10},
        {{"North California coast"}, winter, +15},
        {{"North California coast"}, autumn, +5},
        {{"North California coast"}, summer, -4},
        {{"North California coast"}, spring, +5},
        {{"South-western U.S.A."}, winter, +15},
        {{"South-western U.S.A."}, spring, +10},
        {{"South-western U.S.A."}, summer, +10},
        {{"South-western U.S.A."}, autumn, +10},
        {{"Alaska", "Greenland/Iceland"}, anySeason, -8},
        {{"Southern Australia"}, anySeason, +8},
        {{"South-eastern Australia"}, anySeason, +5},
        {{"New Zealand"}, winter, +7},
        {{"Central South America"}, anySeason, +10},
        {{"Southern South America"}, anySeason, +5},
        {{"North-western Africa", "Southern Africa"}, anySeason, +7},
        {{"North-western Africa"}, winter, +5},
        {{"Southern Africa"}, winter, +5},
        {{"Southern Asia"}, anySeason, 0, true},
        {{"Northern Asia"}, anySeason, -5},
        {{"Northern Asia"}, winter, -10},
        {{"Near East desert"}, winter, +15},
        {{"Near East desert"}, spring, +10},
        {{"Near East desert"}, summer, +10},
        {{"Near East desert"}, autumn, +10},
        {{"Near East / Eastern Mediterranean"}, anySeason, +7},
    };
    return rules;
}

bool ruleApplies(const RegionRule& rule, int season, std::string_view regionname)
{
    if (rule.season != anySeason && rule.season != season)
        return false;
    return std::find(rule.names.begin(), rule.names.end(), regionname) != rule.names.end();
}

// The seasonal draw; a season byte outside 0..3 draws as winter.
int seasonalTemperature(Random& rnd, int season)
{
    if (season == summer)
        return static_cast<int>(Int(rnd.Rnd() * 14 + 15));  // 15..28
    if (season == spring || season == autumn)
        return static_cast<int>(Int(rnd.Rnd() * 14 + 5));  // 5..18
    return static_cast<int>(Int(rnd.Rnd() * 10 - 5));  // -5..4
}

// Night: the hour of the situation after 19 or before 7.
constexpr double nightCorrection = 5;

// Lapse divisors of the three levels: metres of the level's own altitude per degree.
constexpr double level1Divisor = 200;
constexpr double level2Divisor = 250;
constexpr double level3Divisor = 300;
// Level-3 bytes below this are replaced by a drawn 201..205 (-54..-50 degrees).
constexpr int coldestLevel3Byte = 200;

double toWordRange(double metres) { return std::clamp(metres, -32768.0, 65535.0); }

// The next level's byte: the lower byte less the drop, plus 255, less 255 once when above 255.
std::uint8_t colderLevel(int lowerByte, double altitude, double divisor)
{
    double b = lowerByte - Int(altitude / divisor) + 255;
    if (b > 255)
        b -= 255;
    return static_cast<std::uint8_t>(std::clamp(b, 0.0, 255.0));
}

}  // namespace

int regiontemperature(Random& rnd, const Clock& clock, int season, std::string_view regionname)
{
    rnd.Randomize(clock.Timer());
    int t = seasonalTemperature(rnd, season);
    for (const RegionRule& rule : regionRules()) {
        if (!ruleApplies(rule, season, regionname))
            continue;
        if (rule.tropical)
            t = static_cast<int>(Int(rnd.Rnd() * 14 + 23));  // 23..36
        else
            t += rule.amount;
    }
    return t;
}

double correctedAreaOneTemperature(double basetemperature, double weatherhour, bool realweather,
                                   double rwtemperature1)
{
    double t = basetemperature;
    if (weatherhour > 19 || weatherhour < 7)
        t -= nightCorrection;
    if (realweather)
        t = rwtemperature1;
    return t;
}

std::uint8_t temperatureByte(double t)
{
    if (t > 255)
        t -= 255;
    if (t < 0)
        t += 255;
    return static_cast<std::uint8_t>(std::clamp(Nearest(t), 0.0, 255.0));
}

double levelOneAltitude(Random& rnd, double elevation)
{
    return elevation + Int(rnd.Rnd() * 1000 + 3000);
}

TemperatureLevels temperatureLevels(Random& rnd, std::uint8_t surfacetemp, double temp1alt)
{
    TemperatureLevels l;
    l.temp1alt = toWordRange(temp1alt);
    l.temp1 = colderLevel(surfacetemp, l.temp1alt, level1Divisor);

    l.temp2alt = toWordRange(l.temp1alt + Int(rnd.Rnd() * 2000 + 2000));
    l.temp2 = colderLevel(l.temp1, l.temp2alt, level2Divisor);

    l.temp3alt = toWordRange(l.temp2alt + Int(rnd.Rnd() * 2000 + 2000));
    l.temp3 = colderLevel(l.temp2, l.temp3alt, level3Divisor);
    if (l.temp3 < coldestLevel3Byte)
        l.temp3 = static_cast<std::uint8_t>(coldestLevel3Byte + Int(rnd.Rnd() * 5 + 1));
    return l;
}

CelsiusLevels temperatureLevelsCelsius(Random& rnd, double surfacetemp, double temp1alt)
{
    CelsiusLevels l;
    l.temp1alt = temp1alt;
    l.temp1 = surfacetemp - Int(l.temp1alt / level1Divisor);
    l.temp2alt = l.temp1alt + Int(rnd.Rnd() * 2000 + 2000);
    l.temp2 = l.temp1 - Int(l.temp2alt / level2Divisor);
    l.temp3alt = l.temp2alt + Int(rnd.Rnd() * 2000 + 2000);
    l.temp3 = l.temp2 - Int(l.temp3alt / level3Divisor);
    return l;
}

}  // namespace zr
