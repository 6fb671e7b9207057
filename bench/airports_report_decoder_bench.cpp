// Decoding a report file of several thousand METAR lines, line by line as the real-weather window
// does, next to the import of the same file, and the import of floods (blank lines, long lines,
// one huge line) with the heap it needs. `--write-reports <file>` writes the file
// instead, for the side-by-side run of bench/compare_metar.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "airports/report_decoder.h"
#include "airports/report_import.h"
#include "airports/report_lines.h"
#include "bench/smoke_run.h"
#include "core/app_state.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/heap_count.h"
#include "tests/fixtures/report_line_split.h"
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

// One report line, then 100 million blank lines with CR LF ends (200 MB; a million in a smoke
// run), written to disk, its layout read and the file imported as the file picker's OK does.
void BM_ImportBlankLineFlood(benchmark::State& s)
{
    constexpr std::size_t linesPerBlock = 1'000'000;
    const std::size_t blankLines = zr::bench::sized<std::size_t>(100'000'000, linesPerBlock);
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
        zr::heapcount::resetPeak();
        const zr::FormatDetection detection = zr::detectReportFileFormat(file);
        if (detection.format != state.report.reportformat)
            s.SkipWithError("the layout was not detected");
        zr::loadrealweatherfile(state);
        peakMB = std::max(peakMB, static_cast<double>(zr::heapcount::peak()) / (1024.0 * 1024.0));
        stations = state.report.stations.size();
    }
    s.counters["peak_heap_MB"] = peakMB;
    s.counters["stations"] = static_cast<double>(stations);
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * (2 * blankLines)));
}
BENCHMARK(BM_ImportBlankLineFlood)->Unit(benchmark::kMillisecond)->Iterations(3);

// Detects the layout of a file and imports it as the file picker's click and OK do, and says
// how much heap that took at the most and how many stations it listed.
void importAsThePickerDoes(benchmark::State& s, const std::filesystem::path& folder, const std::filesystem::path& file,
                           std::uint64_t fileBytes)
{
    double peakMB = 0;
    std::size_t stations = 0;
    for (auto _ : s) {
        zr::AppState state;
        state.programfolder = folder;
        state.report.reportfile = file;
        state.report.reportformat = zr::ReportFormat::MetarTimeGroupFormat;
        zr::heapcount::resetPeak();
        const zr::FormatDetection detection = zr::detectReportFileFormat(file);
        benchmark::DoNotOptimize(detection);
        zr::loadrealweatherfile(state);
        peakMB = std::max(peakMB, static_cast<double>(zr::heapcount::peak()) / (1024.0 * 1024.0));
        stations = state.report.stations.size();
    }
    s.counters["peak_heap_MB"] = peakMB;
    s.counters["stations"] = static_cast<double>(stations);
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * fileBytes));
}

// 12300 lines of 16 KiB with CR LF ends (200 MB; 123 lines in a smoke run), each a report line
// padded with "A": none is a report line, so nothing is listed, and no line is held.
void BM_ImportLongLines(benchmark::State& s)
{
    const std::size_t lines = zr::bench::sized<std::size_t>(12300, 123);
    constexpr std::size_t lineBytes = 16 * 1024;
    zr::TempFolder folder;
    const std::filesystem::path file = folder.path() / "long.txt";
    {
        std::ofstream out(file, std::ios::binary);
        std::string line = "EDDF 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG ";
        line.resize(lineBytes - 2, 'A');
        line += "\r\n";
        for (std::size_t n = 0; n < lines; ++n)
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        if (!out)
            s.SkipWithError("cannot write the file of long lines");
    }
    importAsThePickerDoes(s, folder.path(), file, lines * lineBytes);
}
BENCHMARK(BM_ImportLongLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// One line of 300 MB (3 MB in a smoke run) without a line end that begins as a report line.
void BM_ImportOneHugeLine(benchmark::State& s)
{
    constexpr std::size_t blockBytes = 1'000'000;
    const std::size_t lineBytes = zr::bench::sized<std::size_t>(300'000'000, 3 * blockBytes);
    zr::TempFolder folder;
    const std::filesystem::path file = folder.path() / "huge.txt";
    {
        std::ofstream out(file, std::ios::binary);
        std::string block = "EDDF 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG ";
        block.resize(blockBytes, 'A');
        for (std::size_t written = 0; written < lineBytes; written += blockBytes) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            std::fill(block.begin(), block.end(), 'A');
        }
        if (!out)
            s.SkipWithError("cannot write the huge line");
    }
    importAsThePickerDoes(s, folder.path(), file, lineBytes);
}
BENCHMARK(BM_ImportOneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-reports") == 0) {
        zr::writeFile(argv[2], reportFile());
        return 0;
    }
    return zr::bench::runBenchmarks(argc, argv);
}
