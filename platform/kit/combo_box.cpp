/*
 * Gives CComboBox what takes more than one message: creation, reading an entry into a CString, and
 * routing reflected WM_DRAWITEM and WM_MEASUREITEM to overridable handlers, with other
 * notifications left to CWnd.
 */
#include "platform/kit/combo_box.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"ComboBox", nullptr, style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const
{
    const int length = GetLBTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    // The message writes a closing zero after the text, so a length of 5 needs 6 units; the extra
    // one is cut off again.
    std::u16string buffer(std::size_t(length) + 1, u'\0');
    GetLBText(index, buffer.data());
    buffer.resize(std::size_t(length));
    text = CString(std::move(buffer));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}
