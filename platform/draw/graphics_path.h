// GraphicsPath: figures of lines and cubic Beziers in float coordinates, the stand-in for
// the GDI+ path the icon outlines are made in.
#pragma once

#include <vector>

#include "platform/base/win_types.h"

namespace Outline {

struct PointF {
    float X = 0;
    float Y = 0;
};

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

// Point types. A Bezier takes three points (two controls and the end), each typed Bezier;
// the last point of a closed figure carries PathPointTypeCloseSubpath as well.
enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
};

enum class FillMode { Alternate, Winding };

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillMode::Alternate) : m_fillMode(fillMode) {}
    // Points and types are taken as they are; `count` pairs are read from each.
    GraphicsPath(const Point* points, const BYTE* types, int count, FillMode fillMode = FillMode::Alternate);

    FillMode GetFillMode() const { return m_fillMode; }
    void SetFillMode(FillMode fillMode) { m_fillMode = fillMode; }

    int GetPointCount() const { return int(m_points.size()); }
    const std::vector<PointF>& GetPathPoints() const { return m_points; }
    // Each coordinate to the nearest integer (halves upward), held within +-2^28.
    std::vector<Point> GetPathPointsI() const;
    const std::vector<BYTE>& GetPathTypes() const { return m_types; }

    // The rectangle around every point, control points included; empty at the origin for
    // an empty path.
    RectF GetBounds() const;
    void Translate(float dx, float dy);

    void AddPoint(PointF point, BYTE type);
    // Makes room for `count` more points.
    void Reserve(int count);
    // Marks the last point as the end of a closed figure; nothing on an empty path.
    void CloseFigure();
    // Takes back the last point; the caller keeps the figure's types consistent.
    void RemoveLastPoint();

private:
    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
    FillMode m_fillMode;
};

}  // namespace Outline
