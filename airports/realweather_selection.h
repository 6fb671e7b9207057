// The real-weather window's rules (window Form11): a station clicked is decoded into the report
// values of the area being prepared; Next Airport and OK generate the areas from them; the
// airport-name search.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "airports/report_decoder.h"
#include "core/app_state.h"

namespace zr {

class Clock;
class Random;
class Ui;

// The windows and steps the real-weather window hands over to.
class RealWeatherSeams {
public:
    virtual ~RealWeatherSeams() = default;
    virtual void generatearea1AndShow() = 0;  // generatearea1, showarea1
    virtual void generatearea2AndShow() = 0;  // generatearea2, showarea2
    virtual void generatearea3AndShow() = 0;  // generatearea3 and its window
    // The main window's "&Create new Weather" button.
    virtual void showCreateNewWeather(bool visible) = 0;
    // The help window, topic in helptopic.
    virtual void openHelp() = 0;
};

inline constexpr std::string_view realWeatherCaption = "ZIRRAK (Version 2.6) - Real Weather";
inline constexpr std::string_view enrouteTitle = "Real weather for enroute airport";
inline constexpr std::string_view destinationTitle = "Real weather for destination airport";
inline constexpr std::string_view departureTitle = "Real weather for departure airport";

struct RealWeatherView {
    std::string Label9;
    std::array<std::string, 19> Text{};  // Text1 .. Text18 by number
    std::string Label8 = std::string(fahrenheitCaption);
    std::string Label17;
    bool command1Visible = true;  // &OK
    bool command3Visible = true;  // &Next Airport
    std::string command2Caption = "&Search String";
};

// Puts a decode into the program's values: every area's report values are cleared (not the
// visibility steps), then the area's (0..2) set takes what the steps reached; the report time,
// the visibility step and, for unlimited visibility, visibility and visibilitytext.
void applyDecodedReport(const DecodedReport& decoded, int realweatherarea, WeatherState& weather);

inline constexpr std::string_view chooseStationMessage =
    "Please click an airport in the list first: the weather of this area comes from its report.";

class RealWeatherSelection {
public:
    RealWeatherSelection(AppState& state, Ui& ui, Random& rng, const Clock& clock, RealWeatherSeams& seams)
        : state_(state), ui_(ui), rng_(rng), clock_(clock), seams_(seams)
    {
    }

    RealWeatherView& view() { return view_; }

    void load();
    // List1 click at a position (0 for the first station).
    void stationClicked(int index);
    void nextAirport();                                // Command3
    bool ok(const std::function<void()>& unloadWindow);  // Command1; false when it did not go on
    void search();                                     // Command2, with Text2 as typed
    void help();                                       // Command4

private:
    // Shows why Next or OK cannot go on yet: the last decode failed, or no station has been
    // decoded for the area being prepared. False when they can go on.
    bool noReportForArea();

    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    RealWeatherSeams& seams_;
    RealWeatherView view_;
};

}  // namespace zr
