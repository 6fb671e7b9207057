/*
 * Checks LiveWeather against a FakeIpcPlatform whose sends go to a FakeSimulator, so each batch
 * the library builds can be read byte for byte and each answer can be scripted. The fixture routes
 * every send to the simulator, picks the simulator through the window class list, and seeds its
 * state low byte first. Tests replace onSend to script time-outs or a block cut short. The cases
 * cover the offset tables, setter batch layout, conversions in both directions, retries and
 * give-up values, and block names drawn from the instance counter.
 */
#include "livelib/live_weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "livelib/ipc_records.h"
#include "livelib/sim_offsets.h"
#include "tests/livelib/fake_ipc_platform.h"
#include "tests/livelib/livelib_cases.h"

namespace zr {
namespace {

using namespace livelibtest;

struct LiveWeatherTest : ::testing::Test {
    FakeIpcPlatform platform;
    FakeSimulator simulator;
    // Declared after platform, so the platform it takes a reference to is built first. Moving this
    // member above platform would hand LiveWeather an object that is not yet constructed.
    LiveWeather live{platform};

    void SetUp() override {
        // Captures this rather than a copy, so state a test puts into simulator after SetUp is
        // what each send sees. Tests that script failures overwrite onSend and call simulator
        // themselves.
        platform.onSend = [this](std::uint8_t* block, std::uint32_t size, std::uint32_t& result) {
            return simulator(block, size, result);
        };
    }
    // Replaces the whole window list, so only one simulator is visible: FS6MAIN selects the FS95
    // offsets and FS98MAIN the FS98 ones.
    void useSimulator(bool fs95) { platform.windows = {fs95 ? "FS6MAIN" : "FS98MAIN"}; }
    // Stores value low byte first over width bytes at the entry's offset for that simulator. For
    // example, putState(43, false, 0x12345678, 4) puts 78 56 34 12 at 0x02B8.
    void putState(int entry, bool fs95, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) simulator.state[offsetOf(entry, fs95) + i] = std::uint8_t(value >> (8 * i));
    }
};

// Each library table must match the independently written kOffsets for all 69 entries and carry
// the window class that selects it.
TEST(SimOffsetTableTest, TablesHoldTheSimulatorsOffsets) {
    EXPECT_STREQ(fs95_offsets.className, "FS6MAIN");
    EXPECT_STREQ(fs98_offsets.className, "FS98MAIN");
    for (int entry = 1; entry <= 69; ++entry) {
        EXPECT_EQ(fs95_offsets.entry(entry), offsetOf(entry, true)) << entry;
        EXPECT_EQ(fs98_offsets.entry(entry), offsetOf(entry, false)) << entry;
    }
}

TEST(SimOffsetTableTest, Fs98DiffersFromFs95ByTheBlockShifts) {
    for (int entry = 1; entry <= 69; ++entry) {
        // FS98 sits 0x34 above FS95 for most entries, e.g. entry 7 is 0x0F42 against 0x0F0E. The
        // exceptions are entries 1..6 and 63 (-0x48), entry 43 (+4), entries 44..48 (-0x13C) and
        // entry 49, which is the same in both.
        int shift = 0x34;
        if (entry <= 6 || entry == 63) shift = -0x48;
        else if (entry == 43) shift = 4;
        else if (entry >= 44 && entry <= 48) shift = -0x13C;
        else if (entry == 49) shift = 0;
        EXPECT_EQ(int(fs98_offsets.entry(entry)) - int(fs95_offsets.entry(entry)), shift) << entry;
    }
}

// Each setter's batch, byte for byte: write records in the order of the table, then the end record.
TEST_F(LiveWeatherTest, SetterBatchesHoldTheirWritesInOrder) {
    for (bool fs95 : {true, false}) {
        for (const auto& c : setterCases<LiveWeather>()) {
            useSimulator(fs95);
            // Cleared per case so sentBlocks[0] is this call's batch and the size check proves the
            // setter sent exactly one block.
            platform.sentBlocks.clear();
            EXPECT_EQ(c.call(live), c.result) << c.name;
            ASSERT_EQ(platform.sentBlocks.size(), 1u) << c.name;
            const auto& block = platform.sentBlocks[0];
            // Each write record is a 12-byte head of three little-endian words (kind 2, offset,
            // length) followed by the data. upd_visib's one 2-byte write therefore puts the end
            // record at 14.
            std::size_t at = 0;
            for (const ExpectedWrite& write : c.writes) {
                SCOPED_TRACE(std::string(c.name) + " entry " + std::to_string(write.entry) + (fs95 ? " FS95" : " FS98"));
                EXPECT_EQ(ipc::loadU32(&block[at]), 2u);
                EXPECT_EQ(ipc::loadU32(&block[at + 4]), offsetOf(write.entry, fs95));
                EXPECT_EQ(ipc::loadU32(&block[at + 8]), write.bytes.size());
                EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + at + 12, block.begin() + at + 12 + write.bytes.size()),
                          write.bytes);
                at += 12 + write.bytes.size();
            }
            // The batch ends with a zero word, and the byte after it must still be kSentinel, so
            // nothing was written past the end record.
            EXPECT_EQ(ipc::loadU32(&block[at]), 0u) << c.name;
            EXPECT_EQ(block[at + 4], kSentinel) << c.name;
            EXPECT_EQ(live.lastBatchOutcome(), 1) << c.name;
        }
    }
}

// One setter call and the value it should leave at entry. width is the number of bytes read back:
// 2, or 4 for the autopilot altitude.
struct WordCase {
    const char* why;
    std::int32_t (*call)(LiveWeather&);
    int entry;
    std::uint32_t expected;
    int width = 2;
};

TEST_F(LiveWeatherTest, SetterConversions) {
    // Worked numbers: 50 F is (50 - 32) / 1.8 = 10 C, stored times 256 as 0x0A00. 30 F gives -1.1,
    // truncated to -1 (0xFF00). -1000 ft is -304.8 m, kept as -304 (0xFED0). 1013.99 * 16 =
    // 16223.8, truncated to 16223.
    const WordCase cases[] = {
        {"coverage 8.0 is the full word", [](LiveWeather& l) { return l.upd_cloud1(0, 0, 8.0, 0, 0, 0, 0); }, 39, 0xFFFF},
        {"coverage 7.9 is 7 eighths", [](LiveWeather& l) { return l.upd_cloud1(0, 0, 7.9, 0, 0, 0, 0); }, 39, 0xE000},
        {"coverage 4.0", [](LiveWeather& l) { return l.upd_cloud1(0, 0, 4.0, 0, 0, 0, 0); }, 39, 0x8000},
        {"coverage 0", [](LiveWeather& l) { return l.upd_cloud1(0, 0, 0.0, 0, 0, 0, 0); }, 39, 0},
        {"coverage 8.5 wraps", [](LiveWeather& l) { return l.upd_cloud2(0, 0, 8.5, 0, 0, 0, 0); }, 60, 0},
        {"storm coverage ignores its argument", [](LiveWeather& l) { return l.upd_Tstorm(0, 0, 2.0, 0, 0, 0, 0); }, 66, 0xFFFF},
        {"50 F is 10 C", [](LiveWeather& l) { return l.upd_temps(0, 50, 0, 0, 0, 0, 0, 0, 0); }, 7, 0x0A00},
        {"14 F is -10 C", [](LiveWeather& l) { return l.upd_temps(0, 14, 0, 0, 0, 0, 0, 0, 0); }, 7, 0xF600},
        {"31 F truncates to 0 C", [](LiveWeather& l) { return l.upd_temps(0, 31, 0, 0, 0, 0, 0, 0, 0); }, 7, 0},
        {"30 F is -1 C, 0xFF00", [](LiveWeather& l) { return l.upd_temps(0, 0, 0, 30, 0, 0, 0, 0, 0); }, 9, 0xFF00},
        {"lowest int temperature has no overflow",
         [](LiveWeather& l) { return l.upd_temps(0, 0, 0, 0, 0, std::numeric_limits<std::int32_t>::min(), 0, 0, 0); }, 11,
         std::uint16_t(std::int64_t((std::int64_t(std::numeric_limits<std::int32_t>::min()) - 32) / 1.8) * 256)},
        {"direction 270", [](LiveWeather& l) { return l.upd_wind0(0, 0, 270.0, 0, 0); }, 16, 0xC000},
        {"direction 360 wraps to 0", [](LiveWeather& l) { return l.upd_wind0(0, 0, 360.0, 0, 0); }, 16, 0},
        {"direction -90 wraps", [](LiveWeather& l) { return l.upd_wind0(0, 0, -90.0, 0, 0); }, 16, 0xC000},
        {"NaN direction is 0", [](LiveWeather& l) { return l.upd_wind0(0, 0, std::nan(""), 0, 0); }, 16, 0},
        {"negative feet keep two's complement", [](LiveWeather& l) { return l.upd_test(-1000); }, 14, 0xFED0},
        {"feet beyond a word wrap", [](LiveWeather& l) { return l.upd_test(300000); }, 14, 91435 & 0xFFFF},
        {"infinite ceiling saturates", [](LiveWeather& l) { return l.upd_wind1(0, INFINITY, 0, 0, 0, 0); }, 41, 0xFFFF},
        {"NaN visibility is 0", [](LiveWeather& l) { return l.upd_visib(std::nan("")); }, 38, 0},
        {"pressure times 16 truncated", [](LiveWeather& l) { return l.upd_temps(0, 0, 0, 0, 0, 0, 0, 0, 1013.99); }, 42, 16223},
        {"turbulence truncated", [](LiveWeather& l) { return l.upd_wind2(0, 0, 0, 0, 71.9, 0); }, 23, 71},
        {"negative turbulence truncates toward zero", [](LiveWeather& l) { return l.upd_wind3(0, 0, 0, 0, -1.9, 0); }, 25, 0xFFFF},
        {"seventh value truncated", [](LiveWeather& l) { return l.upd_cloud1(0, 0, 0, 0, 0, 0, 4.99); }, 55, 4},
        {"autopilot heading", [](LiveWeather& l) { return l.upd_APHead(90.0); }, 44, 0x4000},
        {"autopilot altitude below sea level", [](LiveWeather& l) { return l.upd_APAlt(-3281.0); }, 48,
         std::uint32_t(-65536000), 4},
        {"NaN autopilot altitude", [](LiveWeather& l) { return l.upd_APAlt(std::nan("")); }, 48, 0, 4},
    };
    useSimulator(false);
    for (const WordCase& c : cases) {
        // Refilled with 0x77 before each call, so a case expecting 0 passes only if the setter
        // really wrote zeros rather than leaving the fill.
        simulator.state.assign(simulator.state.size(), 0x77);
        c.call(live);
        std::uint32_t at = offsetOf(c.entry, false);
        std::uint32_t value = 0;
        // Rebuilds the little-endian value from the top byte down: bytes 00 C0 give 0xC000, which
        // is 270 / 360 * 65536.
        for (int i = c.width; i-- > 0;) value = value << 8 | simulator.state[at + i];
        EXPECT_EQ(value, c.expected) << c.why;
    }
}

// The return value is the word sent to entry 48: 3281 ft is 1000 m, times 65536, and the value is
// negative below sea level.
TEST_F(LiveWeatherTest, AutopilotAltitudeReturnsTheValueWritten) {
    useSimulator(true);
    EXPECT_EQ(live.upd_APAlt(3281.0), 1000 * 65536);
    EXPECT_EQ(live.upd_APAlt(-3281.0), -1000 * 65536);
}

struct GetterCase {
    const char* why;
    double (LiveWeather::*call)();
    int entry;
    std::uint64_t raw;
    int width;
    double expected;
};

TEST_F(LiveWeatherTest, GetterConversions) {
    const double twoTo32 = 4294967296.0;
    // An 8-byte position holds a signed whole part in its high word and a fraction in its low
    // word, but the sign rules differ. For latitude and longitude the fraction is subtracted (-1
    // with 0x80000000 gives -1.5), while for altitude it is added (-1 with 0x80000000 gives -0.5).
    const GetterCase cases[] = {
        {"latitude north", &LiveWeather::get_curr_lat, 1, std::uint64_t(5000000) << 32, 8, 5000000 * 90.0 / 10001750},
        {"latitude south: whole part minus the fraction", &LiveWeather::get_curr_lat, 1,
         std::uint64_t(0xFFFFFFFF) << 32 | 0x80000000u, 8, -1.5 * 90 / 10001750},
        {"longitude west uses its own fraction", &LiveWeather::get_curr_lon, 3,
         std::uint64_t(0xA0000000) << 32 | 0x40000000u, 8, (-1610612736.0 - 0.25) * 360 / twoTo32},
        {"altitude", &LiveWeather::get_alt, 5, std::uint64_t(1000) << 32 | 0x80000000u, 8, 1000.5 * 3.281},
        {"altitude below sea level reads signed", &LiveWeather::get_alt, 5,
         std::uint64_t(0xFFFFFFFF) << 32 | 0x80000000u, 8, -0.5 * 3.281},
        {"true airspeed", &LiveWeather::get_TAS, 43, 16384000, 4, 16384000 / twoTo32 * 256 * 131057},
        {"heading", &LiveWeather::get_curr_hdg, 63, 0xC0000000u, 4, 270.0},
        {"magnetic variation", &LiveWeather::get_MagVar, 49, 0xF000, 2, 0xF000 * 360.0 / 65536},
        {"surface wind direction", &LiveWeather::get_wind0Dir, 16, 0x4000, 2, 90.0},
        {"wind 3 direction", &LiveWeather::get_wind3Dir, 32, 0xFFFF, 2, 65535 / 65536.0 * 360},
        {"wind 2 speed unscaled", &LiveWeather::get_wind2Spd, 31, 0xFFFF, 2, 65535.0},
        {"wind 1 floor in feet", &LiveWeather::get_wind1Floor, 34, 1000, 2, 3281.0},
        {"storm fifth value", &LiveWeather::get_data, 67, 10, 2, 10.0},
    };
    for (bool fs95 : {true, false}) {
        useSimulator(fs95);
        for (const GetterCase& c : cases) {
            simulator.state.assign(simulator.state.size(), 0);
            putState(c.entry, fs95, c.raw, c.width);
            EXPECT_DOUBLE_EQ((live.*c.call)(), c.expected) << c.why << (fs95 ? " FS95" : " FS98");
            // The getter sends one read record at the start of its block, and its length word at
            // byte 8 must equal the entry's width: 8 for positions and 2 for winds.
            const auto& block = platform.sentBlocks.back();
            EXPECT_EQ(ipc::loadU32(&block[8]), std::uint32_t(c.width)) << c.why;
        }
    }
}

// useSimulator is not called, so no simulator window is found. Getters give 1.0 and setters give 1
// without adding an atom, creating a mapping or advancing the counter.
TEST_F(LiveWeatherTest, NoSimulatorWindowGivesOneAndTouchesNoBlock) {
    EXPECT_EQ(live.get_alt(), 1.0);
    EXPECT_EQ(live.get_wind3Floor(), 1.0);
    EXPECT_EQ(live.upd_visib(10), 1);
    EXPECT_EQ(live.upd_APAlt(3281.0), 1);
    EXPECT_TRUE(platform.atomsAdded.empty());
    EXPECT_TRUE(platform.mappingsCreated.empty());
    EXPECT_EQ(live.instanceCounter(), 0u);
}

// 0x0F58 is entry 38 in the FS95 table; FS98 would put 0x0F8C in the first record's offset word.
TEST_F(LiveWeatherTest, WithBothSimulatorsFs95Wins) {
    platform.windows = {"FS6MAIN", "FS98MAIN"};
    live.upd_visib(1.0);
    EXPECT_EQ(ipc::loadU32(&platform.sentBlocks.at(0)[4]), 0x0F58u);
}

// An answer of 0 makes every send a failure: twelve sends with a 100 pause between each pair, then
// 9992.0. The single atom and the mapping are both released afterwards.
TEST_F(LiveWeatherTest, GetterGivesUpAfterTwelveSendsAndElevenPauses) {
    useSimulator(false);
    simulator.answer = 0;
    EXPECT_EQ(live.get_TAS(), 9992.0);
    EXPECT_EQ(platform.sentBlocks.size(), 12u);
    EXPECT_EQ(platform.sleeps, std::vector<std::uint64_t>(11, 100));
    EXPECT_EQ(platform.atomsAdded.size(), 1u);  // one client for all attempts
    EXPECT_TRUE(platform.liveAtoms.empty());
    EXPECT_EQ(platform.liveMappings, 0);
}

// Entry 17 on FS98 is wind 0's speed. The third send reaches the simulator, so two pauses come
// before it and none after.
TEST_F(LiveWeatherTest, GetterRetriesUntilAnAttemptSucceeds) {
    useSimulator(false);
    putState(17, false, 23, 2);
    int sends = 0;
    platform.onSend = [&](std::uint8_t* block, std::uint32_t size, std::uint32_t& result) {
        if (++sends < 3) return false;  // two time-outs
        return simulator(block, size, result);
    };
    EXPECT_EQ(live.get_wind0Spd(), 23.0);
    EXPECT_EQ(sends, 3);
    EXPECT_EQ(platform.sleeps, std::vector<std::uint64_t>(2, 100));
}

// A block named with counter 0 already exists, so the client cannot open one: nothing is sent, yet
// the getter still pauses eleven times and gives 9992.0. The counter has moved on, so the next
// call opens a fresh name and reads the zeroed state as 0.0.
TEST_F(LiveWeatherTest, GetterWithAClientThatCouldNotOpenFailsEveryAttempt) {
    useSimulator(false);
    platform.existingBlocks = {"FsasmLib:IPC:1A2C:0"};
    EXPECT_EQ(live.get_alt(), 9992.0);
    EXPECT_TRUE(platform.sentBlocks.empty());
    EXPECT_EQ(platform.sleeps.size(), 11u);
    EXPECT_EQ(live.get_alt(), 0.0);  // the next call gets the next name
}

// A simulator that cuts the block short after carrying out the batch: the getter's retries
// go unsent and it gives up with 9992.0, a setter reports 0, and everything is released.
TEST_F(LiveWeatherTest, BlockCutShortAfterTheAnswerIsNoAnswer) {
    useSimulator(false);
    putState(43, false, 0x12345678, 4);
    platform.onSend = [this](std::uint8_t* block, std::uint32_t size, std::uint32_t& result) {
        bool answered = simulator(block, size, result);
        // A length of 0 after the answer stands for the other side cutting the block. The getter
        // takes it as no answer; its later attempts are not sent, since sentBlocks stays at one,
        // but it still pauses eleven times.
        platform.blockLength = 0;
        return answered;
    };
    EXPECT_EQ(live.get_TAS(), 9992.0);
    EXPECT_EQ(platform.sentBlocks.size(), 1u);
    EXPECT_EQ(platform.sleeps, std::vector<std::uint64_t>(11, 100));
    EXPECT_EQ(live.upd_visib(3.0), 0);
    EXPECT_EQ(live.lastBatchOutcome(), 0);
    EXPECT_EQ(platform.sentBlocks.size(), 2u);
    EXPECT_TRUE(platform.liveAtoms.empty());
    EXPECT_EQ(platform.liveMappings, 0);
    EXPECT_EQ(platform.liveViews, 0);
}

// A setter returns 0 without retrying or pausing even when the answer is 0; only lastBatchOutcome
// shows the failure.
TEST_F(LiveWeatherTest, SetterReportsZeroWhateverTheAnswer) {
    useSimulator(true);
    simulator.answer = 0;
    EXPECT_EQ(live.upd_wind0(1000, 10, 90, 0, 0), 0);
    EXPECT_EQ(live.lastBatchOutcome(), 0);
    EXPECT_EQ(platform.sentBlocks.size(), 1u);  // no retry
    EXPECT_TRUE(platform.sleeps.empty());
}

// Getters and setters alike take the next counter value for their block name, so three calls give
// suffixes 0, 1 and 2 and leave the counter at 3.
TEST_F(LiveWeatherTest, EveryCallHasItsOwnBlockName) {
    useSimulator(false);
    live.get_alt();
    live.upd_visib(3);
    live.get_alt();
    EXPECT_EQ(platform.atomsAdded,
              (std::vector<std::string>{"FsasmLib:IPC:1A2C:0", "FsasmLib:IPC:1A2C:1", "FsasmLib:IPC:1A2C:2"}));
    EXPECT_EQ(live.instanceCounter(), 3u);
}

// Each call returns 0. A positive count is slept once as seconds times 1000, and zero or negative
// counts add no sleep. INT32_MAX becomes 2147483647000 in the 64-bit sleep value, and no atom is
// added.
TEST_F(LiveWeatherTest, SleepSecondsWaitsWholeSecondsAndNeverANegativeTime) {
    EXPECT_EQ(live.sleep_secs(3), 0);
    EXPECT_EQ(live.sleep_secs(-5), 0);
    EXPECT_EQ(live.sleep_secs(0), 0);
    EXPECT_EQ(live.sleep_secs(std::numeric_limits<std::int32_t>::max()), 0);
    EXPECT_EQ(platform.sleeps, (std::vector<std::uint64_t>{3000, 2147483647000ull}));
    EXPECT_TRUE(platform.atomsAdded.empty());
}

}  // namespace
}  // namespace zr
