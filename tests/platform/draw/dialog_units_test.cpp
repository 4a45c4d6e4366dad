// Dialog units: the face that stands for the original desktop's dialog font, base units
// measured as the original platform measures them, and the rounding of each coordinate.
#include <gtest/gtest.h>

#include "platform/draw/dialog_units.h"
#include "platform/draw/gui_application.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"

namespace {

TEST(DialogUnitsTest, TheOriginalDialogFacesAreDrawnInLiberationSans)
{
    // The list mixes spellings such as "ms shell dlg" and includes an empty name, so the mapping
    // must ignore case and give an unnamed face the dialog font too.
    for (const char16_t* face : {u"MS Sans Serif", u"ms shell dlg", u"MS Shell Dlg 2", u"Microsoft Sans Serif", u"Tahoma", u""})
        EXPECT_EQ(Utf8(DialogFace(face)), "Liberation Sans") << Utf8(face);
    EXPECT_EQ(Utf8(DialogFace(u"DejaVu Sans")), "DejaVu Sans");
    // Eight points at 120 dots per inch are 8 * 120 / 72 = 13.33 pixels, rounded to 13. The height
    // is negative because it measures the em, not the whole cell.
    const LOGFONT font = DialogLogFont(u"MS Sans Serif", 8, 120);
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(Utf8(font.lfFaceName), "Liberation Sans");
}

TEST(DialogUnitsTest, BaseUnitsAreTheRoundedAverageOfTheLettersAndTheFontsHeight)
{
    EnsureGuiApplication();
    const LOGFONT logFont = DialogLogFont(u"MS Sans Serif", 8, 96);
    Context hdc(CreateImageDC(1, 1));
    HFONT font = CreateFontIndirect(&logFont);
    SelectObject(hdc.get(), font);
    SIZE letters;
    GetTextExtentPoint32W(hdc.get(), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRICW metrics;
    GetTextMetricsW(hdc.get(), &metrics);
    // A font must not be deleted while a context holds it, so the stock font takes its place
    // first.
    SelectObject(hdc.get(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);

    const DialogBaseUnits units = MeasureDialogBaseUnits(logFont);
    // Halving after the first division rounds to nearest: a width of 302 gives 302 / 26 = 11, then
    // (11 + 1) / 2 = 6, where 302 / 52 would cut down to 5.
    EXPECT_EQ(units.cx, (letters.cx / 26 + 1) / 2);
    EXPECT_EQ(units.cy, metrics.tmHeight);
    // Liberation Sans at 11 pixels: about 5.8 pixels a letter, 12 pixels high.
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 12);
}

TEST(DialogUnitsTest, EachCoordinateIsMappedAndRoundedOnItsOwn)
{
    // Across, a unit is 6 / 4 pixels, down 13 / 8. Halves round away from zero: 1 gives 1.5 and so
    // 2, and -3 gives -4.5 and so -5.
    const DialogBaseUnits units = {6, 13};
    const struct {
        int units;
        int x;
        int y;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {3, 5, 5}, {7, 11, 11}, {8, 12, 13}, {12, 18, 20}, {-3, -5, -5}, {350, 525, 569}};
    for (const auto& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(units, c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(units, c.units), c.y) << c.units;
    }
    // Edges are mapped, not sizes: left 10.5 becomes 11 and right is 84, so the width is 73, while
    // 49 units mapped as a width would be 73.5, rounded to 74.
    const RECT mapped = MapDialogRect(units, {7, 8, 56, 20});
    EXPECT_EQ(mapped.left, 11);
    EXPECT_EQ(mapped.top, 13);
    EXPECT_EQ(mapped.right, 84);
    EXPECT_EQ(mapped.bottom, 33);
}

}  // namespace
