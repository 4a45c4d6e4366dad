/*
 * Turns calls on CToolTipCtrl into tooltip messages: AddTool packs its arguments into a TOOLINFOW
 * on the stack, which only has to last until SendMessage returns.
 */
#include "platform/kit/tooltip.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

TOOLINFOW ToolFor(CWnd* window, UINT_PTR id, LPCRECT rect, LPCWSTR text)
{
    TOOLINFOW info = {};
    info.cbSize = sizeof info;
    info.hwnd = window ? window->m_hWnd : nullptr;
    info.lpszText = const_cast<LPWSTR>(text ? text : u"");
    if (rect) {
        info.uId = id;
        info.rect = *rect;
    } else {
        // Without a rectangle the window's handle serves as the id, and the caller's id is not
        // used.
        info.uFlags = TTF_IDISHWND;
        info.uId = UINT_PTR(info.hwnd);
    }
    return info;
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(0, u"tooltips_class32", nullptr, WS_POPUP | style, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr,
                    nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT rect, UINT_PTR id)
{
    const TOOLINFOW info = ToolFor(window, id, rect, text);
    return BOOL(SendMessage(TTM_ADDTOOLW, 0, LPARAM(&info)));
}
