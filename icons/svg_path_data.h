// SVG path data written from a path's integer points and their types.
#pragma once

#include <vector>

#include "platform/base/cstring.h"
#include "platform/draw/graphics_path.h"

// One command per point, separated by single spaces: "M" starts a figure (after "Z " when
// one is open), "L" draws a line, a line with the close flag adds "Z " and closes the
// figure, and a Bezier writes "C" with its three points separated by ", ", taking the two
// points after it. Other types write nothing; a Bezier without its two further points ends
// the text. The dash-mode and marker bits are ignored, and the close flag of a Bezier's end
// point is not read, so a figure ending with a curve is closed by the next figure's "Z ".
// Only as many points as there are types are read, and the other way round.
CString FormatSvgPathData(const std::vector<Outline::Point>& points, const std::vector<BYTE>& types);
