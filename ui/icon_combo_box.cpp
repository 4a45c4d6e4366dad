/*
 * Paints one entry per DrawItem call: background and text colour by selection state, then the
 * glyph, then the name, at positions scaled by the resolution taken at construction.
 */
#include "ui/icon_combo_box.h"

#include "icons/icon_font_location.h"
#include "icons/icon_map.h"
#include "platform/draw/cdc.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/mul_div.h"
#include "platform/draw/system_metrics.h"
#include "ui/scale_by_dpi.h"

CIconComboBox::CIconComboBox()
    : m_resolution(GetScreenResolution())
{
}

void CIconComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = UINT(ScaleByDpi(m_resolution, 24)); }

void CIconComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC dc;
    // The DC belongs to the caller, so both ways out detach it before dc is destroyed.
    dc.Attach(item->hDC);
    const CRect rect = item->rcItem;
    dc.SetBkMode(TRANSPARENT);
    if (item->itemState & ODS_SELECTED) {
        dc.FillSolidRect(&rect, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        dc.FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    }
    // An item ID of -1 means there is no entry to draw, so there is no text to fetch.
    if (item->itemID == UINT(-1)) {
        dc.DrawFocusRect(&rect);
        dc.Detach();
        return;
    }

    const int index = int(item->itemID);
    CString name;
    GetLBText(index, name);
    if (index != 0) {
        // At 120 dpi the glyph box runs from 3 to 26 and the name starts at 30.
        CRect glyphBox = rect;
        glyphBox.right = glyphBox.left + ScaleByDpi(m_resolution, 18);
        glyphBox.OffsetRect(ScaleByDpi(m_resolution, 2), 0);

        LOGFONT logFont = {};
        logFont.lfWeight = FW_NORMAL;
        // 12 points as a negative character height: 16 pixels at 96 dpi, 20 at 120.
        logFont.lfHeight = -MulDiv(12, dc.GetDeviceCaps(LOGPIXELSY), 72);
        SetFaceName(logFont, GetFamilyName(m_folder, m_family).view());
        CFont font;
        font.CreateFontIndirect(&logFont);
        const HGDIOBJ old = dc.SelectObject(&font);
        dc.DrawText(
            GetIconDrawnGlyph(m_folder, m_family, name, m_glyphs), &glyphBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        // The font must be out of the DC before its destructor deletes it.
        dc.SelectObject(old);
    }

    CRect nameBox = rect;
    nameBox.OffsetRect(ScaleByDpi(m_resolution, 24), 0);
    dc.DrawText(name, &nameBox, DT_SINGLELINE | DT_VCENTER);
    dc.Detach();
}
