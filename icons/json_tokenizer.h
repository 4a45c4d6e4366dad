// A forgiving single-pass JSON tokenizer. It records tokens as offsets into the text and never
// copies or translates it: escapes are checked, not decoded, and comments run from "/" to the end
// of the line. It accepts more than JSON does (unquoted words, a colon inside a word, several
// top-level values); what it rejects is named by JsonResult.
#pragma once

#include <string_view>
#include <vector>

enum JsonResult : int {
    kJsonOk = 0,
    // A bad escape, a character outside 0x21..0x7E in an unquoted word, a closing bracket of the
    // wrong kind or with nothing open, or containers nested deeper than kMaxJsonDepth.
    kJsonInvalid = -2,
    // The text ends inside an object or array.
    kJsonUnterminated = -3,
};

// Containers open at one time, and levels the tree builder descends; deeper text is invalid, so
// that neither the tokenizer nor the recursive builder grows with hostile input.
constexpr int kMaxJsonDepth = 512;

struct CJsonToken {
    enum Type : int { kUndefined = 0, kObject = 1, kArray = 2, kString = 3, kPrimitive = 4 };

    int type = kUndefined;
    // Object, array, word: the first character. String: the character after the opening quote.
    int start = -1;
    // Object, array, word: one past the last character. String: the closing quote.
    int end = -1;
    // Object: keys; array: elements; a key string or word: its values (1 once its value is seen).
    int size = 0;
    // The enclosing token; for a value after a colon, its key. -1 at top level.
    int parent = -1;
};

// Tokens in the order they were made: a container precedes its members, a key its value. On
// failure `tokens` is left empty.
JsonResult TokenizeJson(std::u16string_view text, std::vector<CJsonToken>& tokens);
