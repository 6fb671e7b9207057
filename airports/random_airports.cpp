/*
 * Keeps the range window's minimum and maximum distances in step with its two bars and mirrors
 * each as box text. On OK it copies both into the airport choice, opens the airport window and
 * unloads the range window.
 */
#include "airports/random_airports.h"

namespace zr {

void DistanceRange::load()
{
    text1_ = std::to_string(minimumBarDesign.start);
    text2_ = std::to_string(maximumBarDesign.start);
}

void DistanceRange::minimumMoved(int value, const SetBar& setBar)
{
    minimum_ = value;
    // A maximum below the minimum pushes bar 2 up to the minimum. The window then calls back into
    // maximumMoved, so a minimum of 600 with a maximum of 500 ends with a maximum of 600.
    if (maximum_ < minimum_)
        setBar(2, minimum_);
    text1_ = std::to_string(minimum_);
}

void DistanceRange::maximumMoved(int value, const SetBar& setBar)
{
    maximum_ = value;
    if (maximum_ < minimum_)
        setBar(2, minimum_);
    text2_ = std::to_string(maximum_);
}

void DistanceRange::ok(AppState& state, const std::function<void()>& openAirportWindow,
                       const std::function<void()>& unloadWindow) const
{
    AirportChoice& c = state.airportchoice;
    c.maxdistance = maximum_;
    c.mindistance = minimum_;
    c.mindistancetext = text1_;
    c.maxdistancetext = text2_;
    const std::string& setting = state.settings.airportsetting;
    if (setting != "a" && openAirportWindow)
        openAirportWindow();
    state.run.departurefromlist = setting == "b" ? 1 : 0;
    if (unloadWindow)
        unloadWindow();
}

}  // namespace zr
