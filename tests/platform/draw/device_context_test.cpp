// Device contexts over images: objects, state, rectangles and text, checked on real pixels.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/draw/device_context.h"
#include "platform/draw/font_registry.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/mul_div.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Pixels that are clearly darker than the white ground.
InkBox DarkPixels(HDC hdc, int width, int height)
{
    // Green stands in for brightness, which serves for the black and near-black text measured
    // here; smoothed edge pixels count once their green falls below 128.
    return Ink(hdc, {0, 0, width, height}, [](COLORREF c) { return GetGValue(c) < 128; });
}

// A positive height asks for a cell of that many pixels, a negative one for an em of that size.
// The face name is cut at LF_FACESIZE - 1 characters, and the zeroed record supplies the
// terminator.
LOGFONT Font(const char16_t* face, LONG height)
{
    LOGFONT font = {};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = face[i];
    return font;
}

// Draws text in black on a fresh white image and hands the image back.
Context Drawn(const LOGFONT& logFont, const char16_t* text, RECT rect, UINT format, int width = 200, int height = 100)
{
    // The context is handed back by value, so a caller that writes Drawn(...).get() inside a
    // larger expression has the pixels until that whole expression ends.
    Context hdc(CreateImageDC(width, height));
    HFONT font = CreateFontIndirect(&logFont);
    HGDIOBJ previous = SelectObject(hdc.get(), font);
    SetBkMode(hdc.get(), TRANSPARENT);
    DrawText(hdc.get(), text, -1, &rect, format);
    // The font has to leave the context before it is deleted, since DeleteObject refuses an object
    // that is still selected.
    SelectObject(hdc.get(), previous);
    DeleteObject(font);
    return hdc;
}

TEST(MulDivTest, RoundsTheWidenedQuotientLikeTheOriginalPlatform)
{
    // Halves round away from zero: 10 * 96 / 72 is 13.33 and gives 13, 1 / 2 gives 1, and 3 / -2
    // gives -2. A zero denominator or a result out of range gives -1, which is also an ordinary
    // result, as for -1 / 2. A quotient of INT_MIN counts as out of range even though an int can
    // hold it.
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {10, 96, 72, 13},       {10, 120, 72, 17},     {-18, 96, 72, -24},  {-14, 120, 72, -23},
        {-13, 96, 120, -10},    {-17, 96, 120, -14},   {1, 1, 2, 1},        {-1, 1, 2, -1},
        {1, -1, 2, -1},         {3, 1, -2, -2},        {-3, 1, -2, 2},      {5, 0, 0, -1},
        {INT_MAX, 2, 1, -1},    {INT_MIN, 1, 1, -1},   {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, INT_MIN, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(ImageContextTest, StartsWhiteWithTheDefaultObjectsAndState)
{
    Context hdc(CreateImageDC(40, 30));
    ASSERT_TRUE(hdc);
    EXPECT_EQ(GetPixel(hdc.get(), 0, 0), kWhite);
    EXPECT_EQ(GetPixel(hdc.get(), 39, 29), kWhite);
    // Valid pixels run from 0 to width - 1 and from 0 to height - 1; one step beyond gives
    // CLR_INVALID, a value that RGB cannot make.
    EXPECT_EQ(GetPixel(hdc.get(), 40, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(hdc.get(), 0, -1), CLR_INVALID);
    EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextColor(hdc.get()), kBlack);
    EXPECT_EQ(GetBkMode(hdc.get()), OPAQUE);
    EXPECT_EQ(GetDeviceCaps(hdc.get(), LOGPIXELSY), 96);
    EXPECT_EQ(GetAttributeDeviceCaps(hdc.get(), LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(hdc.get(), 12345), 0);
}

TEST(ImageContextTest, RefusesSizesItCannotHold)
{
    // Each side may be at most 16384, and the area has a limit of its own: 16384 by 16384 keeps
    // both sides in range and is still refused, while 16384 by 1 is accepted.
    const struct {
        int width, height;
    } sizes[] = {{0, 10}, {10, 0}, {-5, 10}, {16385, 1}, {1, 16385}, {16384, 16384}};
    for (const auto& size : sizes)
        EXPECT_EQ(CreateImageDC(size.width, size.height), nullptr) << size.width << "x" << size.height;
    Context largest(CreateImageDC(16384, 1));
    EXPECT_TRUE(largest);
}

// The value that means refusal depends on the function: null, CLR_INVALID, 0, FALSE or an empty
// list.
TEST(ImageContextTest, NullContextsAndObjectsAreRefused)
{
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(NULL_PEN)), nullptr);
    EXPECT_EQ(GetCurrentObject(nullptr, OBJ_PEN), nullptr);
    EXPECT_EQ(SetTextColor(nullptr, kBlack), CLR_INVALID);
    EXPECT_EQ(SetBkMode(nullptr, TRANSPARENT), 0);
    EXPECT_EQ(Rectangle(nullptr, 0, 0, 1, 1), FALSE);
    RECT rect = {0, 0, 10, 10};
    EXPECT_EQ(DrawText(nullptr, u"x", -1, &rect, 0), 0);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    EXPECT_FALSE(SaveImageAsPng(nullptr, u"/tmp/never.png"));
    EXPECT_TRUE(GetDrawnTexts(nullptr).empty());
    EXPECT_EQ(DeleteDC(nullptr), FALSE);
    Context hdc(CreateImageDC(4, 4));
    EXPECT_EQ(SelectObject(hdc.get(), nullptr), nullptr);
    EXPECT_EQ(DrawText(hdc.get(), nullptr, -1, &rect, 0), 0);
    EXPECT_EQ(DrawText(hdc.get(), u"x", -1, nullptr, 0), 0);
    EXPECT_EQ(GetCurrentObject(hdc.get(), 99), nullptr);
}

TEST(ImageContextTest, StateSettersReturnWhatWasThere)
{
    Context hdc(CreateImageDC(4, 4));
    EXPECT_EQ(SetTextColor(hdc.get(), RGB(1, 2, 3)), kBlack);
    EXPECT_EQ(GetTextColor(hdc.get()), RGB(1, 2, 3));
    EXPECT_EQ(SetBkMode(hdc.get(), TRANSPARENT), OPAQUE);
    // An unknown mode gives 0 and leaves the earlier mode in place.
    EXPECT_EQ(SetBkMode(hdc.get(), 7), 0);
    EXPECT_EQ(GetBkMode(hdc.get()), TRANSPARENT);

    // The two resolutions are kept apart: 144 is read back by GetDeviceCaps and 120 by
    // GetAttributeDeviceCaps. Zero and negative values are refused and change neither.
    EXPECT_TRUE(SetDeviceResolution(hdc.get(), 144));
    EXPECT_TRUE(SetAttributeResolution(hdc.get(), 120));
    EXPECT_FALSE(SetAttributeResolution(hdc.get(), 0));
    EXPECT_FALSE(SetDeviceResolution(hdc.get(), -96));
    EXPECT_EQ(GetDeviceCaps(hdc.get(), LOGPIXELSY), 144);
    EXPECT_EQ(GetDeviceCaps(hdc.get(), LOGPIXELSX), 144);
    EXPECT_EQ(GetAttributeDeviceCaps(hdc.get(), LOGPIXELSY), 120);
}

TEST(GdiObjectTest, SelectingReturnsThePreviousObjectOfTheSameKind)
{
    Context hdc(CreateImageDC(4, 4));
    HPEN pen = CreatePen(PS_INSIDEFRAME, 3, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONT logFont = Font(u"Arial", -13);
    HFONT font = CreateFontIndirect(&logFont);
    // A context holds one object of each kind, so selecting a pen returns the old pen and leaves
    // the brush and font as they were.
    EXPECT_EQ(SelectObject(hdc.get(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(hdc.get(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(hdc.get(), font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(hdc.get(), GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(hdc.get(), OBJ_FONT), font);

    // Still selected: not released, so the context never holds a dangling handle.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(pen));
    SelectObject(hdc.get(), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    // Deleting the context lets go of what it held.
    hdc.reset();
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiObjectTest, StockObjectsSurviveDeletion)
{
    for (int index : {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_TRUE(object->stock);
        // Deleting a stock object reports success but releases nothing, so the same handle is
        // still given out afterwards. A null object reports failure instead.
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetStockObject(index), object);
    }
    EXPECT_EQ(GetStockObject(4), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiObjectTest, PensTakeTheKnownStylesOnly)
{
    // A width of 0 is raised to 1 pixel when the pen is made; style 2 gives no pen at all.
    HPEN thin = CreatePen(PS_INSIDEFRAME, 0, 0);
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thin->width, 1);
    EXPECT_EQ(CreatePen(2, 1, 0), nullptr);
    DeleteObject(thin);
}

TEST(GdiObjectTest, FontRecordsReadBackAsCreated)
{
    LOGFONT gui = {};
    // Without a buffer, GetObject reports the size needed. With one it copies the font record only
    // if the whole of it fits, so a size one byte short gives 0, as does passing a pen.
    EXPECT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), 0, nullptr), int(sizeof(LOGFONT)));
    ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui), int(sizeof(LOGFONT)));
    EXPECT_EQ(gui.lfHeight, -11);
    EXPECT_EQ(gui.lfWeight, FW_NORMAL);
    EXPECT_NE(gui.lfFaceName[0], 0);
    EXPECT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui - 1, &gui), 0);
    EXPECT_EQ(GetObject(GetStockObject(NULL_PEN), sizeof gui, &gui), 0);
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);

    LOGFONT unterminated = Font(u"", -20);
    // Fills all LF_FACESIZE places and so leaves no terminator. The created font has to end the
    // name in the last place, which reads back as LF_FACESIZE - 1 letters.
    for (WCHAR& ch : unterminated.lfFaceName)
        ch = u'x';
    unterminated.lfItalic = TRUE;
    HFONT font = CreateFontIndirect(&unterminated);
    LOGFONT back = {};
    ASSERT_EQ(GetObject(font, sizeof back, &back), int(sizeof(LOGFONT)));
    EXPECT_EQ(back.lfHeight, -20);
    EXPECT_EQ(back.lfItalic, TRUE);
    EXPECT_EQ(std::u16string(back.lfFaceName), std::u16string(LF_FACESIZE - 1, u'x'));
    DeleteObject(font);
}

// Rectangles: the brush fills the rectangle without its right and bottom edges, and the pen's
// width lies inside it.
TEST(RectangleTest, FillsAndFramesInsideTheCorners)
{
    constexpr COLORREF kFill = RGB(10, 200, 30);
    constexpr COLORREF kFrame = RGB(200, 20, 40);
    // All cases cover the same square, columns 2 to 11 and rows 3 to 12, so one expectation serves
    // them all. The third gives the corners in reverse and must draw the same. In the last, a pen
    // 6 wide meets itself inside the 10 by 10 square and no fill remains.
    const struct {
        int penStyle;  // -1: the stock null pen
        int penWidth;
        bool hollow;
        RECT corners;
    } cases[] = {
        {PS_INSIDEFRAME, 1, false, {2, 3, 12, 13}}, {PS_INSIDEFRAME, 3, false, {2, 3, 12, 13}},
        {PS_INSIDEFRAME, 3, false, {12, 13, 2, 3}}, {-1, 0, false, {2, 3, 12, 13}},
        {PS_INSIDEFRAME, 2, true, {2, 3, 12, 13}},  {PS_INSIDEFRAME, 6, false, {2, 3, 12, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.penStyle << " width " << c.penWidth << " hollow " << c.hollow
                                        << " corners " << c.corners.left << "," << c.corners.top);
        Context hdc(CreateImageDC(16, 16));
        HPEN pen = c.penStyle < 0 ? nullptr : CreatePen(c.penStyle, c.penWidth, kFrame);
        HBRUSH brush = CreateSolidBrush(kFill);
        HGDIOBJ oldPen = SelectObject(hdc.get(), pen ? pen : GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(hdc.get(), c.hollow ? GetStockObject(NULL_BRUSH) : brush);
        EXPECT_TRUE(Rectangle(hdc.get(), c.corners.left, c.corners.top, c.corners.right, c.corners.bottom));
        SelectObject(hdc.get(), oldPen);
        SelectObject(hdc.get(), oldBrush);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                COLORREF expected = kWhite;
                if (x >= 2 && x < 12 && y >= 3 && y < 13) {
                    // Distance to the nearest edge of the square, 0 on the outermost ring. Pixel
                    // (4, 5) has min(2, 7, 2, 7) = 2, so a pen of width 3 covers it and one of
                    // width 1 leaves it to the brush. With the null pen the width is 0 and nothing
                    // counts as frame.
                    const int inset = std::min({x - 2, 11 - x, y - 3, 12 - y});
                    expected = inset < c.penWidth ? kFrame : c.hollow ? kWhite : kFill;
                }
                ASSERT_EQ(GetPixel(hdc.get(), x, y), expected) << "at " << x << "," << y;
            }
        }
        if (pen) {
            EXPECT_TRUE(DeleteObject(pen));
        }
        EXPECT_TRUE(DeleteObject(brush));
    }
}

TEST(RectangleTest, CornersOutsideTheImageAreCut)
{
    Context hdc(CreateImageDC(8, 8));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(hdc.get(), brush);
    // The null pen keeps a frame from being drawn over the row that is probed.
    SelectObject(hdc.get(), GetStockObject(NULL_PEN));
    // The distance from INT_MIN to INT_MAX does not fit an int, so it must not be computed as one.
    // The bottom, 4, is exclusive: row 3 is filled and row 4 stays white.
    EXPECT_TRUE(Rectangle(hdc.get(), INT_MIN, INT_MIN, INT_MAX, 4));
    EXPECT_EQ(GetPixel(hdc.get(), 7, 3), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(hdc.get(), 7, 4), kWhite);
    SelectObject(hdc.get(), old);
    DeleteObject(brush);
}

// Text: the cell is ascent plus descent of the Windows metrics, so Arial at an em of 13
// pixels is 15 pixels high, and a positive height asks for that cell.
TEST(DrawTextTest, HeightsFollowTheCellAndCharacterConventions)
{
    // The metrics are 2288 units high for an em of 2048, so an em of 100 pixels gives 100 * 2288 /
    // 2048 = 111.7, or 112, and one of 13 gives 14.5, or 15. The returned height is that of the
    // text, not of the part that fits: the rectangle is only 10 high.
    const struct {
        LONG height;
        int cell;
    } cases[] = {{-13, 15}, {15, 15}, {-100, 112}, {30, 30}};
    for (const auto& c : cases) {
        Context hdc(CreateImageDC(10, 10));
        LOGFONT logFont = Font(u"Arial", c.height);
        HFONT font = CreateFontIndirect(&logFont);
        HGDIOBJ old = SelectObject(hdc.get(), font);
        RECT rect = {0, 0, 10, 10};
        EXPECT_EQ(DrawText(hdc.get(), u"H", -1, &rect, DT_SINGLELINE), c.cell) << c.height;
        SelectObject(hdc.get(), old);
        DeleteObject(font);
    }
    // The same number as a cell height gives a smaller letter than as a character height.
    const InkBox em = DarkPixels(Drawn(Font(u"Arial", -100), u"H", {0, 0, 200, 150}, 0, 200, 150).get(), 200, 150);
    const InkBox cell = DarkPixels(Drawn(Font(u"Arial", 100), u"H", {0, 0, 200, 150}, 0, 200, 150).get(), 200, 150);
    ASSERT_GT(em.Height(), 50);
    // A cell of 100 pixels leaves an em of 100 * 2048 / 2288 = 89.5, so the letter is about 0.895
    // times as high.
    EXPECT_NEAR(double(cell.Height()) / em.Height(), 2048.0 / 2288.0, 0.03);
}

TEST(DrawTextTest, CentresTheLineInTheRectangle)
{
    const RECT rect = {20, 10, 180, 90};
    const InkBox box = DarkPixels(Drawn(Font(u"Arial", -20), u"HHHH", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE).get(),
                                  200, 100);
    ASSERT_GT(box.count, 0);
    // right is the last dark column, not one past it, hence the + 1. The rectangle runs from 20 to
    // 180, so its middle is 100.
    EXPECT_NEAR((box.left + box.right + 1) / 2.0, 100.0, 1.5);
    // Capitals sit on the baseline: their middle is the cell's middle raised by half the descent.
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, 50.0 - 2.0, 2.0);

    const InkBox left = DarkPixels(Drawn(Font(u"Arial", -20), u"H", rect, DT_LEFT | DT_TOP).get(), 200, 100);
    EXPECT_NEAR(left.left, 21, 2);
    EXPECT_NEAR(left.top, 10 + 4, 2);
    const InkBox right = DarkPixels(Drawn(Font(u"Arial", -20), u"H", rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE).get(),
                                    200, 100);
    EXPECT_NEAR(right.right, 178, 2);
    // The descent, about 4 pixels, lies below the letter, and the last dark row is the one above
    // the baseline.
    EXPECT_NEAR(right.bottom, 90 - 5, 2);
}

TEST(DrawTextTest, ClipsToTheRectangleUnlessToldNot)
{
    // Eight capitals at this size need over 100 pixels and the rectangle is 20 wide, so centred
    // text spills out on both sides unless it is clipped.
    const RECT narrow = {90, 0, 110, 100};
    const InkBox clipped = DarkPixels(
        Drawn(Font(u"Arial", -20), u"HHHHHHHH", narrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE).get(), 200, 100);
    EXPECT_GE(clipped.left, 90);
    EXPECT_LE(clipped.right, 109);
    const InkBox unclipped = DarkPixels(
        Drawn(Font(u"Arial", -20), u"HHHHHHHH", narrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP).get(), 200,
        100);
    EXPECT_LT(unclipped.left, 60);
    EXPECT_GT(unclipped.right, 140);
    // Unlike Rectangle, DrawText does not swap reversed corners: the rectangle counts as empty,
    // and clipping to it leaves nothing.
    const InkBox reversed = DarkPixels(Drawn(Font(u"Arial", -20), u"H", {110, 0, 90, 100}, DT_CENTER).get(), 200, 100);
    EXPECT_EQ(reversed.count, 0);
}

TEST(DrawTextTest, PrefixesUnderlineUnlessTurnedOff)
{
    const RECT rect = {0, 0, 200, 100};
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // An ampersand underlines the letter after it and is not drawn itself, so the marked text
    // reaches lower than the plain one. With DT_NOPREFIX it is an ordinary character and makes the
    // text wider.
    const InkBox plain = DarkPixels(Drawn(Font(u"Arial", -30), u"H", rect, format | DT_NOPREFIX).get(), 200, 100);
    const InkBox marked = DarkPixels(Drawn(Font(u"Arial", -30), u"&H", rect, format).get(), 200, 100);
    EXPECT_GT(marked.bottom, plain.bottom);
    const InkBox literal = DarkPixels(Drawn(Font(u"Arial", -30), u"&H", rect, format | DT_NOPREFIX).get(), 200, 100);
    EXPECT_GT(literal.Width(), plain.Width() + 10);

    // A doubled ampersand stands for one plain ampersand without an underline, so the two images
    // must agree in every pixel.
    Context doubled = Drawn(Font(u"Arial", -30), u"A&&B", rect, format);
    Context single = Drawn(Font(u"Arial", -30), u"A&B", rect, format | DT_NOPREFIX);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(GetPixel(doubled.get(), x, y), GetPixel(single.get(), x, y)) << x << "," << y;
}

TEST(DrawTextTest, OpaqueModeFillsTheCellWithTheBackground)
{
    // The ground is painted grey first, because the default background is white and could not be
    // seen on a fresh image.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Context hdc(CreateImageDC(100, 50));
        HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
        HGDIOBJ oldBrush = SelectObject(hdc.get(), grey);
        Rectangle(hdc.get(), 0, 0, 100, 50);
        SelectObject(hdc.get(), oldBrush);
        DeleteObject(grey);
        LOGFONT logFont = Font(u"Arial", -20);
        HFONT font = CreateFontIndirect(&logFont);
        HGDIOBJ oldFont = SelectObject(hdc.get(), font);
        SetBkMode(hdc.get(), mode);
        RECT rect = {0, 0, 100, 50};
        DrawText(hdc.get(), u"H", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        int white = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                white += GetPixel(hdc.get(), x, y) == kWhite;
        // Black text smoothed over grey yields no white, so white pixels can come only from the
        // filled cell, which is far larger than 50 pixels.
        EXPECT_EQ(white > 50, mode == OPAQUE) << mode;
        SelectObject(hdc.get(), oldFont);
        DeleteObject(font);
    }
}

TEST(DrawTextTest, CountLimitsTheTextAndEveryCallIsRecorded)
{
    Context hdc(CreateImageDC(200, 100));
    LOGFONT logFont = Font(u"Arial", -25);
    HFONT font = CreateFontIndirect(&logFont);
    HGDIOBJ old = SelectObject(hdc.get(), font);
    SetTextColor(hdc.get(), RGB(9, 8, 7));
    RECT rect = {5, 6, 150, 90};
    // A count of 1 draws only the H; -1, as used elsewhere, reads up to the terminator.
    DrawText(hdc.get(), u"Hxyz", 1, &rect, DT_NOPREFIX);
    SelectObject(hdc.get(), old);
    DeleteObject(font);
    const InkBox one = DarkPixels(hdc.get(), 200, 100);
    const InkBox h = DarkPixels(Drawn(Font(u"Arial", -25), u"H", {5, 6, 150, 90}, DT_NOPREFIX).get(), 200, 100);
    EXPECT_EQ(one.left, h.left);
    EXPECT_EQ(one.right, h.right);

    // The record describes the font as it was at the call, so it can be read although the font is
    // already deleted. Its text is the part drawn, without the rest of the buffer.
    ASSERT_EQ(GetDrawnTexts(hdc.get()).size(), 1u);
    const DrawnText& drawn = GetDrawnTexts(hdc.get()).front();
    EXPECT_EQ(drawn.text, u"H");
    EXPECT_EQ(drawn.rect.left, 5);
    EXPECT_EQ(drawn.rect.bottom, 90);
    EXPECT_EQ(drawn.format, UINT(DT_NOPREFIX));
    EXPECT_EQ(drawn.font.lfHeight, -25);
    EXPECT_EQ(std::u16string(drawn.font.lfFaceName), u"Arial");
    EXPECT_EQ(drawn.color, RGB(9, 8, 7));
}

TEST(DrawTextTest, RecordKeepsTheLatestCallsOfALongLivedContext)
{
    Context hdc(CreateImageDC(4, 4));
    RECT rect = {0, 0, 4, 4};
    for (int i = 0; i < 5000; ++i) {
        // The buffer ends with each pass, so the record needs its own copy of the text.
        const char16_t text[] = {char16_t(u'0' + i % 10), 0};
        DrawText(hdc.get(), text, -1, &rect, DT_NOPREFIX);
    }
    // Of the 5000 calls, between 1024 and 2048 remain, the newest last. The final passes are 4998
    // and 4999, hence 8 and then 9. Older entries go, so an index is no lasting name for a call.
    const auto& texts = GetDrawnTexts(hdc.get());
    ASSERT_GE(texts.size(), 1024u);
    EXPECT_LE(texts.size(), 2048u);
    EXPECT_EQ(texts.back().text, u"9");
    EXPECT_EQ(texts[texts.size() - 2].text, u"8");
}

TEST(FontRegistryTest, RegisteredFontsDrawTheirGlyphsByFamilyName)
{
    const std::filesystem::path fontAwesome = BuildFolder() / "fonts" / "fontawesome" / "fontawesome-webfont.ttf";
    ASSERT_TRUE(std::filesystem::exists(fontAwesome)) << fontAwesome;
    // Once registered, the font is chosen below by its family name, not by its path.
    EXPECT_TRUE(RegisterFontFile(Text(fontAwesome.string())));
    TempFolder temp;
    EXPECT_FALSE(RegisterFontFile(Text(temp.Write("not-a-font.ttf", "plain text").string())));
    EXPECT_FALSE(RegisterFontFile(Text((temp.path() / "missing.ttf").string())));
    EXPECT_FALSE(RegisterFontFile(u""));
    EXPECT_FALSE(RegisterFontFile(nullptr));

    // The play glyph: a triangle pointing right, so its left column is its tallest.
    const char16_t play[] = {0xF04B, 0};
    Context hdc = Drawn(Font(u"FontAwesome", -60), play, {0, 0, 200, 100}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const InkBox box = DarkPixels(hdc.get(), 200, 100);
    ASSERT_GT(box.count, 300);
    auto columnHeight = [&](int x) {
        int dark = 0;
        for (int y = 0; y < 100; ++y)
            dark += GetGValue(GetPixel(hdc.get(), x, y)) < 128;
        return dark;
    };
    // Two columns in from each end keeps the probes off the smoothed edges. A substitute box glyph
    // would have ends of equal height and fail here.
    EXPECT_GT(columnHeight(box.left + 2), 3 * columnHeight(box.right - 2));
}

TEST(ImageFileTest, SavesThePixelsAsPng)
{
    TempFolder temp;
    Context hdc(CreateImageDC(3, 2));
    const std::filesystem::path file = temp.path() / "image.png";
    ASSERT_TRUE(SaveImageAsPng(hdc.get(), Text(file.string())));
    const std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each, so width and height stand at offset 16, big-endian: 3 and 2. The explicit length of 8
    // is needed because the literal contains zero bytes.
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\3\0\0\0\2", 8));
    EXPECT_FALSE(SaveImageAsPng(hdc.get(), Text((temp.path() / "no" / "folder.png").string())));
}

}  // namespace
