// Document files: one stored object, exactly the bytes that Serialize stores.
#pragma once

#include <cstdint>
#include <string>

#include "host/document_bytes.h"

// Throws HostError(kFileError) when the file cannot be read: also when it is no regular file
// (a FIFO or a device is never waited on), larger than 1 GiB, or too large for the memory the
// process can have (document_memory.h).
Bytes ReadWholeFile(const std::string& path);

// Commands that change a document hold `lock` on it from reading it to writing it, so that two
// at once cannot lose a change: a second one waits for the first for a while, then is refused
// with HostError(kFileError) naming the document.
class FileLock;
// Takes the lock and reads the document as ReadWholeFile does.
Bytes ReadDocumentToChange(const std::string& path, FileLock& lock);
// The one way documents are saved: into the file that a link at `path` leads to, so the link
// stays and the document keeps its mode, owner and extended attributes; written whole or not at
// all, as WriteFileAtomically writes. The lock is taken first unless held, and goes on being held
// on the new file. Throws HostError(kFileError).
void WriteDocumentFile(const std::string& path, const Bytes& bytes, FileLock& lock);

// Writes to a temporary name beside the file and renames it over the file, so a failure
// leaves the old file as it was and a link at `path` is replaced, not followed (see
// platform/base/file_replacement.h). Throws HostError(kFileError).
void WriteFileAtomically(const std::string& path, const Bytes& bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);
// Creates the folder and its parents, each synced into its parent; throws HostError(kFileError).
void MakeFolders(const std::string& path);
// Why the platform's last file operation failed (GetLastErrorText), as UTF-8.
std::string LastErrorText();
