// An icon map held compactly, icon by icon: each icon's code once (once for icons of one code in a
// row), and the names of its entries back to back, each with a byte for its length. An entry stands for the text name +
// "|" + code; the map lookups read it in place, and only the entries handed to a caller as a CStringArray become
// strings of their own.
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
    // Appends the entry `text`: the name before its first "|", the code after it (a text without
    // "|" is all name, with an empty code after a "|" of its own).
    void Add(std::u16string_view text);
    // Entries can also be written icon by icon: BeginIcon, then each name appended to Building()
    // and ended by EndName, then EndIcon with the icon's code. An icon without names leaves
    // nothing. Throws std::bad_alloc.
    void BeginIcon();
    std::u16string& Building() { return m_names; }
    void EndName();
    void EndIcon(std::u16string_view code);

    // How far the entries reach, and going back there (to drop what a map holds outside its
    // icons). Only between icons.
    struct Mark {
        std::size_t entries, names, longNames, icons, codes;
    };
    Mark End() const;
    void Truncate(const Mark& mark);

    std::size_t GetSize() const { return m_lengths.size(); }
    bool IsEmpty() const { return m_lengths.empty(); }
    // The entry's text, name + "|" + code.
    std::u16string GetAt(std::size_t index) const;
    // The memory it holds.
    std::size_t Bytes() const;

    void AppendTo(CStringArray& map) const;
    // The glyph (GlyphFromCode) of the first entry named `iconName`, or empty when there is none.
    // `ignoreCase` compares as CString::CompareNoCase compares with the name's C string, the
    // text before its first zero character; otherwise the names must be equal.
    CString FindGlyph(const CString& iconName, bool ignoreCase) const;

private:
    struct Icon {
        std::uint32_t codeStart;
        std::uint32_t codeLength;
        std::uint32_t firstEntry;
    };
    // Where every kCheckpointEvery-th entry's name starts, for reaching an entry without walking
    // all before it.
    struct Checkpoint {
        std::uint32_t nameStart;
        std::uint32_t longNames;
    };
    static constexpr std::size_t kCheckpointEvery = 64;
    // A length byte: the name's length up to kLongName - 1, else kLongName and the length in
    // m_longLengths; kOdd when the name holds a "|" or a zero, so that only the whole entry's text
    // tells its parts.
    static constexpr std::uint8_t kLongName = 0x7F;
    static constexpr std::uint8_t kOdd = 0x80;

    class Cursor;

    std::u16string m_names;
    std::vector<std::uint8_t> m_lengths;
    std::vector<std::uint32_t> m_longLengths;
    std::vector<Checkpoint> m_checkpoints;
    std::u16string m_codes;
    std::vector<Icon> m_icons;
    std::size_t m_open = 0; // where the name being built starts
};
