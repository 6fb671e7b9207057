// One live pass (every send and read of a pass, the waits taken out) with the real library
// against simstand, next to the bare round trip of bench/raw_round_trip.h. A pass runs once
// every 3 seconds; it must stay under 1 % of that period (a smoke run does not judge it).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/raw_round_trip.h"
#include "bench/smoke_run.h"
#include "live/library_link.h"
#include "live/live_loop.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/forwarding_live_link.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/live_window_doubles.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double periodMicroseconds = 3e6;
constexpr double passShareLimitPercent = 1.0;

// simstand as FS98 with the aircraft 10 minutes south of the route's airport, the program's
// state with the two-location route on its ramping leg, and a bare round trip beside it.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/live-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        std::string log = folder_ + "/stand.log";
        std::string lat = std::to_string(zr::fixtures::routeAirportLatDeg - 10 / 60.0);
        char* argv[] = {const_cast<char*>(SIMSTAND_PATH), const_cast<char*>("--sim"), const_cast<char*>("fs98"),
                        const_cast<char*>("--lat"), lat.data(), const_cast<char*>("--lon"),
                        const_cast<char*>("8.0"), const_cast<char*>("--log"), log.data(), nullptr};
        ::posix_spawn(&stand_, SIMSTAND_PATH, nullptr, nullptr, argv, environ);
        for (int i = 0; i < 500 && library_.get_alt() == 1.0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        raw_ = std::make_unique<zr::bench::RawRoundTrip>(folder_);

        zr::fixtures::fillTwoLocationRoute(state_);
        state_.live.run.legindex = 1;  // the ramps run in every pass
        state_.live.run.legstartpending = true;
    }
    ~Fixture() {
        raw_.reset();
        ::kill(stand_, SIGTERM);
        ::waitpid(stand_, nullptr, 0);
        std::filesystem::remove_all(folder_);
    }

    void pass() {
        // Each pass starts from the departure's values, so the ramps never settle.
        zr::RampValues& r = state_.live.ramps;
        r.currentlowercover = 2;
        r.targetlowercover = 6;
        run_.livePass();
    }
    std::uint32_t rawRoundTrip() { return raw_->once(); }
    int sleeps() const { return link_.sleeps; }

private:
    std::string folder_;
    pid_t stand_ = -1;
    zr::ScriptedUi ui_;
    zr::LibraryLink library_{ORVALINK_FOLDER, ui_};
    zr::ForwardingLiveLink link_{library_};
    std::unique_ptr<zr::bench::RawRoundTrip> raw_;
    zr::AppState state_;
    zr::SteadyRandom rng_;
    zr::FixedClock clock_;
    zr::YieldingWindow window_;
    zr::NoRunSeams seams_;
    zr::LiveRun run_{state_, link_, rng_, clock_, window_, seams_};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LivePassAgainstSimstand(benchmark::State& state) {
    for (auto _ : state) fixture().pass();
}
BENCHMARK(BM_LivePassAgainstSimstand)->Unit(benchmark::kMillisecond);

// Pass and bare round trip in turn, so that the ratio compares like with like.
void BM_LivePassOverRawRatio(benchmark::State& state) {
    double pass = 0;
    double raw = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        fixture().pass();
        auto middle = Clock::now();
        benchmark::DoNotOptimize(fixture().rawRoundTrip());
        auto end = Clock::now();
        pass += std::chrono::duration<double, std::micro>(middle - start).count();
        raw += std::chrono::duration<double, std::micro>(end - middle).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double passMicroseconds = iterations > 0 ? pass / iterations : 0;
    const double share = passMicroseconds / periodMicroseconds * 100;
    state.counters["pass_us"] = passMicroseconds;
    state.counters["raw_us"] = iterations > 0 ? raw / iterations : 0;
    state.counters["ratio"] = raw > 0 ? pass / raw : 0;
    state.counters["period_percent"] = share;
    if (share >= passShareLimitPercent && !zr::bench::smokeRun())
        state.SkipWithError("a live pass takes 1 % or more of the 3-second period");
}
BENCHMARK(BM_LivePassOverRawRatio)->Unit(benchmark::kMillisecond);

}  // namespace

ZIRRAK_BENCHMARK_MAIN()
