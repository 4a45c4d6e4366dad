#include "file_system.h"

#include <sys/stat.h>

#include <filesystem>

#include "code_page.h"

bool IsPathSeparator(char16_t ch)
{
    return ch == u'\\' || ch == u'/';
}

std::string NativePath(const char16_t* path)
{
    std::u16string text = path ? path : u"";
    for (auto& ch : text)
        if (ch == u'\\')
            ch = u'/';
    return ToUtf8(text);
}

bool CopyFile(const char16_t* from, const char16_t* to, bool failIfExists)
{
    std::error_code error;
    const auto options = failIfExists ? std::filesystem::copy_options::none
                                      : std::filesystem::copy_options::overwrite_existing;
    const std::filesystem::path source = NativePath(from);
    if (!std::filesystem::is_regular_file(source, error))
        return false;
    return std::filesystem::copy_file(source, NativePath(to), options, error) && !error;
}

bool CreateDirectory(const char16_t* path)
{
    return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}
