/*
 * Feeds FormatSvgPathData parallel lists of points and type bytes and compares the text it returns
 * with literal path data. The first test walks a table of short figures, with lists of unequal
 * length among them. The second builds long runs of curves and their expected text side by side.
 */
#include "icons/svg_path_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

using namespace Outline;

namespace {

struct WritingCase {
    const char* what;
    std::vector<Point> points;
    // types[i] tells how points[i] is used: 0 moves, 1 draws a line, and 3 starts a Bezier that
    // takes this point and the next two. 0x80 added to a line closes the figure.
    std::vector<BYTE> types;
    std::string text;
};

TEST(SvgPathData, WritesOneCommandPerPoint)
{
    // Spaces count. A closing line writes "Z " and the next point still adds its own separator,
    // hence the two spaces before M10 in the second case.
    const WritingCase cases[] = {
        {"a figure closed by a line", {{100, 200}, {300, 200}, {200, 0}}, {0, 1, 0x81}, "M100 200 L300 200 L200 0Z "},
        {"a closed figure, then an open one",
         {{100, 200}, {300, 200}, {200, 0}, {10, 10}, {20, 20}},
         {0, 1, 0x81, 0, 1},
         "M100 200 L300 200 L200 0Z  M10 10 L20 20"},
        {"a figure ending with a curve is closed by the next one",
         {{0, 0}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}},
         {0, 3, 3, 3, 0, 1},
         "M0 0 C1 2, 3 4, 5 6 Z M7 8 L9 9"},
        {"the last figure ending with a curve gets no Z",
         {{0, 0}, {1, 2}, {3, 4}, {0, 0}},
         {0, 3, 3, 0x83},
         "M0 0 C1 2, 3 4, 0 0"},
        {"negative coordinates", {{-5, 0}, {10, -20}}, {0, 1}, "M-5 0 L10 -20"},
        {"the extremes of int", {{-2147483647 - 1, 2147483647}}, {0}, "M-2147483648 2147483647"},
        {"dash-mode and marker bits are ignored", {{1, 1}, {2, 2}, {3, 3}}, {0x10, 0x21, 0xB1}, "M1 1 L2 2 L3 3Z "},
        {"a Bezier type with the close flag is a Bezier", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {0, 0x83, 3, 3},
         "M0 0 C1 1, 2 2, 3 3"},
        {"other types write only their space", {{1, 1}, {2, 2}, {3, 3}}, {0, 2, 0x80}, "M1 1  "},
        {"a Bezier without its two further points ends the text", {{0, 0}, {1, 1}, {2, 2}}, {0, 3, 3}, "M0 0 "},
        {"a Bezier as the last point ends the text", {{0, 0}, {1, 1}}, {0, 3}, "M0 0 "},
        {"points beyond the types are not read", {{1, 1}, {2, 2}, {3, 3}}, {0, 1}, "M1 1 L2 2"},
        {"types beyond the points are not read", {{1, 1}}, {0, 1, 1}, "M1 1"},
        {"nothing", {}, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FormatSvgPathData(c.points, c.types)), c.text) << c.what;
}

// Paths far longer than any glyph's, of the longest steps there are, lose and add nothing.
TEST(SvgPathData, LongPathsAreWrittenWhole)
{
    for (const int curves : {1, 27, 28, 100, 5000}) {
        // The smallest int is written as a subtraction because 2147483648 does not fit an int.
        std::vector<Point> points { {-2147483647 - 1, -2147483647 - 1} };
        std::vector<BYTE> types { 0 };
        std::string text = "M-2147483648 -2147483648";
        for (int i = 0; i < curves; ++i) {
            // n runs from -2000000000 to at most -1999995001, so it has eleven characters each
            // time and -n still fits an int.
            const int n = -2000000000 + i;
            points.insert(points.end(), { {n, n}, {n, -n}, {-n, n} });
            types.insert(types.end(), { 3, 3, 3 });
            const std::string a = std::to_string(n), b = std::to_string(-n);
            text += " C" + a + " " + a + ", " + a + " " + b + ", " + b + " " + a;
        }
        EXPECT_EQ(Utf8(FormatSvgPathData(points, types)), text) << curves << " curves";
    }
}

}  // namespace
