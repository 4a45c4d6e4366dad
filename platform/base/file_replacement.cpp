#include "platform/base/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/regular_file.h"

namespace {

constexpr char kSuffix[] = ".marvane-tmp";
// Room for ".", the suffix and a hash within the 255 bytes a file name may have.
constexpr std::size_t kLongestKeptName = 200;
constexpr int kAttempts = 4;
constexpr int kMaxLinks = 40;

std::string Error() { return std::strerror(errno); }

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

bool FileReplacement::Begin(const std::string& nativePath)
{
    m_path = nativePath;
    m_reason.clear();
    m_keepIdentity = false;
    const std::string name = NameOf(nativePath);
    if (name.empty() || name == "." || name == "..")
        return Fail("it is a folder");
    m_folder = FolderOf(nativePath);
    m_temporary = m_folder + "/" + TemporaryName(name);

    struct stat status;
    if (::lstat(nativePath.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return Fail("it is a folder");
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
        const int fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Another writer may have taken the new file for a leftover before it was locked. A
            // file system without locks leaves the file unlocked.
            const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (!taken && SameFile(fd, m_temporary)) {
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
    }
    return true;
}

bool FileReplacement::Commit()
{
    if (m_fd < 0)
        return false;
    if (m_keepIdentity) {
        // The owner first: changing it clears the set-user-ID and set-group-ID bits.
        if (::fchown(m_fd, m_owner, m_group) != 0)
            ::fchown(m_fd, uid_t(-1), m_group);
        if (::fchmod(m_fd, m_mode) != 0)
            return Fail(Error());
    }
    if (::fsync(m_fd) != 0)
        return Fail(Error());
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return Fail(Error());
    ::close(m_fd);
    m_fd = -1;
    const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        const bool synced = ::fsync(folder) == 0 || errno != EIO;
        ::close(folder);
        if (!synced)
            return Fail(Error());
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

bool CopyFileReplacing(const std::string& from, const std::string& to, std::string& reason)
{
    const int source = OpenRegularFile(from, SIZE_MAX, reason);
    if (source < 0) {
        reason = "cannot read " + from + ": " + reason;
        return false;
    }
    FileReplacement file;
    bool copied = file.Begin(to);
    std::vector<char> buffer(copied ? 256 * 1024 : 0);
    while (copied) {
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
        copied = file.Write(buffer.data(), std::size_t(n));
    }
    ::close(source);
    copied = copied && file.Commit();
    if (!copied)
        reason = file.Reason();
    return copied;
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
