// Icon names to glyphs: the built-in tables, and the entries of an icon map ("name|code").
#pragma once

#include <memory>

#include "icons/icon_map_entries.h"
#include "platform/base/cstring.h"
#include "platform/base/string_array.h"
#include "platform/base/string_map.h"

// The built-in tables, searched from the first row with an exact, case-sensitive match.
// One character of the Font Awesome code point, or empty when the name is not in the table.
CString FindFontAwesomeGlyph(const CString& iconName);
// The Material Icons code point, or U+E88A (home) when the name is not in the table.
char16_t FindMaterialIconCode(const CString& iconName);
CString FindMaterialIconGlyph(const CString& iconName);

// The name before the first "|" and the code up to the second one. The fallback entry of
// the vertical bar, "|||", splits into "|" and "|", so that the bar can be chosen like any
// other character; names that hold "|" elsewhere do not survive the format.
void SplitIconMapEntry(const CString& entry, CString& name, CString& code);

// The icon map of an icon font of the library, appended to `map` as name|code entries: the
// built-in table of a known font, else the font's map file, else the printable ASCII
// characters.
void GetIconFontMap(const CString& libraryFolder, const CString& fontName, CStringArray& map);
// When the font's map file is there but not read: `file` names it and `reason` says why (it
// is a folder, no regular file, larger than the largest map, or cannot be opened); the map
// then falls back as if there were none. Both empty otherwise.
void GetIconMapRefusal(const CString& libraryFolder, const CString& fontName, CString& file, CString& reason);
// One character, or empty when the map has no such icon (names compared without case). Found
// glyphs are kept in `glyphCache` under "font|icon" and taken from there again.
CString GetIconFontGlyph(
    const CString& libraryFolder, const CString& fontName, const CString& iconName, CMapStringToString& glyphCache);
// The glyph text the design view and the icon lists draw for an icon of the font: the built-in
// tables of the two known fonts, else GetIconFontGlyph.
CString GetIconDrawnGlyph(
    const CString& libraryFolder, const CString& fontName, const CString& iconName, CMapStringToString& glyphCache);
// The glyph text SVG icons are made of for an icon of the font (names compared with case).
CString GetIconSVGGlyph(const CString& libraryFolder, const CString& fontName, const CString& iconName);

// The glyph lookup of SVG output for one icon font, as GetIconSVGGlyph does it, with the font's
// map found and read once for any number of icons.
class CIconSvgGlyphs {
public:
    CIconSvgGlyphs(const CString& libraryFolder, const CString& fontName);
    CString Find(const CString& iconName) const;

private:
    CString m_fontName;
    // Null for the fonts whose built-in tables are searched instead.
    std::shared_ptr<const CIconMapEntries> m_map;
};
