// The per-location weather window of live mode without its window: what it shows of one route
// location, and its edit mode, whose sliders store into that location's route entry (which the
// live loop reads) or, for season, hour and minute, into the working situation file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "platform/binaryfile.h"
#include "weather/area_view.h"
#include "weather/slider_boxes.h"

namespace zr {

class Random;

inline constexpr std::string_view locationWeatherCaption = "ZIRRAK (Version 2.6) - Weather for current location";
inline constexpr int locationWeatherHelpTopic = 5;

// What the window shows for one location.
struct LocationView {
    AreaBoxes text;
    std::string unitLabel;  // "ft" or "m", for the labels after the altitude boxes
    std::string unitlabel;  // "m " or "ft ", for the location report
};

// The location's altitudes (stored in feet) as the window shows them: the feet with "[Measure]"
// b, else Int(feet / 3.28) metres; and back: Nearest(v) feet, or Nearest(Int(v x 3.28)).
double locationAltitudeShown(double feet, bool showFeet);
double locationFeetFromShown(double shown, bool showFeet);

// The fill from route entry `index`, whose line in the location list names it. Nothing is
// filled for an index that is no location of the list.
std::optional<LocationView> fillLocationView(const AppState& app, int index);

// The boxes a location report prints from: the window's, and in the elevation box, which the
// window leaves empty, the location's elevation in the units of the settings.
AreaBoxes locationReportBoxes(const AppState& app, int index, const AreaBoxes& boxes);

// The edit mode of the window for one location, kept by its index for as long as the window
// shows it (a later highlight in the route list does not move it).
class LocationEditor {
public:
    using SetSlider = SliderBoxes::SetSlider;
    // Writes season, hour or minute into the working situation file.
    using Writer = std::function<void(const PatchSet&)>;

    LocationEditor(AppState& app, int index, Random& rng, Writer write);

    int index() const { return index_; }

    // Starts with the filled boxes and the sliders at their design positions.
    void load(const AreaBoxes& boxes);
    // Change Values: empties the two cloud type boxes.
    void beginEdit();

    const AreaBoxes& boxes() const { return boxes_.boxes(); }
    const std::string& text(int box) const { return boxes_.text(box); }
    void typed(int box, std::string text) { boxes_.typed(box, std::move(text)); }
    void confirm(int box) { boxes_.confirm(box); }
    int sliderValue(int slider) const { return boxes_.sliderValue(slider); }

    // Scroll shows (the visibility and season sliders also store here); Change does Scroll's
    // work and then stores.
    void scroll(int slider, int value, const SetSlider& setSlider);
    void change(int slider, int value, const SetSlider& setSlider);

private:
    RouteLocation& entry();
    void doScroll(int slider, int value, const SetSlider& setSlider);
    std::optional<double> feet(int box);
    void storeTops(int slider);
    void storeCloudLayer(int baseBox, int topBox, double& base, double& top, bool baseFirst);
    void storeTemperature();
    void write(const PatchSet& patch);

    AppState& app_;
    int index_;
    Random& rng_;
    Writer write_;
    bool showFeet_;
    SituationLayout layout_;
    SliderBoxes boxes_;
};

}  // namespace zr
