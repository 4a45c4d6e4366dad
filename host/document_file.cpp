/*
 * Reads documents whole into memory and replaces them on disk, turning each failure into a
 * HostError that names the path. A command that changes a document passes one FileLock through
 * ReadDocumentToChange and then WriteDocumentFile, which moves the lock on to the file it has just
 * put in place. Both ways of reading end in ReadOpenDocument, which weighs the size against the
 * memory there is before it takes in a byte.
 */
#include "host/document_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/document_memory.h"
#include "host/host_error.h"
#include "platform/base/archive.h"
#include "platform/base/code_page.h"
#include "platform/base/file_system.h"
#include "platform/base/file_lock.h"
#include "platform/base/file_replacement.h"
#include "platform/base/regular_file.h"

namespace {

// Far beyond any real object; a larger file is taken for something else.
constexpr std::size_t kMaxDocumentSize = std::size_t(1) << 30;
// Saving the largest document takes a few seconds.
constexpr std::chrono::seconds kLockWait(10);

HostError Busy(const std::string& path)
{
    return HostError(HostError::kFileError,
        "cannot change " + path + ": another program is changing it (waited " + std::to_string(kLockWait.count())
            + " seconds)");
}

// Reads the open document, once it is known to fit in memory.
Bytes ReadOpenDocument(int fd, const std::string& path)
{
    struct stat status;
    // A failed fstat only skips this early check; the read below still has its own limit,
    // kMaxDocumentSize.
    if (::fstat(fd, &status) == 0)
        RefuseTooLargeToRead(std::uint64_t(status.st_size), path);
    Bytes bytes;
    std::string reason;
    if (!ReadOpenFile(fd, kMaxDocumentSize, bytes, &reason))
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + reason);
    return bytes;
}

} // namespace

Bytes ReadWholeFile(const std::string& path)
{
    std::string reason;
    const int fd = OpenRegularFile(path, kMaxDocumentSize, reason);
    if (fd < 0)
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + reason);
    // ReadOpenDocument throws for a refused size or a failed read, and a plain descriptor has no
    // owner that would close it then.
    try {
        Bytes bytes = ReadOpenDocument(fd, path);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

void WriteFileAtomically(const std::string& path, const Bytes& bytes)
{
    std::string reason;
    if (!WriteFileReplacing(path, bytes.data(), bytes.size(), reason))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + reason);
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, Bytes(text.begin(), text.end()));
}

Bytes ReadDocumentToChange(const std::string& path, FileLock& lock)
{
    std::string reason;
    switch (lock.Acquire(path, kLockWait, reason)) {
    case FileLock::Outcome::Locked:
        break;
    case FileLock::Outcome::Busy:
        throw Busy(path);
    case FileLock::Outcome::Missing:
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + std::strerror(ENOENT));
    case FileLock::Outcome::Refused:
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + reason);
    }
    // Reading goes through the lock's own descriptor, so the bytes come from the file that is
    // locked, even if another file has been renamed to this path in the meantime.
    return ReadOpenDocument(lock.Descriptor(), path);
}

void WriteDocumentFile(const std::string& path, const Bytes& bytes, FileLock& lock)
{
    std::string unlocked;
    // Nothing there, or something that is no document, leaves nothing to lock; writing says why
    // it cannot write the latter.
    if (!lock.Held() && lock.Acquire(path, kLockWait, unlocked) == FileLock::Outcome::Busy)
        throw Busy(path);
    std::string target, reason;
    // Begin gets the file behind a link, because replacing the path itself would put a plain file
    // where the link was.
    if (!ResolveLinks(path, target, reason))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + reason);
    FileReplacement file;
    int kept = -1;
    if (!file.Begin(target) || !file.Write(bytes.data(), bytes.size()) || !file.Commit(&kept))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + file.Reason());
    // The lock has to follow to the new file: held on the replaced one, it would no longer keep
    // others away from this path. After a failed write this is not reached, and the lock stays
    // where it was.
    lock.MoveTo(kept);
}

void MakeFolders(const std::string& path)
{
    std::string reason;
    if (!CreateFolders(path, reason))
        throw HostError(HostError::kFileError, "cannot create the folder " + path + ": " + reason);
}

std::string LastErrorText() { return ToUtf8(GetLastErrorText().view()); }
