// Where a document keeps its nodes and texts: blocks from block_cache.h, filled from the start up
// in the order they are stored, so that a walk in that order reads them as one stream, and a text
// too long for a block in a piece of its own. Nothing is freed on its own; Reset gives everything
// back at once.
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
    // block, aligned for a pointer. Throws std::bad_alloc, as the Store functions do.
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
        // Windows-1252 is Latin-1 but for 0x80..0x9F: without those the bytes only need widening.
        if (text.size() <= kShortText && readable >= kShortText && Room() >= kShortBytes) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + 16));
            // As signed bytes 0x80..0x9F are those below 0xA0.
            const __m128i firstAfterControls = _mm_set1_epi8(char(0xA0));
            const std::uint32_t controls = std::uint32_t(_mm_movemask_epi8(_mm_cmplt_epi8(low, firstAfterControls)))
                | std::uint32_t(_mm_movemask_epi8(_mm_cmplt_epi8(high, firstAfterControls))) << 16;
            if ((controls & ((std::uint64_t(1) << text.size()) - 1)) == 0) {
                __m128i* const stored
                    = reinterpret_cast<__m128i*>(m_low + CIconMapText::kCountUnits * sizeof(char16_t));
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(stored, _mm_unpacklo_epi8(low, zero));
                _mm_storeu_si128(stored + 1, _mm_unpackhi_epi8(low, zero));
                _mm_storeu_si128(stored + 2, _mm_unpacklo_epi8(high, zero));
                _mm_storeu_si128(stored + 3, _mm_unpackhi_epi8(high, zero));
                return Commit(reinterpret_cast<char16_t*>(m_low), text.size());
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
    static constexpr std::size_t kShortText = 32;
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
