#pragma once

#include "platform/base/cstring.h"

// Makes the fonts of a font file available by family name to everything the process draws,
// as a host does with its font library when it starts. False when the file holds no font or
// is no regular file.
bool RegisterFontFile(const char16_t* path);
