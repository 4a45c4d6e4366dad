#include "icons/block_cache.h"

#include <algorithm>
#include <bit>
#include <new>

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
        head = block->next;
        m_bytes -= BlockBytes(shift);
        return block;
    }

    void Release(void* block, int shift) noexcept
    {
        if (m_bytes + BlockBytes(shift) > kCachedBlockBytes) {
            ::operator delete(block);
            return;
        }
        FreeBlock*& head = m_free[shift - kMinBlockShift];
        head = new (block) FreeBlock { head };
        m_bytes += BlockBytes(shift);
    }

    void Free() noexcept
    {
        for (FreeBlock*& head : m_free)
            while (FreeBlock* block = head) {
                head = block->next;
                ::operator delete(block);
            }
        m_bytes = 0;
    }

    std::size_t Bytes() const { return m_bytes; }

private:
    FreeBlock* m_free[kMaxBlockShift - kMinBlockShift + 1] = {};
    std::size_t m_bytes = 0;
};

thread_local BlockCache t_cache;

} // namespace

int BlockShiftFor(std::size_t length)
{
    return std::clamp(int(std::bit_width(length / 512)), kMinBlockShift, kMaxBlockShift);
}

void* AcquireBlock(int shift) { return t_cache.Acquire(shift); }

void ReleaseBlock(void* block, int shift) noexcept { t_cache.Release(block, shift); }

void FreeCachedBlocks() noexcept { t_cache.Free(); }

std::size_t CachedBlockBytes() noexcept { return t_cache.Bytes(); }
