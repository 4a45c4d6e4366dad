// The 140 named colours of the colour picker's palette, in the order of its cells (row by
// row, 14 to a row). Each is the CSS colour of its name written without spaces, except
// "Dark Slate Gray" (79,79,79), "Fuchsia" (254,0,254) and "Aqua" (0,254,254), which stay
// apart from "Magenta" and "Cyan".
#pragma once

#include "platform/base/win_types.h"

struct NamedColor {
    COLORREF color;
    const char16_t* name;
};

constexpr int kNamedColorCount = 140;
extern const NamedColor kNamedColors[kNamedColorCount];

// The name of the first cell of that colour, or null when no cell has it.
const char16_t* FindColorName(COLORREF color);
