/*
 * Scans an area pixel by pixel and widens a box around the pixels that pass.
 */
#include "tests/support/ink.h"

#include <algorithm>

InkBox Ink(HDC hdc, const RECT& area, const PixelTest& test)
{
    InkBox box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(GetPixel(hdc, x, y))) {
                // The box starts inside out, so the first passing pixel sets all four edges.
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}
