/*
 * Implements a mutable string over std::u16string, with positions and counts passed as int and
 * measured in UTF-16 code units. Pointer arguments for assignment, comparison, search and
 * replacement go through ViewOf, so a null there acts as empty text. Slicing clamps its arguments
 * instead of failing, and a search that finds nothing gives -1. The free operators copy their left
 * operand and then append to the copy.
 */
#include "platform/base/cstring.h"

#include <algorithm>

namespace {

// Building a string_view from a null pointer is undefined, hence the test. The length runs to the
// first terminator.
std::u16string_view ViewOf(const char16_t* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

// The first differing folded unit decides; if the shared prefix matches, the shorter text sorts
// first. "Ab" against "abc" agrees over 2 units, then gives -1.
int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = ToLowerAscii(a[i]);
        const char16_t y = ToLowerAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

CString::CString(const char16_t* text) : m_text(ViewOf(text)) {}

CString::CString(const char16_t* text, int length)
{
    // Copies exactly `length` units without looking for a terminator, so embedded nulls survive.
    if (text && length > 0)
        m_text.assign(text, std::size_t(length));
}

CString& CString::operator=(const char16_t* text)
{
    m_text = ViewOf(text);
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char16_t* text)
{
    m_text += ViewOf(text);
    return *this;
}

CString& CString::operator+=(char16_t ch)
{
    m_text += ch;
    return *this;
}

int CString::Compare(const char16_t* text) const
{
    // The library promises only the sign of compare, so the result is reduced to -1, 0 or 1.
    const int c = view().compare(ViewOf(text));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char16_t* text) const
{
    // The `::` is needed because the member name hides the free function.
    return ::CompareNoCase(m_text, ViewOf(text));
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, std::size_t(std::clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // `first` must be clamped before `count`, whose limit depends on it. For "abcdef", Mid(4, 10)
    // cuts count to 2 and gives "ef".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(std::size_t(first), std::size_t(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - std::size_t(count)));
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto at = m_text.find(ch, std::size_t(start));
    return at == std::u16string::npos ? -1 : int(at);
}

int CString::Find(const char16_t* text, int start) const
{
    // Unlike the character search, a start equal to the length is allowed, since empty text is
    // found there.
    if (start < 0 || start > GetLength())
        return -1;
    const auto at = m_text.find(ViewOf(text), std::size_t(start));
    return at == std::u16string::npos ? -1 : int(at);
}

CString& CString::MakeLower()
{
    for (auto& ch : m_text)
        ch = ToLowerAscii(ch);
    return *this;
}

CString& CString::TrimRight(char16_t ch)
{
    while (!m_text.empty() && m_text.back() == ch)
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(const char16_t* set)
{
    // With nothing to keep the result is npos and the whole string goes. An empty set trims
    // nothing.
    const auto keep = m_text.find_last_not_of(ViewOf(set));
    m_text.erase(keep == std::u16string::npos ? 0 : keep + 1);
    return *this;
}

int CString::Replace(const char16_t* from, const char16_t* to)
{
    const std::u16string_view old = ViewOf(from);
    // An empty match would never advance `pos`, and the loop would not end.
    if (old.empty())
        return 0;
    const std::u16string_view replacement = ViewOf(to);
    std::u16string result;
    int count = 0;
    std::size_t pos = 0;
    // Searching resumes after the match in the old text, so inserted text is not matched again:
    // "aaa" with "aa" replaced by "b" becomes "ba", count 1.
    for (std::size_t at; (at = m_text.find(old, pos)) != std::u16string::npos; pos = at + old.size()) {
        result.append(m_text, pos, at - pos).append(replacement);
        ++count;
    }
    if (count) {
        result.append(m_text, pos);
        m_text = std::move(result);
    }
    return count;
}

int CString::Remove(char16_t ch)
{
    const auto before = m_text.size();
    // std::remove only shifts the kept units forward; erase cuts off the leftover tail.
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return int(before - m_text.size());
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    return r += b;
}

CString operator+(const CString& a, const char16_t* b)
{
    CString r(a);
    return r += b;
}

CString operator+(const char16_t* a, const CString& b)
{
    // The constructor turns a null left operand into an empty string.
    CString r(a);
    return r += b;
}

CString operator+(const CString& a, char16_t b)
{
    CString r(a);
    return r += b;
}
