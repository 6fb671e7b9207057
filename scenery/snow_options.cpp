/*
 * Keeps the snow options window's ten boxes in step with three settings: density, area and snow at
 * airport. Each box in snowBoxes stands for one value of one setting. click stores that value,
 * unticks the box's group and lets vorchecking tick every box whose value matches. load reads the
 * configuration and remembers the loaded values so that cancel can put them back. Box 8 also
 * starts snow removal.
 */
#include "scenery/snow_options.h"

#include <stdexcept>

namespace zr {

// Box numbers run 1..10 and sit at index number-1, as snowBox assumes.
const std::array<SnowBox, snowBoxCount> snowBoxes{{
    {1, "Snow only in airport vicinity", SnowSetting::Area, 1},
    {2, "Snow around the airport", SnowSetting::Area, 2},
    {3, "Wide snow area (lower framerate)", SnowSetting::Area, 3},
    {4, "Snow at departure", SnowSetting::Airport, 1},
    {5, "Snow at destination", SnowSetting::Airport, 2},
    {6, "Both", SnowSetting::Airport, 3},
    {7, "Light snowfall", SnowSetting::Density, 1},
    {8, "Don't use snow", SnowSetting::Density, 0},
    {9, "Medium snowfall", SnowSetting::Density, 2},
    {10, "Heavy snowfall", SnowSetting::Density, 3},
}};

const SnowBox& snowBox(int number)
{
    // A number outside 1..10 throws rather than reading past the table.
    if (number < 1 || number > snowBoxCount)
        throw std::out_of_range("snow option box " + std::to_string(number));
    return snowBoxes[static_cast<std::size_t>(number - 1)];
}

namespace {
constexpr int dontUseSnowBox = 8;
}

SettingValue& SnowOptions::settingOf(SnowSetting setting)
{
    switch (setting) {
    case SnowSetting::Density:
        return app_.settings.snowdensity;
    case SnowSetting::Area:
        return app_.settings.snowarea;
    case SnowSetting::Airport:
        // Airport breaks out of the switch and is returned below.
        break;
    }
    return app_.settings.snowatairport;
}

void SnowOptions::load()
{
    // Removal mode is cleared before the configuration is read.
    app_.scenery.snowremovemode = 0;
    readconfig(app_, updateDialog_);
    loadedDensity_ = app_.settings.snowdensity;
    loadedArea_ = app_.settings.snowarea;
    loadedAirport_ = app_.settings.snowatairport;

    view_ = {};
    view_.enabled.fill(true);
    // Without a destination, boxes 5 and 6 are disabled and the airport setting is held at 1.
    if (app_.settings.airportsetting == airportcode::fromSituation) {
        // No destination airport: snow can only lie at the departure. A stored 1 keeps its text,
        // so opening and saving changes nothing.
        if (app_.settings.snowatairport.value() != 1)
            app_.settings.snowatairport = SettingValue::number(1);
        view_.enabled[5] = false;
        view_.enabled[6] = false;
        view_.Label1 = snowDestinationHint;
    }
    vorchecking();
}

void SnowOptions::click(int number)
{
    const SnowBox& box = snowBox(number);
    settingOf(box.setting) = SettingValue::number(box.value);
    // Unticks every box of the same setting; checked is indexed by box number, so index 0 is
    // unused.
    for (const SnowBox& other : snowBoxes)
        if (other.setting == box.setting)
            view_.checked[static_cast<std::size_t>(other.number)] = false;
    // Box 8 starts the first removal pass and runs placeSnow_ when one is set.
    if (number == dontUseSnowBox) {
        app_.scenery.snowremovemode = 1;
        if (placeSnow_)
            placeSnow_();
    }
    vorchecking();
}

void SnowOptions::vorchecking()
{
    // Only ticks boxes and never unticks them; for example, a density of 2 ticks box 9.
    for (const SnowBox& box : snowBoxes)
        if (settingOf(box.setting).value() == box.value)
            view_.checked[static_cast<std::size_t>(box.number)] = true;
}

bool SnowOptions::save() { return writeconfig(app_, ui_); }

void SnowOptions::cancel()
{
    // Puts back the three loaded values; snowremovemode is left as it is.
    app_.settings.snowdensity = loadedDensity_;
    app_.settings.snowarea = loadedArea_;
    app_.settings.snowatairport = loadedAirport_;
}

}  // namespace zr
