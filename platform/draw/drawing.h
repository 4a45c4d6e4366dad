// Drawing calls beyond Rectangle and DrawText: areas filled or framed with a brush, focus
// rectangles, lines with the selected pen, and the desktop's frame controls. Coordinates are
// logical, rectangles exclude their right and bottom edges, and everything stays within the
// context's clip.
#pragma once

#include "platform/draw/device_context.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/geometry.h"

// A brush handle, or a system colour index plus one (COLOR_WINDOW + 1) as on the original
// platform. A hollow brush paints nothing.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A one-pixel frame along the inside of the rectangle.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A dotted frame that inverts the pixels it covers, so that drawing it twice removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL InvertRect(HDC hdc, const RECT* rect);

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// A line in the selected pen from the current position to (x, y), which is not drawn and
// becomes the current position.
BOOL LineTo(HDC hdc, int x, int y);

constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
// A scroll-bar arrow button (DFC_SCROLL with DFCS_SCROLLUP, DOWN, LEFT, RIGHT or COMBOBOX,
// which is DOWN) or a push button face (DFC_BUTTON, DFCS_BUTTONPUSH), drawn by the current Qt
// style: sunken with DFCS_PUSHED, greyed with DFCS_INACTIVE. FALSE for other kinds.
BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state);
