// Device contexts of windows: painting a window (BeginPaint) and drawing on it at other times
// (GetDC). Off-screen bitmaps copied to it are memory contexts (memory_context.h).
//
// A window of a registered class keeps its pixels: a context over it draws on them, and the
// window shows them. Painting happens when part of the window is marked (InvalidateRect),
// never on Qt's own schedule, so a picture drawn through GetDC stays until it is painted
// over. A standard control draws itself; a context over it draws into a scratch image that is
// not shown, which serves measuring text and listing fonts.
#pragma once

#include "platform/draw/device_context.h"
#include "platform/draw/memory_context.h"
#include "platform/base/geometry.h"
#include "platform/base/win_types.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // TRUE when WM_ERASEBKGND did not erase the background
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// The context for WM_PAINT, clipped to the marked area (rcPaint), which is then no longer
// marked; WM_ERASEBKGND comes first when the marking asked for erasing. Null for a window
// that does not exist.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// A context over the window's client area, with the screen's resolution; null for a window
// that does not exist. With no window, the screen's context, which reports the screen's size.
HDC GetDC(HWND hwnd);
// Returns 1 when the context was the window's (and frees it), else 0.
int ReleaseDC(HWND hwnd, HDC hdc);
