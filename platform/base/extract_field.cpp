/*
 * Finds a field by scanning the text in place; the extracting form copies the view that the
 * finding form returns.
 */
#include "platform/base/extract_field.h"

std::optional<std::u16string_view> FindSubString(const char16_t* text, int index, char16_t separator)
{
    if (!text || index < 0)
        return std::nullopt;
    const char16_t* p = text;
    for (; index > 0; --index) {
        while (*p && *p != separator)
            ++p;
        if (!*p)
            return std::nullopt;
        ++p;
    }
    const char16_t* end = p;
    while (*end && *end != separator)
        ++end;
    // An empty field still counts as found: in "a,,c" index 1 gives an empty view, while index 3
    // gives none.
    return std::u16string_view(p, std::size_t(end - p));
}

bool AfxExtractSubString(CString& field, const char16_t* text, int index, char16_t separator)
{
    const std::optional<std::u16string_view> found = FindSubString(text, index, separator);
    field = found ? CString(*found) : CString();
    return found.has_value();
}
