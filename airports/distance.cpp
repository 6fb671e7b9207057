/*
 * Works out the great-circle distance between departure and destination, the zones setting it asks
 * for, and the spread of the two positions, all written into one DistanceValues. computeCommon
 * parses the position texts into degree, minute and second parts, hemispheres, simulator units and
 * elevations, and returns radians built from degrees and minutes only. distanceKmFromRadians turns
 * those radians into whole kilometres. computeExtent then derives the spread from the simulator
 * units. Both entry points run these three steps in that order and overwrite every output on each
 * call.
 */
#include "airports/distance.h"

#include <cmath>
#include <numbers>

#include "platform/vbmath.h"
#include "platform/vbstring.h"

namespace zr {

namespace {

constexpr double degreesPerRadian = 57.2958;
// A longitude difference above this wraps around the other side: 3.5 becomes 6.283 - 3.5 = 2.783.
constexpr double foldAbove = 3.1415;
constexpr double fullTurn = 6.283;
constexpr double arcQuarter = 1.57075;
constexpr double arcHalf = 3.1416;
constexpr double earthRadiusKm = 6378.221;
// Simulator units per radian: 111130.554 x 57.2958 and 46603.377 x 57.2958.
constexpr double latitudeUnitsPerRadian = 6367313.9958732;
constexpr double longitudeUnitsPerRadian = 2670177.7679166;

// zoneSetting's bounds: 59 km gives "a", 60 gives "b", 300 gives "c".
constexpr int oneAreaBelowKm = 60;
constexpr int twoAreasBelowKm = 300;

std::int32_t roundedPart(std::string_view text) { return static_cast<std::int32_t>(NearestLong(Val(text))); }

double textRadians(double degrees, double minutes, bool negative)
{
    double r = (degrees + minutes / 60) / degreesPerRadian;
    return negative ? -r : r;
}

// Everything that does not depend on the airport setting; the radians outside setting "c".
struct Radians {
    double deplat, deplon, destlat, destlon;
};

Radians computeCommon(DistanceValues& v)
{
    v.depelevation = Val(v.depelevationtext);
    v.destelevation = Val(v.destelevationtext);

    // The positions read are 1-based: the hemisphere is character 1. Latitude degrees are
    // characters 2-3, minutes 4-5 and seconds 6-7. Longitude has three degree digits, so its parts
    // sit one place further on.
    v.worklatdeg = roundedPart(mid(v.deplat, 2, 2));
    v.worklatmin = roundedPart(mid(v.deplat, 4, 2));
    v.worklatsec = roundedPart(mid(v.deplat, 6, 2));
    v.worklondegtext = mid(v.deplon, 2, 3);
    v.worklonmintext = mid(v.deplon, 5, 2);
    v.worklonsectext = mid(v.deplon, 7, 2);
    v.worklondeg = roundedPart(v.worklondegtext);
    v.worklonmin = roundedPart(v.worklonmintext);
    v.worklonsec = roundedPart(v.worklonsectext);

    v.destlatdegtext = mid(v.destlat, 2, 2);
    v.destlatmintext = mid(v.destlat, 4, 2);
    v.destlatsectext = mid(v.destlat, 6, 2);
    v.destlondegtext = mid(v.destlon, 2, 3);
    v.destlonmintext = mid(v.destlon, 5, 2);
    v.destlonsectext = mid(v.destlon, 7, 2);
    v.destlatdeg = Val(v.destlatdegtext);
    v.destlatmin = Val(v.destlatmintext);
    v.destlatsec = Val(v.destlatsectext);
    v.destlondeg = Val(v.destlondegtext);
    v.destlonmin = Val(v.destlonmintext);
    v.destlonsec = Val(v.destlonsectext);

    v.deplathemi = mid(v.deplat, 1, 1);
    v.deplonhemi = mid(v.deplon, 1, 1);
    v.destlathemi = mid(v.destlat, 1, 1);
    v.destlonhemi = mid(v.destlon, 1, 1);

    v.poslatfs = parseLatString(v.deplat);
    v.poslonfs = parseLonString(v.deplon);
    v.destlatfs = parseLatString(v.destlat);
    v.destlonfs = parseLonString(v.destlon);

    v.depheadinggiven = v.depheading.empty() ? 0 : 1;
    // The heading is scaled to direction units, and the division by 256 keeps only its high byte.
    v.depheadingbyte = Int(Int(Val(v.depheading) * directionUnitsPerDegree) / 256);

    // The seconds are left out of the radians.
    return {textRadians(v.worklatdeg, v.worklatmin, v.deplathemi == "S"),
            textRadians(v.worklondeg, v.worklonmin, v.deplonhemi == "W"),
            textRadians(v.destlatdeg, v.destlatmin, v.destlathemi == "S"),
            textRadians(v.destlondeg, v.destlonmin, v.destlonhemi == "W")};
}

void computeExtent(DistanceValues& v)
{
    v.latdiff = std::fabs(static_cast<double>(v.poslatfs) - v.destlatfs);
    v.londiff = std::fabs(static_cast<double>(v.poslonfs) - v.destlonfs);
    // A difference of the squares, not their sum.
    double extentsquare = std::fabs(v.latdiff * v.latdiff - v.londiff * v.londiff);
    // Worked example: latdiff 300 and londiff 400 give |90000 - 160000| = 70000, whose root 264.6
    // truncates to 264, so areaextent is 132.
    v.areaextent = Int(Int(std::sqrt(extentsquare)) / 2);
    // With areaextent 132 the bound lies Int(132 / 3) = 44 units west of the departure longitude.
    v.deplonwest = v.poslonfs - Int(v.areaextent / 3);
}

}  // namespace

std::string zoneSetting(int distancekm)
{
    if (distancekm < oneAreaBelowKm)
        return "a";
    if (distancekm < twoAreasBelowKm)
        return "b";
    return "c";
}

int distanceKmFromRadians(double deplatrad, double deplonrad, double destlatrad, double destlonrad)
{
    double londiffrad = std::fabs(destlonrad - deplonrad);
    double latdiffrad = std::fabs(destlatrad - deplatrad);
    if (londiffrad > foldAbove)
        londiffrad = fullTurn - londiffrad;
    // Identical points return 0 before the formula, which would otherwise reach x = 1 and give 1
    // km.
    if (londiffrad == 0 && latdiffrad == 0)
        return 0;

    double x = std::sin(deplatrad) * std::sin(destlatrad) +
               std::cos(deplatrad) * std::cos(destlatrad) * std::cos(londiffrad);
    // At 1 (and above it through rounding) the arc tangent has no value: the "exactly 1" branch.
    if (x >= 1)
        return 1;
    // At -1 and below the arc tangent's argument runs to minus infinity: take its limit.
    double arcTangent = x <= -1 ? -std::numbers::pi / 2 : std::atan(x / std::sqrt(1 - x * x));
    // Adding arcQuarter - arcHalf and negating turns the arc tangent into an arc cosine. At x = 0
    // the angle is 1.57085, which gives Int(1.57085 x 6378.221) = 10019 km.
    double angle = -(arcTangent + arcQuarter - arcHalf);
    return static_cast<int>(Int(angle * earthRadiusKm));
}

void ipentfernungsberechnung(DistanceValues& v)
{
    Radians r = computeCommon(v);
    v.distancekm = distanceKmFromRadians(r.deplat, r.deplon, r.destlat, r.destlon);
    computeExtent(v);
}

std::string entfernungsberechnung(DistanceValues& v, char airportsetting, const AircraftPosition& aircraft)
{
    Radians r = computeCommon(v);
    // The aircraft replaces the departure before computeExtent runs, so the spread is also
    // measured from the aircraft.
    if (airportsetting == 'c') {
        v.poslatfs = aircraft.latitude;
        v.poslonfs = aircraft.longitude;
        v.depelevation = aircraft.altitude;
        // The sign of the latitude and the west encoding of the longitude carry the hemisphere.
        r = {v.poslatfs / latitudeUnitsPerRadian, v.poslonfs / longitudeUnitsPerRadian,
             v.destlatfs / latitudeUnitsPerRadian, v.destlonfs / longitudeUnitsPerRadian};
    }
    v.distancekm = distanceKmFromRadians(r.deplat, r.deplon, r.destlat, r.destlon);
    computeExtent(v);
    return zoneSetting(v.distancekm);
}

std::string entfernungsberechnung(DistanceValues& v, char airportsetting, const SituationState& situation, bool fs98,
                                  const std::filesystem::path& targetstnfile)
{
    AircraftPosition aircraft{};
    // The situation file is read only in setting "c". In any other setting the zeroed position is
    // passed but never used.
    if (airportsetting == 'c')
        aircraft = readSituationPosition(currentLayout(situation, fs98), targetstnfile);
    return entfernungsberechnung(v, airportsetting, aircraft);
}

std::string distanceCaption(int legdistance)
{
    return std::to_string(legdistance) + "  km / " + std::to_string(statuteMiles(legdistance)) + "  miles";
}

}  // namespace zr
