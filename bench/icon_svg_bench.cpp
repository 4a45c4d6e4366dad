// The four SVG control icons: the default object's, Font Awesome glyphs from its built-in table,
// and those of an icon font known only through its map (the Material Icons font under another
// name with its 932-icon map). Against the same glyph work done with FreeType by a program of its
// own: the face kept open, each glyph loaded without hinting, its conics raised to cubics, scaled
// to an em of 1024, moved to the origin, centred in the 1024 box and written as SVG path text;
// FreeTypeCheckingIdentity also looks at the font file's identity before each glyph, as each
// GetIconSVG call does before it uses the face it kept. IdentityCheck is that look alone. Each
// GetIconSvg benchmark's ratio counter is its time over FreeTypeCheckingIdentity's, measured in the
// same iterations. Run for medians:
//   build/bench/icon_svg_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/quorvel_extension.h"
#include "platform/base/file_reuse.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

std::filesystem::path FontsFolder() { return BuildFolder() / "fonts"; }

// A glyph's outline as a path of points and kinds, in pixels of an em of 1024, y down.
struct GlyphPath {
    enum Kind : char { kMove, kLine, kCubic };
    struct Point {
        double x, y;
        Kind kind;
    };
    std::vector<Point> points;
    double scale = 1;
    FT_Vector current {};

    void Add(const FT_Vector& to, Kind kind) { points.push_back({ to.x * scale, -to.y * scale, kind }); }
};

int MoveTo(const FT_Vector* to, void* user)
{
    auto& path = *static_cast<GlyphPath*>(user);
    path.Add(*to, GlyphPath::kMove);
    path.current = *to;
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto& path = *static_cast<GlyphPath*>(user);
    path.Add(*to, GlyphPath::kLine);
    path.current = *to;
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    auto& path = *static_cast<GlyphPath*>(user);
    path.Add(*control1, GlyphPath::kCubic);
    path.Add(*control2, GlyphPath::kCubic);
    path.Add(*to, GlyphPath::kCubic);
    path.current = *to;
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    const FT_Vector from = static_cast<GlyphPath*>(user)->current;
    const FT_Vector control1 { from.x + 2 * (control->x - from.x) / 3, from.y + 2 * (control->y - from.y) / 3 };
    const FT_Vector control2 { to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3 };
    return CubicTo(&control1, &control2, to, user);
}

const FT_Outline_Funcs kWalk = { MoveTo, LineTo, ConicTo, CubicTo, 0, 0 };

void AppendNumber(std::string& text, long value)
{
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The SVG path data of the glyph, as GetIconSVG writes it.
std::string GlyphSvg(FT_Face face, FT_ULong codePoint)
{
    std::string text;
    if (FT_Load_Glyph(
            face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)
        != 0)
        return text;
    GlyphPath path;
    path.scale = 1024.0 / face->units_per_EM;
    FT_Outline_Decompose(&face->glyph->outline, &kWalk, &path);
    if (path.points.empty())
        return text;
    double minX = path.points[0].x, minY = path.points[0].y, maxX = minX, maxY = minY;
    for (const GlyphPath::Point& point : path.points) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    const double width = maxX - minX, height = maxY - minY;
    const double dx = width < 1024 ? (1024 - width) / 2 : 0, dy = width < 1024 ? (1024 - height) / 2 : 0;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        const GlyphPath::Point& point = path.points[i];
        if (i)
            text += ' ';
        if (point.kind == GlyphPath::kMove && i)
            text += "Z ";
        if (point.kind == GlyphPath::kCubic && (i % 3) == 0)
            text += ", ";
        text += point.kind == GlyphPath::kMove ? "M" : point.kind == GlyphPath::kLine ? "L" : "C";
        AppendNumber(text, std::lround(point.x - minX + dx));
        text += ' ';
        AppendNumber(text, std::lround(point.y - minY + dy));
    }
    return text;
}

// The glyph work of four icons of one font file, done with FreeType alone.
class FreeTypeIcons {
public:
    FreeTypeIcons(const std::string& file, const FT_ULong (&codes)[4])
        : m_file(file)
        , m_codes(codes)
    {
        if (FT_Init_FreeType(&m_library) != 0 || FT_New_Face(m_library, file.c_str(), 0, &m_face) != 0)
            m_face = nullptr;
    }
    ~FreeTypeIcons()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    bool IsOpen() const { return m_face != nullptr; }

    // `checkIdentity`: the font file's identity is looked at before each glyph.
    void Run(bool checkIdentity) const
    {
        for (const FT_ULong code : m_codes) {
            if (checkIdentity)
                benchmark::DoNotOptimize(RegularFileIdentity(m_file));
            const std::string svg = GlyphSvg(m_face, code);
            benchmark::DoNotOptimize(svg.size());
        }
    }

private:
    std::string m_file;
    const FT_ULong (&m_codes)[4];
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

template <class Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The four control icons, one after another, against the same glyphs' work with FreeType, checking
// the font file's identity as often.
void Measure(benchmark::State& state, const CQuorvelExtension& object, const CString (&icons)[4],
    const std::string& fontFile, const FT_ULong (&codes)[4])
{
    const FreeTypeIcons baseline(fontFile, codes);
    for (const CString& icon : icons)
        if (object.GetIconSVG(icon).IsEmpty() || !baseline.IsOpen()) {
            state.SkipWithError("no outline: is the font library built?");
            return;
        }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            for (const CString& icon : icons) {
                const CString svg = object.GetIconSVG(icon);
                benchmark::DoNotOptimize(svg.GetLength());
            }
        });
        ours += seconds;
        theirs += Seconds([&] { baseline.Run(true); });
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = ours / theirs;
}

// Play, pause, step-backward and step-forward; play arrow, pause, skip previous and skip next.
constexpr FT_ULong kFontAwesomeGlyphs[] = { 0xF04B, 0xF04C, 0xF048, 0xF051 };
constexpr FT_ULong kMaterialGlyphs[] = { 0xE037, 0xE034, 0xE045, 0xE044 };

void GetIconSvg(benchmark::State& state)
{
    CQuorvelExtension object;
    object.SetFontLibraryFolder(
        Text((FontsFolder() / "library").string() + "/"), Text((FontsFolder() / "fontawesome").string() + "/"));
    const CString icons[] = { object.m_playIcon, object.m_pauseIcon, object.m_prevIcon, object.m_nextIcon };
    Measure(state, object, icons, (FontsFolder() / "fontawesome/fontawesome-webfont.ttf").string(), kFontAwesomeGlyphs);
}

void GetIconSvgCustomFont(benchmark::State& state)
{
    const CustomIconLibrary library(ReadFile(MaterialIconsMapPath()));
    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), Text((FontsFolder() / "fontawesome").string() + "/"));
    object.m_iconFont = kCustomIconFont;
    const CString icons[] = { u"Play Arrow", u"Pause", u"Skip Previous", u"Skip Next" };
    Measure(state, object, icons, library.FontPath().string(), kMaterialGlyphs);
}

// What every call must do before it may use the face it kept: look at the font file's identity.
void IdentityCheck(benchmark::State& state)
{
    const std::string file = (FontsFolder() / "fontawesome/fontawesome-webfont.ttf").string();
    for (auto _ : state)
        for (int icon = 0; icon < 4; ++icon)
            benchmark::DoNotOptimize(RegularFileIdentity(file));
}

// `checkIdentity`: the font file's identity is looked at before each glyph.
void FreeType(benchmark::State& state, bool checkIdentity)
{
    const FreeTypeIcons icons((FontsFolder() / "fontawesome/fontawesome-webfont.ttf").string(), kFontAwesomeGlyphs);
    if (!icons.IsOpen()) {
        state.SkipWithError("the font file did not open");
        return;
    }
    for (auto _ : state)
        icons.Run(checkIdentity);
}

} // namespace

BENCHMARK(GetIconSvg)->Name("GetIconSvg/FontAwesome")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(GetIconSvgCustomFont)->Name("GetIconSvg/CustomFontMap932")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(IdentityCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FreeType, FaceKeptOpen, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FreeType, CheckingIdentity, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
