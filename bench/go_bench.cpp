// One complete GO! run on a situation file (copy of the source file, area-1 generation,
// patch) next to a plain copy of the same file; the ratio says what the weather costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/smoke_run.h"
#include "core/app_state.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"
#include "weather/area_generator.h"

namespace {

struct Demo {
    zr::TempFolder folder;
    zr::AppState state;
    std::filesystem::path source, target;

    Demo()
    {
        state.programfolder = folder.path();
        state.settings = zr::makeDemoFolder(folder.path());
        state.modes.fs98 = 1;
        source = zr::resolveWinPath(state.settings.sourcestnfile, folder.path());
        target = zr::resolveWinPath(state.settings.targetstnfile, folder.path());
    }
};

void BM_PlainCopy(benchmark::State& s)
{
    Demo demo;
    for (auto _ : s)
        zr::copyFileOver(demo.source, demo.target);
}
BENCHMARK(BM_PlainCopy);

// Mean seconds of one plain copy, measured beside the run for the ratio.
double copySeconds(const Demo& demo, int count)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        zr::copyFileOver(demo.source, demo.target);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

void BM_GoRun(benchmark::State& s)
{
    Demo demo;
    zr::VbRandom rng;
    zr::FixedClock clock(zr::DateTime{1998, 7, 14, 15, 30, 0});
    double copy = copySeconds(demo, 200);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : s) {
        zr::copyFileOver(demo.source, demo.target);
        zr::generatearea1(demo.state, rng, clock);
    }
    double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                 static_cast<double>(s.iterations());
    s.counters["ratio_to_copy"] = run / copy;
}
BENCHMARK(BM_GoRun);

}  // namespace

ZIRRAK_BENCHMARK_MAIN()
