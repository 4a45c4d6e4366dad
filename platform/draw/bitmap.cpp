/*
 * Converts between rows of COLORREF pixels and the bytes of a 24-bit bitmap resource. EncodeDib24
 * writes a header and padded rows from the bottom up; DecodeDib24 checks such bytes and builds a
 * heap object with its rows from the top. LoadBitmap finds the resource and passes its bytes to
 * the decoder, and DeleteObject frees the result. Both directions share RowBytes, so they agree on
 * the padding.
 */
#include "platform/draw/bitmap.h"

namespace {

constexpr std::size_t kHeaderSize = 40;

// Writes the low byte first: 3780 (0x0EC4) in four bytes is C4 0E 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

std::uint32_t Get(const std::uint8_t* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(p[i]) << (8 * i);
    return value;
}

// Rounds three bytes per pixel up to a multiple of four: width 3 needs 9 bytes and takes 12, width
// 4 needs exactly 12.
std::size_t RowBytes(int width)
{
    return (std::size_t(width) * 3 + 3) / 4 * 4;
}

}  // namespace

// The caller must supply at least width * height pixels; the loop indexes them unchecked.
std::vector<std::uint8_t> EncodeDib24(int width, int height, const std::vector<COLORREF>& pixels)
{
    std::vector<std::uint8_t> out;
    Put(out, kHeaderSize, 4);
    Put(out, std::uint32_t(width), 4);
    Put(out, std::uint32_t(height), 4);
    Put(out, 1, 2);   // planes
    Put(out, 24, 2);  // bits per pixel
    Put(out, 0, 4);   // uncompressed
    Put(out, std::uint32_t(RowBytes(width) * std::size_t(height)), 4);
    Put(out, 3780, 4);  // 96 dpi in pixels per metre
    Put(out, 3780, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        // Pads the row with zeros up to its full stride.
        out.resize(start + RowBytes(width), 0);
    }
    return out;
}

HBITMAP DecodeDib24(const std::uint8_t* bytes, std::size_t size)
{
    // The size test comes first, so the header reads here and below stay inside the buffer.
    if (!bytes || size < kHeaderSize || Get(bytes, 4) != kHeaderSize)
        return nullptr;
    // The cast to int brings back the sign: a negative height marks rows stored from the top.
    const int width = int(Get(bytes + 4, 4));
    const int rawHeight = int(Get(bytes + 8, 4));
    // The limits hold before the height is negated or sizes are multiplied, so neither step can
    // overflow.
    if (Get(bytes + 14, 2) != 24 || Get(bytes + 16, 4) != 0 || width <= 0 || width > 4096 ||
        rawHeight == 0 || rawHeight > 4096 || rawHeight < -4096)
        return nullptr;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    // Extra bytes after the last row are accepted; missing ones are not.
    if (size < kHeaderSize + RowBytes(width) * std::size_t(height))
        return nullptr;
    auto* bitmap = new BitmapObject{width, height, std::vector<COLORREF>(std::size_t(width) * std::size_t(height))};
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* p = bytes + kHeaderSize + RowBytes(width) * std::size_t(row);
        // For a bottom-up bitmap of height 3, stored row 0 becomes y = 2.
        const int y = bottomUp ? height - 1 - row : row;
        for (int x = 0; x < width; ++x, p += 3)
            bitmap->pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = RGB(p[2], p[1], p[0]);
    }
    return bitmap;
}

HBITMAP LoadBitmap(HMODULE module, const ResourceId& name)
{
    const HRSRC resource = FindResource(module, name, RT_BITMAP);
    return resource ? DecodeDib24(LoadResource(module, resource), SizeofResource(module, resource)) : nullptr;
}

BOOL DeleteObject(HBITMAP bitmap)
{
    // A refused bitmap stays valid, so deletion can be tried again once it is no longer selected.
    if (!bitmap || bitmap->stock || bitmap->selected)
        return FALSE;
    delete bitmap;
    return TRUE;
}
