// The styles of a font's faces, as GDI+ numbers them.
#pragma once

namespace Outline {

enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3 };

} // namespace Outline
