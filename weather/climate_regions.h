// Climate regions: the ordered table of latitude/longitude rectangles that names the
// climate of a position, the lookup over it and the entry points that feed it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vbrandom.h"

namespace zr {

// One side of an interval: the bound value and whether it is included.
struct RegionBound {
    double value = 0;
    bool inclusive = false;
};

// One rectangle of the table. Degrees are unsigned; the hemisphere is only in the letters.
struct ClimateRegionRow {
    std::string_view name;
    char ns = 0;  // 'N', 'S', or 0 for any
    char ew = 0;  // 'E', 'W', or 0 for any
    RegionBound latLow, latHigh;
    bool hasLonLow = true;  // rows without a lower longitude bound test only the upper one
    RegionBound lonLow, lonHigh;

    bool contains(std::string_view nsLetter, std::string_view ewLetter, double lat, double lon) const;
};

// 52 rows in fixed order; a later matching row overrides an earlier one.
extern const std::array<ClimateRegionRow, 52> ClimateRegionTable;

// The name of the last row that holds the position, or " " when none does.
// ns and ew are one-letter texts ("N"/"S", "E"/"W"), lat and lon unsigned degrees.
std::string findclimateregion(std::string_view ns, std::string_view ew, double lat, double lon);

// Regions whose visibility is drawn from the dry range when the visibility setting is random.
extern const std::array<std::string_view, 7> dryregions;
bool isDryRegion(std::string_view regionname);
// The dry visibility step, 7 - Int(Rnd * 6): a VisibilityStep index from 2 to 7.
int dryRegionVisibilityStep(Random& rnd);

// What the area lookup keeps between calls; other parts of a run read these inputs
// (the area-2 and area-3 corners, the area-1 window's position boxes).
struct ClimateRegionState {
    int regioncallcount = 0;  // area lookups since the area-1 or route generator reset it
    std::string regionns, regionew;  // "N"/"S", "E"/"W"
    double regionlat = 0, regionlon = 0;      // unsigned degrees
    double regionlatfs = 0, regionlonfs = 0;  // |FsLatitude| metres, folded FsLongitude (<= 2^23)
    double regionlatminutes = 0, regionlatseconds = 0;
    double regionlonminutes = 0, regionlonseconds = 0;
    double lonhibyte = 0, lonmidbyte = 0, lonlobyte = 0;  // bytes of poslonfs
};

// The positions the area lookup chooses from. The caller reads the aircraft position from
// the working situation file (after writing poslatfs/poslonfs there when both airports come
// from the list); the others come from the distance routine.
struct AreaLookupInputs {
    double aircraftlat = 0;  // signed FsLatitude read from the file
    double aircraftlon = 0;  // 24-bit FsLongitude read from the file
    char airportsetting = 'a';
    double poslatfs = 0, poslonfs = 0;    // departure
    double destlatfs = 0, destlonfs = 0;  // destination
};

// The area lookup (regionforarea without its file access): in airport mode 'b' the first
// two calls after a reset classify the departure, later ones the destination; otherwise the
// aircraft position. Updates the kept inputs, adds 1 to regioncallcount, returns the name.
std::string regionforarea(ClimateRegionState& state, const AreaLookupInputs& in);

// The destination lookup of area 3: in airport modes 'b' and 'c' the whole degrees of the
// destination's LatString and LonString replace the kept inputs; in mode 'a' the inputs of
// the preceding area lookup stand. Returns the name.
std::string regionfordestination(ClimateRegionState& state, char airportsetting,
                                 std::string_view destlat, std::string_view destlon);

// Lookup of a position given as letters and whole degrees in text (route locations).
std::string regionforwaypoint(std::string_view nsletter, std::string_view ewletter,
                              std::string_view latdeg, std::string_view londeg);

}  // namespace zr
