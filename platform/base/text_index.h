// Texts found by their content in one flat table, for the many paths of a large playlist: a set
// of nodes allocates for every text it holds, this allocates as it grows. The texts are not
// copied; they must stay while the index is used.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <class Char> class TextIndex {
public:
    using View = std::basic_string_view<Char>;
    static constexpr std::size_t npos = std::size_t(-1);

    // Room for `expected` texts before the table grows.
    explicit TextIndex(std::size_t expected = 0) { Rebuild(expected); }

    // Adds `text` with `value` (anything but npos) unless it is there: the value stored for it,
    // and whether it was added now.
    std::pair<std::size_t, bool> Insert(View text, std::size_t value)
    {
        if ((m_size + 1) * 4 > m_slots.size() * 3)
            Rebuild(m_slots.size());
        const std::size_t hash = std::hash<View> {}(text);
        Slot& slot = Probe(text, hash);
        if (slot.value != npos)
            return { slot.value, false };
        slot = { text.data(), text.size(), hash, value };
        ++m_size;
        return { value, true };
    }

    // The value stored for `text`, or npos.
    std::size_t Find(View text) const
    {
        return const_cast<TextIndex*>(this)->Probe(text, std::hash<View> {}(text)).value;
    }

    std::size_t Size() const { return m_size; }

private:
    struct Slot {
        const Char* data = nullptr;
        std::size_t size = 0;
        std::size_t hash = 0;
        std::size_t value = npos; // npos: the slot is free
    };

    // The slot holding `text`, else the free slot where it goes.
    Slot& Probe(View text, std::size_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.value == npos || (slot.hash == hash && View(slot.data, slot.size) == text))
                return slot;
        }
    }

    // A table of a power of two slots that holds `texts` at most three quarters full, with what
    // this one held.
    void Rebuild(std::size_t texts)
    {
        std::size_t capacity = 16;
        while (capacity * 3 < texts * 4)
            capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.value != npos)
                Probe(View(slot.data, slot.size), slot.hash) = slot;
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};
