// The live run: the Start button's loop, the live pass that sends the current leg's weather
// and moves the ramps, the aircraft position read-back and the leg changes. The window,
// the library, the wait, the yield, the clock and Random come in from outside, so a test
// runs hundreds of passes without waiting.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/live_link.h"

namespace zr {

class Clock;
class Random;
class LiveRun;

inline constexpr std::string_view liveWindowCaption = "ZIRRAK (Version 2.6) ";
inline constexpr std::string_view readyInstruction = "Press button START CREATING WEATHER.....";
inline constexpr std::string_view runningInstruction =
    "Please start Flight Simulator now. Don't forget to save your flight file at the end of your flight. "
    "Exit ZIRRAK  AFTER  your Flight Simulator session!";
inline constexpr std::string_view noAnswerNotice =
    "Flight Simulator does not answer: ZIRRAK keeps the last known aircraft position.";
// cloudtexture's command word that has the texture switcher put back the texture in use
// before the program first changed it.
inline constexpr std::string_view restoreTextureCommand = "wiederherstnachip";
inline constexpr int liveHelpTopic = 12;
inline constexpr int passSeconds = 3;

// The live window's texts and button states, as the run leaves them; the window shows them.
struct LiveWindowView {
    std::array<std::string, 23> Text;  // Text1 .. Text22 at their numbers (working boxes)
    std::string Label16;
    bool command1Enabled = true;       // Stop
    bool command2Enabled = true;       // Start
    bool simulatornoanswer = false;    // shows noAnswerNotice
};

// What the run asks of its window.
class LiveWindowHooks {
public:
    virtual ~LiveWindowHooks() = default;
    virtual void refresh() = 0;  // shows the view at once
    virtual void yield() = 0;    // lets the event loop handle pending clicks, then returns
};

// Where the run hands over to other parts of the program.
class LiveRunSeams {
public:
    virtual ~LiveRunSeams() = default;
    // The cloud texture switcher, with the texture name cloudtexture holds.
    virtual void setcloudtexture() = 0;
    // The en-route routine; it works through the run's public pieces and returns when the
    // next location is near (or at once).
    virtual void ipenroutechanges(LiveRun& run) = 0;
    // The help window with the topic in helptopic.
    virtual void openHelp() = 0;
};

// Thrown after a yield once Stop or Exit was pressed; the Start handler catches it.
struct LiveRunStopped {};

class LiveRun {
public:
    LiveRun(AppState& state, LiveLink& link, Random& rng, const Clock& clock, LiveWindowHooks& window,
            LiveRunSeams& seams);

    LiveWindowView& view() { return view_; }
    const LiveWindowView& view() const { return view_; }
    bool running() const { return running_; }

    // The window's events.
    void load();   // Form_Load: Stop disabled, the instruction to press Start
    // Start: runs passes until Stop or Exit, then ends the program (throws ProgramEnd).
    void start();
    void stop();   // Stop: texture restore with FSClouds, then the stop flag
    // Exit: texture restore with FSClouds; ends the program at once (throws ProgramEnd), or,
    // while the run goes on, sets the stop flag so that the run ends it after its yield.
    void exit();
    void help();   // help topic 12

    // The pieces of the run, for the Start loop and the en-route routine.
    void ipweatherloop();
    void livePass();
    // Reads and formats the aircraft position into deplat/deplon; false (position kept) when
    // the simulator did not answer.
    bool ipreadposition();
    // destlat/destlon from entry legindex (an empty one from the entry before it when
    // fallBack), Text13, the distance into legdistance and legdistancemiles, Text12.
    void measureDistance(bool fallBack);
    // The sends of a pass. stored: the values of entry leg as stored, and the current values
    // take them (leg 0 of the live pass); otherwise the ramps step where target and current
    // differ and the current values go out, the other fields from entry leg. wholeOctas: the
    // current cover rounded down to whole octas (en-route passes) instead of in tenths.
    void sendTemperatures(int leg, bool stored);
    void sendCloudLayer1(int leg, bool stored, bool wholeOctas = false);
    void sendVisibility(int leg, bool stored);
    void sendCloudLayer2(int leg, bool stored, bool wholeOctas = false);
    void sendSurfaceWind(int leg, bool stored);
    void sendThunderstormLayer();
    void sendWindLayers();
    // The shower rule's test: a draw of 1 to under 11 above 6, showers on, cloud layer 1 now
    // above the shower cover and below 20000 ft, the aircraft below 12000 ft.
    bool showerDue();
    // The library's wait of the given seconds, made of waits of at most 3 seconds, each
    // followed by yieldAndTest: Stop and Exit are answered within a pass in every wait.
    void waitAndYield(int seconds = passSeconds);
    // Yields to the event loop and throws LiveRunStopped when the stop flag is set.
    void yieldAndTest();
    // The altitude for the rules: get_alt, or the last good one when the simulator did not
    // answer; false when none is known.
    bool aircraftAltitude(double& feet);

    const RouteLocation& entry(int index) const;
    AppState& state() { return state_; }
    LiveLink& link() { return link_; }
    Random& rng() { return rng_; }
    const Clock& clock() const { return clock_; }
    LiveWindowHooks& window() { return window_; }
    int routecount() const;

private:
    void showerRule();
    void showPassValues(int leg);
    // Steps 13.1 to 13.9; false when no position is known to measure from.
    bool measureLeg();
    // Step 14; true when the leg advanced.
    bool legRule();
    void reseedRamps();
    void setNoAnswer(bool noAnswer);

    AppState& state_;
    LiveLink& link_;
    Random& rng_;
    const Clock& clock_;
    LiveWindowHooks& window_;
    LiveRunSeams& seams_;
    LiveWindowView view_;
    bool running_ = false;
};

}  // namespace zr
