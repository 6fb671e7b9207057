/*
 * Drives the cloud texture window. load lists the .cld files of the FSClouds folder named in the
 * settings, and clickFile selects one and shows its description. change checks that the chosen
 * name can be stored, then copies the texture over the simulator's own. restore returns to the
 * default texture. files_ holds the native path of each entry of view_.File1 at the same index, so
 * load fills both together. change and restore write the settings once they succeed.
 */
#include "scenery/cloud_texture_choice.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <utility>

#include "core/app_config.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "scenery/cloud_textures.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// textureDescription looks these up by exact spelling, so a file listed under another letter case
// gets no description.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> descriptions{{
    {"ccir.cld", "Cirrus Clouds: Small-thin puffy clouds covering a broad area. Recommended coverage setting is 7/8."},
    {"cir.cld", "Cirrus Clouds: Thin cirrus layer, looks fantastic in 3D and dawn!!! Recommended coverage setting: 7/8."},
    {"cird.cld", "Cirrus Clouds: Dense cirrus layer, recommended coverage setting is 7/8."},
    {"cirrus.cld", "Cirrus Clouds: Medium cirrus layer, recommended coverage setting is 7/8."},
    {"dense.cld",
     "This layer looks like a 6/8 coverage with larger broken areas in it. Recommended coverage setting is 7/8."},
    {"front.cld",
     "Incoming weather front, an unbroken band stretching across the sky. Recommended coverage setting is 7/8."},
    {"frontb.cld",
     "Incoming weather front, a broken band stretching across the sky. Recommended coverage setting is 7/8."},
    {"frontw.cld",
     "Incoming weather front with turbulent look, less structured formation. Recommended coverage setting is 7/8."},
    {"jstr.cld", "Great looking jet trails across the sky! Recommended coverage setting is 7/8."},
    {"light.cld", "Small patches of clouds, recommended coverage setting is 7/8."},
    {"med.cld", "Larger clouds, covering about 5/8 of the sky. Recommended coverage setting is 7/8."},
    {"multi.cld",
     "Multitexture clouds: This cloud texture can use any coverage setting between 1/8 and 7/8. You can use two "
     "layers with this cloud texture."},
    {"ovcb.cld", "Overcast type: bright style, recommended setting is 7/8 coverage."},
    {"ovcg.cld", "Overcast type: grey style, recommended coverage setting is overcast."},
    {"ovcw.cld", "Overcast type: wind swept style, recommended coverage setting is 7/8."},
    {"storm.cld",
     "Thunderstorm texture: You could use this as a normal cloud, too. Recommended coverage setting is 7/8."},
}};

constexpr std::string_view filePattern = "*.cld";
constexpr std::string_view textureExtension = ".cld";
constexpr std::size_t extensionLength = textureExtension.size();

}  // namespace

std::string_view textureDescription(std::string_view file)
{
    for (const auto& [name, text] : descriptions)
        if (name == file)
            return text;
    return {};
}

std::string unstorableTextureMessage(const std::string& path, NameFault fault)
{
    const std::string start = "ZIRRAK can't store the name of  " + path +
                              "  as the current texture in its configuration file, since ";
    const std::string rename = "! Please rename the texture!";
    switch (fault) {
    case NameFault::LineBreak:
        return start + "the name holds a line break, which would end its line in the file" + rename;
    case NameFault::Backslash:
        return start + "the name holds a backslash, which separates folders in the file" + rename;
    case NameFault::Another:
        return start + "read back from the file, where it stands without its ending, that name would lead to "
                       "another texture" + rename;
    case NameFault::Nothing:
        return start + "read back from the file that name would lead to no texture" + rename;
    // None and Letters share the message about letters. change passes Letters when the file name
    // itself has no exact Windows-1252 form.
    case NameFault::None:
    case NameFault::Letters:
        break;
    }
    return start + "the name uses letters the file cannot hold! Please rename the texture so that its name uses only "
                   "Western European letters!";
}

void CloudTextureChoice::load()
{
    // The view is cleared first, so an empty or unreadable folder leaves an empty list with Change
    // disabled.
    view_ = {};
    files_.clear();
    const std::string& folder = state_.settings.fscloudsdir;
    if (!folder.empty()) {
        std::vector<std::pair<std::string, fs::path>> found;
        std::error_code ec;
        // The folder setting is resolved like any stored path; a relative one is resolved from the
        // program folder.
        const fs::path where = resolveWinPath(folder, state_.programfolder);
        for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileError;
            // An entry whose type cannot be read is skipped as well.
            if (!it->is_regular_file(fileError))
                continue;
            // The name as it is on disk; its Windows-1252 form only tells its ending.
            const std::string name = it->path().filename().string();
            // The pattern test uses the Windows-1252 form, so a name with other letters is still
            // listed by its ending. The list keeps the UTF-8 name from disk.
            if (matchesPattern(utf8ToCp1252(name), filePattern))
                found.emplace_back(name, it->path());
        }
        // The pairs are sorted before they are split, which keeps each name beside its path.
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return lessNoCaseUtf8(a.first, b.first); });
        for (auto& [name, path] : found) {
            view_.File1.push_back(name);
            files_.push_back(path);
        }
    }
    view_.Command2Enabled = false;
    view_.Label3 = std::string(cloudTextureWarning);
}

void CloudTextureChoice::clickFile(int index)
{
    // An index outside the list is ignored and leaves the selection as it was.
    if (index < 0 || index >= static_cast<int>(view_.File1.size()))
        return;
    view_.selected = index;
    view_.Command2Enabled = true;
    // The placeholder stays when the file has no description.
    view_.Label2 = std::string(noTextureInformation);
    const std::string_view text = textureDescription(view_.File1[static_cast<std::size_t>(index)]);
    if (!text.empty())
        view_.Label2 = std::string(text);
}

bool CloudTextureChoice::change()
{
    if (!view_.Command2Enabled || view_.selected < 0)
        return false;
    SettingsRecord& s = state_.settings;
    // After "Restore default FS cloud texture" the folders are no longer known.
    if (s.fscloudsdir.empty()) {
        ui_.msgBox(std::string(noFsCloudsFolderMessage), Buttons::Ok, Icon::Critical,
                   std::string(textureMessageTitle));
        return false;
    }
    const auto index = static_cast<std::size_t>(view_.selected);
    // The texture's name without its ending is stored as the current one: a name that the
    // configuration file cannot hold, or that read back in the FSClouds folder would lead to
    // another texture, is refused before anything is copied.
    const std::string& file = view_.File1[index];
    const std::string folder = cp1252ToUtf8(s.fscloudsdir);
    // Example: "STORM.CLD" gives the stem "STORM". The text checked is then the folder,
    // "\STORM.cld": the stem with the lowercase ending rather than the file's own ending.
    const std::string stem = file.size() >= extensionLength ? file.substr(0, file.size() - extensionLength) : "";
    // Letters stands when the file name has no exact Windows-1252 form, in which case storedName
    // is never asked.
    NameFault fault = NameFault::Letters;
    std::optional<std::string> name = exactCp1252(file);
    if (name) {
        const StoredName stored = storedName(folder + "\\" + stem + std::string(textureExtension), files_[index],
                                             state_.programfolder);
        fault = stored.fault;
        // Any fault from storedName refuses the name as well.
        if (!stored.text)
            name.reset();
    }
    if (!name) {
        // The message is in UTF-8, so the name is shown with all its letters.
        ui_.msgBoxUtf8(unstorableTextureMessage(folder + "\\" + file, fault), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // When the copy fails the settings stay unchanged.
    if (!textures_.copyOverSimulatorTexture(files_[index]))
        return false;
    // The texture is named current before the message, so that the windows showing it have
    // changed when the message appears.
    s.currentcloudtexture = name->size() >= extensionLength ? name->substr(0, name->size() - extensionLength) : "";
    ui_.msgBox("DONE! " + *name + " copied to " + s.fstexturedir + "\\CLOUDS.R8", Buttons::Ok, Icon::Information,
               std::string(textureCopiedTitle));
    writeconfig(state_, ui_);
    return true;
}

void CloudTextureChoice::restore()
{
    if (!view_.Command3Enabled)
        return;
    // A restore that could not be done changes nothing: FSClouds stays in use.
    if (!textures_.setcloudtexture(std::string(restoreRequest)))
        return;
    SettingsRecord& s = state_.settings;
    // With the folders cleared, change refuses and load lists nothing until the folders are set
    // again.
    s.fscloudsdir.clear();
    s.fstexturedir.clear();
    s.currentcloudtexture = defaultTextureName;
    writeconfig(state_, ui_);
    // The settings are written and then read back through updateDialog_.
    readconfig(state_, updateDialog_);
    // Restore stays disabled after a successful restore.
    view_.Command3Enabled = false;
}

void CloudTextureChoice::help()
{
    // The topic is set in the shared state before openHelp is called.
    state_.helptopic = cloudTextureHelpTopic;
    seams_.openHelp();
}

}  // namespace zr
