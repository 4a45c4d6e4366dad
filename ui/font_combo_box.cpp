/*
 * Runs the font enumeration while the control is being attached, parks a heap-allocated LOGFONTW
 * behind each entry it adds, and frees those records in WM_DESTROY, while the entries can still be
 * read.
 */
#include "ui/font_combo_box.h"

#include "platform/draw/cdc.h"
#include "platform/draw/font_enumeration.h"
#include "platform/draw/system_metrics.h"

namespace {

int AddFont(const LOGFONT* logFont, const TEXTMETRICW*, DWORD fontType, LPARAM data)
{
    // Returning 1 keeps the enumeration going; 0 would end the list at the first skipped font.
    if (fontType != TRUETYPE_FONTTYPE || logFont->lfCharSet == SYMBOL_CHARSET)
        return 1;
    auto* list = reinterpret_cast<CComboBox*>(data);
    const int index = list->AddString(logFont->lfFaceName);
    if (index >= 0)
        list->SetItemDataPtr(index, new LOGFONTW(*logFont));
    return 1;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CFontComboBox, CComboBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CFontComboBox::~CFontComboBox()
{
    // The base would destroy the window without this class's handler.
    DestroyWindow();
}

int CFontComboBox::SelectFaceName(const CString& face)
{
    int index = FindStringExact(-1, face);
    if (index == CB_ERR)
        index = AddString(face);
    SetCurSel(index);
    return index;
}

void CFontComboBox::PreSubclassWindow()
{
    if (CDC* dc = GetDC()) {
        EnumFontsW(*dc, nullptr, AddFont, LPARAM(this));
        ReleaseDC(dc);
    }
    CComboBox::PreSubclassWindow();
}

void CFontComboBox::OnDestroy()
{
    for (int i = 0; i < GetCount(); ++i) {
        // An entry added by SelectFaceName has no record, so its null pointer makes this delete do
        // nothing.
        delete static_cast<LOGFONTW*>(GetItemDataPtr(i));
        SetItemDataPtr(i, nullptr);
    }
    CComboBox::OnDestroy();
}
