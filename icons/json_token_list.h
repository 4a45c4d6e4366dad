// The tokens of a JSON text: plain offset records, stored in blocks from block_cache.h. The tree
// builder reads them front to back and gives each block back once it has passed it, so that the
// tokens and the tree they become are not held in full at the same time.
#pragma once

#include <cstddef>
#include <vector>

#include "icons/block_cache.h"

struct CJsonToken {
    enum Type : int { kUndefined = 0, kObject = 1, kArray = 2, kString = 3, kPrimitive = 4 };

    int type = kUndefined;
    // Object, array, word: the first character. String: the character after the opening quote.
    int start = -1;
    // Object, array, word: one past the last character. String: the closing quote.
    int end = -1;
    // Object: keys; array: elements; a key string or word: its values (1 once its value is seen).
    int size = 0;
    // The enclosing token; for a value after a colon, its key. -1 at top level.
    int parent = -1;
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
    // token from `index` on.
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
    // The end of the first block still held.
    std::size_t m_nextRelease = std::size_t(1) << kMaxBlockShift;
    // Not int, which the tokens' stores could alias: a lookup then loads them once per loop.
    std::size_t m_shift = kMaxBlockShift;
    std::size_t m_mask = (std::size_t(1) << kMaxBlockShift) - 1;
};
