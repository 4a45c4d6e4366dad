// CStringArray: the class library's growable array of strings.
#pragma once

#include <vector>

#include "platform/base/cstring.h"

class CArchive;

class CStringArray {
public:
    int GetSize() const { return int(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }

    const CString& GetAt(int index) const { return m_items.at(std::size_t(index)); }
    CString& ElementAt(int index) { return m_items.at(std::size_t(index)); }
    const CString& operator[](int index) const { return GetAt(index); }
    CString& operator[](int index) { return ElementAt(index); }
    void SetAt(int index, const CString& text) { ElementAt(index) = text; }

    int Add(const CString& text);
    int Add(CString&& text);
    void SetSize(int size);
    // Room for `count` entries in all, so that a list whose length is known fills without moving.
    void Reserve(int count);
    void RemoveAll() { m_items.clear(); }
    void Copy(const CStringArray& other) { m_items = other.m_items; }
    void Append(const CStringArray& other);

    // Loading replaces the array only once every entry has been read, so a short archive
    // leaves it as it was; room is made for the entries once they are known to be there.
    void Serialize(CArchive& archive);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    friend bool operator==(const CStringArray& a, const CStringArray& b) { return a.m_items == b.m_items; }

private:
    std::vector<CString> m_items;
};
