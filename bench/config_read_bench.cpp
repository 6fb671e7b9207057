// Reading zirrak26.cfg: a plain file next to the same file followed by ten million blank
// lines. The reader takes only the lines it uses, so both cost about the same.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/smoke_run.h"
#include "core/config.h"
#include "tests/fixtures/temp_folder.h"

namespace {

std::string plainFile()
{
    zr::SettingsRecord s;
    s.timesetting = "a";
    s.sourcestnfile = "C:\\FS98\\PILOTS\\LAST.STN";
    return zr::formatConfig(s);
}

void readFrom(benchmark::State& state, const std::string& contents)
{
    zr::TempFolder folder;
    const auto file = folder.file("zirrak26.cfg", contents);
    for (auto _ : state) {
        zr::SettingsRecord settings;
        benchmark::DoNotOptimize(zr::readConfigFile(file, settings));
    }
}

void BM_ReadPlainConfig(benchmark::State& state) { readFrom(state, plainFile()); }
BENCHMARK(BM_ReadPlainConfig);

void BM_ReadConfigWithTenMillionBlankLines(benchmark::State& state)
{
    readFrom(state, plainFile() + std::string(10'000'000, '\n'));
}
BENCHMARK(BM_ReadConfigWithTenMillionBlankLines);

}  // namespace

ZIRRAK_BENCHMARK_MAIN()
