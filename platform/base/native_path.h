// Paths in the original platform's form, where "\" and "/" both separate folders, and as the
// operating system takes them: UTF-8 with "/".
#pragma once

#include <string>
#include <string_view>

// Inline, as path walks ask it of every character.
inline bool IsPathSeparator(char16_t ch) { return ch == u'\\' || ch == u'/'; }
std::string NativePath(const char16_t* path);
// The same into `out`, replacing what it held and keeping its room.
void NativePath(std::u16string_view path, std::string& out);
