// The edit mode of the area windows: the sliders of each window, what every slider shows and
// writes into the working situation file for the window's own area, the ordering of the three
// wind-layer tops, and the boxes a user types into.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "weather/area_view.h"

namespace zr {

struct SliderDesign {
    int number;  // HScrollN
    int min, max, step, page, initial;
};
// The sliders of a window: area 1 HScroll1 .. HScroll27, areas 2 and 3 HScroll3, HScroll5 .. 26.
std::vector<SliderDesign> areaSliders(int area);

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
}  // namespace zr
