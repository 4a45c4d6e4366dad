#include "platform/base/native_path.h"

#include <string_view>

#include "platform/base/code_page.h"

bool IsPathSeparator(char16_t ch) { return ch == u'\\' || ch == u'/'; }

std::string NativePath(const char16_t* path)
{
    // A backslash is one byte of UTF-8 as well.
    std::string native = ToUtf8(path ? std::u16string_view(path) : std::u16string_view());
    for (char& ch : native)
        if (ch == '\\')
            ch = '/';
    return native;
}
