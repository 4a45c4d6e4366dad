// The design view of a document's object, drawn into a PNG image.
#pragma once

#include "host/options.h"

// marvane preview FILE -o PNG [--size WxH] [--dpi N]: Draw into a white image of the size
// given with the rectangle (0, 0, W, H), at N logical pixels per inch (default 96).
// Throws HostError.
int Preview(const Options& options);

// Makes the fonts of the font library (every .ttf in its sub-folders) and the Font Awesome
// file available to the process by family name, as a host does when it starts. Files that
// are missing or hold no font are passed over.
void RegisterLibraryFonts(const Options& options);
