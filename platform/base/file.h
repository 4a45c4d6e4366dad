// CFile and CMemFile: byte streams over a disk file or memory, as the class library has them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/base/cstring.h"

class CFileException {
public:
    enum Cause { none, genericException, fileNotFound, badPath, accessDenied, diskFull, endOfFile, badSeek };
    explicit CFileException(int cause = genericException, CString fileName = CString())
        : m_cause(cause), m_strFileName(std::move(fileName))
    {
    }
    int m_cause;
    CString m_strFileName;
};

class CFile {
public:
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    enum OpenFlags : unsigned {
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
    };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // False, with the cause in `error` when given, if the file cannot be opened.
    virtual bool Open(const char16_t* path, unsigned flags, CFileException* error = nullptr);
    // Returns the number of bytes read; fewer than asked only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t count);
    // Throws CFileException when the bytes cannot be written.
    virtual void Write(const void* buffer, std::size_t count);
    virtual void Flush();
    virtual void Close();
    virtual std::uint64_t GetLength() const;
    virtual std::uint64_t GetPosition() const;
    // Moves to `offset` from `from` (a SeekPosition) and returns the new position; throws
    // CFileException for a position before the start.
    virtual std::uint64_t Seek(std::int64_t offset, unsigned from);

private:
    std::FILE* m_file = nullptr;
    CString m_path;
};

class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<std::uint8_t> bytes) : m_data(std::move(bytes)) {}

    bool Open(const char16_t*, unsigned, CFileException* = nullptr) override { return true; }
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    void Flush() override {}
    void Close() override {}
    std::uint64_t GetLength() const override { return m_data.size(); }
    std::uint64_t GetPosition() const override { return m_position; }
    // A position past the end is kept: reading there reads nothing, writing fills the gap with zeros.
    std::uint64_t Seek(std::int64_t offset, unsigned from) override;

    const std::vector<std::uint8_t>& data() const { return m_data; }
    // Hands over the bytes and leaves the file empty.
    std::vector<std::uint8_t> Detach();

private:
    std::vector<std::uint8_t> m_data;
    std::size_t m_position = 0;
};
