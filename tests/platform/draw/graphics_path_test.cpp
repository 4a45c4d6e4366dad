/*
 * Checks how a GraphicsPath turns float points into integer ones, keeps a type byte beside each
 * point, and derives its bounds. Each test builds its own path, point by point or from arrays, and
 * reads it back through the getters, so no state passes between tests and they can run in any
 * order.
 */
#include "platform/draw/graphics_path.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Outline;

namespace {

struct RoundingCase {
    float value;
    int expected;
};

TEST(GraphicsPath, IntegerPointsAreTheNearestWithHalvesUpwardAndStayInRange)
{
    // Halves go toward positive infinity: -1.5 gives floor(-1.5 + 0.5) = -1, while -1.51 gives
    // floor(-1.01) = -2. Values too large for the range, infinity included, stop at 1 << 28, and
    // NaN becomes 0.
    const RoundingCase cases[] = {
        {0.4f, 0},
        {0.5f, 1},
        {1.49f, 1},
        {-0.5f, 0},
        {-1.5f, -1},
        {-1.51f, -2},
        {1e12f, 1 << 28},
        {-1e12f, -(1 << 28)},
        {std::numeric_limits<float>::infinity(), 1 << 28},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        GraphicsPath path;
        path.AddPoint({c.value, 0}, PathPointTypeStart);
        const std::vector<Point> points = path.GetPathPointsI();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].X, c.expected) << c.value;
    }
}

TEST(GraphicsPath, IsMadeFromIntegerPointsAndTypesAsGiven)
{
    const Point points[] = {{1, 2}, {3, -4}, {5, 6}};
    // The closing flag 0x80 is combined with the line type 1, hence 0x81 below.
    const BYTE types[] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine | PathPointTypeCloseSubpath};
    const GraphicsPath path(points, types, 3, FillMode::Winding);
    EXPECT_EQ(path.GetFillMode(), FillMode::Winding);
    EXPECT_EQ(path.GetPathPointsI(), (std::vector<Point>{{1, 2}, {3, -4}, {5, 6}}));
    EXPECT_EQ(path.GetPathTypes(), (std::vector<BYTE>{0, 1, 0x81}));
}

TEST(GraphicsPath, BoundsHoldEveryPointControlPointsIncluded)
{
    GraphicsPath path;
    EXPECT_EQ(path.GetBounds().Width, 0);
    EXPECT_EQ(path.GetBounds().X, 0);
    path.AddPoint({10, 20}, PathPointTypeStart);
    path.AddPoint({-5, 100}, PathPointTypeBezier);
    path.AddPoint({40, -30}, PathPointTypeBezier);
    path.AddPoint({30, 20}, PathPointTypeBezier);
    // X runs from -5 to 40 and Y from -30 to 100, so the size is 45 by 130.
    const RectF bounds = path.GetBounds();
    EXPECT_EQ(bounds.X, -5);
    EXPECT_EQ(bounds.Y, -30);
    EXPECT_EQ(bounds.Width, 45);
    EXPECT_EQ(bounds.Height, 130);
}

TEST(GraphicsPath, TranslationMovesEveryPoint)
{
    GraphicsPath path;
    path.AddPoint({1, 2}, PathPointTypeStart);
    path.AddPoint({3, 4}, PathPointTypeLine);
    path.Translate(0.5f, -2);
    EXPECT_EQ(path.GetPathPoints()[0].X, 1.5f);
    EXPECT_EQ(path.GetPathPoints()[1].Y, 2);
}

TEST(GraphicsPath, ClosingFlagsTheLastPointAndEmptyPathsStayEmpty)
{
    GraphicsPath path;
    // Both calls must leave an empty path alone rather than touch a last point that does not
    // exist.
    path.CloseFigure();
    path.RemoveLastPoint();
    EXPECT_EQ(path.GetPointCount(), 0);
    path.AddPoint({0, 0}, PathPointTypeStart);
    path.AddPoint({1, 0}, PathPointTypeLine);
    path.AddPoint({1, 1}, PathPointTypeLine);
    // With (1, 1) gone, the closing flag has to land on (1, 0).
    path.RemoveLastPoint();
    path.CloseFigure();
    EXPECT_EQ(path.GetPathTypes(), (std::vector<BYTE>{0, 0x81}));
}

}  // namespace
