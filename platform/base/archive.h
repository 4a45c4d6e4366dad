// CArchive: the class library's binary archive (Unicode build), little-endian.
//
// Strings are written in the Unicode form (FF FE FF, then the length in code units); both
// that form and the 8-bit form in the ANSI code page load. Counts take 16 bits, or FFFF and
// 32 bits. Reading past the end throws CArchiveException(endOfFile). A stored length or count
// is trusted for an allocation only once the bytes it needs are known to be there, so a short
// archive cannot exhaust memory, and what loads takes little more than the bytes it is made of.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/cstring.h"
#include "platform/base/file.h"

class CArchiveException {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = genericException) : m_cause(cause) {}
    int m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void Write(const void* buffer, std::size_t count);
    // Reads exactly `count` bytes or throws endOfFile.
    void Read(void* buffer, std::size_t count);
    void Flush() { m_file->Flush(); }

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(int value) { return *this << DWORD(value); }
    CArchive& operator<<(const CString& text);

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(CString& text);
    // Reads over one string without keeping it, as far as reading it would go.
    void SkipString();
    // Reads over `count` strings, then goes back to where it started: a reader of a list learns
    // that the whole list is there (or the archive's end-of-file error) before it makes room for
    // it. Counting needs no memory.
    void CheckStrings(std::uint64_t count);

    void WriteCount(DWORD count);
    DWORD ReadCount();

private:
    struct StringHeader {
        bool unicode;
        DWORD length; // in code units or 8-bit characters
    };
    StringHeader ReadStringHeader();
    // The bytes of the file after the current position.
    std::uint64_t Left() const;

    CFile* m_file;
    Mode m_mode;
};
