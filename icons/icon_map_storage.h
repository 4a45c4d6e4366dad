// Where a document keeps its nodes and texts: blocks from block_cache.h, filled with texts from
// the start up and with objects from the end down, and a text too long for a block in a piece of
// its own. Nothing is freed on its own; Reset gives everything back at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "icons/block_cache.h"
#include "icons/icon_map_text.h"

class CIconMapStorage {
public:
    CIconMapStorage() = default;
    CIconMapStorage(const CIconMapStorage&) = delete;
    CIconMapStorage& operator=(const CIconMapStorage&) = delete;
    ~CIconMapStorage() { Free(); }

    // Gives back everything; later blocks are sized for a text of `length` characters.
    void Reset(std::size_t length);

    // Room for an object of `bytes`, a multiple of the alignment of a pointer and far less than a
    // block. Throws std::bad_alloc, as the Store functions do.
    void* Allocate(std::size_t bytes)
    {
        constexpr std::size_t kAlignment = alignof(void*);
        char* at = m_low + (-reinterpret_cast<std::uintptr_t>(m_low) & (kAlignment - 1));
        if (std::size_t(m_high - at) < bytes) {
            AddBlock();
            at = m_low;
        }
        m_low = at + bytes;
        return at;
    }

    // `readable`: how many characters from text.data() on may be read, text.size() at least.
    CIconMapText Store(std::u16string_view text, std::size_t readable)
    {
        // Most names and values are short: one move of kShortText characters, whatever their
        // length, costs less than the branches of an exact copy would when lengths vary.
        if (text.size() <= kShortText && readable >= kShortText && Room() >= kShortBytes) {
            char16_t* const stored = reinterpret_cast<char16_t*>(m_low);
            std::memcpy(stored + CIconMapText::kCountUnits, text.data(), kShortText * sizeof(char16_t));
            return Commit(stored, text.size());
        }
        return StoreSlowly(text);
    }
    // Windows-1252 bytes, decoded.
    CIconMapText StoreAnsi(std::string_view text, std::size_t readable)
    {
#if defined(__SSE2__)
        // ASCII decodes to itself: then the bytes only need widening.
        if (text.size() <= kShortText && readable >= kShortText && Room() >= kShortBytes) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
            if ((unsigned(_mm_movemask_epi8(bytes)) & ((1u << text.size()) - 1)) == 0) {
                char16_t* const stored = reinterpret_cast<char16_t*>(m_low);
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(stored + CIconMapText::kCountUnits), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(stored + CIconMapText::kCountUnits + 8), _mm_unpackhi_epi8(bytes, zero));
                return Commit(stored, text.size());
            }
        }
#endif
        return StoreAnsiSlowly(text);
    }
    CIconMapText Store(std::u16string_view text) { return StoreSlowly(text); }

private:
    struct Piece {
        Piece* previous;
    };
    // Keeps what follows it aligned.
    static constexpr std::size_t kPieceHeader = sizeof(Piece);
    static constexpr std::size_t kShortText = 16;
    static constexpr std::size_t kShortBytes = CIconMapText::StoredUnits(kShortText) * sizeof(char16_t);

    std::size_t Room() const { return std::size_t(m_high - m_low); }
    CIconMapText Commit(char16_t* stored, std::size_t length)
    {
        m_low += CIconMapText::StoredUnits(length) * sizeof(char16_t);
        return CIconMapText::Store(stored, length);
    }

    void Free() noexcept;
    char16_t* AllocateText(std::size_t length);
    CIconMapText StoreSlowly(std::u16string_view text);
    CIconMapText StoreAnsiSlowly(std::string_view text);
    void AddBlock();

    Piece* m_blocks = nullptr;
    Piece* m_large = nullptr;
    char* m_low = nullptr;
    char* m_high = nullptr;
    int m_shift = kMinBlockShift;
    // Longer texts get pieces of their own: they would leave most of a block's remainder unused.
    std::size_t m_longText = BlockBytes(kMinBlockShift) / 8;
};
