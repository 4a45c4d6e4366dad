/*
 * Turns a string into outline figures appended to a GraphicsPath. AddPathString first maps the
 * characters to glyphs and adds up their advances, because alignment needs the total width; then
 * it places each glyph on the baseline. FreeType walks a glyph's contours and calls back into a
 * FigureBuilder, which scales the points and closes the figures. Coordinates stay in font units
 * until a point is added.
 */
#include "glyph_outline.h"

#include <cmath>
#include <vector>

#include "font_face.h"

#include FT_OUTLINE_H
#include FT_ADVANCES_H

namespace Outline {

namespace {

// Outlines in font units, scaled here in floating point: no hinting, no bitmaps.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

bool IsControlCharacter(char32_t ch) { return ch < 0x20; }

// Joins surrogate pairs: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in hexadecimal. A
// surrogate without its partner is passed on as it is.
std::vector<char32_t> CodePoints(const char16_t* text, int length)
{
    std::vector<char32_t> codePoints;
    for (int i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            codePoints.push_back(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            codePoints.push_back(unit);
        }
    }
    return codePoints;
}

// The space is negative when the text is larger than the layout. Centred text 120 wide in a width
// of 100 starts at -10 and sticks out equally on both sides.
double AlignedOffset(StringAlignment alignment, double space)
{
    switch (alignment) {
    case StringAlignment::Center:
        return space / 2;
    case StringAlignment::Far:
        return space;
    case StringAlignment::Near:
        break;
    }
    return 0;
}

// Turns FreeType's contours into figures of the path. FreeType ends every contour with the
// segment back to its start; when that is a line it is left out and the figure's last point
// carries the close flag instead.
class FigureBuilder {
public:
    FigureBuilder(GraphicsPath& path, double originX, double baselineY, double scale)
        : m_path(path), m_originX(originX), m_baselineY(baselineY), m_scale(scale)
    {
    }

    // FreeType does not announce the end of a contour, so the start of the next one finishes the
    // figure before it.
    void MoveTo(const FT_Vector& to)
    {
        FinishFigure();
        m_figureStart = m_path.GetPointCount();
        Add(to.x, to.y, PathPointTypeStart);
        m_current = to;
        m_lastIsLine = false;
    }

    void LineTo(const FT_Vector& to)
    {
        Add(to.x, to.y, PathPointTypeLine);
        m_current = to;
        m_lastIsLine = true;
    }

    // The path has only cubic curves, so the quadratic one is raised to an equal cubic: each new
    // control point lies two thirds of the way from an end point to the old control point. With
    // start 0, control 3 and end 6 they are 2 and 4.
    void ConicTo(const FT_Vector& control, const FT_Vector& to)
    {
        const double qx = double(control.x), qy = double(control.y);
        const double x0 = double(m_current.x), y0 = double(m_current.y);
        const double x2 = double(to.x), y2 = double(to.y);
        Add(x0 + 2.0 / 3.0 * (qx - x0), y0 + 2.0 / 3.0 * (qy - y0), PathPointTypeBezier);
        Add(x2 + 2.0 / 3.0 * (qx - x2), y2 + 2.0 / 3.0 * (qy - y2), PathPointTypeBezier);
        Add(x2, y2, PathPointTypeBezier);
        m_current = to;
        m_lastIsLine = false;
    }

    void CubicTo(const FT_Vector& control1, const FT_Vector& control2, const FT_Vector& to)
    {
        Add(control1.x, control1.y, PathPointTypeBezier);
        Add(control2.x, control2.y, PathPointTypeBezier);
        Add(to.x, to.y, PathPointTypeBezier);
        m_current = to;
        m_lastIsLine = false;
    }

    // Does nothing when no figure is open. A square arrives as a start and four lines, five
    // points; the last repeats the start and is removed, and the fourth gets the close flag. A
    // figure ending in a curve keeps its last point.
    void FinishFigure()
    {
        if (m_figureStart < 0)
            return;
        if (m_lastIsLine)
            m_path.RemoveLastPoint();
        // A contour of one point has no outline to draw.
        if (m_path.GetPointCount() - m_figureStart < 2)
            m_path.RemoveLastPoint();
        else
            m_path.CloseFigure();
        m_figureStart = -1;
    }

private:
    // Font units count upwards from the baseline, the path's y downwards, hence the minus. With
    // origin 10, baseline 20 and scale 0.01, the point (500, 700) lands at (15, 13).
    void Add(double x, double y, BYTE type)
    {
        m_path.AddPoint({float(m_originX + x * m_scale), float(m_baselineY - y * m_scale)}, type);
    }

    GraphicsPath& m_path;
    double m_originX;
    double m_baselineY;
    double m_scale;
    // In font units, as ConicTo needs the start of its curve before scaling.
    FT_Vector m_current = {0, 0};
    // The index of the open figure's first point in the path; -1 when none is open.
    int m_figureStart = -1;
    bool m_lastIsLine = false;
};

FigureBuilder& Builder(void* user) { return *static_cast<FigureBuilder*>(user); }

// `user` is the builder given to FT_Outline_Decompose. A result of 0 lets the walk go on; the two
// zeros at the end leave the coordinates unshifted.
const FT_Outline_Funcs kOutlineFuncs = {
    [](const FT_Vector* to, void* user) {
        Builder(user).MoveTo(*to);
        return 0;
    },
    [](const FT_Vector* to, void* user) {
        Builder(user).LineTo(*to);
        return 0;
    },
    [](const FT_Vector* control, const FT_Vector* to, void* user) {
        Builder(user).ConicTo(*control, *to);
        return 0;
    },
    [](const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
        Builder(user).CubicTo(*control1, *control2, *to);
        return 0;
    },
    0,
    0,
};

void AddGlyphOutline(GraphicsPath& path, FT_Face face, FT_UInt glyphIndex, double originX, double baselineY,
                     double scale)
{
    // A glyph that cannot be loaded as an outline is left out, but the glyphs after it keep their
    // places.
    if (FT_Load_Glyph(face, glyphIndex, kLoadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    const int before = path.GetPointCount();
    FigureBuilder builder(path, originX, baselineY, scale);
    const bool decomposed = FT_Outline_Decompose(&face->glyph->outline, &kOutlineFuncs, &builder) == 0;
    // No further MoveTo follows the last contour, so it is finished here.
    builder.FinishFigure();
    // A damaged outline adds nothing rather than a figure cut short.
    if (!decomposed) {
        while (path.GetPointCount() > before)
            path.RemoveLastPoint();
    }
}

}  // namespace

// False means only that the family has no face for the style. When there is nothing to draw the
// result is true and the path is unchanged.
bool AddPathString(GraphicsPath& path, const char16_t* text, int length, const FontFamily& family, int style,
                   float emSize, const RectF& layout, const StringFormat& format)
{
    const std::shared_ptr<FontFace> fontFace = family.GetFace(style);
    if (!fontFace)
        return false;
    const FT_Face face = fontFace->Handle();
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || !text || length <= 0 || !std::isfinite(emSize))
        return true;

    struct Placed {
        FT_UInt glyphIndex;
        double penX;
    };
    // Pixels per font unit: an em size of 16 on 2048 units gives 1/128, so an advance of 1024
    // units moves the pen by 8.
    const double scale = double(emSize) / face->units_per_EM;
    std::vector<Placed> glyphs;
    double advance = 0;
    for (const char32_t ch : CodePoints(text, length)) {
        if (IsControlCharacter(ch))
            continue;
        const FT_UInt glyphIndex = FT_Get_Char_Index(face, ch);
        glyphs.push_back({glyphIndex, advance});
        FT_Fixed glyphAdvance = 0;
        // FT_LOAD_NO_SCALE makes the advance come in font units. If it cannot be had, the pen
        // stays where it is.
        if (FT_Get_Advance(face, glyphIndex, kLoadFlags, &glyphAdvance) == 0)
            advance += double(glyphAdvance) * scale;
    }

    double ascender = face->ascender;
    double lineHeight = double(face->ascender) - double(face->descender);
    // The descender is normally negative, so 800 and -200 make a height of 1000. A face without a
    // usable height is treated as one em high, all above the baseline.
    if (lineHeight <= 0) {
        ascender = face->units_per_EM;
        lineHeight = face->units_per_EM;
    }
    // Whole-pixel origins keep the later rounding of the points that of the glyph itself.
    const double originX = std::round(layout.X + AlignedOffset(format.GetAlignment(), layout.Width - advance));
    const double top = layout.Y + AlignedOffset(format.GetLineAlignment(), layout.Height - lineHeight * scale);
    const double baselineY = std::round(top + ascender * scale);
    for (const Placed& glyph : glyphs)
        AddGlyphOutline(path, face, glyph.glyphIndex, originX + glyph.penX, baselineY, scale);
    return true;
}

}  // namespace Outline
