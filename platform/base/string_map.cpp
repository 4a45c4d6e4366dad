#include "platform/base/string_map.h"

#include "platform/base/archive.h"

bool CMapStringToString::Lookup(const CString& key, CString& value) const
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    value = it->second;
    return true;
}

void CMapStringToString::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(DWORD(m_entries.size()));
        for (const auto& [key, value] : m_entries)
            archive << key << value;
        return;
    }
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        CString key, value;
        archive >> key >> value;
        m_entries[key] = value;
    }
}
