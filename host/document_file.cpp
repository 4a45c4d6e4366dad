#include "host/document_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/host_error.h"
#include "platform/archive.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/file_lock.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"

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

} // namespace

Bytes ReadWholeFile(const std::string& path)
{
    Bytes bytes;
    std::string reason;
    if (!ReadRegularFile(path, kMaxDocumentSize, bytes, &reason))
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + reason);
    return bytes;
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
    Bytes bytes;
    if (!ReadOpenFile(lock.Descriptor(), kMaxDocumentSize, bytes, &reason))
        throw HostError(HostError::kFileError, "cannot read " + path + ": " + reason);
    return bytes;
}

void WriteDocumentFile(const std::string& path, const Bytes& bytes, FileLock& lock)
{
    std::string unlocked;
    // Nothing there, or something that is no document, leaves nothing to lock; writing says why
    // it cannot write the latter.
    if (!lock.Held() && lock.Acquire(path, kLockWait, unlocked) == FileLock::Outcome::Busy)
        throw Busy(path);
    std::string target, reason;
    if (!ResolveLinks(path, target, reason))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + reason);
    FileReplacement file;
    int kept = -1;
    if (!file.Begin(target) || !file.Write(bytes.data(), bytes.size()) || !file.Commit(&kept))
        throw HostError(HostError::kFileError, "cannot write " + path + ": " + file.Reason());
    lock.MoveTo(kept);
}

void MakeFolders(const std::string& path)
{
    std::string reason;
    if (!CreateFolders(path, reason))
        throw HostError(HostError::kFileError, "cannot create the folder " + path + ": " + reason);
}

std::string LastErrorText() { return ToUtf8(GetLastErrorText().view()); }

void ReadWholeObject(const Bytes& bytes, const std::string& documentName, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    try {
        read(archive);
    } catch (const CArchiveException&) {
        throw HostError(HostError::kBadInput, documentName + ": not a whole Marvane object (it ends early)");
    }
    std::uint8_t extra;
    if (file.Read(&extra, 1) != 0)
        throw HostError(HostError::kBadInput, documentName + ": not a Marvane object (bytes follow its end)");
}
