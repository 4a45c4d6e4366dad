// Bitmaps: 24-bit device-independent bitmaps kept as resources, loaded into handles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/resources.h"
#include "platform/base/win_types.h"

struct BitmapObject {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows from the top, each `width` pixels
    bool stock = false;            // never deleted
    bool selected = false;         // held by a memory device context
};
using HBITMAP = BitmapObject*;

// The resource bytes of a 24-bit bitmap (a BITMAPINFOHEADER and bottom-up BGR rows padded
// to four bytes), made from rows given from the top.
std::vector<std::uint8_t> EncodeDib24(int width, int height, const std::vector<COLORREF>& pixels);

// Null when the resource is missing or is not a 24-bit uncompressed bitmap. The caller owns
// the handle and releases it with DeleteObject.
HBITMAP LoadBitmap(HMODULE module, const ResourceId& name);
HBITMAP DecodeDib24(const std::uint8_t* bytes, std::size_t size);
// FALSE, releasing nothing, for a null, stock or selected bitmap.
BOOL DeleteObject(HBITMAP bitmap);
