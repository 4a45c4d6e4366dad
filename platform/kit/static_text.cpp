/*
 * Binds CStatic to the "Static" window class, leaving creation to CWnd::Create.
 */
#include "platform/kit/static_text.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"Static", text, style, rect, parent, id);
}
