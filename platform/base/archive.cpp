/*
 * Stores and loads integers, strings and counts as little-endian bytes of a CFile. The stream
 * operators go through Write and Read, which throw on the wrong mode or a short read, so callers
 * test no result. Values share the file's position and must be loaded in the order and types they
 * were stored in. For a string, ReadStringHeader first decodes the length and checks it against
 * Left; then the text is read, or SkipString seeks over it.
 */
#include "platform/base/archive.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/base/code_page.h"

namespace {

// 8-bit text is read in pieces of this size and converted piece by piece.
constexpr std::size_t kChunk = 32 * 1024;

}  // namespace

void CArchive::Write(const void* buffer, std::size_t count)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
    m_file->Write(buffer, count);
}

void CArchive::Read(void* buffer, std::size_t count)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    if (m_file->Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    const BYTE bytes[2] = {BYTE(value), BYTE(value >> 8)};
    Write(bytes, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    Write(bytes, 4);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    Read(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE bytes[2];
    Read(bytes, 2);
    value = WORD(bytes[0] | (bytes[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    BYTE bytes[4];
    Read(bytes, 4);
    // Each byte is widened first: a BYTE promotes to int, where a shift by 24 could reach the sign
    // bit.
    value = DWORD(bytes[0]) | (DWORD(bytes[1]) << 8) | (DWORD(bytes[2]) << 16) | (DWORD(bytes[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    DWORD raw;
    *this >> raw;
    value = int(raw);
    return *this;
}

CArchive& CArchive::operator<<(const CString& text)
{
    *this << BYTE(0xFF) << WORD(0xFFFE);
    const DWORD length = DWORD(text.GetLength());
    // After the marker, length 5 is stored as 05 and 300 as FF 2C 01. 0xFFFE must take the 32-bit
    // form, since as 16 bits it would read back as the marker.
    if (length < 0xFF) {
        *this << BYTE(length);
    } else if (length < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(length);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << length;
    }
    std::string bytes;
    bytes.reserve(std::size_t(length) * 2);
    for (const char16_t unit : text.str()) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    Write(bytes.data(), bytes.size());
    return *this;
}

namespace {

struct StringLength {
    bool unicodeMarker;
    DWORD length;
};

// A length in the string form: a byte, FF and 16 bits, or FF FFFF and 32 bits; the 16-bit
// value FFFE is the Unicode marker.
StringLength ReadStringLength(CArchive& archive)
{
    BYTE byteLength;
    archive >> byteLength;
    if (byteLength < 0xFF)
        return {false, byteLength};
    WORD wordLength;
    archive >> wordLength;
    if (wordLength == 0xFFFE)
        return {true, 0};
    if (wordLength < 0xFFFF)
        return {false, wordLength};
    DWORD dwordLength;
    archive >> dwordLength;
    return {false, dwordLength};
}

}  // namespace

CArchive::StringHeader CArchive::ReadStringHeader()
{
    StringLength first = ReadStringLength(*this);
    const bool unicode = first.unicodeMarker;
    if (unicode)
        first = ReadStringLength(*this);
    // A second marker stands where the length should be; like the class library, read it as
    // the largest length, which runs into the end of the archive.
    const DWORD length = first.unicodeMarker ? 0xFFFFFFFF : first.length;
    // Computed in 64 bits, as 0x80000000 units times 2 would wrap to 0 in 32 bits and pass the
    // check.
    const std::uint64_t size = std::uint64_t(length) * (unicode ? 2 : 1);
    if (size > Left()) {
        // Leaves the position where reading the string up to the end would have left it.
        m_file->Seek(0, CFile::end);
        throw CArchiveException(CArchiveException::endOfFile);
    }
    return { unicode, length };
}

std::uint64_t CArchive::Left() const
{
    const std::uint64_t length = m_file->GetLength(), position = m_file->GetPosition();
    return position < length ? length - position : 0;
}

CArchive& CArchive::operator>>(CString& text)
{
    const StringHeader header = ReadStringHeader();
    // The header check has bounded this length by the bytes present, so the text takes at most
    // twice the memory of what is left in the file.
    std::u16string units(header.length, u'\0');
    if (header.unicode) {
        // The stored code units are little-endian, as this machine's are.
        static_assert(std::endian::native == std::endian::little);
        Read(units.data(), units.size() * 2);
    } else {
        std::string bytes(std::min<std::size_t>(units.size(), kChunk), '\0');
        // Each byte gives one unit, so pieces can be cut anywhere: 70000 characters are read as
        // 32768, 32768 and 4464. An empty string reads nothing.
        for (std::size_t at = 0; at < units.size(); at += bytes.size()) {
            bytes.resize(std::min(units.size() - at, kChunk));
            Read(bytes.data(), bytes.size());
            AnsiToUnicode(bytes, units.data() + at);
        }
    }
    // Assigned last, so a throw while reading leaves `text` as it was.
    text = CString(std::move(units));
    return *this;
}

void CArchive::SkipString()
{
    const StringHeader header = ReadStringHeader();
    m_file->Seek(std::int64_t(header.length) * (header.unicode ? 2 : 1), CFile::current);
}

void CArchive::CheckStrings(std::uint64_t count)
{
    // The position is restored only on success; when a string does not fit, the exception leaves
    // it moved.
    const std::uint64_t start = m_file->GetPosition();
    for (std::uint64_t i = 0; i < count; ++i)
        SkipString();
    m_file->Seek(std::int64_t(start), CFile::begin);
}

void CArchive::WriteCount(DWORD count)
{
    // 0xFFFF itself takes the long form, as its 16-bit value announces 32 bits: it is stored as FF
    // FF FF FF 00 00.
    if (count < 0xFFFF) {
        *this << WORD(count);
    } else {
        *this << WORD(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount()
{
    WORD count;
    *this >> count;
    if (count != 0xFFFF)
        return count;
    DWORD large;
    *this >> large;
    return large;
}
