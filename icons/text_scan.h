// Searches of icon map text for the few characters its readers stop at, and the widening of its
// bytes to UTF-16. Where the processor has SSE2 (every x86-64 one) they take 16 bytes at a time;
// elsewhere, and for what is left at the end of a text, one character at a time. Char is char16_t
// for text, char or unsigned char for Windows-1252 bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/code_page.h"

namespace text_scan {

template <class Char> unsigned Unit(Char ch)
{
    if constexpr (sizeof(Char) == 1)
        return static_cast<unsigned char>(ch);
    else
        return unsigned(ch);
}

#if defined(__SSE2__)
template <class Char> __m128i Fill(unsigned ch)
{
    if constexpr (sizeof(Char) == 1)
        return _mm_set1_epi8(char(ch));
    else
        return _mm_set1_epi16(short(ch));
}

template <class Char> __m128i Equal(__m128i chunk, unsigned ch)
{
    if constexpr (sizeof(Char) == 1)
        return _mm_cmpeq_epi8(chunk, Fill<Char>(ch));
    else
        return _mm_cmpeq_epi16(chunk, Fill<Char>(ch));
}
#endif

// The first position from `from` on, before `length`, whose character `search` matches, or
// `length`. A search has `bool Matches(unsigned ch)` and, with SSE2, `__m128i Lanes(__m128i)`,
// which sets the lanes of the characters it matches.
template <class Char, class Search>
[[gnu::always_inline]] inline std::size_t FindFirst(const Char* text, std::size_t from, std::size_t length)
{
    std::size_t i = from;
#if defined(__SSE2__)
    constexpr std::size_t kLanes = sizeof(__m128i) / sizeof(Char);
    for (; i + kLanes <= length; i += kLanes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (const unsigned found = unsigned(_mm_movemask_epi8(Search::template Lanes<Char>(chunk))))
            return i + std::size_t(std::countr_zero(found)) / sizeof(Char);
    }
#endif
    while (i < length && !Search::Matches(Unit(text[i])))
        ++i;
    return i;
}

// Anything but the white space of JSON text.
struct NoJsonSpace {
    static bool Matches(unsigned ch) { return ch != ' ' && ch != '\n' && ch != '\r' && ch != '\t'; }
#if defined(__SSE2__)
    template <class Char> static __m128i Lanes(__m128i chunk)
    {
        const __m128i space = _mm_or_si128(_mm_or_si128(Equal<Char>(chunk, ' '), Equal<Char>(chunk, '\n')),
            _mm_or_si128(Equal<Char>(chunk, '\r'), Equal<Char>(chunk, '\t')));
        return _mm_xor_si128(space, _mm_set1_epi8(char(0xFF)));
    }
#endif
};

struct Ampersand {
    static bool Matches(unsigned ch) { return ch == '&'; }
#if defined(__SSE2__)
    template <class Char> static __m128i Lanes(__m128i chunk) { return Equal<Char>(chunk, '&'); }
#endif
};

} // namespace text_scan

// The first quote or backslash from `from` on, or `length`; `quote` tells which from the masks
// that found it, so that telling takes no further read.
template <class Char>
[[gnu::always_inline]] inline std::size_t FindQuoteOrBackslash(
    const Char* text, std::size_t from, std::size_t length, bool& quote)
{
    std::size_t i = from;
#if defined(__SSE2__)
    constexpr std::size_t kLanes = sizeof(__m128i) / sizeof(Char);
    for (; i + kLanes <= length; i += kLanes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned quotes = unsigned(_mm_movemask_epi8(text_scan::Equal<Char>(chunk, '"')));
        if (const unsigned found = quotes | unsigned(_mm_movemask_epi8(text_scan::Equal<Char>(chunk, '\\')))) {
            const int at = std::countr_zero(found);
            quote = (quotes >> at) & 1;
            return i + std::size_t(at) / sizeof(Char);
        }
    }
#endif
    while (i < length && text[i] != Char('"') && text[i] != Char('\\'))
        ++i;
    quote = i < length && text[i] == Char('"');
    return i;
}

// The first character from `from` on that is not a space, tab, carriage return or line feed, or
// `length`.
template <class Char> std::size_t SkipJsonSpace(const Char* text, std::size_t from, std::size_t length)
{
    return text_scan::FindFirst<Char, text_scan::NoJsonSpace>(text, from, length);
}

inline std::size_t FindAmpersand(std::u16string_view text)
{
    const char16_t* const data = text.data();
    const std::size_t length = text.size();
#if defined(__SSE2__)
    // Values are short: vectors, the last one ending at the end over characters already searched,
    // leave none to search one by one.
    if (length >= 8) {
        const auto find = [data](std::size_t at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return unsigned(_mm_movemask_epi8(text_scan::Equal<char16_t>(chunk, '&')));
        };
        std::size_t i = 0;
        for (; i + 8 < length; i += 8)
            if (const unsigned found = find(i))
                return i + std::size_t(std::countr_zero(found)) / 2;
        const unsigned found = find(length - 8);
        return found ? length - 8 + std::size_t(std::countr_zero(found)) / 2 : std::u16string_view::npos;
    }
#endif
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] == u'&')
            return i;
    return std::u16string_view::npos;
}

// AnsiToUnicode of code_page.h. Windows-1252 is Latin-1 but for 0x80..0x9F, so 16 bytes without
// any of those are only widened.
inline void WidenAnsi(std::string_view bytes, char16_t* out)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstAfterControls = _mm_set1_epi8(char(0xA0));
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        // As signed bytes 0x80..0x9F are the ones below 0xA0.
        if (_mm_movemask_epi8(_mm_cmplt_epi8(chunk, firstAfterControls))) {
            AnsiToUnicode(bytes.substr(i, 16), out + i);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    AnsiToUnicode(bytes.substr(i), out + i);
}
