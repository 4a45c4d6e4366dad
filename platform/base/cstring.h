// CString: the class library's UTF-16 string, as the extension uses it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// Holds its text in one std::u16string and offers int lengths and indexes over it. Implicit
// constructors and the pointer conversion let it be passed where a raw string is expected. Text
// may contain null characters, but a reader of the converted pointer stops at the first.
class CString {
public:
    CString() = default;
    CString(const char16_t* text);  // null gives the empty string
    // A null pointer or a length of zero or less gives the empty string.
    CString(const char16_t* text, int length);
    CString(std::u16string_view text) : m_text(text) {}
    CString(std::u16string text) : m_text(std::move(text)) {}
    // Explicit, so that a lone character does not silently become a string; a negative repeat
    // counts as zero.
    explicit CString(char16_t ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}

    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // at() throws std::out_of_range for a bad index. A negative one becomes a huge size_t and
    // throws too, as does the index equal to the length.
    char16_t GetAt(int index) const { return m_text.at(std::size_t(index)); }
    char16_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char16_t ch) { m_text.at(std::size_t(index)) = ch; }

    // The pointer belongs to this string and may dangle once the string is changed or destroyed.
    operator const char16_t*() const { return m_text.c_str(); }
    const std::u16string& str() const { return m_text; }
    std::u16string_view view() const { return m_text; }

    CString& operator=(const char16_t* text);
    CString& operator+=(const CString& text);
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch);

    // Ordinal comparison by code unit; the NoCase form folds A-Z only, as the "C" locale does.
    int Compare(const char16_t* text) const;
    int CompareNoCase(const char16_t* text) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Returns the index of the first match at or after `start`, or -1.
    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* text, int start = 0) const;

    CString& MakeLower();
    CString& TrimRight(char16_t ch);
    CString& TrimRight(const char16_t* set);
    // Returns the number of replacements made.
    int Replace(const char16_t* from, const char16_t* to);
    int Remove(char16_t ch);

    // printf-style formatting; see format.h for the conversions it knows.
    template <class... Args>
    void Format(const char16_t* format, const Args&... args);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    // Goes through Compare, so a null pointer equals an empty string.
    friend bool operator==(const CString& a, const char16_t* b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    std::u16string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char16_t* b);
CString operator+(const char16_t* a, const CString& b);
CString operator+(const CString& a, char16_t b);

// Inline, as lookups fold every character they compare.
inline char16_t ToLowerAscii(char16_t ch) { return (ch >= u'A' && ch <= u'Z') ? char16_t(ch + (u'a' - u'A')) : ch; }
int CompareNoCase(std::u16string_view a, std::u16string_view b);

#include "platform/base/format.h"

template <class... Args>
void CString::Format(const char16_t* format, const Args&... args)
{
    // The extra trailing FormatArg keeps the array from having zero length when there are no
    // arguments; the count passed on leaves it out.
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    *this = CString(FormatText(format, list, sizeof...(Args)));
}
