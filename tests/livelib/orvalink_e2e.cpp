// The library loaded by absolute path, called against simstand over the POSIX emulation.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "livelib/ipc_client.h"
#include "livelib/ipc_records.h"
#include "livelib/live_conversions.h"
#include "tests/fixtures/test_locales.h"
#include "tests/livelib/livelib_cases.h"
#include "tests/livelib/orvalink_api.h"
#include "tests/livelib/stand_process.h"

namespace zr {
namespace {

using namespace livelibtest;

OrvalinkApi& library() {
    static OrvalinkApi api = [] {
        OrvalinkApi bound;
        void* handle = ::dlopen(ORVALINK_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) throw std::runtime_error(::dlerror());
        std::string missing;
        if (!bound.bind([handle](const char* name) { return ::dlsym(handle, name); }, missing))
            throw std::runtime_error("ORVALINK lacks " + missing);
        return bound;
    }();
    return api;
}

// Shared blocks of this process still in /dev/shm, and atom files still in the runtime folder.
std::vector<std::string> leftovers(const std::string& folder) {
    char prefix[40];
    std::snprintf(prefix, sizeof prefix, "FsasmLib:IPC:%X:", unsigned(::getpid()));
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/zirrak-ipc/atoms", error))
        found.push_back(entry.path().string());
    return found;
}

struct LivelibEndToEnd : ::testing::TestWithParam<bool> {
    std::string folder = useFreshRuntimeFolder();
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST(LivelibLoading, LibraryIsLoadedByAbsolutePathAndExportsPlainNames) {
    ASSERT_TRUE(std::filesystem::path(ORVALINK_PATH).is_absolute());
    void* handle = ::dlopen(ORVALINK_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    EXPECT_NE(::dlsym(handle, "get_curr_lat"), nullptr);
    EXPECT_EQ(::dlsym(handle, "_ZN2zr11LiveWeather7get_altEv"), nullptr);  // nothing but the exports
    ::dlclose(handle);
}

TEST_P(LivelibEndToEnd, SetterValuesArriveAtTheirOffsetsWithTheirEncoding) {
    bool fs95 = GetParam();
    StandProcess stand(folder, {"--sim", fs95 ? "fs95" : "fs98"});
    ASSERT_TRUE(stand.ready());
    OrvalinkApi& api = library();
    for (const auto& c : setterCases<OrvalinkApi>()) {
        std::size_t before = parseWrites(stand.log()).size();
        EXPECT_EQ(c.call(api), c.result) << c.name;
        auto writes = parseWrites(stand.log());
        writes.erase(writes.begin(), writes.begin() + std::ptrdiff_t(before));
        EXPECT_EQ(compareWrites(c, writes, fs95), "");
    }
    // What was written reads back through the getters.
    EXPECT_EQ(api.upd_wind0(1000, 12, 270.0, 3.0, 1), 0);
    EXPECT_DOUBLE_EQ(api.get("get_wind0Dir"), 270.0);
    EXPECT_DOUBLE_EQ(api.get("get_wind0Spd"), 12.0);
    EXPECT_DOUBLE_EQ(api.get("get_data"), 10.0);  // the storm's fifth value
}

TEST_P(LivelibEndToEnd, GettersReturnTheScriptedAircraftAndWinds) {
    std::vector<std::string> arguments = kScriptArguments;
    arguments.insert(arguments.end(), {"--sim", GetParam() ? "fs95" : "fs98"});
    StandProcess stand(folder, arguments);
    ASSERT_TRUE(stand.ready());
    for (const GetterCase& c : kScriptedGetters) EXPECT_NEAR(library().get(c.name), c.expected, c.tolerance) << c.name;
}

// Positions given past the date line or beyond any range are kept in the simulator's
// encoding: longitudes wrap to -180..180, latitudes stop at the poles, altitudes saturate.
TEST(LivelibEndToEndPlain, ScriptedPositionsOutsideTheUsualRangesAreEncodedSoundly) {
    struct Case {
        std::vector<std::string> arguments;
        const char* getter;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {{"--lon", "280"}, "get_curr_lon", -80.0, 1e-6},
        {{"--lon", "-190"}, "get_curr_lon", 170.0, 1e-6},
        {{"--lon", "180"}, "get_curr_lon", -180.0, 1e-6},
        {{"--lat", "-89.5"}, "get_curr_lat", -89.5, 1e-6},
        {{"--lat", "1e12"}, "get_curr_lat", 90.0, 1e-6},
        {{"--alt", "-1e12"}, "get_alt", -2147483648.0 * 3.281, 1.0},
        {{"--hdg", "-90"}, "get_curr_hdg", 270.0, 1e-6},
    };
    for (const Case& c : cases) {
        std::string folder = useFreshRuntimeFolder();
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--sim", "fs98"});
        StandProcess stand(folder, arguments);
        ASSERT_TRUE(stand.ready()) << c.arguments[1];
        EXPECT_NEAR(library().get(c.getter), c.expected, c.tolerance) << c.arguments[0] << " " << c.arguments[1];
        stand.stop(SIGTERM);
        std::filesystem::remove_all(folder);
    }
}

// The library runs in its caller's process and locale: a caller that has set a locale whose
// decimal separator is a comma gets the same values and sends the same bytes as under "C".
TEST_P(LivelibEndToEnd, ExportsGiveAndSendTheSameAfterTheCallerSetACommaLocale) {
    ZR_NEED_LOCALES(commaLocales);
    const auto run = [&](const std::string& name) {
        ScopedLocale locale(name);
        EXPECT_TRUE(locale.switched()) << name;
        std::vector<std::string> arguments = kScriptArguments;
        arguments.insert(arguments.end(), {"--sim", GetParam() ? "fs95" : "fs98"});
        StandProcess stand(folder, arguments, "stand-" + name);
        std::vector<std::string> seen;
        if (!stand.ready()) {
            ADD_FAILURE() << "simstand did not start";
            return seen;
        }
        OrvalinkApi& api = library();
        for (const auto& [getter, call] : api.getters)  // every bit of the double
            seen.push_back(getter + " " + std::to_string(std::bit_cast<std::uint64_t>(call())));
        for (const auto& c : setterCases<OrvalinkApi>()) seen.push_back(c.name + std::string(" ") + std::to_string(c.call(api)));
        for (const LoggedWrite& w : parseWrites(stand.log())) {
            std::string bytes = std::to_string(w.offset) + ":";
            for (std::uint8_t b : w.bytes) bytes += " " + std::to_string(b);
            seen.push_back(bytes);
        }
        return seen;
    };
    const std::vector<std::string> c = run("C");
    ASSERT_GT(c.size(), 18u);
    for (const std::string& name : commaLocales) EXPECT_EQ(run(name), c) << name;
}

TEST_P(LivelibEndToEnd, KilledStandInReadsAsNoSimulator) {
    StandProcess stand(folder, {"--sim", GetParam() ? "fs95" : "fs98"});
    ASSERT_TRUE(stand.ready());
    ASSERT_NE(library().get("get_alt"), 1.0);
    stand.stop(SIGKILL);  // its socket stays behind
    EXPECT_EQ(library().get("get_alt"), 1.0);
    EXPECT_EQ(library().upd_visib(5.0), 1);
}

INSTANTIATE_TEST_SUITE_P(Simulators, LivelibEndToEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FS95" : "FS98"; });

TEST(LivelibEndToEndPlain, WithoutAnyStandInGettersGiveOneAndSettersOne) {
    std::string folder = useFreshRuntimeFolder();
    EXPECT_EQ(library().get("get_curr_lat"), 1.0);
    EXPECT_EQ(library().upd_APAlt(3281.0), 1);
    std::filesystem::remove_all(folder);
}

TEST(LivelibEndToEndPlain, BothSimulatorsRunningUsesFs95) {
    std::string folder = useFreshRuntimeFolder();
    StandProcess fs95(folder, {"--sim", "fs95"}, "fs95");
    StandProcess fs98(folder, {"--sim", "fs98"}, "fs98");
    ASSERT_TRUE(fs95.ready());
    ASSERT_TRUE(fs98.ready());
    EXPECT_EQ(library().upd_visib(2.0), 0);
    EXPECT_EQ(parseWrites(fs95.log()).size(), 1u);
    EXPECT_EQ(parseWrites(fs98.log()).size(), 0u);
    std::filesystem::remove_all(folder);
}

TEST(LivelibEndToEndPlain, RuntimeFolderOpenToOthersIsRefusedByBoth) {
    std::string folder = useFreshRuntimeFolder();
    ::mkdir((folder + "/zirrak-ipc").c_str(), 0755);
    ::chmod((folder + "/zirrak-ipc").c_str(), 0755);
    StandProcess stand(folder, {"--sim", "fs98"});
    EXPECT_FALSE(stand.ready());
    EXPECT_EQ(stand.exitStatus(), 1);
    EXPECT_EQ(library().get("get_alt"), 1.0);
    std::filesystem::remove_all(folder);
}

// The client on the system's own IPC against simstand, which logs every message it is sent:
// a batch the block cannot take whole never reaches it. The caller gets no answer and no
// reply, and the next batch that fits is sent and answered as usual.
TEST(LivelibEndToEndPlain, BatchTooBigForTheBlockNeverReachesTheSimulator) {
    std::string folder = useFreshRuntimeFolder();
    {
        StandProcess stand(folder, {"--sim", "fs98", "--tas", "150"});
        ASSERT_TRUE(stand.ready());
        auto platform = makeSystemIpcPlatform();
        WindowHandle window = platform->findWindow("FS98MAIN");
        ASSERT_NE(window, 0u);
        std::uint32_t counter = 0;
        IpcClient client(*platform, counter);
        ASSERT_EQ(client.open(window, ipc::kBlockSize, ipc::kSendTimeoutMs), 1);

        constexpr std::uint32_t kTas = 0x02B8;  // FS98's true airspeed, 4 bytes
        constexpr std::uint32_t kQuarter = ipc::kBlockSize / 4;
        const std::vector<std::uint8_t> data(kQuarter, 0);
        const std::array<std::uint8_t, 4> untouched = {0xCC, 0xCC, 0xCC, 0xCC};
        std::array<std::uint8_t, 4> tas = untouched;
        client.begin_request();
        ASSERT_EQ(client.add_read(kTas, 4, tas.data()), 1);
        // Three quarters of the block fit beside the read; the fourth does not.
        int accepted = 0;
        for (int i = 0; i < 4; ++i) accepted += client.add_write(0x1000, kQuarter, data.data());
        EXPECT_EQ(accepted, 3);
        EXPECT_EQ(client.process_requests(), 0);
        EXPECT_EQ(tas, untouched);
        EXPECT_EQ(countLines(stand.log(), "message", ""), 0);

        client.begin_request();
        ASSERT_EQ(client.add_read(kTas, 4, tas.data()), 1);
        EXPECT_EQ(client.process_requests(), 1);
        EXPECT_NEAR(livelib::trueAirspeedKnots(ipc::loadU32(tas.data())), 150.0, 0.005);
        EXPECT_EQ(countLines(stand.log(), "message", ""), 1);
    }
    std::filesystem::remove_all(folder);
}

// Cases that wait for retries or time-outs; labelled livelib_slow.
TEST(LivelibEndToEndSlow, StandInAnsweringZeroGivesTheFailureValueAfterTwelveSends) {
    std::string folder = useFreshRuntimeFolder();
    StandProcess stand(folder, {"--sim", "fs98", "--answer-zero"});
    ASSERT_TRUE(stand.ready());
    EXPECT_EQ(library().get("get_TAS"), 9992.0);
    EXPECT_EQ(countLines(stand.log(), "message ", "answer 0 (switch)"), 12);
    EXPECT_EQ(library().upd_visib(5.0), 0);  // setters report 0 all the same
    std::filesystem::remove_all(folder);
}

TEST(LivelibEndToEndSlow, ChangedRecordHeadIsNeverTrusted) {
    std::string folder = useFreshRuntimeFolder();
    StandProcess stand(folder, {"--sim", "fs95", "--change-head"});
    ASSERT_TRUE(stand.ready());
    EXPECT_EQ(library().get("get_curr_hdg"), 9992.0);
    EXPECT_EQ(countLines(stand.log(), "message ", "head changed"), 12);
    std::filesystem::remove_all(folder);
}

// A simulator that cuts the shared block short after carrying out each batch and answers 1
// all the same: to nothing, to half the bytes the records take, to one byte short of them.
// Every call gives what it gives when the simulator does not answer (getters 9992.0 after
// their retries, setters their usual result), the caller goes on, and no block or atom is
// left behind.
struct LivelibEndToEndSlowShrinkingPeer : ::testing::TestWithParam<const char*> {};

TEST_P(LivelibEndToEndSlowShrinkingPeer, EveryCallGivesItsNoAnswerResultAndLeavesNothingBehind) {
    std::string folder = useFreshRuntimeFolder();
    {
        StandProcess stand(folder, {"--sim", "fs98", "--tas", "150", "--shrink-block", GetParam()});
        ASSERT_TRUE(stand.ready());
        OrvalinkApi& api = library();
        for (const auto& [name, getter] : api.getters) EXPECT_EQ(getter(), 9992.0) << name;
        for (const auto& c : setterCases<OrvalinkApi>()) EXPECT_EQ(c.call(api), c.result) << c.name;
        EXPECT_EQ(api.sleep_secs(0), 0);
        // Each call met a block cut short once; a batch for a block already too short is not sent.
        EXPECT_EQ(countLines(stand.log(), "message", "shrunk to"), 18 + 12);
        EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
    }
    // The library is as good as before once a sound simulator answers.
    StandProcess sound(folder, {"--sim", "fs98", "--tas", "150"}, "sound");
    ASSERT_TRUE(sound.ready());
    EXPECT_NEAR(library().get("get_TAS"), 150.0, 0.005);
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Shrinks, LivelibEndToEndSlowShrinkingPeer, ::testing::Values("0", "half", "short"),
                         [](const auto& info) { return std::string(info.param[0] == '0' ? "ToNothing" : info.param); });

TEST(LivelibEndToEndSlow, LateAnswerIsDroppedAndTheNextSendIsAnsweredOnItsOwn) {
    std::string folder = useFreshRuntimeFolder();
    StandProcess stand(folder, {"--sim", "fs98", "--tas", "150", "--answer-late", "1", "--late-ms", "2500"});
    ASSERT_TRUE(stand.ready());
    EXPECT_NEAR(library().get("get_TAS"), 150.0, 0.005);
    std::string log = stand.log();
    EXPECT_EQ(countLines(log, "message", "gave up"), 1);
    EXPECT_EQ(countLines(log, "message ", "1 reads, 0 writes, answer 1"), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zr
