// Conversions between UTF-16 and the 8-bit encodings met at the edges: the ANSI code page
// (Windows-1252) of archives and icon map files, and UTF-8 of the command line and file names.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/cstring.h"

CString AnsiToUnicode(std::string_view bytes);
// Writes bytes.size() characters.
void AnsiToUnicode(std::string_view bytes, char16_t* out);
// Characters that Windows-1252 cannot hold become '?'.
std::string UnicodeToAnsi(std::u16string_view text);

// Unpaired surrogates become U+FFFD; malformed UTF-8 bytes become U+FFFD each.
std::string ToUtf8(std::u16string_view text);
// The same into `out`, replacing what it held and keeping its room.
void ToUtf8(std::u16string_view text, std::string& out);
CString FromUtf8(std::string_view bytes);
