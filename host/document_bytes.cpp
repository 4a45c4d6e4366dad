/*
 * Runs the caller's reader over an in-memory file and accepts the result only when exactly all the
 * bytes were used.
 */
#include "host/document_bytes.h"

#include "host/host_error.h"
#include "platform/base/archive.h"

void ReadWholeObject(CMemFile& file, const std::string& documentName, const std::function<void(CArchive&)>& read)
{
    CArchive archive(&file, CArchive::load);
    try {
        read(archive);
    } catch (const CArchiveException&) {
        throw HostError(HostError::kBadInput, documentName + ": not a whole Marvane object (it ends early)");
    }
    // A single further byte is enough to prove that something follows the object.
    std::uint8_t extra;
    if (file.Read(&extra, 1) != 0)
        throw HostError(HostError::kBadInput, documentName + ": not a Marvane object (bytes follow its end)");
}
