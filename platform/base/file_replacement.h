// Writing whole files so that a failure loses nothing: the new content goes to a temporary
// file beside the destination, which is synced and renamed over it only when complete. Folders
// are made so that a power loss cannot lose them once made either.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// One replacement of a whole file, as the operating system names it (`nativePath`).
//
// The temporary file lives in the destination's folder, named "." + the file's name +
// ".marvane-tmp" (a long name is shortened and told apart by a hash, so any valid name fits).
// It is locked while written: a second writer of the same file is refused, and a temporary file
// left by a writer that was interrupted is recognised by its name and lock and replaced.
//
// Only nothing or a regular file at `nativePath` is replaced, also behind a link: a folder, a
// FIFO, a socket or a device there, or at the end of a link there, is refused (WhyNotRegular
// says why) and left as it is. What is replaced is never written through: a link there is
// replaced by the new file, not followed. A regular file there hands its mode, its owner and
// group where the process may set them, and its extended attributes (so its access control
// lists) where the file system keeps them, to the new file; a new file gets the usual mode for
// the umask.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file unless it was committed.
    ~FileReplacement();

    // Each step is false, with why in Reason(), when it fails; later steps then do nothing.
    // `seenEmpty`: the caller saw nothing at `nativePath` a moment ago (in a listing of its
    // folder), so it is not looked at again before the new file is renamed in.
    bool Begin(const std::string& nativePath, bool seenEmpty = false);
    bool Write(const void* data, std::size_t size);
    // Copies up to `most` bytes of the open file `source`, from where it is read, inside the
    // system: how many, 0 at its end, or -1. Where the system cannot copy between the two, -1
    // with errno EXDEV, EINVAL, ENOSYS or EOPNOTSUPP and nothing else done; any other failure
    // is one of the replacement, as Write's are.
    long CopyFrom(int source, std::size_t most);
    // Syncs the file, renames it over the destination and syncs the folder. With `kept` given,
    // the new file stays open for reading, still locked, and its descriptor goes there for the
    // caller to close: a lock the caller holds on the file so goes on across the replacement.
    bool Commit(int* kept = nullptr);
    // Commit in two halves, for many files made durable at once (file_batch.h): Seal hands the
    // new file what it keeps of the old one; once the new file is durable, Place renames it over
    // the destination and closes it, leaving the folder to be synced by the caller.
    bool Seal();
    // Makes the sealed file's content durable by itself, where a few files are cheaper synced
    // each than their whole file system.
    bool Sync();
    bool Place();
    // Bytes written so far.
    std::size_t Written() const { return m_written; }

    const std::string& Reason() const { return m_reason; }

private:
    bool Fail(const std::string& reason);
    bool Rename();
    bool CreateTemporary();

    std::string m_path;
    std::string m_folder;
    std::string m_temporary;
    std::string m_reason;
    int m_fd = -1;
    std::size_t m_written = 0;
    bool m_keepIdentity = false;
    bool m_empty = false; // nothing was there when Begin looked
    unsigned m_mode = 0;
    unsigned m_owner = 0;
    unsigned m_group = 0;
};

// Replaces the file at `nativePath` with the bytes; false, with why in `reason`, on failure.
bool WriteFileReplacing(const std::string& nativePath, const void* data, std::size_t size, std::string& reason);
// Begins `file` at `to` and writes into it a copy of the regular file `from` (read without
// blocking), telling `copied` of each piece; false, with why in `reason`, when `from` cannot be
// read or the copy written. Commit (or Seal and Place) is left to the caller.
bool BeginCopy(FileReplacement& file, const std::string& from, const std::string& to, std::string& reason,
    const std::function<void(std::size_t)>& copied = {}, bool seenEmpty = false);
// Replaces the file at `to` with a copy of the regular file `from` (read without blocking).
bool CopyFileReplacing(const std::string& from, const std::string& to, std::string& reason);
// Syncs the folder itself, so that names made or renamed in it last; false, with errno, when the
// folder could not be written. A folder that cannot be opened, or a file system that cannot sync
// folders, passes.
bool SyncFolder(const std::string& nativePath);
// Syncs the whole file system that holds the folder, data and names alike; false, with errno,
// when it could not be written.
bool SyncFileSystem(const std::string& folder);
// Makes one folder and syncs it into the folder that holds it; false, with errno, when it
// cannot be made (also when something is there already) or not synced.
bool CreateFolder(const std::string& nativePath);
// Makes the folder and every missing folder above it, each as CreateFolder does; an existing
// folder is fine. False, with why in `reason`, when one cannot be made.
bool CreateFolders(const std::string& nativePath, std::string& reason);
// The file that the links at `nativePath` lead to, followed to their end (a missing target is
// the result too), or `nativePath` itself when it is no link. False, with why in `reason`, for
// a loop of links or one that cannot be read.
bool ResolveLinks(const std::string& nativePath, std::string& target, std::string& reason);
// The folder part of a path ("." for a bare name, "/" at the root) and the name after it.
std::string FolderOf(const std::string& nativePath);
std::string NameOf(const std::string& nativePath);
