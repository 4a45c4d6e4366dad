/*
 * Checks how block sizes are chosen and how released blocks are kept for reuse. The cache is
 * shared by the whole process, so the tests that count its bytes empty it before they start and
 * again at the end.
 */
#include "icons/block_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BlockCache, BlocksSizedToTheTextBetweenTheSmallestAndTheLargest)
{
    EXPECT_EQ(BlockShiftFor(0), kMinBlockShift);
    EXPECT_EQ(BlockShiftFor(30000), kMinBlockShift);
    EXPECT_EQ(BlockShiftFor(300000), 11);
    EXPECT_EQ(BlockShiftFor(1500000), kMaxBlockShift);
    EXPECT_EQ(BlockShiftFor(std::size_t(1) << 40), kMaxBlockShift);
}

TEST(BlockCache, AGivenBackBlockIsTheNextOfItsSizeHandedOut)
{
    FreeCachedBlocks();
    void* small = AcquireBlock(kMinBlockShift);
    void* large = AcquireBlock(kMaxBlockShift);
    ReleaseBlock(small, kMinBlockShift);
    ReleaseBlock(large, kMaxBlockShift);
    // Only released blocks count, so the total falls back to 0 once both are handed out again.
    EXPECT_EQ(CachedBlockBytes(), BlockBytes(kMinBlockShift) + BlockBytes(kMaxBlockShift));
    EXPECT_EQ(AcquireBlock(kMaxBlockShift), large);
    EXPECT_EQ(AcquireBlock(kMinBlockShift), small);
    EXPECT_EQ(CachedBlockBytes(), 0u);
    ReleaseBlock(small, kMinBlockShift);
    ReleaseBlock(large, kMaxBlockShift);
    FreeCachedBlocks();
    EXPECT_EQ(CachedBlockBytes(), 0u);
}

TEST(BlockCache, KeepsNoMoreThanItsLimit)
{
    FreeCachedBlocks();
    // Ten blocks more than the limit has room for, so some releases must go past it.
    std::vector<void*> blocks(kCachedBlockBytes / BlockBytes(kMaxBlockShift) + 10);
    for (void*& block : blocks)
        block = AcquireBlock(kMaxBlockShift);
    for (void* block : blocks)
        ReleaseBlock(block, kMaxBlockShift);
    EXPECT_LE(CachedBlockBytes(), kCachedBlockBytes);
    // The cache must also fill up: less than one largest block may stay free.
    EXPECT_GT(CachedBlockBytes(), kCachedBlockBytes - BlockBytes(kMaxBlockShift));
    FreeCachedBlocks();
}

} // namespace
