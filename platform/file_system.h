// File operations on paths in the original platform's form: "\" and "/" both separate
// folders; both become "/" when a path reaches the operating system.
#pragma once

#include <cstddef>
#include <string>

#include "cstring.h"

bool IsPathSeparator(char16_t ch);
std::string NativePath(const char16_t* path);

// Copies the regular file `from` to `to`; with failIfExists false an existing file is
// replaced. The copy is written beside `to` and renamed into place (file_replacement.h), so a
// failure leaves no partial file and a link at `to` is replaced, not written through.
bool CopyFile(const char16_t* from, const char16_t* to, bool failIfExists);
// Writes the whole file the same way: beside it, then renamed into place.
bool WriteWholeFile(const char16_t* path, const void* data, std::size_t size);
// Creates one folder; false when it exists already or cannot be made.
bool CreateDirectory(const char16_t* path);
// True when something exists at the path (a link counts by its target).
bool FileExists(const char16_t* path);
// Why the last file operation of this thread that failed did so, in words.
CString GetLastErrorText();
