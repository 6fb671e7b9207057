// What the boxes of the area-1, area-2 and area-3 windows show, filled from the working
// situation file and the current values. The slider editor (area_editor.h) and the OK chain
// (area_chain.h) build on these types. Each window addresses its area by number and patches
// the file per write (open, patch, close), so two windows open at once never write into each
// other's record.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "weather/situation_file.h"
#include "weather/temperature_model.h"

namespace zr {

// The texts of the boxes Text1 .. Text55 by their number (index 0 is not used).
inline constexpr int areaBoxCount = 55;
using AreaBoxes = std::array<std::string, areaBoxCount + 1>;

// Names and positions of the chosen airports as the windows show them; empty until the
// airport window has chosen airports.
struct AreaAirportTexts {
    std::string departuretitle, destinationtitle;
    std::string departureline, destinationline;
    std::string deplathemi, deplatdegtext, deplatmintext, deplatsectext;
    std::string deplonhemi, deplondegtext, deplonmintext, deplonsectext;
    std::string destlathemi, destlatdegtext, destlatmintext, destlatsectext;
    std::string destlonhemi, destlondegtext, destlonmintext, destlonsectext;
};

// What a fill remembers of one area for the printed report.
struct AreaShown {
    double lowertopshown = 0;  // lower-layer top (the storm top with a thunderstorm), display units
    double uppertopshown = 0;
    int lowercoverpercent = 0;
    int stormshown = 0;        // 1 when the area shown has a thunderstorm
    std::string coverword;     // the area's own "clr" .. "ovc"
};

// The values the area windows share with each other and with the printed report.
struct AreaWindowValues {
    std::string unitlabel;   // "m " or "ft "
    std::string seasonname;  // "Winter" .. "Autumn"
    std::array<AreaShown, 3> shown;
    AreaShown& area(int n) { return shown.at(static_cast<std::size_t>(n - 1)); }
    const AreaShown& area(int n) const { return shown.at(static_cast<std::size_t>(n - 1)); }
};

// Where a window's area lies: the working file, its layout at the shift of the fill, the area.
struct AreaFile {
    std::filesystem::path file;
    SituationLayout layout{false, 0};
    int area = 1;
    bool feet = false;  // "[Measure]" b

    FilePosition record(int offset) const { return layout.record(area) + static_cast<FilePosition>(offset); }
};
AreaFile areaFileOf(const AppState& app, int area);

// What one window shows after its fill.
struct AreaView {
    AreaBoxes text;
    std::string caption;
    std::string unitLabel;      // "ft" or "m", for the labels after the altitude boxes
    std::string regionLabel;    // Label28
    bool positionHidden = false;  // area 1 beyond 299 km: elevation and position boxes
    bool airportHidden = false;   // areas 2 and 3 in airport mode "a": also the airport box
};

inline constexpr std::string_view areaCaptionPrefix = "ZIRRAK (Version 2.6) - ";
std::string designCaption(int area);  // "ZIRRAK (Version 2.6) - Weather Area n"

// Fills the area-1 window from the file and the current values (runs the region lookup again
// where the airport mode asks for it; clears thunderstorm).
AreaView fillArea1View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports);
// Writes area 2's temperature levels (new draws), then fills the area-2 window.
AreaView fillArea2View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports, Random& rng,
                       const Clock& clock);
// Fills the area-3 window after generatearea3 has written area 3.
AreaView fillArea3View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports);

// The box text of a visibility text: "unlimited", or the characters from the 12th on.
std::string visibilityBoxText(double visibilityword, const std::string& visibilitytext, std::size_t length);

// The surface temperature and the three levels of an area's record, as one patch.
PatchSet temperatureLevelsPatch(const AreaFile& w, std::uint8_t surface, const TemperatureLevels& l);

}  // namespace zr
