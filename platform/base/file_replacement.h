// Writing whole files so that a failure loses nothing: the new content goes to a temporary
// file beside the destination, which is synced and renamed over it only when complete.
#pragma once

#include <cstddef>
#include <string>

// One replacement of a whole file, as the operating system names it (`nativePath`).
//
// The temporary file lives in the destination's folder, named "." + the file's name +
// ".marvane-tmp" (a long name is shortened and told apart by a hash, so any valid name fits).
// It is locked while written: a second writer of the same file is refused, and a temporary file
// left by a writer that was interrupted is recognised by its name and lock and replaced.
//
// Whatever `nativePath` is, it is replaced, never written through: a link there is replaced by
// the new file, not followed. A regular file there hands its mode, and its owner and group where
// the process may set them, to the new file; a new file gets the usual mode for the umask.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file unless it was committed.
    ~FileReplacement();

    // Each step is false, with why in Reason(), when it fails; later steps then do nothing.
    bool Begin(const std::string& nativePath);
    bool Write(const void* data, std::size_t size);
    // Syncs the file, renames it over the destination and syncs the folder.
    bool Commit();

    const std::string& Reason() const { return m_reason; }

private:
    bool Fail(const std::string& reason);
    bool CreateTemporary();

    std::string m_path;
    std::string m_folder;
    std::string m_temporary;
    std::string m_reason;
    int m_fd = -1;
    bool m_keepIdentity = false;
    unsigned m_mode = 0;
    unsigned m_owner = 0;
    unsigned m_group = 0;
};

// Replaces the file at `nativePath` with the bytes; false, with why in `reason`, on failure.
bool WriteFileReplacing(const std::string& nativePath, const void* data, std::size_t size, std::string& reason);
// Replaces the file at `to` with a copy of the regular file `from` (read without blocking).
bool CopyFileReplacing(const std::string& from, const std::string& to, std::string& reason);
// The file that the links at `nativePath` lead to, followed to their end (a missing target is
// the result too), or `nativePath` itself when it is no link. False, with why in `reason`, for
// a loop of links or one that cannot be read.
bool ResolveLinks(const std::string& nativePath, std::string& target, std::string& reason);
