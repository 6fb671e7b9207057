/*
 * Names the climate region of a position by scanning a fixed table of latitude/longitude
 * rectangles and keeping the last row that holds the point, or " " when no row does. Positions are
 * a hemisphere letter plus unsigned degrees. regionforarea converts a working-file position into
 * that form, records the intermediate values in ClimateRegionState for other readers and raises
 * regioncallcount. That count decides whether the departure or the destination is classified, so
 * the order of calls after a reset matters. regionfordestination and regionforwaypoint take whole
 * degrees from text instead.
 */
#include "weather/climate_regions.h"

#include <algorithm>

#include "platform/vbmath.h"
#include "platform/vbstring.h"
#include "weather/units.h"

namespace zr {

namespace {

// The same helper serves as both kinds of bound: as a lower bound it means v < x, and as an upper
// bound it means x < v.
constexpr RegionBound above(double v) { return {v, false}; }  // strict bound
constexpr RegionBound from(double v) { return {v, true}; }    // bound included (<=)

constexpr ClimateRegionRow row(std::string_view name, char ns, char ew, RegionBound latLow, RegionBound latHigh,
                               RegionBound lonLow, RegionBound lonHigh)
{
    // A full row tests both longitude bounds.
    return {name, ns, ew, latLow, latHigh, true, lonLow, lonHigh};
}

// A row that bounds the longitude only from above.
constexpr ClimateRegionRow westOf(std::string_view name, char ns, char ew, RegionBound latLow, RegionBound latHigh,
                                  RegionBound lonHigh)
{
    return {name, ns, ew, latLow, latHigh, false, {}, lonHigh};
}

constexpr char any = 0;

bool letterMatches(char wanted, std::string_view letter)
{
    // A zero letter accepts any hemisphere. Otherwise the text must be exactly that one letter, so
    // "N" matches but "" and "NE" do not.
    return wanted == any || (letter.size() == 1 && letter[0] == wanted);
}

bool aboveLow(RegionBound b, double x) { return b.inclusive ? b.value <= x : b.value < x; }
bool belowHigh(RegionBound b, double x) { return b.inclusive ? x <= b.value : x < b.value; }


// Minutes and seconds of fractional degrees, each 60 times the fraction of the part above.
void splitDegrees(double degrees, double& minutes, double& seconds)
{
    // Int is applied to the non-negative degrees produced by regionforarea. For example, 12.345
    // gives about 20.7 minutes and about 42 seconds.
    minutes = (degrees - Int(degrees)) * 60;
    seconds = (minutes - Int(minutes)) * 60;
}

}  // namespace

bool ClimateRegionRow::contains(std::string_view nsLetter, std::string_view ewLetter, double lat, double lon) const
{
    // Every test must pass. A row without a lower longitude bound accepts any longitude below its
    // upper bound.
    return letterMatches(ns, nsLetter) && letterMatches(ew, ewLetter) && aboveLow(latLow, lat) &&
           belowHigh(latHigh, lat) && (!hasLonLow || aboveLow(lonLow, lon)) && belowHigh(lonHigh, lon);
}

// The order is significant because later rows override earlier ones. For 50 N 10 E, only Central
// Europe matches. For 50 N 5 W, Central Europe matches first because it ignores the E/W letter,
// but Western Europe (latitude 45 to 60, longitude below 7) comes later and wins.
const std::array<ClimateRegionRow, 52> ClimateRegionTable = {{
    westOf("Central Europe", 'N', any, above(45), above(58), above(20)),
    westOf("Southern Europe", 'N', any, above(36), above(45), above(20)),
    westOf("Northern Europe", 'N', any, above(58), above(72), above(20)),
    row("South-eastern Europe", 'N', 'E', above(34), above(45), above(20), above(30)),
    westOf("South-western Europe", 'N', any, above(35), above(45), above(10)),
    westOf("Western Europe", 'N', any, above(45), above(60), above(7)),
    row("Eastern Europe", 'N', 'E', above(45), above(70), above(18), above(55)),
    row("North America", 'N', 'W', above(24), above(70), above(50), above(160)),
    row("Canada", 'N', 'W', above(49), above(70), above(50), above(140)),
    row("North-Eastern U.S.A./South-eastern Canada", 'N', 'W', above(40), above(50), above(65), above(90)),
    row("South-eastern Canada", 'N', 'W', from(45), from(55), from(65), from(85)),
    row("North-Eastern U.S.A.", 'N', 'W', from(35), from(45), from(68), from(80)),
    row("Great Lakes Area", 'N', 'W', above(40), above(50), above(80), above(90)),
    row("Great Lakes Area", 'N', 'W', above(41), above(46), from(75), from(80)),
    row("Northern U.S.A.", 'N', 'W', above(40), above(50), above(89), above(115)),
    row("North-western U.S.A.", 'N', 'W', above(38), above(50), above(114), above(130)),
    row("South-western U.S.A.", 'N', 'W', above(31), above(39), above(114), above(130)),
    row("Southern U.S.A.", 'N', 'W', above(31), above(39), above(89), above(115)),
    row("Eastern U.S.A.", 'N', 'W', above(33), above(40), above(70), above(100)),
    row("South-eastern U.S.A.", 'N', 'W', above(24), above(33), above(75), above(100)),
    row("Florida/U.S.A.", 'N', 'W', from(25), from(31), from(80), from(88)),
    row("Gulf Coast", 'N', 'W', from(28), from(31), from(85), from(98)),
    row("South California coast", 'N', 'W', from(32), from(35), from(117), above(125)),
    row("North California coast", 'N', 'W', from(35), from(40), from(120), above(125)),
    row("Northern South America", 'N', 'W', above(0), above(23), above(30), above(82)),
    row("Southern South America", 'S', 'W', above(40), above(55), above(30), above(82)),
    row("Caribbean", 'N', 'W', above(10), above(24), above(59), above(85)),
    row("Central America", 'N', 'W', above(10), above(24), above(85), above(110)),
    row("Tropical South America", any, 'W', above(0), above(11), above(30), above(82)),
    row("Central South America", 'S', 'W', above(11), above(40), above(30), above(82)),
    row("Northern Australia", 'S', 'E', above(10), above(20), above(110), above(160)),
    row("Central Australia", 'S', 'E', above(19), above(30), above(110), above(143)),
    row("Southern Australia", 'S', 'E', above(30), above(45), above(110), above(140)),
    row("South-eastern Australia", 'S', 'E', above(33), above(43), above(137), above(160)),
    row("New Zealand", 'S', 'E', above(30), above(50), above(160), above(185)),
    row("Northern Africa", 'N', 'E', above(0), above(32), above(0), above(51)),
    row("North-western Africa", 'N', 'W', above(0), above(34), above(0), above(30)),
    row("tropical Africa", 'N', 'W', above(0), above(15), above(0), above(51)),
    row("tropical Africa", any, 'E', above(0), above(16), above(0), above(51)),
    row("Southern Africa", 'S', 'E', above(16), above(40), above(0), above(51)),
    row("Canary Islands", 'N', 'W', above(23), above(31), above(11), above(20)),
    row("Greenland/Iceland", 'N', 'W', above(60), above(89), above(12), above(70)),
    row("Alaska", 'N', 'W', above(55), above(75), above(135), above(170)),
    row("Pacific Islands", any, 'W', above(0), above(25), above(130), above(179)),
    row("Asia", 'N', 'E', above(0), above(89), above(40), above(179)),
    row("South Asia", 'N', 'E', above(0), above(30), above(60), above(179)),
    row("South Asian Islands", any, 'E', above(0), above(10), above(60), above(179)),
    row("Eastern Asia", 'N', 'E', above(29), above(50), above(120), above(179)),
    row("Northern Asia", 'N', 'E', above(49), above(89), above(60), above(179)),
    row("Central Asia", 'N', 'E', above(29), above(50), above(50), above(119)),
    row("Near East desert", 'N', 'E', above(11), above(35), above(40), above(60)),
    row("Near East / Eastern Mediterranean", 'N', 'E', above(34), above(42), above(29), above(50)),
}};

std::string findclimateregion(std::string_view ns, std::string_view ew, double lat, double lon)
{
    // A single space is the "no region" result.
    std::string_view result = " ";
    for (const ClimateRegionRow& r : ClimateRegionTable) {
        // There is no break, so the last matching row in table order is the one returned.
        if (r.contains(ns, ew, lat, lon))
            result = r.name;
    }
    return std::string(result);
}

const std::array<std::string_view, 7> dryregions = {
    "Canary Islands",     "Southern U.S.A.",      "Northern Africa",  "South-western U.S.A.",
    "Central Australia",  "North-western Africa", "Near East desert",
};

bool isDryRegion(std::string_view regionname)
{
    // The match must be exact and case-sensitive. A name such as "Southern U.S.A." counts, but
    // "South-eastern U.S.A." does not.
    return std::find(dryregions.begin(), dryregions.end(), regionname) != dryregions.end();
}

int dryRegionVisibilityStep(Random& rnd)
{
    // For example, Rnd 0.5 gives Int(3) = 3, so the step is 4.
    return static_cast<int>(7 - Int(rnd.Rnd() * 6));
}

std::string regionforarea(ClimateRegionState& state, const AreaLookupInputs& in)
{
    const bool bothFromList = in.airportsetting == 'b';
    const int count = state.regioncallcount;

    double lat = in.aircraftlat;
    // In mode 'b', calls 0 and 1 take the departure latitude and later calls take the destination
    // latitude.
    if (bothFromList)
        lat = count <= 1 ? in.poslatfs : in.destlatfs;

    // The departure longitude is split into bytes whatever the mode. For example, 70000 gives hi
    // 1, mid 17 and lo 112, since 65536 + 17·256 + 112 = 70000.
    state.lonhibyte = Int(in.poslonfs / 65536);
    state.lonmidbyte = Int((in.poslonfs - 65536 * state.lonhibyte) / 256);
    state.lonlobyte = in.poslonfs - 65536 * state.lonhibyte - 256 * state.lonmidbyte;

    // At count 0 the file's longitude stands: it already holds the departure when both
    // airports come from the list.
    double lon = in.aircraftlon;
    if (bothFromList && count == 1)
        lon = in.poslonfs;
    else if (bothFromList && count >= 2)
        lon = in.destlonfs;

    state.regionew = "E";
    // Longitudes beyond the half circle are western. They are measured back from the full circle,
    // so the table sees unsigned degrees.
    if (lon > halfCircleLongitude) {
        state.regionew = "W";
        lon = fullCircleLongitude - lon;
    }
    state.regionns = "N";
    // The sign moves into the letter, and the latitude itself stays positive.
    if (lat < 0) {
        state.regionns = "S";
        lat = -lat;
    }
    state.regionlatfs = lat;
    state.regionlonfs = lon;

    state.regionlat = lat / metresPerDegreeLatitude;
    state.regionlon = lon / unitsPerDegreeLongitude;
    splitDegrees(state.regionlat, state.regionlatminutes, state.regionlatseconds);
    splitDegrees(state.regionlon, state.regionlonminutes, state.regionlonseconds);

    std::string name = findclimateregion(state.regionns, state.regionew, state.regionlat, state.regionlon);
    // The count is raised only after the lookup, so the call that uses the count as 1 is the
    // second one after a reset.
    ++state.regioncallcount;
    return name;
}

std::string regionfordestination(ClimateRegionState& state, char airportsetting, std::string_view destlat,
                                 std::string_view destlon)
{
    // Mid is 1-based. The first character is the letter, followed by two latitude digits or three
    // longitude digits, so "N47" gives "N" and 47.
    if (airportsetting == 'b' || airportsetting == 'c') {
        state.regionns = std::string(mid(destlat, 1, 1));
        state.regionew = std::string(mid(destlon, 1, 1));
        state.regionlat = Val(mid(destlat, 2, 2));
        state.regionlon = Val(mid(destlon, 2, 3));
    }
    // In any other mode, the letters and degrees left by the previous regionforarea call are used.
    return findclimateregion(state.regionns, state.regionew, state.regionlat, state.regionlon);
}

std::string regionforwaypoint(std::string_view nsletter, std::string_view ewletter, std::string_view latdeg,
                              std::string_view londeg)
{
    // Val reads the whole degrees from text, and the letters are passed through unchanged.
    return findclimateregion(nsletter, ewletter, Val(latdeg), Val(londeg));
}

}  // namespace zr
