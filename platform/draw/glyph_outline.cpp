#include "platform/draw/glyph_outline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/draw/font_face.h"

#include FT_ADVANCES_H

namespace Outline {

namespace {

// Outlines in font units, scaled here in floating point: no hinting, no bitmaps.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

bool IsControlCharacter(char32_t ch) { return ch < 0x20; }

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

// A point of an outline in font units, where the midpoints between off-curve points are exact.
struct OutlinePoint {
    double x;
    double y;
};

OutlinePoint At(const FT_Vector& point) { return { double(point.x), double(point.y) }; }

OutlinePoint Midpoint(const OutlinePoint& a, const OutlinePoint& b) { return { (a.x + b.x) / 2, (a.y + b.y) / 2 }; }

// Turns contours into figures of the path. Every contour ends with the segment back to its
// start; when that is a line it is left out and the figure's last point carries the close flag
// instead.
class FigureBuilder {
public:
    FigureBuilder(GraphicsPath& path, double originX, double baselineY, double scale)
        : m_path(path), m_originX(originX), m_baselineY(baselineY), m_scale(scale)
    {
    }

    void MoveTo(const OutlinePoint& to)
    {
        FinishFigure();
        m_figureStart = m_path.GetPointCount();
        Add(to, PathPointTypeStart);
        m_current = to;
        m_lastIsLine = false;
    }

    void LineTo(const OutlinePoint& to)
    {
        Add(to, PathPointTypeLine);
        m_current = to;
        m_lastIsLine = true;
    }

    void ConicTo(const OutlinePoint& control, const OutlinePoint& to)
    {
        const OutlinePoint from = m_current;
        Add({ from.x + 2.0 / 3.0 * (control.x - from.x), from.y + 2.0 / 3.0 * (control.y - from.y) },
            PathPointTypeBezier);
        Add({ to.x + 2.0 / 3.0 * (control.x - to.x), to.y + 2.0 / 3.0 * (control.y - to.y) }, PathPointTypeBezier);
        Add(to, PathPointTypeBezier);
        m_current = to;
        m_lastIsLine = false;
    }

    void CubicTo(const OutlinePoint& control1, const OutlinePoint& control2, const OutlinePoint& to)
    {
        Add(control1, PathPointTypeBezier);
        Add(control2, PathPointTypeBezier);
        Add(to, PathPointTypeBezier);
        m_current = to;
        m_lastIsLine = false;
    }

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
    void Add(const OutlinePoint& point, BYTE type)
    {
        m_path.AddPoint({ float(m_originX + point.x * m_scale), float(m_baselineY - point.y * m_scale) }, type);
    }

    GraphicsPath& m_path;
    double m_originX;
    double m_baselineY;
    double m_scale;
    OutlinePoint m_current = { 0, 0 };
    int m_figureStart = -1;
    bool m_lastIsLine = false;
};

// Walks the contours as FreeType's own decomposition does, but takes the point implied
// between two off-curve points on the exact outline, where FreeType halves in whole font
// units. False for a damaged outline.
bool WalkContours(const FT_Outline& outline, FigureBuilder& builder)
{
    auto tag = [&outline](int index) { return FT_CURVE_TAG(outline.tags[index]); };
    auto point = [&outline](int index) { return At(outline.points[index]); };
    int first = 0;
    for (int contour = 0; contour < outline.n_contours; ++contour) {
        const int last = outline.contours[contour];
        if (last < first || last >= outline.n_points || tag(first) == FT_CURVE_TAG_CUBIC)
            return false;
        OutlinePoint start = point(first);
        int index = first;
        int limit = last;
        if (tag(first) == FT_CURVE_TAG_CONIC) {
            // Start at the last point when it is on the curve, else halfway to it.
            if (tag(last) == FT_CURVE_TAG_ON) {
                start = point(last);
                --limit;
            } else {
                start = Midpoint(start, point(last));
            }
            --index;
        }
        builder.MoveTo(start);
        bool closed = false;
        while (index < limit && !closed) {
            ++index;
            if (tag(index) == FT_CURVE_TAG_ON) {
                builder.LineTo(point(index));
            } else if (tag(index) == FT_CURVE_TAG_CONIC) {
                OutlinePoint control = point(index);
                for (;;) {
                    if (index == limit) {
                        builder.ConicTo(control, start);
                        closed = true;
                        break;
                    }
                    ++index;
                    if (tag(index) == FT_CURVE_TAG_ON) {
                        builder.ConicTo(control, point(index));
                        break;
                    }
                    if (tag(index) != FT_CURVE_TAG_CONIC)
                        return false;
                    builder.ConicTo(control, Midpoint(control, point(index)));
                    control = point(index);
                }
            } else {
                if (index + 1 > limit || tag(index + 1) != FT_CURVE_TAG_CUBIC)
                    return false;
                const OutlinePoint control1 = point(index);
                const OutlinePoint control2 = point(index + 1);
                index += 2;
                if (index <= limit) {
                    builder.CubicTo(control1, control2, point(index));
                } else {
                    builder.CubicTo(control1, control2, start);
                    closed = true;
                }
            }
        }
        if (!closed)
            builder.LineTo(start);
        first = last + 1;
    }
    return true;
}

// What one glyph expands to, composites followed.
struct GlyphExtent {
    int depth = 0;
    long components = 0;
    long points = 0;
    long contours = 0;

    bool WithinLimits() const
    {
        return depth <= kMaxCompositeDepth && components <= kMaxGlyphComponents && points <= kMaxGlyphPoints
            && contours <= kMaxGlyphContours;
    }
};

// Measures a glyph from its composites' references alone, each glyph loaded once however often it
// is referenced, so that the measuring stays small where the glyph itself would explode. Past a
// limit it stops at once.
class GlyphMeasure {
public:
    explicit GlyphMeasure(FT_Face face)
        : m_face(face)
    {
    }

    // Nothing when the glyph cannot be loaded, holds itself or goes past a limit.
    std::optional<GlyphExtent> Measure(FT_UInt glyphIndex, int depth = 0)
    {
        if (depth > kMaxCompositeDepth)
            return std::nullopt;
        // Nothing known yet: a composite within itself, or one already past a limit.
        if (const auto known = m_known.find(glyphIndex); known != m_known.end())
            return known->second;
        m_known[glyphIndex] = std::nullopt;
        if (FT_Load_Glyph(m_face, glyphIndex, kLoadFlags | FT_LOAD_NO_RECURSE) != 0)
            return std::nullopt;
        GlyphExtent extent;
        const FT_GlyphSlot slot = m_face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_COMPOSITE) {
            // Loading a component overwrites the slot.
            std::vector<FT_UInt> components;
            for (FT_UInt i = 0; i < slot->num_subglyphs; ++i) {
                FT_Int index = 0;
                FT_UInt flags = 0;
                FT_Int arg1 = 0, arg2 = 0;
                FT_Matrix transform;
                if (FT_Get_SubGlyph_Info(slot, i, &index, &flags, &arg1, &arg2, &transform) != 0)
                    return std::nullopt;
                components.push_back(FT_UInt(index));
            }
            for (const FT_UInt component : components) {
                const std::optional<GlyphExtent> part = Measure(component, depth + 1);
                if (!part)
                    return std::nullopt;
                extent.depth = std::max(extent.depth, part->depth + 1);
                extent.components += 1 + part->components;
                extent.points += part->points;
                extent.contours += part->contours;
                if (!extent.WithinLimits())
                    return std::nullopt;
            }
        } else if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            extent.points = slot->outline.n_points;
            extent.contours = slot->outline.n_contours;
            if (!extent.WithinLimits())
                return std::nullopt;
        }
        m_known[glyphIndex] = extent;
        return extent;
    }

private:
    FT_Face m_face;
    std::unordered_map<FT_UInt, std::optional<GlyphExtent>> m_known;
};

// Loads the glyph's outline into the face's slot, composites expanded; false when it has none or
// goes past a limit.
bool LoadBoundedOutline(FT_Face face, FT_UInt glyphIndex)
{
    if (FT_Load_Glyph(face, glyphIndex, kLoadFlags | FT_LOAD_NO_RECURSE) != 0)
        return false;
    // Most glyphs are simple: what was loaded to look at one is its outline.
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
        return slot->outline.n_points <= kMaxGlyphPoints && slot->outline.n_contours <= kMaxGlyphContours;
    if (slot->format != FT_GLYPH_FORMAT_COMPOSITE || !GlyphMeasure(face).Measure(glyphIndex))
        return false;
    return FT_Load_Glyph(face, glyphIndex, kLoadFlags) == 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE;
}

void AddGlyphOutline(GraphicsPath& path, FT_Face face, FT_UInt glyphIndex, double originX, double baselineY,
                     double scale)
{
    if (!LoadBoundedOutline(face, glyphIndex))
        return;
    const int before = path.GetPointCount();
    // A point of the outline gives at most three of the path (a quadratic raised to a cubic).
    const FT_Outline& outline = face->glyph->outline;
    path.Reserve(3 * int(outline.n_points) + int(outline.n_contours));
    FigureBuilder builder(path, originX, baselineY, scale);
    const bool decomposed = WalkContours(outline, builder);
    builder.FinishFigure();
    // A damaged outline adds nothing rather than a figure cut short.
    if (!decomposed) {
        while (path.GetPointCount() > before)
            path.RemoveLastPoint();
    }
}

}  // namespace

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
    const double scale = double(emSize) / face->units_per_EM;
    std::vector<Placed> glyphs;
    double advance = 0;
    for (const char32_t ch : CodePoints(text, length)) {
        if (IsControlCharacter(ch))
            continue;
        const FT_UInt glyphIndex = FT_Get_Char_Index(face, ch);
        glyphs.push_back({glyphIndex, advance});
        FT_Fixed glyphAdvance = 0;
        if (FT_Get_Advance(face, glyphIndex, kLoadFlags, &glyphAdvance) == 0)
            advance += double(glyphAdvance) * scale;
    }

    double ascender = face->ascender;
    double lineHeight = double(face->ascender) - double(face->descender);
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
