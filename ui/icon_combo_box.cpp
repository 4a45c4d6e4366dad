#include "ui/icon_combo_box.h"

#include <algorithm>

#include "core/quorvel_extension.h"
#include "icons/icon_font_location.h"
#include "icons/icon_map.h"
#include "platform/cdc.h"
#include "platform/mul_div.h"
#include "platform/system_metrics.h"
#include "ui/scale_by_dpi.h"

namespace {

// The glyph the extension draws for the icon in that family's font.
CString IconGlyph(CQuorvelExtension& extension, const CString& family, const CString& name)
{
    if (IsFontAwesome(family))
        return FindFontAwesomeGlyph(name);
    if (IsMaterialIcons(family))
        return FindMaterialIconGlyph(name);
    return extension.GetIconFontGlyph(family, name);
}

} // namespace

CIconComboBox::CIconComboBox()
    : m_resolution(GetScreenResolution())
{
}

void CIconComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = UINT(ScaleByDpi(m_resolution, 24)); }

void CIconComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC dc;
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
    if (item->itemID == UINT(-1)) {
        dc.DrawFocusRect(&rect);
        dc.Detach();
        return;
    }

    const int index = int(item->itemID);
    CString name;
    GetLBText(index, name);
    if (index != 0) {
        CRect glyphBox = rect;
        glyphBox.right = glyphBox.left + ScaleByDpi(m_resolution, 18);
        glyphBox.OffsetRect(ScaleByDpi(m_resolution, 2), 0);

        CQuorvelExtension scratch;
        scratch.m_iconFont = m_family;
        scratch.m_fontLibraryFolder = m_folder;
        LOGFONT logFont = {};
        logFont.lfWeight = FW_NORMAL;
        logFont.lfHeight = -MulDiv(12, dc.GetDeviceCaps(LOGPIXELSY), 72);
        const CString face = scratch.GetFamilyName(m_family);
        std::copy_n(face.str().data(), std::min(face.GetLength(), LF_FACESIZE - 1), logFont.lfFaceName);
        CFont font;
        font.CreateFontIndirect(&logFont);
        const HGDIOBJ old = dc.SelectObject(&font);
        dc.DrawText(IconGlyph(scratch, m_family, name), &glyphBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(old);
    }

    CRect nameBox = rect;
    nameBox.OffsetRect(ScaleByDpi(m_resolution, 24), 0);
    dc.DrawText(name, &nameBox, DT_SINGLELINE | DT_VCENTER);
    dc.Detach();
}
