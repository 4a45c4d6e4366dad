#include "icons/icon_map_entries.h"

#include <new>

#include "icons/icon_map.h"

IconMapEntryParts SplitIconMapEntry(std::u16string_view entry)
{
    // The entry of the vertical bar itself; see icon_map.h.
    if (entry == u"|||")
        return { entry.substr(0, 1), entry.substr(1, 1) };
    // Fields are read from the entry as a C string.
    const std::u16string_view text = entry.substr(0, entry.find(u'\0'));
    const std::size_t bar = text.find(u'|');
    if (bar == std::u16string_view::npos)
        return { text, {} };
    const std::u16string_view rest = text.substr(bar + 1);
    return { text.substr(0, bar), rest.substr(0, rest.find(u'|')) };
}

void CIconMapEntries::Add(std::u16string_view text)
{
    m_texts.append(text);
    EndEntry();
}

void CIconMapEntries::EndEntry()
{
    const std::size_t length = m_texts.size() - m_open;
    if (m_texts.size() > UINT32_MAX)
        throw std::bad_alloc();
    const std::u16string_view text(m_texts.data() + m_open, length);
    // The name SplitIconMapEntry cuts ends at the first bar or zero, but for the bar's own entry.
    std::size_t nameLength = 0;
    if (text == u"|||")
        nameLength = 1;
    else
        while (nameLength < length && text[nameLength] != u'|' && text[nameLength] != u'\0')
            ++nameLength;
    m_entries.push_back({ std::uint32_t(m_open), std::uint32_t(length), std::uint32_t(nameLength) });
    m_open = m_texts.size();
}

void CIconMapEntries::Reserve(std::size_t entries, std::size_t characters)
{
    m_texts.reserve(characters);
    m_entries.reserve(entries);
}

void CIconMapEntries::ShrinkToFit()
{
    m_texts.shrink_to_fit();
    m_entries.shrink_to_fit();
}

std::u16string_view CIconMapEntries::GetAt(std::size_t index) const
{
    const Entry& entry = m_entries[index];
    return { m_texts.data() + entry.start, entry.length };
}

std::size_t CIconMapEntries::Bytes() const
{
    return m_texts.capacity() * sizeof(char16_t) + m_entries.capacity() * sizeof(Entry);
}

void CIconMapEntries::AppendTo(CStringArray& map) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        map.Add(CString(GetAt(i)));
}

CString CIconMapEntries::FindGlyph(const CString& iconName, bool ignoreCase) const
{
    std::u16string_view wanted = iconName.view();
    if (ignoreCase)
        wanted = wanted.substr(0, wanted.find(u'\0'));
    for (const Entry& entry : m_entries) {
        if (entry.nameLength != wanted.size())
            continue;
        const std::u16string_view name(m_texts.data() + entry.start, entry.nameLength);
        if (ignoreCase ? CompareNoCase(name, wanted) == 0 : name == wanted)
            return GlyphFromCode(CString(SplitIconMapEntry(GetAt(std::size_t(&entry - m_entries.data()))).code));
    }
    return CString();
}
