/*
 * Turns slider moves in one area window into box texts, patches handed to the write_ callback, and
 * updates of the app's weather values. AreaEditor keeps the window's boxes in boxes_: scroll
 * refreshes them while a slider is dragged, and change repeats that, then reads the finished boxes
 * back and writes the record fields the slider governs. where_ locates the area's fields in the
 * layout. The temperature slider also draws new upper levels from the shared generator rng_.
 */
#include "weather/area_editor.h"

#include "platform/vbmath.h"
#include "weather/area_boxes.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

using namespace areabox;

}  // namespace

// boxes_ takes the feet flag from where_, so that heights are shown in feet or metres.
AreaEditor::AreaEditor(AppState& app, AreaWindowValues& shared, AreaFile where, Random& rng, Writer write)
    : app_(app), shared_(shared), where_(std::move(where)), rng_(rng), write_(std::move(write)), boxes_(where_.feet)
{
}

void AreaEditor::load(const AreaBoxes& boxes) { boxes_.load(boxes, areaSliders(where_.area)); }

// Empties the type boxes of the lower (29) and upper (33) cloud layers.
void AreaEditor::beginEdit()
{
    boxes_.set(29, "");
    boxes_.set(33, "");
}

// Returns nothing when the box holds no number; otherwise it returns the shown value, converted
// from feet when the window shows feet.
std::optional<double> AreaEditor::metres(int box)
{
    const auto v = boxes_.number(box);
    if (!v)
        return std::nullopt;
    return metresFromShown(*v, where_.feet);
}

// Skips empty patches, so a change whose boxes hold no number writes nothing.
void AreaEditor::write(const PatchSet& patch)
{
    if (!patch.empty())
        write_(patch);
}

// The value is recorded first, so the box updates in doScroll see the new position.
void AreaEditor::scroll(int slider, int value, const SetSlider& setSlider)
{
    boxes_.setSliderValue(slider, value);
    doScroll(slider, value, setSlider);
}

void AreaEditor::doScroll(int slider, int v, const SetSlider& setSlider)
{
    WeatherAreaValues& values = app_.weather.current;
    switch (slider) {
    // Season writes its byte here, on every drag step, and again through change.
    case 27: {
        shared_.seasonname = std::string(seasonName(static_cast<SeasonByte>(v)));
        boxes_.set(1, shared_.seasonname);
        write(PatchSet().byte(where_.layout.season(), static_cast<std::uint8_t>(v)));
        break;
    }
    case 26: {
        const VisibilityStep& step = visibilityStep(v);
        values.visibility = step.word;
        // Step 0 is unlimited. Other steps store the step's full text for the area, and box 34
        // shows 17 characters of it starting at character 12.
        const std::string text = v == 0 ? "unlimited" : std::string(step.text);
        if (where_.area == 1)
            values.visibilitytext = text;
        else if (where_.area == 2)
            app_.weather.otherareas.visibilitytext2 = text;
        else
            app_.weather.otherareas.visibilitytext3 = text;
        boxes_.set(34, std::string(v == 0 ? "unlimited" : mid(text, 12, 17)));
        // Visibility is stored in the area's extra entry, not in its weather record.
        write(PatchSet().word(where_.layout.extraEntry(where_.area) + AreaExtraEntry::visibility, step.word));
        break;
    }
    default: boxes_.scrollBoxes(slider, v, setSlider); break;
    }
}

// Runs doScroll first so the boxes hold the final value, then writes from the boxes rather than
// from value; a box without a number writes nothing. Example: slider 9 writes box 8 as the nearest
// byte at the surface wind speed offset and into the area's windspeed0 variable.
void AreaEditor::change(int slider, int value, const SetSlider& setSlider)
{
    boxes_.setSliderValue(slider, value);
    doScroll(slider, value, setSlider);

    WeatherAreaValues& values = app_.weather.current;
    OtherAreasValues& other = app_.weather.otherareas;
    PatchSet patch;
    switch (slider) {
    case 1:
        // The hour is read from box 37, which slider 1 sets.
        if (auto h = boxes_.number(37))
            patch.byte(where_.layout.hour(), NearestByte(*h));
        break;
    case 2:
        if (auto m = boxes_.number(2))
            patch.byte(where_.layout.minute(), NearestByte(*m));
        break;
    case 3: writeTemperature(); break;
    case 4:
        if (auto mb = boxes_.number(5)) {
            const std::uint16_t word = pressureWord(Int(*mb));
            patch.word(where_.record(R::pressure), word);
            values.pressure = word;
        }
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        // Sliders 5 to 8 map to wind rows 0 to 3, surface first.
        const auto k = static_cast<std::size_t>(slider - 5);
        if (auto d = boxes_.number(dirBoxes[k]))
            patch.word(where_.record(dirOffsets[k]), directionWord(*d));
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12: {
        const auto k = static_cast<std::size_t>(slider - 9);
        if (auto speed = boxes_.number(speedBoxes[k])) {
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
        if (auto t = boxes_.number(turbBoxes[k])) {
            const std::uint8_t turbulence = turbulenceByteFromSlider(*t);
            patch.byte(where_.record(turbOffsets[k]), turbulence);
            std::array<double*, 4> turb{&values.wind0turb, &values.wind1turb, &values.wind2turb, &values.wind3turb};
            *turb[k] = turbulence;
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
    // Each top is also written as the next layer's base. The order starts at the moved slider's
    // layer: slider 14 gives layers 1, 0, 2 and slider 15 gives 2, 1, 0.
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
    // Sliders 20 and 21 move a base and write it first; 22 and 23 move a top and write it first.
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
    // Box 28 or 32 shows the cover percent for the slider position.
    boxes_.setNumber(lower ? 28 : 32, coverPercentOfSlider(v));
    const std::uint16_t coverage = coverWord(coverByteFromOctas(v));
    const auto high = static_cast<std::uint8_t>(coverage >> 8);
    const auto low = static_cast<std::uint8_t>(coverage & 0xFF);
    const int offset = lower ? R::lowercover : R::uppercover;
    // The coverage word goes out as two bytes, with the high byte at offset + 1 written first; the
    // app keeps only the high byte.
    write(PatchSet().byte(where_.record(offset + 1), high).byte(where_.record(offset), low));
    (lower ? app_.weather.current.lowercover : app_.weather.current.uppercover) = high;
}

void AreaEditor::writeTemperature()
{
    const auto t = boxes_.number(3);
    if (!t)
        return;
    const std::uint8_t surface = tempByte(*t);
    // The profile continues the generator's sequence without re-seeding.
    const double temp1alt = levelOneAltitude(rng_, 0);
    // Both draws take numbers from rng_ in this order, so reordering them changes the levels
    // produced.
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
