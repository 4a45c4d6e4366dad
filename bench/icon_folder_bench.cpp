// The markup of an object whose icon font is known only through its map, with 10,000 other files
// in the icon font's folder, against the same with none. Each iteration makes the markup once of
// each, so that the ratio, crowded over plain, comes from the same moment of a shared machine;
// the anchor is 1.2. Run for medians:
//   build/bench/icon_folder_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "core/quorvel_extension.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kOtherFiles = 10000;

void UseLibrary(CQuorvelExtension& object, const CustomIconLibrary& library)
{
    object.SetFontLibraryFolder(library.Text(), u"");
    object.m_iconFont = kCustomIconFont;
    object.m_playIcon = u"Play Arrow";
    object.m_pauseIcon = u"Pause";
    object.m_prevIcon = u"Skip Previous";
    object.m_nextIcon = u"Skip Next";
}

double SecondsOfGetHtml(CQuorvelExtension& object)
{
    const auto start = std::chrono::steady_clock::now();
    const CString html = object.GetHtml(u"");
    benchmark::DoNotOptimize(html.GetLength());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void GetHtmlInACrowdedFolder(benchmark::State& state)
{
    const std::string map = ReadFile(MaterialIconsMapPath());
    const CustomIconLibrary plain(map), crowded(map);
    for (int i = 0; i < kOtherFiles; ++i)
        std::ofstream(crowded.FontPath().parent_path() / ("other" + std::to_string(i) + ".txt")) << i;
    WaitUntilKeepable(crowded.FontPath().parent_path());
    CQuorvelExtension plainObject, crowdedObject;
    UseLibrary(plainObject, plain);
    UseLibrary(crowdedObject, crowded);
    if (plainObject.GetIconSVG(u"Pause").IsEmpty() || crowdedObject.GetHtml(u"") != plainObject.GetHtml(u"")) {
        state.SkipWithError("no icons: is the font library built?");
        return;
    }
    double plainSeconds = 0, crowdedSeconds = 0;
    for (auto _ : state) {
        const double seconds = SecondsOfGetHtml(crowdedObject);
        crowdedSeconds += seconds;
        plainSeconds += SecondsOfGetHtml(plainObject);
        state.SetIterationTime(seconds);
    }
    state.counters["plain_us"] = benchmark::Counter(plainSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = crowdedSeconds / plainSeconds;
}

} // namespace

BENCHMARK(GetHtmlInACrowdedFolder)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
