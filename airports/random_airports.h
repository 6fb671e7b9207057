// The distance range of a Random Airports run without the window: the two scroll bars of
// the range window, which keep the maximum not below the minimum, and its OK, which stores
// the range and goes on to the airport window. The draws themselves are the random departure
// and destination of the airport window (airport_selection.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/app_state.h"

namespace zr {

inline constexpr std::string_view rangeWindowCaption = "Random Airports";

struct RangeBarDesign {
    int min, max, smallStep, largeStep, start;
};
inline constexpr RangeBarDesign minimumBarDesign{10, 6000, 10, 100, 10};   // HScroll1
inline constexpr RangeBarDesign maximumBarDesign{20, 15000, 10, 100, 500};  // HScroll2

class DistanceRange {
public:
    // Sets a scroll bar (1 minimum, 2 maximum); the window's bar then raises its own change,
    // which comes back here as minimumMoved or maximumMoved.
    using SetBar = std::function<void(int bar, int value)>;

    // Form_Load: the boxes show the bars' start values.
    void load();

    // HScroll1 and HScroll2, Scroll and Change alike.
    void minimumMoved(int value, const SetBar& setBar);
    void maximumMoved(int value, const SetBar& setBar);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    const std::string& Text1() const { return text1_; }
    const std::string& Text2() const { return text2_; }

    // OK: stores the range; opens the airport window (unless the departure comes from the
    // situation file alone), sets departurefromlist, then unloads the range window.
    void ok(AppState& state, const std::function<void()>& openAirportWindow,
            const std::function<void()>& unloadWindow) const;

private:
    int minimum_ = minimumBarDesign.start;
    int maximum_ = maximumBarDesign.start;
    std::string text1_, text2_;
};

}  // namespace zr
