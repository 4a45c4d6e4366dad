// Icons as SVG path data, for the inline SVG controls of the published page.
#pragma once

#include <optional>

#include "icons/icon_map.h"
#include "platform/base/cstring.h"
#include "platform/draw/font_collection.h"
#include "platform/draw/glyph_outline.h"

// A font file made ready for SVG icons: its first family, at an em size of 1024 pixels.
class CSvgIconFont {
public:
    explicit CSvgIconFont(const CString& fontFileName);

    // The outline of one glyph as SVG path data in a 1024 x 1024 box, y downward: the glyph at
    // an em size of 1024 pixels with the top-left of its points at the origin, then centred in
    // the box when narrower than it. Empty when the file holds no font or the glyph has no
    // outline.
    CString GetGlyphSVG(char16_t glyph) const;

private:
    Outline::PrivateFontCollection m_collection;
    std::optional<Outline::Font> m_font;
    Outline::StringFormat m_format;
};

CString GetGlyphSVG(const CString& fontFileName, char16_t glyph);

// The SVG icons of an icon font of the library (the host's own file for Font Awesome), with the
// font's map and font file found, and the font opened, once for any number of icons: one source
// serves one output operation.
class CIconSvgSource {
public:
    CIconSvgSource(const CString& libraryFolder, const CString& fontAwesomeFolder, const CString& fontName);
    // SVG path data of the icon in a 1024 x 1024 box, or empty.
    CString GetIconSVG(const CString& iconName) const;

private:
    CIconSvgGlyphs m_glyphs;
    CSvgIconFont m_font;
};
