// The object attached to a window (a CWnd, wnd.h) as the window's record (native_window.h) sees
// it: the window's messages go through it, input is offered to it first, and it hears when it
// is attached and when the window's life ended without it detaching itself.
#pragma once

#include "platform/kit/window_messages.h"

class WindowObject {
public:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual void WindowAttached(HWND hwnd) = 0;
    virtual void WindowEnded() = 0;

protected:
    ~WindowObject() = default;
};
