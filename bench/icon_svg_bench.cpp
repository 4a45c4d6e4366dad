// The four SVG control icons: the default object's, Font Awesome glyphs from its built-in table,
// and those of an icon font known only through its map (the Material Icons font under another
// name with its 932-icon map). Against the bare FreeType work for the same four glyphs: with the
// face kept open, loading each glyph and walking its outline; and, as every call did before,
// opening the font file, setting the size, loading the glyph, walking its outline and closing the
// file again. IdentityCheck is the look at the font file that each call makes before it uses the
// face it kept. Run for medians:
//   build/bench/icon_svg_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>

#include "core/quorvel_extension.h"
#include "platform/base/file_reuse.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

std::filesystem::path FontsFolder() { return BuildFolder() / "fonts"; }

// The four control icons, one after another.
void Measure(benchmark::State& state, const CQuorvelExtension& object, const CString (&icons)[4])
{
    for (const CString& icon : icons)
        if (object.GetIconSVG(icon).IsEmpty()) {
            state.SkipWithError("no outline: is the font library built?");
            return;
        }
    for (auto _ : state)
        for (const CString& icon : icons) {
            const CString svg = object.GetIconSVG(icon);
            benchmark::DoNotOptimize(svg.GetLength());
        }
}

void GetIconSvg(benchmark::State& state)
{
    CQuorvelExtension object;
    object.SetFontLibraryFolder(Text((FontsFolder() / "library").string() + "/"),
                                Text((FontsFolder() / "fontawesome").string() + "/"));
    const CString icons[] = { object.m_playIcon, object.m_pauseIcon, object.m_prevIcon, object.m_nextIcon };
    Measure(state, object, icons);
}

void GetIconSvgCustomFont(benchmark::State& state)
{
    const CustomIconLibrary library(ReadFile(MaterialIconsMapPath()));
    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), Text((FontsFolder() / "fontawesome").string() + "/"));
    object.m_iconFont = kCustomIconFont;
    const CString icons[] = { u"Play Arrow", u"Pause", u"Skip Previous", u"Skip Next" };
    Measure(state, object, icons);
}

// What every call must do before it may use the face it kept: look at the font file's identity.
void IdentityCheck(benchmark::State& state)
{
    const std::string file = (FontsFolder() / "fontawesome/fontawesome-webfont.ttf").string();
    for (auto _ : state)
        for (int icon = 0; icon < 4; ++icon)
            benchmark::DoNotOptimize(RegularFileIdentity(file));
}

int CountPoint(const FT_Vector*, void* user)
{
    ++*static_cast<int*>(user);
    return 0;
}
int CountConic(const FT_Vector*, const FT_Vector*, void* user) { return CountPoint(nullptr, user); }
int CountCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) { return CountPoint(nullptr, user); }

// Play, pause, step-backward and step-forward.
constexpr FT_ULong kDefaultGlyphs[] = { 0xF04B, 0xF04C, 0xF048, 0xF051 };

const FT_Outline_Funcs kWalk = { CountPoint, CountPoint, CountConic, CountCubic, 0, 0 };

void WalkGlyph(FT_Face face, FT_ULong codePoint)
{
    FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    int segments = 0;
    FT_Outline_Decompose(&face->glyph->outline, &kWalk, &segments);
    benchmark::DoNotOptimize(segments);
}

// `keepOpen`: the face is opened once; else for every glyph, as every call did before.
void FreeType(benchmark::State& state, bool keepOpen)
{
    const std::string file = (FontsFolder() / "fontawesome/fontawesome-webfont.ttf").string();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType did not start");
        return;
    }
    FT_Face face = nullptr;
    for (auto _ : state) {
        for (const FT_ULong codePoint : kDefaultGlyphs) {
            if (!face) {
                if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
                    state.SkipWithError("the font file did not open");
                    break;
                }
                FT_Set_Pixel_Sizes(face, 0, 1024);
            }
            WalkGlyph(face, codePoint);
            if (!keepOpen) {
                FT_Done_Face(face);
                face = nullptr;
            }
        }
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace

BENCHMARK(GetIconSvg)->Name("GetIconSvg/FontAwesome")->Unit(benchmark::kMicrosecond);
BENCHMARK(GetIconSvgCustomFont)->Name("GetIconSvg/CustomFontMap932")->Unit(benchmark::kMicrosecond);
BENCHMARK(IdentityCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FreeType, FaceKeptOpen, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FreeType, FaceOpenedEveryCall, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
