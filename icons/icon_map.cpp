// Icon maps: the built-in tables of the fonts the extension knows, a map file beside any
// other font, and the printable ASCII characters when a font has neither.
#include "icons/icon_map.h"

#include <iterator>

#include "core/quorvel_extension.h"
#include "icons/fallback_icon_characters.h"
#include "icons/font_awesome_icons.h"
#include "icons/glyphicons_halflings_codes.h"
#include "icons/icon_font_location.h"
#include "icons/icon_map_document.h"
#include "icons/material_icons.h"
#include "platform/extract_field.h"
#include "platform/text_number.h"

namespace {

const IconTableRow* FindRow(const IconTableRow* rows, const IconTableRow* end, const CString& iconName)
{
    for (; rows != end; ++rows)
        if (iconName == rows->name)
            return rows;
    return nullptr;
}

CString TableEntry(const IconTableRow& row)
{
    CString entry;
    entry.Format(u"%s|%04x", row.name, unsigned(row.code));
    return entry;
}

// Every "icons" member of the map file: each icon is named by its code, and each of its
// members is one name for it.
void AppendMapFile(const CString& path, CStringArray& map)
{
    CIconMapDocument document;
    if (document.LoadFile(path) != CIconMapDocument::kOk)
        return;
    CIconMapNode* root = document.GetRoot();
    for (CIconMapNode* icons = document.GetFirstChild(root); icons; icons = document.GetNextChild(root)) {
        if (icons->m_name.CompareNoCase(u"icons") != 0)
            continue;
        for (CIconMapNode* icon = document.GetFirstChild(icons); icon; icon = document.GetNextChild(icons))
            for (CIconMapNode* name = document.GetFirstChild(icon); name; name = document.GetNextChild(icon))
                map.Add(name->GetValue() + u"|" + icon->m_name);
    }
}

// The map file is the first .json file; only when no name matches .json at all is an
// .ijmap file looked for.
void AppendLibraryMap(const CString& libraryFolder, const CString& fontName, CStringArray& map)
{
    FontFolderMatch match = FindInFontFolder(libraryFolder, fontName, u"*.json");
    if (!match.matched)
        match = FindInFontFolder(libraryFolder, fontName, u"*.ijmap");
    if (!match.path.IsEmpty())
        AppendMapFile(match.path, map);
}

// The glyph of the first entry named `iconName`, or empty. `ignoreCase` folds A-Z only.
CString FindMapGlyph(const CStringArray& map, const CString& iconName, bool ignoreCase)
{
    for (const CString& entry : map) {
        CString name, code;
        SplitIconMapEntry(entry, name, code);
        if (ignoreCase ? name.CompareNoCase(iconName) == 0 : name == iconName)
            return GlyphFromCode(code);
    }
    return CString();
}

}  // namespace

CString FindFontAwesomeGlyph(const CString& iconName)
{
    const IconTableRow* row = FindRow(std::begin(FontAwesomeIcons), std::end(FontAwesomeIcons), iconName);
    return row ? CString(row->code) : CString();
}

char16_t FindMaterialIconCode(const CString& iconName)
{
    const IconTableRow* row = FindRow(std::begin(MaterialIcons), std::end(MaterialIcons), iconName);
    return row ? row->code : char16_t(0xE88A);
}

CString FindMaterialIconGlyph(const CString& iconName)
{
    return CString(FindMaterialIconCode(iconName));
}

void SplitIconMapEntry(const CString& entry, CString& name, CString& code)
{
    if (entry == u"|||") {
        name = u"|";
        code = u"|";
        return;
    }
    AfxExtractSubString(name, entry, 0, u'|');
    AfxExtractSubString(code, entry, 1, u'|');
}

CString GlyphFromCode(const CString& code)
{
    if (code.GetLength() == 1)
        return code;
    return CString(char16_t(wcstoul(code, nullptr, 16) & 0xFFFF));
}

void CQuorvelExtension::GetIconFontMap(const CString& fontName, CStringArray& map) const
{
    if (fontName == u"Font Awesome") {
        for (const IconTableRow& row : FontAwesomeIcons)
            map.Add(TableEntry(row));
    } else if (fontName == u"Material Icons") {
        for (const IconTableRow& row : MaterialIcons)
            map.Add(TableEntry(row));
    } else if (fontName.CompareNoCase(u"glyphicons halflings") == 0) {
        for (char16_t code : GlyphiconsHalflingsCodes) {
            CString entry;
            entry.Format(u"%04x|%04x", unsigned(code), unsigned(code));
            map.Add(entry);
        }
    } else {
        AppendLibraryMap(m_fontLibraryFolder, fontName, map);
    }
    if (map.IsEmpty()) {
        for (char16_t ch : FallbackIconCharacters) {
            CString entry;
            entry.Format(u"%c|%c", ch, ch);
            map.Add(entry);
        }
    }
}

CString CQuorvelExtension::GetIconFontGlyph(const CString& fontName, const CString& iconName)
{
    const CString key = fontName + u"|" + iconName;
    CString glyph;
    if (m_glyphCache.Lookup(key, glyph))
        return glyph;
    CStringArray map;
    GetIconFontMap(fontName, map);
    glyph = FindMapGlyph(map, iconName, true);
    if (!glyph.IsEmpty())
        m_glyphCache.SetAt(key, glyph);
    return glyph;
}

CString CQuorvelExtension::GetIconSVGGlyph(const CString& iconName) const
{
    if (IsFontAwesome(m_iconFont))
        return FindFontAwesomeGlyph(iconName);
    if (IsMaterialIcons(m_iconFont))
        return FindMaterialIconGlyph(iconName);
    CStringArray map;
    GetIconFontMap(m_iconFont, map);
    const CString glyph = FindMapGlyph(map, iconName, false);
    return glyph.IsEmpty() ? CString(char16_t(0xF100)) : glyph;
}
