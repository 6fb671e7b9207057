/*
 * Tests placesnowscenery, which rewrites the twelve snow tiles schnee1..12: files 1 to 6 are the
 * departure group and 7 to 12 the destination group. Each tile is centred at a fixed offset from
 * its airport, or parked elsewhere when its airport gets no snow or on removal. SnowScene writes
 * sentinel tiles into a temporary simulator folder, keeps their bytes, sets the airport strings
 * and places one group. expectTile decodes the little-endian fields at the written 1-based
 * positions and checks that no other byte moved. The failure tests fail chosen system calls, lock
 * permissions or hand files to another user, and expect either one message with all twelve tiles
 * untouched, or a message that admits changes. The last tests cover snowLatitudeBand and
 * schneedeparture, which reads the aircraft position from a situation file and sets its season
 * byte to 0.
 */
#include "scenery/snow_placement.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>

#include <array>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/config.h"
#include "platform/binaryfile.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/snow_files.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using Bytes = std::vector<std::uint8_t>;

// N473015 and E0112000 in simulator units.
constexpr std::int64_t airportLat = 5279164;
// fullCircle is 2^24, the range of the unsigned three-byte longitude fields; a western longitude
// is counted back from it.
constexpr std::int64_t airportLon = 528172;
constexpr std::int64_t fullCircle = 16777216;

// Reads a signed little-endian 32-bit value whose first byte is at 1-based position pos, so pos 3
// reads file bytes 3 to 6; the bytes FF FF FF FF give -1.
std::int64_t i32(const Bytes& b, std::uint64_t pos)
{
    std::uint32_t v = b[pos - 1] | (b[pos] << 8) | (b[pos + 1] << 16) | (static_cast<std::uint32_t>(b[pos + 2]) << 24);
    return static_cast<std::int32_t>(v);
}
// i16 reads a signed 16-bit value and lon3 an unsigned 24-bit one (0 to 16777215), both at the
// same 1-based positions as i32.
std::int64_t i16(const Bytes& b, std::uint64_t pos) { return static_cast<std::int16_t>(b[pos - 1] | (b[pos] << 8)); }
std::int64_t lon3(const Bytes& b, std::uint64_t pos) { return b[pos - 1] | (b[pos] << 8) | (b[pos + 1] << 16); }

// What one tile must hold: its centre, whether the airport is southern, and the band words
// (none: the band positions keep what they held before).
struct TileExpect {
    std::int64_t lat, lon;
    bool south = false;
    std::optional<std::pair<int, int>> band;
};

// The tile's values at the positions a placement writes, and every other byte as before.
void expectTile(const Bytes& after, const Bytes& before, const TileExpect& t, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(after.size(), before.size());
    // 1-based positions of every byte checked as written; all other bytes must match before.
    std::set<std::uint64_t> written;
    auto mark = [&](std::uint64_t pos, int n) {
        for (int i = 0; i < n; ++i)
            written.insert(pos + static_cast<std::uint64_t>(i));
    };
    // Northern tiles hold centre + 3704 at position 3 and centre - 3704 at 7; southern tiles swap
    // them. Either way, position 3 holds the bound farther from the equator.
    EXPECT_EQ(i32(after, 3), t.south ? t.lat - 3704 : t.lat + 3704);
    EXPECT_EQ(i32(after, 7), t.south ? t.lat + 3704 : t.lat - 3704);
    mark(3, 8);
    // Longitude bounds are three-byte fields at 12 and 16, 3108 west and east of the centre; bytes
    // 15 and 19 are not marked, so they must stay as they were.
    EXPECT_EQ(lon3(after, 12), t.lon - 3108);
    EXPECT_EQ(lon3(after, 16), t.lon + 3108);
    mark(12, 3);
    mark(16, 3);
    // Band words are checked only when the case names them; with none, bytes 192 to 195 fall under
    // the unchanged check below.
    if (t.band) {
        EXPECT_EQ(i16(after, 192), t.band->first);
        EXPECT_EQ(i16(after, 194), t.band->second);
        mark(192, 4);
    }
    // 49 records of 572 bytes from position 202 form a 7 × 7 grid: k / 7 is the row counted from
    // the north, k % 7 the column from the west, 926 latitude and 777 longitude units apart.
    // Record 0 lies at +2778 latitude and -2331 longitude from the centre, record 48 at -2778 and
    // +2331. Each record holds its latitude at r and r + 51 and its longitude at r + 5 and r + 58.
    for (int k = 0; k < 49; ++k) {
        const std::uint64_t r = 202 + 572 * static_cast<std::uint64_t>(k);
        const std::int64_t lat = t.lat + (3 - k / 7) * 926;
        const std::int64_t lon = t.lon + (k % 7 - 3) * 777;
        EXPECT_EQ(i32(after, r), lat) << "record " << k;
        EXPECT_EQ(i32(after, r + 51), lat) << "record " << k;
        EXPECT_EQ(lon3(after, r + 5), lon) << "record " << k;
        EXPECT_EQ(lon3(after, r + 58), lon) << "record " << k;
        mark(r, 4);
        mark(r + 5, 3);
        mark(r + 51, 4);
        mark(r + 58, 3);
    }
    // The last written byte is r + 60 of record 48, 202 + 572 × 48 + 60 = 27718, and it must be
    // the last byte a snow file is required to have.
    EXPECT_EQ(*written.rbegin(), snowFileMinimumLength);
    // gtest builds the streamed message only when the check fails, so front() is read only on a
    // non-empty list.
    std::vector<std::uint64_t> changedElsewhere;
    for (std::uint64_t p = 1; p <= after.size(); ++p)
        if (!written.count(p) && after[p - 1] != before[p - 1])
            changedElsewhere.push_back(p);
    EXPECT_TRUE(changedElsewhere.empty()) << changedElsewhere.size() << " bytes changed, first at "
                                          << changedElsewhere.front();
}

// Centre of tile 1..6 around an airport.
TileExpect tileAround(std::int64_t lat, std::int64_t lon, int tile, bool south, std::optional<std::pair<int, int>> band)
{
    // Offsets of tiles 1 to 6 in latitude and longitude: tile 2 lies 8000 south, 3 lies 8000
    // north, 4 lies 14000 north, 5 lies 8000 east and 6 lies 8000 west. They are added the same
    // way for southern and western airports.
    static constexpr std::array<std::array<std::int64_t, 2>, 6> offsets{
        {{0, 0}, {-8000, 0}, {8000, 0}, {14000, 0}, {0, 8000}, {0, -8000}}};
    const auto& o = offsets[static_cast<std::size_t>(tile - 1)];
    return {lat + o[0], lon + o[1], south, band};
}

// The inode of every entry below a folder: a file replaced by a rename gets a new one.
std::map<std::string, ino_t> inodes(const fs::path& folder)
{
    std::map<std::string, ino_t> found;
    // Walks the whole tree; lstat reports a link's own inode, not its target's, and an entry that
    // cannot be stat'ed is left out.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0)
            found[fs::relative(it->path(), folder).string()] = st.st_ino;
    }
    return found;
}

struct SnowScene {
    TempFolder tmp;
    fs::path sim;
    AppState app;
    ScriptedUi ui;
    std::array<Bytes, 13> before{};  // index 1..12

    // sim is set in the body, after tmp exists; snowatairport 3 is the value under which neither
    // group is parked in these tests; remember() then stores the sentinel bytes.
    SnowScene()
    {
        sim = tmp.path() / "FS98";
        writeSnowFiles(sim);
        app.programfolder = tmp.path();
        app.settings.fsdirectory = toWinPath(sim);
        app.settings.snowatairport = SettingValue::number(3);
        remember();
    }
    // Called again after earlier placements, so later checks compare against the placed bytes
    // instead of the sentinels.
    void remember()
    {
        for (int n = 1; n <= 12; ++n)
            before[static_cast<std::size_t>(n)] = readWholeFile(snowFile(sim, n));
    }
    Bytes file(int n) const { return readWholeFile(snowFile(sim, n)); }
    void airports(const std::string& deplat, const std::string& deplon, const std::string& destlat,
                  const std::string& destlon)
    {
        DistanceValues& d = app.airportchoice.distance;
        d.deplat = deplat;
        d.deplon = deplon;
        d.destlat = destlat;
        d.destlon = destlon;
    }
    // The group goes through app.run.snowairport: 1 for departure, 2 for destination, 0 for none,
    // as in NoGroupNamedWritesNothing.
    void place(int group)
    {
        app.run.snowairport = group;
        placesnowscenery(app, ui);
    }
    void expectUntouched(int first, int last) const
    {
        for (int n = first; n <= last; ++n)
            EXPECT_EQ(file(n), before[static_cast<std::size_t>(n)]) << "schnee" << n;
    }
};

// The destination is far away, so only files 1 to 6 change; the band pair {10302, 10320} is
// snowLatitudeBand("N473015") = 10311 minus and plus 9.
TEST(SnowPlacement, DepartureGroupLiesAroundTheDepartureByteForByte)
{
    SnowScene s;
    s.airports("N473015", "E0112000", "S100000", "W0500000");
    s.place(1);
    EXPECT_TRUE(s.ui.shown.empty());
    for (int tile = 1; tile <= 6; ++tile)
        expectTile(s.file(tile), s.before[static_cast<std::size_t>(tile)],
                   tileAround(airportLat, airportLon, tile, false, std::pair{10302, 10320}),
                   "tile " + std::to_string(tile));
    s.expectUntouched(7, 12);
    // The Part's worked values of tile 1.
    Bytes t1 = s.file(1);
    // Tile 1 is centred on the airport: its first bound is 3704 north of it, record 0 lies three
    // rows north (3 × 926 = 2778) and record 48 three rows south.
    EXPECT_EQ(i32(t1, 3), airportLat + 3704);
    EXPECT_EQ(i32(t1, 202), airportLat + 2778);
    EXPECT_EQ(i32(t1, 202 + 572 * 48), airportLat - 2778);
}

TEST(SnowPlacement, EachHemisphereAndGroupTable)
{
    struct Case {
        const char* name;
        int group;
        std::string lat, lon;
        std::int64_t centreLat, centreLon;
        bool south;
        std::pair<int, int> band;
    } cases[] = {
        {"southern airport swaps the latitude bounds and negates the band", 1, "S473015", "E0112000", -airportLat,
         airportLon, true, {-10302, -10320}},
        {"western airport counts from the full circle", 1, "N473015", "W0112000", airportLat, fullCircle - airportLon,
         false, {10302, 10320}},
        {"destination group takes files 7 to 12", 2, "N473015", "E0112000", airportLat, airportLon, false,
         {10302, 10320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnowScene s;
        // The tested airport goes into the group's own slot; the other airport lies far away at
        // N100000 E0100000.
        if (c.group == 1)
            s.airports(c.lat, c.lon, "N100000", "E0100000");
        else
            s.airports("N100000", "E0100000", c.lat, c.lon);
        s.place(c.group);
        const int first = c.group == 1 ? 1 : 7;
        for (int tile = 1; tile <= 6; ++tile)
            expectTile(s.file(first + tile - 1), s.before[static_cast<std::size_t>(first + tile - 1)],
                       tileAround(c.centreLat, c.centreLon, tile, c.south, c.band), "tile " + std::to_string(tile));
        if (c.group == 1)
            s.expectUntouched(7, 12);
        else
            s.expectUntouched(1, 6);
        // Column 0 is the westernmost, also in the west.
        Bytes t1 = s.file(first);
        // Record 6 is the last column of the top row; its longitude must exceed record 0's, so the
        // grid is not mirrored for western airports.
        EXPECT_LT(lon3(t1, 202 + 5), lon3(t1, 202 + 6 * 572 + 5));
    }
}

// A group whose airport snowatairport leaves out is written around latitude 0 and longitude 46603
// (16777216 / 360 rounded down), in northern layout with band words -9 and 9, the band 0 minus and
// plus 9, whatever the airports are.
TEST(SnowPlacement, AGroupThatIsNotWantedIsParkedOneDegreeEast)
{
    struct Case {
        const char* name;
        int snowatairport;
        int group;
    } cases[] = {
        {"snow at the destination only: the departure group parks", 2, 1},
        {"snow at the departure only: the destination group parks", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnowScene s;
        s.app.settings.snowatairport = SettingValue::number(c.snowatairport);
        // Both airports are southern and western, so any use of them would show as swapped bounds
        // or a longitude near the full circle.
        s.airports("S473015", "W0112000", "S473015", "W0112000");
        s.place(c.group);
        const int first = c.group == 1 ? 1 : 7;
        for (int tile = 1; tile <= 6; ++tile)
            expectTile(s.file(first + tile - 1), s.before[static_cast<std::size_t>(first + tile - 1)],
                       tileAround(0, 46603, tile, false, std::pair{-9, 9}), "tile " + std::to_string(tile));
        // The airports' strings are as they were.
        EXPECT_EQ(s.app.airportchoice.distance.deplat, "S473015");
        EXPECT_EQ(s.app.airportchoice.distance.destlon, "W0112000");
    }
}

// Places both groups and remembers the result first, so the band words expected to stay are the
// placed ones.
TEST(SnowPlacement, RemovalParksAllTwelveAndKeepsTheBandWords)
{
    SnowScene s;
    s.airports("N473015", "E0112000", "N473015", "E0112000");
    s.place(1);
    s.place(2);
    s.remember();
    s.app.scenery.snowremovemode = 1;
    s.app.run.snowairport = 1;
    placesnowscenery(s.app, s.ui);
    EXPECT_TRUE(s.ui.shown.empty());
    // Every file is parked around latitude 0, longitude 4000, with no band words expected, so
    // bytes 192 to 195 must keep their placed values.
    for (int n = 1; n <= 12; ++n)
        expectTile(s.file(n), s.before[static_cast<std::size_t>(n)], {0, 4000, false, std::nullopt},
                   "file " + std::to_string(n));
    // Worked values of file 12: bounds 4000 - 3108 = 892 and 4000 + 3108 = 7108, record 0 at 4000
    // - 3 × 777 = 1669, record 48 at 4000 + 2331 = 6331.
    Bytes f = s.file(12);
    EXPECT_EQ(i32(f, 3), 3704);
    EXPECT_EQ(i32(f, 7), -3704);
    EXPECT_EQ(lon3(f, 12), 892);
    EXPECT_EQ(lon3(f, 16), 7108);
    EXPECT_EQ(lon3(f, 202 + 5), 1669);
    EXPECT_EQ(lon3(f, 202 + 48 * 572 + 5), 6331);
    EXPECT_EQ(i16(f, 192), 10302);  // kept from the placement
    // The removal request is used up, and app.run.snowairport ends at 2.
    EXPECT_EQ(s.app.scenery.snowremovemode, 0);
    EXPECT_EQ(s.app.run.snowairport, 2);
}

// The first tile whose grid would leave the range 0 to fullCircle is stored in
// app.scenery.snowtile, and no file is written. At E0000200 tile 1 already fails, and 1 is
// expected although tile 6, 8000 further west, would fail too.
TEST(SnowPlacement, NearTheZeroMeridianNothingIsWritten)
{
    struct Case {
        const char* lon;
        int failingTile;
    } cases[] = {
        {"E0000500", 6},  // tile 6 would reach west of 0
        {"E0000200", 1},
        {"W0000500", 5},  // tile 5 would pass the full circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        SnowScene s;
        s.airports("N473015", c.lon, "", "");
        s.place(1);
        ASSERT_EQ(s.ui.shown.size(), 1u);
        EXPECT_EQ(s.ui.shown[0].text, zeroMeridianMessage);
        EXPECT_EQ(s.ui.shown[0].icon, Icon::Information);
        EXPECT_EQ(s.ui.shown[0].title, "ZIRRAK (Version 2.6)");
        EXPECT_EQ(s.app.scenery.snowtile, c.failingTile);
        s.expectUntouched(1, 12);
    }
}

// The damaged file is not compared. Every other file must still hold its sentinel bytes, in a
// removal as well as in a placement.
TEST(SnowPlacement, AFileThatCannotBeUsedLeavesAllTwelveUntouched)
{
    struct Case {
        const char* name;
        int file;
        bool removal;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"missing departure file", 4, false, [](const fs::path& f) { fs::remove(f); }},
        {"destination file one byte short, in a removal", 9, true,
         [](const fs::path& f) { fs::resize_file(f, snowFileMinimumLength - 1); }},
        {"a folder in place of the last file", 12, true,
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnowScene s;
        c.damage(snowFile(s.sim, c.file));
        s.airports("N473015", "E0112000", "N473015", "E0112000");
        s.app.scenery.snowremovemode = c.removal ? 1 : 0;
        s.place(1);
        ASSERT_EQ(s.ui.shown.size(), 1u);
        // The message names the file by the Windows-style simulator folder followed by the snow
        // path.
        const std::string name = s.app.settings.fsdirectory + "\\scenery\\snow\\scenery\\schnee" +
                                 std::to_string(c.file) + ".bgl";
        EXPECT_NE(s.ui.shown[0].text.find(name), std::string::npos) << s.ui.shown[0].text;
        EXPECT_NE(s.ui.shown[0].text.find("No snow scenery file was changed."), std::string::npos);
        for (int n = 1; n <= 12; ++n) {
            if (n == c.file)
                continue;
            EXPECT_EQ(s.file(n), s.before[static_cast<std::size_t>(n)]) << "schnee" << n;
        }
        // The removal request is used up: the next placement places.
        EXPECT_EQ(s.app.scenery.snowremovemode, 0);
    }
}

// Write protection is decided by the permission bits, so the super-user is refused as a user is.
TEST(SnowPlacement, AWriteProtectedFileOrFolderIsRefusedBeforeAnyFileChanges)
{
    const fs::perms readOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The folder keeps its execute bits, so its files can still be reached; only adding, removing
    // or renaming its entries is refused.
    const fs::perms readOnlyFolder = readOnlyFile | fs::perms::owner_exec | fs::perms::group_exec |
                                     fs::perms::others_exec;
    struct Case {
        const char* name;
        bool folder;
        int file;
        bool removal;
        std::string said;  // after the simulator folder's text
    } cases[] = {
        {"the fourth departure file at mode 444", false, 4, false,
         "\\scenery\\snow\\scenery\\schnee4.bgl can't be written. No snow scenery file was changed."},
        {"the last destination file at mode 444, in a removal", false, 12, true,
         "\\scenery\\snow\\scenery\\schnee12.bgl can't be written. No snow scenery file was changed."},
        {"the snow folder at mode 555", true, 0, false,
         "\\scenery\\snow\\scenery is write-protected. No snow scenery file was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnowScene s;
        const fs::path locked = c.folder ? snowFolder(s.sim) : snowFile(s.sim, c.file);
        fs::permissions(locked, c.folder ? readOnlyFolder : readOnlyFile);
        s.airports("N473015", "E0112000", "N473015", "E0112000");
        s.app.scenery.snowremovemode = c.removal ? 1 : 0;
        s.place(1);
        ASSERT_EQ(s.ui.shown.size(), 1u);
        EXPECT_EQ(s.ui.shown[0].text, "Can't place the snow scenery! The " + std::string(c.folder ? "folder " : "file ") +
                                          s.app.settings.fsdirectory + c.said);
        EXPECT_EQ(s.ui.shown[0].icon, Icon::Exclamation);
        s.expectUntouched(1, 12);
        // The placement must leave the permissions it found as they were.
        EXPECT_EQ(fs::status(locked).permissions(), c.folder ? readOnlyFolder : readOnlyFile);
        fs::permissions(locked, fs::perms::owner_all);  // so the folder can be removed
    }
}

// Replacing one tile fails part way through a placement (the system refuses its rename, or to
// give its new file the permissions): the tiles replaced before it get their old contents back,
// so the message that no snow scenery file was changed is true.
TEST(SnowPlacement, AReplaceThatFailsPartWayPutsBackTheTilesReplacedBefore)
{
    // A failure is counted over all the listed call numbers, so failAt 4 means the fourth rename
    // of any kind; with one rename per tile that is tile 4's, and in a removal the tenth is file
    // 10's.
    const std::vector<long> renames{SYS_rename, SYS_renameat, SYS_renameat2};
    const std::vector<long> permissions{SYS_fchmod, SYS_fchmodat};
    struct Case {
        const char* name;
        std::vector<long> calls;
        int failAt;
        bool removal;
        int file;
    } cases[] = {
        {"the first tile's rename", renames, 1, false, 1},
        {"the fourth tile's rename", renames, 4, false, 4},
        {"the last tile's rename", renames, 6, false, 6},
        {"the tenth file's rename, in a removal", renames, 10, true, 10},
        {"the permissions of the third tile's new file", permissions, 3, false, 3},
        {"the permissions of the last file's new file, in a removal", permissions, 12, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnowScene s;
        ::chmod(snowFile(s.sim, 2).c_str(), 0664);
        // The owners and modes are snapshotted after tile 2 is set to 0664, so a put-back tile
        // that lost its mode, or any file left over, breaks the comparison.
        const auto modes = ownersAndModes(snowFolder(s.sim));
        s.airports("N473015", "E0112000", "N473015", "E0112000");
        s.app.scenery.snowremovemode = c.removal ? 1 : 0;
        // The lambda returns every shown message, one per line, so the expected text also proves
        // there was exactly one message.
        const FailedCallRun run = runWithFailingCall(
            [&] {
                s.place(1);
                std::string said;
                for (const auto& shown : s.ui.shown)
                    said += shown.text + "\n";
                return said;
            },
            c.calls, c.failAt, EIO);
        ASSERT_TRUE(run.failed);
        EXPECT_EQ(run.result, "Can't place the snow scenery! The file " +
                                  snowFileName(s.app.settings.fsdirectory, c.file) +
                                  " can't be written: Input/output error. No snow scenery file was changed.\n");
        s.expectUntouched(1, 12);
        EXPECT_EQ(ownersAndModes(snowFolder(s.sim)), modes) << "a mode changed or a file was left beside the tiles";
    }
}

// A placement as root keeps each tile its user's, and the user can place the snow afterwards.
TEST(SnowPlacement, AsRootEachTileKeepsItsOwnerGroupAndPermissions)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand files to another user";
    SnowScene s;
    ::chmod(s.tmp.path().c_str(), 0755);
    ::chmod(snowFile(s.sim, 2).c_str(), 0664);
    // Everything under the simulator folder belongs to otherUser, and the temporary folder was
    // opened to 0755 so that user can reach it.
    chownTree(s.sim, otherUser, otherGroup);
    const auto owners = ownersAndModes(s.sim);
    s.airports("N473015", "E0112000", "S334650", "E1511040");
    s.place(1);
    EXPECT_TRUE(s.ui.shown.empty());
    EXPECT_NE(s.file(1), s.before[1]);
    EXPECT_EQ(ownersAndModes(s.sim), owners);

    // Runs the lambda as otherUser and returns its value; 0 messages means the user's own
    // placement worked on tiles that root had replaced.
    const int said = runAsUser(otherUser, otherGroup, [&] {
        s.place(2);
        return static_cast<int>(s.ui.shown.size());
    });
    EXPECT_EQ(said, 0) << "the user could not place the destination group";
    EXPECT_NE(s.file(7), s.before[7]);
    EXPECT_EQ(ownersAndModes(s.sim), owners);
}

// A user may write another user's tile by its permission bits, but a replaced tile would be
// the writer's: the placement names it before any file changes.
TEST(SnowPlacement, AnotherUsersTileIsNamedBeforeAnyFileChanges)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to set up another user's files";
    SnowScene s;
    ::chmod(s.tmp.path().c_str(), 0755);
    chownTree(s.sim, otherUser, otherGroup);
    ::lchown(snowFile(s.sim, 5).c_str(), 4321, 4321);
    ::chmod(snowFile(s.sim, 5).c_str(), 0666);
    // The snapshots are taken after tile 5 is given uid 4321 and mode 0666: otherUser may write it
    // by its bits, but it is not theirs.
    const auto owners = ownersAndModes(s.sim);
    const auto before = inodes(s.sim);
    s.airports("N473015", "E0112000", "N473015", "E0112000");
    // 0 only for exactly one message with exactly this text.
    const int shown = runAsUser(otherUser, otherGroup, [&] {
        s.place(1);
        return s.ui.shown.size() == 1 && s.ui.shown[0].text ==
                                              "Can't place the snow scenery! The file " +
                                                  snowFileName(s.app.settings.fsdirectory, 5) +
                                                  " can't be replaced, it belongs to another user: only that user "
                                                  "or root can replace it. No snow scenery file was changed."
                   ? 0
                   : 1;
    });
    EXPECT_EQ(shown, 0) << "not the one message naming schnee5.bgl";
    s.expectUntouched(1, 12);
    EXPECT_EQ(ownersAndModes(s.sim), owners);
    EXPECT_EQ(inodes(s.sim), before) << "tiles were replaced and put back";
}

// Putting the tiles back fails too: the message does not say that nothing was changed.
TEST(SnowPlacement, WhenPuttingTheTilesBackFailsTooTheMessageSaysFilesMayBeChanged)
{
    SnowScene s;
    s.airports("N473015", "E0112000", "N473015", "E0112000");
    // Tiles 1 to 3 are renamed into place, tile 4's rename fails, and so does putting back tile 1.
    const FailedCallRun run = runWithFailingCalls(
        [&] {
            s.place(1);
            return s.ui.shown.size() == 1 ? s.ui.shown[0].text : std::string("not one message");
        },
        {SYS_rename, SYS_renameat, SYS_renameat2}, {4, 5}, EIO);
    // Tile 1 keeps its new bytes while tiles 2 and 3 were put back: putting back goes on past the
    // tile it could not restore.
    ASSERT_TRUE(run.failed);
    EXPECT_EQ(run.result, "Can't place the snow scenery! The file " + snowFileName(s.app.settings.fsdirectory, 4) +
                              " can't be written: Input/output error. Some snow scenery files may be changed.");
    EXPECT_NE(s.file(1), s.before[1]) << "tile 1 was put back after all";
    s.expectUntouched(2, 12);
}

// As root, a tile whose owner the system will not give to its replacement is named with that
// reason, not as another user's file.
TEST(SnowPlacement, AnOwnerTheSystemWillNotGiveIsNamedAsSuch)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to place a user's tiles";
    SnowScene s;
    chownTree(s.sim, otherUser, otherGroup);
    const auto owners = ownersAndModes(s.sim);
    s.airports("N473015", "E0112000", "N473015", "E0112000");
    // The third fchown or fchownat call fails with EPERM; as root each new tile gets its owner by
    // one such call, so the failure is tile 3's.
    const FailedCallRun run = runWithFailingCall(
        [&] {
            s.place(1);
            return s.ui.shown.size() == 1 ? s.ui.shown[0].text : std::string("not one message");
        },
        {SYS_fchown, SYS_fchownat}, 3, EPERM);
    ASSERT_TRUE(run.failed);
    EXPECT_EQ(run.result, "Can't place the snow scenery! The file " + snowFileName(s.app.settings.fsdirectory, 3) +
                              " can't be written, the new file can't be given its owner and group: Operation not "
                              "permitted. No snow scenery file was changed.");
    s.expectUntouched(1, 12);
    EXPECT_EQ(ownersAndModes(s.sim), owners);
}

// A snow file that is a link is written through it: the link stays.
TEST(SnowPlacement, ALinkedFileIsWrittenThroughItsLink)
{
    // Tile 1 is moved elsewhere and a symbolic link takes its place.
    SnowScene s;
    const fs::path real = s.tmp.path() / "elsewhere" / "tile1.bgl";
    fs::create_directories(real.parent_path());
    fs::rename(snowFile(s.sim, 1), real);
    fs::create_symlink(real, snowFile(s.sim, 1));
    s.airports("N473015", "E0112000", "N473015", "E0112000");
    s.place(1);
    EXPECT_TRUE(s.ui.shown.empty());
    // The link is still a link, and the bytes behind it are those of a placed tile 1.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(snowFile(s.sim, 1))));
    expectTile(readWholeFile(real), s.before[1], tileAround(airportLat, airportLon, 1, false, std::pair{10302, 10320}),
               "the linked tile");
}

// Placing the destination group must leave the departure strings, the hemisphere letters and
// poslatfs/poslonfs as set here.
TEST(SnowPlacement, TheDeparturesPositionAndLettersStayAsTheyWere)
{
    SnowScene s;
    s.airports("N473015", "E0112000", "S100000", "W0500000");
    DistanceValues& d = s.app.airportchoice.distance;
    d.deplathemi = "N";
    d.deplonhemi = "E";
    d.poslatfs = 123;
    d.poslonfs = 456;
    s.app.files.stnopen = true;
    s.place(2);
    EXPECT_EQ(d.deplathemi, "N");
    EXPECT_EQ(d.deplonhemi, "E");
    EXPECT_EQ(d.deplat, "N473015");
    EXPECT_EQ(d.deplon, "E0112000");
    EXPECT_EQ(d.poslatfs, 123);
    EXPECT_EQ(d.poslonfs, 456u);
    EXPECT_FALSE(s.app.files.stnopen);  // every file is closed afterwards
}

TEST(SnowPlacement, NoGroupNamedWritesNothing)
{
    SnowScene s;
    s.airports("N473015", "E0112000", "N473015", "E0112000");
    s.place(0);
    EXPECT_TRUE(s.ui.shown.empty());
    s.expectUntouched(1, 12);
}

TEST(SnowLatitudeBand, TakesWholeDegreesMinutesAndSecondsOfTheString)
{
    // The hemisphere letter does not matter; "N90" gives degrees only, with minutes and seconds
    // taken as 0; an empty or non-numeric string gives 0.
    EXPECT_EQ(snowLatitudeBand("N473015"), 10311);
    EXPECT_EQ(snowLatitudeBand("S473015"), 10311);
    EXPECT_EQ(snowLatitudeBand("N000000"), 0);
    EXPECT_EQ(snowLatitudeBand("N90"), 19535);
    EXPECT_EQ(snowLatitudeBand(""), 0);
    EXPECT_EQ(snowLatitudeBand("Nxx!!??"), 0);
}

// ---- schneedeparture --------------------------------------------------------------------------

struct DepartureScene {
    TempFolder tmp;
    AppState app;
    ScriptedUi ui;
    fs::path stn;
    SituationFixture fixture;

    // The situation file goes to PILOTS/ZIRRAK.STN under the program folder and is named in
    // settings by its Windows path; season "a" needs no message, and the fs98 mode follows the
    // fixture's layout.
    explicit DepartureScene(SituationFixture f) : fixture(f)
    {
        stn = tmp.path() / "PILOTS" / "ZIRRAK.STN";
        fs::create_directories(stn.parent_path());
        fixture.writeTo(stn);
        app.programfolder = tmp.path();
        app.settings.targetstnfile = toWinPath(stn);
        app.settings.seasonsetting = "a";
        app.modes.fs98 = fixture.fs98 ? 1 : 0;
    }
};

TEST(Schneedeparture, TakesTheAircraftPositionAndWritesWinterInEachLayout)
{
    struct Case {
        const char* name;
        SituationFixture fixture;
        std::int32_t lat;
        std::uint32_t lon;
        const char* deplat;
        const char* deplon;
    } cases[] = {
        {"FS95 at a shift of 3", fs95Situation(3), 5305280, 399106, "N474420", "E0083349"},
        {"FS98 with both shifts", fs98Situation(2, 1), 5305280, 399106, "N474420", "E0083349"},
        {"southern and western", fs98Situation(), -3800000, 16000000, "S341138", "W0164038"},
    };
    // Each case is taken by value, so its position can be written into the fixture before the
    // scene writes the file.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.fixture.latitude = c.lat;
        c.fixture.longitude = c.lon;
        DepartureScene s(c.fixture);
        const Bytes before = readWholeFile(s.stn);
        schneedeparture(s.app, s.ui);
        EXPECT_TRUE(s.ui.shown.empty());
        EXPECT_EQ(s.app.airportchoice.distance.deplat, c.deplat);
        EXPECT_EQ(s.app.airportchoice.distance.deplon, c.deplon);
        EXPECT_TRUE(s.app.files.stnopen);
        const SituationLayout layout(c.fixture.fs98, c.fixture.filebase());
        // Only the season byte of the fixture's layout may change, and it must become 0.
        EXPECT_EQ(changedBytes(before, s.stn), std::vector<std::uint64_t>{layout.season()});
        EXPECT_EQ(readByte(s.stn, layout.season()), 0);
    }
}

// Season "c" becomes "a"; one message is shown, and the new season is written to the config file.
TEST(Schneedeparture, AnotherSeasonBecomesWinterAndIsSaved)
{
    DepartureScene s(fs98Situation());
    s.app.settings.seasonsetting = "c";
    schneedeparture(s.app, s.ui);
    ASSERT_EQ(s.ui.shown.size(), 1u);
    EXPECT_EQ(s.ui.shown[0].text, winterForSnowMessage);
    EXPECT_EQ(s.ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(s.ui.shown[0].title, "ZIRRAK");
    EXPECT_EQ(s.app.settings.seasonsetting, "a");
    SettingsRecord saved;
    readConfigFile(configPath(s.app.programfolder), saved);
    EXPECT_EQ(saved.seasonsetting, "a");
}

// A 400-byte file throws SituationFileError before any byte is written, and the file is left
// closed.
TEST(Schneedeparture, AFileTooShortIsRefusedUntouched)
{
    SituationFixture f = fs98Situation();
    f.length = 400;
    DepartureScene s(f);
    const Bytes before = readWholeFile(s.stn);
    EXPECT_THROW(schneedeparture(s.app, s.ui), SituationFileError);
    EXPECT_EQ(readWholeFile(s.stn), before);
    EXPECT_FALSE(s.app.files.stnopen);
}

}  // namespace
}  // namespace zr
