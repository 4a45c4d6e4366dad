// What loading a document costs in memory, and refusing a document that would need more than the
// process can have before it is loaded, rather than ending in an allocation failure or being
// killed by the kernel.
#pragma once

#include <cstdint>
#include <string>

#include "host/document_bytes.h"

// The most that loading a document takes, above what the process held before: four times its
// size, 48 bytes for each text it stores, and 64 KiB.
std::uint64_t MemoryOfLoading(std::uint64_t size, std::uint64_t texts);
// The same with the buffers of a command at work on the loaded object on top: what the host asks
// for before it loads a document.
std::uint64_t MemoryToLoad(std::uint64_t size, std::uint64_t texts);

// Throws HostError(kFileError), naming the document, when even a document of that size without
// a single text would not fit: before a byte is read.
void RefuseTooLargeToRead(std::uint64_t size, const std::string& documentName);
// The same once its bytes are read (and so held already) and its texts are counted. Throws
// HostError(kBadInput) as loading would when the bytes are not one whole object.
void RefuseTooLargeToLoad(Bytes& bytes, const std::string& documentName);
