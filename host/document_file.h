// Document files: one stored object, exactly the bytes that Serialize stores.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Throws HostError(kFileError) when the file cannot be read.
Bytes ReadWholeFile(const std::string& path);
class CArchive;

// Reads one stored object from the bytes with `read`. Throws HostError(kBadInput), naming the
// document, when the bytes end before the object does or go on after it.
void ReadWholeObject(const Bytes& bytes, const std::string& documentName, const std::function<void(CArchive&)>& read);

// Writes to a temporary name beside the file and renames it over the file, so a failure
// leaves the old file as it was. Throws HostError(kFileError).
void WriteFileAtomically(const std::string& path, const Bytes& bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);
// Creates the folder and its parents; throws HostError(kFileError).
void MakeFolders(const std::string& path);
