// Great-circle distance between departure and destination, the number of weather areas it asks
// for (the zones), and the spread of the two positions that sizes weather areas 2 and 3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "weather/situation_file.h"
#include "weather/units.h"

namespace zr {

// The values the distance routines share with the airport window: the position texts they
// read, and everything they compute from them (overwritten on every call).
struct DistanceValues {
    // Inputs.
    std::string deplat, deplon;  // LatString, LonString
    std::string depelevationtext;
    std::string depheading;  // degrees, or empty
    std::string destlat, destlon;
    std::string destelevationtext;

    // Outputs.
    double depelevation = 0, destelevation = 0;  // metres
    std::int32_t worklatdeg = 0, worklatmin = 0, worklatsec = 0;
    std::int32_t worklondeg = 0, worklonmin = 0, worklonsec = 0;
    std::string worklondegtext, worklonmintext, worklonsectext;
    double destlatdeg = 0, destlatmin = 0, destlatsec = 0;
    double destlondeg = 0, destlonmin = 0, destlonsec = 0;
    std::string destlatdegtext, destlatmintext, destlatsectext;
    std::string destlondegtext, destlonmintext, destlonsectext;
    std::string deplathemi, deplonhemi, destlathemi, destlonhemi;
    FsLatitude poslatfs = 0, destlatfs = 0;
    FsLongitude poslonfs = 0, destlonfs = 0;
    int depheadinggiven = 0;
    double depheadingbyte = 0;  // high byte of the heading's DirectionWord
    double latdiff = 0, londiff = 0;  // simulator units, no wrap at 2^24
    double areaextent = 0;
    double deplonwest = 0;  // western longitude bound of the departure's weather area
    int distancekm = 0;
};

// The zones setting for a distance: under 60 km "a" (one area), 60 to 299 "b", 300 and more "c".
std::string zoneSetting(int distancekm);

// Whole kilometres between two points given in radians (east and north positive, or the
// simulator's west encoding), with the system's constants: the longitude difference is folded
// above 3.1415, the arc cosine is built from the arc tangent with a quarter circle of 1.57085,
// and x at or above 1 gives 1 km. x at or below -1 (antipodal points) gives the formula's own
// limit there instead of failing.
int distanceKmFromRadians(double deplatrad, double deplonrad, double destlatrad, double destlonrad);

// ipentfernungsberechnung / ipdistancecalc: departure to destination from the position texts.
void ipentfernungsberechnung(DistanceValues& v);
inline void ipdistancecalc(DistanceValues& v) { ipentfernungsberechnung(v); }

// entfernungsberechnung: the same, and the zones setting it returns. In airport setting "c"
// the departure is the aircraft (position and altitude of the working situation file; the
// caller has run depairbeic, so deplat and deplon already describe it) and the radians come
// from the simulator units of both points.
std::string entfernungsberechnung(DistanceValues& v, char airportsetting, const AircraftPosition& aircraft);
// Reads the aircraft from the working situation file in the layout at the shift last computed
// (only in setting "c"). Throws FileError when the file cannot be read there.
std::string entfernungsberechnung(DistanceValues& v, char airportsetting, const SituationState& situation, bool fs98,
                                  const std::filesystem::path& targetstnfile);

// Label7's caption: legdistance + "  km / " + Int(legdistance / 1.609) + "  miles".
std::string distanceCaption(int legdistance);

}  // namespace zr
