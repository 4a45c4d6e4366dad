#pragma once

#include "cstring.h"

// Field number `index` (from 0) of `text` split at `separator` into `field`; false, and an
// empty field, when the text has fewer fields. The class library's AfxExtractSubString.
bool AfxExtractSubString(CString& field, const char16_t* text, int index, char16_t separator);
