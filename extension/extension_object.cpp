// The extension object's operations: construction, the answers that are fixed, and every
// other operation handed to the stage that does it (the publishing stage has its own in
// output/publishing.cpp).
#include "core/quorvel_extension.h"

#include "design/design_view.h"
#include "icons/icon_font_location.h"
#include "icons/icon_map.h"
#include "icons/icon_svg.h"
#include "output/header_script.h"
#include "output/markup.h"
#include "output/publishing.h"
#include "output/runtime_script.h"
#include "output/style_sheet.h"
#include "ui/property_sheet.h"

CQuorvelExtension::CQuorvelExtension()
{
    // m_breakpoint already holds its initial -1 here, so the defaults are stored under the key
    // "-1" as "10|20|20|24".
    SetDefaults();
}

CQuorvelExtension::~CQuorvelExtension() = default;

int CQuorvelExtension::GetVersion() { return 11; }
int CQuorvelExtension::UseDIV() { return 1; }
int CQuorvelExtension::IncludePngFix() { return 0; }
int CQuorvelExtension::GetURLCount() { return 0; }
// GetURLCount answers 0, so there is no index to look up and the number is ignored.
CString CQuorvelExtension::GetURL(int) { return CString(); }
void CQuorvelExtension::SetURL(int, const char16_t*) {}
CString CQuorvelExtension::GetBkColor() { return CString(); }
CString CQuorvelExtension::GetBkImage() { return CString(); }
CString CQuorvelExtension::GetUniqueName() { return CString(); }
void CQuorvelExtension::SetUniqueName(const char16_t*) {}
void CQuorvelExtension::SetStyleSheet(const char16_t*) {}
CString CQuorvelExtension::GetStartofPageHTML() { return CString(); }
CString CQuorvelExtension::GetTheme() { return CString(); }
void CQuorvelExtension::SetSiteStructure(const char16_t*) {}
CString CQuorvelExtension::GetBeginOfBodyHTML() { return CString(); }
CString CQuorvelExtension::GetEndOfBodyHTML() { return CString(); }
void CQuorvelExtension::IncludeFonts(CStringArray&) {}

void CQuorvelExtension::GetMinimumSize(int& width, int& height)
{
    width = 100;
    height = 100;
}

void CQuorvelExtension::SetID(int id)
{
    m_id = id;
}

void CQuorvelExtension::Move(const RECT* rect)
{
    // A null rectangle leaves the last known position in place.
    if (rect)
        m_rect = *rect;
}

int CQuorvelExtension::GetDisplayMode()
{
    // Translates only on the way out: the default 1 is reported as 3, any other value as stored,
    // and m_displayMode itself keeps what the archive holds.
    return m_displayMode == 1 ? 3 : m_displayMode;
}

void CQuorvelExtension::SetFontLibraryFolder(const char16_t* libraryFolder, const char16_t* fontAwesomeFolder)
{
    m_fontLibraryFolder = libraryFolder;
    m_fontAwesomeFolder = fontAwesomeFolder;
}

CString CQuorvelExtension::GetFontLibrary()
{
    // The name of the icon font, not a folder: the host's commands use it to ask about that font's
    // icon map.
    return m_iconFont;
}

// Settings and breakpoints.

void CQuorvelExtension::SetDefaults()
{
    // The base version is named in full because this method hides it; it must run first, since the
    // second call stores the values it has just set.
    ExtensionSettings::SetDefaults();
    StoreBreakpointData();
}

// The qualified name reaches the base function; a bare Serialize would call this override again
// without end.
void CQuorvelExtension::Serialize(CArchive& archive) { ExtensionSettings::Serialize(archive); }

void CQuorvelExtension::LoadBreakpointData(int breakpoint, int)
{
    // Remembered even when the breakpoint has no entry; the four values then stay as they were,
    // and the next StoreBreakpointData writes them under this id.
    m_breakpoint = breakpoint;
    ExtensionSettings::LoadBreakpointData(breakpoint);
}

void CQuorvelExtension::StoreBreakpointData() { ExtensionSettings::StoreBreakpointData(m_breakpoint); }

CString CQuorvelExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }

// The design view and the property sheet.

void CQuorvelExtension::Draw(HDC hdc, const RECT* rect)
{
    DrawDesignView(*this, m_fontLibraryFolder, m_glyphCache, hdc, rect);
}

void CQuorvelExtension::Properties(HWND parent)
{
    // After a true result the edited sizes are stored under the current breakpoint; otherwise
    // loading that breakpoint again would bring back the old ones.
    if (EditSettings(parent, *this, m_fontLibraryFolder))
        StoreBreakpointData();
}

// Page output.

CString CQuorvelExtension::GetCSS() { return GetStyleSheet(*this); }

// The leading :: picks the free function, which the member of the same name hides.
CString CQuorvelExtension::GetEasing() const { return ::GetEasing(m_easing); }

CString CQuorvelExtension::GetHtml(const char16_t*)
{
    // GetMarkup gets its file names through this callback and its icon drawings through the
    // temporary icon source, which lasts until the call returns.
    const auto reference = [this](const CString& value) { return GetFileReference(value); };
    return GetMarkup(*this, reference, CIconSvgSource(m_fontLibraryFolder, m_fontAwesomeFolder, m_iconFont));
}

CString CQuorvelExtension::GetHeaderHtml() { return GetScriptElement(GetPublishSubFolder(kScriptProbe)); }

CString CQuorvelExtension::GetDocumentReadyScript() { return ::GetDocumentReadyScript(*this); }

void CQuorvelExtension::IncludeResource(CStringArray& resources) { IncludeLibraries(resources); }

// Icon fonts, from the host's font library.

CString CQuorvelExtension::GetIconFontFileName(const CString& fontName) const
{
    return ::GetIconFontFileName(m_fontLibraryFolder, fontName);
}

CString CQuorvelExtension::GetFontAwesomeFileName() const { return ::GetFontAwesomeFileName(m_fontAwesomeFolder); }

CString CQuorvelExtension::GetFamilyName(const CString& fontName) const
{
    return ::GetFamilyName(m_fontLibraryFolder, fontName);
}

void CQuorvelExtension::GetIconFontMap(const CString& fontName, CStringArray& map) const
{
    ::GetIconFontMap(m_fontLibraryFolder, fontName, map);
}

void CQuorvelExtension::GetIconMapRefusal(const CString& fontName, CString& file, CString& reason) const
{
    ::GetIconMapRefusal(m_fontLibraryFolder, fontName, file, reason);
}

CString CQuorvelExtension::GetIconFontGlyph(const CString& fontName, const CString& iconName)
{
    // Passes m_glyphCache for the lookup to fill, so unlike the SVG operations this one cannot be
    // const.
    return ::GetIconFontGlyph(m_fontLibraryFolder, fontName, iconName, m_glyphCache);
}

CString CQuorvelExtension::GetIconDrawnGlyph(const CString& fontName, const CString& iconName)
{
    return ::GetIconDrawnGlyph(m_fontLibraryFolder, fontName, iconName, m_glyphCache);
}

CString CQuorvelExtension::GetIconSVGGlyph(const CString& iconName) const
{
    return ::GetIconSVGGlyph(m_fontLibraryFolder, m_iconFont, iconName);
}

CString CQuorvelExtension::GetIconSVG(const CString& iconName) const
{
    // Built anew for each call from the folders and icon font as they are now; m_glyphCache plays
    // no part.
    return CIconSvgSource(m_fontLibraryFolder, m_fontAwesomeFolder, m_iconFont).GetIconSVG(iconName);
}
