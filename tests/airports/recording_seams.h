// Records which windows and steps the airport window hands over to, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "airports/airport_selection.h"

namespace zr {

class RecordingSeams : public AirportWindowSeams {
public:
    std::vector<std::string> calls;
    std::vector<std::string> printed;
    std::vector<int> snowairports;  // run.snowairport at each placesnowscenery
    std::string routeLine;          // the line selectRouteAirport was given
    std::function<void(const std::string&)> onCall;  // e.g. to run the real generator
    const AppState* state = nullptr;

    void generatearea1AndShow() override { record("generatearea1"); }
    void openFilePicker() override { record("filePicker"); }
    void placesnowscenery() override
    {
        if (state)
            snowairports.push_back(state->run.snowairport);
        record("placesnowscenery");
    }
    void showCreateNewWeather(bool visible) override { record(visible ? "showCreateNewWeather" : "hideCreateNewWeather"); }
    void openRangeDialog() override { record("rangeDialog"); }
    void openHelp() override { record("help"); }
    void printLines(const std::vector<std::string>& lines) override
    {
        printed = lines;
        record("print");
    }
    void startRouteFromSituation(AirportWindowView&) override { record("startRoute"); }
    void selectRouteAirport(AirportWindowView&, const std::string& line) override
    {
        routeLine = line;
        record("selectRouteAirport");
    }
    void endSelection(AirportWindowView&) override { record("endSelection"); }
    void showWeatherReport() override { record("weatherReport"); }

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
