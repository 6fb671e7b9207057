// The rules of the weather-area windows without the windows: what the boxes of the area-1,
// area-2 and area-3 windows show, what every slider writes into the working situation file for
// the window's own area, the ordering of the three wind-layer tops, and where OK leads.
// Each window addresses its area by number and patches the file per write (open, patch,
// close), so two windows open at once never write into each other's record.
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

// ---- Sliders ----------------------------------------------------------------------------------

struct SliderDesign {
    int number;  // HScrollN
    int min, max, step, page, initial;
};
// The sliders of a window: area 1 HScroll1 .. HScroll27, areas 2 and 3 HScroll3, HScroll5 .. 26.
std::vector<SliderDesign> areaSliders(int area);

// A decimal number as typed into a box: optional blanks and sign, digits with an optional
// point (at least one digit), nothing else.
std::optional<double> strictNumber(std::string_view text);

// The edit mode of one window: its boxes, its sliders' values, and the handlers.
// Scroll shows; Change does Scroll's work and then writes through the writer. Setting another
// slider (the ordering rule) goes through setSlider, which raises that slider's Change only
// when its value changes, before setSlider returns.
class AreaEditor {
public:
    using Writer = std::function<void(const PatchSet&)>;
    using SetSlider = std::function<void(int slider, int value)>;

    AreaEditor(AppState& app, AreaWindowValues& shared, AreaFile where, Random& rng, Writer write);

    // Starts with the filled boxes and the sliders at their design positions.
    void load(const AreaBoxes& boxes);
    // Change Values: empties the two cloud type boxes.
    void beginEdit();

    const AreaBoxes& boxes() const { return boxes_; }
    const std::string& text(int box) const { return boxes_.at(static_cast<std::size_t>(box)); }
    // A text typed by the user (kept until a handler reads it).
    void typed(int box, std::string text);
    // The user left a box: a text that is not a number of the box's range goes back to the
    // last good one. Boxes no handler reads are free text.
    void confirm(int box);

    int sliderValue(int slider) const;
    void scroll(int slider, int value, const SetSlider& setSlider);
    void change(int slider, int value, const SetSlider& setSlider);

    const AreaFile& where() const { return where_; }

private:
    struct Range {
        double lo, hi;
        bool altitude;
    };
    static std::optional<Range> rangeOf(int box);
    bool inRange(int box, double value) const;
    void set(int box, std::string text);
    void setNumber(int box, double value);
    // The box's number, restoring the last good text when it holds none of its range.
    std::optional<double> number(int box);
    void placeholderToZero(int box);
    std::optional<double> metres(int box);

    void doScroll(int slider, int value, const SetSlider& setSlider);
    void orderTops(int slider, const SetSlider& setSlider);
    void writeTops(int slider);
    void writeCloudLayer(int baseBox, int topBox, int baseOffset, int topOffset, bool baseFirst, bool lower);
    void writeCover(int slider, int value);
    void writeTemperature();
    void write(const PatchSet& patch);

    AppState& app_;
    AreaWindowValues& shared_;
    AreaFile where_;
    Random& rng_;
    Writer write_;
    AreaBoxes boxes_;
    AreaBoxes lastGood_;
    std::array<int, 28> sliders_{};
};

// ---- OK ---------------------------------------------------------------------------------------

enum class NextArea { None, Area2, Area3 };

// What OK of an area window does: which headers get enabled 0, which area is generated and
// shown next.
struct OkStep {
    std::vector<int> disabledAreas;
    NextArea next = NextArea::None;
};
OkStep okStep(int area, const AppState& app);
// enabled := 0 in the headers of the given areas.
PatchSet disablePatch(const SituationLayout& layout, const std::vector<int>& areas);

}  // namespace zr
