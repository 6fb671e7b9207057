// The help text of one topic from help files of growing size, all of whose lines belong to
// that topic: the time should grow with the file, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/smoke_run.h"
#include "shell/help_text.h"

namespace {

std::string helpFile(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += (i % 4 == 0 ? "01A paragraph of help text, as long as a line of the shipped files.\r\n"
                            : "01\xFC" "a continuation line of that paragraph.\r\n");
    return text;
}

void BM_HelpTopicText(benchmark::State& state)
{
    const std::string text = helpFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(zr::helpTopicText(text, 1));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HelpTopicText)->RangeMultiplier(4)->Range(500, 128000)->Complexity(benchmark::oN);

}  // namespace

ZIRRAK_BENCHMARK_MAIN()
