// The Basic Weather Settings' rules without the window (Form4): the check-box groups that
// each choose one setting letter, the FSClouds controls, and Save, Cancel and the buttons.
// The window shows BasicSettingsView and turns its events into these calls.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/app_state.h"

namespace zr {

class Ui;
class UpdateDialog;

inline constexpr std::string_view basicSettingsCaption = "ZIRRAK (Version 2.6) - Configuration";
inline constexpr std::string_view fsDefaultTexture = "(FS default)";
inline constexpr std::string_view dependsOnAirportsLabel = "Depends on Airports Settings";
inline constexpr std::string_view unlimitedAreasLabel = "Unlimited";
inline constexpr std::string_view multilayerMessage = "OK! FSClouds Multilayer texture will be used.";
inline constexpr std::string_view multilayerTitle = "OK!";
// The request that makes the cloud texture switcher put the simulator's own texture back.
inline constexpr std::string_view restoreDefaultTexture = "wiederherst";
inline constexpr int basicSettingsHelpTopic = 3;

// What the window hands over to the rest of the program.
class BasicSettingsSeams {
public:
    virtual ~BasicSettingsSeams() = default;
    // The file picker Form7, in the mode pickermode selects (1: the FSClouds folder).
    virtual void openFilePicker() = 0;
    // The help window, on the topic in helptopic.
    virtual void openHelp() = 0;
    // The cloud texture switcher with a request (a cloud type or a command word); false when it
    // could not be carried out (the user has been told).
    virtual bool setcloudtexture(const std::string& request) = 0;
};

// The settings a box group chooses.
enum class BoxGroup { Time, Season, Visibility, Conditions, Areas, WindStrength, WindKind, Turbulence, Thunder,
                      Units, Airports, Clouds };

// One box of a group: the box number (Check<n>), its group, and the letter it stands for
// (for the wind columns: the index of the strength Random, Moderate, Strong or of the kind
// Steady, Gusty, Random, as 'a', 'b', 'c').
struct LetterBox {
    int box;
    BoxGroup group;
    char letter;
};
inline constexpr int letterBoxCount = 46;
extern const std::array<LetterBox, letterBoxCount> letterBoxes;

// Boxes that stand for no letter.
inline constexpr int dependsOnAirportsBox = 40;  // "Depends on Airports Settings"
inline constexpr int useFsCloudsBox = 46;        // "Use  FSClouds (Pro / Textures)"
inline constexpr int highestBox = 49;            // Check1 .. Check49; there is no Check47

// The wind letter of a strength index and a kind index (each 0..2): "a" .. "i".
std::string windLetter(int strength, int kind);

struct BoxView {
    bool checked = false;
    bool enabled = true;
};

struct BasicSettingsView {
    std::array<BoxView, highestBox + 1> Check{};  // index = the box number; 0 and 47 unused
    std::string Label40{dependsOnAirportsLabel};   // the label beside Check40
    std::string Text1;                              // the current cloud texture (Windows-1252)
    bool Command4Visible = true;                    // "Use FSClouds Multilayer Texture"
    bool Command3Enabled = true;                    // "Stop using FSClouds"
};

class BasicSettings {
public:
    BasicSettings(AppState& state, Ui& ui, UpdateDialog& updateDialog, BasicSettingsSeams& seams)
        : state_(state), ui_(ui), updateDialog_(updateDialog), seams_(seams) {}

    const BasicSettingsView& view() const { return view_; }

    // Form_Load but the centring: with an FSClouds folder the "Use FSClouds" box is ticked and
    // its click runs once; then every box shows its setting.
    void load();
    // The user clicked Check<box>; nowChecked is the box as the click left it. Boxes that are
    // disabled or do not exist take no clicks. Every click ends by showing all boxes again.
    void click(int box, bool nowChecked);
    // "&Save Settings": writes the configuration; true when it was written and the window closes.
    bool save();
    // "&Cancel": the settings as last read come back (the window then closes).
    void cancel();
    // "Stop using FSClouds" (Command3). showStopped, when given, shows the view once it looks
    // as FSClouds off, before the switcher reports the restore; a restore that fails brings the
    // view back as it was.
    void stopUsingFsClouds(const std::function<void()>& showStopped = {});
    // "Use FSClouds Multilayer Texture" (Command4).
    void useMultilayerTexture();
    // "?".
    void help();

    // Shows every box from the settings. Showing never runs a box's click.
    void vorchecking();
    // While the window is open, other windows and runs change the FSClouds entries: the picker
    // chooses the folders, a run puts a texture in place, the cloud texture window switches
    // FSClouds off. When they differ from what the window last followed, it shows them again
    // ("Use FSClouds" follows the folder); true when it did.
    bool followFsClouds();

private:
    void useFsCloudsClick(bool nowChecked);
    void stop(const std::function<void()>& showStopped);
    void letterClick(const LetterBox& box);
    std::string& setting(BoxGroup group);
    bool live() const { return state_.modes.moreareas == 1; }

    AppState& state_;
    Ui& ui_;
    UpdateDialog& updateDialog_;
    BasicSettingsSeams& seams_;
    BasicSettingsView view_;
    bool fsCloudsTicked_ = false;  // "Use FSClouds" as the user or the load left it
    // The FSClouds entries as load or followFsClouds last saw them.
    struct FsCloudsEntries {
        std::string fscloudsdir, fstexturedir, currentcloudtexture;
        bool operator==(const FsCloudsEntries&) const = default;
    };
    FsCloudsEntries followed_;
    bool stopping_ = false;  // "Stop using FSClouds" is under way
    FsCloudsEntries fsCloudsEntries() const;
};

}  // namespace zr
