/*
 * Grows and archives a vector of strings. The stored form is the count followed by each string in
 * order, and loading reads it back the same way.
 */
#include "platform/base/string_array.h"

#include "platform/base/archive.h"

int CStringArray::Add(const CString& text)
{
    m_items.push_back(text);
    return GetSize() - 1;
}

int CStringArray::Add(CString&& text)
{
    m_items.push_back(std::move(text));
    return GetSize() - 1;
}

void CStringArray::SetSize(int size)
{
    // A negative size counts as 0 and empties the array; growing adds empty strings.
    m_items.resize(std::size_t(size < 0 ? 0 : size));
}

void CStringArray::Reserve(int count)
{
    m_items.reserve(std::size_t(count < 0 ? 0 : count));
}

void CStringArray::Append(const CStringArray& other)
{
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
}

void CStringArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(DWORD(m_items.size()));
        for (const auto& item : m_items)
            archive << item;
        return;
    }
    const DWORD count = archive.ReadCount();
    // The count comes from the archive, so it is checked before reserve allocates room for that
    // many entries.
    archive.CheckStrings(count);
    std::vector<CString> items;
    items.reserve(count);
    for (DWORD i = 0; i < count; ++i)
        archive >> items.emplace_back();
    m_items = std::move(items);
}
