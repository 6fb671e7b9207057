// Decoding a report file of several thousand METAR lines, line by line as the real-weather window
// does, next to the import of the same file. `--write-reports <file>` writes the file instead,
// for the side-by-side run of bench/compare_metar.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "airports/report_decoder.h"
#include "airports/report_import.h"
#include "airports/report_lines.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/temp_folder.h"

namespace {

constexpr int reportCount = 6000;

const std::string& reportFile()
{
    static const std::string file = zr::fixtures::benchmarkReportFile(reportCount);
    return file;
}

void BM_DecodeReportFile(benchmark::State& s)
{
    const std::vector<std::string> lines = zr::reportLines(reportFile());
    zr::VbRandom rng;
    zr::FixedClock clock;
    std::size_t failed = 0;
    for (auto _ : s) {
        for (const std::string& line : lines) {
            zr::DecodedReport r = zr::decodeReport(line, zr::ReportFormat::MetarTimeGroupFormat, rng, clock);
            failed += r.ok() ? 0 : 1;
            benchmark::DoNotOptimize(r);
        }
    }
    s.SetItemsProcessed(static_cast<std::int64_t>(s.iterations() * lines.size()));
    s.counters["failed"] = static_cast<double>(failed);
    s.counters["ns_per_report"] =
        benchmark::Counter(static_cast<double>(s.iterations() * lines.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeReportFile)->Unit(benchmark::kMillisecond);

void BM_ImportReportFile(benchmark::State& s)
{
    for (auto _ : s) {
        zr::ImportedReport r = zr::importReport(reportFile(), zr::ReportFormat::MetarTimeGroupFormat);
        benchmark::DoNotOptimize(r);
    }
    s.SetItemsProcessed(static_cast<std::int64_t>(s.iterations() * reportCount));
}
BENCHMARK(BM_ImportReportFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-reports") == 0) {
        zr::writeFile(argv[2], reportFile());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
