#include "platform/draw/glyph_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_font.h"
#include "tests/support/test_support.h"

using namespace Outline;

namespace {

using TestFont::OutlinePoint;

constexpr bool off = false;
// With the em at the font's 1024 units and the rectangle's top-left at the origin, the
// baseline of a near-aligned line sits at the ascender.
constexpr float kBaseline = 800;

// A point in font units (y up) and the type its path point must have.
struct Expected {
    float x;
    float y;
    BYTE type;
};

TestFont::Font OutlineFont(bool cff)
{
    TestFont::Font font;
    font.cff = cff;
    const TestFont::Contour box = {{0, 0}, {500, 0}, {500, 700}, {0, 700}};
    const TestFont::Contour triangle = {{100, 0}, {300, 0}, {200, 400}};
    if (cff) {
        font.glyphs = {
            {0, 500, {box}},
            {U'A', 400, {{{0, 0}, {400, 0}, {400, 100, off}, {300, 200, off}, {200, 200}, {0, 200}}}},
            {U'B', 400, {{{0, 0}, {400, 0}, {400, 400, off}, {0, 400, off}, {0, 0}}}},
        };
        return font;
    }
    font.glyphs = {
        { 0, 500, { box } },
        { U'A', 400, { triangle } },
        { U'B', 400, { { { 0, 0 }, { 200, 0, off }, { 200, 200 }, { 0, 200, off } } } },
        { U'C', 400, { { { 0, 0, off }, { 200, 0, off }, { 200, 200, off }, { 0, 200, off } } } },
        { U'D', 400, { { { 50, 50 } }, triangle } },
        { U'E', 400, { { { 0, 0 }, { 300, 0 }, { 300, 300, off }, { 0, 300 } } } },
        { U'F', 400, { { { 0, 0 }, { 101, 0, off }, { 201, 101, off }, { 201, 201 } } } },
    };
    return font;
}

class GlyphOutline : public ::testing::Test {
protected:
    FontFamily Family(bool cff)
    {
        const std::string bytes = TestFont::Build(OutlineFont(cff));
        const CString path = Text(m_folder.Write(cff ? "cubic.otf" : "quadratic.ttf", bytes).string());
        PrivateFontCollection collection;
        EXPECT_TRUE(collection.AddFontFile(path));
        return collection.GetFamilyCount() ? collection.GetFamilies().front() : FontFamily();
    }

    static GraphicsPath Outline(const FontFamily& family, const std::u16string& text, float emSize = 1024,
                                RectF layout = {0, 0, 1000, 1000}, StringFormat format = {})
    {
        GraphicsPath path;
        EXPECT_TRUE(
            AddPathString(path, text.data(), int(text.size()), family, FontStyleRegular, emSize, layout, format));
        return path;
    }

    static void ExpectPath(const GraphicsPath& path, const std::vector<Expected>& expected, float dx = 0)
    {
        ASSERT_EQ(path.GetPointCount(), int(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(path.GetPathPoints()[i].X, expected[i].x + dx, 1e-3) << "point " << i;
            EXPECT_NEAR(path.GetPathPoints()[i].Y, kBaseline - expected[i].y, 1e-3) << "point " << i;
            EXPECT_EQ(int(path.GetPathTypes()[i]), int(expected[i].type)) << "point " << i;
        }
    }

    TempFolder m_folder;
};

constexpr BYTE S = PathPointTypeStart;
constexpr BYTE L = PathPointTypeLine;
constexpr BYTE C = PathPointTypeBezier;
constexpr BYTE Z = PathPointTypeCloseSubpath;
constexpr float third = 200.0f / 3;
constexpr float twoThirds = 400.0f / 3;

TEST_F(GlyphOutline, QuadraticContoursBecomeClosedFiguresOfLinesAndExactCubics)
{
    const struct {
        char16_t ch;
        std::vector<Expected> points;
    } cases[] = {
        // The line back to the start is left out; the last point closes the figure.
        { u'A', { { 100, 0, S }, { 300, 0, L }, { 200, 400, L | Z } } },
        // A contour that closes with a curve ends on its start point.
        { u'B',
            { { 0, 0, S }, { twoThirds, 0, C }, { 200, third, C }, { 200, 200, C }, { third, 200, C },
                { 0, twoThirds, C }, { 0, 0, C | Z } } },
        // Off-curve points only: the figure starts between the last and the first.
        { u'C',
            { { 0, 100, S }, { 0, 100 - third, C }, { 100 - third, 0, C }, { 100, 0, C }, { 100 + third, 0, C },
                { 200, 100 - third, C }, { 200, 100, C }, { 200, 100 + third, C }, { 100 + third, 200, C },
                { 100, 200, C }, { 100 - third, 200, C }, { 0, 100 + third, C }, { 0, 100, C | Z } } },
        // A contour of a single point draws nothing.
        { u'D', { { 100, 0, S }, { 300, 0, L }, { 200, 400, L | Z } } },
        { u'E', { { 0, 0, S }, { 300, 0, L }, { 300, 200, C }, { 200, 300, C }, { 0, 300, C | Z } } },
        // Between two off-curve points the curve passes their exact midpoint (151, 50.5), not
        // one halved in whole font units.
        { u'F',
            { { 0, 0, S }, { 202.0f / 3, 0, C }, { 151 - 100.0f / 3, 50.5f - 101.0f / 3, C }, { 151, 50.5f, C },
                { 151 + 100.0f / 3, 50.5f + 101.0f / 3, C }, { 201, 201 - 200.0f / 3, C }, { 201, 201, C | Z } } },
    };
    const FontFamily family = Family(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(char(c.ch));
        ExpectPath(Outline(family, std::u16string(1, c.ch)), c.points);
    }
}

TEST_F(GlyphOutline, CubicContoursPassThrough)
{
    const struct {
        char16_t ch;
        std::vector<Expected> points;
    } cases[] = {
        {u'A', {{0, 0, S}, {400, 0, L}, {400, 100, C}, {300, 200, C}, {200, 200, C}, {0, 200, L | Z}}},
        {u'B', {{0, 0, S}, {400, 0, L}, {400, 400, C}, {0, 400, C}, {0, 0, C | Z}}},
    };
    const FontFamily family = Family(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(char(c.ch));
        ExpectPath(Outline(family, std::u16string(1, c.ch)), c.points);
    }
}

TEST_F(GlyphOutline, TheLineIsAlignedInTheRectangleOnWholePixels)
{
    const struct {
        StringAlignment alignment;
        StringAlignment lineAlignment;
        RectF layout;
        float emSize;
        PointF apex;  // the triangle's top, (200, 400) in font units
    } cases[] = {
        {StringAlignment::Near, StringAlignment::Near, {0, 0, 1000, 1000}, 1024, {200, 400}},
        {StringAlignment::Near, StringAlignment::Near, {10, 20, 1000, 1000}, 1024, {210, 420}},
        // Across: (1000 - 400) / 2. Down: the baseline at (1000 - 1024) / 2 + 800.
        {StringAlignment::Center, StringAlignment::Center, {0, 0, 1000, 1000}, 1024, {500, 388}},
        {StringAlignment::Far, StringAlignment::Far, {0, 0, 1000, 1000}, 1024, {800, 376}},
        // Half the size: the pen at 400 and the baseline at (1000 - 512) / 2 + 400, rounded.
        {StringAlignment::Center, StringAlignment::Center, {0, 0, 1000, 1000}, 512, {500, 444}},
        {StringAlignment::Center, StringAlignment::Near, {0, 0, 999, 1000}, 1024, {500, 400}},
    };
    const FontFamily family = Family(false);
    for (const auto& c : cases) {
        StringFormat format;
        format.SetAlignment(c.alignment);
        format.SetLineAlignment(c.lineAlignment);
        const GraphicsPath path = Outline(family, u"A", c.emSize, c.layout, format);
        ASSERT_EQ(path.GetPointCount(), 3);
        EXPECT_FLOAT_EQ(path.GetPathPoints()[2].X, c.apex.X) << c.emSize << " " << c.layout.Width;
        EXPECT_FLOAT_EQ(path.GetPathPoints()[2].Y, c.apex.Y) << c.emSize << " " << c.layout.Width;
    }
}

TEST_F(GlyphOutline, CharactersFollowOneAnotherAndControlCharactersDrawNothing)
{
    const FontFamily family = Family(false);
    const std::vector<Expected> triangle = {{100, 0, S}, {300, 0, L}, {200, 400, L | Z}};
    const std::vector<Expected> box = {{0, 0, S}, {500, 0, L}, {500, 700, L}, {0, 700, L | Z}};

    for (const char16_t* text : {u"AA", u"A\u0001A"}) {
        const GraphicsPath path = Outline(family, text);
        ASSERT_EQ(path.GetPointCount(), 6);
        EXPECT_FLOAT_EQ(path.GetPathPoints()[3].X, 500);
        EXPECT_EQ(int(path.GetPathTypes()[3]), int(S));
    }
    // The missing glyph has an outline, yet control characters take none of it.
    for (const char16_t ch : {u'\0', u'\u0001', u'\u001f'})
        EXPECT_EQ(Outline(family, std::u16string(1, ch)).GetPointCount(), 0) << int(ch);
    ExpectPath(Outline(family, u"Z"), box);
    // A surrogate pair is one character.
    ExpectPath(Outline(family, u"\U0001F600"), box);
    ExpectPath(Outline(family, std::u16string(1, u'\xD83D')), box);
}

// A font whose "A" nests `levels` composites, each of `fanOut` references to the one below,
// over a leaf of `leaf` contours (none, one triangle or more), the second reference to the leaf
// moved by 400 units.
std::string CompositeFont(int levels, long fanOut, std::vector<TestFont::Contour> leaf)
{
    TestFont::Font font;
    font.glyphs = { { 0, 500, { { { 0, 0 }, { 500, 0 }, { 500, 700 }, { 0, 700 } } } }, { 0, 400, std::move(leaf) } };
    for (int level = 1; level <= levels; ++level) {
        TestFont::Glyph glyph { level == levels ? U'A' : 0, 400, {} };
        for (long i = 0; i < fanOut; ++i)
            glyph.components.push_back({ int(font.glyphs.size()) - 1, level == 1 && i == 1 ? 400 : 0, 0 });
        font.glyphs.push_back(glyph);
    }
    return TestFont::Build(font);
}

// `count` triangles side by side, each its own contour.
std::vector<TestFont::Contour> Triangles(int count)
{
    std::vector<TestFont::Contour> contours;
    for (int i = 0; i < count; ++i)
        contours.push_back({ { 100 + i, 0 }, { 300 + i, 0 }, { 200 + i, 400 } });
    return contours;
}

// One contour of `count` points on a circle.
std::vector<TestFont::Contour> Ring(int count)
{
    TestFont::Contour ring;
    for (int i = 0; i < count; ++i) {
        const double angle = 6.283185307179586 * i / count;
        ring.push_back({ int(200 + 190 * std::cos(angle)), int(200 + 190 * std::sin(angle)) });
    }
    return { ring };
}

// How much more memory than before the process held at its peak during `work`, in bytes; -1
// where the peak cannot be reset.
template <class Work> long PeakGrowth(Work work)
{
    auto statusField = [](const char* field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field, 0) == 0)
                return std::stol(line.substr(std::strlen(field))) * 1024;
        return -1L;
    };
    if (!(std::ofstream("/proc/self/clear_refs") << "5"))
        return -1;
    const long before = statusField("VmRSS:");
    work();
    return statusField("VmHWM:") - before;
}

// Composites are followed as FreeType expands them, up to the limits of glyph_outline.h; a glyph
// past any of them draws nothing, measured without being expanded: fonts built to explode (8
// levels of 8 components take 915 MB as FreeType expands them) cost neither time nor memory.
TEST_F(GlyphOutline, CompositesAreFollowedWithinTheLimitsAndAGlyphPastThemDrawsNothing)
{
    const struct {
        const char* what;
        int levels;
        long fanOut;
        std::vector<TestFont::Contour> leaf;
        long points; // in the path; 0: nothing drawn
    } cases[] = {
        { "two triangles side by side", 1, 2, Triangles(1), 6 },
        { "the deepest nesting", kMaxCompositeDepth, 1, Triangles(1), 3 },
        { "nested one level deeper", kMaxCompositeDepth + 1, 1, Triangles(1), 0 },
        { "8 levels of 8 empty glyphs", 8, 8, {}, 0 },
        { "8 levels of 8 triangles", 8, 8, Triangles(1), 0 },
        { "9 levels of 8 triangles", 9, 8, Triangles(1), 0 },
        { "the most components", 1, kMaxGlyphComponents, Triangles(1), 3 * kMaxGlyphComponents },
        { "more components", 1, kMaxGlyphComponents + 1, Triangles(1), 0 },
        { "more components, all empty", 3, 17, {}, 0 },
        { "the most points", 1, 32, Ring(1000), 32 * 1000 },
        { "more points", 1, 33, Ring(1000), 0 },
        { "the most contours", 1, 8192 / 64, Triangles(64), 3 * 8192 },
        { "more contours", 1, 8192 / 64 + 1, Triangles(64), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = std::string(c.what) + ".ttf";
        PrivateFontCollection collection;
        ASSERT_TRUE(
            collection.AddFontFile(Text(m_folder.Write(file, CompositeFont(c.levels, c.fanOut, c.leaf)).string())));
        const FontFamily family = collection.GetFamilies().front();
        long points = -1;
        const long growth = PeakGrowth([&] { points = Outline(family, u"A").GetPointCount(); });
        EXPECT_EQ(points, c.points);
        // What is drawn FreeType expands, and the sanitizers' quarantine keeps what it frees.
        if (growth >= 0 && c.points == 0) {
            EXPECT_LT(growth, 50L << 20);
        }
    }
    // A composite within itself is no outline.
    TestFont::Font font;
    font.glyphs = { { 0, 500, {} }, { U'A', 400, {}, { { 1 } } } };
    PrivateFontCollection collection;
    ASSERT_TRUE(collection.AddFontFile(Text(m_folder.Write("itself.ttf", TestFont::Build(font)).string())));
    EXPECT_EQ(Outline(collection.GetFamilies().front(), u"A").GetPointCount(), 0);
}

TEST_F(GlyphOutline, AnInvalidFamilyLeavesThePathAsItWas)
{
    GraphicsPath path;
    path.AddPoint({1, 1}, S);
    EXPECT_FALSE(AddPathString(path, u"A", 1, FontFamily(), FontStyleRegular, 1024, {0, 0, 1000, 1000}, {}));
    EXPECT_EQ(path.GetPointCount(), 1);
    const FontFamily family = Family(false);
    EXPECT_TRUE(AddPathString(path, u"A", 0, family, FontStyleRegular, 1024, {0, 0, 1000, 1000}, {}));
    EXPECT_TRUE(AddPathString(path, nullptr, 1, family, FontStyleRegular, 1024, {0, 0, 1000, 1000}, {}));
    EXPECT_EQ(path.GetPointCount(), 1);
}

}  // namespace
