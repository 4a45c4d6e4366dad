// The device context objects over a window's client area, as the class library has them:
// CPaintDC while WM_PAINT is handled, CClientDC at other times (window_dc.h has the handles).
#pragma once

#include "platform/draw/cdc.h"
#include "platform/kit/window_dc.h"

class CWnd;

// The context for WM_PAINT: BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// A context over a window's client area: GetDC on construction, ReleaseDC on destruction.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
