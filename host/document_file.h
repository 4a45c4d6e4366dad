// Document files: one stored object, exactly the bytes that Serialize stores.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Throws HostError(kFileError) when the file cannot be read: also when it is no regular file
// (a FIFO or a device is never waited on) or larger than 1 GiB.
Bytes ReadWholeFile(const std::string& path);
class CArchive;

// Reads one stored object from the bytes with `read`. Throws HostError(kBadInput), naming the
// document, when the bytes end before the object does or go on after it.
void ReadWholeObject(const Bytes& bytes, const std::string& documentName, const std::function<void(CArchive&)>& read);

// Writes to a temporary name beside the file and renames it over the file, so a failure
// leaves the old file as it was and a link at `path` is replaced, not followed (see
// platform/file_replacement.h). Throws HostError(kFileError).
void WriteFileAtomically(const std::string& path, const Bytes& bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);
// The one way documents are saved: as WriteFileAtomically into the file that a link at `path`
// leads to, so the link stays and the document keeps its mode and owner.
void WriteDocumentFile(const std::string& path, const Bytes& bytes);
// Creates the folder and its parents; throws HostError(kFileError).
void MakeFolders(const std::string& path);
