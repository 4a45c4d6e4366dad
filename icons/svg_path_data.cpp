#include "icons/svg_path_data.h"

#include <algorithm>
#include <charconv>

using namespace Outline;

namespace {

constexpr BYTE kIgnoredBits = PathPointTypeDashMode | PathPointTypePathMarker;
constexpr BYTE kClosedLine = PathPointTypeLine | PathPointTypeCloseSubpath;
constexpr BYTE kClosedBezier = PathPointTypeBezier | PathPointTypeCloseSubpath;

// As "%d" writes it; written by hand because a path holds hundreds of numbers.
void AppendNumber(CString& data, int value)
{
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    for (const char* digit = digits; digit != written.ptr; ++digit)
        data += char16_t(*digit);
}

void AppendCoordinates(CString& data, const Point& point)
{
    AppendNumber(data, point.X);
    data += u' ';
    AppendNumber(data, point.Y);
}

}  // namespace

CString FormatSvgPathData(const std::vector<Point>& points, const std::vector<BYTE>& types)
{
    const std::size_t count = std::min(points.size(), types.size());
    CString data;
    bool figureOpen = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            data += u" ";
        const BYTE type = types[i] & BYTE(~kIgnoredBits);
        if (type == PathPointTypeStart) {
            if (figureOpen)
                data += u"Z ";
            data += u"M";
            AppendCoordinates(data, points[i]);
            figureOpen = true;
        } else if (type == PathPointTypeLine) {
            data += u"L";
            AppendCoordinates(data, points[i]);
        } else if (type == kClosedLine) {
            data += u"L";
            AppendCoordinates(data, points[i]);
            data += u"Z ";
            figureOpen = false;
        } else if (type == PathPointTypeBezier || type == kClosedBezier) {
            if (i + 2 >= count)
                break;
            data += u"C";
            AppendCoordinates(data, points[i]);
            data += u", ";
            AppendCoordinates(data, points[i + 1]);
            data += u", ";
            AppendCoordinates(data, points[i + 2]);
            i += 2;
        }
    }
    return data;
}
