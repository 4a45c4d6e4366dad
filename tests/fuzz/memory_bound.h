// What loading a stored object may take, checked on every input of a fuzz target: the heap's
// peak while it loads, counted through the sanitizer's allocation hooks, stays within the bound
// the host relies on when it decides whether a document fits (host/document_memory.h). The
// corpus holds documents of many texts, from which inputs large enough to reach it grow.
#pragma once

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/document_memory.h"
#include "host/stored_settings.h"
#include "platform/base/archive.h"

namespace memory_bound {

inline std::int64_t g_live = 0;
inline std::int64_t g_peak = 0;

inline void OnAllocation(const volatile void*, std::size_t size)
{
    g_live += std::int64_t(size);
    if (g_live > g_peak)
        g_peak = g_live;
}

inline void OnRelease(const volatile void* pointer)
{
    g_live -= std::int64_t(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

// Counts from here on; call once, from LLVMFuzzerInitialize.
inline void Watch() { __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease); }

// Measures the heap's peak above what it holds now, while `load` runs.
template <class Load> std::uint64_t PeakOf(Load load)
{
    g_peak = g_live;
    const std::int64_t start = g_live;
    load();
    return std::uint64_t(g_peak - start);
}

// Aborts when the peak is beyond the bound for the stored object of the bytes, counting the
// texts as far as the bytes hold them.
inline void Check(std::uint64_t peak, const std::uint8_t* data, std::size_t size)
{
    CMemFile file(Bytes(data, data + size));
    CArchive archive(&file, CArchive::load);
    std::uint64_t texts = 0;
    try {
        StoredSettings::CountTexts(archive, texts);
    } catch (const CArchiveException&) {
    }
    if (peak > MemoryOfLoading(size, texts)) {
        std::fprintf(stderr, "loading %zu bytes with %llu texts took %llu bytes of memory\n", size,
            static_cast<unsigned long long>(texts), static_cast<unsigned long long>(peak));
        std::abort();
    }
}

} // namespace memory_bound
