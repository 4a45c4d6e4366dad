// Formatting helpers shared by the page output.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// "%d".
CString IntToText(int n);
// `value` with `decimals` decimals, trailing zeros and a trailing "." removed: 0.60 gives "0.6".
CString FloatToText(float value, int decimals);
// "#RRGGBB" in upper case.
CString ColorToHex(COLORREF color);
// "rgba(r,g,b,a)" with alpha / 255 to two decimals; alpha is not clamped.
CString ColorToRgba(COLORREF color, int alpha);
// Per channel: second * (255 - weight) / 255 + first * weight / 255, each quotient truncated.
COLORREF BlendColors(COLORREF first, COLORREF second, int weight);
// CSS pixels of a point size, without the "px".
CString PointSizeToPixels(int points);
// Field `index` of `text` split at `separator`; empty when there are fewer fields.
CString ExtractField(const char16_t* text, int index, char16_t separator);
