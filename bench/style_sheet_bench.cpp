// Building the style sheet of a default object.
#include <benchmark/benchmark.h>

#include "core/quorvel_extension.h"

namespace {

void GetCss(benchmark::State& state)
{
    CQuorvelExtension object;
    for (auto _ : state) {
        const CString css = object.GetCSS();
        benchmark::DoNotOptimize(css.GetLength());
    }
}

}  // namespace

BENCHMARK(GetCss)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
