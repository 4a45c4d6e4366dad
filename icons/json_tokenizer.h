// A forgiving single-pass JSON tokenizer. It records tokens as offsets into the text and never
// copies or translates it: escapes are checked, not decoded, and comments run from "/" to the end
// of the line. It accepts more than JSON does (unquoted words, a colon inside a word, several
// top-level values); what it rejects is named by JsonResult.
#pragma once

#include <cstddef>
#include <string_view>

#include "icons/json_token_list.h"
#include "icons/text_scan.h"

enum JsonResult : int {
    kJsonOk = 0,
    // A bad escape, a character outside 0x21..0x7E in an unquoted word, a closing bracket of the
    // wrong kind or with nothing open, containers nested deeper than kMaxJsonDepth, or a text of
    // CJsonToken::kMaxLength characters or more.
    kJsonInvalid = -2,
    // The text ends inside an object or array.
    kJsonUnterminated = -3,
};

// Containers open at one time, and levels the tree builder descends; deeper text is invalid, so
// that neither the tokenizer nor the recursive builder grows with hostile input.
constexpr int kMaxJsonDepth = 512;

// The escape whose backslash is at `i` in a string: its length (2, or 6 for "\u" and four
// hexadecimal digits); 0 when the text ends within it, the digits up to there being hexadecimal;
// -1 when it is none of JSON's.
template <class Char> int JsonEscapeLength(const Char* text, std::size_t i, std::size_t length)
{
    if (i + 1 == length)
        return 0;
    switch (text_scan::Unit(text[i + 1])) {
    case '"':
    case '/':
    case '\\':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return 2;
    case 'u':
        for (std::size_t digit = i + 2; digit < i + 6; ++digit) {
            if (digit == length)
                return 0;
            const unsigned ch = text_scan::Unit(text[digit]);
            if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f')))
                return -1;
        }
        return 6;
    default:
        return -1;
    }
}

// The end of the word, or primitive, that starts at `start`: the first white space, ",", "]" or
// "}", or the end of the text; a colon ends none. False when a character before it is outside
// printable ASCII, 0x21..0x7E.
template <class Char> bool FindJsonWordEnd(const Char* text, std::size_t start, std::size_t length, std::size_t& end)
{
    for (end = start; end < length; ++end) {
        const unsigned ch = text_scan::Unit(text[end]);
        if (ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ' || ch == ',' || ch == ']' || ch == '}')
            break;
        if (ch < 0x21 || ch > 0x7E)
            return false;
    }
    return true;
}

// Tokens in the order they were made: a container precedes its members, a key its value. On
// failure `tokens` is left empty; std::bad_alloc passes through.
JsonResult TokenizeJson(std::u16string_view text, CJsonTokenList& tokens);
// Windows-1252 bytes, one character each: the tokens of the text they decode to, since every
// character the tokenizer tells apart is ASCII and no other byte decodes to one.
JsonResult TokenizeJson(std::string_view ansiText, CJsonTokenList& tokens);
