// Paths in the original platform's form, where "\" and "/" both separate folders, and as the
// operating system takes them: UTF-8 with "/".
#pragma once

#include <string>

bool IsPathSeparator(char16_t ch);
std::string NativePath(const char16_t* path);
