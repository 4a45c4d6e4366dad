// How a context draws text: over its background or not (SetBkMode), and the record of what its
// DrawText calls were asked to draw, oldest first, for tests that check more than pixels. The
// record holds at least the latest 1024 calls (GetDrawnTexts, device_context.h).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/draw/gdi_objects.h"

enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

struct DrawnText {
    CString text;
    RECT rect;
    UINT format;
    LOGFONT font;
    COLORREF color;
};
