// The direction picker's logic (window Form5): the compass direction of the flight and the
// distance class of weather areas 2 and 3, and the corner offsets its OK draws from them.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"

namespace zr {

// What the picker hands over to the rest of the program.
class DirectionPickerSeams {
public:
    virtual ~DirectionPickerSeams() = default;
    // generatearea1, then the area-1 window.
    virtual void generatearea1AndShow() = 0;
    // The help window, on the topic in helptopic.
    virtual void openHelp() = 0;
};

inline constexpr int pickerDirectionCount = 8;  // Option1 .. Option8: North, NE, .. NW
inline constexpr int pickerDistanceCount = 3;   // Option9 .. Option11: close, far, very far

// Option1 .. Option8 (number 1..8): pickerdirection "1".."8".
void pickDirection(DirectionPickerState& picker, int number);
// Option9 .. Option11 (index 0..2): pickerdistance "a", "b", "c".
void pickDistance(DirectionPickerState& picker, int index);

// The offsets of the corners of areas 2 and 3 for the chosen direction and distance (unset
// choices become North and close). The area-3 offsets are drawn only unless areasetting is
// "b"; with two areas those of an earlier draw stay.
void drawAreaOffsets(DirectionPickerState& picker, const std::string& areasetting, Random& rng, const Clock& clock);

// OK (Command1): clears the airport data an earlier run with airports left (this run's
// departure is the aircraft of the situation file), draws the offsets, then generates area 1
// and shows its window. The window unloads itself afterwards.
void directionPickerOk(AppState& app, Random& rng, const Clock& clock, DirectionPickerSeams& seams);

// "?" (Command2): help topic 4.
void directionPickerHelp(AppState& app, DirectionPickerSeams& seams);

}  // namespace zr
