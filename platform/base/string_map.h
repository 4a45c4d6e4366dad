// CMapStringToString: the class library's map from string to string.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/cstring.h"

class CArchive;

class CMapStringToString {
public:
    int GetCount() const { return int(m_entries.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_entries.empty(); }

    bool Lookup(const CString& key, CString& value) const;
    void SetAt(const CString& key, const CString& value) { (*this)[key] = value; }
    CString& operator[](const CString& key);
    void RemoveAll() { m_entries.clear(); }

    // Loading sets every stored pair into the map, keeping keys that are not stored; of a key
    // stored twice the later value counts. A short archive leaves the map as it was.
    void Serialize(CArchive& archive);

    // The entries in the order of their keys.
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    friend bool operator==(const CMapStringToString& a, const CMapStringToString& b)
    {
        return a.m_entries == b.m_entries;
    }

private:
    using Entry = std::pair<CString, CString>;
    // Sorted by key, each key once: as small as the entries themselves, for maps of any size.
    std::vector<Entry> m_entries;
};
