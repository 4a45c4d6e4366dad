// The markup of a default object with the default font library: four SVG icons made from the
// Font Awesome font on every call.
#include <benchmark/benchmark.h>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

void GetHtml(benchmark::State& state)
{
    CQuorvelExtension object;
    object.SetFontLibraryFolder(Text((BuildFolder() / "fonts/library").string() + "/"),
                                Text((BuildFolder() / "fonts/fontawesome").string() + "/"));
    if (object.GetIconSVG(u"play").IsEmpty()) {
        state.SkipWithError("no Font Awesome font in the build folder");
        return;
    }
    for (auto _ : state) {
        const CString html = object.GetHtml(u"");
        benchmark::DoNotOptimize(html.GetLength());
    }
}

}  // namespace

BENCHMARK(GetHtml)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
