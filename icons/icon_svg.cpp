#include "icons/icon_svg.h"

#include "core/quorvel_extension.h"
#include "icons/glyph_path.h"
#include "icons/icon_font_location.h"
#include "icons/svg_path_data.h"

using namespace Outline;

namespace {

constexpr float kEmSize = 1024.0f;
constexpr float kBoxSize = 1024.0f;

}  // namespace

CString GetGlyphSVG(const CString& fontFileName, char16_t glyph)
{
    PrivateFontCollection collection;
    collection.AddFontFile(fontFileName);
    if (collection.GetFamilyCount() == 0)
        return CString();
    const std::vector<FontFamily> families = collection.GetFamilies();
    const FontFamily& family = families.front();

    // The font only lends its size and style: the outline comes from the family itself.
    Font font(FontFamily::FromName(family.GetFamilyName(), collection), kEmSize, FontStyleRegular);
    if (!font.IsValid())
        font = Font(FontFamily::GenericSansSerif(), kEmSize, FontStyleRegular);
    if (!font.IsValid())
        return CString();

    StringFormat format;
    format.SetAlignment(StringAlignment::Center);
    format.SetLineAlignment(StringAlignment::Center);
    const std::optional<GraphicsPath> glyphPath = CreateGlyphPath(glyph, font, family, format);
    if (!glyphPath)
        return CString();

    GraphicsPath centred = *glyphPath;
    const RectF bounds = centred.GetBounds();
    if (bounds.Width < kBoxSize)
        centred.Translate((kBoxSize - bounds.Width) * 0.5f, (kBoxSize - bounds.Height) * 0.5f);
    return FormatSvgPathData(centred.GetPathPointsI(), centred.GetPathTypes());
}

CString CQuorvelExtension::GetIconSVG(const CString& iconName) const
{
    const CString glyphText = GetIconSVGGlyph(iconName);
    const char16_t glyph = glyphText.IsEmpty() ? u'\0' : glyphText[0];
    const CString fontFileName = IsFontAwesome(m_iconFont) ? GetFontAwesomeFileName() : GetIconFontFileName(m_iconFont);
    return GetGlyphSVG(fontFileName, glyph);
}
