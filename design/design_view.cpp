// The design-view preview: a tinted, framed box with the product name in the middle and the
// previous, play and next icons near the bottom, in the object's own colours, fonts and sizes.
#include "design/design_view.h"

#include <algorithm>
#include <climits>

#include "core/display_texts.h"
#include "icons/icon_font_location.h"
#include "icons/icon_map.h"
#include "platform/draw/device_context.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/mul_div.h"

namespace {

// Settings are used as stored, so sums of them are formed wide and brought back into range.
int Narrow(long long value)
{
    // Clamps instead of wrapping: a sum of 3000000000 comes back as INT_MAX, 2147483647.
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The background laid at 25/255 over white, one channel at a time.
BYTE Tint(BYTE channel)
{
    // Integer arithmetic keeps the result between 230 and 255: channel 0 gives 230, 128 gives 230
    // + 12 = 242, 255 gives 255.
    return BYTE(230 + 25 * channel / 255);
}

RECT Shifted(const RECT& rect, long long dx)
{
    return {Narrow(rect.left + dx), rect.top, Narrow(rect.right + dx), rect.bottom};
}

}  // namespace

void DrawDesignView(const ExtensionSettings& settings, const CString& fontLibraryFolder, CMapStringToString& glyphCache,
    HDC hdc, const RECT* rect)
{
    if (!hdc || !rect)
        return;
    // Puts the corners in order on a copy, so a rectangle given bottom-up still works and the
    // host's own is left alone.
    RECT r = {std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
              std::max(rect->top, rect->bottom)};

    HBRUSH brush = CreateSolidBrush(RGB(Tint(GetRValue(settings.m_backgroundColor)),
        Tint(GetGValue(settings.m_backgroundColor)), Tint(GetBValue(settings.m_backgroundColor))));
    // Width 0 means no frame, but GDI draws a pen of width 0 one pixel wide, so no pen is made and
    // the stock null pen stands in.
    HPEN pen = settings.m_borderWidth == 0 ? nullptr
                                           : CreatePen(PS_INSIDEFRAME, settings.m_borderWidth, settings.m_borderColor);
    HGDIOBJ previousPen = SelectObject(hdc, pen ? pen : GetStockObject(NULL_PEN));
    HGDIOBJ previousBrush = SelectObject(hdc, brush);

    const int attributeResolution = GetAttributeDeviceCaps(hdc, LOGPIXELSY);
    LOGFONT nameFont = {};
    // Starting from the stock GUI font fills the fields not set below, such as weight and
    // character set.
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof nameFont, &nameFont);
    SetFaceName(nameFont, settings.m_fontName.view());
    // A negative height asks for character height rather than cell height: 10 points at 96 per
    // inch is -MulDiv(10, 96, 72) = -13.
    nameFont.lfHeight = -MulDiv(settings.m_fontSize, GetDeviceCaps(hdc, LOGPIXELSY), 72);
    if (attributeResolution != 96)
        nameFont.lfHeight = MulDiv(nameFont.lfHeight, 96, attributeResolution);
    nameFont.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    HFONT textFont = CreateFontIndirect(&nameFont);

    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    // Both old objects go back before the deletions at the end, since a GDI object must not be
    // deleted while selected.
    SelectObject(hdc, previousPen);
    SelectObject(hdc, previousBrush);

    const COLORREF previousColor = SetTextColor(hdc, settings.m_textColor);
    const int previousMode = SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ previousFont = SelectObject(hdc, textFont);
    DrawText(hdc, kDisplayName, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, previousFont);

    // With a bottom edge of 200, an offset of 20 and an icon size of 24 the row runs from 156 to
    // 180.
    const int rowTop = Narrow(static_cast<long long>(r.bottom) - settings.m_controlsOffset - settings.m_iconSize);
    const RECT row = { r.left, rowTop, r.right, Narrow(static_cast<long long>(rowTop) + settings.m_iconSize) };

    // The cell height that gives an em of settings.m_iconSize points at the attribute resolution, which
    // is about settings.m_iconSize pixels.
    LOGFONT iconFont = {};
    SetFaceName(iconFont, GetFamilyName(fontLibraryFolder, settings.m_iconFont).view());
    iconFont.lfWeight = FW_NORMAL;
    iconFont.lfItalic = FALSE;
    iconFont.lfUnderline = FALSE;
    // Size 24 at resolution 96 gives -18 points, from which the height comes out as 24; the test
    // avoids dividing by zero.
    const int points = attributeResolution > 0 ? Narrow(-72LL * settings.m_iconSize / attributeResolution) : 0;
    iconFont.lfHeight = -MulDiv(points, attributeResolution, 72);
    HFONT glyphFont = CreateFontIndirect(&iconFont);
    previousFont = SelectObject(hdc, glyphFont);
    SetTextColor(hdc, settings.m_iconColor);

    // One and a half icon sizes between centres: for size 24 the side icons sit 36 to each side of
    // the middle.
    const long long spacing = static_cast<long long>(settings.m_iconSize) + settings.m_iconSize / 2;
    const struct {
        const CString& name;
        long long shift;
    } controls[] = { { settings.m_playIcon, 0 }, { settings.m_prevIcon, -spacing }, { settings.m_nextIcon, spacing } };
    for (const auto& control : controls) {
        if (control.name.IsEmpty())
            continue;
        const CString glyph = GetIconDrawnGlyph(fontLibraryFolder, settings.m_iconFont, control.name, glyphCache);
        if (glyph.IsEmpty())
            continue;
        // Moving the whole row and centring within it places the glyph without measuring its
        // width.
        RECT place = Shifted(row, control.shift);
        DrawText(hdc, glyph, -1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    SelectObject(hdc, previousFont);
    SetBkMode(hdc, previousMode);
    SetTextColor(hdc, previousColor);
    DeleteObject(textFont);
    DeleteObject(glyphFont);
    if (pen)
        DeleteObject(pen);
    DeleteObject(brush);
}
