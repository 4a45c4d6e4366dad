// The markup of an object, four SVG icons made on every call: with the default font library
// (Font Awesome, from its built-in table), and with an icon font known only through its map file,
// against what reading that map costs once. The custom font is the Material Icons font under
// another name with the Material Icons map (932 icons) or a generated one of 50,000; its icons
// are named as in the map. ChangedMap gives the map file a new modification time before every
// call, so that nothing read before can serve. Run for medians:
//   build/bench/markup_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "core/quorvel_extension.h"
#include "icons/icon_map_document.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

void UseDefaultLibrary(CQuorvelExtension& object)
{
    object.SetFontLibraryFolder(Text((BuildFolder() / "fonts/library").string() + "/"),
                                Text((BuildFolder() / "fonts/fontawesome").string() + "/"));
}

void GetHtml(benchmark::State& state)
{
    CQuorvelExtension object;
    UseDefaultLibrary(object);
    if (object.GetIconSVG(u"play").IsEmpty()) {
        state.SkipWithError("no Font Awesome font in the build folder");
        return;
    }
    for (auto _ : state) {
        const CString html = object.GetHtml(u"");
        benchmark::DoNotOptimize(html.GetLength());
    }
}

// 0 icons: the Material Icons map.
const CustomIconLibrary& Library(int icons)
{
    static std::unique_ptr<CustomIconLibrary> material, generated;
    std::unique_ptr<CustomIconLibrary>& library = icons ? generated : material;
    if (!library)
        library
            = std::make_unique<CustomIconLibrary>(icons ? GenerateIconMap(icons) : ReadFile(MaterialIconsMapPath()));
    return *library;
}

void Touch(const std::filesystem::path& file)
{
    static long tick = 0;
    const timespec times[2] = { { 1000000000 + ++tick, 0 }, { 1000000000 + tick, 0 } };
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

void GetHtmlCustomFont(benchmark::State& state, int icons, bool mapChanged)
{
    const CustomIconLibrary& library = Library(icons);
    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), u"");
    object.m_iconFont = kCustomIconFont;
    object.m_prevIcon = u"Skip Previous";
    object.m_playIcon = u"Play Arrow";
    object.m_pauseIcon = u"Pause";
    object.m_nextIcon = u"Skip Next";
    if (object.GetIconSVGGlyph(object.m_playIcon) == CString(u'\xF100')) {
        state.SkipWithError("the custom font's map did not name the play icon");
        return;
    }
    for (auto _ : state) {
        if (mapChanged) {
            state.PauseTiming();
            Touch(library.MapPath());
            state.ResumeTiming();
        }
        const CString html = object.GetHtml(u"");
        benchmark::DoNotOptimize(html.GetLength());
    }
}

void LoadFile(benchmark::State& state, int icons)
{
    const CString path = Text(Library(icons).MapPath().string());
    for (auto _ : state) {
        CIconMapDocument document;
        if (document.LoadFile(path) != CIconMapDocument::kOk) {
            state.SkipWithError("the map did not load");
            break;
        }
        benchmark::DoNotOptimize(document.GetRoot());
    }
}

}  // namespace

BENCHMARK(GetHtml)->Name("GetHtml/Default")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadFile, Map932, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetHtmlCustomFont, Map932, 0, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetHtmlCustomFont, Map932ChangedMap, 0, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadFile, Map50000, 50000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetHtmlCustomFont, Map50000, 50000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetHtmlCustomFont, Map50000ChangedMap, 50000, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
