// Memory blocks for the icon map reader's tokens, nodes and texts. A block that a document gives
// back is kept for the next document on the same thread, up to kCachedBlockBytes in all: a map
// read again and again then neither goes to the allocator nor touches fresh pages, which cost more
// than parsing them does.
#pragma once

#include <cstddef>

// Blocks hold a power of two of tokens, from 2^kMinBlockShift to 2^kMaxBlockShift, so that the
// tokens' blocks, given back while the tree is built, become the tree's blocks.
constexpr int kMinBlockShift = 9;
constexpr int kMaxBlockShift = 13;
constexpr std::size_t kBlockUnitBytes = 8;
constexpr std::size_t kCachedBlockBytes = std::size_t(32) << 20;

constexpr std::size_t BlockBytes(int shift) { return kBlockUnitBytes << shift; }

// The block size for a text of `length` characters: about a hundredth of what its tree needs, so
// that the last, partly used blocks cost little.
int BlockShiftFor(std::size_t length);

// Throws std::bad_alloc. The block is aligned for any object.
void* AcquireBlock(int shift);
void ReleaseBlock(void* block, int shift) noexcept;
// Frees the blocks this thread keeps.
void FreeCachedBlocks() noexcept;
std::size_t CachedBlockBytes() noexcept;
