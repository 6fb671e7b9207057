// Snow scenery: the twelve prepared snow files are moved, not made. Files 1 to 6 (the
// departure group) and 7 to 12 (the destination group) each get a centre position, written
// into their header bounds, their latitude-band words and the 49 grid points of their records;
// every other byte of a snow file is left as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "platform/binaryfile.h"
#include "platform/ui.h"

namespace zr {

inline constexpr const char* snowMessageTitle = versionTitle;
inline constexpr std::string_view zeroMeridianMessage =
    "Can't create snow for airports near the 0 meridian! Please select another airport";
inline constexpr std::string_view winterForSnowMessage =
    "ATTENTION! Season is set to WINTER, because you want to see snow...";

inline constexpr int snowTilesPerGroup = 6;
inline constexpr int snowFileCount = 12;
// The highest byte position a placement writes: a snow file must be at least this long.
inline constexpr std::uint64_t snowFileMinimumLength = 27718;

// fsdirectory + "\scenery\snow\scenery\schneeN.bgl" for file number 1..12 (Windows-style).
std::string snowFileName(std::string_view fsdirectory, int number);

// The latitude band of a LatString: Int(D 217.06 + M 217.06 / 60 + S 217.06 / 3600).
int snowLatitudeBand(std::string_view latString);

// What a placement starts from.
struct SnowPlacementInput {
    int snowairport = 0;     // 1 departure group, 2 destination group
    int snowremovemode = 0;  // 0 placement, 1 removal (both groups), 2 removal second pass
    double snowatairport = 0;  // 1 departure only, 2 destination only, 3 both
    std::string deplat, deplon, destlat, destlon;
};

struct SnowTileWrite {
    int fileNumber = 0;  // 1..12
    int tile = 0;        // 1..6 within its group
    PatchSet patch;
};

// Every write of one placement, tile by tile in the order they are placed. When a longitude
// does not fit three bytes the plan stops at that tile: failedTile names it and tiles holds
// only those before it.
struct SnowPlan {
    std::vector<SnowTileWrite> tiles;
    int failedTile = 0;
    int snowairport = 0;     // as the placement leaves them
    int snowremovemode = 0;
};
SnowPlan planSnowPlacement(SnowPlacementInput input);

// placesnowscenery: places the group run.snowairport names around deplat/deplon (group 1) or
// destlat/destlon (group 2), parking a group that "[Snow at airport]" does not want; with
// scenery.snowremovemode 1 parks all twelve files. Every file is checked before any is written
// (there, long enough, it and its folder writable by their permission bits, its owner one that
// can be kept), so a failure (shown to the user, never thrown) leaves all of them as they were;
// when replacing one fails all the same, those replaced before it get their old contents back.
// Each file is replaced whole and keeps its owner, group and permissions, so a program killed
// meanwhile leaves each one as it was or placed, never half written.
// On return the working situation file is closed and a removal request is used up.
void placesnowscenery(AppState& app, Ui& ui);

// schneedeparture: opens the working situation file, forces winter (season setting, saved,
// and the file's season byte) and takes deplat/deplon from the aircraft position stored there.
// Throws FileError (SituationFileError for a file too short) when the file cannot be used.
void schneedeparture(AppState& app, Ui& ui);

}  // namespace zr
