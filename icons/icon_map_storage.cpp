/*
 * Serves nodes and texts from the space between m_low and m_high in the newest block, and texts
 * above an eighth of a block from allocations of their own. Both kinds are chained through a
 * header at their start, which Free follows to release them.
 */
#include "icons/icon_map_storage.h"

#include <new>

#include "icons/text_scan.h"

void CIconMapStorage::Reset(std::size_t length)
{
    // Blocks go back under the size they were acquired with, so this comes before m_shift changes.
    Free();
    m_shift = BlockShiftFor(length);
    m_longText = BlockBytes(m_shift) / 8;
}

void CIconMapStorage::Free() noexcept
{
    while (Piece* block = m_blocks) {
        m_blocks = block->previous;
        ReleaseBlock(block, m_shift);
    }
    while (Piece* piece = m_large) {
        m_large = piece->previous;
        ::operator delete(piece);
    }
    m_low = m_high = nullptr;
}

void CIconMapStorage::AddBlock()
{
    char* block = static_cast<char*>(AcquireBlock(m_shift));
    m_blocks = new (block) Piece { m_blocks };
    m_low = block + kPieceHeader;
    m_high = block + BlockBytes(m_shift);
}

char16_t* CIconMapStorage::AllocateText(std::size_t length)
{
    const std::size_t bytes = CIconMapText::StoredUnits(length) * sizeof(char16_t);
    if (bytes > m_longText) {
        char* piece = static_cast<char*>(::operator new(kPieceHeader + bytes));
        m_large = new (piece) Piece { m_large };
        return reinterpret_cast<char16_t*>(piece + kPieceHeader);
    }
    if (Room() < bytes)
        AddBlock();
    char16_t* const stored = reinterpret_cast<char16_t*>(m_low);
    // This may leave m_low unaligned for a pointer; Allocate rounds it up before placing a node.
    m_low += bytes;
    return stored;
}

CIconMapText CIconMapStorage::StoreSlowly(std::u16string_view text)
{
    if (text.empty())
        return CIconMapText();
    char16_t* const stored = AllocateText(text.size());
    // Copies exactly the text's length, so unlike the short move in Store it needs nothing
    // readable beyond the text.
    std::memcpy(stored + CIconMapText::kCountUnits, text.data(), text.size() * sizeof(char16_t));
    return CIconMapText::Store(stored, text.size());
}

CIconMapText CIconMapStorage::StoreAnsiSlowly(std::string_view text)
{
    if (text.empty())
        return CIconMapText();
    char16_t* const stored = AllocateText(text.size());
    WidenAnsi(text, stored + CIconMapText::kCountUnits);
    return CIconMapText::Store(stored, text.size());
}
