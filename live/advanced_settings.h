// The Advanced Weather Settings' rules without the window (Form20): showers and the cover
// they need, the interval and size of en-route changes, the barometer and the minimum
// visibility of live mode. The window shows AdvancedSettingsView and turns its events into
// these calls.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "platform/ui.h"

namespace zr {

class Ui;
class UpdateDialog;

inline constexpr std::string_view advancedSettingsCaption = "ZIRRAK (Version 2.6) - Advanced Weather Settings";
inline constexpr std::string_view departureFromStnMessage =
    "Configuration is set to 'DEPARTURE FROM .STN-File' (see Configuration Menu).";
inline constexpr std::string_view departureFromStnTitle = versionTitle;
inline constexpr int advancedSettingsHelpTopic = 11;

// The interval slider HScroll1 (minutes) and the coverage slider HScroll2 (octas).
inline constexpr int intervalLowest = 4, intervalHighest = 45;
// Where the interval slider stands when the stored interval is random.
inline constexpr int randomIntervalPosition = 10;
inline constexpr int coverLowest = 4, coverHighest = 8;
inline constexpr double percentPerOcta = 12.5;

// The minimum visibility slider HScroll3: what each position stores (1/100 statute mile) and
// shows. Position 0 ("random") and 18 store the same 6, the lowest visibility the generators
// make, so neither sets a real floor.
struct MinimumVisibilityStep {
    int stored;
    std::string_view text;
};
inline constexpr int visibilityPositions = 19;
extern const std::array<MinimumVisibilityStep, visibilityPositions> minimumVisibilitySteps;

// Where the slider stands for a stored minimum visibility: the position that stores it
// (6 is "100 m (1/16 mi)"); 0 ("random") for the values that set no floor (0 and below, 60,
// 6000); the nearest step for any other value.
int minimumVisibilityPosition(double stored);

// What the window hands over to the rest of the program.
class AdvancedSettingsSeams {
public:
    virtual ~AdvancedSettingsSeams() = default;
    // The help window, on the topic in helptopic.
    virtual void openHelp() = 0;
};

struct AdvancedSettingsView {
    bool Check1 = false;  // "Showers possible"
    bool Check2 = false;  // "No Showers"
    bool Check3 = false;  // "Random Weather Change"
    bool Check4 = false;  // "Normal Changes"
    bool Check5 = false;  // "Significant Changes"
    bool Check6 = false;  // "Barometer Change"
    int HScroll1 = intervalLowest;  // interval, minutes
    int HScroll2 = coverLowest;     // shower cover, octas
    int HScroll3 = 0;               // minimum visibility position
    bool HScroll1Enabled = true;    // with Label1 and Label2 ("Weather changes every", "minutes")
    bool coverEnabled = true;       // HScroll2, Text2, Label4 and Label5
    std::string Text1;              // the interval, " " when random
    std::string Text2;              // the cover in per cent
    std::string Text3;              // the minimum visibility
};

class AdvancedSettings {
public:
    AdvancedSettings(AppState& state, Ui& ui, UpdateDialog& updateDialog, AdvancedSettingsSeams& seams)
        : state_(state), ui_(ui), updateDialog_(updateDialog), seams_(seams) {}

    const AdvancedSettingsView& view() const { return view_; }

    // Form_Load but the centring: reads the configuration again and shows it; the sliders
    // stand where the settings say, without running their Change.
    void load();
    // The user clicked Check1 .. Check6; nowChecked is the box as the click left it.
    void click(int box, bool nowChecked);
    // Scroll or Change of a slider (the value it now shows).
    void HScroll1_Change(int position);
    void HScroll2_Change(int position);
    void HScroll3_Change(int position);
    // "&Save Settings": stores the interval and writes the configuration; true when it was
    // written and the window closes.
    bool save();
    // "?".
    void help();

    // Shows the boxes and the interval controls from the settings.
    void vorchecking();

private:
    AppState& state_;
    Ui& ui_;
    UpdateDialog& updateDialog_;
    AdvancedSettingsSeams& seams_;
    AdvancedSettingsView view_;
};

}  // namespace zr
