// An icon map held compactly: the "name|code" texts of its entries in one buffer, in order, each
// with where its name ends. The map lookups read it in place; only the entries handed to a
// caller as a CStringArray become strings of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/string_array.h"

// The parts of an icon map entry as SplitIconMapEntry cuts them (icon_map.h), as views into it.
struct IconMapEntryParts {
    std::u16string_view name;
    std::u16string_view code;
};
IconMapEntryParts SplitIconMapEntry(std::u16string_view entry);
// One character: a one-character code as it is, any other code read as hexadecimal (an
// optional "0x", reading up to the first other character, 0 when there is none) and cut
// to 16 bits.
CString GlyphFromCode(const CString& code);

class CIconMapEntries {
public:
    // Appends the entry `text`. An entry can also be written in place: its text appended to
    // Building(), then ended by EndEntry().
    void Add(std::u16string_view text);
    std::u16string& Building() { return m_texts; }
    void EndEntry();
    // Room for `entries` entries of `characters` characters in all.
    void Reserve(std::size_t entries, std::size_t characters);
    // Gives back the room kept for more entries.
    void ShrinkToFit();

    std::size_t GetSize() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    std::u16string_view GetAt(std::size_t index) const;
    // The memory it holds.
    std::size_t Bytes() const;

    void AppendTo(CStringArray& map) const;
    // The glyph (GlyphFromCode) of the first entry named `iconName`, or empty when there is none.
    // `ignoreCase` compares as CString::CompareNoCase compares with the name's C string, the
    // text before its first zero character; otherwise the names must be equal.
    CString FindGlyph(const CString& iconName, bool ignoreCase) const;

private:
    struct Entry {
        std::uint32_t start;
        std::uint32_t length;
        std::uint32_t nameLength;
    };

    std::u16string m_texts;
    std::vector<Entry> m_entries;
    std::size_t m_open = 0; // where the entry being built starts
};
