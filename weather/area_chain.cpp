/*
 * Decides what OK of an area window leads to, and turns the areas it switches off into one patch
 * of their enabled bytes.
 */
#include "weather/area_chain.h"

namespace zr {

namespace {

bool is(const std::string& setting, std::string_view letter) { return setting == letter; }

}  // namespace

// Area 1 under setting a disables 2 and 3; otherwise, with no real-weather area, it goes to 2,
// disabling 3 under setting b. Area 2 goes to 3 when the airports lie more than 299 km apart, or
// for airport setting a with area setting c, unless realweather is 1.
OkStep okStep(int area, const AppState& app)
{
    const SettingsRecord& s = app.settings;
    OkStep step;
    if (area == 1) {
        if (is(s.areasetting, "a")) {
            step.disabledAreas = {2, 3};
        } else if (app.run.realweatherarea <= 0) {
            if (is(s.areasetting, "b"))
                step.disabledAreas = {3};
            step.next = NextArea::Area2;
        }
    } else if (area == 2) {
        const bool area3 = app.weather.airports.distancekm > 299 ||
                           (is(s.airportsetting, "a") && is(s.areasetting, "c"));
        if (app.run.realweather != 1 && area3)
            step.next = NextArea::Area3;
    }
    return step;
}

PatchSet disablePatch(const SituationLayout& layout, const std::vector<int>& areas)
{
    PatchSet patch;
    for (int area : areas)
        patch.byte(layout.header(area) + WeatherAreaHeader::enabled, 0);
    return patch;
}

}  // namespace zr
