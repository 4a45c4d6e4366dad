// Drawing calls on device contexts: brushes filling and framing, focus rectangles, lines,
// the viewport origin and clipping, memory contexts copied with BitBlt, palettes and the frame
// controls, checked on real pixels.
#include <gtest/gtest.h>

#include "platform/draw/cdc.h"
#include "platform/draw/gui_application.h"
#include "platform/draw/system_metrics.h"
#include "tests/support/ink.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Matches the exact colour only, so blended edge pixels would not count. The right and bottom of
// the box are the last matching pixels, one less than a RECT's edges. The default size covers the
// whole image of the fixture.
InkBox Where(HDC hdc, COLORREF color, int size = 40)
{
    return Ink(hdc, {0, 0, size, size}, [color](COLORREF c) { return c == color; });
}

// The test framework builds a new fixture for each test, so no drawing, clip or origin carries
// over. The tests count on the image starting out white.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    Context m_hdc{CreateImageDC(40, 40)};
};

TEST_F(DrawingTest, BrushesFillAndFrameInsideTheRectangle)
{
    CBrush red(kRed);
    // The right and bottom edges lie outside the fill: columns 5 to 14 and rows 6 to 19 make 10 *
    // 14 = 140 pixels.
    const RECT area = {5, 6, 15, 20};
    FillRect(m_hdc.get(), &area, red);
    InkBox box = Where(m_hdc.get(), kRed);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 14);
    EXPECT_EQ(box.bottom, 19);
    EXPECT_EQ(box.count, 140);

    // A system colour index plus one stands for that colour's brush.
    FillRect(m_hdc.get(), &area, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(GetPixel(m_hdc.get(), 10, 10), GetSysColor(COLOR_BTNFACE));

    CBrush blue(kBlue);
    const RECT frame = {20, 20, 30, 25};
    FrameRect(m_hdc.get(), &frame, blue);
    box = Where(m_hdc.get(), kBlue);
    // The frame is one pixel thick and lies inside the rectangle: two rows of 10, then the 3 rows
    // between them at both sides, 26 in all. Counting the sides at full height would take the
    // corners twice.
    EXPECT_EQ(box.count, 2 * 10 + 2 * 3);
    EXPECT_EQ(GetPixel(m_hdc.get(), 25, 22), kWhite);
    EXPECT_EQ(GetPixel(m_hdc.get(), 29, 24), kBlue);
}

TEST_F(DrawingTest, AFocusRectangleInvertsEveryOtherPixelAndDrawnTwiceVanishes)
{
    const RECT area = {2, 2, 12, 8};
    DrawFocusRect(m_hdc.get(), &area);
    // Inverted white is black, so black marks the touched pixels. The border of a 10 by 6
    // rectangle has 2 * 10 + 2 * 4 = 28 pixels, and every other one makes 14, starting with the
    // top-left corner.
    const InkBox box = Ink(m_hdc.get(), {0, 0, 40, 40}, [](COLORREF c) { return c == RGB(0, 0, 0); });
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 11);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.bottom, 7);
    EXPECT_EQ(box.count, 14);
    EXPECT_EQ(GetPixel(m_hdc.get(), 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(m_hdc.get(), 3, 2), kWhite);
    // Inverting the same pixels again restores them, which lets callers erase the rectangle
    // without saving what was below. It needs the same rectangle both times.
    DrawFocusRect(m_hdc.get(), &area);
    EXPECT_EQ(Ink(m_hdc.get(), {0, 0, 40, 40}, [](COLORREF c) { return c != kWhite; }).count, 0);
}

TEST_F(DrawingTest, ALineLeavesOutItsEndPoint)
{
    CPen pen(PS_SOLID, 1, kRed);
    CDC dc;
    // The CDC only borrows the context that the fixture owns. Detach at the end gives it up, so
    // that the CDC does not delete it as well.
    dc.Attach(m_hdc.get());
    const HGDIOBJ old = dc.SelectObject(&pen);
    dc.MoveTo(3, 5);
    // Columns 3 to 12 are drawn, 10 pixels. Joined lines thus draw their shared point once.
    dc.LineTo(13, 5);
    EXPECT_EQ(Where(m_hdc.get(), kRed).count, 10);
    EXPECT_EQ(GetPixel(m_hdc.get(), 13, 5), kWhite);
    dc.MoveTo(0, 10);
    dc.LineTo(10, 20);
    EXPECT_EQ(GetPixel(m_hdc.get(), 5, 15), kRed);
    EXPECT_EQ(GetPixel(m_hdc.get(), 10, 20), kWhite);
    // The old pen goes back before the CPen is destroyed at the end of the test, as a pen in use
    // must not be deleted.
    dc.SelectObject(old);
    dc.Detach();
}

TEST_F(DrawingTest, TheViewportOriginMovesDrawingAndTheClipBoundsIt)
{
    SetViewportOrgEx(m_hdc.get(), 10, 10, nullptr);
    // The clip is given in logical coordinates but kept on the device: with the origin at (10, 10)
    // it covers device pixels 10 to 14 both ways. GetClipBox converts back, hence 0 to 5.
    EXPECT_EQ(IntersectClipRect(m_hdc.get(), 0, 0, 5, 5), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(m_hdc.get(), &box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 5, 5));
    CBrush red(kRed);
    // This reaches from 5 to 30 on the device, well past the clip on all sides, so only the 5 by 5
    // clipped pixels may turn red.
    const RECT area = {-5, -5, 20, 20};
    FillRect(m_hdc.get(), &area, red);
    EXPECT_EQ(GetPixel(m_hdc.get(), 0, 0), kRed);
    // Moving the origin back leaves the clip where it is on the device, and the ink is now found
    // at its device position.
    SetViewportOrgEx(m_hdc.get(), 0, 0, nullptr);
    const InkBox ink = Where(m_hdc.get(), kRed);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.count, 25);
    // A null region removes the clip. The same rectangle then starts at -5 on the device and is
    // cut at the image's edge, leaving 20 by 20 pixels, which also cover the 25 from before.
    SelectClipRgn(m_hdc.get(), nullptr);
    FillRect(m_hdc.get(), &area, red);
    EXPECT_EQ(Where(m_hdc.get(), kRed).count, 20 * 20);
}

TEST_F(DrawingTest, AMemoryContextDrawsIntoItsBitmapWhichBitBltCopies)
{
    CDC screen;
    screen.Attach(m_hdc.get());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 20, 10));
    // The bitmap that the new context already held is kept, as it must go back in before ours can
    // be deleted.
    const HBITMAP old = memory.SelectObject(&bitmap);
    ASSERT_TRUE(old);
    memory.FillSolidRect(0, 0, 20, 10, kBlue);
    // The red corner makes the copy's orientation visible: a flipped or shifted copy would not put
    // red at (5, 5).
    memory.FillSolidRect(0, 0, 2, 2, kRed);
    // Deleting is refused while the bitmap is selected, and the bitmap stays usable for the copy
    // that follows.
    EXPECT_FALSE(bitmap.DeleteObject());
    EXPECT_TRUE(screen.BitBlt(5, 5, 20, 10, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(m_hdc.get(), 5, 5), kRed);
    EXPECT_EQ(GetPixel(m_hdc.get(), 24, 14), kBlue);
    EXPECT_EQ(GetPixel(m_hdc.get(), 25, 15), kWhite);
    memory.SelectObject(old);
    // The pixels belong to the bitmap, not to the context, so they are still there after it is
    // selected out. The first one is the top-left.
    EXPECT_EQ(bitmap.m_hObject->pixels[0], kRed);
    EXPECT_TRUE(bitmap.DeleteObject());
    screen.Detach();
}

TEST_F(DrawingTest, PalettesAreSelectedOnATrueColourDeviceThatNeedsNone)
{
    EXPECT_EQ(GetDeviceCaps(m_hdc.get(), RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(m_hdc.get(), BITSPIXEL), 32);
    // LOGPALETTE declares room for one entry only. The second follows directly behind it in the
    // struct, so that a count of 2 reads on into it.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } palette = {{0x300, 2, {{10, 20, 30, 0}}}, {{200, 100, 50, 0}}};
    CPalette logical;
    ASSERT_TRUE(logical.CreatePalette(&palette.header));
    CDC dc;
    dc.Attach(m_hdc.get());
    const HPALETTE old = dc.SelectPalette(&logical, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    // No entry has to be mapped on a 32-bit device, so realizing reports 0, which is not a failure
    // here.
    EXPECT_EQ(dc.RealizePalette(), 0u);
    // An index is looked up in the selected palette, counted from zero, so 1 is the entry in
    // "more". The PALETTERGB colour below is not in the palette and is drawn as it stands.
    dc.FillSolidRect(0, 0, 2, 2, PALETTEINDEX(1));
    dc.FillSolidRect(2, 0, 2, 2, PALETTERGB(1, 2, 3));
    EXPECT_EQ(GetPixel(m_hdc.get(), 0, 0), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(m_hdc.get(), 2, 0), RGB(1, 2, 3));
    EXPECT_FALSE(logical.DeleteObject());
    // A null palette is refused and changes nothing: the next call still gets the logical palette
    // back as the one selected before.
    EXPECT_EQ(dc.SelectPalette(HPALETTE(nullptr), FALSE), nullptr);
    EXPECT_EQ(dc.SelectPalette(old, FALSE), HPALETTE(logical));
    EXPECT_TRUE(logical.DeleteObject());
    dc.Detach();
}

TEST_F(DrawingTest, AScrollArrowIsDrawnWithinItsRectangleAndPressedDiffers)
{
    RECT arrow = {10, 10, 27, 27};
    ASSERT_TRUE(DrawFrameControl(m_hdc.get(), &arrow, DFC_SCROLL, DFCS_SCROLLDOWN));
    // The rectangle is 17 pixels each way, so the last column allowed is 26. More than 100 of its
    // 289 pixels must change, which an arrow without its button face would hardly reach.
    const InkBox drawn = Ink(m_hdc.get(), {0, 0, 40, 40}, [](COLORREF c) { return c != kWhite; });
    EXPECT_GE(drawn.left, 10);
    EXPECT_LE(drawn.right, 26);
    EXPECT_GT(drawn.count, 100);
    Context pressed(CreateImageDC(40, 40));
    DrawFrameControl(pressed.get(), &arrow, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED | DFCS_INACTIVE);
    // The pressed arrow is drawn on an image of its own at the same place, so the two can be
    // compared pixel by pixel.
    int differing = 0;
    for (int y = 10; y < 27; ++y)
        for (int x = 10; x < 27; ++x)
            differing += GetPixel(pressed.get(), x, y) != GetPixel(m_hdc.get(), x, y);
    EXPECT_GT(differing, 0);
    EXPECT_FALSE(DrawFrameControl(m_hdc.get(), &arrow, 1, 0));
}

TEST_F(DrawingTest, TextExtentsMatchWhatDrawTextPlaces)
{
    LOGFONT logFont = {};
    // A negative height asks for an em of 20 pixels. The line is measured separately, as tmHeight.
    logFont.lfHeight = -20;
    const char16_t face[] = u"Liberation Sans";
    // The end of the array lies past the terminating zero, so the zero is copied too.
    std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
    CFont font;
    font.CreateFontIndirect(&logFont);
    Context wide(CreateImageDC(300, 60));
    CDC dc;
    dc.Attach(wide.get());
    const HGDIOBJ old = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(CString(u"Wide text"));
    TEXTMETRICW metrics;
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(size.cy, metrics.tmHeight);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    RECT rect = {10, 10, 290, 50};
    // Without a background fill only the letters themselves leave dark pixels to measure.
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(CString(u"Wide text"), &rect, DT_LEFT | DT_TOP | DT_SINGLELINE);
    // Smoothed edges are grey, so a pixel counts as ink from half dark on. That, and the blank
    // space beside the first and last letter, is why the widths may differ by 3.
    const InkBox ink = Ink(wide.get(), {0, 0, 300, 60}, [](COLORREF c) { return GetGValue(c) < 128; });
    EXPECT_NEAR(ink.Width(), size.cx, 3);
    dc.SelectObject(old);
    dc.Detach();
}

}  // namespace
