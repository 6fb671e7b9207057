/*
 * Holds the text of a window's boxes with a last good copy of each, plus the integer slider
 * values, and keeps them consistent as sliders scroll and the user types. typed() stores raw text;
 * confirm() and number() check it against a per-box range and fall back to the last good text;
 * set() and setNumber() write both copies. scrollBoxes() maps a slider to the boxes it shows and
 * keeps base below top and the three tops in order, the latter through the caller's setSlider.
 */
#include "weather/slider_boxes.h"

#include <stdexcept>

#include "platform/numparse.h"
#include "platform/vbmath.h"
#include "weather/area_boxes.h"
#include "weather/units.h"

namespace zr {

using namespace areabox;

std::vector<SliderDesign> areaSliders(int area)
{
    const bool first = area == 1;
    // Area 3 cloud sliders step by 1 and the other areas by 10; slider 20 tops out at 32000 in
    // area 1 and 32700 elsewhere.
    const int cloudStep = area == 3 ? 1 : 10;
    // Each entry is number, min, max, step, page, initial.
    std::vector<SliderDesign> all{
        {1, 0, 23, 1, 1, 12},
        {2, 0, 59, 1, 1, 30},
        {3, -95, 75, 1, 1, 10},
        {4, 940, 1060, 1, 1, 1013},
        {5, 0, 359, 1, 1, 180},
        {6, 0, 359, 1, 1, 180},
        {7, 0, 359, 1, 1, 180},
        {8, 0, 359, 1, 1, 180},
        {9, 0, 40, 1, 1, 0},
        {10, 0, 60, 1, 1, 8},
        {11, 0, 80, 1, 1, 20},
        {12, 0, 100, 1, 1, 30},
        {13, 0, 32767, 10, 10, 500},
        {14, 0, 32767, 10, 10, 2000},
        {15, 0, 32767, 10, 10, 4000},
        {16, 0, 7, 1, 1, 0},
        {17, 0, 7, 1, 1, 0},
        {18, 0, 7, 1, 1, 0},
        {19, 0, 7, 1, 1, 0},
        {20, 0, first ? 32000 : 32700, cloudStep, 1, 0},
        {21, 0, 32700, cloudStep, 1, 0},
        {22, 0, 32767, cloudStep, 1, 0},
        {23, 0, 32767, cloudStep, 1, 0},
        {24, 0, 8, 1, 1, 0},
        {25, 0, 8, 1, 1, 0},
        {26, 0, 18, 1, 1, 0},
        {27, 0, 3, 1, 1, 0},
    };
    if (first)
        return all;
    std::vector<SliderDesign> some;
    // Areas 2 and 3 drop sliders 1, 2, 4 and 27 and keep the rest in order.
    for (const SliderDesign& s : all)
        if (s.number != 1 && s.number != 2 && s.number != 4 && s.number != 27)
            some.push_back(s);
    return some;
}

// Int truncates the product, so the shown percent is cut, not rounded.
int coverPercentOfSlider(int octas) { return static_cast<int>(Int(octas * coverUnitsPerOcta / 12.5 * 4.9)); }

void SliderBoxes::load(const AreaBoxes& boxes, const std::vector<SliderDesign>& sliders)
{
    // The loaded texts are also the first last good texts, so a bad first edit falls back to what
    // was loaded.
    boxes_ = lastGood_ = boxes;
    // Slider numbers index sliders_ directly with index 0 unused; at() throws for a number above
    // 27.
    for (const SliderDesign& s : sliders)
        sliders_.at(static_cast<std::size_t>(s.number)) = s.initial;
}

void SliderBoxes::typed(int box, std::string text) { boxes_.at(static_cast<std::size_t>(box)) = std::move(text); }

void SliderBoxes::confirm(int box)
{
    // Boxes without a range are left as typed; number() does the reverting.
    if (rangeOf(box))
        number(box);
}

std::optional<SliderBoxes::Range> SliderBoxes::rangeOf(int box)
{
    switch (box) {
    case 37: return Range{0, 23, false};
    case 2: return Range{0, 59, false};
    case 3: return Range{-95, 75, false};
    case 5: return Range{940, 1060, false};
    case 7:
    case 9:
    case 12:
    case 15: return Range{0, 359, false};
    case 8:
    case 10:
    case 13:
    case 16: return Range{0, 255, false};
    case 22:
    case 23:
    case 24:
    case 25: return Range{0, 7, false};
    case 11:
    case 14:
    case 17:
    case 26:
    case 27:
    case 30:
    case 31: return Range{0, 32767, true};
    default: return std::nullopt;
    }
}

bool SliderBoxes::inRange(int box, double value) const
{
    const auto r = rangeOf(box);
    if (!r)
        return true;
    if (r->altitude) {
        // A negative shown altitude is refused before it is converted to metres for the range
        // check.
        if (value < 0)
            return false;
        const double m = metresFromShown(value, feet_);
        return m >= r->lo && m <= r->hi;
    }
    return value >= r->lo && value <= r->hi;
}

void SliderBoxes::set(int box, std::string text)
{
    const auto i = static_cast<std::size_t>(box);
    boxes_.at(i) = text;
    lastGood_.at(i) = std::move(text);
}

void SliderBoxes::setNumber(int box, double value) { set(box, num(value)); }

std::optional<double> SliderBoxes::number(int box)
{
    const auto i = static_cast<std::size_t>(box);
    auto v = strictNumber(boxes_.at(i));
    // A good typed text becomes the new last good text.
    if (v && inRange(box, *v)) {
        lastGood_.at(i) = boxes_.at(i);
        return v;
    }
    // Otherwise the last good text comes back; if even that is no number of the range, as a
    // placeholder, the result is nullopt.
    boxes_.at(i) = lastGood_.at(i);
    v = strictNumber(boxes_.at(i));
    if (v && inRange(box, *v))
        return v;
    return std::nullopt;
}

void SliderBoxes::placeholderToZero(int box)
{
    // Turns the no-layer placeholder into a number so the base and top comparison below has a
    // value.
    if (text(box) == noLayer)
        set(box, "0");
}

void SliderBoxes::scrollBoxes(int slider, int v, const SetSlider& setSlider)
{
    switch (slider) {
    case 1: setNumber(37, v); break;
    case 2: setNumber(2, v); break;
    case 3:
        setNumber(3, v);
        setNumber(4, fahrenheitShown(v));
        break;
    case 4:
        setNumber(5, v);
        setNumber(6, pressureInches(v));
        break;
    case 5:
    case 6:
    case 7:
    case 8: setNumber(dirBoxes[static_cast<std::size_t>(slider - 5)], v); break;
    case 9:
    case 10:
    case 11:
    case 12: setNumber(speedBoxes[static_cast<std::size_t>(slider - 9)], v); break;
    case 13:
    case 14:
    case 15:
        setNumber(topBoxes[static_cast<std::size_t>(slider - 13)], v);
        orderTops(slider, setSlider);
        break;
    case 16:
    case 17:
    case 18:
    case 19: setNumber(turbBoxes[static_cast<std::size_t>(slider - 16)], v); break;
    case 20:
    case 21: {
        // A base slider must stay below its top box: base 1200 with top 1000 sets the top to 1201.
        // The second placeholderToZero covers number() having restored a last good text that is
        // itself the placeholder.
        const int baseBox = slider == 20 ? 26 : 30;
        const int topBox = baseBox + 1;
        setNumber(baseBox, v);
        placeholderToZero(topBox);
        auto top = number(topBox);
        if (!top) {
            placeholderToZero(topBox);
            top = number(topBox);
        }
        if (top && v > *top)
            setNumber(topBox, v + 1);
        break;
    }
    case 22:
    case 23: {
        // A top slider must stay above its base box: top 500 with base 800 sets the base to 499.
        const int topBox = slider == 22 ? 27 : 31;
        const int baseBox = topBox - 1;
        setNumber(topBox, v);
        placeholderToZero(baseBox);
        auto base = number(baseBox);
        if (!base) {
            placeholderToZero(baseBox);
            base = number(baseBox);
        }
        if (base && v < *base)
            setNumber(baseBox, v - 1);
        // The box may hold -1 here (top at 0), which is no altitude yet: read it as shown.
        base = strictNumber(text(baseBox));
        // A base below 1, such as 0 or the -1 left by a top at 0, is shown as 0.
        if (base && *base < 1)
            set(baseBox, "0");
        break;
    }
    case 24: setNumber(28, v); break;
    case 25: setNumber(32, v); break;
    default: throw std::out_of_range("no slider HScroll" + std::to_string(slider));
    }
}

void SliderBoxes::orderTops(int slider, const SetSlider& setSlider)
{
    // Each assignment raises that slider's Change, which orders and writes again; a failure
    // there does not stop the rule.
    const auto s = [this](int n) { return sliderValue(n); };
    const auto assign = [&](int n, int value) {
        try {
            setSlider(n, value);
        } catch (const std::exception&) {
        }
    };
    // Keeps slider values 13 ≤ 14 ≤ 15: with 3000, 2000, 4000 after slider 13 moved, 14 is
    // assigned 3000 and 15 is left alone.
    if (slider == 13) {
        if (s(14) < s(13))
            assign(14, s(13));
        if (s(15) < s(13))
            assign(15, s(13));
    } else if (slider == 14) {
        if (s(15) < s(14))
            assign(15, s(14));
        if (s(14) < s(13))
            assign(14, s(13));
    } else {
        // Slider 15 only raises itself, first to 14 and then to 13.
        if (s(15) < s(14))
            assign(15, s(14));
        if (s(15) < s(13))
            assign(15, s(13));
    }
}

}  // namespace zr
