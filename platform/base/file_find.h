// CFileFind: enumerates the entries of a folder whose names match a wildcard pattern.
//
// The pattern's last component is the wildcard, matched without regard to case; the folder
// before it is taken as the operating system has it. Entries come in the file system's order.
#pragma once

#include <vector>

#include "platform/base/cstring.h"

class CFileFind {
public:
    // True when at least one entry matches; the first is then reached by FindNextFile.
    bool FindFile(const char16_t* pattern);
    // Moves to the next match; returns false when the match it moved to is the last one.
    bool FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    // The name without its extension (from the last "."), as the class library's GetFileTitle.
    CString GetFileTitle() const;
    bool IsDirectory() const;
    bool IsDots() const;

private:
    struct Entry {
        CString name;
        bool directory;
    };
    CString m_folder;  // with its trailing separator, as the pattern gave it
    std::vector<Entry> m_entries;
    int m_current = -1;
};
