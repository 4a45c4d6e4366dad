/*
 * Replaces character references in one pass from left to right, copying the stretches between them
 * unchanged. Each "&" is tried as a named reference, then as a numeric one, and is otherwise kept
 * as text. Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
 */
#include "icons/entity_decoder.h"

#include <string>
#include <string_view>

#include "icons/text_scan.h"

namespace {

struct NamedReference {
    std::u16string_view name;  // lower case, with its ";"
    char16_t character;
};

constexpr NamedReference kNamedReferences[] = {
    {u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''}, {u"nbsp;", u' '},
};

// Only `text` is folded, so `lower` must already be in lower case.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() < lower.size())
        return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (ToLowerAscii(text[i]) != lower[i])
            return false;
    return true;
}

bool IsSpace(char16_t ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

// Reads a number as "%lu" does; the arithmetic wraps, and only the low 16 bits are kept anyway.
bool ReadNumber(std::u16string_view text, char16_t& value)
{
    // "65601" is 0x10041 and yields U+0041, "A"; "-1" wraps to U+FFFF. No space may stand between
    // the sign and the digits.
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // `value` is left unset here, so callers may use it only after a true result.
    if (i == text.size() || text[i] < u'0' || text[i] > u'9')
        return false;
    unsigned number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = number * 10u + unsigned(text[i] - u'0');
    value = char16_t(negative ? 0u - number : number);
    return true;
}

}  // namespace

CString DecodeEntities(std::u16string_view in)
{
    std::u16string out;
    // Enough for the whole result, since a reference never decodes to more characters than it
    // takes up.
    out.reserve(in.size());
    AppendDecodedEntities(out, in);
    return CString(std::move(out));
}

void AppendDecodedReferences(std::u16string& out, std::u16string_view in)
{
    std::size_t i = 0;
    while (i < in.size()) {
        // What lies between references is copied in one piece.
        const std::size_t ampersand = FindAmpersand(in.substr(i));
        if (ampersand == std::u16string_view::npos) {
            out.append(in.substr(i));
            return;
        }
        out.append(in.substr(i, ampersand));
        i += ampersand;
        const std::u16string_view rest = in.substr(i + 1);
        bool named = false;
        for (const NamedReference& reference : kNamedReferences) {
            if (StartsWithNoCase(rest, reference.name)) {
                out += reference.character;
                i += 1 + reference.name.size();
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (rest.empty() || rest[0] != u'#') {
            // Just the "&" is consumed, so a reference right behind it is still found: "&&lt;"
            // gives "&<".
            out += u'&';
            ++i;
            continue;
        }
        char16_t character;
        if (ReadNumber(rest.substr(1), character))
            out += character;
        // Whatever follows the digits is skipped up to the ";", and without a ";" the rest of the
        // text goes too: "&#65BC" gives "A".
        const std::size_t semicolon = in.find(u';', i + 2);
        i = semicolon == std::u16string_view::npos ? in.size() : semicolon + 1;
    }
}
