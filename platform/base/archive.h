// CArchive: the class library's binary archive (Unicode build), little-endian.
//
// Strings are written in the Unicode form (FF FE FF, then the length in code units); both
// that form and the 8-bit form in the ANSI code page load. Counts take 16 bits, or FFFF and
// 32 bits. Reading past the end throws CArchiveException(endOfFile); a stored length or
// count is never trusted for an allocation, so a short archive cannot exhaust memory.
#pragma once

#include <cstddef>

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

    void WriteCount(DWORD count);
    DWORD ReadCount();

private:
    CFile* m_file;
    Mode m_mode;
};
