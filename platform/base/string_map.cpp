#include "platform/base/string_map.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/base/archive.h"

namespace {

using Entry = std::pair<CString, CString>;

bool KeyBefore(const Entry& entry, const CString& key) { return entry.first < key; }

// Orders the entries by key, the later of equal keys first, moving them in place; the order is
// worked out on their positions, which take far less room than a copy of the entries.
void SortLaterFirst(std::vector<Entry>& entries)
{
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&entries](std::uint32_t a, std::uint32_t b) {
        const int compared = entries[a].first.str().compare(entries[b].first.str());
        return compared < 0 || (compared == 0 && a > b);
    });
    // Entry j takes the one at order[j]: each cycle of that permutation is walked once.
    for (std::uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        Entry first = std::move(entries[start]);
        std::uint32_t at = start;
        while (order[at] != start) {
            const std::uint32_t next = order[at];
            entries[at] = std::move(entries[next]);
            order[at] = at;
            at = next;
        }
        entries[at] = std::move(first);
        order[at] = at;
    }
}

} // namespace

bool CMapStringToString::Lookup(const CString& key, CString& value) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, KeyBefore);
    if (it == m_entries.end() || it->first != key)
        return false;
    value = it->second;
    return true;
}

CString& CMapStringToString::operator[](const CString& key)
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, KeyBefore);
    if (it == m_entries.end() || it->first != key)
        it = m_entries.emplace(it, key, CString());
    return it->second;
}

void CMapStringToString::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(DWORD(m_entries.size()));
        for (const auto& [key, value] : m_entries)
            archive << key << value;
        return;
    }
    const DWORD count = archive.ReadCount();
    archive.CheckStrings(std::uint64_t(count) * 2);
    std::vector<Entry> loaded;
    // Room for the entries kept as well, which are merged in place.
    loaded.reserve(std::size_t(count) + m_entries.size());
    for (DWORD i = 0; i < count; ++i) {
        Entry& entry = loaded.emplace_back();
        archive >> entry.first >> entry.second;
    }
    // A map this class stored comes in order already.
    const bool ordered = std::adjacent_find(loaded.begin(), loaded.end(), [](const Entry& a, const Entry& b) {
        return !(a.first < b.first);
    }) == loaded.end();
    if (!ordered) {
        SortLaterFirst(loaded);
        loaded.erase(std::unique(loaded.begin(), loaded.end(),
                         [](const Entry& a, const Entry& b) { return a.first == b.first; }),
            loaded.end());
    }

    // The kept entries whose keys were not stored join the loaded ones, merged from the back.
    std::size_t kept = 0;
    for (const Entry& entry : m_entries)
        kept += !std::binary_search(
            loaded.begin(), loaded.end(), entry, [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::size_t from = loaded.size();
    loaded.resize(loaded.size() + kept);
    std::size_t to = loaded.size();
    // Once every kept entry has its place, the loaded ones before them are in theirs.
    for (std::size_t old = m_entries.size(); old > 0 && to > from;) {
        Entry& entry = m_entries[old - 1];
        if (from > 0 && entry.first < loaded[from - 1].first) {
            loaded[--to] = std::move(loaded[--from]);
            continue;
        }
        if (from == 0 || loaded[from - 1].first != entry.first)
            loaded[--to] = std::move(entry);
        --old;
    }
    m_entries = std::move(loaded);
}
