// CMapStringToString: the class library's map from string to string.
#pragma once

#include <map>

#include "platform/base/cstring.h"

class CArchive;

class CMapStringToString {
public:
    int GetCount() const { return int(m_entries.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_entries.empty(); }

    bool Lookup(const CString& key, CString& value) const;
    void SetAt(const CString& key, const CString& value) { m_entries[key] = value; }
    CString& operator[](const CString& key) { return m_entries[key]; }
    void RemoveAll() { m_entries.clear(); }

    // Loading sets every stored pair into the map, keeping keys that are not stored.
    void Serialize(CArchive& archive);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    friend bool operator==(const CMapStringToString& a, const CMapStringToString& b)
    {
        return a.m_entries == b.m_entries;
    }

private:
    std::map<CString, CString> m_entries;
};
