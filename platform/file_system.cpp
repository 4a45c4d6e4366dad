/*
 * Carries out file operations through POSIX calls and the file replacement helpers, with every
 * path first converted by NativePath. Operations that create or write record why they failed in a
 * string of the calling thread.
 */
#include "file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "code_page.h"
#include "file_replacement.h"

namespace {

// Success does not clear it, so it has a meaning only after a failure.
thread_local std::string lastError;

// Returns false so that an operation can end in `|| Failed(reason)`.
bool Failed(std::string reason)
{
    lastError = std::move(reason);
    return false;
}

} // namespace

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
    const std::string target = NativePath(to);
    struct stat status;
    // lstat looks at the link itself, so even a link to nothing counts as existing.
    if (failIfExists && ::lstat(target.c_str(), &status) == 0)
        return Failed(std::strerror(EEXIST));
    std::string reason;
    return CopyFileReplacing(NativePath(from), target, reason) || Failed(reason);
}

bool WriteWholeFile(const char16_t* path, const void* data, std::size_t size)
{
    std::string reason;
    return WriteFileReplacing(NativePath(path), data, size, reason) || Failed(reason);
}

bool CreateDirectory(const char16_t* path)
{
    return ::mkdir(NativePath(path).c_str(), 0777) == 0 || Failed(std::strerror(errno));
}

bool FileExists(const char16_t* path)
{
    struct stat status;
    return ::stat(NativePath(path).c_str(), &status) == 0;
}

CString GetLastErrorText() { return FromUtf8(lastError); }
