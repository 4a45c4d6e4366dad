/*
 * Gives a dialog its font and its scale. The template's face and point size become a LOGFONT, that
 * font is measured on a throwaway one-pixel context, and the resulting base units scale the
 * template's coordinates to pixels. Units hold only for the font and dpi they were measured with.
 */
#include "platform/draw/dialog_units.h"

#include <algorithm>
#include <memory>

#include "platform/draw/device_context.h"
#include "platform/base/mul_div.h"

namespace {

// The original desktop's dialog faces, drawn here in Liberation Sans (see the header).
constexpr const char16_t* kSubstitutedFaces[] = {u"MS Sans Serif", u"MS Shell Dlg", u"MS Shell Dlg 2",
                                                 u"Microsoft Sans Serif", u"Tahoma"};
constexpr const char16_t* kDialogFace = u"Liberation Sans";

struct ContextDeleter {
    void operator()(HDC hdc) const { DeleteDC(hdc); }
};

}  // namespace

CString DialogFace(const char16_t* templateFace)
{
    const CString face(templateFace);
    for (const char16_t* substituted : kSubstitutedFaces)
        if (face.CompareNoCase(substituted) == 0)
            return CString(kDialogFace);
    // An empty template face is drawn in the dialog face too; a name outside the table passes
    // through unchanged.
    return face.IsEmpty() ? CString(kDialogFace) : face;
}

LOGFONT DialogLogFont(const char16_t* templateFace, int pointSize, int dpi)
{
    LOGFONT font = {};
    // A negative height asks for an em size, not a cell height: 9 points at 96 dpi gives -12.
    font.lfHeight = -MulDiv(pointSize, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(font, DialogFace(templateFace).view());
    return font;
}

DialogBaseUnits MeasureDialogBaseUnits(const LOGFONT& logFont)
{
    static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::unique_ptr<DeviceContextRecord, ContextDeleter> hdc(CreateImageDC(1, 1));
    HFONT font = CreateFontIndirect(&logFont);
    HGDIOBJ previous = SelectObject(hdc.get(), font);
    SIZE extent = {0, 0};
    // The 52 letters over 26 are twice the average width: 312 pixels give 12, then (12 + 1) / 2 =
    // 6, while 338 give 13, then 7. The extent starts at zero, so a failed measurement ends in the
    // minimum of 1.
    GetTextExtentPoint32W(hdc.get(), kLetters, 52, &extent);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(hdc.get(), &metrics);
    // The font leaves the context before it is deleted; the context goes at the end of the scope.
    SelectObject(hdc.get(), previous);
    DeleteObject(font);
    // The original platform's rounding of the average: (width / 26 + 1) / 2.
    return {std::max(1, int((extent.cx / 26 + 1) / 2)), std::max(1, int(metrics.tmHeight))};
}

int DialogUnitsToPixelsX(const DialogBaseUnits& units, int x)
{
    return MulDiv(x, units.cx, 4);
}

int DialogUnitsToPixelsY(const DialogBaseUnits& units, int y)
{
    return MulDiv(y, units.cy, 8);
}

RECT MapDialogRect(const DialogBaseUnits& units, const RECT& rect)
{
    // Edges are rounded one by one, so a size can differ from the same size mapped alone: with cy
    // 13, edges 1 and 2 map to 2 and 3, one pixel apart, though a height of 1 maps to 2.
    return {DialogUnitsToPixelsX(units, rect.left), DialogUnitsToPixelsY(units, rect.top),
            DialogUnitsToPixelsX(units, rect.right), DialogUnitsToPixelsY(units, rect.bottom)};
}
