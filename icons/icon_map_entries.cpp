#include "icons/icon_map_entries.h"

#include <new>

#include "platform/base/text_number.h"

namespace {

// Fields are read from the entry as a C string: one ends at a bar or at the first zero.
std::size_t FieldLength(std::u16string_view text)
{
    std::size_t length = 0;
    while (length < text.size() && text[length] != u'|' && text[length] != u'\0')
        ++length;
    return length;
}

} // namespace

IconMapEntryParts SplitIconMapEntry(std::u16string_view entry)
{
    // The entry of the vertical bar itself; see icon_map.h.
    if (entry == u"|||")
        return { entry.substr(0, 1), entry.substr(1, 1) };
    const std::size_t nameLength = FieldLength(entry);
    if (nameLength == entry.size() || entry[nameLength] != u'|')
        return { entry.substr(0, nameLength), {} };
    const std::u16string_view rest = entry.substr(nameLength + 1);
    return { entry.substr(0, nameLength), rest.substr(0, FieldLength(rest)) };
}

CString GlyphFromCode(const CString& code)
{
    if (code.GetLength() == 1)
        return code;
    return CString(char16_t(wcstoul(code, nullptr, 16) & 0xFFFF));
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
    const std::size_t nameLength = SplitIconMapEntry(std::u16string_view(m_texts.data() + m_open, length)).name.size();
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
        const std::u16string_view text(m_texts.data() + entry.start, entry.length);
        const std::u16string_view name(text.data(), entry.nameLength);
        if (ignoreCase ? CompareNoCase(name, wanted) == 0 : name == wanted)
            return GlyphFromCode(CString(SplitIconMapEntry(text).code));
    }
    return CString();
}
