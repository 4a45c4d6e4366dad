// Glyph outlines of text, as GDI+ adds a string to a path: each character's outline taken
// from the font file without hinting, laid out on one line in a rectangle.
#pragma once

#include "platform/draw/font_collection.h"
#include "platform/draw/graphics_path.h"

namespace Outline {

// Limits of one glyph, far above any real icon: composites nested this deep (a simple glyph
// is at depth 0), this many components in all once every composite is expanded, and this many
// points and contours in its whole outline.
inline constexpr int kMaxCompositeDepth = 16;
inline constexpr long kMaxGlyphComponents = 4096;
inline constexpr long kMaxGlyphPoints = 32767;
inline constexpr long kMaxGlyphContours = 8192;

enum class StringAlignment { Near, Center, Far };

class StringFormat {
public:
    StringAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(StringAlignment alignment) { m_alignment = alignment; }
    StringAlignment GetLineAlignment() const { return m_lineAlignment; }
    void SetLineAlignment(StringAlignment alignment) { m_lineAlignment = alignment; }

private:
    StringAlignment m_alignment = StringAlignment::Near;
    StringAlignment m_lineAlignment = StringAlignment::Near;
};

// Adds the outlines of `length` code units of text to the path at `emSize` pixels to the
// em, with y growing downward. The line (the advances across, ascender to descender down)
// is aligned in the layout rectangle as the format says, its pen and baseline rounded to
// whole pixels. Every contour becomes a closed figure: lines, and cubic Beziers (quadratic
// segments raised exactly to cubics, the points implied between two off-curve points taken at
// their exact midpoints). A figure that ends with a line carries the close flag
// on its last point instead of a line back to its start; one that ends with a curve ends on
// its start point. Control characters (below U+0020) add nothing, nor does a character of a
// font without outlines; a character the font lacks gets the font's missing-glyph outline.
// A glyph beyond the limits below adds nothing either, found out before it is loaded whole, so
// that a font built to explode costs neither time nor memory. False, with the path unchanged,
// when the family is invalid.
bool AddPathString(GraphicsPath& path, const char16_t* text, int length, const FontFamily& family, int style,
                   float emSize, const RectF& layout, const StringFormat& format);

}  // namespace Outline
