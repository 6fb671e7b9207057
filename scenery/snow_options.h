// The snow options window's rules without the window (Form22): three groups of check boxes,
// each acting as option buttons over one setting; Save writes the configuration, Cancel puts
// back what the window found; "Don't use snow" parks the snow scenery at once.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/app_config.h"
#include "core/app_state.h"

namespace zr {

class Ui;

inline constexpr std::string_view snowOptionsCaption = "ZIRRAK (Version 2.6) - Snow Options";
inline constexpr std::string_view snowDestinationHint =
    "Change Airport settings in BASIC WEATHER SETTINGS to have snow at destination airport...";

inline constexpr int snowBoxCount = 10;  // Check1 .. Check10

// The setting a box stands for and the value it sets.
enum class SnowSetting { Density, Area, Airport };
struct SnowBox {
    int number;  // n of Checkn
    const char* caption;
    SnowSetting setting;
    int value;
};
// Check1 .. Check10 in that order.
extern const std::array<SnowBox, snowBoxCount> snowBoxes;
const SnowBox& snowBox(int number);  // number 1..10

// What the window shows: checked[n] and enabled[n] for Checkn (index 0 unused).
struct SnowOptionsView {
    std::array<bool, snowBoxCount + 1> checked{};
    std::array<bool, snowBoxCount + 1> enabled{};
    std::string Label1;
};

class SnowOptions {
public:
    // placeSnow runs the snow placement (it reads scenery.snowremovemode).
    SnowOptions(AppState& app, Ui& ui, UpdateDialog& updateDialog, std::function<void()> placeSnow)
        : app_(app), ui_(ui), updateDialog_(updateDialog), placeSnow_(std::move(placeSnow)) {}

    const SnowOptionsView& view() const { return view_; }

    // Form_Load without the centring: reads the configuration, keeps the values it found for
    // Cancel, and shows them.
    void load();
    // The user's click on Checkn: its setting takes the box's value, the other boxes of the
    // group are cleared and all boxes show the settings again. Check8 also parks the snow.
    void click(int number);
    // Checks the box of each setting's value; clears nothing and runs no click action.
    void vorchecking();
    // Command1: writes the configuration; false when it could not be written (the user has
    // been told, the window stays).
    bool save();
    // Command2 (and closing the window): the three settings get the values Load found.
    void cancel();

private:
    SettingValue& settingOf(SnowSetting setting);

    AppState& app_;
    Ui& ui_;
    UpdateDialog& updateDialog_;
    std::function<void()> placeSnow_;
    SnowOptionsView view_;
    SettingValue loadedDensity_, loadedArea_, loadedAirport_;
};

}  // namespace zr
