// The forms values take on the command line and in `show`: escaped texts and decimal integers.
#pragma once

#include <string>

#include "platform/base/cstring.h"

// The text as UTF-8 with backslash and control characters escaped ("\\", "\n", "\r", "\t" and
// "\xHH" for the other characters below U+0020, U+007F and U+0080 to U+009F), so that every
// value stays on its line. The characters that would split a line or change the order in which
// a terminal shows what follows (U+2028, U+2029, U+202A to U+202E, U+2066 to U+2069) and U+FEFF
// are escaped too, as the "\xHH" of each byte of their UTF-8. An unpaired surrogate, which
// UTF-8 cannot carry, becomes U+FFFD.
std::string EscapeText(const CString& text);
// Reads the same escapes; false for a backslash that starts none of them. A run of "\xHH" is
// read as UTF-8 as far as its bytes make characters of more than one byte; each other byte HH
// stands for U+00HH.
bool UnescapeText(const std::string& utf8, CString& text);
// Decimal digits with an optional sign ("+" or "-") before them and nothing else, no blanks
// either; false when the text is anything else or the value lies outside [low, high].
bool ParseDecimal(const std::string& text, long long low, long long high, long long& value);
