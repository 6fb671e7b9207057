// The generators of weather areas 2 and 3: the area-1 steps with their differences for the
// area, the area's header (corners, width, name, enabled), and for area 3 its region and
// temperature levels. Each addresses its area by number and patches the working file once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "weather/area_generator.h"

namespace zr {

// Generates weather area 2 into the working situation file targetstnfile: record, extra entry
// (storm intensity, visibility) and header. Area 2's temperature levels are the area-2
// window's. Fills the current weather-area values and app.weather.otherareas (…area2 names,
// lowertypename23, uppertypename23, coverword2, visibilitytext2, areawidth2); area 1's own
// names in the current values (windspeed0area1.., wind0gustdraw, lowertypename, uppertypename,
// visibilitytext, coverword, cloudtexture) keep area 1's values. File errors propagate before
// any byte is written.
void generatearea2(AppState& app, Random& rng, const Clock& clock);

// Generates weather area 3 the same way, then looks up the area's region (regionforarea,
// then the destination region) and writes its surface temperature and levels
// (current.basetemperature, surfacetemp, temp1alt.. hold them afterwards). Showing the
// area-3 window is the caller's.
void generatearea3(AppState& app, Random& rng, const Clock& clock);

// The bounds of weather area 2 or 3 as the area windows show them, read from the area's
// header: first corner latitude, second corner latitude and second corner longitude, each as
// letter, whole degrees and whole minutes (Text46 .. Text54), and the width in km (Text55).
struct AreaBoundsTexts {
    std::array<std::string, 9> texts;  // "N"/"S", degrees, minutes, ... "E"/"W", degrees, minutes
    int widthkm = 0;                   // Int(width / 3.9028)
    std::string firstlonletter, firstlondegrees, firstlonminutes;  // formatted, not shown
};
AreaBoundsTexts readareabounds(const SituationLayout& layout, const std::filesystem::path& file, int area);
AreaBoundsTexts readareabounds(const SituationImage& file, int area);

// Clears the positions, distance and elevations a run with airports left, so a run that
// takes its departure from the situation file starts as after program start.
void clearAirportData(WeatherState& weather);

// ---- Steps that differ for areas 2 and 3 (exposed for tests) --------------------------------

// The header latitudes c1, c2 (signed FsLatitude) of area 2 or 3.
struct CornerLatitudes {
    double c1 = 0, c2 = 0;
};
CornerLatitudes area2CornerLatitudes(const AppState& app);
CornerLatitudes area3CornerLatitudes(const AppState& app);
// A longitude high byte plus a step offset, wrapped with 255 (250 + 10 gives 5).
int shiftedLongitudeHighByte(int highbyte, double offset);

}  // namespace zr
