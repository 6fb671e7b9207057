// Records which windows and steps the airport window hands over to, in order.
#pragma once

#include <string>
#include <vector>

#include "airports/airport_selection.h"
#include "tests/fixtures/call_recorder.h"

namespace zr {

// Logs each hand-over from the airport window in order; the extra fields keep the arguments that
// the plain call log cannot show.
class RecordingSeams : public AirportWindowSeams, public CallRecorder {
public:
    std::vector<std::string> printed;
    std::vector<int> snowairports;  // run.snowairport at each placesnowscenery
    std::string routeLine;          // the line selectRouteAirport was given
    // Optional: when left null, placesnowscenery still logs the call but skips capturing
    // snowairport.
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
    // Keeps only the latest printout, because each call replaces the earlier lines.
    void printLines(const std::vector<std::string>& lines) override
    {
        printed = lines;
        record("print");
    }
    void startRouteFromSituation(AirportWindowView&) override { record("startRoute"); }
    // Only the most recent route line is kept, in routeLine.
    void selectRouteAirport(AirportWindowView&, const std::string& line) override
    {
        routeLine = line;
        record("selectRouteAirport");
    }
    void endSelection(AirportWindowView&) override { record("endSelection"); }
    void showWeatherReport() override { record("weatherReport"); }
};

}  // namespace zr
