#include "platform/base/native_path.h"

#include <string_view>

#include "platform/base/code_page.h"

std::string NativePath(const char16_t* path)
{
    std::string native;
    NativePath(path ? std::u16string_view(path) : std::u16string_view(), native);
    return native;
}

void NativePath(std::u16string_view path, std::string& out)
{
    // A backslash is one byte of UTF-8 as well.
    ToUtf8(path, out);
    for (char& ch : out)
        if (ch == '\\')
            ch = '/';
}
