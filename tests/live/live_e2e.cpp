// The live run with the real library against simstand as FS95 and FS98: a two-location route,
// the aircraft moved through simstand's position file, waits that take no time.
#include <gtest/gtest.h>
#include <malloc.h>
#if defined(__has_include)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#endif
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "live/library_link.h"
#include "live/live_loop.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/forwarding_live_link.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/live_window_doubles.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/livelib/livelib_cases.h"
#include "tests/livelib/stand_process.h"

namespace zr {
namespace {

using namespace livelibtest;
namespace fs = std::filesystem;

// The aircraft south of the route's airport by whole minutes of latitude (about 1.85 km each).
void placeAircraft(const fs::path& file, double minutesSouth)
{
    fs::path next = file;
    next += ".new";
    {
        std::ofstream out(next);
        out.precision(12);
        out << fixtures::routeAirportLatDeg - minutesSouth / 60 + 1e-7 << ' ' << fixtures::routeAirportLonDeg + 1e-7
            << " 3000\n";
    }
    fs::rename(next, file);
}

using Words = std::map<std::uint32_t, std::vector<std::uint8_t>>;

// The last bytes written at each offset, from simstand's log.
Words lastWrites(const std::string& log)
{
    Words words;
    for (const LoggedWrite& w : parseWrites(log))
        words[w.offset] = w.bytes;
    return words;
}

struct Expected {
    int entry;  // of the simulator's offset table
    std::uint16_t word;
};

std::string compare(const Words& words, const std::vector<Expected>& expected, bool fs95)
{
    std::string differences;
    for (const Expected& e : expected) {
        auto it = words.find(kOffsets[e.entry][fs95 ? 0 : 1]);
        if (it == words.end() || it->second.size() < 2) {
            differences += "entry " + std::to_string(e.entry) + " not written; ";
            continue;
        }
        unsigned got = it->second[0] | it->second[1] << 8;
        if (got != e.word)
            differences += "entry " + std::to_string(e.entry) + ": " + std::to_string(got) + " instead of " +
                           std::to_string(e.word) + "; ";
    }
    return differences;
}

std::uint16_t word(int value) { return static_cast<std::uint16_t>(value); }

// One live run: the program's state, the real library behind fast waits, the run itself.
struct Harness {
    AppState state;
    ScriptedUi ui;
    LibraryLink library{ORVALINK_FOLDER, ui};
    ForwardingLiveLink link{library};
    SteadyRandom rng;
    FixedClock clock;
    YieldingWindow hooks;
    NoRunSeams seams;
    LiveRun run{state, link, rng, clock, hooks, seams};

    Harness() { fixtures::fillTwoLocationRoute(state); }
    // Runs until the yield of pass `passes`; atPass(n) runs in pass n's wait.
    void runFor(int passes, const std::function<void(int pass)>& atPass)
    {
        link.onSleep = [this, atPass](int) { atPass(link.sleeps); };
        hooks.onYield = [this, passes] {
            if (link.sleeps == passes)
                run.stop();
        };
        run.load();
        EXPECT_THROW(run.start(), ProgramEnd);
    }
};

class LiveEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    std::string folder = useFreshRuntimeFolder();
    fs::path position = fs::path(folder) / "position";
    void TearDown() override { fs::remove_all(folder); }
};

// Pass 1 sends the departure as stored; pass 2 flies more than half of leg 0 (15 minutes
// out, then 5) and advances; pass 3 is the first ramp step; by pass 100 every ramp has
// reached the airport's weather.
TEST_P(LiveEndToEnd, WordsAtTheWeatherOffsetsFollowTheRoute)
{
    const bool fs95 = GetParam();
    placeAircraft(position, 15);
    StandProcess stand(folder, {"--sim", fs95 ? "fs95" : "fs98", "--position-file", position.string()});
    ASSERT_TRUE(stand.ready());

    Harness h;
    h.state.live.route[0].visibilitymiles = 0.5;  // ramps up through 0.9 miles
    std::map<int, Words> seen;
    h.runFor(100, [&](int pass) {
        if (pass == 1 || pass == 3 || pass == 6 || pass == 100)
            seen[pass] = lastWrites(stand.log());
        if (pass == 1)
            placeAircraft(position, 5);
    });
    EXPECT_EQ(h.state.live.run.legindex, 1);
    EXPECT_TRUE(h.ui.shown.empty());

    double tenths = 0.5;
    tenths += 0.1;
    EXPECT_EQ(compare(seen[1],
                      {{38, 50}, {51, 914}, {52, 1523}, {39, 0x4000}, {55, 1}, {7, 15 * 256}, {9, 5 * 256},
                       {10, 2999}, {13, word(-25 * 256)}, {42, 1013 * 16}, {65, 0}, {64, 0}, {66, 0xFFFF},
                       {69, 0}, {16, 0xC000}, {17, 8}, {19, 457}, {18, 50972}, {34, 457}},
                      fs95),
              "");
    EXPECT_EQ(compare(seen[3],
                      {{38, word(int(tenths * 100))}, {51, 883}, {52, 1493}, {39, 0x4000}, {55, 3},
                       {7, 14 * 256}, {9, 4 * 256}, {10, 3029}, {42, 1012 * 16}, {65, 609}, {64, 10667},
                       {69, 216}, {16, 48605}, {17, 9}, {19, 426}, {18, 38229}, {34, 365}},
                      fs95),
              "");
    EXPECT_EQ(compare(seen[6], {{38, 89}}, fs95), "");  // 0.8999999999999999 miles
    EXPECT_EQ(compare(seen[100],
                      {{38, 300}, {51, 609}, {52, 1371}, {39, 0xC000}, {7, 10 * 256}, {9, 2 * 256}, {10, 3200},
                       {13, word(-28 * 256)}, {42, 1005 * 16}, {16, 36408}, {17, 15}, {19, 365}},
                      fs95),
              "");
}

TEST_P(LiveEndToEnd, TheSimulatorsPositionIsReadBack)
{
    const bool fs95 = GetParam();
    placeAircraft(position, 15);
    StandProcess stand(folder, {"--sim", fs95 ? "fs95" : "fs98", "--position-file", position.string()});
    ASSERT_TRUE(stand.ready());
    Harness h;
    h.runFor(1, [](int) {});
    EXPECT_EQ(h.state.live.run.deplat, "N473500");
    EXPECT_EQ(h.state.live.run.deplon, "E0080000");
    EXPECT_NEAR(Val(h.run.view().Text[4]), 3000, 0.01);  // get_alt, feet
}

INSTANTIATE_TEST_SUITE_P(Simulators, LiveEndToEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FS95" : "FS98"; });

TEST(LiveEndToEndPlain, WithoutSimulatorTheRunGoesOnFromOneNorthOneEast)
{
    std::string folder = useFreshRuntimeFolder();
    Harness h;
    h.runFor(3, [](int) {});
    EXPECT_EQ(h.state.live.run.deplat, "N010000");
    EXPECT_EQ(h.state.live.run.legindex, 0);
    EXPECT_TRUE(h.ui.shown.empty());
    fs::remove_all(folder);
}

int openFileDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Bytes the program's heap holds: the sanitizer's own count in a sanitizer build (its
// allocator keeps freed blocks aside, so the resident size says nothing there).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZR_ADDRESS_SANITIZER 1
#endif

std::size_t heapInUse()
{
#ifdef ZR_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// A few hundred passes with the aircraft flying the whole route and past its end; the
// stand-in is killed at pass 120 and started again at pass 130.
TEST(LiveEndToEndSlow, SoakWithTheSimulatorGoneAndBackKeepsFilesAndMemory)
{
    std::string folder = useFreshRuntimeFolder();
    fs::path position = fs::path(folder) / "position";
    placeAircraft(position, 40);
    auto stand = std::make_unique<StandProcess>(folder, std::vector<std::string>{"--sim", "fs98", "--position-file",
                                                                                 position.string()});
    ASSERT_TRUE(stand->ready());

    Harness h;
    h.state.live.firstlegdistance = 200;
    int descriptorsAfterFirst = 0;
    long residentAfterFirst = 0;
    std::size_t heapAfterFirst = 0;
    int descriptorsAtEnd = 0;
    long residentAtEnd = 0;
    std::size_t heapAtEnd = 0;
    int legAtKill = -1;
    std::string deplatWhileGone;
    h.runFor(400, [&](int pass) {
        if (pass == 1) {
            descriptorsAfterFirst = openFileDescriptors();
            residentAfterFirst = residentKilobytes();
            heapAfterFirst = heapInUse();
        }
        if (pass == 400) {
            descriptorsAtEnd = openFileDescriptors();
            residentAtEnd = residentKilobytes();
            heapAtEnd = heapInUse();
        }
        placeAircraft(position, 40 - pass * 0.25);  // a quarter minute a pass, on past the airport
        if (pass == 120) {
            legAtKill = h.state.live.run.legindex;
            stand->stop(SIGKILL);
        }
        if (pass == 125)
            deplatWhileGone = h.state.live.run.deplat;
        if (pass == 130) {
            stand = std::make_unique<StandProcess>(
                folder, std::vector<std::string>{"--sim", "fs98", "--position-file", position.string()}, "again");
            ASSERT_TRUE(stand->ready());
        }
    });
    EXPECT_EQ(h.link.sleeps, 400);
    EXPECT_EQ(legAtKill, 1);
    EXPECT_EQ(deplatWhileGone, "N010000");           // no simulator while it was gone
    EXPECT_EQ(h.state.live.run.deplat.substr(0, 3), "N48");  // taken up again, past the airport
    EXPECT_EQ(h.state.live.run.legindex, 1);

    // The stand-in started again has the airport's weather.
    Words words = lastWrites(stand->log());
    EXPECT_EQ(compare(words, {{38, 300}, {39, 0xC000}, {7, 10 * 256}, {42, 1005 * 16}, {16, 36408}}, false), "");

    RecordProperty("resident_kb_growth", std::to_string(residentAtEnd - residentAfterFirst));
    RecordProperty("heap_bytes_growth", std::to_string(long(heapAtEnd) - long(heapAfterFirst)));
    std::printf("after pass 1: %d descriptors, %ld kB resident, %zu bytes in use; at the end: %d, %ld kB, %zu\n",
                descriptorsAfterFirst, residentAfterFirst, heapAfterFirst, descriptorsAtEnd, residentAtEnd, heapAtEnd);
    EXPECT_EQ(descriptorsAtEnd, descriptorsAfterFirst);
#ifndef ZR_ADDRESS_SANITIZER
    EXPECT_LE(residentAtEnd - residentAfterFirst, 1024) << "kB";
#endif
    EXPECT_LE(heapAtEnd, heapAfterFirst + 2048);  // less than one small block a pass
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zr
