#include "icons/svg_path_data.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

using namespace Outline;

namespace {

constexpr BYTE kIgnoredBits = PathPointTypeDashMode | PathPointTypePathMarker;
constexpr BYTE kClosedLine = PathPointTypeLine | PathPointTypeCloseSubpath;
constexpr BYTE kClosedBezier = PathPointTypeBezier | PathPointTypeCloseSubpath;

// The text is written through a pointer into a block on the stack, moved into the result whenever
// less is left than one step of the path can take: a path holds hundreds of
// numbers, and appending them one by one costs more than making them.
class PathDataText {
public:
    template <std::size_t N> void Append(const char16_t (&text)[N])
    {
        for (std::size_t i = 0; i + 1 < N; ++i)
            *m_end++ = text[i];
    }

    // Before each step of the path.
    void MakeRoom()
    {
        if (std::end(m_block) - m_end < std::ptrdiff_t(kMostPerStep))
            Flush();
    }

    void AppendCoordinates(const Point& point)
    {
        AppendNumber(point.X);
        *m_end++ = u' ';
        AppendNumber(point.Y);
    }

    CString Take()
    {
        Flush();
        return CString(std::move(m_text));
    }

private:
    // A curve, the longest step: its separator and command, three points of two numbers of up to
    // eleven characters each, the spaces between the numbers and the ", " between the points.
    static constexpr std::size_t kMostPerStep = 2 + 3 * 23 + 2 * 2;

    void Flush()
    {
        m_text.append(m_block, std::size_t(m_end - m_block));
        m_end = m_block;
    }

    // Digits are written from the last, straight into place.
    void AppendNumber(int value)
    {
        if (value < 0)
            *m_end++ = u'-';
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        int digits = 1;
        for (unsigned rest = magnitude; rest >= 10; rest /= 10)
            ++digits;
        m_end += digits;
        char16_t* digit = m_end;
        do {
            *--digit = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
    }

    std::u16string m_text;
    char16_t m_block[2048];
    char16_t* m_end = m_block;
};

}  // namespace

CString FormatSvgPathData(const std::vector<Point>& points, const std::vector<BYTE>& types)
{
    const std::size_t count = std::min(points.size(), types.size());
    PathDataText data;
    bool figureOpen = false;
    for (std::size_t i = 0; i < count; ++i) {
        data.MakeRoom();
        if (i != 0)
            data.Append(u" ");
        const BYTE type = types[i] & BYTE(~kIgnoredBits);
        if (type == PathPointTypeStart) {
            if (figureOpen)
                data.Append(u"Z ");
            data.Append(u"M");
            data.AppendCoordinates(points[i]);
            figureOpen = true;
        } else if (type == PathPointTypeLine) {
            data.Append(u"L");
            data.AppendCoordinates(points[i]);
        } else if (type == kClosedLine) {
            data.Append(u"L");
            data.AppendCoordinates(points[i]);
            data.Append(u"Z ");
            figureOpen = false;
        } else if (type == PathPointTypeBezier || type == kClosedBezier) {
            if (i + 2 >= count)
                break;
            data.Append(u"C");
            data.AppendCoordinates(points[i]);
            data.Append(u", ");
            data.AppendCoordinates(points[i + 1]);
            data.Append(u", ");
            data.AppendCoordinates(points[i + 2]);
            i += 2;
        }
    }
    return data.Take();
}
