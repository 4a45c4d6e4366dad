#pragma once

#include <optional>
#include <string_view>

#include "platform/base/cstring.h"

// Field number `index` (from 0) of `text` split at `separator` into `field`; false, and an
// empty field, when the text has fewer fields. The class library's AfxExtractSubString.
bool AfxExtractSubString(CString& field, const char16_t* text, int index, char16_t separator);
// The same field as a view into `text`; none when the text has fewer fields.
std::optional<std::u16string_view> FindSubString(const char16_t* text, int index, char16_t separator);
