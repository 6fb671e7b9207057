// Anything typed into the boxes of the per-location window, with slider moves in between: the
// window's editor reads every typed text strictly, stores only values of each field's range
// into the route entry, and lets no failure escape. The input is a list of steps: a byte for
// the kind and box or slider, then a length byte and the typed bytes, or a slider value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "core/app_state.h"
#include "live/location_weather.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/live_route.h"

namespace {

using namespace zr;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool within(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Every field the sliders store, within what its slider or box allows.
void checkEntry(const RouteLocation& e)
{
    constexpr double highestFeet = 107479;  // 32767 m in feet, as a box may hold it
    for (double d : {e.wind0dir, e.wind1dir, e.wind2dir, e.wind3dir})
        check(within(d, 0, 359));
    for (double s : {e.wind0speed, e.wind1speed, e.wind2speed, e.wind3speed})
        check(within(s, 0, 255));
    for (double t : {e.wind0turb, e.wind1turb, e.wind2turb, e.wind3turb})
        check(within(t, 0, 224));
    for (double f : {e.wind0topft, e.wind1topft, e.wind2topft, e.lowerbaseft, e.lowertopft, e.upperbaseft,
                     e.uppertopft})
        check(within(f, 0, highestFeet));
    check(within(e.lowercoveroctas, 0, 8) && within(e.uppercoveroctas, 0, 8));
    check(within(e.pressuremb, 940, 1060));
    check(within(e.surfacetempf, -139, 167));
    static const std::set<double> miles{40, 30, 20, 15, 10, 7, 5, 4, 2.58, 2, 1.5, 1, 0.75, 0.5, 0.37, 0.25, 0.13,
                                        0.06};
    check(miles.count(e.visibilitymiles) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    AppState app;
    fixtures::fillTwoLocationRoute(app);
    app.live.locationlines = {"Departure Airport", "Alpha,N475000,E0080000,500,128.40,"};
    app.settings.unitsetting = data[0] & 1 ? "b" : "a";
    app.live.route[1].visibilitymiles = 4;  // a step's value, as the generator stores it
    VbRandom rng;
    // Season, hour and minute go to the working file, which is not the matter here.
    LocationEditor editor(app, 1, rng, [](const PatchSet&) {});
    editor.load(fillLocationView(app, 1)->text);
    editor.beginEdit();
    LocationEditor::SetSlider set = [&](int n, int v) {
        if (editor.sliderValue(n) != v)
            editor.change(n, v, set);
    };
    // The sliders' own ranges, as the window's scroll bars keep them.
    const auto sliders = areaSliders(1);

    std::size_t i = 1;
    while (i + 1 < size) {
        const std::uint8_t step = data[i++];
        if (step & 0x80) {
            // Move a slider to a value of its range.
            const SliderDesign& s = sliders[static_cast<std::size_t>(step & 0x7F) % sliders.size()];
            const int span = s.max - s.min + 1;
            const int raw = data[i] | (i + 1 < size ? data[i + 1] << 8 : 0);
            i += 2;
            editor.change(s.number, s.min + raw % span, set);
        } else {
            const int box = 1 + step % areaBoxCount;
            const std::size_t length = data[i++];
            const std::size_t n = length < size - i ? length : size - i;
            editor.typed(box, std::string(reinterpret_cast<const char*>(data + i), n));
            i += n;
            if (step & 0x40)
                editor.confirm(box);
        }
    }
    checkEntry(app.live.route[1]);
    return 0;
}
