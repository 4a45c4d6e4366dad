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

// The text is written through a pointer into room for the longest a point can take: a path holds
// hundreds of numbers, and appending them one by one costs more than making them.
class PathDataText {
public:
    explicit PathDataText(std::size_t points)
        : m_text(points * kMostPerPoint, u'\0')
        , m_end(m_text.data())
    {
    }

    template <std::size_t N> void Append(const char16_t (&text)[N])
    {
        for (std::size_t i = 0; i + 1 < N; ++i)
            *m_end++ = text[i];
    }

    void AppendCoordinates(const Point& point)
    {
        AppendNumber(point.X);
        *m_end++ = u' ';
        AppendNumber(point.Y);
    }

    CString Take()
    {
        m_text.resize(std::size_t(m_end - m_text.data()));
        return CString(std::move(m_text));
    }

private:
    // A point's separator and command ("Z M" at most), its two numbers of up to eleven
    // characters each, and the space between them.
    static constexpr std::size_t kMostPerPoint = 32;

    void AppendNumber(int value)
    {
        char16_t digits[12];
        char16_t* first = std::end(digits);
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            *--first = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            *--first = u'-';
        while (first != std::end(digits))
            *m_end++ = *first++;
    }

    std::u16string m_text;
    char16_t* m_end;
};

}  // namespace

CString FormatSvgPathData(const std::vector<Point>& points, const std::vector<BYTE>& types)
{
    const std::size_t count = std::min(points.size(), types.size());
    PathDataText data(count);
    bool figureOpen = false;
    for (std::size_t i = 0; i < count; ++i) {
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
