// Icon maps: the built-in tables of the fonts the extension knows, a map file beside any
// other font, and the printable ASCII characters when a font has neither.
#include "icons/icon_map.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "icons/fallback_icon_characters.h"
#include "icons/font_awesome_icons.h"
#include "icons/glyphicons_halflings_codes.h"
#include "icons/icon_font_location.h"
#include "icons/icon_map_entries.h"
#include "icons/icon_map_file.h"
#include "icons/material_icons.h"

namespace {

using Entries = std::shared_ptr<const CIconMapEntries>;

// A built-in table's rows in order of name, rows of one name in table order: the first row of a
// name is the first of its run.
class TableIndex {
public:
    template <std::size_t N> explicit TableIndex(const IconTableRow (&rows)[N])
    {
        for (const IconTableRow& row : rows)
            m_rows.push_back(&row);
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const IconTableRow* a, const IconTableRow* b) {
            return std::u16string_view(a->name) < std::u16string_view(b->name);
        });
    }

    const IconTableRow* Find(std::u16string_view name) const
    {
        const auto row = std::lower_bound(m_rows.begin(), m_rows.end(), name,
            [](const IconTableRow* a, std::u16string_view b) { return std::u16string_view(a->name) < b; });
        return row != m_rows.end() && (*row)->name == name ? *row : nullptr;
    }

private:
    std::vector<const IconTableRow*> m_rows;
};

// A built-in map: the entry `format` writes for each of `rows`, in order.
template <class Rows, class Format> Entries BuiltInEntries(const Rows& rows, Format format)
{
    auto entries = std::make_shared<CIconMapEntries>();
    for (const auto& row : rows) {
        CString entry;
        format(entry, row);
        entries->Add(entry.view());
    }
    return entries;
}

void FormatTableEntry(CString& entry, const IconTableRow& row)
{
    entry.Format(u"%s|%04x", row.name, unsigned(row.code));
}

// The built-in maps never change; each is made once, when first asked for.
const Entries& FontAwesomeEntries()
{
    static const Entries entries = BuiltInEntries(FontAwesomeIcons, FormatTableEntry);
    return entries;
}

const Entries& MaterialIconsEntries()
{
    static const Entries entries = BuiltInEntries(MaterialIcons, FormatTableEntry);
    return entries;
}

const Entries& GlyphiconsEntries()
{
    static const Entries entries = BuiltInEntries(GlyphiconsHalflingsCodes,
        [](CString& entry, char16_t code) { entry.Format(u"%04x|%04x", unsigned(code), unsigned(code)); });
    return entries;
}

const Entries& FallbackEntries()
{
    static const Entries entries
        = BuiltInEntries(FallbackIconCharacters, [](CString& entry, char16_t ch) { entry.Format(u"%c|%c", ch, ch); });
    return entries;
}

// The fonts whose maps are built in, or null for one whose map comes from its folder.
const Entries* BuiltInMap(const CString& fontName)
{
    if (fontName == u"Font Awesome")
        return &FontAwesomeEntries();
    if (fontName == u"Material Icons")
        return &MaterialIconsEntries();
    if (fontName.CompareNoCase(u"glyphicons halflings") == 0)
        return &GlyphiconsEntries();
    return nullptr;
}

// The map file is the first .json file; only when no name matches .json at all is an
// .ijmap file looked for.
FontFolderMatch FindMapFile(const CString& libraryFolder, const CString& fontName)
{
    FontFolderMatch match = FindInFontFolder(libraryFolder, fontName, u"*.json");
    return match.matched ? match : FindInFontFolder(libraryFolder, fontName, u"*.ijmap");
}

// The font's own map, without the fallback: its built-in table, or its map file.
Entries OwnMap(const CString& libraryFolder, const CString& fontName)
{
    if (const Entries* builtIn = BuiltInMap(fontName))
        return *builtIn;
    static const Entries none = std::make_shared<CIconMapEntries>();
    const CString file = FindMapFile(libraryFolder, fontName).path;
    return file.IsEmpty() ? none : ReadIconMapFile(file);
}

// The map a lookup reads: the font's own, else the fallback.
Entries LookupMap(const CString& libraryFolder, const CString& fontName)
{
    Entries own = OwnMap(libraryFolder, fontName);
    return own->IsEmpty() ? FallbackEntries() : own;
}

const TableIndex& FontAwesomeIndex()
{
    static const TableIndex index(FontAwesomeIcons);
    return index;
}

const TableIndex& MaterialIconsIndex()
{
    static const TableIndex index(MaterialIcons);
    return index;
}

}  // namespace

CString FindFontAwesomeGlyph(const CString& iconName)
{
    const IconTableRow* row = FontAwesomeIndex().Find(iconName.view());
    return row ? CString(row->code) : CString();
}

char16_t FindMaterialIconCode(const CString& iconName)
{
    const IconTableRow* row = MaterialIconsIndex().Find(iconName.view());
    return row ? row->code : char16_t(0xE88A);
}

CString FindMaterialIconGlyph(const CString& iconName)
{
    return CString(FindMaterialIconCode(iconName));
}

void SplitIconMapEntry(const CString& entry, CString& name, CString& code)
{
    const IconMapEntryParts parts = SplitIconMapEntry(entry.view());
    name = CString(parts.name);
    code = CString(parts.code);
}

void GetIconFontMap(const CString& libraryFolder, const CString& fontName, CStringArray& map)
{
    OwnMap(libraryFolder, fontName)->AppendTo(map);
    if (map.IsEmpty())
        FallbackEntries()->AppendTo(map);
}

void GetIconMapRefusal(const CString& libraryFolder, const CString& fontName, CString& file, CString& reason)
{
    file.Empty();
    reason.Empty();
    if (BuiltInMap(fontName))
        return;
    const FontFolderMatch match = FindMapFile(libraryFolder, fontName);
    if (match.path.IsEmpty()) {
        // Only folders matched: none of them is read, nor is any .ijmap file.
        if (match.matched) {
            file = match.first;
            reason = u"it is a folder";
        }
        return;
    }
    const CString why = IconMapFileRefusal(match.path);
    if (!why.IsEmpty()) {
        file = match.path;
        reason = why;
    }
}

CString GetIconFontGlyph(
    const CString& libraryFolder, const CString& fontName, const CString& iconName, CMapStringToString& glyphCache)
{
    const CString key = fontName + u"|" + iconName;
    CString glyph;
    if (glyphCache.Lookup(key, glyph))
        return glyph;
    glyph = LookupMap(libraryFolder, fontName)->FindGlyph(iconName, true);
    if (!glyph.IsEmpty())
        glyphCache.SetAt(key, glyph);
    return glyph;
}

CString GetIconDrawnGlyph(
    const CString& libraryFolder, const CString& fontName, const CString& iconName, CMapStringToString& glyphCache)
{
    if (IsFontAwesome(fontName))
        return FindFontAwesomeGlyph(iconName);
    if (IsMaterialIcons(fontName))
        return FindMaterialIconGlyph(iconName);
    return GetIconFontGlyph(libraryFolder, fontName, iconName, glyphCache);
}

CIconSvgGlyphs::CIconSvgGlyphs(const CString& libraryFolder, const CString& fontName)
    : m_fontName(fontName)
{
    if (!IsFontAwesome(fontName) && !IsMaterialIcons(fontName))
        m_map = LookupMap(libraryFolder, fontName);
}

CString CIconSvgGlyphs::Find(const CString& iconName) const
{
    if (IsFontAwesome(m_fontName))
        return FindFontAwesomeGlyph(iconName);
    if (IsMaterialIcons(m_fontName))
        return FindMaterialIconGlyph(iconName);
    const CString glyph = m_map->FindGlyph(iconName, false);
    return glyph.IsEmpty() ? CString(char16_t(0xF100)) : glyph;
}

CString GetIconSVGGlyph(const CString& libraryFolder, const CString& fontName, const CString& iconName)
{
    return CIconSvgGlyphs(libraryFolder, fontName).Find(iconName);
}
