#include "platform/base/archive.h"

#include <algorithm>
#include <string>

#include "platform/base/code_page.h"

namespace {

// Text is read in pieces of this size, so memory grows only with bytes actually present.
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

CArchive& CArchive::operator>>(CString& text)
{
    StringLength first = ReadStringLength(*this);
    const bool unicode = first.unicodeMarker;
    if (unicode)
        first = ReadStringLength(*this);
    // A second marker stands where the length should be; like the class library, read it as
    // the largest length, which runs into the end of the archive.
    const DWORD length = first.unicodeMarker ? 0xFFFFFFFF : first.length;

    const std::size_t unitSize = unicode ? 2 : 1;
    std::string bytes;
    for (std::size_t left = std::size_t(length) * unitSize; left > 0;) {
        const std::size_t piece = std::min(left, kChunk);
        const std::size_t at = bytes.size();
        bytes.resize(at + piece);
        Read(bytes.data() + at, piece);
        left -= piece;
    }
    if (!unicode) {
        text = AnsiToUnicode(bytes);
        return *this;
    }
    std::u16string units(length, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) |
                            (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    text = CString(std::move(units));
    return *this;
}

void CArchive::WriteCount(DWORD count)
{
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
