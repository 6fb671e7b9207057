/*
 * Turns the chosen direction (1 to 8) and distance letter into random latitude and longitude
 * offsets for areas 2 and 3, then starts area 1. The picks are stored as text in
 * DirectionPickerState, with empty picks defaulting to North and "a". Each offset comes from a
 * fresh Timer-seeded draw. Area 3's near corner is area 2's far corner, and area 3 is skipped when
 * areasetting is "b".
 */
#include "weather/direction_picker.h"

#include <stdexcept>

#include "platform/vbmath.h"
#include "weather/other_areas_generator.h"

namespace zr {

namespace {

enum Direction { North = 1, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };

// Int(Rnd·range + offset). For example, range 4 with offset 2 gives 2 to 5.
double draw(Random& rng, double range, double offset = 0) { return Int(rng.Rnd() * range + offset); }

// Directions whose area-2 and area-3 latitude extent goes north, and whose longitude extent
// goes east (the two sets are not mirror images).
bool extentNorth(int d) { return d == North || d == NorthEast || d == East || d == NorthWest; }
bool extentEast(int d) { return d == North || d == NorthEast || d == East || d == SouthEast; }

}  // namespace

void pickDirection(DirectionPickerState& picker, int number)
{
    // Out-of-range picks throw, and the stored direction is left unchanged.
    if (number < 1 || number > pickerDirectionCount)
        throw std::out_of_range("picker direction " + std::to_string(number));
    picker.pickerdirection = std::to_string(number);
}

void pickDistance(DirectionPickerState& picker, int index)
{
    if (index < 0 || index >= pickerDistanceCount)
        throw std::out_of_range("picker distance " + std::to_string(index));
    // Index 0 is stored as "a", index 1 as "b", and so on.
    picker.pickerdistance = std::string(1, static_cast<char>('a' + index));
}

void drawAreaOffsets(DirectionPickerState& p, const std::string& areasetting, Random& rng, const Clock& clock)
{
    auto seed = [&] { rng.Randomize(clock.Timer()); };
    if (p.pickerdirection.empty())
        p.pickerdirection = "1";
    if (p.pickerdistance.empty())
        p.pickerdistance = "a";
    const int d = static_cast<int>(Val(p.pickerdirection));

    seed();
    p.ewbase = 0;
    // Distance "a", or any letter other than "b" or "c", leaves both bases at 0. Only "b" and "c"
    // push the areas further out.
    if (p.pickerdistance == "c")
        p.ewbase = draw(rng, 4, 2);
    else if (p.pickerdistance == "b")
        p.ewbase = draw(rng, 2, 1);
    p.nsbase = 0;
    if (p.pickerdistance == "c")
        p.nsbase = draw(rng, 500004, 310002);
    else if (p.pickerdistance == "b")
        p.nsbase = draw(rng, 300002, 205001);

    seed();
    // A direction outside 1 to 8, such as the 0 that Val gives for bad text, leaves nearlat2 and
    // nearlon2 as they were.
    if (d == North || d == NorthEast || d == NorthWest)
        p.nearlat2 = draw(rng, 100002, 155001 + p.nsbase);
    else if (d == East || d == West)
        p.nearlat2 = 0;
    else if (d == SouthEast || d == South || d == SouthWest)
        p.nearlat2 = draw(rng, 100002, -155001 - p.nsbase);

    seed();
    if (d == North || d == South)
        p.nearlon2 = 0;
    else if (d == NorthEast || d == East || d == SouthEast)
        p.nearlon2 = draw(rng, 2, 1 + p.ewbase);
    else if (d == SouthWest || d == West || d == NorthWest)
        p.nearlon2 = draw(rng, 2, -1 - p.ewbase);

    seed();
    double e = draw(rng, 150003, 155001);
    // The extent runs north for North, NorthEast, East and NorthWest, and south for the rest.
    p.farlat2 = extentNorth(d) ? p.nearlat2 + e : p.nearlat2 - e;

    seed();
    e = draw(rng, 3, 1);
    p.farlon2 = extentEast(d) ? p.nearlon2 + e : p.nearlon2 - e;

    // When areasetting is "b", area 3's offsets are not drawn and keep their earlier values.
    if (areasetting != "b") {
        p.nearlat3 = p.farlat2;
        p.nearlon3 = p.farlon2;
        e = draw(rng, 400004, 250002);
        p.farlat3 = extentNorth(d) ? p.nearlat3 + e : p.nearlat3 - e;
        e = draw(rng, 4, 2);
        p.farlon3 = extentEast(d) ? p.nearlon3 + e : p.nearlon3 - e;
    }
}

void directionPickerOk(AppState& app, Random& rng, const Clock& clock, DirectionPickerSeams& seams)
{
    // The airport data is cleared before the offsets are drawn and before area 1 is generated from
    // them.
    clearAirportData(app.weather);
    drawAreaOffsets(app.weather.picker, app.settings.areasetting, rng, clock);
    seams.generatearea1AndShow();
}

void directionPickerHelp(AppState& app, DirectionPickerSeams& seams)
{
    // The help topic has to be set before the help opens.
    app.helptopic = 4;
    seams.openHelp();
}

}  // namespace zr
