#pragma once

#include "platform/cstring.h"

// The built-in tables, searched from the first row with an exact, case-sensitive match.
// One character of the Font Awesome code point, or empty when the name is not in the table.
CString FindFontAwesomeGlyph(const CString& iconName);
// The Material Icons code point, or U+E88A (home) when the name is not in the table.
char16_t FindMaterialIconCode(const CString& iconName);
CString FindMaterialIconGlyph(const CString& iconName);
