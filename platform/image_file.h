#pragma once

#include "bitmap.h"
#include "cstring.h"
#include "window.h"

class QImage;

// Every picture is written as a whole file (file_replacement.h): only where nothing or a regular
// file is, also behind a link. False when it cannot be written; GetLastErrorText (file_system.h)
// then says why.
bool SaveImageAsPngFile(const QImage& image, const char16_t* path);
// Writes the bitmap as a PNG file.
bool SaveBitmapAsPng(HBITMAP bitmap, const char16_t* path);
// Writes a picture of the window as a PNG file, once what is waiting to be painted is painted:
// a top-level window as the screen shows it, with the windows over it (popups, a dropped
// list) where the platform can show them; a child window alone. False when the window does not
// exist or the file cannot be written.
bool SaveWindowAsPng(HWND window, const char16_t* path);
