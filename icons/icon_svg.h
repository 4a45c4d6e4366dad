// Icons as SVG path data, for the inline SVG controls of the published page.
#pragma once

#include "platform/cstring.h"

// The outline of one glyph of the font file as SVG path data in a 1024 x 1024 box, y
// downward: the glyph at an em size of 1024 pixels with the top-left of its points at the
// origin, then centred in the box when narrower than it. Empty when the file holds no
// font or the glyph has no outline.
CString GetGlyphSVG(const CString& fontFileName, char16_t glyph);
