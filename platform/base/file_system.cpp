/*
 * Turns paths of 16-bit characters into native ones with NativePath, then copies, writes, creates
 * and looks up files through the operating system. Operations that change the disk leave the
 * reason for a failure in a per-thread string that GetLastErrorText reads; a success does not
 * clear it, and plain lookups never set it. CFileExistence answers repeated lookups through one
 * open folder descriptor that it carries from call to call.
 */
#include "platform/base/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/code_page.h"
#include "platform/base/file_replacement.h"

namespace {

thread_local std::string lastError;

// Returns false so that `operation || Failed(reason)` both stores the reason and yields the
// result.
bool Failed(std::string reason)
{
    lastError = std::move(reason);
    return false;
}

} // namespace

bool CopyFile(const char16_t* from, const char16_t* to, bool failIfExists)
{
    const std::string target = NativePath(to);
    struct stat status;
    // lstat does not follow links, so even a link whose target is gone counts as existing here.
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

bool CreateDirectory(const char16_t* path) { return CreateFolder(NativePath(path)) || Failed(std::strerror(errno)); }

bool FileExists(const char16_t* path)
{
    struct stat status;
    return ::stat(NativePath(path).c_str(), &status) == 0;
}

DWORD GetFileAttributes(const char16_t* path)
{
    struct stat status;
    if (::stat(NativePath(path).c_str(), &status) != 0)
        return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

CFileExistence::~CFileExistence()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFileExistence::Exists(const char16_t* path)
{
    // Nothing is allocated per file: the path is converted into the room of the one before.
    std::string& native = m_path;
    NativePath(path ? std::u16string_view(path) : std::u16string_view(), native);
    // The folder keeps its slash: "/music/a.mp3" splits into "/music/" and "a.mp3". Both parts
    // point into m_path, so it must not change before the lookup ends.
    const std::size_t slash = native.rfind('/');
    const std::string_view folder
        = slash == std::string::npos ? std::string_view() : std::string_view(native).substr(0, slash + 1);
    const char* name = native.c_str() + folder.size();
    struct stat status;
    m_size = 0;
    auto found = [&](bool there) {
        if (there && S_ISREG(status.st_mode))
            m_size = std::uint64_t(status.st_size);
        return there;
    };
    // A file of the current folder, or a name that is none, is looked at as it is.
    if (folder.empty() || !*name)
        return found(::stat(native.c_str(), &status) == 0);
    if (folder != m_folder) {
        // The old descriptor is closed before m_fd is overwritten, so at most one folder is open
        // at a time.
        if (m_fd >= 0)
            ::close(m_fd);
        m_folder = folder;
        m_fd = ::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Where the folder is not there, nothing in it is.
        m_missing = m_fd < 0 && (errno == ENOENT || errno == ENOTDIR);
    }
    if (m_fd >= 0)
        return found(::fstatat(m_fd, name, &status, 0) == 0);
    // Reached when the folder could not be opened. If it failed for a reason other than being
    // absent, the full path is still tried.
    return !m_missing && found(::stat(native.c_str(), &status) == 0);
}

CString GetLastErrorText() { return FromUtf8(lastError); }
