#include "live/advanced_settings.h"

#include <cmath>

#include "core/app_config.h"
#include "platform/ui.h"
#include "platform/vbmath.h"

namespace zr {

const std::array<MinimumVisibilityStep, visibilityPositions> minimumVisibilitySteps{{
    {6, "random"},
    {4000, "64 km (40 mi)"},
    {3000, "48 km (30 mi)"},
    {2000, "32 km (20 mi)"},
    {1500, "24 km (15 mi)"},
    {1000, "16 km (10 mi)"},
    {700, "12 km (7 mi)"},
    {500, "8 km (5 mi)"},
    {400, "6.4 km (4 mi)"},
    {258, "4.8 km (3 mi)"},
    {200, "3.2 km (2 mi)"},
    {150, "2.4 km (1.5 mi)"},
    {100, "1.6 km (1 mi)"},
    {75, "1.2 km (3/4 mi)"},
    {50, "800 m (1/2 mi)"},
    {37, "600 m (3/8 mi)"},
    {25, "400 m (1/4 mi)"},
    {13, "200 m (1/8 mi)"},
    {6, "100 m (1/16 mi)"},
}};

namespace {

constexpr int randomVisibilityPosition = 0;
// Stored values that set no floor besides the slider's 6: nothing stored, and the values
// older versions wrote for "random".
constexpr double noFloorValues[] = {60, 6000};

// A slider position for a stored number: the whole number nearest to it, kept within the
// slider (text that is no number counts as the lowest end).
int sliderPosition(double value, int lowest, int highest)
{
    if (!(value >= lowest))
        return lowest;
    if (value >= highest)
        return highest;
    return static_cast<int>(Nearest(value));
}

std::string percentText(double octas)
{
    const double percent = octas * percentPerOcta;
    return std::isfinite(percent) ? shownNumber(percent) : std::string();
}

// A number entry becomes the number, unless it already holds it (as text or number), so
// that an untouched entry is written back as it was read.
void store(SettingValue& entry, double number)
{
    if (entry.isEmptyText() || entry.value() != number)
        entry = SettingValue::number(number);
}

}  // namespace

int minimumVisibilityPosition(double stored)
{
    if (!(stored > 0))
        return randomVisibilityPosition;
    for (double v : noFloorValues)
        if (stored == v)
            return randomVisibilityPosition;
    // An exact step; the last one wins, so 6 stands at "100 m (1/16 mi)".
    int best = -1;
    for (int p = visibilityPositions - 1; p > randomVisibilityPosition; --p)
        if (minimumVisibilitySteps[static_cast<std::size_t>(p)].stored == stored)
            return p;
    // Else the step nearest to it.
    double bestDistance = 0;
    for (int p = 1; p < visibilityPositions; ++p) {
        const double d = std::fabs(minimumVisibilitySteps[static_cast<std::size_t>(p)].stored - stored);
        if (best < 0 || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

void AdvancedSettings::load()
{
    readconfig(state_, updateDialog_);
    SettingsRecord& s = state_.settings;
    const double minutes = s.updateminutes.value();
    view_.Check3 = minutes == 0;
    view_.HScroll1 = view_.Check3 ? randomIntervalPosition : sliderPosition(minutes, intervalLowest, intervalHighest);
    vorchecking();

    if (s.showercover.isEmptyText())
        s.showercover = SettingValue::number(0);
    view_.HScroll2 = sliderPosition(s.showercover.value(), coverLowest, coverHighest);
    view_.Text2 = percentText(s.showercover.value());

    view_.HScroll3 = minimumVisibilityPosition(s.minimumvisibility.value());
    view_.Text3 = minimumVisibilitySteps[static_cast<std::size_t>(view_.HScroll3)].text;
}

void AdvancedSettings::vorchecking()
{
    const SettingsRecord& s = state_.settings;
    view_.Check1 = s.showersetting == yes;
    view_.Check2 = s.showersetting == no;
    view_.coverEnabled = s.showersetting != no;
    // Text1 shows what Save would store.
    view_.Text1 = view_.Check3 ? " " : shownNumber(view_.HScroll1);
    view_.HScroll1Enabled = !view_.Check3;
    view_.Check4 = s.weatherchanges.value() == 0;
    view_.Check5 = s.weatherchanges.value() == 1;
    view_.Check6 = s.barometerupdate.value() == 1;
}

void AdvancedSettings::click(int box, bool nowChecked)
{
    SettingsRecord& s = state_.settings;
    switch (box) {
    case 1:
        state_.modes.showers = 1;
        s.showersetting = yes;
        break;
    case 2:
        state_.modes.showers = 0;
        s.showersetting = no;
        break;
    case 3:
        view_.Check3 = nowChecked;
        break;
    case 4:
        s.weatherchanges = SettingValue::number(0);
        break;
    case 5:
        s.weatherchanges = SettingValue::number(1);
        break;
    case 6:
        s.barometerupdate = SettingValue::number(nowChecked ? 1 : 0);
        break;
    default:
        return;
    }
    vorchecking();
}

void AdvancedSettings::HScroll1_Change(int position)
{
    view_.HScroll1 = sliderPosition(position, intervalLowest, intervalHighest);
    view_.Text1 = shownNumber(view_.HScroll1);
    SettingsRecord& s = state_.settings;
    if (s.airportsetting != airportcode::fromSituation) {
        // Set before the message, so a slider that moves on while it shows asks only once.
        s.airportsetting = airportcode::fromSituation;
        ui_.msgBox(std::string(departureFromStnMessage), Buttons::Ok, Icon::Exclamation,
                   std::string(departureFromStnTitle));
    }
}

void AdvancedSettings::HScroll2_Change(int position)
{
    view_.HScroll2 = sliderPosition(position, coverLowest, coverHighest);
    state_.settings.showercover = SettingValue::number(view_.HScroll2);
    view_.Text2 = percentText(view_.HScroll2);
}

void AdvancedSettings::HScroll3_Change(int position)
{
    view_.HScroll3 = sliderPosition(position, randomVisibilityPosition, visibilityPositions - 1);
    const MinimumVisibilityStep& step = minimumVisibilitySteps[static_cast<std::size_t>(view_.HScroll3)];
    state_.settings.minimumvisibility = SettingValue::number(step.stored);
    view_.Text3 = step.text;
}

bool AdvancedSettings::save()
{
    store(state_.settings.updateminutes, view_.Check3 ? 0 : view_.HScroll1);
    return writeconfig(state_, ui_);
}

void AdvancedSettings::help()
{
    state_.helptopic = advancedSettingsHelpTopic;
    seams_.openHelp();
}

}  // namespace zr
