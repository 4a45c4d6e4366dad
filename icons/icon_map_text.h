// A name or value of an icon map node: characters that the node's document stores, counted the
// way a BSTR is, by a length in front of them, so that a text is one pointer and a node is small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/cstring.h"

class CIconMapText {
public:
    // The empty text.
    CIconMapText()
        : m_text(kEmpty + kCountUnits)
    {
    }

    // The units a stored text takes: its count, then its characters.
    static constexpr std::size_t kCountUnits = 2;
    static constexpr std::size_t StoredUnits(std::size_t length) { return kCountUnits + length; }
    // Writes the count of `length` characters at `stored`, to be followed by the characters,
    // and returns the text.
    static CIconMapText Store(char16_t* stored, std::size_t length)
    {
        const std::uint32_t count = std::uint32_t(length);
        std::memcpy(stored, &count, sizeof count);
        return CIconMapText(stored + kCountUnits);
    }

    int GetLength() const
    {
        std::uint32_t count;
        std::memcpy(&count, m_text - kCountUnits, sizeof count);
        return int(count);
    }
    bool IsEmpty() const { return GetLength() == 0; }
    std::u16string_view view() const { return { m_text, std::size_t(GetLength()) }; }
    operator CString() const { return CString(view()); }

    // Folds A-Z only, as CString::CompareNoCase does.
    int CompareNoCase(std::u16string_view text) const { return ::CompareNoCase(view(), text); }

private:
    static constexpr char16_t kEmpty[kCountUnits] = { 0, 0 };

    explicit CIconMapText(const char16_t* text)
        : m_text(text)
    {
    }

    const char16_t* m_text;
};
