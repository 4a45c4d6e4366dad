// The design-view preview, drawn into images and checked on their pixels and on what the
// device context was asked to do.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/quorvel_extension.h"
#include "platform/draw/device_context.h"
#include "platform/draw/font_registry.h"
#include "platform/draw/gdi_objects.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// What the default black background becomes when laid thinly over white; the fill test works
// through the numbers.
constexpr COLORREF kDefaultFill = RGB(230, 230, 230);
constexpr COLORREF kDefaultFrame = RGB(0x88, 0x88, 0x88);

// Near-white text and icons on the grey fill.
bool Bright(COLORREF c)
{
    // The limit lies between the fill at 230 and the icon colour at 254, so smooth glyph edges
    // count only where nearly white. Bare image paper is white too, so this test is of use only
    // inside the box.
    return GetRValue(c) > 240 && GetGValue(c) > 240 && GetBValue(c) > 240;
}

bool Reddish(COLORREF c)
{
    // Greys and white have equal red and green and never pass. The bytes are widened to int before
    // the addition, so adding 60 cannot wrap.
    return GetRValue(c) > GetGValue(c) + 60;
}

// Gives each test a new object with its font folders set, and a way to draw it into an image. The
// fonts are registered once for the whole suite, since the text is drawn with them by family name.
class DesignViewTest : public ::testing::Test {
protected:
    static fs::path Fonts() { return BuildFolder() / "fonts"; }

    // As the host does when it starts: the library's fonts become known by family name.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(RegisterFontFile(Text((Fonts() / "fontawesome" / "fontawesome-webfont.ttf").string())));
        for (const auto& folder : fs::directory_iterator(Fonts() / "library"))
            for (const auto& file : fs::directory_iterator(folder.path()))
                if (file.path().extension() == ".ttf")
                    RegisterFontFile(Text(file.path().string()));
    }

    void SetUp() override
    {
        // Both folders are passed with a closing slash.
        object.SetFontLibraryFolder(Text((Fonts() / "library").string() + "/"),
                                    Text((Fonts() / "fontawesome").string() + "/"));
    }

    // Draws the object into a new image and returns the context, so that a test can look at both
    // the pixels and the recorded texts. The image size is separate from the rectangle, which lets
    // a test see what falls outside the box. The two resolutions can differ, because font heights
    // depend on both.
    Context Render(RECT rect, int width = 300, int height = 300, int resolution = 96, int attributeResolution = 96)
    {
        Context hdc(CreateImageDC(width, height));
        SetDeviceResolution(hdc.get(), resolution);
        SetAttributeResolution(hdc.get(), attributeResolution);
        object.Draw(hdc.get(), &rect);
        return hdc;
    }

    // The three icon places of the default row: previous, play and next, 36 pixels apart.
    static RECT Place(int centre, int top = 256) { return {centre - 18, top, centre + 18, top + 24}; }

    CQuorvelExtension object;
};

TEST_F(DesignViewTest, DefaultObjectIsAGreyFramedBoxWithItsNameAndThreeIcons)
{
    const Context hdc = Render({0, 0, 300, 300});
    // Steps of 13 still reach both corners, since 23 * 13 = 299.
    for (int i = 0; i < 300; i += 13) {
        EXPECT_EQ(GetPixel(hdc.get(), i, 0), kDefaultFrame) << i;
        EXPECT_EQ(GetPixel(hdc.get(), i, 299), kDefaultFrame) << i;
        EXPECT_EQ(GetPixel(hdc.get(), 0, i), kDefaultFrame) << i;
        EXPECT_EQ(GetPixel(hdc.get(), 299, i), kDefaultFrame) << i;
    }
    EXPECT_EQ(GetPixel(hdc.get(), 1, 1), kDefaultFill);
    EXPECT_EQ(GetPixel(hdc.get(), 298, 298), kDefaultFill);
    EXPECT_EQ(GetPixel(hdc.get(), 150, 60), kDefaultFill);

    // The area leaves out the one-pixel frame and stops above the icon row, which starts at 256,
    // so only the name is measured.
    const InkBox name = Ink(hdc.get(), {1, 1, 299, 250}, Bright);
    ASSERT_GT(name.count, 40);
    EXPECT_NEAR(name.CentreX(), 150, 1.5);
    EXPECT_NEAR(name.CentreY(), 150, 2);
    EXPECT_GT(name.right - name.left, 40);  // the whole word, not one letter
    EXPECT_LE(name.bottom - name.top + 1, 13);

    // The row's top is 300 - 20 - 24 = 256: the box's bottom less the controls offset and the icon
    // size.
    for (int centre : {114, 150, 186}) {
        const InkBox icon = Ink(hdc.get(), Place(centre), Bright);
        EXPECT_GT(icon.count, 60) << centre;
        EXPECT_NEAR(icon.CentreX(), centre, 2) << centre;
        EXPECT_GE(icon.top, 256) << centre;
        EXPECT_LT(icon.bottom, 280) << centre;
    }
    // Nothing else is drawn on the lower part of the box.
    EXPECT_EQ(Ink(hdc.get(), {1, 200, 299, 299}, Bright).count,
              Ink(hdc.get(), Place(114), Bright).count + Ink(hdc.get(), Place(150), Bright).count +
                  Ink(hdc.get(), Place(186), Bright).count);

    const auto& texts = GetDrawnTexts(hdc.get());
    // One text for the name and one for each icon, in drawing order: name, play, previous, next.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, u"Marvane");
    EXPECT_EQ(texts[0].format, UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
    EXPECT_EQ(std::u16string(texts[0].font.lfFaceName), u"Arial");
    // A negative height asks for the character height: 10 points at 96 dpi are 10 * 96 / 72 =
    // 13.3, rounded to 13.
    EXPECT_EQ(texts[0].font.lfHeight, -13);
    EXPECT_EQ(texts[0].font.lfWeight, FW_NORMAL);
    EXPECT_EQ(texts[0].font.lfQuality, CLEARTYPE_NATURAL_QUALITY);
    EXPECT_EQ(texts[0].color, RGB(255, 255, 255));
    // Each icon is centred in a rectangle as wide as the box but shifted sideways, so a left edge
    // of -36 puts the centre at 150 - 36 = 114.
    const struct {
        char16_t glyph;
        int left;
    } icons[] = {{0xF04B, 0}, {0xF048, -36}, {0xF051, 36}};
    for (int i = 0; i < 3; ++i) {
        const DrawnText& icon = texts[std::size_t(i) + 1];
        EXPECT_EQ(icon.text, CString(icons[i].glyph)) << i;
        EXPECT_EQ(icon.rect.left, icons[i].left) << i;
        EXPECT_EQ(icon.rect.right, 300 + icons[i].left) << i;
        EXPECT_EQ(icon.rect.top, 256) << i;
        EXPECT_EQ(icon.rect.bottom, 280) << i;
        EXPECT_EQ(icon.format, UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE)) << i;
        EXPECT_EQ(std::u16string(icon.font.lfFaceName), u"FontAwesome") << i;
        EXPECT_EQ(icon.font.lfHeight, 24) << i;
        EXPECT_EQ(icon.font.lfWeight, FW_NORMAL) << i;
        EXPECT_EQ(icon.color, RGB(0xFE, 0xFE, 0xFE)) << i;
    }
}

TEST_F(DesignViewTest, FillIsTheBackgroundLaidThinlyOverWhite)
{
    // The expected channels fit 230 + c * 25 / 255 with the fraction dropped. So 0 gives 230, 102
    // gives 240 and 255 stays 255, while 10 and 11 fall on either side of a step, at 230 and 231,
    // and 254 gives 254.
    const struct {
        COLORREF background;
        COLORREF fill;
    } cases[] = {
        {RGB(0, 0, 0), RGB(230, 230, 230)},
        {RGB(255, 255, 255), RGB(255, 255, 255)},
        {RGB(255, 0, 102), RGB(255, 230, 240)},
        {RGB(10, 11, 254), RGB(230, 231, 254)},
    };
    for (const auto& c : cases) {
        object.m_backgroundColor = c.background;
        // The pixel at 50, 20 lies above both the centred name and the icon row, which starts at
        // 100 - 20 - 24 = 56.
        const Context hdc = Render({0, 0, 100, 100});
        EXPECT_EQ(GetPixel(hdc.get(), 50, 20), c.fill) << std::hex << c.background;
    }
}

TEST_F(DesignViewTest, BorderWidthZeroLeavesNoFrame)
{
    // Without a border the fill must reach the outermost pixels, with no line left in the border
    // colour.
    object.m_borderWidth = 0;
    const Context hdc = Render({0, 0, 300, 300});
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(GetPixel(hdc.get(), i, 0), kDefaultFill) << i;
        ASSERT_EQ(GetPixel(hdc.get(), i, 299), kDefaultFill) << i;
        ASSERT_EQ(GetPixel(hdc.get(), 0, i), kDefaultFill) << i;
        ASSERT_EQ(GetPixel(hdc.get(), 299, i), kDefaultFill) << i;
    }
}

TEST_F(DesignViewTest, WideBorderLiesInsideTheBox)
{
    object.m_borderWidth = 4;
    object.m_borderColor = RGB(10, 20, 30);
    // The box does not start at 0, so that the paper around it can be checked. Its right and
    // bottom edges are exclusive: the frame covers columns 10 to 13 and 106 to 109, and column 110
    // is still white.
    const Context hdc = Render({10, 10, 110, 110}, 120, 120);
    EXPECT_EQ(GetPixel(hdc.get(), 9, 50), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc.get(), 10, 50), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(hdc.get(), 13, 50), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(hdc.get(), 14, 50), kDefaultFill);
    EXPECT_EQ(GetPixel(hdc.get(), 106, 50), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(hdc.get(), 110, 50), RGB(255, 255, 255));
}

// An icon that has no glyph leaves its place empty; the others keep theirs.
TEST_F(DesignViewTest, IconsWithoutGlyphsAreLeftOut)
{
    // The complete row serves as the reference: an icon that stays must match it pixel by pixel,
    // so a missing neighbour may not make the others move up.
    const Context full = Render({0, 0, 300, 300});
    const struct {
        const char* what;
        CString CQuorvelExtension::*icon;
        const char16_t* name;
        int emptyCentre;
    } cases[] = {
        {"empty play icon", &CQuorvelExtension::m_playIcon, u"", 150},
        {"unknown next icon", &CQuorvelExtension::m_nextIcon, u"no-such-icon", 186},
        {"next icon in the wrong case", &CQuorvelExtension::m_nextIcon, u"Step-forward", 186},
        {"empty previous icon", &CQuorvelExtension::m_prevIcon, u"", 114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that an icon removed by one case is back in the next. It
        // needs the fixture's font folders to find its glyphs.
        CQuorvelExtension fresh;
        fresh.m_fontLibraryFolder = object.m_fontLibraryFolder;
        fresh.m_fontAwesomeFolder = object.m_fontAwesomeFolder;
        fresh.*c.icon = c.name;
        Context hdc(CreateImageDC(300, 300));
        const RECT rect = {0, 0, 300, 300};
        fresh.Draw(hdc.get(), &rect);
        // The name and the two remaining icons. The missing one is not even drawn as an empty
        // text.
        EXPECT_EQ(GetDrawnTexts(hdc.get()).size(), 3u);
        for (int centre : {114, 150, 186}) {
            const RECT place = Place(centre);
            const InkBox ink = Ink(hdc.get(), place, Bright);
            if (centre == c.emptyCentre) {
                EXPECT_EQ(ink.count, 0) << centre;
                continue;
            }
            EXPECT_GT(ink.count, 60) << centre;
            for (int y = place.top; y < place.bottom; ++y)
                for (int x = place.left; x < place.right; ++x)
                    ASSERT_EQ(GetPixel(hdc.get(), x, y), GetPixel(full.get(), x, y)) << x << "," << y;
        }
    }
}

TEST_F(DesignViewTest, ReversedRectangleIsDrawnNormalised)
{
    const Context normal = Render({20, 30, 280, 290});
    // Both axes swapped, then only left and right, then only top and bottom; each must give the
    // same image as the ordered rectangle.
    for (const RECT reversed : {RECT{280, 290, 20, 30}, RECT{280, 30, 20, 290}, RECT{20, 290, 280, 30}}) {
        const Context hdc = Render(reversed);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(GetPixel(hdc.get(), x, y), GetPixel(normal.get(), x, y)) << x << "," << y;
    }
}

// An offset larger than the object's height puts the row above the object: Draw clips nothing.
TEST_F(DesignViewTest, LargeOffsetPutsTheIconsAboveTheObject)
{
    // Red, because the row now lies on white paper, where the default near-white icons could not
    // be told apart.
    object.m_iconColor = RGB(200, 0, 0);
    object.m_controlsOffset = 350;
    const Context hdc = Render({0, 300, 300, 600}, 300, 600);
    // This gives 226, so the row ends at 250, still 50 pixels above the box, which starts at 300.
    const int top = 600 - 350 - 24;
    for (int centre : {114, 150, 186}) {
        const InkBox icon = Ink(hdc.get(), Place(centre, top), Reddish);
        EXPECT_GT(icon.count, 60) << centre;
        EXPECT_NEAR(icon.CentreX(), centre, 2) << centre;
    }
    // No red above or below the row shows that the icons were moved and not drawn a second time at
    // the usual place.
    EXPECT_EQ(Ink(hdc.get(), {0, 0, 300, top}, Reddish).count, 0);
    EXPECT_EQ(Ink(hdc.get(), {0, top + 24, 300, 600}, Reddish).count, 0);
    EXPECT_EQ(GetPixel(hdc.get(), 132, top + 12), RGB(255, 255, 255));  // between two icons, off the box
}

TEST_F(DesignViewTest, FontHeightsFollowBothResolutions)
{
    // The name heights fit two rounded steps. Points become pixels at the device resolution, then
    // are scaled by 96 over the attribute resolution: at 120 and 120, 10 * 120 / 72 gives 17, and
    // 17 * 96 / 120 gives 14. Rounding only once would give 13. The icon heights fit a trip
    // through whole points at the attribute resolution: 24 * 72 / 120 gives 14 points, and 14 *
    // 120 / 72 gives 23 pixels.
    const struct {
        int resolution;
        int attributeResolution;
        LONG nameHeight;
        LONG iconHeight;
    } cases[] = {
        {96, 96, -13, 24}, {120, 120, -14, 23}, {144, 144, -13, 24}, {96, 120, -10, 23}, {120, 96, -17, 24},
    };
    for (const auto& c : cases) {
        const Context hdc = Render({0, 0, 300, 300}, 300, 300, c.resolution, c.attributeResolution);
        const auto& texts = GetDrawnTexts(hdc.get());
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].font.lfHeight, c.nameHeight) << c.resolution << "/" << c.attributeResolution;
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(texts[i].font.lfHeight, c.iconHeight) << c.resolution << "/" << c.attributeResolution;
    }
    // The icon cell is drawn at that height: 23 pixels at 120 dpi.
    object.m_iconColor = RGB(200, 0, 0);
    const Context hdc = Render({0, 0, 300, 300}, 300, 300, 120, 120);
    const InkBox play = Ink(hdc.get(), {100, 200, 200, 299}, Reddish);
    EXPECT_GE(play.top, 256);
    EXPECT_LE(play.bottom, 256 + 23);
}

// Draw works on a context that belongs to the caller, so it has to put back the pen, brush, font,
// text colour and background mode it found. The values selected here are unusual ones, so a
// default left behind would be noticed.
TEST_F(DesignViewTest, DeviceContextStateIsRestored)
{
    Context hdc(CreateImageDC(300, 300));
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONT logFont = {};
    logFont.lfHeight = -9;
    HFONT font = CreateFontIndirect(&logFont);
    SelectObject(hdc.get(), pen);
    SelectObject(hdc.get(), brush);
    SelectObject(hdc.get(), font);
    SetTextColor(hdc.get(), RGB(7, 8, 9));
    SetBkMode(hdc.get(), OPAQUE);
    // Runs with and without a frame, since both cases must restore the state. The second pass also
    // starts from what the first one left.
    for (int borderWidth : {1, 0}) {
        object.m_borderWidth = borderWidth;
        const RECT rect = {0, 0, 300, 300};
        object.Draw(hdc.get(), &rect);
        EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_PEN), pen) << borderWidth;
        EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_BRUSH), brush) << borderWidth;
        EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_FONT), font) << borderWidth;
        EXPECT_EQ(GetTextColor(hdc.get()), RGB(7, 8, 9)) << borderWidth;
        EXPECT_EQ(GetBkMode(hdc.get()), OPAQUE) << borderWidth;
        // Only ours: everything Draw selected has been let go again.
        EXPECT_EQ(pen->selections, 1);
        EXPECT_EQ(brush->selections, 1);
        EXPECT_EQ(font->selections, 1);
    }
    // The text was drawn transparently: no white cell behind the name.
    EXPECT_EQ(GetPixel(hdc.get(), 150 - 20, 143), kDefaultFill);
    // The context goes first, because GDI objects must not be deleted while they are still
    // selected into one.
    hdc.reset();
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(DesignViewTest, EachIconFontResolvesItsOwnGlyphsAndFace)
{
    // Each font has its own rule for names. Both spellings of Font Awesome lead to one face;
    // Material Icons takes a name with a space and falls back to 0xE88A for an unknown one;
    // Glyphicons reads e072 as the hexadecimal code; and a font without a map draws the character
    // itself, here Q in lower case.
    const struct {
        const char16_t* iconFont;
        const char16_t* playIcon;
        const char16_t* face;
        char16_t glyph;
    } cases[] = {
        {u"Font Awesome", u"music", u"FontAwesome", 0xF001},
        {u"FontAwesome", u"music", u"FontAwesome", 0xF001},
        {u"Material Icons", u"play arrow", u"Material Icons", 0xE037},
        {u"Material Icons", u"no such icon", u"Material Icons", 0xE88A},
        {u"Glyphicons Halflings", u"e072", u"GLYPHICONS Halflings", 0xE072},
        {u"No Such Font", u"Q", u"No Such Font", u'q'},
    };
    for (const auto& c : cases) {
        object.m_iconFont = c.iconFont;
        object.m_playIcon = c.playIcon;
        // With the other two icons empty, the play icon is the second and last text. The count of
        // 2 also shows that an empty name draws nothing, even in Material Icons, where an unknown
        // name gets a glyph.
        object.m_prevIcon = u"";
        object.m_nextIcon = u"";
        const Context hdc = Render({0, 0, 300, 300});
        const auto& texts = GetDrawnTexts(hdc.get());
        ASSERT_EQ(texts.size(), 2u) << Utf8(c.iconFont);
        EXPECT_EQ(texts[1].text, CString(c.glyph)) << Utf8(c.iconFont);
        EXPECT_EQ(std::u16string(texts[1].font.lfFaceName), c.face) << Utf8(c.iconFont);
    }
}

TEST_F(DesignViewTest, FaceNamesAreCutToTheField)
{
    // lfFaceName holds 32 characters with the closing zero, so 31 of the 40 remain. A longer copy
    // would run past the field or leave it without an end.
    object.m_fontName = CString(u'n', 40);
    object.m_iconFont = CString(u'i', 40);
    object.m_playIcon = u"p";  // a font without a map file draws the printable characters
    const Context hdc = Render({0, 0, 300, 300});
    const auto& texts = GetDrawnTexts(hdc.get());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::u16string(texts.front().font.lfFaceName), std::u16string(31, u'n'));
    EXPECT_EQ(std::u16string(texts.back().font.lfFaceName), std::u16string(31, u'i'));
}

// Settings are used as stored: extreme values draw something or nothing, and never crash.
TEST_F(DesignViewTest, ExtremeSettingsAndRectanglesAreSurvived)
{
    // The first rectangle is wider and higher than an int can express, the second is empty, and
    // the third begins outside the image.
    const RECT rects[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 0, 0}, {-50, -50, 10, 10}};
    const struct {
        // The offset takes the opposite extreme to the sizes, so that sums and differences of the
        // two, as in placing the icon row, are pushed beyond the range of int.
        int value, opposite;
    } extremes[] = {{INT_MIN, INT_MAX}, {-1, 1}, {INT_MAX, INT_MIN}};
    for (const auto& extreme : extremes) {
        object.m_iconSize = extreme.value;
        object.m_controlsOffset = extreme.opposite;
        object.m_fontSize = extreme.value;
        object.m_borderWidth = extreme.value;
        for (const RECT& rect : rects) {
            Context hdc(CreateImageDC(40, 40));
            object.Draw(hdc.get(), &rect);
            // OPAQUE is the mode of a new context, so this checks that the state is restored for
            // these values too.
            EXPECT_EQ(GetBkMode(hdc.get()), OPAQUE);
        }
    }
    // Without a context or a rectangle the call must simply return; with a context but no
    // rectangle, no text may be drawn.
    object.Draw(nullptr, nullptr);
    Context hdc(CreateImageDC(4, 4));
    object.Draw(hdc.get(), nullptr);
    EXPECT_TRUE(GetDrawnTexts(hdc.get()).empty());
}

}  // namespace
