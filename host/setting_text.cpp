#include "host/setting_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>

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

} // namespace

std::string EscapeText(const CString& text)
{
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string escaped;
    for (const char16_t ch : text.view()) {
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
            [ch](const auto& escape) { return escape.character == ch; });
        if (named != std::end(kNamedEscapes))
            escaped += { u'\\', named->letter };
        else if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F))
            escaped += { u'\\', u'x', kDigits[ch >> 4], kDigits[ch & 0xF] };
        else
            escaped += ch;
    }
    return ToUtf8(escaped);
}

bool UnescapeText(const std::string& utf8, CString& text)
{
    const CString input = FromUtf8(utf8);
    const std::u16string_view in = input.view();
    std::u16string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != u'\\') {
            out += in[i];
        } else if (++i == in.size()) {
            return false;
        } else if (in[i] == u'x') {
            const int high = i + 1 < in.size() ? DigitValue(in[i + 1]) : 99;
            const int low = i + 2 < in.size() ? DigitValue(in[i + 2]) : 99;
            if (high > 15 || low > 15)
                return false;
            out += char16_t(high * 16 + low);
            i += 2;
        } else {
            const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
                [ch = in[i]](const auto& escape) { return escape.letter == ch; });
            if (named == std::end(kNamedEscapes))
                return false;
            out += named->character;
        }
    }
    text = CString(std::move(out));
    return true;
}

bool ParseDecimal(const std::string& text, long long low, long long high, long long& value)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    std::string number = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    const bool negative = number.front() == '-';
    if (negative || number.front() == '+')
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
