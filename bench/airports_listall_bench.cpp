// Listing every airport of a folder (list-all over a synthetic folder of scenery and airport
// directory files) next to reading the same files' bytes with no parsing; the ratio says what
// the readers add to the file reads. Peak heap bytes during one list-all come from a counter in
// the global allocation functions.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "airports/airport_lists.h"
#include "bench/smoke_run.h"
#include "platform/binaryfile.h"
#include "tests/fixtures/airport_fixtures.h"
#include "tests/fixtures/temp_folder.h"

// ---- Heap counter ------------------------------------------------------------------------

namespace {

// Bytes currently allocated through the replaced operators, and the highest value liveBytes has
// reached since peakBytes was last reset.
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
// Each block carries a prefix this large that holds its requested size; using the strictest
// fundamental alignment keeps the returned pointer aligned for any ordinary type.
constexpr std::size_t header = alignof(std::max_align_t);

void* counted(std::size_t size)
{
    // Returns null on failure, so the throwing and nothrow operators can each respond in their own
    // way.
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    // fetch_add returns the old value, so adding size gives the total that includes this block.
    std::size_t now = liveBytes.fetch_add(size) + size;
    std::size_t peak = peakBytes.load();
    // Raises peakBytes only while now is larger; a failed compare_exchange_weak reloads peak, so a
    // higher concurrent peak ends the loop and a spurious failure retries.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block + header;
}

void uncounted(void* p)
{
    if (!p)
        return;
    // Steps back to the prefix to recover the size, so the count drops by what was added and the
    // pointer freed is the one malloc returned.
    auto* block = static_cast<unsigned char*>(p) - header;
    liveBytes.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

// Every ordinary and array new and delete in the program goes through the counter; throwing new
// turns a null into std::bad_alloc.
void* operator new(std::size_t size)
{
    if (void* p = counted(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
// The size argument is ignored and the stored prefix is used instead.
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { uncounted(p); }

// ---- Synthetic folder --------------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace zr;

// The files of the folder, every third one an airport directory file, and the bytes of a
// scenery file before its airport section; a smoke run makes a small folder.
int fileCount() { return bench::sized(300, 12); }
// Bytes placed before the airport section of each scenery file: 384 KiB in a full run, 16 KiB in a
// smoke run.
std::uint32_t sceneryBulk() { return bench::sized<std::uint32_t>(384 * 1024, 16 * 1024); }
constexpr int sceneryAirports = 200;
constexpr int directoryAirports = 600;

class Folder {
public:
    Folder()
    {
        for (int i = 0, count = fileCount(); i < count; ++i) {
            char name[32];
            bool directory = i % 3 == 0;
            // Indices 0, 3, 6 and so on become directory files named like f000afd.bgl; the rest
            // are named like f001.bgl.
            std::snprintf(name, sizeof name, directory ? "f%03dafd.bgl" : "f%03d.bgl", i);
            std::string bytes = directory ? directoryBytes(i) : sceneryBytes(i);
            folderBytes_ += bytes.size();
            temp_.file(name, bytes);
        }
        // The names come from airportFileEntries, and the same list is handed to listAllAirports.
        for (FileListEntry& entry : airportFileEntries(temp_.path()))
            entries_.push_back(std::move(entry.name));
        // plainRead reads only the first listAllEntryLimit entries, so both timings cover the same
        // files.
        for (std::size_t i = 0; i < entries_.size() && i < listAllEntryLimit; ++i)
            read_.push_back(temp_.path() / entries_[i]);
    }

    const fs::path& path() const { return temp_.path(); }
    const std::vector<std::filesystem::path>& entries() const { return entries_; }
    // The files one list-all reads.
    const std::vector<fs::path>& filesRead() const { return read_; }
    std::size_t folderBytes() const { return folderBytes_; }

private:
    static std::string sceneryBytes(int seed)
    {
        std::vector<fixtures::SceneryAirport> airports;
        for (int k = 0; k < sceneryAirports; ++k)
            airports.push_back({"Scenery airport " + std::to_string(seed * 1000 + k),
                                static_cast<std::uint32_t>(1000000 + 997 * k), static_cast<std::uint32_t>(50000 + 7919 * k),
                                256 * k, static_cast<std::int16_t>(182 * k), 0x2840});
        const std::uint32_t bulk = sceneryBulk();
        return fixtures::sceneryFile(airports, static_cast<std::int32_t>(bulk), bulk);
    }

    static std::string directoryBytes(int seed)
    {
        std::vector<fixtures::DirectoryAirport> airports;
        for (int k = 0; k < directoryAirports; ++k)
            airports.push_back({"Directory airport " + std::to_string(seed * 1000 + k), "ZZZZ",
                                static_cast<std::uint32_t>(2000000 + 1009 * k),
                                static_cast<std::uint32_t>(16000000 - 7919 * k), k,
                                std::array<std::uint8_t, 3>{0x40, 0x28, 0x01}, true});
        return fixtures::directoryFile(airports);
    }

    TempFolder temp_;
    std::vector<std::filesystem::path> entries_;
    std::vector<fs::path> read_;
    std::size_t folderBytes_ = 0;
};

const Folder& folder()
{
    // Built once on first use and shared by both benchmarks; folder() is called before each timing
    // loop, so creating the files is never timed.
    static const Folder f;
    return f;
}

std::size_t plainRead(const Folder& f)
{
    std::size_t bytes = 0;
    for (const fs::path& file : f.filesRead())
        bytes += readWholeFile(file).size();
    return bytes;
}

void BM_ListAll(benchmark::State& state)
{
    const Folder& f = folder();
    AirportListOptions options{false, false};
    double listAllSeconds = 0, plainSeconds = 0;
    std::size_t lines = 0, bytesRead = 0, peak = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bytesRead = plainRead(f);
        auto t1 = Clock::now();
        std::size_t before = liveBytes.load();
        // Resetting the peak to the current live bytes makes peak minus before the heap growth
        // during this list-all only, excluding the plain read and earlier allocations.
        peakBytes.store(before);
        ListAllResult r = listAllAirports(f.path(), f.entries(), options);
        auto t2 = Clock::now();
        // The largest growth seen over all iterations is kept.
        peak = std::max(peak, peakBytes.load() - before);
        lines = r.lines.size();
        benchmark::DoNotOptimize(r);

        double plain = std::chrono::duration<double>(t1 - t0).count();
        double listAll = std::chrono::duration<double>(t2 - t1).count();
        plainSeconds += plain;
        listAllSeconds += listAll;
        // With manual time, the reported iteration time is the list-all alone; the plain read only
        // feeds the ratio.
        state.SetIterationTime(listAll);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["files_read"] = static_cast<double>(f.filesRead().size());
    state.counters["MB_read"] = static_cast<double>(bytesRead) / 1e6;
    state.counters["MB_folder"] = static_cast<double>(f.folderBytes()) / 1e6;
    // A ratio of summed times: 2.0 means list-all took twice as long as reading the bytes, and 0
    // means the plain read measured no time.
    state.counters["ratio_to_plain_read"] = plainSeconds > 0 ? listAllSeconds / plainSeconds : 0;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    // bytesRead comes from the last iteration; every iteration reads the same files, so
    // multiplying by the iteration count gives the total.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytesRead));
}
BENCHMARK(BM_ListAll)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state)
{
    const Folder& f = folder();
    std::size_t bytesRead = 0;
    // Assigning inside DoNotOptimize keeps the read from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(bytesRead = plainRead(f));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytesRead));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

ZIRRAK_BENCHMARK_MAIN()
