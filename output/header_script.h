#pragma once

#include "platform/base/string_array.h"

// Appends `text` unless the list already holds it (exact, case-sensitive comparison).
void AddUnique(CStringArray& list, const CString& text);
