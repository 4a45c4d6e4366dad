/*
 * Makes "Button" windows through CWnd and hands a reflected WM_DRAWITEM to the virtual DrawItem,
 * leaving other notifications to CWnd.
 */
#include "platform/kit/button.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"Button", caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // Reports the message handled even when the base DrawItem painted nothing; *result is left
    // unwritten.
    return TRUE;
}
