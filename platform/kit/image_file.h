// Pictures of windows written as PNG files (png_file.h writes other pictures).
#pragma once

#include "platform/base/cstring.h"
#include "platform/draw/png_file.h"
#include "platform/kit/window.h"

// Writes a picture of the window as a PNG file, once what is waiting to be painted is painted:
// a top-level window as the screen shows it, with the windows over it (popups, a dropped
// list) where the platform can show them; a child window alone. False when the window does not
// exist or the file cannot be written.
bool SaveWindowAsPng(HWND window, const char16_t* path);
