// Device contexts in memory: off-screen bitmaps drawn into (SelectObject) and copied to other
// contexts (BitBlt).
#pragma once

#include "platform/base/win_types.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/device_context.h"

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
BOOL BitBlt(
    HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD operation);
