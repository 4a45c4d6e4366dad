/*
 * Walks the text once, skipping `index` separators, and copies what lies before the next one.
 */
#include "extract_field.h"

bool AfxExtractSubString(CString& field, const char16_t* text, int index, char16_t separator)
{
    field.Empty();
    if (!text || index < 0)
        return false;
    const char16_t* p = text;
    for (; index > 0; --index) {
        while (*p && *p != separator)
            ++p;
        if (!*p)
            return false;
        ++p;
    }
    // An empty field still counts: index 1 of "a;;b" gives true and an empty string.
    const char16_t* end = p;
    while (*end && *end != separator)
        ++end;
    field = CString(p, int(end - p));
    return true;
}
