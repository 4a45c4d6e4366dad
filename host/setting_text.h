// The forms values take on the command line and in `show`: escaped texts and decimal integers.
#pragma once

#include <string>

#include "platform/base/cstring.h"

// The text as UTF-8 with backslash and control characters escaped ("\\", "\n", "\r", "\t" and
// "\xHH" for the other characters below U+0020, U+007F and U+0080 to U+009F), so that every
// value stays on its line. An unpaired surrogate, which UTF-8 cannot carry, becomes U+FFFD.
std::string EscapeText(const CString& text);
// Reads the same escapes ("\xHH" is U+00HH); false for a backslash that starts none of them.
bool UnescapeText(const std::string& utf8, CString& text);
// An optional sign and decimal digits, with spaces or tabs around them only; false when the
// text is anything else or the value lies outside [low, high].
bool ParseDecimal(const std::string& text, long long low, long long high, long long& value);
