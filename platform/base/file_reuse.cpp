#include "platform/base/file_reuse.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// File systems whose modification and change times move with every change, in nanoseconds or
// close to it. Not among them: read-only images (squashfs, ISO 9660, EROFS), whose times and
// inode numbers repeat from one image to the next; FAT, whose times step by two seconds and
// which has no change time; network and FUSE file systems, whose times are the server's word;
// and overlays, whose lower layers may be such images.
constexpr unsigned long kKeepingFileSystems[] = {
    EXT4_SUPER_MAGIC, // also ext2 and ext3
    XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC, F2FS_SUPER_MAGIC,
    0x2FC12FC1, // ZFS
};

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

// The fingerprint of the open file's content; none when it cannot be read to its end. The content
// is hashed in pieces of one size, however the reads return it.
std::optional<std::uint64_t> FingerprintOf(int fd)
{
    char buffer[64 * 1024];
    std::uint64_t fingerprint = 0;
    for (bool end = false; !end;) {
        std::size_t filled = 0;
        while (filled < sizeof buffer) {
            const ssize_t n = ::read(fd, buffer + filled, sizeof buffer - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::nullopt;
            if (n == 0) {
                end = true;
                break;
            }
            filled += std::size_t(n);
        }
        fingerprint = ContentFingerprint(buffer, filled, fingerprint);
    }
    return fingerprint;
}

} // namespace

std::optional<FileIdentity> FolderIdentity(const std::string& nativePath)
{
    struct stat status;
    if (::stat(nativePath.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    FileIdentity identity { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino),
        std::uint64_t(status.st_size), Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim) };
    if (KeepsFileTimes(nativePath))
        return identity;
    DIR* folder = ::opendir(nativePath.c_str());
    if (!folder)
        return std::nullopt;
    std::uint64_t fingerprint = 0;
    while (const dirent* entry = ::readdir(folder)) {
        fingerprint = ContentFingerprint(entry->d_name, std::strlen(entry->d_name) + 1, fingerprint);
        fingerprint = ContentFingerprint(&entry->d_type, sizeof entry->d_type, fingerprint);
    }
    ::closedir(folder);
    identity.fingerprint = fingerprint;
    return identity;
}

bool KeepsFileTimes(const std::string& nativePath)
{
    struct statfs status;
    if (::statfs(nativePath.c_str(), &status) != 0)
        return false;
    for (const unsigned long type : kKeepingFileSystems)
        if ((unsigned long)(status.f_type) == type)
            return true;
    return false;
}

std::optional<FileIdentity> RegularFileIdentity(const std::string& nativePath)
{
    struct stat status;
    if (::stat(nativePath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    FileIdentity identity { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
        Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim) };
    if (KeepsFileTimes(nativePath))
        return identity;
    // Opened as the readers open it: a FIFO put in its place meanwhile is not waited on.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat opened;
    std::optional<std::uint64_t> fingerprint;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode))
        fingerprint = FingerprintOf(fd);
    ::close(fd);
    if (!fingerprint)
        return std::nullopt;
    identity.fingerprint = *fingerprint;
    return identity;
}

std::uint64_t ContentFingerprint(const void* bytes, std::size_t size, std::uint64_t seed)
{
    // Two lanes of multiply and rotate over 8-byte words, folded with the length at the end.
    constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
    constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
    const auto rotate = [](std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); };
    const auto word = [](const unsigned char* at) {
        std::uint64_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    std::uint64_t a = seed ^ kPrime1, b = rotate(seed, 32) ^ kPrime2;
    std::size_t left = size;
    for (; left >= 16; left -= 16, at += 16) {
        a = rotate(a ^ (word(at) * kPrime2), 31) * kPrime1;
        b = rotate(b ^ (word(at + 8) * kPrime2), 31) * kPrime1;
    }
    if (left >= 8) {
        a = rotate(a ^ (word(at) * kPrime2), 31) * kPrime1;
        left -= 8;
        at += 8;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, at, left);
    b = rotate(b ^ (tail * kPrime2), 31) * kPrime1;
    std::uint64_t h = rotate(a, 7) + rotate(b, 19) + std::uint64_t(size);
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime1;
    h ^= h >> 32;
    return h;
}

std::int64_t FileClockNow()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}
