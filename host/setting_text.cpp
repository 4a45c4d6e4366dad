#include "host/setting_text.h"

#include <charconv>

#include "platform/code_page.h"

namespace {

int HexValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

} // namespace

std::string EscapeText(const CString& text)
{
    std::u16string escaped;
    for (const char16_t ch : text.view()) {
        switch (ch) {
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        case u'\r':
            escaped += u"\\r";
            break;
        case u'\t':
            escaped += u"\\t";
            break;
        default:
            if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F)) {
                constexpr char16_t kDigits[] = u"0123456789ABCDEF";
                escaped += { u'\\', u'x', kDigits[ch >> 4], kDigits[ch & 0xF] };
            } else {
                escaped += ch;
            }
        }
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
            continue;
        }
        if (++i == in.size())
            return false;
        switch (in[i]) {
        case u'\\':
            out += u'\\';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'x': {
            const int high = i + 1 < in.size() ? HexValue(in[i + 1]) : -1;
            const int low = i + 2 < in.size() ? HexValue(in[i + 2]) : -1;
            if (high < 0 || low < 0)
                return false;
            out += char16_t(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return false;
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
