/*
 * Turns a character drawing into the toolbar's bitmap bytes: each character is looked up in a
 * palette, and the 256 colours, row by row from the top, are encoded on the first call.
 */
#include "res/toolbar_bitmap.h"

#include "platform/draw/bitmap.h"

namespace {

// A blue cube outline with a round play badge; one character a pixel, rows from the top.
constexpr const char* kPixels[16] = {
    "................",
    "....BBBBBBBBB...",
    "...B.......BB...",
    "..B.......B.B...",
    ".BBBBBBBBB..B...",
    ".B.......B..B...",
    ".B.......B..B...",
    ".B.......B..B...",
    ".B.......GGGGGG.",
    ".B......GGWGGGGG",
    ".B......GGWWGGGG",
    ".B......GGWWWGGG",
    ".BBBBBBBGGWWWGGG",
    "........GGWWGGGG",
    "........GGWGGGGG",
    ".........GGGGGG.",
};

struct PaletteEntry {
    char key;
    COLORREF color;
};

constexpr PaletteEntry kPalette[] = {
    {'.', RGB(255, 255, 255)},
    {'B', RGB(24, 92, 204)},
    {'G', RGB(18, 150, 86)},
    {'W', RGB(255, 255, 255)},
};

COLORREF ColorOf(char key)
{
    for (const auto& entry : kPalette)
        if (entry.key == key)
            return entry.color;
    // Magenta stands out for a character without a palette entry; the four characters used in the
    // drawing all have one.
    return RGB(255, 0, 255);
}

}  // namespace

const std::vector<std::uint8_t>& ToolbarBitmapResource()
{
    // Static, so the returned reference outlives the call and later calls reuse the same bytes.
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<COLORREF> pixels;
        for (const char* row : kPixels)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(ColorOf(row[x]));
        return EncodeDib24(16, 16, pixels);
    }();
    return bytes;
}
