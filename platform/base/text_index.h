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

template <class Char> std::uint32_t TextHash(std::basic_string_view<Char> text)
{
    return std::uint32_t(std::hash<std::basic_string_view<Char>> {}(text));
}

// Whether each of `texts` is the first of its content among them, as Insert of each in turn
// would find, from a table of their places alone: for a dedupe of many paths, which needs no
// values. The table is looked at some texts ahead, so that the processor fetches the places of
// several at once rather than waiting on each. At most 2^32 - 1 texts.
template <class Char> std::vector<bool> FirstOfEach(std::span<const std::basic_string_view<Char>> texts)
{
    std::size_t capacity = 16;
    while (capacity * 3 < texts.size() * 4)
        capacity *= 2;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t text = 0; // 1 + its place in texts; 0: the slot is free
    };
    std::vector<Slot> slots(capacity);
    std::vector<std::uint32_t> hashes(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        hashes[i] = TextHash(texts[i]);
    constexpr std::size_t kAhead = 16;
    const std::size_t mask = capacity - 1;
    std::vector<bool> first(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i + kAhead < texts.size())
            __builtin_prefetch(&slots[hashes[i + kAhead] & mask]);
        for (std::size_t at = hashes[i] & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (!slot.text) {
                slot = { hashes[i], std::uint32_t(i + 1) };
                first[i] = true;
                break;
            }
            if (slot.hash == hashes[i] && texts[slot.text - 1] == texts[i])
                break;
        }
    }
    return first;
}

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

    static std::uint32_t Hash(View text) { return TextHash(text); }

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
