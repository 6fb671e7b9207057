/*
 * Switches the simulator's cloud texture to the FSClouds texture for the cloud type held in the
 * weather state's cloudtexture, or puts the saved texture back. setcloudtexture sends the two
 * restore requests to restore and everything else to switchTexture. switchTexture first makes sure
 * the simulator's own CLOUDS.R8 is saved in ZIRTEMP with a marker beside it, then tries sets A, B
 * and C in that order; each set is recognised by a marker .cld file in the FSClouds folder.
 * carryOut finds the request's row and the set's choice, and copyFromSet writes that file over
 * CLOUDS.R8 and records its short name. Every message goes through tell.
 */
#include "scenery/cloud_textures.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "core/config.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// One texture of a set: the file copied from the FSClouds folder and the short name kept in
// currentcloudtexture; with a second file, one of the two at random.
struct Choice {
    const char* file = nullptr;
    const char* name = nullptr;
    const char* otherFile = nullptr;
    const char* otherName = nullptr;
    bool precipitation = false;  // a precipitation cloud type
    bool reseed = false;         // the random generator is reseeded from the clock first
};

struct Row {
    std::string_view request;
    Choice a, b, c;  // the three kinds of installation
};

// An empty choice has a null file, so carryOut returns Done for it without copying anything.
constexpr Choice nothing{};
// Shorthand for the precipitation flag in the table's initialisers.
constexpr bool P = true;

// Set A is told by frontw.cld, set B by cird.cld, set C by dense.cld.
constexpr Row rows[] = {
    {"jet trails", {"jstr.cld", "jstr"}, nothing, nothing},
    {"cirrus", {"cir.cld", "cir"}, {"CIR.CLD", "cir"}, {"LIGHT.CLD", "light"}},
    {"cirrostratus", {"cird.cld", "cird"}, {"CIRD.CLD", "cird"}, {"MED.CLD", "med"}},
    {"cirrocumulus", {"cirrus.cld", "cirrus"}, {"CCIR.CLD", "ccir"}, {"DENSE.CLD", "dense"}},
    {"altostratus", {"dense.cld", "dense", "frontb.cld", "frontb", P}, {"OVCB.CLD", "ovcb", nullptr, nullptr, P},
     {"OVCB.CLD", "ovcb", nullptr, nullptr, P}},
    {"altocumulus", {"frontw.cld", "frontw"}, {"MED.CLD", "med"}, {"MED.CLD", "med"}},
    {"stratocumulus", {"front.cld", "front"}, {"DENSE.CLD", "dense"}, {"DENSE.CLD", "dense"}},
    {"nimbostratus", {"ovcg.cld", "ovcg", nullptr, nullptr, P}, {"OVCG.CLD", "ovcg", nullptr, nullptr, P},
     {"OVCG.CLD", "ovcg", nullptr, nullptr, P}},
    {"stratus", {"ovcb.cld", "ovcb", "ovcw.cld", "ovcw", P, true}, {"OVCB.CLD", "ovcb", nullptr, nullptr, P},
     {"OVCB.CLD", "ovcb", nullptr, nullptr, P}},
    {"cumulus", {"med.cld", "med", "light.cld", "light"}, {"STORM.CLD", "storm"}, {"STORM.CLD", "storm"}},
    {multiLayerRequest, {"MULTI.CLD", "multi"}, {"MULTI.CLD", "multi"}, nothing},
};

// Any other request: set A as "jet trails", nothing in sets B and C.
const Row& rowFor(const std::string& request)
{
    // The match is exact and case-sensitive, so "Cumulus" finds no row and falls back to rows[0],
    // the jet trails row.
    for (const Row& row : rows)
        if (row.request == request)
            return row;
    return rows[0];
}

struct SetKind {
    char set;
    const char* marker;
};
// switchTexture tries the sets in this order, and each marker is looked for in the FSClouds
// folder.
constexpr SetKind sets[] = {{'A', "frontw.cld"}, {'B', "cird.cld"}, {'C', "dense.cld"}};

constexpr std::string_view cloudsFile = "CLOUDS.R8";
constexpr std::string_view backupFolderName = "ZIRTEMP";
constexpr std::string_view markerFile = "DUMMY.ZRC";

// Joins with a backslash because the settings hold Windows paths; resolveWinPath then maps the
// joined path onto this machine.
std::string joined(const std::string& folder, std::string_view name) { return folder + "\\" + std::string(name); }

// A directory or an unopenable file with the marker's name does not count as present.
bool readable(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    std::ifstream in(file, std::ios::binary);
    return static_cast<bool>(in);
}

// Replaces the file by the bytes through a temporary file, so it is always whole.
void writeBytes(const fs::path& target, const std::vector<std::uint8_t>& bytes)
{
    writeFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

TextureFolderFiles textureFolderFiles(const std::string& fstexturedir, const fs::path& programFolder)
{
    TextureFolderFiles f;
    // Each path is built Windows-style from the settings value and only then resolved against the
    // program folder.
    f.clouds = resolveWinPath(joined(fstexturedir, cloudsFile), programFolder);
    f.backupFolder = resolveWinPath(joined(fstexturedir, backupFolderName), programFolder);
    f.backup = resolveWinPath(joined(joined(fstexturedir, backupFolderName), cloudsFile), programFolder);
    f.marker = resolveWinPath(joined(joined(fstexturedir, backupFolderName), markerFile), programFolder);
    return f;
}

bool CloudTextures::setcloudtexture(const std::string& request)
{
    // The request is stored first, so the parameterless overload, which reads it back from the
    // state, carries it out.
    state_.weather.current.cloudtexture = request;
    return setcloudtexture();
}

bool CloudTextures::setcloudtexture()
{
    const std::string request = state_.weather.current.cloudtexture;
    if (request == restoreRequest)
        return restore(restoredMessage);
    if (request == restoreAfterLiveRequest)
        return restore(restoredAfterLiveMessage);
    return switchTexture(request);
}

void CloudTextures::tell(std::string_view text, bool stop)
{
    // During live updating, insert's second is false for a text already shown, so that text is
    // skipped; outside live updating every message is shown and nothing is recorded.
    if (state_.run.liveupdating == 1 && !state_.scenery.texturemessagesshown.insert(std::string(text)).second)
        return;
    ui_.msgBox(std::string(text), Buttons::Ok, stop ? Icon::Critical : Icon::Information,
               std::string(textureMessageTitle));
}

// The source is read whole before the target is touched, so a read failure leaves the target as it
// was; any FileError becomes false and the caller tells the user.
bool CloudTextures::replaceFile(const fs::path& source, const fs::path& target)
{
    try {
        writeBytes(target, readWholeFile(source));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool CloudTextures::backUpSimulatorTexture()
{
    const SettingsRecord& s = state_.settings;
    // Refuses before any path is built, because an empty folder would resolve to files in the
    // program folder.
    if (s.fstexturedir.empty()) {
        tell(noTextureFolderMessage, true);
        return false;
    }
    const TextureFolderFiles f = textureFolderFiles(s.fstexturedir, state_.programfolder);
    // One message serves every failure below, whichever step fails.
    const std::string failed = "Cannot save the Flight Simulator cloud texture " + joined(s.fstexturedir, cloudsFile) +
                               " in " + joined(s.fstexturedir, backupFolderName) +
                               "! The cloud texture has not been changed.";
    std::error_code ec;
    // A saved texture is always whole (it is renamed into place), so it is kept as it is.
    if (!fs::is_regular_file(f.backup, ec)) {
        std::vector<std::uint8_t> original;
        try {
            original = readWholeFile(f.clouds);
            if (!fs::is_directory(f.backupFolder, ec))
                makeFolder(f.backupFolder);
            writeBytes(f.backup, original);
            // The backup is read back and compared; on a mismatch it is removed, so the next call
            // tries to make it again.
            if (readWholeFile(f.backup) != original) {
                fs::remove(f.backup, ec);
                tell(failed, true);
                return false;
            }
        } catch (const FileError&) {
            tell(failed, true);
            return false;
        }
    }
    // The marker is checked on its own: with the backup present but the marker missing, only the
    // marker is written.
    if (!fs::is_regular_file(f.marker, ec)) {
        // The marker is a copy of the configuration file; only its existence matters.
        std::string config;
        // A configuration file that cannot be read leaves config empty, and the marker is then
        // written empty.
        try {
            const std::vector<std::uint8_t> bytes = readWholeFile(configPath(state_.programfolder));
            config.assign(bytes.begin(), bytes.end());
        } catch (const FileError&) {
        }
        try {
            writeFileAtomically(f.marker, config);
        } catch (const FileError&) {
            tell(failed, true);
            return false;
        }
    }
    return true;
}

bool CloudTextures::copyOverSimulatorTexture(const fs::path& source)
{
    // The copy is made only once the simulator's texture is saved, so the original is never lost.
    if (!backUpSimulatorTexture())
        return false;
    const SettingsRecord& s = state_.settings;
    const TextureFolderFiles f = textureFolderFiles(s.fstexturedir, state_.programfolder);
    if (replaceFile(source, f.clouds))
        return true;
    tell("Cannot copy " + toWinPath(source) + " to " + joined(s.fstexturedir, cloudsFile) +
             "! The cloud texture has not been changed.",
         true);
    return false;
}

bool CloudTextures::restore(std::string_view doneMessage)
{
    const SettingsRecord& s = state_.settings;
    // Without a texture folder the program has never changed the texture: nothing to put back.
    if (s.fstexturedir.empty())
        return true;
    // With no saved texture yet, the texture in place is the one from before the program
    // changed anything: it is saved now and stays.
    if (!backUpSimulatorTexture())
        return false;
    const TextureFolderFiles f = textureFolderFiles(s.fstexturedir, state_.programfolder);
    // Copies the saved texture over CLOUDS.R8; the saved copy stays in ZIRTEMP for later restores.
    if (!replaceFile(f.backup, f.clouds)) {
        tell("Cannot restore the Flight Simulator cloud texture " + joined(s.fstexturedir, cloudsFile) + " from " +
                 joined(joined(s.fstexturedir, backupFolderName), cloudsFile) + "!",
             true);
        return false;
    }
    // The name is reset only after the copy has succeeded.
    state_.settings.currentcloudtexture = defaultTextureName;
    tell(doneMessage);
    return true;
}

bool CloudTextures::markerPresent(std::string_view file) const
{
    // Markers are looked up in the FSClouds folder, not in the texture folder.
    return readable(resolveWinPath(joined(state_.settings.fscloudsdir, file), state_.programfolder));
}

// Takes the integer part of Rnd*2+1. For example, a draw of 0.3 gives 1.6, which selects the first
// file, and a draw of 0.7 gives 2.4, which selects the second.
int CloudTextures::pickOneOfTwo() { return static_cast<int>(Int(rng_.Rnd() * 2 + 1)); }

bool CloudTextures::switchTexture(const std::string& request)
{
    // Refuses before the backup, so nothing is written without an FSClouds folder.
    if (state_.settings.fscloudsdir.empty()) {
        tell(noFsCloudsFolderMessage, true);
        return false;
    }
    // The backup must exist before any set is tried, because every set writes over CLOUDS.R8.
    if (!backUpSimulatorTexture())
        return false;
    for (const SetKind& kind : sets) {
        // The missing-Pro note is told whenever the loop reaches set C, which happens only when A
        // and B had no marker or were incomplete; it comes before C's own marker is checked.
        if (kind.set == 'C')
            tell(noProSetMessage);
        if (!markerPresent(kind.marker))
            continue;
        const Outcome outcome = carryOut(kind.set, request);
        if (outcome == Outcome::Done)
            return true;
        if (outcome == Outcome::Failed)
            return false;
        // A file of the set is missing: the next kind of installation is tried.
    }
    // Reached when every set lacked its marker or lacked the file it needed.
    tell(noSetMessage, true);
    return false;
}

CloudTextures::Outcome CloudTextures::carryOut(char set, const std::string& request)
{
    const Row& row = rowFor(request);
    // Multi layer in set C only tells the user and counts as done, so no later set is tried.
    if (request == multiLayerRequest && set == 'C') {
        tell(multiLayerOnlyProMessage);
        return Outcome::Done;
    }
    // An unknown request is "jet trails" in set A only.
    if (set != 'A' && row.request != request)
        return Outcome::Done;
    // For example, "cirrus" in set B gives CIR.CLD, named "cir".
    const Choice& choice = set == 'A' ? row.a : set == 'B' ? row.b : row.c;
    if (choice.file == nullptr)
        return Outcome::Done;  // nothing happens for this type in this set
    std::string file = choice.file;
    std::string name = choice.name;
    if (choice.otherFile != nullptr) {
        // Only the stratus choice in set A has reseed set, so only that pick draws from a
        // clock-seeded generator.
        if (choice.reseed)
            rng_.Randomize(clock_.Timer());
        // When the draw gives 2, the second file and name replace the first; for example, cumulus
        // in set A can become light.cld.
        if (pickOneOfTwo() == 2) {
            file = choice.otherFile;
            name = choice.otherName;
        }
    }
    const Outcome outcome = copyFromSet(file, name, choice.precipitation);
    // The multi layer message is told only after the file has actually been copied.
    if (outcome == Outcome::Done && request == multiLayerRequest)
        tell(multiLayerDoneMessage);
    return outcome;
}

CloudTextures::Outcome CloudTextures::copyFromSet(const std::string& file, const std::string& name,
                                                  bool precipitation)
{
    SettingsRecord& s = state_.settings;
    const fs::path source = resolveWinPath(joined(s.fscloudsdir, file), state_.programfolder);
    std::vector<std::uint8_t> bytes;
    try {
        // An unreadable source means this set is incomplete; nothing is told, and switchTexture
        // tries the next set.
        bytes = readWholeFile(source);
    } catch (const FileError&) {
        return Outcome::SetIncomplete;
    }
    const TextureFolderFiles f = textureFolderFiles(s.fstexturedir, state_.programfolder);
    try {
        // A failed write stops the search with Failed rather than trying another set.
        writeBytes(f.clouds, bytes);
    } catch (const FileError&) {
        tell("Cannot copy " + joined(s.fscloudsdir, file) + " to " + joined(s.fstexturedir, cloudsFile) +
                 "! The cloud texture has not been changed.",
             true);
        return Outcome::Failed;
    }
    // The name and the precipitation flag are recorded only after CLOUDS.R8 has been written.
    s.currentcloudtexture = name;
    if (precipitation)
        state_.scenery.precipitationtexture = 1;
    return Outcome::Done;
}

}  // namespace zr
