/*
 * Wraps the native up-down control: creation names its window class, and the other methods send it
 * messages.
 */
#include "platform/kit/up_down.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"msctls_updown32", nullptr, style, rect, parent, id);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD range = DWORD(SendMessage(UDM_GETRANGE));
    // The cast through short restores the sign: a lower limit of -5 travels as 0xFFFB.
    lower = short(HIWORD(range));
    upper = short(LOWORD(range));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, WPARAM(buddy ? buddy->m_hWnd : nullptr))));
}
