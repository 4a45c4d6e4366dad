/*
 * Creates the window of a CEdit from the "Edit" class.
 */
#include "platform/kit/edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"Edit", nullptr, style, rect, parent, id);
}
