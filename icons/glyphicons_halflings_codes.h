// The code points of the Glyphicons Halflings font, in the order the icon chooser lists
// them. The font has no names of its own worth showing, so the code point is the name.
// 00A5 and 20BD occur twice, once for each of the two icon names the set gives them.
#pragma once

extern const char16_t GlyphiconsHalflingsCodes[260];
