#include "scenery/snow_placement.h"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>

#include "airports/situation_departure.h"
#include "core/app_config.h"
#include "platform/atomicwrite.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/vbstring.h"
#include "platform/winpath.h"
#include "weather/situation_file.h"
#include "weather/units.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// Header bounds lie four grid steps from the centre; the grid is 7 x 7 points.
constexpr std::int64_t gridStepLatitude = 926;   // metres
constexpr std::int64_t gridStepLongitude = 777;  // longitude units, about one minute of arc
constexpr std::int64_t boundLatitude = 4 * gridStepLatitude;    // 3704
constexpr std::int64_t boundLongitude = 4 * gridStepLongitude;  // 3108
constexpr int gridSide = 7;
constexpr int recordCount = gridSide * gridSide;

// 1-based positions in a snow file.
constexpr std::uint64_t northBoundAt = 3, southBoundAt = 7, westBoundAt = 12, eastBoundAt = 16;
constexpr std::uint64_t lowerBandAt = 192, upperBandAt = 194;
constexpr std::uint64_t firstRecordAt = 202, recordSize = 572;
constexpr std::uint64_t secondLatitudeInRecord = 51, longitudeInRecord = 5, secondLongitudeInRecord = 58;

constexpr double bandUnitsPerDegree = 217.06;
constexpr int bandHalfWidth = 9;

// The centre of tile 1..6 relative to its airport (latitude metres, longitude units).
struct TileOffset {
    std::int64_t latitude, longitude;
};
constexpr std::array<TileOffset, snowTilesPerGroup> tileOffsets{{
    {0, 0},
    {-8000, 0},   // south
    {8000, 0},    // north
    {14000, 0},   // further north; there is no tile this far south
    {0, 8000},    // east
    {0, -8000},   // west
}};

// Where a group that is not wanted goes (1 degree east on the equator), and where a removal
// parks every tile.
constexpr std::string_view parkedLatitude = "N000000";
constexpr std::string_view parkedLongitude = "E0010000";
constexpr std::int64_t removedLatitude = 0;
constexpr std::int64_t removedLongitude = 4000;

bool southern(std::string_view latString) { return !latString.empty() && latString[0] == 'S'; }

// A latitude stored as a signed 32-bit value; the strings cannot reach the limits, but a
// value that did is refused rather than cut.
std::uint32_t latitudeBits(std::int64_t value)
{
    return static_cast<std::uint32_t>(NearestLong(static_cast<double>(value)));
}

std::uint16_t bandBits(int value) { return static_cast<std::uint16_t>(NearestInteger(value)); }

bool fitsThreeBytes(std::int64_t longitude) { return longitude >= 0 && longitude < fullCircleLongitude; }

void patchThreeBytes(PatchSet& patch, std::uint64_t position, std::int64_t longitude)
{
    auto b = longitudeBytes(static_cast<FsLongitude>(longitude));
    patch.bytes(position, std::vector<std::uint8_t>{b[0], b[1], b[2]});
}

}  // namespace

std::string snowFileName(std::string_view fsdirectory, int number)
{
    return std::string(fsdirectory) + "\\scenery\\snow\\scenery\\schnee" + std::to_string(number) + ".bgl";
}

int snowLatitudeBand(std::string_view latString)
{
    const double d = Nearest(Val(mid(latString, 2, 2)));
    const double m = Nearest(Val(mid(latString, 4, 2)));
    const double s = Nearest(Val(mid(latString, 6, 2)));
    return static_cast<int>(Int(d * bandUnitsPerDegree + m * bandUnitsPerDegree / 60 + s * bandUnitsPerDegree / 3600));
}

SnowPlan planSnowPlacement(SnowPlacementInput in)
{
    SnowPlan plan;
    int group = in.snowairport;
    int mode = in.snowremovemode;
    if (mode == 1)
        group = 1;
    plan.snowairport = group;
    plan.snowremovemode = mode;
    if (group != 1 && group != 2)
        return plan;  // no group named: nothing to place

    for (;;) {
        for (int tile = 1; tile <= snowTilesPerGroup; ++tile) {
            if (mode != 1) {
                if (in.snowatairport == 1 && group == 2) {
                    in.destlat = parkedLatitude;
                    in.destlon = parkedLongitude;
                }
                if (in.snowatairport == 2 && group == 1) {
                    in.deplat = parkedLatitude;
                    in.deplon = parkedLongitude;
                }
            }
            const std::string& lat = group == 1 ? in.deplat : in.destlat;
            const std::string& lon = group == 1 ? in.deplon : in.destlon;

            SnowTileWrite write;
            write.tile = tile;
            write.fileNumber = group == 1 ? tile : tile + snowTilesPerGroup;
            PatchSet& patch = write.patch;
            std::int64_t centreLat = 0;
            std::int64_t centreLon = 0;
            if (mode == 1 || mode == 2) {
                centreLat = removedLatitude;
                centreLon = removedLongitude;
            } else {
                centreLat = parseLatString(lat);
                centreLon = parseLonString(lon);
                const int band = snowLatitudeBand(lat);
                const int sign = southern(lat) ? -1 : 1;
                patch.word(lowerBandAt, bandBits(sign * (band - bandHalfWidth)));
                patch.word(upperBandAt, bandBits(sign * (band + bandHalfWidth)));
                const TileOffset& offset = tileOffsets[static_cast<std::size_t>(tile - 1)];
                centreLat += offset.latitude;
                centreLon += offset.longitude;
            }

            // A southern airport has the two latitude bounds the other way round.
            const bool south = southern(lat);
            patch.dword(northBoundAt, latitudeBits(south ? centreLat - boundLatitude : centreLat + boundLatitude));
            patch.dword(southBoundAt, latitudeBits(south ? centreLat + boundLatitude : centreLat - boundLatitude));

            const std::int64_t west = centreLon - boundLongitude;
            const std::int64_t east = centreLon + boundLongitude;
            // The grid lies between the bounds, so the bounds decide whether the tile fits.
            if (!fitsThreeBytes(west) || !fitsThreeBytes(east)) {
                plan.failedTile = tile;
                return plan;
            }
            patchThreeBytes(patch, westBoundAt, west);
            patchThreeBytes(patch, eastBoundAt, east);

            for (int k = 0; k < recordCount; ++k) {
                const int row = k / gridSide;     // 0 northernmost
                const int column = k % gridSide;  // 0 westernmost
                const std::uint64_t r = firstRecordAt + recordSize * static_cast<std::uint64_t>(k);
                const std::uint32_t gridLat = latitudeBits(centreLat + (3 - row) * gridStepLatitude);
                const std::int64_t gridLon = centreLon + (column - 3) * gridStepLongitude;
                patch.dword(r, gridLat);
                patchThreeBytes(patch, r + longitudeInRecord, gridLon);
                patch.dword(r + secondLatitudeInRecord, gridLat);
                patchThreeBytes(patch, r + secondLongitudeInRecord, gridLon);
            }
            plan.tiles.push_back(std::move(write));
        }
        if (mode == 1) {
            // The second pass parks the destination group.
            mode = 2;
            group = 2;
            continue;
        }
        break;
    }
    if (mode == 2)
        mode = 0;
    plan.snowairport = group;
    plan.snowremovemode = mode;
    return plan;
}

namespace {

// A snow file that is missing, too short or cannot be written; unless restored is false, no
// snow file is left changed.
struct SnowFileFailure {
    enum Kind { Missing, Unwritable, FolderUnwritable, OwnedByOther };
    std::string name;  // the file, or for FolderUnwritable its folder
    Kind kind = Missing;
    std::string reason = {};  // why a replace failed (failureClause), empty for a check before any
    bool restored = true;
};

struct PreparedTile {
    fs::path path;  // the file itself (a link is written through)
    std::string name;
    std::string original;  // the whole file as it is
    std::string placed;    // the whole file with the tile's new bytes
};

std::string wholeFile(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The snow folder as the user knows it: the file name without its last component.
std::string folderOf(const std::string& name) { return name.substr(0, name.find_last_of('\\')); }

// Reads every file and makes its new contents first, checking by the permission bits that the
// file and its folder may be written, and that the file's owner can be kept; then replaces the
// files one by one, each whole (a temporary file beside it, renamed over it), so a kill leaves
// every tile either as it was or placed. When a replace fails, the files replaced before it get their old contents back.
void writeSnowTiles(const SnowPlan& plan, const AppState& app)
{
    std::vector<PreparedTile> prepared;
    for (const SnowTileWrite& w : plan.tiles) {
        PreparedTile t{{}, snowFileName(app.settings.fsdirectory, w.fileNumber), {}, {}};
        fs::path file;
        try {
            t.path = resolveWinPath(t.name, app.programfolder);
            file = linkTarget(t.path);
            std::vector<std::uint8_t> bytes = readWholeFile(file);
            t.original = wholeFile(bytes);
            w.patch.applyTo(bytes);
            t.placed = wholeFile(bytes);
        } catch (const std::exception&) {
            throw SnowFileFailure{t.name};
        }
        if (!writePermitted(file))
            throw SnowFileFailure{t.name, SnowFileFailure::Unwritable};
        if (!ownerKeepable(file))
            throw SnowFileFailure{t.name, SnowFileFailure::OwnedByOther};
        if (!writePermitted(file.parent_path()))
            throw SnowFileFailure{folderOf(t.name), SnowFileFailure::FolderUnwritable};
        prepared.push_back(std::move(t));
    }
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        try {
            writeFileAtomically(prepared[i].path, prepared[i].placed);
        } catch (const std::exception& e) {
            const auto* fileError = dynamic_cast<const FileError*>(&e);
            SnowFileFailure failure{prepared[i].name, SnowFileFailure::Unwritable,
                                    fileError != nullptr ? failureClause(*fileError) : std::string()};
            for (std::size_t j = 0; j < i; ++j) {
                try {
                    writeFileAtomically(prepared[j].path, prepared[j].original);
                } catch (const std::exception&) {
                    failure.restored = false;
                }
            }
            throw failure;
        }
    }
}

std::string failureText(const SnowFileFailure& f)
{
    std::string text = "Can't place the snow scenery! ";
    switch (f.kind) {
    case SnowFileFailure::Missing: text += "The file " + f.name + " is missing or too short. "; break;
    case SnowFileFailure::Unwritable: text += "The file " + f.name + " can't be written" + f.reason + ". "; break;
    case SnowFileFailure::FolderUnwritable: text += "The folder " + f.name + " is write-protected. "; break;
    case SnowFileFailure::OwnedByOther:
        text += "The file " + f.name + " can't be replaced, " + ownerNotKeptReason + ". ";
        break;
    }
    text += f.restored ? "No snow scenery file was changed." : "Some snow scenery files may be changed.";
    return text;
}

}  // namespace

void placesnowscenery(AppState& app, Ui& ui)
{
    SceneryState& scenery = app.scenery;
    const DistanceValues& d = app.airportchoice.distance;
    SnowPlacementInput input{app.run.snowairport, scenery.snowremovemode, app.settings.snowatairport.value(),
                             d.deplat, d.deplon, d.destlat, d.destlon};
    const bool removal = input.snowremovemode == 1;
    SnowPlan plan = planSnowPlacement(input);

    closeAllFiles(app);
    // A removal request is used up whatever happens, so that the next placement places.
    scenery.snowremovemode = removal ? 0 : plan.snowremovemode;
    app.run.snowairport = removal ? 2 : plan.snowairport;
    if (!plan.tiles.empty())
        scenery.snowtile = plan.tiles.back().tile;

    if (plan.failedTile != 0) {
        scenery.snowtile = plan.failedTile;
        ui.msgBox(std::string(zeroMeridianMessage), Buttons::Ok, Icon::Information, snowMessageTitle);
        return;
    }
    try {
        writeSnowTiles(plan, app);
    } catch (const SnowFileFailure& f) {
        ui.msgBox(failureText(f), Buttons::Ok, Icon::Exclamation, snowMessageTitle);
    }
}

void schneedeparture(AppState& app, Ui& ui)
{
    closeAllFiles(app);
    const fs::path target = resolveWinPath(app.settings.targetstnfile, app.programfolder);
    const bool fs98 = app.modes.fs98 == 1;
    const SituationLayout layout = computeShifts(app.weather.situation, fs98, target);
    app.files.stnfile = target;
    app.files.stnopen = true;

    if (app.settings.seasonsetting != seasoncode::winter) {
        ui.msgBox(std::string(winterForSnowMessage), Buttons::Ok, Icon::Exclamation);
        app.settings.seasonsetting = seasoncode::winter;
        writeconfig(app, ui);
    }
    PatchSet().byte(layout.season(), 0).applyTo(target);  // SeasonByte winter

    const DepartureFromSituation departure = depairbeic(readSituationPosition(layout, target));
    app.airportchoice.distance.deplat = departure.deplat;
    app.airportchoice.distance.deplon = departure.deplon;
}

}  // namespace zr
