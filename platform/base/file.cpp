/*
 * Provides byte streams over a C FILE and over a vector, behind one virtual interface. The disk
 * version reports a failed open by its return value and later failures by throwing CFileException
 * with the path remembered from Open. The memory version replaces each stream operation with work
 * on its bytes and position, leaving the inherited FILE pointer null.
 */
#include "platform/base/file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/base/file_system.h"

CFile::~CFile()
{
    // Closes directly because Close can throw, which a destructor must not. Call Close beforehand
    // to learn whether the last buffered bytes were written.
    if (m_file)
        std::fclose(m_file);
}

bool CFile::Open(const char16_t* path, unsigned flags, CFileException* error)
{
    Close();
    m_path = path;
    const bool write = flags & (modeWrite | modeReadWrite);
    // Writing without modeCreate uses "r+b", which needs an existing file and keeps its content;
    // with modeCreate the file is made or emptied.
    const char* mode = !write ? "rb" : (flags & modeCreate) ? (flags & modeReadWrite ? "w+b" : "wb") : "r+b";
    m_file = std::fopen(NativePath(path).c_str(), mode);
    if (!m_file && error) {
        error->m_strFileName = m_path;
        error->m_cause = errno == ENOENT ? CFileException::fileNotFound
                         : errno == EACCES ? CFileException::accessDenied
                                           : CFileException::genericException;
    }
    return m_file != nullptr;
}

std::size_t CFile::Read(void* buffer, std::size_t count)
{
    if (!m_file || count == 0)
        return 0;
    const std::size_t n = std::fread(buffer, 1, count, m_file);
    // A short count alone means the end of the file; only ferror tells a real failure apart.
    if (n < count && std::ferror(m_file))
        throw CFileException(CFileException::genericException, m_path);
    return n;
}

void CFile::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    if (!m_file || std::fwrite(buffer, 1, count, m_file) != count)
        throw CFileException(errno == ENOSPC ? CFileException::diskFull : CFileException::genericException,
                             m_path);
}

void CFile::Flush()
{
    if (m_file && std::fflush(m_file) != 0)
        throw CFileException(CFileException::genericException, m_path);
}

void CFile::Close()
{
    if (m_file) {
        const int failed = std::fclose(m_file);
        // fclose gives up the stream even when it fails, so the pointer is cleared before
        // throwing, or the destructor would close it twice.
        m_file = nullptr;
        if (failed)
            throw CFileException(CFileException::genericException, m_path);
    }
}

std::uint64_t CFile::GetLength() const
{
    if (!m_file)
        return 0;
    // The position is saved and restored, so asking for the length does not disturb reading or
    // writing.
    const long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return end < 0 ? 0 : std::uint64_t(end);
}

std::uint64_t CFile::GetPosition() const
{
    const off_t here = m_file ? ::ftello(m_file) : 0;
    return here < 0 ? 0 : std::uint64_t(here);
}

std::uint64_t CFile::Seek(std::int64_t offset, unsigned from)
{
    const int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    if (!m_file || ::fseeko(m_file, off_t(offset), whence) != 0)
        throw CFileException(CFileException::badSeek, m_path);
    return GetPosition();
}

std::uint64_t CMemFile::Seek(std::int64_t offset, unsigned from)
{
    const std::int64_t base = from == end ? std::int64_t(m_data.size())
        : from == current                 ? std::int64_t(m_position)
                                          : 0;
    // For 10 bytes, -4 from the end gives position 6, while -11 is below -10 and throws.
    if (offset < -base)
        throw CFileException(CFileException::badSeek);
    m_position = std::size_t(base + offset);
    return m_position;
}

std::vector<std::uint8_t> CMemFile::Detach()
{
    m_position = 0;
    return std::exchange(m_data, {});
}

std::size_t CMemFile::Read(void* buffer, std::size_t count)
{
    // The position may lie past the end, where the unsigned subtraction would wrap. With 10 bytes,
    // position 8 and count 5, n is 2.
    const std::size_t n = m_position < m_data.size() ? std::min(count, m_data.size() - m_position) : 0;
    if (n)
        std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (m_position == m_data.size()) {
        m_data.insert(m_data.end(), bytes, bytes + count);
    } else {
        // resize zero-fills any gap: with 4 bytes, position 6 and count 3, the size becomes 9 and
        // bytes 4 and 5 stay zero.
        if (m_position + count > m_data.size())
            m_data.resize(m_position + count);
        std::memcpy(m_data.data() + m_position, bytes, count);
    }
    m_position += count;
}
