// The boxes and sliders shared by the windows of weather boxes (the three area windows and
// the per-location window of live mode): the slider designs, what a slider's Scroll shows in
// the boxes, the ordering of the three wind-layer tops, and the strict reading of what a user
// types into a box. What a slider stores is each window's own.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "weather/area_view.h"

namespace zr {

struct SliderDesign {
    int number;  // HScrollN
    int min, max, step, page, initial;
};
// The sliders of a window: area 1 HScroll1 .. HScroll27, areas 2 and 3 HScroll3, HScroll5 .. 26.
std::vector<SliderDesign> areaSliders(int area);

// The percent a coverage slider at v eighths shows after its Change: 0, 12, 25 .. 87, 100.
int coverPercentOfSlider(int octas);

// The boxes of one window and the values of its sliders. Setting another slider (the ordering
// rule) goes through setSlider, which raises that slider's Change only when its value changes,
// before setSlider returns.
class SliderBoxes {
public:
    using SetSlider = std::function<void(int slider, int value)>;

    // feet: the altitude boxes show feet ("[Measure]" b), else metres.
    explicit SliderBoxes(bool feet) : feet_(feet) {}

    // Starts with the filled boxes and the sliders at their design positions.
    void load(const AreaBoxes& boxes, const std::vector<SliderDesign>& sliders);

    const AreaBoxes& boxes() const { return boxes_; }
    const std::string& text(int box) const { return boxes_.at(static_cast<std::size_t>(box)); }
    // A text typed by the user (kept until a handler reads it).
    void typed(int box, std::string text);
    // The user left a box: a text that is not a number of the box's range goes back to the
    // last good one. Boxes no handler reads are free text.
    void confirm(int box);

    int sliderValue(int slider) const { return sliders_.at(static_cast<std::size_t>(slider)); }
    void setSliderValue(int slider, int value) { sliders_.at(static_cast<std::size_t>(slider)) = value; }

    // Sets a box's text as the program shows it (also its last good text).
    void set(int box, std::string text);
    void setNumber(int box, double value);
    // The box's number, restoring the last good text when it holds none of its range.
    std::optional<double> number(int box);

    // What the Scroll of HScroll1 .. HScroll25 shows in the boxes (the tops' Scroll also
    // orders the three tops); the season and visibility sliders are each window's own.
    // Throws std::out_of_range for another slider.
    void scrollBoxes(int slider, int value, const SetSlider& setSlider);

private:
    struct Range {
        double lo, hi;
        bool altitude;  // lo..hi in metres, whatever the box shows
    };
    static std::optional<Range> rangeOf(int box);
    bool inRange(int box, double value) const;
    void placeholderToZero(int box);
    void orderTops(int slider, const SetSlider& setSlider);

    bool feet_;
    AreaBoxes boxes_;
    AreaBoxes lastGood_;
    std::array<int, 28> sliders_{};
};

}  // namespace zr
