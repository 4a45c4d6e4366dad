#pragma once

#include "bitmap.h"
#include "cstring.h"

// Writes the bitmap as a PNG file; false when it cannot be written.
bool SaveBitmapAsPng(HBITMAP bitmap, const char16_t* path);
