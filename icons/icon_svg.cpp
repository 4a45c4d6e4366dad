/*
 * Turns an icon name into SVG path data. The name is looked up in the font's map, and the first
 * character found is outlined from the font file's first family, moved into the box and written as
 * text. A missing font or outline gives an empty string at each step.
 */
#include "icons/icon_svg.h"

#include "icons/glyph_path.h"
#include "icons/icon_font_location.h"
#include "icons/svg_path_data.h"

using namespace Outline;

namespace {

constexpr float kEmSize = 1024.0f;
constexpr float kBoxSize = 1024.0f;

}  // namespace

CSvgIconFont::CSvgIconFont(const CString& fontFileName)
{
    m_collection.AddFontFile(fontFileName);
    if (m_collection.GetFamilyCount() == 0)
        return;
    const FontFamily& family = m_collection.GetFamilies().front();
    // The font only lends its size and style: the outline comes from the family itself.
    Font font(FontFamily::FromName(family.GetFamilyName(), m_collection), kEmSize, FontStyleRegular);
    // Any valid font will do here, as only its size and style are used.
    if (!font.IsValid())
        font = Font(FontFamily::GenericSansSerif(), kEmSize, FontStyleRegular);
    if (font.IsValid())
        m_font = font;
    m_format.SetAlignment(StringAlignment::Center);
    m_format.SetLineAlignment(StringAlignment::Center);
}

CString CSvgIconFont::GetGlyphSVG(char16_t glyph) const
{
    // A set m_font also means the collection has a family, so front() below is valid.
    if (!m_font)
        return CString();
    std::optional<GraphicsPath> glyphPath
        = CreateGlyphPath(glyph, *m_font, m_collection.GetFamilies().front(), m_format);
    if (!glyphPath)
        return CString();

    GraphicsPath& centred = *glyphPath;
    const RectF bounds = centred.GetBounds();
    // Width alone decides, but both axes move: a 512 x 1200 glyph goes right by 256 and up by 88.
    if (bounds.Width < kBoxSize)
        centred.Translate((kBoxSize - bounds.Width) * 0.5f, (kBoxSize - bounds.Height) * 0.5f);
    return FormatSvgPathData(centred.GetPathPointsI(), centred.GetPathTypes());
}

CString GetGlyphSVG(const CString& fontFileName, char16_t glyph)
{
    return CSvgIconFont(fontFileName).GetGlyphSVG(glyph);
}

CIconSvgSource::CIconSvgSource(const CString& libraryFolder, const CString& fontAwesomeFolder, const CString& fontName)
    : m_glyphs(libraryFolder, fontName)
    , m_font(IsFontAwesome(fontName) ? GetFontAwesomeFileName(fontAwesomeFolder)
                                     : GetIconFontFileName(libraryFolder, fontName))
{
}

CString CIconSvgSource::GetIconSVG(const CString& iconName) const
{
    const CString glyphText = m_glyphs.Find(iconName);
    // Only the first UTF-16 unit counts; an icon not in the map asks for glyph 0.
    return m_font.GetGlyphSVG(glyphText.IsEmpty() ? u'\0' : glyphText[0]);
}
