// Loads arbitrary bytes as a stored object. A short or hostile archive may only end in the
// archive's end-of-file error, within the memory the host allows for loading it; whatever loads
// must store and load again to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "core/quorvel_extension.h"
#include "platform/base/archive.h"
#include "tests/fuzz/memory_bound.h"

namespace {

std::vector<std::uint8_t> Store(CQuorvelExtension& object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    object.Serialize(archive);
    return file.Detach();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    memory_bound::Watch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQuorvelExtension object;
    bool loaded = true;
    const std::uint64_t peak = memory_bound::PeakOf([&] {
        CMemFile file(std::vector<std::uint8_t>(data, data + size));
        CArchive archive(&file, CArchive::load);
        try {
            object.Serialize(archive);
        } catch (const CArchiveException& error) {
            if (error.m_cause != CArchiveException::endOfFile)
                std::abort();
            loaded = false;
        }
    });
    memory_bound::Check(peak, data, size);
    if (!loaded)
        return 0;
    const auto stored = Store(object);
    CQuorvelExtension again;
    CMemFile copy(stored);
    CArchive reload(&copy, CArchive::load);
    again.Serialize(reload);
    if (Store(again) != stored)
        std::abort();
    return 0;
}
