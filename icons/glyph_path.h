// The outline of one glyph as a path of whole-pixel points with its top-left at the origin.
#pragma once

#include <optional>

#include "platform/draw/glyph_outline.h"

// The glyph laid out with the family at the font's em size and style in a 1000 x 1000
// rectangle by the format, its points rounded to integers and moved so that the smallest x
// and the smallest y are 0; fill mode winding. None when the glyph has no points.
std::optional<Outline::GraphicsPath> CreateGlyphPath(char16_t glyph, const Outline::Font& font,
                                                     const Outline::FontFamily& family,
                                                     const Outline::StringFormat& format);
