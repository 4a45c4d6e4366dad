/*
 * Edits and serializes a list of strings kept in a vector, with positions checked before an
 * insertion or removal.
 */
#include "string_array.h"

#include <stdexcept>

#include "archive.h"

int CStringArray::Add(const CString& text)
{
    m_items.push_back(text);
    return GetSize() - 1;
}

void CStringArray::SetSize(int size)
{
    // A negative size empties the array; growing it adds empty strings.
    m_items.resize(std::size_t(size < 0 ? 0 : size));
}

void CStringArray::InsertAt(int index, const CString& text)
{
    // An index equal to the size is valid and appends.
    if (index < 0 || index > GetSize())
        throw std::out_of_range("CStringArray::InsertAt");
    m_items.insert(m_items.begin() + index, text);
}

void CStringArray::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || index + count > GetSize())
        throw std::out_of_range("CStringArray::RemoveAt");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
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
    // The strings are read into a separate list, so an exception partway through leaves the
    // array's old contents in place.
    std::vector<CString> items;
    for (DWORD i = 0; i < count; ++i) {
        CString item;
        archive >> item;
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
}
