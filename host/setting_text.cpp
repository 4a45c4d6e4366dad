#include "host/setting_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "platform/base/code_page.h"
#include "platform/base/text_number.h"

namespace {

// The escapes with a letter of their own, as `show` writes them and `set` reads them.
constexpr struct {
    char16_t letter;
    char16_t character;
} kNamedEscapes[] = {
    { u'\\', u'\\' },
    { u'n', u'\n' },
    { u'r', u'\r' },
    { u't', u'\t' },
};

// Characters beyond U+009F that are escaped byte by byte: they split a line or reorder what a
// terminal shows after them.
constexpr struct {
    char16_t first;
    char16_t last;
} kUnseenCharacters[] = {
    { 0x2028, 0x2029 }, // line and paragraph separators
    { 0x202A, 0x202E }, // bidirectional embeddings and overrides
    { 0x2066, 0x2069 }, // bidirectional isolates
    { 0xFEFF, 0xFEFF }, // the byte order mark
};

bool IsUnseen(char16_t ch)
{
    return std::any_of(std::begin(kUnseenCharacters), std::end(kUnseenCharacters),
        [ch](const auto& range) { return ch >= range.first && ch <= range.last; });
}

void AppendByteEscape(std::string& out, unsigned char byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += { '\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF] };
}

// The length of the character of more than one byte that UTF-8 makes at `at`, or 0.
std::size_t Utf8CharacterAt(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) -> unsigned {
        return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
    };
    const unsigned lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF                      ? 3
        : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                            : 0;
    // The second byte's range rules out overlong forms, surrogates and what lies beyond
    // U+10FFFF; the others lie from 80 to BF.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// The characters that the bytes of a run of "\xHH" escapes stand for, appended: UTF-8 where the
// bytes make a character, else U+00HH for each byte.
void AppendEscapedBytes(std::u16string& out, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = Utf8CharacterAt(bytes, i)) {
            out += FromUtf8(bytes.substr(i, length)).view();
            i += length;
        } else {
            out += char16_t(static_cast<unsigned char>(bytes[i++]));
        }
    }
}

} // namespace

std::string EscapeText(const CString& text)
{
    const std::u16string_view in = text.view();
    std::string escaped;
    // Characters that stand as they are go to UTF-8 in runs, so that surrogate pairs stay whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t ch = in[i];
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
            [ch](const auto& escape) { return escape.character == ch; });
        const bool control = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
        if (named == std::end(kNamedEscapes) && !control && !IsUnseen(ch))
            continue;
        escaped += ToUtf8(in.substr(plain, i - plain));
        plain = i + 1;
        if (named != std::end(kNamedEscapes))
            escaped += { '\\', char(named->letter) };
        else if (control)
            AppendByteEscape(escaped, static_cast<unsigned char>(ch));
        else
            for (const char byte : ToUtf8(in.substr(i, 1)))
                AppendByteEscape(escaped, static_cast<unsigned char>(byte));
    }
    return escaped + ToUtf8(in.substr(plain));
}

bool UnescapeText(const std::string& utf8, CString& text)
{
    const CString input = FromUtf8(utf8);
    const std::u16string_view in = input.view();
    std::u16string out;
    std::string bytes; // of the run of "\xHH" escapes under way
    for (std::size_t i = 0; i < in.size(); ++i) {
        const bool byteEscape = in[i] == u'\\' && i + 1 < in.size() && in[i + 1] == u'x';
        if (!byteEscape && !bytes.empty()) {
            AppendEscapedBytes(out, bytes);
            bytes.clear();
        }
        if (in[i] != u'\\') {
            out += in[i];
        } else if (++i == in.size()) {
            return false;
        } else if (in[i] == u'x') {
            const int high = i + 1 < in.size() ? DigitValue(in[i + 1]) : 99;
            const int low = i + 2 < in.size() ? DigitValue(in[i + 2]) : 99;
            if (high > 15 || low > 15)
                return false;
            bytes += char(high * 16 + low);
            i += 2;
        } else {
            const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
                [ch = in[i]](const auto& escape) { return escape.letter == ch; });
            if (named == std::end(kNamedEscapes))
                return false;
            out += named->character;
        }
    }
    AppendEscapedBytes(out, bytes);
    text = CString(std::move(out));
    return true;
}

bool ParseDecimal(const std::string& text, long long low, long long high, long long& value)
{
    std::string number = text;
    const bool negative = !number.empty() && number.front() == '-';
    if (negative || (!number.empty() && number.front() == '+'))
        number.erase(0, 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (negative)
        number.insert(0, 1, '-');
    long long parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error != std::errc() || end != number.data() + number.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}
