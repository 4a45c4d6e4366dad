/*
 * Replaces the global new and delete with versions over malloc and free that keep two totals: the
 * bytes live now and the most live since the last reset. The replaced operators go through
 * CountAllocation and UncountAllocation, which other users of malloc can call too. The totals are
 * plain variables without a lock.
 */
#include "tests/support/allocation_count.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Counts what malloc set aside, which can be more than was asked for. Adding and subtracting use
// the same measure, so a freed block cancels out.
std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;

void* CountedNew(std::size_t bytes)
{
    // malloc may return null for zero bytes, which would look like a failure, so at least one byte
    // is asked for.
    if (void* block = CountAllocation(std::malloc(bytes ? bytes : 1)))
        return block;
    throw std::bad_alloc();
}

void* CountedNew(std::size_t bytes, std::align_val_t alignment)
{
    const std::size_t align = std::size_t(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 128.
    if (void* block = CountAllocation(std::aligned_alloc(align, (bytes + align - 1) / align * align)))
        return block;
    throw std::bad_alloc();
}

void CountedDelete(void* block)
{
    // Must come before free, since the size can only be read from a live block.
    UncountAllocation(block);
    std::free(block);
}

} // namespace

std::size_t LiveAllocatedBytes() { return g_liveBytes; }

void ResetAllocationPeak() { g_peakBytes = g_liveBytes; }

std::size_t PeakAllocatedBytes() { return g_peakBytes; }

void* CountAllocation(void* block)
{
    if (block) {
        g_liveBytes += malloc_usable_size(block);
        g_peakBytes = std::max(g_peakBytes, g_liveBytes);
    }
    return block;
}

void UncountAllocation(void* block)
{
    if (block)
        g_liveBytes -= malloc_usable_size(block);
}

void* operator new(std::size_t bytes) { return CountedNew(bytes); }
void* operator new[](std::size_t bytes) { return CountedNew(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return CountAllocation(std::malloc(bytes ? bytes : 1));
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return CountAllocation(std::malloc(bytes ? bytes : 1));
}
void* operator new(std::size_t bytes, std::align_val_t alignment) { return CountedNew(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return CountedNew(bytes, alignment); }
void operator delete(void* block) noexcept { CountedDelete(block); }
void operator delete[](void* block) noexcept { CountedDelete(block); }
void operator delete(void* block, std::size_t) noexcept { CountedDelete(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedDelete(block); }
void operator delete(void* block, std::align_val_t) noexcept { CountedDelete(block); }
void operator delete[](void* block, std::align_val_t) noexcept { CountedDelete(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { CountedDelete(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { CountedDelete(block); }
