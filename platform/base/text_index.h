// Texts found by their content in flat tables, for the many paths of a large playlist: a set of
// nodes allocates for every text it holds, this only as it grows. The texts are not copied;
// they must stay while the index is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

template <class Char> class TextIndex {
public:
    using View = std::basic_string_view<Char>;
    static constexpr std::size_t npos = std::size_t(-1);

    // Room for `expected` texts before the table grows.
    explicit TextIndex(std::size_t expected = 0)
    {
        m_texts.reserve(expected);
        Rebuild(expected);
    }

    // Adds `text` with `value` unless it is there: the value stored for it, and whether it was
    // added now.
    std::pair<std::size_t, bool> Insert(View text, std::size_t value)
    {
        if ((m_texts.size() + 1) * 4 > m_slots.size() * 3)
            Rebuild(m_slots.size());
        const std::uint32_t hash = Hash(text);
        Slot& slot = Probe(text, hash);
        if (slot.text)
            return { m_texts[slot.text - 1].value, false };
        m_texts.push_back({ text, value });
        slot = { hash, std::uint32_t(m_texts.size()) };
        return { value, true };
    }

    // Insert of each of `texts` in turn, with the values first, first + 1 and so on: the value
    // stored for each. The table is looked at some texts ahead, so that the processor fetches
    // the places of several at once rather than waiting on each.
    std::vector<std::size_t> InsertAll(std::span<const View> texts, std::size_t first = 0)
    {
        if ((m_texts.size() + texts.size()) * 4 > m_slots.size() * 3)
            Rebuild(m_texts.size() + texts.size());
        m_texts.reserve(m_texts.size() + texts.size());
        std::vector<std::uint32_t> hashes(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            hashes[i] = Hash(texts[i]);
        constexpr std::size_t kAhead = 16;
        const std::size_t mask = m_slots.size() - 1;
        std::vector<std::size_t> stored(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i + kAhead < texts.size())
                __builtin_prefetch(&m_slots[hashes[i + kAhead] & mask]);
            Slot& slot = Probe(texts[i], hashes[i]);
            if (slot.text) {
                stored[i] = m_texts[slot.text - 1].value;
                continue;
            }
            m_texts.push_back({ texts[i], first + i });
            slot = { hashes[i], std::uint32_t(m_texts.size()) };
            stored[i] = first + i;
        }
        return stored;
    }

    // The value stored for `text`, or npos.
    std::size_t Find(View text) const
    {
        const Slot& slot = const_cast<TextIndex*>(this)->Probe(text, Hash(text));
        return slot.text ? m_texts[slot.text - 1].value : npos;
    }

    std::size_t Size() const { return m_texts.size(); }

private:
    // The table holds only the hashes and places of the texts, so that it stays small enough
    // for the processor's caches; a text is looked at only when its hash matches.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t text = 0; // 1 + its place in m_texts; 0: the slot is free
    };
    struct Entry {
        View text;
        std::size_t value;
    };

    static std::uint32_t Hash(View text) { return std::uint32_t(std::hash<View> {}(text)); }

    // The slot holding `text`, else the free slot where it goes.
    Slot& Probe(View text, std::uint32_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (!slot.text || (slot.hash == hash && m_texts[slot.text - 1].text == text))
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
        const std::size_t mask = capacity - 1;
        for (const Slot& slot : old) {
            if (!slot.text)
                continue;
            std::size_t i = slot.hash & mask;
            while (m_slots[i].text)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_texts; // in the order they were added
};
