// The tokens of a JSON text: plain records of eight bytes, stored in blocks from block_cache.h.
// The tree builder reads them front to back and gives each block back once it has passed it, so
// that the tokens and the tree they become are not held in full at the same time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "icons/block_cache.h"

// A token keeps what the tree builder reads of it: a string or word its place in the text and
// whether it has members (a key, once its value is seen), a container its number of members and
// the container it is in. Where a string or word is, and where a container began and ended, are
// not kept.
class CJsonToken {
public:
    enum Type : int { kUndefined = 0, kObject = 1, kArray = 2, kString = 3, kPrimitive = 4 };

    // Strings and words are shorter than this, and tokens fewer.
    static constexpr std::size_t kMaxLength = std::size_t(1) << 29;

    // A string (`start` after its opening quote, `end` at its closing one) or a word.
    static CJsonToken Scalar(int type, int start, int end)
    {
        return CJsonToken(std::uint32_t(start), TypeBits(type) | std::uint32_t(end - start));
    }
    // An object or an array in `parent`, -1 at top level.
    static CJsonToken Container(int type, int parent)
    {
        return CJsonToken(0, TypeBits(type) | std::uint32_t(parent + 1));
    }

    // Never kUndefined: a list holds none.
    int type() const { return int(m_info >> 30) + 1; }
    // Objects and arrays have the top bit clear.
    bool IsContainer() const { return (m_info >> 31) == 0; }
    // Strings and words.
    int start() const { return int(m_word); }
    int end() const { return int(m_word + (m_info & kLengthMask)); }
    // Containers: their members; strings and words: 1 when they have any, else 0.
    int size() const { return IsContainer() ? int(m_word) : int((m_info >> 29) & 1); }
    // Containers: the enclosing token, -1 at top level.
    int parent() const { return int(m_info & kParentMask) - 1; }
    void AddMember()
    {
        if (IsContainer())
            ++m_word;
        else
            m_info |= std::uint32_t(1) << 29;
    }

private:
    static constexpr std::uint32_t kLengthMask = (std::uint32_t(1) << 29) - 1;
    static constexpr std::uint32_t kParentMask = (std::uint32_t(1) << 30) - 1;

    CJsonToken(std::uint32_t word, std::uint32_t info)
        : m_word(word)
        , m_info(info)
    {
    }
    static std::uint32_t TypeBits(int type) { return std::uint32_t(type - 1) << 30; }

    // Strings and words: their start; containers: their members.
    std::uint32_t m_word;
    // The type less one in the top two bits; below them a string's or word's member bit and
    // length, or a container's parent plus one.
    std::uint32_t m_info;
};

class CJsonTokenList {
public:
    class Iterator {
    public:
        Iterator(const CJsonTokenList& list, std::size_t index)
            : m_list(&list)
            , m_index(index)
        {
        }
        const CJsonToken& operator*() const { return (*m_list)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const CJsonTokenList* m_list;
        std::size_t m_index;
    };

    CJsonTokenList() = default;
    CJsonTokenList(const CJsonTokenList&) = delete;
    CJsonTokenList& operator=(const CJsonTokenList&) = delete;
    ~CJsonTokenList() { clear(); }

    // Empties the list and sizes its blocks for a text of `length` characters.
    void Reset(std::size_t length);
    void clear();

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Not for a token whose block has been given back.
    CJsonToken& operator[](std::size_t index) { return m_blocks[index >> m_shift].tokens[index & m_mask]; }
    const CJsonToken& operator[](std::size_t index) const { return m_blocks[index >> m_shift].tokens[index & m_mask]; }
    CJsonToken& back() { return m_free[-1]; }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, m_size); }

    // The new token's index. Throws std::bad_alloc.
    std::size_t Add(const CJsonToken& token)
    {
        if (m_free == m_freeEnd)
            AddBlock();
        *m_free++ = token;
        return m_size++;
    }

    // Token `index` is read again when the reader reaches token `reader`; its block is kept.
    void KeepUntil(std::size_t index, std::size_t reader);
    // Gives back every leading block whose tokens all lie before `index` and are not kept for a
    // token from `index` on: to the block cache, where a tree being built takes them up again, or,
    // after ReleaseToTheAllocator, to the allocator, for a reader that builds nothing from them.
    void ReleaseToTheAllocator() { m_cacheReleased = false; }
    void ReleaseBefore(std::size_t index)
    {
        if (index >= m_nextRelease)
            ReleaseBlocksBefore(index);
    }

private:
    struct Block {
        CJsonToken* tokens;
        std::size_t keptUntil;
    };

    void AddBlock();
    void ReleaseBlocksBefore(std::size_t index);

    std::vector<Block> m_blocks;
    // The room left in the last block.
    CJsonToken* m_free = nullptr;
    CJsonToken* m_freeEnd = nullptr;
    std::size_t m_size = 0;
    std::size_t m_released = 0;
    bool m_cacheReleased = true;
    // The end of the first block still held.
    std::size_t m_nextRelease = std::size_t(1) << kMaxBlockShift;
    // Not int, which the tokens' stores could alias: a lookup then loads them once per loop.
    std::size_t m_shift = kMaxBlockShift;
    std::size_t m_mask = (std::size_t(1) << kMaxBlockShift) - 1;
};
