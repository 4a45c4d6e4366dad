// One SVG icon of the default object (Font Awesome's play glyph), against the bare FreeType
// work it cannot avoid: opening the font file, setting the size, loading the glyph, walking
// its outline and closing the file again.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

std::filesystem::path FontsFolder() { return BuildFolder() / "fonts"; }

void GetIconSvg(benchmark::State& state)
{
    CQuorvelExtension object;
    object.SetFontLibraryFolder(Text((FontsFolder() / "library").string() + "/"),
                                Text((FontsFolder() / "fontawesome").string() + "/"));
    if (object.GetIconSVG(object.m_playIcon).IsEmpty()) {
        state.SkipWithError("no outline: is the font library built?");
        return;
    }
    for (auto _ : state) {
        const CString svg = object.GetIconSVG(object.m_playIcon);
        benchmark::DoNotOptimize(svg.GetLength());
    }
}

int CountPoint(const FT_Vector*, void* user)
{
    ++*static_cast<int*>(user);
    return 0;
}
int CountConic(const FT_Vector*, const FT_Vector*, void* user) { return CountPoint(nullptr, user); }
int CountCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) { return CountPoint(nullptr, user); }

void FreeTypeBaseline(benchmark::State& state)
{
    const std::string file = (FontsFolder() / "fontawesome/fontawesome-webfont.ttf").string();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType did not start");
        return;
    }
    const FT_Outline_Funcs walk = {CountPoint, CountPoint, CountConic, CountCubic, 0, 0};
    for (auto _ : state) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            state.SkipWithError("the font file did not open");
            break;
        }
        FT_Set_Pixel_Sizes(face, 0, 1024);
        FT_Load_Glyph(face, FT_Get_Char_Index(face, 0xF04B), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        int segments = 0;
        FT_Outline_Decompose(&face->glyph->outline, &walk, &segments);
        benchmark::DoNotOptimize(segments);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

}  // namespace

BENCHMARK(GetIconSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreeTypeBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
