// The cloud texture window's rules without the window (Form16): the FSClouds textures listed,
// a description of the one clicked, copying it over the simulator's cloud texture, and putting
// the simulator's own texture back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "platform/winpath.h"

namespace zr {

class CloudTextures;
class Ui;
class UpdateDialog;

inline constexpr std::string_view cloudTextureCaption = "ZIRRAK (Version 2.6) - Change Cloud Textures";
inline constexpr std::string_view cloudTextureWarning =
    "Before you change cloud textures within ZIRRAK (Version 2.6) you should restore the default Flight "
    "Simulator settings with FSClouds batch files or SAM! If you haven't done this, please select CANCEL now!";
inline constexpr std::string_view noTextureInformation = "(no information)";
inline constexpr std::string_view textureCopiedTitle = "DONE!";
inline constexpr int cloudTextureHelpTopic = 9;

// The description of an FSClouds texture file, by its exact name (case matters); empty for
// a name it does not know.
std::string_view textureDescription(std::string_view file);

// Why the texture path (as the window names it, UTF-8) cannot be named the current texture:
// the configuration file holds only its name, which the user is asked to change.
std::string unstorableTextureMessage(const std::string& path, NameFault fault);

// What the window hands over to.
class CloudTextureChoiceSeams {
public:
    virtual ~CloudTextureChoiceSeams() = default;
    // The help window with the topic in helptopic.
    virtual void openHelp() = 0;
};

struct CloudTextureView {
    std::vector<std::string> File1;  // the .cld files of the FSClouds folder, as named on disk (UTF-8)
    int selected = -1;               // the file clicked last
    std::string Label2;              // its description
    std::string Label3;              // the warning
    bool Command2Enabled = true;     // "Change cloud texture to this FSClouds texture"
    bool Command3Enabled = true;     // "Restore default FS cloud texture"
};

class CloudTextureChoice {
public:
    CloudTextureChoice(AppState& state, Ui& ui, UpdateDialog& updateDialog, CloudTextures& textures,
                       CloudTextureChoiceSeams& seams)
        : state_(state), ui_(ui), updateDialog_(updateDialog), textures_(textures), seams_(seams) {}

    const CloudTextureView& view() const { return view_; }

    // Form_Load without the centring: the list shows the "*.cld" files of the FSClouds folder.
    void load();
    // A click on line index of File1.
    void clickFile(int index);
    // Command2: copies the selected file over CLOUDS.R8 after the simulator's own texture has
    // been saved, names it the current texture and saves the configuration. True when done
    // (the window unloads); false when refused or failed (the user has been told), among them a
    // file that the configuration file cannot name (unstorableTextureMessage).
    bool change();
    // Command3: puts the saved texture back and stops using FSClouds; the window stays.
    void restore();
    // Command4.
    void help();

private:
    AppState& state_;
    Ui& ui_;
    UpdateDialog& updateDialog_;
    CloudTextures& textures_;
    CloudTextureChoiceSeams& seams_;
    CloudTextureView view_;
    std::vector<std::filesystem::path> files_;  // File1's files on disk
};

}  // namespace zr
