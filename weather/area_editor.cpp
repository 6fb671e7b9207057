#include "weather/area_editor.h"

#include <stdexcept>

#include "platform/numparse.h"
#include "platform/vbmath.h"
#include "weather/area_boxes.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

using namespace areabox;

}  // namespace

std::vector<SliderDesign> areaSliders(int area)
{
    const bool first = area == 1;
    const int cloudStep = area == 3 ? 1 : 10;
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
    for (const SliderDesign& s : all)
        if (s.number != 1 && s.number != 2 && s.number != 4 && s.number != 27)
            some.push_back(s);
    return some;
}

AreaEditor::AreaEditor(AppState& app, AreaWindowValues& shared, AreaFile where, Random& rng, Writer write)
    : app_(app), shared_(shared), where_(std::move(where)), rng_(rng), write_(std::move(write))
{
}

void AreaEditor::load(const AreaBoxes& boxes)
{
    boxes_ = lastGood_ = boxes;
    for (const SliderDesign& s : areaSliders(where_.area))
        sliders_.at(static_cast<std::size_t>(s.number)) = s.initial;
}

void AreaEditor::beginEdit()
{
    set(29, "");
    set(33, "");
}

void AreaEditor::typed(int box, std::string text) { boxes_.at(static_cast<std::size_t>(box)) = std::move(text); }

void AreaEditor::confirm(int box)
{
    if (rangeOf(box))
        number(box);
}

int AreaEditor::sliderValue(int slider) const { return sliders_.at(static_cast<std::size_t>(slider)); }

std::optional<AreaEditor::Range> AreaEditor::rangeOf(int box)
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

bool AreaEditor::inRange(int box, double value) const
{
    const auto r = rangeOf(box);
    if (!r)
        return true;
    if (r->altitude) {
        if (value < 0)
            return false;
        const double m = metresFromShown(value, where_.feet);
        return m >= r->lo && m <= r->hi;
    }
    return value >= r->lo && value <= r->hi;
}

void AreaEditor::set(int box, std::string text)
{
    const auto i = static_cast<std::size_t>(box);
    boxes_.at(i) = text;
    lastGood_.at(i) = std::move(text);
}

void AreaEditor::setNumber(int box, double value) { set(box, num(value)); }

std::optional<double> AreaEditor::number(int box)
{
    const auto i = static_cast<std::size_t>(box);
    auto v = strictNumber(boxes_.at(i));
    if (v && inRange(box, *v)) {
        lastGood_.at(i) = boxes_.at(i);
        return v;
    }
    boxes_.at(i) = lastGood_.at(i);
    v = strictNumber(boxes_.at(i));
    if (v && inRange(box, *v))
        return v;
    return std::nullopt;
}

void AreaEditor::placeholderToZero(int box)
{
    if (text(box) == noLayer)
        set(box, "0");
}

std::optional<double> AreaEditor::metres(int box)
{
    const auto v = number(box);
    if (!v)
        return std::nullopt;
    return metresFromShown(*v, where_.feet);
}

void AreaEditor::write(const PatchSet& patch)
{
    if (!patch.empty())
        write_(patch);
}

void AreaEditor::scroll(int slider, int value, const SetSlider& setSlider)
{
    sliders_.at(static_cast<std::size_t>(slider)) = value;
    doScroll(slider, value, setSlider);
}

void AreaEditor::doScroll(int slider, int v, const SetSlider& setSlider)
{
    WeatherAreaValues& values = app_.weather.current;
    switch (slider) {
    case 27: {
        shared_.seasonname = std::string(seasonName(static_cast<SeasonByte>(v)));
        set(1, shared_.seasonname);
        write(PatchSet().byte(where_.layout.season(), static_cast<std::uint8_t>(v)));
        break;
    }
    case 1: setNumber(37, v); break;
    case 2: setNumber(2, v); break;
    case 3:
        setNumber(3, v);
        setNumber(4, Int(32 + 1.8 * v));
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
        if (base && *base < 1)
            set(baseBox, "0");
        break;
    }
    case 24: setNumber(28, v); break;
    case 25: setNumber(32, v); break;
    case 26: {
        const VisibilityStep& step = visibilityStep(v);
        values.visibility = step.word;
        const std::string text = v == 0 ? "unlimited" : std::string(step.text);
        if (where_.area == 1)
            values.visibilitytext = text;
        else if (where_.area == 2)
            app_.weather.otherareas.visibilitytext2 = text;
        else
            app_.weather.otherareas.visibilitytext3 = text;
        set(34, v == 0 ? "unlimited" : mid(text, 12, 17));
        write(PatchSet().word(where_.layout.extraEntry(where_.area) + AreaExtraEntry::visibility, step.word));
        break;
    }
    default: throw std::out_of_range("no slider HScroll" + std::to_string(slider));
    }
}

void AreaEditor::orderTops(int slider, const SetSlider& setSlider)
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
        if (s(15) < s(14))
            assign(15, s(14));
        if (s(15) < s(13))
            assign(15, s(13));
    }
}

void AreaEditor::change(int slider, int value, const SetSlider& setSlider)
{
    sliders_.at(static_cast<std::size_t>(slider)) = value;
    doScroll(slider, value, setSlider);

    WeatherAreaValues& values = app_.weather.current;
    OtherAreasValues& other = app_.weather.otherareas;
    PatchSet patch;
    switch (slider) {
    case 1:
        if (auto h = number(37))
            patch.byte(where_.layout.hour(), NearestByte(*h));
        break;
    case 2:
        if (auto m = number(2))
            patch.byte(where_.layout.minute(), NearestByte(*m));
        break;
    case 3: writeTemperature(); break;
    case 4:
        if (auto mb = number(5)) {
            const std::uint16_t word = NearestWord(Int(*mb) * 16);
            patch.word(where_.record(R::pressure), word);
            values.pressure = word;
        }
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const auto k = static_cast<std::size_t>(slider - 5);
        if (auto d = number(dirBoxes[k]))
            patch.word(where_.record(dirOffsets[k]), directionWord(*d));
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12: {
        const auto k = static_cast<std::size_t>(slider - 9);
        if (auto speed = number(speedBoxes[k])) {
            patch.byte(where_.record(speedOffsets[k]), NearestByte(*speed));
            std::array<double*, 4> area1{&values.windspeed0area1, &values.windspeed1area1, &values.windspeed2area1,
                                         &values.windspeed3area1};
            std::array<double*, 4> area2{&other.windspeed0area2, &other.windspeed1area2, &other.windspeed2area2,
                                         &other.windspeed3area2};
            std::array<double*, 4> area3{&other.windspeed0area3, &other.windspeed1area3, &other.windspeed2area3,
                                         &other.windspeed3area3};
            *(where_.area == 1 ? area1 : where_.area == 2 ? area2 : area3)[k] = *speed;
        }
        break;
    }
    case 13:
    case 14:
    case 15: writeTops(slider); break;
    case 16:
    case 17:
    case 18:
    case 19: {
        const auto k = static_cast<std::size_t>(slider - 16);
        if (auto t = number(turbBoxes[k])) {
            patch.byte(where_.record(turbOffsets[k]), NearestByte(*t * 36));
            std::array<double*, 4> turb{&values.wind0turb, &values.wind1turb, &values.wind2turb, &values.wind3turb};
            *turb[k] = *t * 36;
        }
        break;
    }
    case 20: writeCloudLayer(26, 27, R::lowerbase, R::lowertop, true, true); break;
    case 21: writeCloudLayer(30, 31, R::upperbase, R::uppertop, true, false); break;
    case 22: writeCloudLayer(26, 27, R::lowerbase, R::lowertop, false, true); break;
    case 23: writeCloudLayer(30, 31, R::upperbase, R::uppertop, false, false); break;
    case 24:
    case 25: writeCover(slider, value); break;
    default: break;  // season and visibility wrote in Scroll
    }
    write(patch);
}

void AreaEditor::writeTops(int slider)
{
    static constexpr std::array<std::array<int, 3>, 3> orders{{{0, 1, 2}, {1, 0, 2}, {2, 1, 0}}};
    PatchSet patch;
    for (int k : orders.at(static_cast<std::size_t>(slider - 13))) {
        const auto i = static_cast<std::size_t>(k);
        if (auto m = metres(topBoxes[i])) {
            const auto word = static_cast<std::uint16_t>(NearestInteger(*m));
            patch.word(where_.record(topOffsets[i]), word).word(where_.record(nextBaseOffsets[i]), word);
        }
    }
    write(patch);
}

void AreaEditor::writeCloudLayer(int baseBox, int topBox, int baseOffset, int topOffset, bool baseFirst, bool lower)
{
    WeatherAreaValues& values = app_.weather.current;
    PatchSet patch;
    const auto put = [&](int box, int offset, double& variable) {
        if (auto m = metres(box)) {
            patch.word(where_.record(offset), static_cast<std::uint16_t>(NearestInteger(*m)));
            variable = *m;
        }
    };
    double& base = lower ? values.lowerbase : values.upperbase;
    double& top = lower ? values.lowertop : values.uppertop;
    if (baseFirst) {
        put(baseBox, baseOffset, base);
        put(topBox, topOffset, top);
    } else {
        put(topBox, topOffset, top);
        put(baseBox, baseOffset, base);
    }
    write(patch);
}

void AreaEditor::writeCover(int slider, int v)
{
    const bool lower = slider == 24;
    setNumber(lower ? 28 : 32, Int(v * 32 / 12.5 * 4.9));
    const std::uint8_t high = v < 8 ? static_cast<std::uint8_t>(v * 32) : 255;
    const std::uint8_t low = v == 8 ? 255 : 0;
    const int offset = lower ? R::lowercover : R::uppercover;
    write(PatchSet().byte(where_.record(offset + 1), high).byte(where_.record(offset), low));
    (lower ? app_.weather.current.lowercover : app_.weather.current.uppercover) = high;
}

void AreaEditor::writeTemperature()
{
    const auto t = number(3);
    if (!t)
        return;
    const std::uint8_t surface = tempByte(*t);
    // The profile continues the generator's sequence without re-seeding.
    const double temp1alt = levelOneAltitude(rng_, 0);
    const TemperatureLevels l = temperatureLevels(rng_, surface, temp1alt);
    write(temperatureLevelsPatch(where_, surface, l));
    WeatherAreaValues& v = app_.weather.current;
    v.temp1alt = l.temp1alt;
    v.temp1 = l.temp1;
    v.temp2alt = l.temp2alt;
    v.temp2 = l.temp2;
    v.temp3alt = l.temp3alt;
    v.temp3 = l.temp3;
}

}  // namespace zr
