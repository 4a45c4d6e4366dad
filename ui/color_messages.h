// The messages of picking a colour: between a palette and its picker, and from the picker to its
// parent (lParam the picker's control id).
#pragma once

#include "platform/kit/window_messages.h"

// wParam is always a colour. From the palette to its picker lParam is 0.
constexpr UINT UWM_COLOR_CHANGING = WM_USER + 1001; // a cell was highlighted; its colour (the box: the initial one)
constexpr UINT UWM_COLOR_DROPDOWN = WM_USER + 1002; // picker to parent: the palette opened on this colour
constexpr UINT UWM_COLOR_CLOSEUP = WM_USER + 1003; // picker to parent: the palette closed; the colour held now
constexpr UINT UWM_COLOR_ACCEPT = WM_USER + 1004; // a colour was picked (to the parent after CLOSEUP)
constexpr UINT UWM_COLOR_CANCEL = WM_USER + 1005; // picking was cancelled; the initial colour (after CLOSEUP)
