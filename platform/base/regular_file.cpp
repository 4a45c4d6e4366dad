/*
 * Opens, reads and maps regular files under a size limit, reporting refusals as text.
 * OpenRegularFile is the gate for callers with a path: it checks the type by name, opens, then
 * checks type and size on the descriptor. ReadRegularFile passes that descriptor to ReadOpenFile,
 * which applies the limit again as it reads, while MappedFile::Open maps it instead. Whoever
 * receives a descriptor from OpenRegularFile must close it.
 */
#include "platform/base/regular_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/native_path.h"

const char* WhyNotRegular(unsigned mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    return "it is not a regular file";
}

namespace {

std::string TooLong(std::size_t maxSize)
{
    // Whole mebibytes are shown as such: 2097152 gives "2 MiB", 1500 gives "1500 bytes".
    if (maxSize > 0 && maxSize % (1024 * 1024) == 0)
        return "it is larger than " + std::to_string(maxSize / (1024 * 1024)) + " MiB";
    return "it is larger than " + std::to_string(maxSize) + " bytes";
}

} // namespace

int OpenRegularFile(const std::string& nativePath, std::size_t maxSize, std::string& reason)
{
    // A device is not even opened: opening some does something (a tape rewinds).
    struct stat named;
    // A failed stat is not reported here; the open below then fails as well or settles the matter,
    // and its errno gives the reason.
    if (::stat(nativePath.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        reason = WhyNotRegular(named.st_mode);
        return -1;
    }
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    // The name may lead to another file by now, so type and size are taken from the descriptor,
    // which can't change its file.
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = WhyNotRegular(status.st_mode);
    } else if (std::uintmax_t(status.st_size) > maxSize) {
        reason = TooLong(maxSize);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

std::string RegularFileRefusal(const std::string& nativePath, std::size_t maxSize)
{
    // Stays empty when the open succeeds, and that is the caller's sign that the file would be
    // accepted.
    std::string reason;
    const int fd = OpenRegularFile(nativePath, maxSize, reason);
    if (fd >= 0)
        ::close(fd);
    return reason;
}

bool ReadRegularFile(
    const std::string& nativePath, std::size_t maxSize, std::vector<std::uint8_t>& bytes, std::string* reason)
{
    std::string why;
    const int fd = OpenRegularFile(nativePath, maxSize, why);
    if (fd < 0) {
        if (reason)
            *reason = why;
        return false;
    }
    const bool read = ReadOpenFile(fd, maxSize, bytes, reason);
    ::close(fd);
    return read;
}

bool ReadOpenFile(int fd, std::size_t maxSize, std::vector<std::uint8_t>& bytes, std::string* reason)
{
    std::string why;
    struct stat status;
    if (::fstat(fd, &status) != 0)
        why = std::strerror(errno);
    else if (std::uintmax_t(status.st_size) > maxSize)
        why = TooLong(maxSize);
    // One byte more than the reported size lets the end be seen without growing: a 10-byte file
    // fills 10 of 11 bytes, and the next pread returns 0. It also keeps the buffer from being
    // empty, which doubling could never enlarge.
    std::vector<std::uint8_t> read(why.empty() ? std::size_t(status.st_size) + 1 : 0);
    // Read to the end rather than trust the size: the file may grow or shrink meanwhile.
    std::size_t length = 0;
    while (why.empty()) {
        // A full buffer means the file has outgrown its reported size. It is doubled only while
        // the length is within the limit, so a file that keeps growing can't keep the loop going.
        if (length == read.size()) {
            if (length > maxSize) {
                why = TooLong(maxSize);
                break;
            }
            read.resize(length * 2);
        }
        // pread takes its own offset, so reading starts at byte 0 wherever the descriptor stands
        // and leaves its position unchanged.
        const ssize_t n = ::pread(fd, read.data() + length, read.size() - length, off_t(length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        length += std::size_t(n);
    }
    // Catches a file that grew past the limit without filling the buffer: with a limit of 10 and a
    // reported size of 6, the buffer goes from 7 to 14 and may end up holding 12 bytes.
    if (length > maxSize && why.empty())
        why = TooLong(maxSize);
    if (!why.empty()) {
        if (reason)
            *reason = why;
        return false;
    }
    read.resize(length);
    bytes = std::move(read);
    return true;
}

bool ReadRegularFile(const char16_t* path, std::size_t maxSize, std::vector<std::uint8_t>& bytes)
{
    return ReadRegularFile(NativePath(path), maxSize, bytes);
}

std::shared_ptr<const MappedFile> MappedFile::Open(
    const std::string& nativePath, std::size_t maxSize, std::string* reason)
{
    std::string why;
    const int fd = OpenRegularFile(nativePath, maxSize, why);
    struct stat status;
    // Stays MAP_FAILED through every failure below, so one test afterwards covers a refused open,
    // a failed fstat, an empty file and a failed mmap. The mapping outlives the descriptor, which
    // is closed either way.
    void* data = MAP_FAILED;
    if (fd >= 0) {
        if (::fstat(fd, &status) != 0)
            why = std::strerror(errno);
        else if (status.st_size == 0)
            why = "it is empty";
        else if ((data = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0)) == MAP_FAILED)
            why = std::strerror(errno);
        ::close(fd);
    }
    if (data == MAP_FAILED) {
        if (reason)
            *reason = why;
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(data), std::size_t(status.st_size)));
}

MappedFile::~MappedFile() { ::munmap(const_cast<std::uint8_t*>(m_data), m_size); }
