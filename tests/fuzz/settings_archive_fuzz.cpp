// Loads arbitrary bytes as a stored object. A short or hostile archive may only end in the
// archive's end-of-file error; whatever loads must store and load again to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "core/quorvel_extension.h"
#include "platform/base/archive.h"

namespace {

std::vector<std::uint8_t> Store(CQuorvelExtension& object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    object.Serialize(archive);
    return file.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQuorvelExtension object;
    CMemFile file(std::vector<std::uint8_t>(data, data + size));
    CArchive archive(&file, CArchive::load);
    try {
        object.Serialize(archive);
    } catch (const CArchiveException& error) {
        if (error.m_cause != CArchiveException::endOfFile)
            std::abort();
        return 0;
    }
    const auto stored = Store(object);
    CQuorvelExtension again;
    CMemFile copy(stored);
    CArchive reload(&copy, CArchive::load);
    again.Serialize(reload);
    if (Store(again) != stored)
        std::abort();
    return 0;
}
