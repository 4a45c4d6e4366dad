/*
 * Converts text between UTF-16 and two byte encodings, Windows-1252 and UTF-8. The Windows-1252
 * side shares one 32-entry table: AnsiToUnicode uses a 256-entry lookup built from it at compile
 * time, and UnicodeToAnsi searches it backwards. The UTF-8 side works on code points, joining and
 * splitting surrogate pairs. Bad input is not reported; it becomes '?' or U+FFFD, so such text
 * does not survive a round trip.
 */
#include "platform/base/code_page.h"

#include <array>

namespace {

// Windows-1252 0x80..0x9F; the five undefined bytes map to the C1 controls, as Windows does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte's character, so that converting a file is one lookup a byte.
constexpr auto kAnsiTable = [] {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[std::size_t(byte)] = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
    return table;
}();

// Expects a code point that is no surrogate and at most 0x10FFFF; ToUtf8 sees to that. U+20AC
// gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

CString AnsiToUnicode(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    AnsiToUnicode(bytes, out.data());
    return CString(std::move(out));
}

// `out` must have room for one unit a byte; no terminator is written.
void AnsiToUnicode(std::string_view bytes, char16_t* out)
{
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = kAnsiTable[static_cast<unsigned char>(bytes[i])];
}

std::string UnicodeToAnsi(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char16_t ch : text) {
        char byte = '?';
        if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100)) {
            byte = char(ch);
        } else {
            // U+20AC is found at index 0 and becomes byte 0x80. A character found nowhere stays
            // '?', and a surrogate pair gives two of them.
            for (int i = 0; i < 32; ++i)
                if (kHighControls[i] == ch)
                    byte = char(0x80 + i);
        }
        out += byte;
    }
    return out;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    ToUtf8(text, out);
    return out;
}

void ToUtf8(std::u16string_view text, std::string& out)
{
    // Most text is ASCII; paths are made of it, converted for every file touched.
    std::size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80)
        ++ascii;
    out.resize(ascii);
    for (std::size_t i = 0; i < ascii; ++i)
        out[i] = char(text[i]);
    if (ascii == text.size())
        return;
    // Room for the worst case: three bytes for each unit after the ASCII start.
    out.reserve(text.size() + (text.size() - ascii) * 2);
    for (std::size_t i = ascii; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
}

CString FromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks one that cannot start a
        // character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + std::size_t(extra) < bytes.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            ok = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // Besides broken sequences this refuses overlong ones, such as C0 80 for U+0000, and
        // surrogates. Only one byte is skipped, so E2 82 41 gives two U+FFFD and then "A".
        if (!ok || cp < kMin[extra < 0 ? 0 : extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            out += char16_t(0xFFFD);
            ++i;
            continue;
        }
        i += std::size_t(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return CString(std::move(out));
}
