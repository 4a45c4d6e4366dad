/*
 * Stores an outline as two parallel lists, points and their types, which are added to and removed
 * from together so that equal positions belong together. Figures are not stored separately; they
 * are marked by the type bytes alone.
 */
#include "graphics_path.h"

#include <algorithm>
#include <cmath>

namespace Outline {

namespace {

// Far beyond any outline, yet the difference of two stays well inside int.
constexpr double kCoordinateLimit = 1 << 28;

// Halves go upwards: 2.5 gives 3 and -2.5 gives -2. NaN and values beyond the limit are dealt with
// before the cast, which is undefined for what int cannot hold.
int NearestInteger(float value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::floor(double(value) + 0.5), -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, int count, FillMode fillMode) : m_fillMode(fillMode)
{
    for (int i = 0; i < count; ++i)
        AddPoint({float(points[i].X), float(points[i].Y)}, types[i]);
}

std::vector<Point> GraphicsPath::GetPathPointsI() const
{
    std::vector<Point> points;
    points.reserve(m_points.size());
    for (const PointF& point : m_points)
        points.push_back({NearestInteger(point.X), NearestInteger(point.Y)});
    return points;
}

// Control points count too, so the rectangle can be larger than the curves themselves.
RectF GraphicsPath::GetBounds() const
{
    if (m_points.empty())
        return {};
    float left = m_points.front().X;
    float top = m_points.front().Y;
    float right = left;
    float bottom = top;
    for (const PointF& point : m_points) {
        left = std::min(left, point.X);
        top = std::min(top, point.Y);
        right = std::max(right, point.X);
        bottom = std::max(bottom, point.Y);
    }
    return {left, top, right - left, bottom - top};
}

void GraphicsPath::Translate(float dx, float dy)
{
    for (PointF& point : m_points) {
        point.X += dx;
        point.Y += dy;
    }
}

void GraphicsPath::AddPoint(PointF point, BYTE type)
{
    m_points.push_back(point);
    m_types.push_back(type);
}

// The flag is added to the last point's type, which keeps its kind; removing that point later
// removes the flag too.
void GraphicsPath::CloseFigure()
{
    if (!m_types.empty())
        m_types.back() |= PathPointTypeCloseSubpath;
}

void GraphicsPath::RemoveLastPoint()
{
    if (m_points.empty())
        return;
    m_points.pop_back();
    m_types.pop_back();
}

}  // namespace Outline
