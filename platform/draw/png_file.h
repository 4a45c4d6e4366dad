// Pictures written as PNG files. Every picture is written as a whole file (file_replacement.h):
// only where nothing or a regular file is, also behind a link. False when it cannot be written;
// GetLastErrorText (file_system.h) then says why.
#pragma once

#include "platform/draw/bitmap.h"

class QImage;

bool SaveImageAsPngFile(const QImage& image, const char16_t* path);
bool SaveBitmapAsPng(HBITMAP bitmap, const char16_t* path);
