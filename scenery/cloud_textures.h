// The cloud texture switcher: copies the FSClouds texture that suits a cloud type over the
// simulator's cloud texture CLOUDS.R8, and puts back the texture that was there before the
// program first changed it, which it keeps in the texture folder's ZIRTEMP folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "platform/ui.h"

namespace zr {

class Clock;
class Random;
class Ui;

// Requests in cloudtexture beside the cloud type names.
inline constexpr std::string_view multiLayerRequest = "multi";
// Put back the saved texture (the user stops using FSClouds or asks for the default texture).
inline constexpr std::string_view restoreRequest = "wiederherst";
// Put back the saved texture when live mode ends.
inline constexpr std::string_view restoreAfterLiveRequest = "wiederherstnachip";

inline constexpr std::string_view defaultTextureName = "(FS default)";
inline constexpr std::string_view textureMessageTitle = versionTitle;

inline constexpr std::string_view multiLayerDoneMessage = "FS cloud texture is now MULTI LAYER!";
inline constexpr std::string_view multiLayerOnlyProMessage = "Multi layer only with FSCloudsPRO!";
inline constexpr std::string_view restoredMessage =
    "DONE! Default Flight Simulator cloud texture has been restored. If you want to use FSClouds again, please "
    "switch the option on in the configuration screen!";
inline constexpr std::string_view restoredAfterLiveMessage =
    "Flight Simulator cloud texture has been restored to the cloud texture you used before this session!";
inline constexpr std::string_view noProSetMessage = "FSCloudsPro is not installed! Why don't you buy it?";
inline constexpr std::string_view noSetMessage = "FSClouds or FSCloudsPro not installed!";

// Refusals and failures (the texture in the simulator stays as it was).
inline constexpr std::string_view noTextureFolderMessage =
    "FS TEXTURE DIRECTORY NOT SET! Cloud textures are not changed. Please switch FSClouds off and on again in the "
    "configuration screen to choose it.";
inline constexpr std::string_view noFsCloudsFolderMessage =
    "FSCLOUDS DIRECTORY NOT SET! Cloud textures are not changed. Please switch FSClouds on in the configuration "
    "screen to choose it.";

// The files of the texture folder, resolved on this machine (names found without regard to case).
struct TextureFolderFiles {
    std::filesystem::path clouds;  // CLOUDS.R8
    std::filesystem::path backupFolder;  // ZIRTEMP
    std::filesystem::path backup;  // ZIRTEMP\CLOUDS.R8
    std::filesystem::path marker;  // ZIRTEMP\DUMMY.ZRC
};
TextureFolderFiles textureFolderFiles(const std::string& fstexturedir, const std::filesystem::path& programFolder);

class CloudTextures {
public:
    CloudTextures(AppState& state, Ui& ui, Random& rng, const Clock& clock)
        : state_(state), ui_(ui), rng_(rng), clock_(clock) {}

    // setcloudtexture: carries out the request in cloudtexture (a cloud type name, "multi", or a
    // restore). Every file is replaced through a temporary file beside it, so it holds the old
    // or the new texture, never a part. True when done (or when the request asks for nothing in
    // the set found); false when it was refused or failed, which the user has been told.
    bool setcloudtexture();
    // cloudtexture := request, then setcloudtexture.
    bool setcloudtexture(const std::string& request);

    // The saved texture: made once from the texture in place (written, read back and compared,
    // then the marker) and never replaced. False when none exists and none could be made.
    bool backUpSimulatorTexture();
    // Copies a file over CLOUDS.R8 once the saved texture exists. False when it could not be
    // done (the user has been told); CLOUDS.R8 is then as it was.
    bool copyOverSimulatorTexture(const std::filesystem::path& source);

private:
    enum class Outcome { Done, SetIncomplete, Failed };
    bool restore(std::string_view doneMessage);
    bool switchTexture(const std::string& request);
    Outcome carryOut(char set, const std::string& request);
    Outcome copyFromSet(const std::string& file, const std::string& name, bool precipitation);
    bool markerPresent(std::string_view file) const;
    bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target);
    int pickOneOfTwo();
    void tell(std::string_view text, bool stop = false);

    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
};

}  // namespace zr
