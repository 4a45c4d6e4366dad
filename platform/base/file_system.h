// File operations on paths in the original platform's form: "\" and "/" both separate
// folders; both become "/" when a path reaches the operating system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/cstring.h"
#include "platform/base/native_path.h"
#include "platform/base/win_types.h"

// Copies the regular file `from` to `to`; with failIfExists false an existing file is
// replaced. The copy is written beside `to` and renamed into place (file_replacement.h), so a
// failure leaves no partial file and a link at `to` is replaced, not written through.
bool CopyFile(const char16_t* from, const char16_t* to, bool failIfExists);
// Writes the whole file the same way: beside it, then renamed into place.
bool WriteWholeFile(const char16_t* path, const void* data, std::size_t size);
// Creates one folder, synced into its parent (file_replacement.h); false when it exists already
// or cannot be made.
bool CreateDirectory(const char16_t* path);
// True when something exists at the path (a link counts by its target).
bool FileExists(const char16_t* path);
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything else, and
// INVALID_FILE_ATTRIBUTES when nothing is there (a link counts by its target).
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
DWORD GetFileAttributes(const char16_t* path);

// FileExists for the many files of a playlist, which live in few folders: the folder of the
// file asked about last stays open, a file is looked up within it, and a folder that does not
// exist answers for all of its files at once.
class CFileExistence {
public:
    CFileExistence() = default;
    CFileExistence(const CFileExistence&) = delete;
    CFileExistence& operator=(const CFileExistence&) = delete;
    ~CFileExistence();

    bool Exists(const char16_t* path);
    // The size of the file Exists found last (0 for anything but a regular file).
    std::uint64_t Size() const { return m_size; }

private:
    std::string m_folder; // looked at last, as the operating system names it, with its separator
    std::string m_path; // the path asked about last, as the operating system names it
    int m_fd = -1;
    bool m_missing = false; // m_folder is not there
    std::uint64_t m_size = 0;
};
// Why the last file operation of this thread that failed did so, in words.
CString GetLastErrorText();
