// File operations on paths in the original platform's form: "\" and "/" both separate
// folders; both become "/" when a path reaches the operating system.
#pragma once

#include <string>

#include "cstring.h"

bool IsPathSeparator(char16_t ch);
std::string NativePath(const char16_t* path);

// Copies `from` to `to`; with failIfExists false an existing file is replaced.
bool CopyFile(const char16_t* from, const char16_t* to, bool failIfExists);
// Creates one folder; false when it exists already or cannot be made.
bool CreateDirectory(const char16_t* path);
