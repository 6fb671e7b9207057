// What the generator tests start from: a fixed moment, the settings every case varies, and a
// random source that always hands out the same number.
#pragma once

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/scripted_random.h"

namespace zr {

// 10:20:30 on 15 April 2024 (spring; day 105).
inline constexpr DateTime testNow{2024, 4, 15, 10, 20, 30, 0};

// Day, spring, two cloud layers, random visibility, three areas, random conditions, departure
// from the situation file, random wind kind, random turbulence, no thunderstorm.
inline SettingsRecord baseSettings()
{
    SettingsRecord s;
    s.timesetting = "a";
    s.seasonsetting = "b";
    s.cloudsetting = "c";
    s.visibilitysetting = "d";
    s.unitsetting = "a";
    s.snowdensity = "0";
    s.areasetting = "c";
    s.conditionsetting = "a";
    s.airportsetting = "a";
    s.windsetting = "c";
    s.turbulencesetting = "d";
    s.thundersetting = "a";
    s.targetstnfile = "ZIRRAK.STN";
    return s;
}

inline ScriptedRandom constantRandom(double value, int count = 400)
{
    ScriptedRandom r;
    for (int i = 0; i < count; ++i)
        r.push(value);
    return r;
}

}  // namespace zr
