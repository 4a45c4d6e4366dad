/*
 * Keeps a path as two parallel arrays, float points and type bytes, where the same index in both
 * describes one point. Adding, removing and constructing change both arrays together, so their
 * lengths stay equal. Moving and measuring work on the floats, and rounding happens only in the
 * copy GetPathPointsI returns, so repeated moves do not gather integer rounding errors.
 */
#include "platform/draw/graphics_path.h"

#include <algorithm>
#include <cmath>

namespace Outline {

namespace {

// Far beyond any outline, yet the difference of two stays well inside int.
constexpr double kCoordinateLimit = 1 << 28;

// floor(value + 0.5), written out: the library's floor is a call, and outlines round thousands.
int NearestInteger(float value)
{
    // NaN would pass through the clamp unchanged, and converting it to int is undefined.
    if (std::isnan(value))
        return 0;
    const double half = std::clamp(double(value) + 0.5, -kCoordinateLimit, kCoordinateLimit);
    const int truncated = int(half);
    // The cast drops the fraction toward zero, so negatives may need one step down: -2.7 gives
    // half -2.2, truncated -2, result -3, while -2.5 gives exactly -2 and stays.
    return double(truncated) > half ? truncated - 1 : truncated;
}

}  // namespace

GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, int count, FillMode fillMode) : m_fillMode(fillMode)
{
    m_points.reserve(std::size_t(std::max(count, 0)));
    // A negative count gives an empty path, as the loop below does not run either.
    m_types.assign(types, types + std::max(count, 0));
    for (int i = 0; i < count; ++i)
        m_points.push_back({ float(points[i].X), float(points[i].Y) });
}

std::vector<Point> GraphicsPath::GetPathPointsI() const
{
    std::vector<Point> points;
    points.reserve(m_points.size());
    for (const PointF& point : m_points)
        points.push_back({NearestInteger(point.X), NearestInteger(point.Y)});
    return points;
}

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

void GraphicsPath::Reserve(int count)
{
    m_points.reserve(m_points.size() + std::size_t(std::max(count, 0)));
    m_types.reserve(m_types.size() + std::size_t(std::max(count, 0)));
}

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
