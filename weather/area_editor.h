// The edit mode of the area windows: what every slider writes into the working situation file
// for the window's own area. The boxes, the sliders' Scroll and the ordering of the three
// wind-layer tops are shared with the per-location window (slider_boxes.h).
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
#include "weather/slider_boxes.h"

namespace zr {

// The edit mode of one window: its boxes, its sliders' values, and the handlers.
// Scroll shows; Change does Scroll's work and then writes through the writer. Setting another
// slider (the ordering rule) goes through setSlider, which raises that slider's Change only
// when its value changes, before setSlider returns.
class AreaEditor {
public:
    using Writer = std::function<void(const PatchSet&)>;
    using SetSlider = SliderBoxes::SetSlider;

    AreaEditor(AppState& app, AreaWindowValues& shared, AreaFile where, Random& rng, Writer write);

    // Starts with the filled boxes and the sliders at their design positions.
    void load(const AreaBoxes& boxes);
    // Change Values: empties the two cloud type boxes.
    void beginEdit();

    const AreaBoxes& boxes() const { return boxes_.boxes(); }
    const std::string& text(int box) const { return boxes_.text(box); }
    // A text typed by the user (kept until a handler reads it).
    void typed(int box, std::string text) { boxes_.typed(box, std::move(text)); }
    // The user left a box: a text that is not a number of the box's range goes back to the
    // last good one. Boxes no handler reads are free text.
    void confirm(int box) { boxes_.confirm(box); }

    int sliderValue(int slider) const { return boxes_.sliderValue(slider); }
    void scroll(int slider, int value, const SetSlider& setSlider);
    void change(int slider, int value, const SetSlider& setSlider);

    const AreaFile& where() const { return where_; }

private:
    std::optional<double> metres(int box);

    void doScroll(int slider, int value, const SetSlider& setSlider);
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
    SliderBoxes boxes_;
};
}  // namespace zr
