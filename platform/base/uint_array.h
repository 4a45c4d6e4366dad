// CUIntArray: the class library's growable array of unsigned integers.
#pragma once

#include <vector>

#include "platform/base/win_types.h"

// Wraps a std::vector behind int sizes and indices; copying an array copies its elements.
class CUIntArray {
public:
    int GetSize() const { return int(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }

    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it just as for
    // one past the end.
    UINT GetAt(int index) const { return m_items.at(std::size_t(index)); }
    UINT operator[](int index) const { return GetAt(index); }

    // Returns the new element's index, 0 for the first.
    int Add(UINT value)
    {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    void RemoveAll() { m_items.clear(); }
    void Copy(const CUIntArray& other) { m_items = other.m_items; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<UINT> m_items;
};
