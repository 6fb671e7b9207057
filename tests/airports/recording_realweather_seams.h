// Records which windows and steps the real-weather window hands over to, in order.
#pragma once

#include "airports/realweather_selection.h"
#include "tests/fixtures/call_recorder.h"

namespace zr {

class RecordingRealWeatherWindowSeams : public RealWeatherSeams, public CallRecorder {
public:
    void generatearea1AndShow() override { record("generatearea1"); }
    void generatearea2AndShow() override { record("generatearea2"); }
    void generatearea3AndShow() override { record("generatearea3"); }
    void showCreateNewWeather(bool) override { record("createNewWeather"); }
    void openHelp() override { record("help"); }
};

}  // namespace zr
