// Decoding a report file of several thousand METAR lines, line by line as the real-weather window
// does, next to the import of the same file, and the import of a file of one report line and
// a flood of blank lines with the heap it needs. `--write-reports <file>` writes the file
// instead, for the side-by-side run of bench/compare_metar.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "airports/report_decoder.h"
#include "airports/report_import.h"
#include "airports/report_lines.h"
#include "core/app_state.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/temp_folder.h"

// The heap in use and its peak, counted by the program's own operator new and delete: every
// block carries its size in a header in front of it.
namespace heap {
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate(std::size_t size)
{
    void* block = std::malloc(size + header);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = inUse.fetch_add(size) + size;
    std::size_t high = peak.load();
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return static_cast<char*>(block) + header;
}

void release(void* p) noexcept
{
    if (!p)
        return;
    void* block = static_cast<char*>(p) - header;
    inUse.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}
}  // namespace heap

void* operator new(std::size_t size) { return heap::allocate(size); }
void* operator new[](std::size_t size) { return heap::allocate(size); }
void operator delete(void* p) noexcept { heap::release(p); }
void operator delete[](void* p) noexcept { heap::release(p); }
void operator delete(void* p, std::size_t) noexcept { heap::release(p); }
void operator delete[](void* p, std::size_t) noexcept { heap::release(p); }

namespace {

constexpr int reportCount = 6000;

const std::string& reportFile()
{
    static const std::string file = zr::fixtures::benchmarkReportFile(reportCount);
    return file;
}

void BM_DecodeReportFile(benchmark::State& s)
{
    const std::vector<std::string> lines = zr::splitReportLines(reportFile());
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

// One report line, then 100 million blank lines with CR LF ends (200 MB), written to disk, its
// layout read and the file imported as the file picker's OK does.
void BM_ImportBlankLineFlood(benchmark::State& s)
{
    constexpr std::size_t blankLines = 100'000'000;
    constexpr std::size_t linesPerBlock = 1'000'000;
    zr::TempFolder folder;
    const std::filesystem::path file = folder.path() / "flood.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "EDDF 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG\r\n";
        std::string block;
        for (std::size_t i = 0; i < linesPerBlock; ++i)
            block += "\r\n";
        for (std::size_t written = 0; written < blankLines; written += linesPerBlock)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        if (!out)
            s.SkipWithError("cannot write the flood file");
    }
    double peakMB = 0;
    std::size_t stations = 0;
    for (auto _ : s) {
        zr::AppState state;
        state.programfolder = folder.path();
        state.report.reportfile = file;
        state.report.reportformat = zr::ReportFormat::MetarTimeGroupFormat;
        heap::peak = heap::inUse.load();
        const zr::FormatDetection detection = zr::detectReportFileFormat(file);
        if (detection.format != state.report.reportformat)
            s.SkipWithError("the layout was not detected");
        zr::loadrealweatherfile(state);
        peakMB = std::max(peakMB, static_cast<double>(heap::peak.load()) / (1024.0 * 1024.0));
        stations = state.report.stations.size();
    }
    s.counters["peak_heap_MB"] = peakMB;
    s.counters["stations"] = static_cast<double>(stations);
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * (2 * blankLines)));
}
BENCHMARK(BM_ImportBlankLineFlood)->Unit(benchmark::kMillisecond)->Iterations(3);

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
