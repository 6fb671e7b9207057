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
        startEcho();
    }
    ~Fixture() {
        stopEcho_ = true;
        rawRoundTrip();  // wakes the echo server so that it sees the stop
        echo_.join();
        ::kill(stand_, SIGTERM);
        ::waitpid(stand_, nullptr, 0);
        ::shm_unlink(shmName_.c_str());
        std::filesystem::remove_all(folder_);
    }

    double getter() { return weather_.get_alt(); }

    // Connect, send a request of the protocol's size, the server maps the block, touches it
    // and answers 4 bytes.
    std::uint32_t rawRoundTrip() {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&echoAddress_), sizeof echoAddress_);
        ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
        std::uint32_t answer = 0;
        std::size_t got = 0;
        while (got < sizeof answer) {
            ssize_t n = ::recv(fd, reinterpret_cast<char*>(&answer) + got, sizeof answer - got, 0);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ::close(fd);
        return answer;
    }

private:
    void startEcho() {
        shmName_ = "/livelib-bench-" + std::to_string(::getpid());
        int shm = ::shm_open(shmName_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ::ftruncate(shm, 65536);
        ::close(shm);
        request_ = zr::posixipc::encodeRequest({"FsasmLib:IPC", 0xC001, 0, "FsasmLib:IPC:1A2C:0"});
        echoAddress_.sun_family = AF_UNIX;
        std::string path = folder_ + "/echo";
        std::memcpy(echoAddress_.sun_path, path.c_str(), path.size() + 1);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&echoAddress_), sizeof echoAddress_);
        ::listen(listener_, 16);
        echo_ = std::thread([this] {
            while (!stopEcho_) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd < 0) continue;
                char buffer[512];
                ::recv(fd, buffer, sizeof buffer, 0);
                int shm = ::shm_open(shmName_.c_str(), O_RDWR, 0);
                void* view = ::mmap(nullptr, 65536, PROT_READ | PROT_WRITE, MAP_SHARED, shm, 0);
                static_cast<volatile std::uint8_t*>(view)[0] = 0;
                ::munmap(view, 65536);
                ::close(shm);
                std::uint32_t answer = 1;
                ::send(fd, &answer, sizeof answer, MSG_NOSIGNAL);
                ::close(fd);
            }
            ::close(listener_);
        });
    }

    std::string folder_;
    pid_t stand_ = -1;
    std::unique_ptr<zr::IpcPlatform> platform_ = zr::makeSystemIpcPlatform();
    zr::LiveWeather weather_{*platform_};
    std::string shmName_;
    std::string request_;
    sockaddr_un echoAddress_{};
    int listener_ = -1;
    std::thread echo_;
    std::atomic<bool> stopEcho_{false};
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

BENCHMARK_MAIN();
