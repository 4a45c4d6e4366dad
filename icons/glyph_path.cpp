#include "icons/glyph_path.h"

#include <algorithm>
#include <vector>

using namespace Outline;

namespace {

constexpr float kLayoutSize = 1000.0f;

}  // namespace

std::optional<GraphicsPath> CreateGlyphPath(char16_t glyph, const Font& font, const FontFamily& family,
                                            const StringFormat& format)
{
    GraphicsPath laidOut;
    const char16_t text[] = {glyph};
    AddPathString(laidOut, text, 1, family, font.GetStyle(), font.GetSize(), {0, 0, kLayoutSize, kLayoutSize},
                  format);
    laidOut.SetFillMode(FillMode::Winding);
    if (laidOut.GetPointCount() == 0)
        return std::nullopt;

    // The minima start from the layout's size: a glyph laid out beyond it keeps the rest of
    // its offset, as paths made before always have.
    std::vector<Point> points = laidOut.GetPathPointsI();
    int minX = int(kLayoutSize);
    int minY = int(kLayoutSize);
    for (const Point& point : points) {
        minX = std::min(minX, point.X);
        minY = std::min(minY, point.Y);
    }
    for (Point& point : points) {
        point.X -= minX;
        point.Y -= minY;
    }
    return GraphicsPath(points.data(), laidOut.GetPathTypes().data(), int(points.size()), FillMode::Winding);
}
