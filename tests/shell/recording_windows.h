// Records which windows and steps the commands hand over to, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/window_seams.h"

namespace zr {

class RecordingWindows : public Windows {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;  // e.g. to make a step fail

    void openUpdateDialog() override { record("updateDialog"); }
    void openDirectionPicker() override { record("directionPicker"); }
    void generatearea1AndShow() override { record("generatearea1"); }
    void openAirportWindow(bool show) override { record(show ? "airportWindow" : "airportWindowLoaded"); }
    void openRangeDialog() override { record("rangeDialog"); }
    void openFilePicker() override { record("filePicker"); }
    void schneedeparture() override { record("schneedeparture"); }
    void placesnowscenery() override { record("placesnowscenery"); }
    void openBasicSettings() override { record("basicSettings"); }
    void openAdvancedSettings() override { record("advancedSettings"); }
    void openSnowOptions() override { record("snowOptions"); }
    void openHelp() override { record("help"); }
    void zirraktext() override { record("about"); }
    void switchMoreAreas() override { record("moreAreas"); }

    int count(const std::string& name) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == name;
        return n;
    }

private:
    void record(const std::string& name)
    {
        calls.push_back(name);
        if (onCall)
            onCall(name);
    }
};

}  // namespace zr
