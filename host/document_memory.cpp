#include "host/document_memory.h"

#include "host/host_error.h"
#include "host/stored_settings.h"
#include "platform/base/memory_budget.h"

namespace {

// Each stored text is one string object (32 bytes) and its share of the room for the list.
constexpr std::uint64_t kPerText = 48;
// A new object, the pieces an archive reads at once.
constexpr std::uint64_t kLoadingMemory = 64 << 10;
// The buffers of a command at work.
constexpr std::uint64_t kWorkingMemory = 16 << 20;

std::uint64_t MiB(std::uint64_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

void Refuse(std::uint64_t need, std::uint64_t available, const std::string& documentName)
{
    if (need > available)
        throw HostError(HostError::kFileError,
            "cannot load " + documentName + ": it needs about " + std::to_string(MiB(need))
                + " MiB of memory, more than this process can have (" + std::to_string(available >> 20) + " MiB)");
}

} // namespace

std::uint64_t MemoryOfLoading(std::uint64_t size, std::uint64_t texts)
{
    return 4 * size + kPerText * texts + kLoadingMemory;
}

std::uint64_t MemoryToLoad(std::uint64_t size, std::uint64_t texts)
{
    return MemoryOfLoading(size, texts) + kWorkingMemory;
}

void RefuseTooLargeToRead(std::uint64_t size, const std::string& documentName)
{
    Refuse(MemoryToLoad(size, 0), AvailableMemory(), documentName);
}

void RefuseTooLargeToLoad(Bytes& bytes, const std::string& documentName)
{
    const std::uint64_t texts = StoredSettings::CountTexts(bytes, documentName);
    // The bytes are in memory already.
    Refuse(MemoryToLoad(bytes.size(), texts), AvailableMemory() + bytes.size(), documentName);
}
