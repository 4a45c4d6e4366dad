/*
 * Packs map entries into shared buffers and reads them back by walking, since an entry records its
 * name's length but not where the name starts. Writing runs from BeginIcon through the names, each
 * closed by EndName, to EndIcon; Add does this for a single entry. Reading goes through Cursor,
 * which starts at a checkpoint and finds an entry's code through the icon whose range holds it.
 */
#include "icons/icon_map_entries.h"

#include <algorithm>
#include <new>

#include "icons/icon_map.h"

namespace {

// Fields are read from the entry as a C string: one ends at a bar or at the first zero.
std::size_t FieldLength(std::u16string_view text)
{
    std::size_t length = 0;
    while (length < text.size() && text[length] != u'|' && text[length] != u'\0')
        ++length;
    return length;
}

// Offsets and counts are kept in 32 bits; one that does not fit is reported as running out of
// memory, which the map file reader answers with an empty map.
std::uint32_t Checked(std::size_t value)
{
    if (value > UINT32_MAX)
        throw std::bad_alloc();
    return std::uint32_t(value);
}

} // namespace

// Cuts out the first two fields: home|f015|x gives home and f015. A name that runs to the end or
// stops at a zero has no code. The text ||| is tested first, since by the general rule it would
// give two empty fields.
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

// Walks the entries in order, from a checkpoint on.
class CIconMapEntries::Cursor {
public:
    // Needs at least one entry, as checkpoint 0 exists only from the first EndName on. Entry 130
    // is reached from checkpoint 2, at entry 128, by two steps of Next.
    explicit Cursor(const CIconMapEntries& entries, std::size_t from = 0)
        : m_entries(entries)
    {
        const Checkpoint& checkpoint = entries.m_checkpoints[from / kCheckpointEvery];
        m_index = from / kCheckpointEvery * kCheckpointEvery;
        m_nameStart = checkpoint.nameStart;
        m_longNames = checkpoint.longNames;
        while (m_index < from)
            Next();
        // Picks the last icon that starts at or before the entry: with icons starting at 0, 3 and
        // 5, entry 4 gets the second. The first icon starts at entry 0, so stepping back one stays
        // in range.
        if (!entries.m_icons.empty())
            m_icon = std::size_t(std::upper_bound(entries.m_icons.begin(), entries.m_icons.end(), m_index,
                                     [](std::size_t index, const Icon& icon) { return index < icon.firstEntry; })
                - entries.m_icons.begin() - 1);
    }

    bool AtEnd() const { return m_index == m_entries.m_lengths.size(); }
    std::u16string_view Name() const { return { m_entries.m_names.data() + m_nameStart, Length() }; }
    std::u16string_view Code() const
    {
        const Icon& icon = m_entries.m_icons[m_icon];
        return { m_entries.m_codes.data() + icon.codeStart, icon.codeLength };
    }
    // Whether only the whole entry's text tells its parts: the name holds a bar or a zero, or the
    // entry is that of the bar itself.
    bool IsOdd() const { return (m_entries.m_lengths[m_index] & kOdd) || (Length() == 0 && Code() == u"||"); }
    std::u16string Text() const
    {
        std::u16string text(Name());
        text += u'|';
        text.append(Code());
        return text;
    }

    void Next()
    {
        // Length depends on both m_index and m_longNames, so the name's start has to move before
        // either of them does.
        m_nameStart += Length();
        if ((m_entries.m_lengths[m_index] & kLongName) == kLongName)
            ++m_longNames;
        ++m_index;
        while (m_icon + 1 < m_entries.m_icons.size() && m_entries.m_icons[m_icon + 1].firstEntry <= m_index)
            ++m_icon;
    }

private:
    std::size_t Length() const
    {
        // The mask drops kOdd: 0x83 is a name of 3 characters that holds a bar or a zero.
        const std::uint8_t length = m_entries.m_lengths[m_index] & kLongName;
        return length == kLongName ? m_entries.m_longLengths[m_longNames] : length;
    }

    const CIconMapEntries& m_entries;
    std::size_t m_index = 0;
    std::size_t m_nameStart = 0;
    std::size_t m_longNames = 0;
    std::size_t m_icon = 0;
};

void CIconMapEntries::Add(std::u16string_view text)
{
    const std::size_t bar = text.find(u'|');
    BeginIcon();
    m_names.append(text.substr(0, bar));
    EndName();
    EndIcon(bar == std::u16string_view::npos ? std::u16string_view() : text.substr(bar + 1));
}

void CIconMapEntries::BeginIcon() { m_icons.push_back({ 0, 0, Checked(m_lengths.size()) }); }

void CIconMapEntries::EndName()
{
    // Taken before this entry's length is stored, so a checkpoint counts only the long names of
    // earlier entries.
    if (m_lengths.size() % kCheckpointEvery == 0)
        m_checkpoints.push_back({ Checked(m_open), Checked(m_longLengths.size()) });
    const std::u16string_view name(m_names.data() + m_open, m_names.size() - m_open);
    std::uint8_t length = kLongName;
    // A length of 126 still fits the byte; 127 is the mark itself, so it goes to m_longLengths.
    if (name.size() < kLongName)
        length = std::uint8_t(name.size());
    else
        m_longLengths.push_back(Checked(name.size()));
    if (name.find_first_of(std::u16string_view(u"|\0", 2)) != std::u16string_view::npos)
        length |= kOdd;
    m_lengths.push_back(length);
    m_open = m_names.size();
}

void CIconMapEntries::EndIcon(std::u16string_view code)
{
    Icon& icon = m_icons.back();
    if (icon.firstEntry == m_lengths.size()) {
        m_icons.pop_back();
        return;
    }
    // The elements of an array are icons of one code, as many as the array's text has room for:
    // an icon of the code before it adds its entries to that icon's, and holds neither a code nor
    // an icon of its own.
    if (m_icons.size() > 1) {
        const Icon& previous = m_icons[m_icons.size() - 2];
        if (std::u16string_view(m_codes).substr(previous.codeStart, previous.codeLength) == code) {
            // An icon's entries reach up to the next icon's first one, so those of the dropped
            // icon fall to the previous one without a change to it.
            m_icons.pop_back();
            return;
        }
    }
    icon.codeStart = Checked(m_codes.size());
    icon.codeLength = Checked(code.size());
    m_codes.append(code);
}

CIconMapEntries::Mark CIconMapEntries::End() const
{
    return { m_lengths.size(), m_names.size(), m_longLengths.size(), m_icons.size(), m_codes.size() };
}

void CIconMapEntries::Truncate(const Mark& mark)
{
    m_lengths.resize(mark.entries);
    m_names.resize(mark.names);
    m_longLengths.resize(mark.longNames);
    m_icons.resize(mark.icons);
    m_codes.resize(mark.codes);
    // One checkpoint for each 64 entries begun: 64 entries keep 1, 65 keep 2 and none keep 0.
    m_checkpoints.resize((mark.entries + kCheckpointEvery - 1) / kCheckpointEvery);
    m_open = m_names.size();
}

std::u16string CIconMapEntries::GetAt(std::size_t index) const { return Cursor(*this, index).Text(); }

std::size_t CIconMapEntries::Bytes() const
{
    return (m_names.capacity() + m_codes.capacity()) * sizeof(char16_t) + m_lengths.capacity()
        + m_longLengths.capacity() * sizeof(std::uint32_t) + m_checkpoints.capacity() * sizeof(Checkpoint)
        + m_icons.capacity() * sizeof(Icon);
}

void CIconMapEntries::AppendTo(CStringArray& map) const
{
    if (IsEmpty())
        return;
    for (Cursor entry(*this); !entry.AtEnd(); entry.Next())
        map.Add(CString(entry.Text()));
}

CString CIconMapEntries::FindGlyph(const CString& iconName, bool ignoreCase) const
{
    if (IsEmpty())
        return CString();
    std::u16string_view wanted = iconName.view();
    if (ignoreCase)
        wanted = wanted.substr(0, wanted.find(u'\0'));
    for (Cursor entry(*this); !entry.AtEnd(); entry.Next()) {
        // Declared outside the branch because parts may point into it until the code is turned
        // into a glyph.
        std::u16string text;
        IconMapEntryParts parts { entry.Name(), entry.Code() };
        if (entry.IsOdd()) {
            text = entry.Text();
            parts = SplitIconMapEntry(text);
        } else {
            if (parts.name.size() != wanted.size())
                continue;
            // The same cut SplitIconMapEntry makes: of the code f015|x only f015 is used.
            parts.code = parts.code.substr(0, FieldLength(parts.code));
        }
        if (ignoreCase ? CompareNoCase(parts.name, wanted) == 0 : parts.name == wanted)
            return GlyphFromCode(CString(parts.code));
    }
    return CString();
}
