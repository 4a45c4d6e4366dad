#include "platform/base/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/base/regular_file.h"

namespace {

constexpr char kSuffix[] = ".marvane-tmp";
// Room for ".", the suffix and a hash within the 255 bytes a file name may have.
constexpr std::size_t kLongestKeptName = 200;
constexpr int kAttempts = 4;
constexpr int kMaxLinks = 40;

std::string Error() { return std::strerror(errno); }

std::string TemporaryName(const std::string& name)
{
    if (name.size() <= kLongestKeptName)
        return "." + name + kSuffix;
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char ch : name)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    std::size_t cut = kLongestKeptName - 9;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut; // keep whole UTF-8 characters
    char hex[10];
    std::snprintf(hex, sizeof hex, "~%08x", unsigned(hash));
    return "." + name.substr(0, cut) + hex + kSuffix;
}

// Why the file at `path` may not be replaced, or null: only nothing or a regular file may, also
// behind a link (a link to nothing counts as nothing).
const char* WhyNotReplaceable(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return WhyNotRegular(status.st_mode);
    return nullptr;
}

// The names of the extended attributes of the file at `path`, each ended by a zero byte.
std::vector<char> AttributeNames(const std::string& path)
{
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size <= 0)
            return {};
        names.resize(std::size_t(size));
        const ssize_t listed = ::llistxattr(path.c_str(), names.data(), names.size());
        if (listed >= 0) {
            names.resize(std::size_t(listed));
            return names;
        }
        if (errno != ERANGE) // grown meanwhile: ask again
            return {};
    }
}

// Gives the open file `to` the extended attributes of the file at `from`, and so its access
// control lists. A program's capabilities are not handed on to other content (the system drops
// them whenever a file is written); attributes the process may not set (a security label) or
// the file system does not take are left out. False, with errno, when the file cannot hold the
// others.
bool CopyAttributes(const std::string& from, int to)
{
    const std::vector<char> names = AttributeNames(from);
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        if (std::strcmp(name, "security.capability") == 0)
            continue;
        const ssize_t size = ::lgetxattr(from.c_str(), name, nullptr, 0);
        if (size < 0)
            continue;
        value.resize(std::size_t(size));
        const ssize_t read = ::lgetxattr(from.c_str(), name, value.data(), value.size());
        if (read < 0)
            continue;
        if (::fsetxattr(to, name, value.data(), std::size_t(read), 0) != 0 && errno != EPERM && errno != EACCES
            && errno != ENOTSUP)
            return false;
    }
    return true;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

} // namespace

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0) {
        ::unlink(m_temporary.c_str());
        ::close(m_fd);
    }
}

bool FileReplacement::Fail(const std::string& reason)
{
    m_reason = reason;
    if (m_fd >= 0) {
        ::unlink(m_temporary.c_str());
        ::close(m_fd);
        m_fd = -1;
    }
    return false;
}

bool FileReplacement::Begin(const std::string& nativePath, bool seenEmpty)
{
    m_path = nativePath;
    m_reason.clear();
    m_written = 0;
    m_keepIdentity = false;
    const std::string name = NameOf(nativePath);
    if (name.empty() || name == "." || name == "..")
        return Fail("it is a folder");
    m_folder = FolderOf(nativePath);
    m_temporary = m_folder + "/" + TemporaryName(name);

    struct stat status;
    m_empty = seenEmpty;
    if (seenEmpty)
        return CreateTemporary();
    if (::lstat(nativePath.c_str(), &status) != 0)
        m_empty = errno == ENOENT;
    else {
        // What a link leads to is looked at too.
        if (S_ISLNK(status.st_mode)) {
            if (const char* why = WhyNotReplaceable(nativePath))
                return Fail(why);
        } else if (!S_ISREG(status.st_mode))
            return Fail(WhyNotRegular(status.st_mode));
        m_keepIdentity = S_ISREG(status.st_mode);
        m_mode = status.st_mode & 07777;
        m_owner = status.st_uid;
        m_group = status.st_gid;
    }
    return CreateTemporary();
}

bool FileReplacement::CreateTemporary()
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Another writer may have taken the new file for a leftover before it was locked. A
            // file system without locks leaves the file unlocked.
            const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            struct stat made;
            // Taken for a leftover, it was unlinked; a file made under its name since is another.
            if (!taken && ::fstat(fd, &made) == 0 && made.st_nlink > 0) {
                m_fd = fd;
                return true;
            }
            ::close(fd);
            continue;
        }
        if (errno != EEXIST)
            return Fail(Error());
        // A leftover of an interrupted write, or another write of the same file under way.
        const int old = ::open(m_temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (old < 0) {
            if (errno == ELOOP)
                ::unlink(m_temporary.c_str());
            else if (errno != ENOENT)
                return Fail(Error());
            continue;
        }
        if (::flock(old, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(old);
            return Fail("another program is writing it");
        }
        if (SameFile(old, m_temporary))
            ::unlink(m_temporary.c_str());
        ::close(old);
    }
    return Fail("cannot make a temporary file beside it");
}

bool FileReplacement::Write(const void* data, std::size_t size)
{
    if (m_fd < 0)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(n < 0 ? Error() : "nothing could be written");
        bytes += n;
        size -= std::size_t(n);
        m_written += std::size_t(n);
    }
    return true;
}

long FileReplacement::CopyFrom(int source, std::size_t most)
{
    if (m_fd < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::copy_file_range(source, nullptr, m_fd, nullptr, most, 0);
        if (n >= 0) {
            m_written += std::size_t(n);
            return long(n);
        }
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            return -1;
        if (errno != EINTR) {
            Fail(Error());
            return -1;
        }
    }
}

bool FileReplacement::Seal()
{
    if (m_fd < 0)
        return false;
    if (m_keepIdentity) {
        // The owner first: changing it clears the set-user-ID and set-group-ID bits. The access
        // control lists come last, since the mode is part of them.
        if (::fchown(m_fd, m_owner, m_group) != 0)
            ::fchown(m_fd, uid_t(-1), m_group);
        if (::fchmod(m_fd, m_mode) != 0 || !CopyAttributes(m_path, m_fd))
            return Fail(Error());
    }
    return true;
}

bool FileReplacement::Rename()
{
    // Where nothing was, the new file goes in only while nothing is there still.
    if (m_empty && ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // What lies there may have changed since Begin looked.
    if (const char* why = WhyNotReplaceable(m_path))
        return Fail(why);
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return Fail(Error());
    return true;
}

bool FileReplacement::Sync()
{
    if (m_fd < 0)
        return false;
    return ::fsync(m_fd) == 0 || Fail(Error());
}

bool FileReplacement::Place()
{
    if (m_fd < 0 || !Rename())
        return false;
    ::close(m_fd);
    m_fd = -1;
    return true;
}

bool FileReplacement::Commit(int* kept)
{
    if (!Seal())
        return false;
    if (::fsync(m_fd) != 0)
        return Fail(Error());
    if (!Rename())
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (!SyncFolder(m_folder)) {
        ::close(fd);
        return Fail(Error());
    }
    if (kept)
        *kept = fd;
    else
        ::close(fd);
    return true;
}

bool SyncFolder(const std::string& nativePath)
{
    const int folder = ::open(nativePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return true; // nothing to sync where the folder cannot be opened
    // Some file systems cannot sync a folder; only a failure to write it counts.
    const bool synced = ::fsync(folder) == 0 || errno != EIO;
    const int error = errno;
    ::close(folder);
    errno = error;
    return synced;
}

bool SyncFileSystem(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool CreateFolder(const std::string& nativePath)
{
    return ::mkdir(nativePath.c_str(), 0777) == 0 && SyncFolder(FolderOf(nativePath));
}

bool CreateFolders(const std::string& nativePath, std::string& reason)
{
    struct stat status;
    std::string path = nativePath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || ::stat(path.c_str(), &status) == 0) {
        if (path.empty() || S_ISDIR(status.st_mode))
            return true;
        reason = std::strerror(ENOTDIR);
        return false;
    }
    // The folders missing along the path, from the top down.
    std::vector<std::string> missing { path };
    for (std::string above = FolderOf(path); above != missing.back() && ::stat(above.c_str(), &status) != 0;
         above = FolderOf(above))
        missing.push_back(above);
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder)
        if (!CreateFolder(*folder)
            && !(errno == EEXIST && ::stat(folder->c_str(), &status) == 0 && S_ISDIR(status.st_mode))) {
            reason = Error();
            return false;
        }
    return true;
}

bool WriteFileReplacing(const std::string& nativePath, const void* data, std::size_t size, std::string& reason)
{
    FileReplacement file;
    const bool written = file.Begin(nativePath) && file.Write(data, size) && file.Commit();
    reason = file.Reason();
    return written;
}

bool BeginCopy(FileReplacement& file, const std::string& from, const std::string& to, std::string& reason,
    const std::function<void(std::size_t)>& copied, bool seenEmpty)
{
    const int source = OpenRegularFile(from, SIZE_MAX, reason);
    if (source < 0) {
        reason = "cannot read " + from + ": " + reason;
        return false;
    }
    if (!file.Begin(to, seenEmpty)) {
        reason = file.Reason();
        ::close(source);
        return false;
    }
    constexpr std::size_t kPiece = 1024 * 1024;
    // Inside the system where it can, so the bytes are not carried through this process.
    for (long n; (n = file.CopyFrom(source, kPiece)) != 0;) {
        if (n < 0 && !file.Reason().empty()) {
            reason = file.Reason();
            ::close(source);
            return false;
        }
        if (n < 0)
            break;
        if (copied)
            copied(std::size_t(n));
    }
    thread_local std::vector<char> buffer(kPiece);
    for (;;) {
        const ssize_t n = ::read(source, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = "cannot read " + from + ": " + Error();
            ::close(source);
            return false;
        }
        if (n == 0)
            break;
        if (!file.Write(buffer.data(), std::size_t(n))) {
            reason = file.Reason();
            ::close(source);
            return false;
        }
        if (copied)
            copied(std::size_t(n));
    }
    ::close(source);
    return true;
}

bool CopyFileReplacing(const std::string& from, const std::string& to, std::string& reason)
{
    FileReplacement file;
    if (!BeginCopy(file, from, to, reason))
        return false;
    if (!file.Commit()) {
        reason = file.Reason();
        return false;
    }
    return true;
}

bool ResolveLinks(const std::string& nativePath, std::string& target, std::string& reason)
{
    std::string current = nativePath;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            target = current;
            return true;
        }
        std::vector<char> text(std::size_t(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), text.data(), text.size());
        if (n < 0 || std::size_t(n) >= text.size()) {
            reason = n < 0 ? Error() : "its link changed while it was read";
            return false;
        }
        const std::string link(text.data(), std::size_t(n));
        current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    reason = std::strerror(ELOOP);
    return false;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
