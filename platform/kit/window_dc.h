// Device contexts of windows and in memory: painting a window (BeginPaint), drawing on it at
// other times (GetDC), and off-screen bitmaps copied to it (BitBlt).
//
// A window of a registered class keeps its pixels: a context over it draws on them, and the
// window shows them. Painting happens when part of the window is marked (InvalidateRect),
// never on Qt's own schedule, so a picture drawn through GetDC stays until it is painted
// over. A standard control draws itself; a context over it draws into a scratch image that is
// not shown, which serves measuring text and listing fonts.
#pragma once

#include "platform/draw/bitmap.h"
#include "platform/draw/device_context.h"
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

// A memory context: a 1 x 1 white image until a bitmap is selected into it. Free it with
// DeleteDC.
HDC CreateCompatibleDC(HDC hdc);
// A white bitmap of the size (1 to 16384 pixels a side); null otherwise. Free it with
// DeleteObject once no context holds it.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Only memory contexts take bitmaps. Returns the bitmap selected before - the context's
// stock 1 x 1 bitmap at first - and the selected bitmap takes the context's pixels when it
// is selected out or the context is deleted. Null when refused.
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap);

enum : DWORD {
    SRCCOPY = 0x00CC0020,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};
// Copies width x height pixels from the source's (xSource, ySource) to the destination's
// (x, y), both logical, within the destination's clip. SRCCOPY, BLACKNESS and WHITENESS.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD operation);
