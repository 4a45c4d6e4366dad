/*
 * Builds a small font in a temporary folder, turns its glyphs into paths and compares points,
 * point types and fill mode. The fixture loads the font into a private collection, and the tests
 * pass its family and a centred format to the path function.
 */
#include "icons/glyph_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_font.h"
#include "tests/support/test_support.h"

using namespace Outline;

namespace Outline {

// GoogleTest finds this by argument-dependent lookup, so it must be in the namespace of Point.
void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.X << ", " << point.Y << ")"; }

}  // namespace Outline

namespace {

// As a point's third value, marks a curve's control point rather than a point on the outline.
constexpr bool off = false;

class GlyphPath : public ::testing::Test {
protected:
    GlyphPath()
    {
        TestFont::Font font;
        font.glyphs = {
            {0, 500, {}},
            {U'A', 400, {{{100, 0}, {300, 0}, {200, 400}}}},
            {U'B', 400, {{{0, 0}, {200, 0, off}, {200, 200}, {0, 200, off}}}},
            // Far to the right of the 1000-pixel layout, and far below it.
            {U'R', 0, {{{1600, 0}, {1700, 0}, {1700, 100}}}},
            {U'U', 0, {{{1600, -1600}, {1700, -1600}, {1700, -1500}}}},
            {U' ', 300, {}},
        };
        m_collection.AddFontFile(Text(m_folder.Write("font.ttf", TestFont::Build(font)).string()));
        m_format.SetAlignment(StringAlignment::Center);
        m_format.SetLineAlignment(StringAlignment::Center);
    }

    FontFamily Family() const { return m_collection.GetFamilies().front(); }

    // Declared before the collection, so the folder is destroyed after the collection that loaded
    // a font from it.
    TempFolder m_folder;
    PrivateFontCollection m_collection;
    StringFormat m_format;
};

TEST_F(GlyphPath, PointsAreWholeAndMovedToTheOriginWithTypesUnchanged)
{
    // Y is flipped and the minima are taken off: A's (100, 0) becomes (0, 400) at size 1024. In
    // the types 0 starts a figure, 1 is a line, 3 a cubic point, and 0x80 is added on the closing
    // point. B's control point at 200 puts the cubic's at two thirds, 133.33, rounded to 133. R
    // starts at 500 + 1600 = 2100, and taking off 1000 leaves 1100.
    const struct {
        char16_t glyph;
        float emSize;
        std::vector<Point> points;
        std::vector<BYTE> types;
    } cases[] = {
        {u'A', 1024, {{0, 400}, {200, 400}, {100, 0}}, {0, 1, 0x81}},
        {u'A', 512, {{0, 200}, {100, 200}, {50, 0}}, {0, 1, 0x81}},
        // The cubic's thirds are rounded.
        {u'B',
         1024,
         {{0, 200}, {133, 200}, {200, 133}, {200, 0}, {67, 0}, {0, 67}, {0, 200}},
         {0, 3, 3, 3, 3, 3, 0x83}},
        // Laid out beyond 2000 pixels: the minima never pass 1000, so the rest of the offset stays.
        {u'R', 1024, {{1100, 100}, {1200, 100}, {1200, 0}}, {0, 1, 0x81}},
        {u'U', 1024, {{1100, 1388}, {1200, 1388}, {1200, 1288}}, {0, 1, 0x81}},
    };
    for (const auto& c : cases) {
        const std::optional<GraphicsPath> path = CreateGlyphPath(c.glyph, Font(Family(), c.emSize), Family(), m_format);
        ASSERT_TRUE(path) << char(c.glyph);
        EXPECT_EQ(path->GetPathPointsI(), c.points) << char(c.glyph) << " " << c.emSize;
        EXPECT_EQ(path->GetPathTypes(), c.types) << char(c.glyph);
        EXPECT_EQ(path->GetFillMode(), FillMode::Winding);
    }
}

TEST_F(GlyphPath, TheOutlineComesFromTheFamilyAndOnlyTheSizeFromTheFont)
{
    // Any valid font will do: the expected points are those of the test font's A.
    const Font systemFont(FontFamily::GenericSansSerif(), 1024);
    ASSERT_TRUE(systemFont.IsValid());
    const std::optional<GraphicsPath> path = CreateGlyphPath(u'A', systemFont, Family(), m_format);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->GetPathPointsI(), (std::vector<Point>{{0, 400}, {200, 400}, {100, 0}}));
}

TEST_F(GlyphPath, GlyphsWithoutPointsGiveNone)
{
    // The space has an entry without contours, and the tab has no entry in the test font.
    for (const char16_t glyph : {u' ', u'\0', u'\u0009'})
        EXPECT_FALSE(CreateGlyphPath(glyph, Font(Family(), 1024), Family(), m_format)) << int(glyph);
    // A default-constructed family gives no path even though the font passed along is usable.
    EXPECT_FALSE(CreateGlyphPath(u'A', Font(Family(), 1024), FontFamily(), m_format));
}

}  // namespace
