/*
 * Keeps tokens in equal blocks, so that shift and mask split an index into block and place. Blocks
 * are added at the back and given back from the front, with m_released counting those gone.
 */
#include "icons/json_token_list.h"

#include <algorithm>

static_assert(sizeof(CJsonToken) == kBlockUnitBytes, "a block holds a power of two of tokens");

void CJsonTokenList::Reset(std::size_t length)
{
    // Must come before the new shift is set: held blocks go back under the shift they were
    // acquired with.
    clear();
    m_shift = std::size_t(BlockShiftFor(length));
    m_mask = (std::size_t(1) << m_shift) - 1;
    m_nextRelease = m_mask + 1;
}

void CJsonTokenList::clear()
{
    for (std::size_t block = m_released; block < m_blocks.size(); ++block)
        ReleaseBlock(m_blocks[block].tokens, int(m_shift));
    m_blocks.clear();
    m_free = m_freeEnd = nullptr;
    m_size = 0;
    m_released = 0;
    m_nextRelease = m_mask + 1;
}

void CJsonTokenList::AddBlock()
{
    void* block = AcquireBlock(int(m_shift));
    // Until push_back succeeds no entry owns the block, so a throw must release it here.
    try {
        m_blocks.push_back({ static_cast<CJsonToken*>(block), 0 });
    } catch (...) {
        ReleaseBlock(block, int(m_shift));
        throw;
    }
    m_free = m_blocks.back().tokens;
    m_freeEnd = m_free + m_mask + 1;
}

void CJsonTokenList::KeepUntil(std::size_t index, std::size_t reader)
{
    std::size_t& kept = m_blocks[index >> m_shift].keptUntil;
    kept = std::max(kept, reader);
}

void CJsonTokenList::ReleaseBlocksBefore(std::size_t index)
{
    // With blocks of 512 tokens, the first goes at index 512, or at 601 if kept until 600, and
    // meanwhile holds back those behind it.
    while (m_released < m_blocks.size() && m_nextRelease <= index && m_blocks[m_released].keptUntil < index) {
        if (m_cacheReleased)
            ReleaseBlock(m_blocks[m_released].tokens, int(m_shift));
        else
            ::operator delete(m_blocks[m_released].tokens);
        m_blocks[m_released].tokens = nullptr;
        ++m_released;
        m_nextRelease += m_mask + 1;
    }
}
