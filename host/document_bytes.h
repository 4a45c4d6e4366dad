// A document's bytes, and reading the one stored object they hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class CArchive;
class CMemFile;

// Reads one stored object from the bytes of `file` with `read`. Throws HostError(kBadInput),
// naming the document, when the bytes end before the object does or go on after it.
void ReadWholeObject(CMemFile& file, const std::string& documentName, const std::function<void(CArchive&)>& read);
