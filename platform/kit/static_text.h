// Static text (labels): text left, centred or right, wrapped at word boundaries. An "&"
// marks a mnemonic (unless SS_NOPREFIX): Alt with that letter puts the focus on the next
// control in tab order that takes it.
#pragma once

#include "platform/base/dialog_template.h"
#include "platform/kit/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = UINT(IDC_STATIC));
};
