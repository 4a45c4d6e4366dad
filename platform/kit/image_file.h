#pragma once

#include "platform/draw/bitmap.h"
#include "platform/base/cstring.h"
#include "platform/kit/window.h"

// Writes the bitmap as a PNG file; false when it cannot be written.
bool SaveBitmapAsPng(HBITMAP bitmap, const char16_t* path);
// Writes a picture of the window as a PNG file, once what is waiting to be painted is painted:
// a top-level window as the screen shows it, with the windows over it (popups, a dropped
// list) where the platform can show them; a child window alone. The file is written whole or
// not at all (file_replacement.h). False when the window does not exist or the file cannot be
// written.
bool SaveWindowAsPng(HWND window, const char16_t* path);
