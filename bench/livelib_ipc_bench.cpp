// Cost of one getter call against simstand (window lookup, block, atom, send, reply walk,
// release) next to a bare round trip over a Unix socket and a shared block with no
// protocol work; the ratio says what the protocol adds to the transport.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/raw_round_trip.h"
#include "bench/smoke_run.h"
#include "livelib/ipc_platform.h"
#include "livelib/live_weather.h"
#include "livelib/posix_ipc_emulation.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// simstand serving FS98 in a private runtime folder, plus a bare echo server beside it.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/livelib-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        std::string log = folder_ + "/stand.log";
        char* argv[] = {const_cast<char*>(SIMSTAND_PATH), const_cast<char*>("--sim"), const_cast<char*>("fs98"),
                        const_cast<char*>("--log"), log.data(), nullptr};
        ::posix_spawn(&stand_, SIMSTAND_PATH, nullptr, nullptr, argv, environ);
        for (int i = 0; i < 500 && weather_.get_alt() == zr::LiveWeather::no_window_value; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        raw_ = std::make_unique<zr::bench::RawRoundTrip>(folder_);
    }
    ~Fixture() {
        raw_.reset();
        ::kill(stand_, SIGTERM);
        ::waitpid(stand_, nullptr, 0);
        std::filesystem::remove_all(folder_);
    }

    double getter() { return weather_.get_alt(); }

    // Connect, send a request of the protocol's size, the server maps the block, touches it
    // and answers 4 bytes.
    std::uint32_t rawRoundTrip() { return raw_->once(); }

private:
    std::string folder_;
    pid_t stand_ = -1;
    std::unique_ptr<zr::IpcPlatform> platform_ = zr::makeSystemIpcPlatform();
    zr::LiveWeather weather_{*platform_};
    std::unique_ptr<zr::bench::RawRoundTrip> raw_;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_GetterAgainstSimstand(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fixture().getter());
}
BENCHMARK(BM_GetterAgainstSimstand)->Unit(benchmark::kMicrosecond);

void BM_RawSocketAndBlockRoundTrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fixture().rawRoundTrip());
}
BENCHMARK(BM_RawSocketAndBlockRoundTrip)->Unit(benchmark::kMicrosecond);

// Both in turn, so that the ratio compares like with like.
void BM_GetterOverRawRatio(benchmark::State& state) {
    double getter = 0;
    double raw = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(fixture().getter());
        auto middle = Clock::now();
        benchmark::DoNotOptimize(fixture().rawRoundTrip());
        auto end = Clock::now();
        getter += std::chrono::duration<double, std::micro>(middle - start).count();
        raw += std::chrono::duration<double, std::micro>(end - middle).count();
    }
    state.counters["getter_us"] = benchmark::Counter(getter, benchmark::Counter::kAvgIterations);
    state.counters["raw_us"] = benchmark::Counter(raw, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = raw > 0 ? getter / raw : 0;
}
BENCHMARK(BM_GetterOverRawRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

ZIRRAK_BENCHMARK_MAIN()
