/*
 * Recycles memory blocks through one free list per size, linked inside the idle blocks themselves.
 * Taking a block pops its list and turns to the allocator when that is empty; giving one back
 * pushes it, or deletes it if the kept total would pass the limit. Lists and total are per thread,
 * so nothing locks. Blocks carry no size: release one with the shift it was acquired with.
 */
#include "icons/block_cache.h"

#include <algorithm>
#include <bit>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#define ASAN_UNPOISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#endif

namespace {

// A kept block links to the next one of its size through its own first bytes.
struct FreeBlock {
    FreeBlock* next;
};

class BlockCache {
public:
    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache() { Free(); }

    void* Acquire(int shift)
    {
        FreeBlock*& head = m_free[shift - kMinBlockShift];
        if (!head)
            return ::operator new(BlockBytes(shift));
        FreeBlock* block = head;
        // The link can be read before unpoisoning because Release leaves the first
        // sizeof(FreeBlock) bytes open.
        head = block->next;
        m_bytes -= BlockBytes(shift);
        ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes(shift));
        return block;
    }

    void Release(void* block, int shift) noexcept
    {
        if (m_bytes + BlockBytes(shift) > kCachedBlockBytes) {
            ::operator delete(block);
            return;
        }
        FreeBlock*& head = m_free[shift - kMinBlockShift];
        // The braces read the old head before the assignment replaces it.
        head = new (block) FreeBlock { head };
        m_bytes += BlockBytes(shift);
        // Under the address sanitizer a kept block is out of bounds until it is handed out again.
        ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), BlockBytes(shift) - sizeof(FreeBlock));
    }

    void Free() noexcept
    {
        for (int shift = kMinBlockShift; shift <= kMaxBlockShift; ++shift)
            while (FreeBlock* block = m_free[shift - kMinBlockShift]) {
                m_free[shift - kMinBlockShift] = block->next;
                ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes(shift));
                ::operator delete(block);
            }
        m_bytes = 0;
    }

    std::size_t Bytes() const { return m_bytes; }

private:
    FreeBlock* m_free[kMaxBlockShift - kMinBlockShift + 1] = {};
    // Counts idle blocks only, not those handed out.
    std::size_t m_bytes = 0;
};

thread_local BlockCache t_cache;

} // namespace

int BlockShiftFor(std::size_t length)
{
    // For 262144 characters the quotient is 1024, its bit width 11, and a block 8 << 11 = 16384
    // bytes. Texts below 131072 characters stay at 9, those from 1048576 on at 13.
    return std::clamp(int(std::bit_width(length / 256)), kMinBlockShift, kMaxBlockShift);
}

void* AcquireBlock(int shift) { return t_cache.Acquire(shift); }

void ReleaseBlock(void* block, int shift) noexcept { t_cache.Release(block, shift); }

void FreeCachedBlocks() noexcept { t_cache.Free(); }

std::size_t CachedBlockBytes() noexcept { return t_cache.Bytes(); }
